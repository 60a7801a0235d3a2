// A pane that shows part of a metafile's logical space, its frame: the
// contexts it prepares map the frame onto the pane, and it plays the
// metafile through a record filter that keeps the picture's own window
// origin and extent where the destination rectangle asks. It copies its
// metafile to the clipboard as a metafile picture of the frame's size.
//
// The frame is both the pane's place in its owner and the part of the
// picture it shows; the pane's window origin is (-left, -top) of the frame
// after every attach of a picture and every change of its size.
#pragma once

#include "platform/ksscl/Pane.h"

#include <memory>

class cClipboard;
class cMetafilePlayback;
struct cMetaRecord;

class cMetafilePane : public cGraphicPane {
public:
    cMetafilePane(cView* owner, const cRect& frame);

    const cRect& GetFrameRect() const { return frame_; }

    // The graphic pane's context, with the window extent the frame's size
    // and the window origin (0, 0).
    std::unique_ptr<cPort> PrepareContext() override;
    // Plays into the destination rectangle of the current context, the
    // viewport scaled from the frame to it; nothing when the rectangle is
    // empty or out of view, or there is no context or metafile. Throws
    // cGraphicsException when the metafile cannot be played.
    void PlayPicture(const cMetafile* metafile, int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Takes the clipping away from the current context.
    void RemoveClip(uint32_t) override;
    void OnAttach(void* picture) override;
    void OnResize(void* size) override;

    // Puts the metafile on the clipboard (anisotropic, the frame's size in
    // hundredths of a millimetre); throws cException when there is no
    // metafile.
    void CopyToClipboard(cClipboard& clipboard) const;

    // The record filter: window origin and extent records are kept in the
    // playback context and applied there (the origin moved by the
    // destination's left and top in the picture's units), palette and
    // delete records go to the context's own handling, the rest is played.
    static bool FilterRecord(cMetafilePlayback& playback, const cMetaRecord& record);

private:
    void OriginStep();

    cRect frame_;
};
