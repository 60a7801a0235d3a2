// The geometry of dragging a part's boundary, the page-width marks and the
// undo of the parts, each on its own.
#include "reports/FFPartTracker.h"

#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/ShapeObjects.h"
#include "reports/FFDesignUndo.h"
#include "reports/FFPart.h"
#include "reports/FFRepPanorama.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Parts of the heights given, one below the other from 0.
cFFPartList PartsOf(std::vector<std::pair<uint16_t, int32_t>> kindsAndHeights)
{
    cFFPartList parts;
    int32_t top = 0;
    for (const auto& [kind, height] : kindsAndHeights) {
        parts.Append(std::make_unique<cFFPart>(kind, cPixelRect{{0, top, kPartWidth, top + height}}));
        top += height;
    }
    return parts;
}

std::vector<int32_t> Bottoms(const cFFPartList& parts)
{
    std::vector<int32_t> bottoms;
    for (int32_t i = 0; i < parts.Count(); ++i)
        bottoms.push_back(parts.At(i)->GetRect().bottom);
    return bottoms;
}

void AddBox(cGraphicList& layout, int32_t top, int32_t height)
{
    layout.Append(std::make_unique<cBoxObject>(&layout, cDrawAttributes(), cRect{20, top, 120, top + height}));
}

std::vector<int32_t> Tops(const cGraphicList& layout)
{
    std::vector<int32_t> tops;
    for (cGraphicObject* object = layout.GetHead(); object != layout.GetTailSentinel(); object = layout.NextOf(object))
        tops.push_back(object->GetRect().top);
    return tops;
}

TEST(PartDrag, APartGrowsOrShrinksAndEverythingBelowItsOldBoundaryMovesWithIt)
{
    struct Case {
        int32_t part, delta;
        std::vector<int32_t> bottoms, tops;
    } cases[] = {
        // Header 0-48, record 48-148, footer 148-196; boxes at 60 (record),
        // 150 (footer) and 20 (header).
        {1, 40, {48, 188, 236}, {60, 190, 20}},
        {1, -30, {48, 118, 166}, {60, 120, 20}},
        {0, 10, {58, 158, 206}, {70, 160, 20}},
        {2, 25, {48, 148, 221}, {60, 150, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part * 1000 + c.delta);
        cFFPartList parts = PartsOf({{kPartPageHeader, 48}, {kPartRecord, 100}, {kPartPageFooter, 48}});
        cGraphicList layout;
        AddBox(layout, 60, 20);
        AddBox(layout, 150, 20);
        AddBox(layout, 20, 20);
        ApplyPartHeight(parts, c.part, c.delta, layout);
        EXPECT_EQ(Bottoms(parts), c.bottoms);
        EXPECT_EQ(Tops(layout), c.tops);
        EXPECT_EQ(layout.CountSelected(), 0);
    }
}

TEST(PartDrag, ThePartsNeverGrowPastTheSurface)
{
    struct Case {
        int32_t height, delta, allowed;
    } cases[] = {
        {7700, 500, 220}, {7700, 220, 220}, {7700, -300, -300}, {7920, 1, 0}, {100, 48, 48},
    };
    for (const Case& c : cases) {
        const cFFPartList parts = PartsOf({{kPartRecord, c.height}});
        EXPECT_EQ(ClampPartDelta(parts, c.delta), c.allowed) << c.height << " " << c.delta;
    }
}

TEST(PartDrag, APartKeepsItsLabelAndEveryObjectThatStartsInIt)
{
    const cFFPartList parts = PartsOf({{kPartPageHeader, 48}, {kPartRecord, 200}, {kPartPageFooter, 48}});
    cGraphicList layout;
    AddBox(layout, 60, 50);    // the record part's, bottom 110
    AddBox(layout, 100, 80);   // its lowest, bottom 180
    AddBox(layout, 260, 100);  // the footer's: not the record part's
    EXPECT_EQ(MinimumPartHeight(parts, 1, &layout, 14), 180 - 48);
    EXPECT_EQ(MinimumPartHeight(parts, 0, &layout, 14), 16);
    EXPECT_EQ(MinimumPartHeight(parts, 1, nullptr, 14), 16);
}

TEST(PageMarks, EveryWholePageWidthWithinTheAreaAndNoneForAPageOfNoWidth)
{
    struct Case {
        int32_t width, left, right;
        std::vector<int32_t> marks;
    } cases[] = {
        {2880, 0, kPartWidth, {2880}},
        {1000, 0, kPartWidth, {1000, 2000, 3000}},
        {1000, 1500, kPartWidth, {2000, 3000}},
        {1000, 0, 999, {}},
        {0, 0, kPartWidth, {}},
        {-20, 0, kPartWidth, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageMarks(c.width, c.left, c.right), c.marks) << c.width << " " << c.left;
}

TEST(PartsUndo, UndoExchangesThePartsWithTheVersionBeforeTheLastChange)
{
    cFFPartList live = PartsOf({{kPartPageHeader, 48}, {kPartRecord, 100}});
    cFFDesignUndo undo;
    undo.Snapshot(live);
    // Nothing recorded: nothing to restore.
    undo.RestoreParts(live);
    EXPECT_EQ(Bottoms(live), (std::vector<int32_t>{48, 148}));

    live.At(1)->SetBottom(200);
    undo.Record(live);
    undo.RestoreParts(live);
    EXPECT_EQ(Bottoms(live), (std::vector<int32_t>{48, 148}));
    undo.RestoreParts(live);
    EXPECT_EQ(Bottoms(live), (std::vector<int32_t>{48, 200}));

    // A later change makes the drag the version to go back to.
    live.ShiftPartsFrom(1, 10);
    undo.Record(live);
    undo.RestoreParts(live);
    EXPECT_EQ(Bottoms(live), (std::vector<int32_t>{48, 200}));

    undo.Clear();
    EXPECT_FALSE(undo.IsDone());
}

}  // namespace
