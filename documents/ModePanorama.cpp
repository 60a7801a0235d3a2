// The mode panorama: drawing the edited object and the render request.
#include "documents/ModePanorama.h"

#include "documents/Constants.h"
#include "documents/LayoutObject.h"
#include "documents/ModeDocument.h"
#include "documents/Protected.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"

cModePanorama::cModePanorama(cView* enclosure, const cRect& frame, cModeDocument* document)
    : cPanorama(enclosure, frame, document), document_(document)
{
    SetSizing(kSizeStretch, kSizeStretch);
    SetBackground(PALETTEINDEX(kPaletteWindow));
}

// An override wins over the document's object. The result is null when there is neither, and Draw
// then draws nothing.
cLayoutObject* cModePanorama::GetEditObject() const
{
    if (override_)
        return override_;
    return document_ ? document_->GetEditObject() : nullptr;
}

uint32_t cModePanorama::HandleMessage(uint16_t message, uint16_t wParam, uint32_t lParam)
{
    if (message == kRenderRequestMessage && wParam == kCmdRenderClipboard && document_) {
        // The request is stored before the command is sent, so it is already in place when the
        // command runs. The message still goes on to the base class afterwards.
        document_->SetPendingClipboardRequest(lParam);
        document_->DoCommand(kCmdRenderClipboard, this, lParam);
    }
    return cPanorama::HandleMessage(message, wParam, lParam);
}

void cModePanorama::Draw(cPort& port, const cRect& area)
{
    // The exception is caught here so that it does not escape into the painting code that called
    // Draw.
    RunProtected<cException>([&] {
        if (cLayoutObject* object = GetEditObject())
            object->Draw(port, area);
    });
}

uint16_t cModePanorama::RefreshRect(const cRect& area)
{
    // For example, 0,0,10,10 becomes 0,0,11,11.
    const cRect widened{area.left, area.top, area.right + 1, area.bottom + 1};
    RunProtected<cException>([&] { cPanorama::RefreshRect(widened); });
    // The result is 1 even when an exception was reported.
    return 1;
}
