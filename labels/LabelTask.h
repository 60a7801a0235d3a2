// cLabelTask: the saved task of one mailing-label definition (catalog kind
// 21). Loading, saving, naming and deleting are the task's; New starts a
// definition: the new-label dialog gives a stored label type (its label
// size, gaps, shape and page margins; not its paper size) or the custom
// size, which the label size dialog then sets, and the fields the label
// shows. BuildInitialLayout then lays those fields out on the label: with
// names, a name and its field on each row; without, two fields a row.
//
// Rows are a line of the default font and 6 pixels high, inside margins of
// 1/8 by 1/16 inch (0.25 by 0.125 cm in centimetres). When they do not all
// fit on the label the rows are made lower, down to a line of the font;
// when even those do not fit, the user is told that some fields lie below
// the label's edge.
#pragma once

#include "engine/Task.h"
#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class cFont;
class cProfile;
class cSavedLabel;

// Where the labels and fields of a first label layout go.
struct cInitialLabelLayout {
    std::vector<cRect> names;   // one per field, when names are asked for
    std::vector<cRect> fields;  // one per field
    bool fits = true;           // every row lies on the label
};
// For `count` fields on a label of the size (pixels), inside the margins,
// rows of `rowHeight` that may shrink to `lineHeight`.
cInitialLabelLayout PlanInitialLabelLayout(size_t count, bool names, cPoint labelSize, cPoint margins,
                                           int32_t rowHeight, int32_t lineHeight);

class cLabelTask : public cTask {
public:
    // The types of the label-type file at the path; the new-label dialog
    // remembers its choice in the profile (none: nowhere).
    cLabelTask(cWindow* owner, cEngineSession& session, cSavedLabel& label, std::string typeFile,
               cProfile* profile);

    KS_CLASS_IDENTITY(cLabelTask, cTask)

    // 1 when the user set up a new definition, 0 when cancelled (the
    // definition then as it was).
    uint16_t New() override;
    // The fields chosen by New laid out on the label in the font.
    void BuildInitialLayout(const cFont& font);
    void GetKindName(cString& name) override;

    const std::vector<int32_t>& GetChosenFields() const { return chosenFields_; }
    bool GetFieldNamesOption() const { return fieldNames_; }

private:
    // The custom size from the size dialog into the definition; false when
    // cancelled.
    bool TakeCustomSize();

    cSavedLabel& label_;
    std::string typeFile_;
    cProfile* profile_;
    std::vector<int32_t> chosenFields_;
    bool fieldNames_ = false;
};
