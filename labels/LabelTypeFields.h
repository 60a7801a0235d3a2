// The length fields of the label dialogs: each spin edit shows one length
// of a label type (cLabelInfo) in the user's unit, with its limits, and
// reads back what the user typed. A text that is empty or no length is no
// value: the field then shows the type's value again.
#pragma once

#include "labels/LabelInfo.h"

#include <cstdint>
#include <optional>

class cBaseDialog;
class cLabelPreviewArea;
class cSavedLabel;

// The control of one length, and which length it shows.
struct cLengthField {
    uint16_t control;
    cLabelInfo::Member member;
};

namespace labelfields {

// The smallest label the dialogs take, in inches.
inline constexpr double kLeastLabel = 0.25;

// Sets the flag for its lifetime: while a dialog changes its own list, the
// list's notices are not the user's choices.
class cFlagScope {
public:
    explicit cFlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~cFlagScope() { flag_ = was_; }
    cFlagScope(const cFlagScope&) = delete;
    cFlagScope& operator=(const cFlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

void Show(cBaseDialog& dialog, const cLengthField& field, const cLabelInfo& type);
// The length typed into the field, on the member's axis; none when the text
// is no length.
std::optional<cLength> Read(cBaseDialog& dialog, const cLengthField& field);
// What the user typed into the field becomes the type's length: true when
// the length changed. A text that is no length is not taken; once the
// field is left (`committed`) it shows the type's length again, while the
// user types (a half-typed "0." or an emptied field) it is left alone.
enum class cTyping : bool { Typing, Committed };
bool TakeTyped(cBaseDialog& dialog, const cLengthField& field, cLabelInfo& type, cTyping typing);
// The field of the control among the fields.
template <class Fields>
const cLengthField* FieldOf(const Fields& fields, uint16_t control)
{
    for (const cLengthField& field : fields)
        if (field.control == control)
            return &field;
    return nullptr;
}
// Limits in inches, shown in the user's unit; a negative maximum is none.
void SetLimits(cBaseDialog& dialog, uint16_t control, double minimum, double maximum);
// The type's page as the paper's size and margins, in inches.
double RoomAcross(const cLabelInfo& type);
double RoomDown(const cLabelInfo& type);
// The definition's labels as a label type: the size, gaps and shape of its
// geometry, the margins of its page setup and its printer's paper.
cLabelInfo TypeOf(const cSavedLabel& label);
// Makes sure the dialogs' preview classes are known to the application.
void RegisterPreviewClasses();
// The preview control of the dialog, or none.
cLabelPreviewArea* PreviewOf(cBaseDialog& dialog, uint16_t control);

}  // namespace labelfields
