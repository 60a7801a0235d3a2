// The editor of a picture field. cPictureEdit is the picture being edited
// with the one it replaced, so that the last change can be undone:
//
//   unchanged --SetPicture (paste, cut, clear, Delete)--> changed, undoable
//   undoable --Undo (the two pictures exchanged)--> undoable
//   undoable --DropUndo, or memory runs low--> changed
//
// Invariants:
//   1. Undo is possible exactly while a previous picture is kept, which may
//      be the empty picture a paste into an empty field replaced.
//   2. Only a picture that is not empty is offered to the low-memory
//      handlers; freeing it ends Undo.
//
// cPictureFieldPane shows the picture in its frame and clears it on Delete
// or Ctrl+F9; cTablePictureFieldPane is its form over a cell of the table,
// whose Tab, Shift+Tab and Enter go on to the next or previous column and
// whose Escape gives the edit up.
#pragma once

#include "core/MemoryReserve.h"
#include "core/PictureValue.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>

class cTableGrid;

class cPictureEdit final : private cLowMemoryHandler {
public:
    explicit cPictureEdit(cPictureValue picture = {});
    ~cPictureEdit();
    cPictureEdit(const cPictureEdit&) = delete;
    cPictureEdit& operator=(const cPictureEdit&) = delete;

    const cPictureValue& GetPicture() const { return current_; }
    bool HasPicture() const { return current_.GetKind() != kPictureEmpty; }
    // Whether the picture changed since the editor opened or was last
    // stored.
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    // The picture (empty: none) replaces the current one, which is kept for
    // Undo; the picture is changed.
    void SetPicture(cPictureValue picture);
    bool CanUndo() const { return undoable_; }
    // Exchanges the current and the previous picture; false when there is
    // nothing to undo.
    bool Undo();
    void DropUndo();

private:
    uint16_t ReleaseMemory() override;
    void KeepForUndo(cPictureValue picture);

    cPictureValue current_;
    cPictureValue previous_;
    bool changed_ = false;
    bool undoable_ = false;
};

class cPictureFieldPane : public cPane {
public:
    cPictureFieldPane(cView* enclosure, const cRect& frame, uint16_t fieldId, cPictureValue picture);

    KS_CLASS_IDENTITY(cPictureFieldPane, cPane)

    uint16_t GetFieldId() const { return fieldId_; }
    const cPictureEdit& GetEdit() const { return edit_; }
    cPictureEdit& GetEdit() { return edit_; }
    // The picture changes (kept for Undo) and is shown.
    void SetPicture(cPictureValue picture);
    bool Undo();

    // Delete, or Ctrl+F9, clears the picture.
    static bool IsClearKey(uint16_t virtualKey, uint16_t flags);
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t TakeFocus() override { return 1; }
    // The picture fitted into the pane, inside a one-pixel frame.
    void Draw(cPort& port, const cRect& area) override;

protected:
    // After each change of the picture.
    virtual void OnPictureChanged() {}

private:
    cPictureEdit edit_;
    uint16_t fieldId_;
};

class cTablePictureFieldPane : public cPictureFieldPane {
public:

    cTablePictureFieldPane(cTableGrid& grid, const cRect& frame, uint16_t columnId, cPictureValue picture);

    KS_CLASS_IDENTITY(cTablePictureFieldPane, cPictureFieldPane)

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    // On the window colour, as the cells are.
    void Draw(cPort& port, const cRect& area) override;

protected:
    // A changed picture is what Undo undoes now, no longer the table's
    // last column change.
    void OnPictureChanged() override;

private:
    cTableGrid& grid_;
};
