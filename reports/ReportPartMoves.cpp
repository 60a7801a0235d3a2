// Report parts put in and taken out with the objects below them.
#include "reports/ReportPartMoves.h"

#include "layout/GraphicList.h"
#include "reports/FFPart.h"

#include <limits>

namespace {

// Keeps layout objects in their bands when a part comes or goes, by selecting everything from a
// top edge down and moving the selection. Any selection the layout had is lost.
constexpr int32_t kLayoutEnd = std::numeric_limits<int32_t>::max();

}  // namespace

void MoveObjectsBelow(cGraphicList& layout, int32_t top, int32_t bottom, cPoint offset)
{
    layout.DeselectAll();
    layout.SelectInBand(top, bottom, true);
    layout.MoveSelectionBy(offset);
    layout.DeselectAll();
}

void InsertPartWithObjects(cFFPartList& parts, int32_t index, std::unique_ptr<cFFPart> part, cGraphicList& layout)
{
    cFFPart& inserted = *part;
    parts.InsertPart(index, std::move(part));
    const bool last = parts.At(parts.Count() - 1) == &inserted;
    if (!last)
        MoveObjectsBelow(layout, inserted.GetRect().top, kLayoutEnd, {0, inserted.GetHeight()});
}

std::unique_ptr<cFFPart> RemovePartWithObjects(cFFPartList& parts, int32_t index, cGraphicList& layout)
{
    const bool last = index == parts.Count() - 1;
    // Read before the removal, which shifts the parts below.
    const int32_t nextTop = last ? 0 : parts.At(index + 1)->GetRect().top;
    std::unique_ptr<cFFPart> removed = parts.RemovePart(index);
    if (!last)
        MoveObjectsBelow(layout, nextTop, kLayoutEnd, {0, removed->GetRect().top - nextTop});
    return removed;
}
