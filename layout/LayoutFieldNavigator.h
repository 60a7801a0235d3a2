// cLayoutFieldNavigator: walks the display fields of a layout that show
// database fields, as record entry moves between them: in tab order (the
// fields' number words, those without a number last), fields of equal
// number in drawing order. Hidden fields are passed over. The fields are
// taken when the navigator is made; a layout that changes needs a new one.
//
// The same order, with the hidden fields, is what record entry hands the
// engine for the form's programs (FormFieldPrograms).
#pragma once

#include "documents/LayoutObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cDisplayField;
class cGraphicList;

class cLayoutFieldNavigator : public cFieldNavigator {
public:
    explicit cLayoutFieldNavigator(const cGraphicList& layout);
    ~cLayoutFieldNavigator() override;

    void Reset() override { at_ = -1; }
    cFieldObject* First() override { return MoveTo(0); }
    cFieldObject* Last() override { return MoveTo(int32_t(fields_.size()) - 1); }
    cFieldObject* Next() override { return MoveTo(at_ + 1); }
    cFieldObject* Previous() override { return at_ > 0 ? MoveTo(at_ - 1) : nullptr; }
    cFieldObject* PositionAt(uint32_t fieldId) override;
    cFieldObject* FieldAt(cPoint point) override;
    cFieldObject* Current() const override;

private:
    class cField;
    // None outside the fields, the position then unchanged.
    cFieldObject* MoveTo(int32_t index);

    std::vector<std::unique_ptr<cField>> fields_;
    int32_t at_ = -1;
};

// A field of a form as the engine runs the form's programs: the stored
// form of its program in the layout (empty: none of its own).
struct cFormFieldProgram {
    uint16_t field = 0;
    std::string program;
};

// The layout's database fields in tab order, each once, hidden ones too
// (a program may send the cursor to a field the user cannot see).
std::vector<cFormFieldProgram> FormFieldPrograms(const cGraphicList& layout);
