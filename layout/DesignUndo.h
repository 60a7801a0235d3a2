// cDesignUndo: one level of undo and redo for a designer's layout. The
// record keeps a copy of the layout as it stood after the last change (the
// snapshot); when a change completes, that copy becomes the version an undo
// brings back and a new copy of the changed layout is taken. Undoing
// exchanges the live layout with the kept version, so the next undo swaps
// them back (redo). A change of the selection alone only refreshes the
// snapshot, so it never becomes a step of its own.
//
//   empty --Record--> done --Undo--> undone --Undo--> done --Record--> done
#pragma once

#include <memory>

class cGraphicList;

class cDesignUndo {
public:
    // The layout as it is when the designer starts.
    void TakeList(const cGraphicList& live);
    // A change of the live layout completed: the previous snapshot becomes
    // what an undo restores.
    void Record(const cGraphicList& live);
    // The live layout is handed in and the one to show now handed back; the
    // selection follows the version that was shown. With nothing recorded
    // the same layout comes back.
    std::unique_ptr<cGraphicList> Undo(std::unique_ptr<cGraphicList> live);
    void Clear();

    bool IsDone() const { return done_; }
    bool IsUndone() const { return undone_; }

private:
    std::unique_ptr<cGraphicList> snapshot_;
    std::unique_ptr<cGraphicList> other_;
    bool done_ = false;
    bool undone_ = false;
};
