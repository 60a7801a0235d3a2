// The designers' one-level undo: a change undone and redone, only the last
// change undoable, selection-only changes never a step, and nothing to undo
// right after opening.
#include "layout/DesignUndo.h"
#include "layout/GraphicList.h"
#include "layout/ShapeObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks the undo record by comparing the rectangles of all objects in list order, which shows
// moved, missing and added objects alike. The fixture plays the designer: it owns the live layout,
// changes it and then calls Record, or TakeList when only the selection changed. Each Undo may put
// another list into live, so object pointers must be fetched afresh afterwards.
std::vector<cRect> Rects(const cGraphicList& list)
{
    std::vector<cRect> rects;
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object))
        rects.push_back(object->GetRect());
    return rects;
}

class DesignUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const cRect& rect : {cRect{0, 0, 10, 10}, cRect{20, 0, 30, 10}, cRect{40, 0, 50, 10}})
            live->Append(std::make_unique<cBoxObject>(live.get(), cDrawAttributes(), rect));
        // Without this first snapshot, the first Record would have nothing to keep, and an undo
        // would hand back the changed layout.
        undo.TakeList(*live);
    }
    void Undo() { live = undo.Undo(std::move(live)); }

    std::unique_ptr<cGraphicList> live = std::make_unique<cGraphicList>();
    cDesignUndo undo;
};

TEST_F(DesignUndo, AMoveOfThreeIsUndoneAndRedoneWithItsSelection)
{
    const std::vector<cRect> before = Rects(*live);
    live->SelectAll();
    live->MoveSelectionBy({5, 7});
    const std::vector<cRect> after = Rects(*live);
    undo.Record(*live);
    EXPECT_TRUE(undo.IsDone());

    Undo();
    EXPECT_EQ(Rects(*live), before);
    EXPECT_TRUE(undo.IsUndone());
    EXPECT_EQ(live->CountSelected(), 3) << "the selection of what was shown carries over";
    Undo();
    EXPECT_EQ(Rects(*live), after) << "the second undo redoes";
    EXPECT_FALSE(undo.IsUndone());
}

TEST_F(DesignUndo, OnlyTheLastChangeIsUndoneAndSelectingIsNoStep)
{
    live->GetHead()->Select();
    live->MoveSelectionBy({1, 0});
    undo.Record(*live);
    const std::vector<cRect> afterFirst = Rects(*live);
    live->MoveSelectionBy({1, 0});
    undo.Record(*live);
    live->DeselectAll();
    // Only the snapshot is replaced. The version kept by the second Record, with the first move
    // alone, is still what Undo brings back.
    undo.TakeList(*live);

    Undo();
    EXPECT_EQ(Rects(*live), afterFirst);
}

TEST_F(DesignUndo, DeletedAndAddedObjectsComeBackAndGoAgain)
{
    live->SelectAll();
    live->DeleteSelection(false);
    undo.Record(*live);
    Undo();
    EXPECT_EQ(Rects(*live).size(), 3u);
    // Depends on Undo having renewed the snapshot. Record now keeps the three restored boxes, so
    // the next two undos give 3 and then 4; a stale snapshot would be the emptied list and give 0.
    live->Append(std::make_unique<cBoxObject>(live.get(), cDrawAttributes(), cRect{0, 50, 10, 60}));
    undo.Record(*live);
    Undo();
    EXPECT_EQ(Rects(*live).size(), 3u);
    Undo();
    EXPECT_EQ(Rects(*live).size(), 4u);
}

TEST_F(DesignUndo, NothingRecordedChangesNothingButStillToggles)
{
    cGraphicList* shown = live.get();
    Undo();
    // Compares addresses, not contents: with no kept version the very same list must come back,
    // although the undone flag flips.
    EXPECT_EQ(live.get(), shown);
    EXPECT_TRUE(undo.IsUndone());
    EXPECT_FALSE(undo.IsDone());
    undo.Clear();
    EXPECT_FALSE(undo.IsUndone());
}

}  // namespace
