// The designers' one-level undo.
#include "layout/DesignUndo.h"

#include "layout/GraphicList.h"

// Layouts change hands whole: Undo takes ownership of the live one and returns the version to
// show.
void cDesignUndo::TakeList(const cGraphicList& live)
{
    snapshot_ = live.Clone();
}

void cDesignUndo::Record(const cGraphicList& live)
{
    other_ = std::move(snapshot_);
    snapshot_ = live.Clone();
    done_ = true;
    undone_ = false;
}

std::unique_ptr<cGraphicList> cDesignUndo::Undo(std::unique_ptr<cGraphicList> live)
{
    undone_ = !undone_;
    if (!other_ || !live)
        return live;
    std::swap(live, other_);
    live->CopySelectionState(*other_);
    // Taken after the selection is copied, so the next Record keeps this restored version, not the
    // undone one.
    snapshot_ = live->Clone();
    return live;
}

void cDesignUndo::Clear()
{
    snapshot_.reset();
    other_.reset();
    done_ = false;
    undone_ = false;
}
