// cFormEditPanorama: the scrolling pane of the form view. It draws the
// form layout with the current record's values, outlines the field in
// edit, holds the text editor over that field's box (placed and scrolled
// with it) and hands the user's clicks and keys to the form view: a click
// enters the field under it with the caret where it was clicked, Tab and
// Shift+Tab move on and back, Enter moves on, Escape closes the editor,
// and the other characters go into the editor. A press on the empty form
// while no field is in edit outlines every field until the button is
// released, so the user sees where to click.
#pragma once

#include "controls/CellEditor.h"
#include "platform/ksscl/Panorama.h"

#include <cstdint>

class cFormEditDoc;

class cFormEditPanorama : public cPanorama, public cCellEditorOwner {
public:
    cFormEditPanorama(cView* enclosure, const cRect& frame, cFormEditDoc& form);

    KS_CLASS_IDENTITY(cFormEditPanorama, cPanorama)

    // Its extent becomes the layout's (from the origin).
    void FitLayout();
    // Scrolls so that the rectangle of the form shows.
    void ShowField(const cRect& field);
    // Repaints the rectangle of the form, a little widened for the outline.
    void RepaintArea(const cRect& area);
    // The rectangle of the form in the pane's own coordinates.
    cRect ToPane(const cRect& area) const;

    // The editor's moves go to the form view; a caret that moved out of
    // sight scrolls the form.
    void NextCell() override;
    void PreviousCell() override;
    void CancelEdit() override;
    bool MayChange() override;
    bool Takes(char character) override;
    void FollowCaret(cCellEditor& editor, cPoint caret) override;
    void ScrollBy(int32_t dx, int32_t dy, bool redraw = true) override;

    uint16_t TakeFocus() override { return 1; }
    bool WantsAllKeys() const override { return true; }
    bool GetPlacement(const cRect& paneArea, cRect& frame) const override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    bool IsShowingFields() const { return showingFields_; }
    uint16_t HandleKeystroke(uint16_t virtualKey, uint16_t flags) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    void Draw(cPort& port, const cRect& area) override;

private:
    // A picture field's picture laid into its rectangle.
    void PaintPicture(cPort& port, uint32_t field);

    cFormEditDoc& form_;
    bool showingFields_ = false;
};
