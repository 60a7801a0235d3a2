// Picture objects: something that draws itself into its frame (a bitmap,
// a metafile, a layout object's rendering), shown by a pane that attaches
// itself to it. The picture does not own the pane.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>

class cPort;
class cView;

class cPicture : public cObject {
public:
    KS_CLASS_IDENTITY(cPicture, cObject)

    // Where the picture draws, in the logical units of the port.
    const cRect& GetFrame() const { return frame_; }
    void SetFrame(const cRect& frame) { frame_ = frame; }
    // The pane that shows the picture, or none.
    void Attach(cView* pane) { pane_ = pane; }
    cView* GetPane() const { return pane_; }

    // Draws the picture into its frame; 1 when it drew.
    virtual uint16_t Draw(cPort& port) = 0;

private:
    cRect frame_;
    cView* pane_ = nullptr;
};
