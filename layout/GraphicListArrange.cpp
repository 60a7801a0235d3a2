// The object list's attribute changes, what attributes and font the
// selection has, and the arrangement of the selection: align, distribute,
// move, turn, resize, snap to the grid, scale and fit.
#include "layout/Constants.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "core/FontRegistry.h"
#include "layout/GraphicObject.h"
#include "layout/GroupObject.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {


// Halves toward minus infinity, as an arithmetic shift does.
int32_t Half(int32_t value)
{
    // The shift keeps rounding downward for negative values: -5 gives -3, where a division by 2
    // would give -2.
    return value >> 1;
}

// Returns a displacement for one axis, not a position: 1 lines up the low edges, 2 the centres and
// 3 the high edges. Any other mode gives 0, which leaves that axis alone.
int32_t AlignedBy(uint16_t mode, int32_t selectionLow, int32_t selectionHigh, int32_t low, int32_t high)
{
    switch (mode) {
    case 1:
        return selectionLow - low;
    case 2:
        // Half of the spare room goes before the object. For a selection of 0 to 100 and an object
        // of 10 to 30, Half(100 - 20) is 40 and the result is 40 + 0 - 10 = 30, so the object
        // lands on 40 to 60.
        return Half((selectionHigh - selectionLow) - (high - low)) + selectionLow - low;
    case 3:
        return selectionHigh - high;
    default:
        return 0;
    }
}

int32_t Scaled(int32_t value, double factor)
{
    // Fractions are dropped toward zero on both sides of the origin: 7 * 0.5 gives 3 and -7 * 0.5
    // gives -3.
    return int32_t(std::trunc(value * factor));
}

}  // namespace

// Like the other attribute setters here, this leaves objects that are selected but not free as
// they were.
void cGraphicList::SetSelectionFillColor(uint32_t colour) const
{
    ForEachSelectedAndFree(*this, [colour](cGraphicObject& object) { object.SetFillColor(colour); });
}

void cGraphicList::SetSelectionFillPattern(uint16_t pattern) const
{
    ForEachSelectedAndFree(*this, [pattern](cGraphicObject& object) { object.SetFillPattern(pattern); });
}

void cGraphicList::SetSelectionPenColor(uint32_t colour) const
{
    ForEachSelectedAndFree(*this, [colour](cGraphicObject& object) { object.SetPenColor(colour); });
}

void cGraphicList::SetSelectionPenStyle(uint16_t style) const
{
    ForEachSelectedAndFree(*this, [style](cGraphicObject& object) { object.SetPenStyle(style); });
}

void cGraphicList::SetSelectionPenWidth(uint16_t width) const
{
    ForEachSelectedAndFree(*this, [width](cGraphicObject& object) { object.SetPenWidth(width); });
}

void cGraphicList::SetSelectionTextColor(uint32_t colour) const
{
    ForEachSelectedAndFree(*this, [colour](cGraphicObject& object) { object.SetTextColor(colour); });
}

void cGraphicList::SetSelectionFont(const cFont& font) const
{
    ForEachSelectedAndFree(*this, [&font](cGraphicObject& object) { object.SetFont(font); });
}

void cGraphicList::AlignSelection(uint16_t vertical, uint16_t horizontal) const
{
    // Measured once, before anything moves, so that all objects are lined up with the same
    // rectangle. Measuring inside the walk would let earlier moves shift the target for later
    // objects.
    const cRect selection = GetSelectionBounds();
    ForEachSelectedAndFree(*this, [&](cGraphicObject& object) {
        const cRect bounds = object.GetBounds();
        // The two axes are moved separately, and an axis with nothing to correct causes no move at
        // all. The bounds read above still serve for the second axis, since a vertical move leaves
        // left and right unchanged.
        if (const int32_t dy = AlignedBy(vertical, selection.top, selection.bottom, bounds.top, bounds.bottom))
            object.MoveBy({0, dy});
        if (const int32_t dx = AlignedBy(horizontal, selection.left, selection.right, bounds.left, bounds.right))
            object.MoveBy({dx, 0});
    });
}

// Spreads the objects over the selection's extent on one axis with equal gaps between them. The
// other axis isn't touched.
void cGraphicList::DistributeSelection(bool horizontal) const
{
    const cRect selection = GetSelectionBounds();
    const auto low = [horizontal](const cRect& r) { return horizontal ? r.left : r.top; };
    const auto size = [horizontal](const cRect& r) { return horizontal ? r.Width() : r.Height(); };
    std::vector<cGraphicObject*> objects;
    ForEachSelectedAndFree(*this, [&objects](cGraphicObject& object) { objects.push_back(&object); });
    const auto n = int32_t(objects.size());
    // With one object there is no gap to compute, and the division by n - 1 below would be by
    // zero.
    if (n <= 1)
        return;
    int32_t sum = 0;
    for (const cGraphicObject* object : objects)
        sum += size(object->GetBounds());
    // The room not covered by objects is shared among the n - 1 gaps in whole units. With an
    // extent of 101 and three objects of 20 each, the gap is 41 / 2 = 20, and the last object ends
    // 1 short of the far edge.
    const int32_t gap = (size(selection) - sum) / (n - 1);
    // Objects that need more room than the extent has are refused with a beep, before any of them
    // has been moved.
    if (gap < 0) {
        MessageBeep(0);
        return;
    }
    // Stable: of equal edges the one met first goes first.
    std::stable_sort(objects.begin(), objects.end(), [&low](const cGraphicObject* a, const cGraphicObject* b) {
        // Objects are ordered by their low edge, so they keep their visual order whatever their
        // stacking order in the list.
        return low(a->GetBounds()) < low(b->GetBounds());
    });
    int32_t position = low(selection);
    for (cGraphicObject* object : objects) {
        const cRect bounds = object->GetBounds();
        // The bounds were copied before the move, so the size added to the position below doesn't
        // depend on where the object now lies.
        const int32_t by = position - low(bounds);
        object->MoveBy(horizontal ? cPoint{by, 0} : cPoint{0, by});
        position += size(bounds) + gap;
    }
}

void cGraphicList::MoveSelectionBy(cPoint delta) const
{
    ForEachSelectedAndFree(*this, [delta](cGraphicObject& object) { object.MoveBy(delta); });
}

void cGraphicList::RotateSelection(bool counterClockwise) const
{
    ForEachSelectedAndFree(*this, [counterClockwise](cGraphicObject& object) { object.Rotate(counterClockwise); });
}

// Gives the distance between grid lines in logical pixels, often not a whole number. A result of 0
// means there is no grid, and callers have to test for it before dividing.
double cGraphicList::GridSpacing() const
{
    if (divisionsPerUnit_ == 0)
        return 0;
    const double perUnit = units_ == 1 ? kLogicalPixelsPerInch / kCentimetresPerInch : kLogicalPixelsPerInch;
    return perUnit / divisionsPerUnit_;
}

// Without a grid the point is left as it came, so callers needn't check first.
void cGraphicList::SnapPoint(cPoint& point) const
{
    const double spacing = GridSpacing();
    if (spacing <= 0)
        return;
    // Adding half a spacing before truncating rounds to the nearest line. With a spacing of 10, 14
    // becomes 19 / 10, so 1 and then 10, while 15 becomes 20. The product is cut to a whole number
    // again, so with a spacing of 2.5 the value 8 ends on 7, not 7.5.
    const auto snap = [spacing](int32_t v) { return int32_t(std::trunc((v + spacing / 2) / spacing) * spacing); };
    point = {snap(point.x), snap(point.y)};
}

void cGraphicList::SetDivisionsPerUnit(uint16_t divisions)
{
    // The upper limit depends on the current unit, so the unit has to be set before the divisions.
    // A request of 0 becomes 1, which means this setter can't switch the grid off.
    const uint16_t most = units_ == 1 ? kMostDivisionsPerCentimetre : kMostDivisionsPerInch;
    divisionsPerUnit_ = std::clamp<uint16_t>(divisions, 1, most);
}

void cGraphicList::SnapSelectionToGrid() const
{
    ForEachSelectedAndFree(*this, [this](cGraphicObject& object) {
        // Only the top left corner is put on the grid. The object is moved as a whole and keeps
        // its size, so its other edges may lie between grid lines.
        const cPoint corner = object.GetBounds().TopLeft();
        cPoint snapped = corner;
        SnapPoint(snapped);
        object.MoveBy({snapped.x - corner.x, snapped.y - corner.y});
    });
}

// Works on the objects of the whole list, whether selected or not. Each edge is scaled and
// truncated by itself, so a size can differ slightly from the scaled size: at 0.5 the edges 3 and
// 8 become 1 and 4, a width of 3 from 5.
void cGraphicList::ScaleAll(double factor) const
{
    ForEachObject(*this, [factor](cGraphicObject& object) {
        const cRect& r = object.GetRect();
        object.SetRectAndUpdate(
            {Scaled(r.left, factor), Scaled(r.top, factor), Scaled(r.right, factor), Scaled(r.bottom, factor)}, 0);
    });
}

void cGraphicList::FitSelectionToRect(const cRect& rect) const
{
    const cRect selection = GetSelectionBounds();
    // The 64-bit type makes the product in the lambda below 64 bits wide, so large coordinates
    // don't overflow before the division.
    const int64_t from = selection.Width();
    // A selection without width gives no ratio to scale by, so nothing is changed.
    if (from == 0)
        return;
    const int64_t to = rect.Width();
    // The ratio of the widths is used for both axes, which keeps the proportions; the height of
    // the target rectangle plays no part. For a selection 100 wide at 20 and a target 50 wide at
    // 0, the edge 60 becomes 40 * 50 / 100 + 0 = 20.
    const auto fit = [&](int32_t v, int32_t origin, int32_t target) {
        return int32_t((v - origin) * to / from + target);
    };
    ForEachSelectedAndFree(*this, [&](cGraphicObject& object) {
        const cRect& d = object.GetRect();
        object.SetRectAndUpdate({fit(d.left, selection.left, rect.left), fit(d.top, selection.top, rect.top),
                                 fit(d.right, selection.left, rect.left), fit(d.bottom, selection.top, rect.top)},
                                0);
    });
}

void cGraphicList::SetSelectionFontName(const char* face) const
{
    ForEachSelectedAndFree(*this, [face](cGraphicObject& object) { object.SetFontName(face); });
}

void cGraphicList::SetSelectionFontSize(int16_t points) const
{
    ForEachSelectedAndFree(*this, [points](cGraphicObject& object) { object.SetFontSize(points); });
}

void cGraphicList::SetSelectionFontStyle(uint8_t bits, bool on) const
{
    ForEachSelectedAndFree(*this, [bits, on](cGraphicObject& object) { object.SetFontStyle(bits, on); });
}

void cGraphicList::SetSelectionMarker(uint16_t marker) const
{
    ForEachSelectedAndFree(*this, [marker](cGraphicObject& object) { object.SetMarker(marker); });
}

void cGraphicList::SetSelectionTextFlags(uint16_t flags) const
{
    ForEachSelectedAndFree(*this, [flags](cGraphicObject& object) { object.SetFormatWord(flags); });
}

void cGraphicList::ResizeSelection(double xFactor, double yFactor, uint16_t handle) const
{
    ForEachSelectedAndFree(*this, [=](cGraphicObject& object) {
        // Called before the scaling on each object, so that what it saves is the state before this
        // resize.
        object.SaveRect();
        object.ScaleFromHandle(xFactor, yFactor, handle);
    });
}

// ---- What the selection has ------------------------------------------------------

namespace {

// The shallowest depths found so far; the top level is -1, a top-level
// group's members 0.
struct cSelectionFinds {
    // Serves both as the limit of the descent and as the mark for nothing found. The walk stays
    // below it, so a real find is always smaller.
    static constexpr int kNone = int(kGroupDescentLimit);
    int attributesLevel = kNone;
    int fontLevel = kNone;
};

// Walks the list at `level`; true when the walk is to stop.
bool FindInSelection(const cGraphicList& list, int level, cSelectionFinds& finds, cDrawAttributes* attributes,
                     std::unique_ptr<cFont>* font)
{
    for (const cListNode* node : list.Elements()) {
        const auto& object = *static_cast<const cGraphicObject*>(node);
        // A group gives no attributes or font itself. Its members are searched whether or not the
        // group is selected, and each member is then tested on its own.
        if (const auto* group = dynamic_cast<const cGroupObject*>(&object)) {
            if (group->GetMembers() && level + 1 < cSelectionFinds::kNone &&
                FindInSelection(*group->GetMembers(), level + 1, finds, attributes, font))
                return true;
        } else if (cGraphicList::IsSelectedObject(object)) {
            // The strict comparison lets the first object at a given depth win, while a shallower
            // one met later still replaces it: a find at level 0 gives way to one at -1.
            if (attributes && level < finds.attributesLevel) {
                finds.attributesLevel = level;
                *attributes = object.GetAttributes();
            }
            const cFontDescriptor* has = font ? object.GetFont() : nullptr;
            if (has && level < finds.fontLevel) {
                *font = has->MakeFont();
                finds.fontLevel = level;
            }
        }
        // Once the members of a top-level group have given both results, the entire walk ends, and
        // later top-level objects aren't looked at. A search for only one of the two never meets
        // this condition, because the other level stays at kNone.
        if (level == 0 && finds.attributesLevel == 0 && finds.fontLevel == 0)
            return true;
    }
    return false;
}

}  // namespace

// The result tells only whether attributes were found. It can be true with the font left
// untouched, when no selected object had one.
bool cGraphicList::GetSelectionAttributes(cDrawAttributes& attributes, std::unique_ptr<cFont>& font) const
{
    cSelectionFinds finds;
    FindInSelection(*this, -1, finds, &attributes, &font);
    return finds.attributesLevel < cSelectionFinds::kNone;
}

bool cGraphicList::GetSelectionAttributesOnly(cDrawAttributes& attributes) const
{
    cSelectionFinds finds;
    FindInSelection(*this, -1, finds, &attributes, nullptr);
    return finds.attributesLevel < cSelectionFinds::kNone;
}

bool cGraphicList::GetSelectionFont(std::unique_ptr<cFont>& font) const
{
    cSelectionFinds finds;
    FindInSelection(*this, -1, finds, nullptr, &font);
    return finds.fontLevel < cSelectionFinds::kNone;
}

// Takes the first match on this list's own level and doesn't look into groups. The flags are left
// unchanged when the result is false.
bool cGraphicList::GetSelectionTextFlags(uint16_t& flags) const
{
    for (const cListNode* node : Elements()) {
        const auto& object = *static_cast<const cGraphicObject*>(node);
        const bool textKind = object.IsKind(cObjectKind::Text) || object.IsKind(cObjectKind::DisplayField) ||
                              object.IsKind(cObjectKind::FieldLabel);
        const auto* text = dynamic_cast<const cTextObject*>(&object);
        // The stored kind and the actual class both have to say text before the format word is
        // read.
        if (textKind && text && IsSelectedObject(object)) {
            flags = text->GetFormatWord();
            return true;
        }
    }
    return false;
}
