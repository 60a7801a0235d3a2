// cFFDesignUndo: the report designer's undo of its parts, kept in step with
// the designer's undo of the layout objects (cDesignUndo): every snapshot,
// every recorded change and every undo of the objects is made of the parts
// too, so that an undo brings back the parts that belong to the objects it
// brings back (a part drag moves both).
//
//   empty --Record--> done --Undo--> undone --Undo--> done --Record--> done
//
// Invariant: the snapshot is a copy of the live parts as they stood after
// the last snapshot, change or undo; the restorable copy is what an undo
// exchanges with the live parts.
#pragma once

#include "reports/FFPart.h"

class cFFDesignUndo {
public:
    // The parts as they are, without a step of their own.
    void Snapshot(const cFFPartList& live) { snapshot_ = live; }
    // A change completed: the previous snapshot becomes restorable.
    void Record(const cFFPartList& live);
    // Exchanges the live parts with the restorable copy; nothing without a
    // recorded change.
    void RestoreParts(cFFPartList& live);
    void Clear();

    bool IsDone() const { return done_; }

private:
    cFFPartList snapshot_;
    cFFPartList restorable_;
    bool done_ = false;
};
