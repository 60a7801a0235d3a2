// The picture field's editor: the last change undone and undone again, the
// previous picture given up when memory runs low, and Delete or Ctrl+F9
// clearing the picture in the pane.
#include "controls/PictureFieldPane.h"

#include "controls/ControlsTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

// A white picture of the size, told apart from others by its size.
cPictureValue Picture(int32_t width, int32_t height)
{
    return cPictureValue(cPersistentBitmap::FromBitmap(cBitmap(width, height)));
}

// Gives 0 for an editor without a picture, which the cases below rely on as their mark for "none".
int32_t WidthOf(const cPictureEdit& edit)
{
    return edit.GetPicture().GetSize().Width();
}

TEST(PictureEdit, UndoExchangesTheLastChangeWithThePictureItReplaced)
{
    enum class Step { kSet, kClear, kUndo, kDrop };
    // In "only the last change", setting 5 keeps 4, and setting 6 keeps 5 and loses 4, so Undo
    // shows 5 and keeps 6. The editor therefore stays undoable after an Undo, and only a drop, or
    // no change at all, leaves it otherwise.
    const struct {
        const char* name;
        int32_t startWidth;  // 0: the field holds no picture
        // The number is the width of the picture for kSet; the other steps ignore it.
        std::vector<std::pair<Step, int32_t>> steps;
        int32_t shownWidth;
        bool undoable;
        bool changed;
    } cases[] = {
        {"nothing done", 4, {}, 4, false, false},
        {"paste into an empty field, undone", 0, {{Step::kSet, 5}, {Step::kUndo, 0}}, 0, true, true},
        {"paste over a picture, undone", 4, {{Step::kSet, 5}, {Step::kUndo, 0}}, 4, true, true},
        {"undo undone", 4, {{Step::kSet, 5}, {Step::kUndo, 0}, {Step::kUndo, 0}}, 5, true, true},
        {"clear, undone", 4, {{Step::kClear, 0}, {Step::kUndo, 0}}, 4, true, true},
        {"only the last change", 4, {{Step::kSet, 5}, {Step::kSet, 6}, {Step::kUndo, 0}}, 5, true, true},
        {"undo dropped", 4, {{Step::kSet, 5}, {Step::kDrop, 0}, {Step::kUndo, 0}}, 5, false, true},
        {"nothing to undo", 4, {{Step::kUndo, 0}}, 4, false, false},
    };
    for (const auto& c : cases) {
        cPictureEdit edit(c.startWidth ? Picture(c.startWidth, 2) : cPictureValue());
        for (const auto& [step, width] : c.steps) {
            switch (step) {
            case Step::kSet: edit.SetPicture(Picture(width, 2)); break;
            case Step::kClear: edit.SetPicture(cPictureValue()); break;
            // The answer of Undo is ignored here, since some cases undo with nothing kept; the
            // checks after the loop look at the resulting state.
            case Step::kUndo: edit.Undo(); break;
            case Step::kDrop: edit.DropUndo(); break;
            }
        }
        EXPECT_EQ(WidthOf(edit), c.shownWidth) << c.name;
        EXPECT_EQ(edit.HasPicture(), c.shownWidth != 0) << c.name;
        EXPECT_EQ(edit.CanUndo(), c.undoable) << c.name;
        EXPECT_EQ(edit.IsChanged(), c.changed) << c.name;
    }
}

TEST(PictureEdit, LowMemoryGivesUpThePreviousPictureAndWithItUndo)
{
    cPictureEdit edit(Picture(4, 2));
    edit.SetPicture(Picture(5, 2));
    {
        // Another editor that holds no previous picture frees nothing.
        cPictureEdit empty;
        // What this replaces is the empty picture, so the editor can undo but does not offer
        // itself to the low-memory handlers.
        empty.SetPicture(Picture(3, 2));
        // The 1 comes from the outer editor, which gives up its picture of width 4.
        EXPECT_EQ(NotifyLowMemoryHandlers(), 1);
        EXPECT_TRUE(empty.CanUndo()) << "undoing back to no picture needs no memory";
    }
    EXPECT_FALSE(edit.CanUndo());
    // A refused Undo must also leave the current picture alone, as the width checked next shows.
    EXPECT_FALSE(edit.Undo());
    EXPECT_EQ(WidthOf(edit), 5);
    // A new change is undoable again, and asked again when memory runs low.
    edit.SetPicture(Picture(6, 2));
    // The change to width 6 keeps the picture of width 5 and registers the editor anew, so the
    // next notice has something to free.
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_EQ(NotifyLowMemoryHandlers(), 1);
    EXPECT_FALSE(edit.CanUndo());
}

class PictureFieldPaneTest : public ControlsTest {};

TEST_F(PictureFieldPaneTest, DeleteAndControlF9ClearThePictureKeptForUndo)
{
    // F9 without Control and an ordinary letter are there to show that other keys leave the
    // picture and its changed mark alone.
    const struct {
        uint16_t key;
        uint16_t flags;
        bool clears;
    } cases[] = {
        {VK_DELETE, 0, true},
        {VK_F9, kKeyControl, true},
        {VK_F9, 0, false},
        {'A', 0, false},
    };
    for (const auto& c : cases) {
        // A new pane for each key, so that neither the changed mark nor a kept picture carries
        // over from the case before.
        cPictureFieldPane pane(&window, cRect::FromSize(10, 10, 80, 60), 7, Picture(4, 2));
        pane.Show();
        testkit::PressVirtualKey(c.key, c.flags, &pane);
        EXPECT_EQ(pane.GetEdit().HasPicture(), !c.clears) << c.key;
        EXPECT_EQ(pane.GetEdit().IsChanged(), c.clears) << c.key;
        if (c.clears) {
            // Clearing by key goes through SetPicture, so the picture of width 4 was kept and
            // comes back.
            EXPECT_TRUE(pane.Undo());
            EXPECT_EQ(WidthOf(pane.GetEdit()), 4);
        }
        EXPECT_EQ(pane.GetFieldId(), 7);
    }
}

}  // namespace
