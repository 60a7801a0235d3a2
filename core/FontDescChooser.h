// The font dialog that edits a font descriptor: the advanced classes'
// font chooser showing the descriptor's font and colour, with the effects
// and a Help button, centred. A confirmed choice becomes the descriptor's
// font and colour.
#pragma once

#include "core/Constants.h"
#include "framework/ksscladv/FontChooser.h"

#include <cstdint>
#include <memory>

class cFontDescriptor;

// Made before the chooser, which edits the working font through a pointer.
struct cWorkingFont {
    std::unique_ptr<cFont> working;
};

class cFontDescChooser : private cWorkingFont, public cFontChooser {
public:
    cFontDescChooser(cWindow* parent, cPort* conversionPort, cFontDescriptor& descriptor);
    // Without a descriptor: the chooser edits the given font, or none.
    cFontDescChooser(cWindow* parent, cPort* conversionPort, cFont* font);
    explicit cFontDescChooser(cWindow* parent = nullptr);
    ~cFontDescChooser() override;

    const char* GetClassName() const override { return "cFontDescChooser"; }

    // Runs the dialog; when the user confirms, the descriptor takes the
    // chosen font and colour.
    uint16_t Choose(cDeviceContext* device = nullptr) override;
    // The help of the chooser's context (31598 unless set).
    void Help() override;
    void SetHelpContext(uint32_t context) { helpContext_ = context; }
    uint32_t GetHelpContext() const { return helpContext_; }

private:
    void Prepare();

    cFontDescriptor* descriptor_ = nullptr;
    uint32_t helpContext_ = kHelpContextFontDialog;
};
