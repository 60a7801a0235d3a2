// The window freeze of a print run and the pane that shows its picture.
#include "printing/WindowFreeze.h"

#include "platform/win/Constants.h"

cPrintPane::cPrintPane(cView* enclosure, const cRect& frame, cBitmap picture)
    : cPane(enclosure, frame), picture_(std::move(picture))
{
}

void cPrintPane::Draw(cPort& port, const cRect&)
{
    picture_.DrawImage(port, 0, {0, 0}, SRCCOPY);
}

// A null or hidden window leaves cover_ empty, and the destructor then does nothing.
cWindowFreeze::cWindowFreeze(cView* window, bool previewing) : window_(window), previewing_(previewing)
{
    if (!window_ || !window_->IsVisible())
        return;
    // Taken before the cover is created, so the picture holds the window's own contents.
    cBitmap picture = cBitmap::FromView(*window_);
    cover_ = std::make_unique<cPrintPane>(window_, window_->GetBounds(), std::move(picture));
    cover_->Show();
    cover_->Update();
}

cWindowFreeze::~cWindowFreeze()
{
    if (!cover_)
        return;
    // The cover goes first, so that the refresh draws the window with nothing over it.
    cover_.reset();
    if (!previewing_)
        window_->Refresh();
}
