// Working out the border's shapes. Step numbers follow the drawing's
// order: fit the margins, place the border rectangle, then the shapes of
// the style's family.
#include "ole/BorderGeometry.h"

#include "ole/Units.h"

#include <algorithm>

namespace {

// Turns a border's style, sides and location into a list of shapes in device units, ready to draw.
// PlanFrameBorder first fits the margins to the frame, then insets the border rectangle by
// SideInset, and passes it to the planner of the style's family: straight up to 9, rounded up to
// 12, shadow above. Sizes stay in twips until cUnits converts them, and a background is listed
// before the lines that lie on it. The table gives each style's whole thickness, both lines and
// the gap included.
constexpr int16_t kThickness[16] = {15, 30, 45, 72, 90, 144, 45, 135, 105, 180, 45, 72, 108, 30, 45, 72};
constexpr int16_t kNearOffset = 90;  // locations 1 and 3: 90 twips off the object or the edge
constexpr int16_t kOutlineTwips = 15;

// The first line of a straight style; the second, and how far inside the
// first it starts (0: one line only).
struct cLines {
    int16_t first;
    int16_t second = 0;
    int16_t secondOffset = 0;  // twips; -1: twice the first line
};

// For the double styles, offset plus second line must equal the thickness table, on which the
// placing relies: style 8 starts its second line at 2 * 45 = 90 and ends at 90 + 15 = 105, style 9
// at 135 + 45 = 180.
cLines LinesOf(uint8_t style)
{
    switch (style) {
    case 6: return {15, 15, -1};
    case 7: return {45, 45, -1};
    case 8: return {45, 15, -1};
    case 9: return {90, 45, 135};
    default: return {kThickness[style]};
    }
}

// How far a side of the border rectangle lies inside the frame, in twips.
int32_t SideInset(uint8_t location, int32_t margin, int32_t thickness, bool bordered)
{
    switch (location) {
    case 0:
        // The line ends where the object begins: margin 200 and thickness 45 give an inset of 155.
        // A side without a line goes right up to the object. A margin too narrow for the line puts
        // it on the frame's edge.
        if (margin >= thickness)
            return bordered ? margin - thickness : margin;
        return 0;
    case 1:
        // As at location 0, but 90 twips short of the object: margin 300 and thickness 45 give
        // 165, so the line ends at 210.
        if (margin - kNearOffset >= thickness)
            return bordered ? margin - thickness - kNearOffset : margin - kNearOffset;
        return 0;
    case 2:
        // Centres the line in the margin: 300 and 45 give 150 - 22 = 128.
        if (thickness / 2 <= margin / 2)
            return bordered ? margin / 2 - thickness / 2 : margin / 2;
        return 0;
    case 3: return margin - kNearOffset >= thickness ? kNearOffset : 0;
    default: return 0;
    }
}

// Across and down can differ in resolution, so one thickness in twips is converted once for each
// axis.
struct cUnits {
    int32_t zoom;
    cDeviceResolution resolution;
    int32_t X(int32_t twips) const { return TwipsToDevice(twips, resolution.across, zoom); }
    int32_t Y(int32_t twips) const { return TwipsToDevice(twips, resolution.down, zoom); }
};

cBorderShape FillShape(cBorderInk ink, const cRect& rect)
{
    cBorderShape shape;
    shape.ink = ink;
    shape.rect = rect;
    return shape;
}

bool Has(uint8_t sides, uint8_t side)
{
    return (sides & side) != 0;
}

void AddStrips(std::vector<cBorderShape>& shapes, const cRect& b, uint8_t sides, int32_t x, int32_t y)
{
    const auto strip = [&](cRect r) { shapes.push_back(FillShape(cBorderInk::Border, r)); };
    if (Has(sides, cBorderSpec::kLeft))
        strip({b.left, b.top, b.left + x, b.bottom});
    if (Has(sides, cBorderSpec::kTop))
        strip({b.left, b.top, b.right, b.top + y});
    if (Has(sides, cBorderSpec::kRight))
        strip({b.right - x, b.top, b.right, b.bottom});
    if (Has(sides, cBorderSpec::kBottom))
        strip({b.left, b.bottom - y, b.right, b.bottom});
}

// Sides without a line stay put, so the second line's strips still reach as far as the first's
// there.
void MoveInward(cRect& r, uint8_t sides, int32_t x, int32_t y)
{
    if (Has(sides, cBorderSpec::kLeft))
        r.left += x;
    if (Has(sides, cBorderSpec::kTop))
        r.top += y;
    if (Has(sides, cBorderSpec::kRight))
        r.right -= x;
    if (Has(sides, cBorderSpec::kBottom))
        r.bottom -= y;
}

void PlanStraight(cBorderPlan& plan, const cBorderSpec& spec, cRect b, const cUnits& u)
{
    const cLines lines = LinesOf(spec.style);
    // A thin line at a small zoom could convert to 0 and vanish; it keeps at least one device
    // unit.
    const int32_t x = std::max(1, u.X(lines.first));
    const int32_t y = std::max(1, u.Y(lines.first));
    if (spec.pattern)
        plan.shapes.push_back(FillShape(cBorderInk::Background, b));
    AddStrips(plan.shapes, b, spec.sides, x, y);
    if (!lines.second)
        return;
    // Doubling the converted width, not the twips, keeps the gap exactly as wide as the first
    // line: a line of 1 unit puts the second 2 units in.
    if (lines.secondOffset < 0)
        MoveInward(b, spec.sides, 2 * x, 2 * y);
    else
        MoveInward(b, spec.sides, u.X(lines.secondOffset), u.Y(lines.secondOffset));
    AddStrips(plan.shapes, b, spec.sides, std::max(1, u.X(lines.second)), std::max(1, u.Y(lines.second)));
}

// The smaller of two gaps, leaving out one that does not exist.
int32_t CornerRadius(int32_t gapA, int32_t gapB)
{
    if (gapA > 0 && gapB > 0)
        return std::min(gapA, gapB);
    return std::max(0, std::max(gapA, gapB));
}

void PlanRounded(cBorderPlan& plan, const cBorderSpec& spec, cRect b, const cRect& object, const cUnits& u)
{
    cBorderShape shape = FillShape(cBorderInk::Background, b);
    shape.kind = cBorderShape::Kind::RoundRect;
    // The corner ellipse is twice the radius: gaps of 12 and 8 beside the object give a radius of
    // 8 and a width of 16.
    shape.cornerWidth = 2 * CornerRadius(object.left - b.left, b.right - object.right);
    shape.cornerHeight = 2 * CornerRadius(object.top - b.top, b.bottom - object.bottom);
    if (spec.sides) {
        const int16_t t = kThickness[spec.style];
        // The outline has one pen width for both directions, so the thinner of the two is taken.
        const int32_t pen = std::min(std::max(1, u.X(t)), std::max(1, u.Y(t)));
        shape.penWidth = pen;
        if (spec.sides != cBorderSpec::kAllSides) {
            shape.clipped = true;
            // The clip must be taken before the open sides are pushed out below. Their lines then
            // fall outside it, and only the wanted sides show.
            shape.clip = b;
            const uint8_t open = static_cast<uint8_t>(~spec.sides & 15);
            b.left -= Has(open, cBorderSpec::kLeft) ? 2 * u.X(plan.margins.left) : 0;
            b.top -= Has(open, cBorderSpec::kTop) ? 2 * u.Y(plan.margins.top) : 0;
            b.right += Has(open, cBorderSpec::kRight) ? 2 * u.X(plan.margins.right) : 0;
            b.bottom += Has(open, cBorderSpec::kBottom) ? 2 * u.Y(plan.margins.bottom) : 0;
        }
        // Half a pen inward keeps a line centred on the edge within the rectangle: a pen of 4
        // moves each side by 2.
        shape.rect = cRect{b.left + pen / 2, b.top + pen / 2, b.right - pen / 2, b.bottom - pen / 2};
    }
    plan.shapes.push_back(shape);
}

void PlanShadow(cBorderPlan& plan, const cBorderSpec& spec, cRect box, const cUnits& u)
{
    const int16_t t = kThickness[spec.style];
    const int32_t x = std::max(1, u.X(t));
    const int32_t y = std::max(1, u.Y(t));
    const bool left = Has(spec.sides, cBorderSpec::kLeft);
    const bool top = Has(spec.sides, cBorderSpec::kTop);
    // The sides opposite the shadow's corner move in by half a line at
    // location 2 and by a whole one at 3 and 4.
    const int32_t shiftX = spec.location == 2 ? x / 2 : spec.location >= 3 ? x : 0;
    const int32_t shiftY = spec.location == 2 ? y / 2 : spec.location >= 3 ? y : 0;
    (left ? box.right : box.left) += left ? -shiftX : shiftX;
    (top ? box.bottom : box.top) += top ? -shiftY : shiftY;

    const auto strip = [&](cRect r) { plan.shapes.push_back(FillShape(cBorderInk::Border, r)); };
    // Each strip stops one thickness short of the corner away from the shadow, so it looks like a
    // shifted copy. For a box from 0 to 100, thickness 3, left and top set, this strip is 0 to 3
    // across and 0 to 97 down; the box then starts at 3.
    if (left)
        strip({box.left, top ? box.top : box.top + y, box.left + x, top ? box.bottom - y : box.bottom});
    else
        strip({box.right - x, top ? box.top : box.top + y, box.right, top ? box.bottom - y : box.bottom});
    if (top)
        strip({left ? box.left : box.left + x, box.top, left ? box.right - x : box.right, box.top + y});
    else
        strip({left ? box.left : box.left + x, box.bottom - y, left ? box.right - x : box.right, box.bottom});
    (left ? box.left : box.right) += left ? x : -x;
    (top ? box.top : box.bottom) += top ? y : -y;

    // By now the box has given up the shadow's strips, so the background and the outline on all
    // four sides cover only the panel that is left.
    if (spec.pattern)
        plan.shapes.push_back(FillShape(cBorderInk::Background, box));
    const int32_t ox = std::max(1, u.X(kOutlineTwips));
    const int32_t oy = std::max(1, u.Y(kOutlineTwips));
    const auto outline = [&](cRect r) { plan.shapes.push_back(FillShape(cBorderInk::Outline, r)); };
    outline({box.left, box.top, box.left + ox, box.bottom});
    outline({box.left, box.top, box.right, box.top + oy});
    outline({box.right - ox, box.top, box.right, box.bottom});
    outline({box.left, box.bottom - oy, box.right, box.bottom});
}

// Step 1: margins wider than the frame are halved.
bool FitMargins(int16_t& low, int16_t& high, int32_t extentTwips)
{
    // Margins that exactly fill the extent fail too, as nothing is left for the object. An extent
    // of 1000 with margins 700 and 500 makes both 500.
    if (extentTwips > low + high)
        return true;
    low = high = static_cast<int16_t>(extentTwips / 2);
    return false;
}

}  // namespace

// The mask keeps the index within the table's 16 entries.
int16_t BorderThickness(uint8_t style)
{
    return kThickness[style & 15];
}

cRect ObjectArea(const cRect& frame, const cMargins& m, int32_t zoom, cDeviceResolution resolution)
{
    const cUnits u{zoom, resolution};
    return cRect{frame.left + u.X(m.left), frame.top + u.Y(m.top), frame.right - u.X(m.right),
                 frame.bottom - u.Y(m.bottom)};
}

cBorderPlan PlanFrameBorder(const cBorderSpec& spec, const cRect& frame, cMargins margins, int32_t zoom,
                            cDeviceResolution resolution)
{
    cBorderPlan plan;
    const cUnits u{zoom, resolution};
    // Both axes are fitted before the results are combined, so a failure across does not skip the
    // fit down. The margins are a copy; the fitted values go back in the plan.
    const bool across = FitMargins(margins.left, margins.right,
                                   DeviceToTwips(frame.right - frame.left, resolution.across, zoom));
    const bool down = FitMargins(margins.top, margins.bottom,
                                 DeviceToTwips(frame.bottom - frame.top, resolution.down, zoom));
    plan.objectFits = across && down;
    plan.margins = margins;

    // Step 2: the border rectangle.
    const int32_t t = BorderThickness(spec.style);
    const auto inset = [&](int16_t margin, uint8_t side) {
        return SideInset(spec.location, margin, t, Has(spec.sides, side));
    };
    const cRect b{frame.left + u.X(inset(margins.left, cBorderSpec::kLeft)),
                  frame.top + u.Y(inset(margins.top, cBorderSpec::kTop)),
                  frame.right - u.X(inset(margins.right, cBorderSpec::kRight)),
                  frame.bottom - u.Y(inset(margins.bottom, cBorderSpec::kBottom))};

    // Step 3: the style's shapes.
    if (spec.style <= 9)
        PlanStraight(plan, spec, b, u);
    else if (spec.style <= 12)
        PlanRounded(plan, spec, b, ObjectArea(frame, margins, zoom, resolution), u);
    else
        PlanShadow(plan, spec, b, u);
    return plan;
}
