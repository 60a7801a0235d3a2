// cWindowFreeze: while a print run goes, the database window shows a still
// picture of itself as it was when the run began, so that the records the
// run steps through do not flash by behind the status box. The picture is
// a cPrintPane laid over the window's contents; it goes when the run ends.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"

#include <memory>

// A pane that shows a picture, copied as it is.
class cPrintPane : public cPane {
public:
    cPrintPane(cView* enclosure, const cRect& frame, cBitmap picture);

    KS_CLASS_IDENTITY(cPrintPane, cPane)

    void Draw(cPort& port, const cRect& area) override;

private:
    cBitmap picture_;
};

class cWindowFreeze {
public:
    // No window freezes nothing. A run started from a running preview
    // leaves the window to the preview afterwards without drawing it again.
    cWindowFreeze(cView* window, bool previewing);
    ~cWindowFreeze();
    cWindowFreeze(const cWindowFreeze&) = delete;
    cWindowFreeze& operator=(const cWindowFreeze&) = delete;

    const cPrintPane* GetCover() const { return cover_.get(); }

private:
    cView* window_;
    bool previewing_;
    std::unique_ptr<cPrintPane> cover_;
};
