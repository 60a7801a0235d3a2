/*
 * Runs the font dialog on a working copy of the descriptor's font and writes font and colour back
 * only after a confirmed choice, so a cancelled dialog changes nothing.
 */
#include "core/FontDescChooser.h"

#include "core/Constants.h"
#include "core/FontRegistry.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Help.h"

cFontDescChooser::cFontDescChooser(cWindow* parent, cPort* conversionPort, cFontDescriptor& descriptor)
    : cWorkingFont{descriptor.MakeFont()}, cFontChooser(parent, conversionPort, working.get()), descriptor_(&descriptor)
{
    SetColor(descriptor.GetColor());
    Prepare();
}

cFontDescChooser::cFontDescChooser(cWindow* parent, cPort* conversionPort, cFont* font)
    : cFontChooser(parent, conversionPort, font)
{
    Prepare();
}

cFontDescChooser::cFontDescChooser(cWindow* parent) : cFontChooser(parent)
{
    Prepare();
}

cFontDescChooser::~cFontDescChooser() = default;

void cFontDescChooser::Prepare()
{
    SetStyle(kFontChooserEffects | kFontChooserHelp);
    SetCentered();
}

uint16_t cFontDescChooser::Choose(cDeviceContext* device)
{
    const uint16_t result = cFontChooser::Choose(device);
    // Without a descriptor both pointers are null and only the result is handed on.
    if (result && descriptor_ && working) {
        // SetFont keeps the old colour, so the new one follows it. The other order would first
        // register the default font for a descriptor that has none of its own.
        descriptor_->SetFont(*working);
        descriptor_->SetColor(GetColor());
    }
    return result;
}

void cFontDescChooser::Help()
{
    if (cApplication* app = GetApplication())
        app->GetHelp().ShowContext(helpContext_);
}
