// cLabelSlideDlg: the slide settings of the objects selected on a label
// (LabelSlide.h): slide left, and slide up either under the object above
// or under the lowest object of the line above. It opens on the union of
// the objects' settings and, on OK, gives every one of them the settings
// shown, so an unchecked box clears that setting on all of them. The line
// choice shows "under the object above" unless one of the objects slides
// under the line above, so that OK keeps what each object had when they
// agree; it is enabled only while slide up is checked.
#pragma once

#include "core/BaseDialog.h"

#include <cstdint>
#include <vector>

class cGraphicObject;

class cLabelSlideDlg : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 30950,
        kSlideLeftBox = 100,
        kSlideUpBox = 101,
        kLineChoice = 102,
        kUnderLineAbove = 103,
        kUnderObjectAbove = 104,
    };

    // The objects stay the caller's.
    cLabelSlideDlg(cWindow* parent, std::vector<cGraphicObject*> objects);

    KS_CLASS_IDENTITY(cLabelSlideDlg, cBaseDialog)

    // The controls from the objects; always 1.
    uint16_t ShowFlags();
    // The settings the controls show, as slide flags.
    uint16_t ShownFlags();
    // Every object takes the settings shown.
    void ApplyFlags();

    // 101 enables or disables the line choice; OK applies the settings.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    void UpdateLineChoice();

    std::vector<cGraphicObject*> objects_;
};
