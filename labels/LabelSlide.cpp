// The slide close-up of label objects.
#include "labels/LabelSlide.h"

#include <algorithm>

namespace {

// Places a label's objects for one record by closing the room that empty or short ones leave. The
// constructor does what depends only on the design: it sorts the objects into reading order and
// records the earlier neighbours each one slides against, with the designed distances. Arrange
// takes a record's contents and walks that order twice, first across and then down, so a neighbour
// has its place before the objects that lean on it. It changes only working copies, so one layout
// serves any number of records.
bool IsEmpty(const cRect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Whether a comes before b in reading order, by their extents.
bool ReadsBefore(const cRect& a, const cRect& b)
{
    if (a.left == b.left)
        return a.top < b.top;
    if (a.left < b.left) {
        if (a.top <= b.top)
            return true;
        // Here a stands to the left but lower. It still reads first unless its top lies in the
        // last quarter of b's height: with b from 0 to 40 the limit is 30, so a top of 25 or 30
        // comes before b and 35 after it.
        return !(b.bottom - b.Height() / 4 < a.top);
    }
    if (a.top >= b.top)
        return false;
    // The same test with the roles exchanged: a is higher but to the right, and reads first only
    // if b starts within or below a's last quarter.
    return a.bottom - a.Height() / 4 < b.top;
}

void MoveHorizontally(cRect& rect, int32_t dx)
{
    rect.left += dx;
    rect.right += dx;
}

void MoveVertically(cRect& rect, int32_t dy)
{
    rect.top += dy;
    rect.bottom += dy;
}

}  // namespace

// The working state of one object in Arrange. final starts as the designed rectangle and becomes
// the result; content and extent travel with it, so content can later be copied into final at the
// moved position.
struct cLabelSlideLayout::Render {
    cRect extent;
    cRect content;
    cRect final;
    bool shown;

    // The final rectangle moves along the axis, and what it covers with it.
    void MoveLeftTo(int32_t left)
    {
        const int32_t dx = left - final.left;
        MoveHorizontally(final, dx);
        MoveHorizontally(extent, dx);
        MoveHorizontally(content, dx);
    }
    void MoveTopTo(int32_t top)
    {
        const int32_t dy = top - final.top;
        MoveVertically(final, dy);
        MoveVertically(extent, dy);
        MoveVertically(content, dy);
    }
};

cLabelSlideLayout::cLabelSlideLayout(std::vector<Object> objects) : objects_(std::move(objects))
{
    // The neighbour search walks order_, so the sort has to come first.
    SortInReadingOrder();
    FindNeighbours();
}

// Reading order need not be a strict ordering of every three objects, so
// an insertion sort keeps it to the pairs it compares.
void cLabelSlideLayout::SortInReadingOrder()
{
    for (size_t index = 0; index < objects_.size(); ++index) {
        // Searching from the back and stopping at the first object that this one does not precede
        // keeps objects with equal extents in the order given.
        auto at = order_.end();
        while (at != order_.begin() && ReadsBefore(objects_[index].extent, objects_[*(at - 1)].extent))
            --at;
        order_.insert(at, index);
    }
}

void cLabelSlideLayout::FindNeighbours()
{
    links_.assign(objects_.size(), Links{});
    for (size_t position = 1; position < order_.size(); ++position) {
        const Object& self = objects_[order_[position]];
        Links& links = links_[order_[position]];
        const cRect& r = self.rect;
        int32_t mark = 0;
        bool marked = false;
        bool lineDone = false;
        bool leftDone = false;
        // Going backwards meets the nearest earlier object first, so the first match is the one
        // kept.
        for (size_t back = position; back-- > 0;) {
            const size_t other = order_[back];
            const cRect& o = objects_[other].rect;
            // The search for a left neighbour gives up at an object wholly
            // above that starts to the right: the line above has been left.
            if ((self.slide & kSlideLeft) && !leftDone) {
                if (o.left < r.left && o.top < r.bottom && r.top < o.bottom) {
                    // The distance is negative when the two overlap by design, and the overlap is
                    // then kept.
                    links.left = {other, r.left - o.right, true};
                    leftDone = true;
                } else if (o.bottom < r.top && o.left > r.left) {
                    leftDone = true;
                }
            }
            if ((self.slide & kSlideUp) && !links.up.found && o.top < r.top && o.left < r.right && o.right > r.left)
                links.up = {other, r.top - o.bottom, true};
            if ((self.slide & kSlideUnderLineAbove) && !lineDone && o.top < r.top) {
                if (!marked) {
                    // The first higher object met sets the mark, and the line above goes on while
                    // objects reach below it. With a mark of 20, an object from 15 to 28 belongs
                    // to the line; one from 5 to 18 ends it.
                    mark = o.top;
                    marked = true;
                }
                if (o.bottom > mark)
                    links.lineAbove.push_back({other, r.top - o.bottom, true});
                else
                    lineDone = true;
            }
        }
    }
}

std::vector<cRect> cLabelSlideLayout::Arrange(const std::vector<cRect>& contents) const
{
    std::vector<Render> renders;
    renders.reserve(objects_.size());
    for (size_t index = 0; index < objects_.size(); ++index) {
        const Object& object = objects_[index];
        // An object without an entry in contents counts as filling its designed rectangle.
        const cRect content = index < contents.size() ? contents[index] : object.rect;
        Render render{object.extent, content, object.rect, !(object.isField && IsEmpty(content))};
        // The content gets 3 units more on the right but never passes the extent: a right edge of
        // 50 becomes 53, or 52 if the extent ends there.
        if (render.shown)
            render.content.right = std::min(render.content.right + 3, render.extent.right);
        renders.push_back(render);
    }
    for (const size_t index : order_) {
        Render& render = renders[index];
        const Neighbour& left = links_[index].left;
        if (!render.shown)
            render.final.right = render.final.left;
        if (!left.found)
            continue;
        Render& neighbour = renders[left.object];
        // A neighbour shrinks to its content only when something slides against it; otherwise it
        // keeps its designed width. A hidden one already has no width.
        if (neighbour.shown) {
            neighbour.final.left = neighbour.content.left;
            neighbour.final.right = neighbour.content.right;
        }
        const int32_t width = render.final.Width();
        // With a neighbour designed from 0 to 100 and this object at 110, the distance is 10. If
        // the neighbour's content now ends at 43, this object moves to 53. A hidden object drops
        // its own distance, so it adds no gap for those after it.
        render.MoveLeftTo(neighbour.final.right + (render.shown ? left.distance : 0));
        render.final.right = render.final.left + width;
    }
    for (const size_t index : order_) {
        Render& render = renders[index];
        const Links& links = links_[index];
        Neighbour up = links.up;
        // A neighbour found by plain slide up takes precedence. Otherwise the candidate reaching
        // lowest after its own moves is used, with its own designed distance; on a tie the one
        // nearest in reading order stays.
        if (!up.found)
            for (const Neighbour& candidate : links.lineAbove)
                if (!up.found || renders[candidate.object].final.bottom > renders[up.object].final.bottom)
                    up = candidate;
        if (!render.shown)
            render.final.bottom = render.final.top;
        if (!up.found)
            continue;
        Render& neighbour = renders[up.object];
        if (neighbour.shown) {
            neighbour.final.top = neighbour.content.top;
            neighbour.final.bottom = neighbour.content.bottom;
        }
        const int32_t height = render.final.Height();
        render.MoveTopTo(neighbour.final.bottom + (render.shown ? up.distance : 0));
        render.final.bottom = render.final.top + height;
    }
    std::vector<cRect> finals;
    finals.reserve(renders.size());
    for (const Render& render : renders)
        finals.push_back(render.final);
    return finals;
}
