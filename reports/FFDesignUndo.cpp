// The report designer's undo of its parts.
#include "reports/FFDesignUndo.h"

#include <utility>

void cFFDesignUndo::Record(const cFFPartList& live)
{
    // This must come first: copying the live parts before it would overwrite the state an undo
    // needs.
    restorable_ = std::move(snapshot_);
    snapshot_ = live;
    done_ = true;
}

void cFFDesignUndo::RestoreParts(cFFPartList& live)
{
    if (!done_)
        return;
    std::swap(live, restorable_);
    // The next Record then starts from the parts just exchanged.
    snapshot_ = live;
}

void cFFDesignUndo::Clear()
{
    snapshot_ = cFFPartList();
    restorable_ = cFFPartList();
    done_ = false;
}
