// cEditAccessPanorama: the form panorama of an edit-access document. It
// opens one in-place field editor at a time over the current field and
// moves it from field to field (Tab, Shift+Tab, Enter, clicks, requests)
// through a navigator over the edited object's fields; it places a hot spot
// over each script button of the form, and runs a button's script when the
// mouse is pressed and released on it.
//
// Invariants:
//   1. At most one field editor is open; opening a field closes the open
//      one first. A closed editor leaves the screen at once and is deleted
//      at the next opening or closing, so that an editor whose own key
//      handler moved to the next field is never deleted under it.
//   2. The navigator is rebuilt whenever a spec or layout is attached;
//      the hot spots whenever the document is activated.
//   3. A pending button press lives from a mouse press on a script button
//      to the next press or release.
//   4. The editor and the hot spots sit at their layout rectangles less
//      the scroll position, and follow the scrolling.
#pragma once

#include "documents/ModePanorama.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEditAccessDocument;
class cEditAccessEditField;
class cFieldHotSpot;
class cFieldNavigator;

class cEditAccessPanorama : public cModePanorama {
public:
    cEditAccessPanorama(cView* enclosure, const cRect& frame, cEditAccessDocument* document);
    ~cEditAccessPanorama() override;

    KS_CLASS_IDENTITY(cEditAccessPanorama, cModePanorama)

    cEditAccessDocument* GetEditAccessDocument() const;
    cEditAccessEditField* GetFieldEditor() const { return editor_; }
    cFieldNavigator* GetNavigator() const { return navigator_.get(); }
    const cCollection<cFieldHotSpot>& GetHotSpots() const { return hotSpots_; }
    // The object the panorama owns from now on (deleted with it).
    void SetOwnedObject(cObject* object);
    uint32_t GetSavedField() const { return savedField_; }
    void SetSavedField(uint32_t field) { savedField_ = field; }

    // The vertical distance that brings the field rectangle into view with
    // a margin below it, in 32 bits.
    int32_t ScrollAmountToShow(const cRect& field) const;
    // Scrolls by whole steps so that the editor's caret shows (the point in
    // the editor's coordinates; mode 0 after typing, else while selecting).
    void ShowCaret(cEditAccessEditField& editor, cPoint caret, uint16_t mode);

    // ---- The edit-access panorama's operations --------------------------------

    virtual void BuildFieldNavigator();
    virtual uint16_t HasFieldEditor() { return editor_ ? 1 : 0; }
    // Nonzero when printing must not start (the record and spec panoramas
    // keep the current field here and accept the open editor's value).
    virtual uint16_t PrepareForPrinting() { return 0; }
    // 0 when none was open.
    virtual uint16_t CloseFieldEditor();
    // kNoSuchField while an editor is open, for field 0 and for a field the
    // layout does not have; else opens it and answers 0.
    virtual uint16_t GoToField(uint32_t field);
    // Next and previous wrap round; each answers kNoSuchField without a
    // field to go to.
    virtual uint16_t NextField();
    virtual uint16_t PreviousField();
    virtual uint16_t FirstField();
    virtual uint16_t LastField();
    virtual uint16_t PaintCurrentField();
    virtual void BuildHotSpots();

    // Opens a field editor over the field (a framework exception is
    // reported and leaves none).
    void EditField(cFieldObject* field) override;
    // Tab without an open editor opens the first field.
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t TakeFocus() override { return 1; }
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void Draw(cPort& port, const cRect& area) override;
    void ScrollBy(int32_t dx, int32_t dy, bool redraw = true) override;

private:
    // Where a layout rectangle lies in the pane.
    cRect ToLocal(const cRect& rect) const;
    uint16_t Open(cFieldObject* field);
    void RetireEditor();
    void ClearHotSpots();
    void DropPendingPress();
    void PlaceChildren();

    cEditAccessEditField* editor_ = nullptr;
    cRect editorRect_;  // in layout coordinates
    std::vector<cEditAccessEditField*> retired_;
    std::unique_ptr<cObject> owned_;
    std::unique_ptr<cFieldNavigator> navigator_;
    uint32_t savedField_ = 0;
    uint16_t pressPending_ = 0;
    cString pendingScript_;
    const cObject* pendingObject_ = nullptr;
    cCollection<cFieldHotSpot> hotSpots_;
};

// The scroll steps, per axis, that bring the caret rectangle into view: V
// the visible rectangle, E the extent, R the caret rectangle (for mode 0
// already grown by the line height and the margin), W the editor's
// rectangle, all in panorama coordinates; `steps` the scroll steps.
cPoint CaretScrollSteps(const cRect& visible, const cRect& extent, const cRect& caret, const cRect& editor,
                        cPoint point, uint16_t mode, cPoint steps);
