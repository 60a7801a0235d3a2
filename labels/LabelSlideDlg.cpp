// The slide dialog of the label designer.
#include "labels/LabelSlideDlg.h"

#include "labels/LabelSlide.h"
#include "layout/GraphicObject.h"

// Shows and sets the slide flags of several objects at once. ShowFlags fills the controls from the
// objects' combined flags, ShownFlags reads the controls back, and ApplyFlags writes that one
// value to each object when command 2 arrives. The object pointers are kept while the dialog
// lives, so the objects must outlive its use.
cLabelSlideDlg::cLabelSlideDlg(cWindow* parent, std::vector<cGraphicObject*> objects)
    : cBaseDialog(parent, 1), objects_(std::move(objects))
{
    LoadTemplate(kTemplate);
}

uint16_t cLabelSlideDlg::ShowFlags()
{
    uint16_t shown = 0;
    for (const cGraphicObject* object : objects_)
        shown |= object->GetMarkerIndex();
    SetItemCheck(kSlideLeftBox, shown & kSlideLeft);
    SetItemCheck(kSlideUpBox, shown & (kSlideUp | kSlideUnderLineAbove));
    SelectRadioButton((shown & kSlideUnderLineAbove) ? kUnderLineAbove : kUnderObjectAbove);
    // Must follow the setting of the slide-up box, whose state it reads.
    UpdateLineChoice();
    return 1;
}

uint16_t cLabelSlideDlg::ShownFlags()
{
    uint16_t flags = IsItemChecked(kSlideLeftBox) ? kSlideLeft : 0;
    // Only one of the two upward flags is returned, even if the objects had both between them.
    if (IsItemChecked(kSlideUpBox))
        flags |= GetSelectedRadio(kLineChoice) == kUnderLineAbove ? kSlideUnderLineAbove : kSlideUp;
    return flags;
}

void cLabelSlideDlg::ApplyFlags()
{
    const uint16_t flags = ShownFlags();
    for (cGraphicObject* object : objects_)
        object->SetMarker(flags);
}

void cLabelSlideDlg::UpdateLineChoice()
{
    const uint16_t on = IsItemChecked(kSlideUpBox);
    for (const uint16_t id : {kLineChoice, kUnderLineAbove, kUnderObjectAbove})
        EnableItem(id, on);
}

uint16_t cLabelSlideDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kSlideUpBox) {
        UpdateLineChoice();
        return 0;
    }
    // The flags are written before the base class handles the command.
    if (command == 2)
        ApplyFlags();
    return cBaseDialog::DoCommand(command, source, value);
}
