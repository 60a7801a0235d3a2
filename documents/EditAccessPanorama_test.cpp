// The form panorama: moving the field editor between fields (wrapping
// round), by keys and clicks, the hot spots of script buttons, and bringing
// fields and the caret into view on forms of any height.
#include "documents/EditAccessPanorama.h"

#include "core/MeridianStatusBar.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/EditAccessEditField.h"
#include "documents/FieldHotSpot.h"
#include "platform/ksscl/Constants.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>


namespace treetest {
namespace {

class FormPanorama : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        auto form = TestLayout::WithFields(3);
        form->AddButton("Print & file", cRect::FromSize(260, 20, 120, 24), 501);
        form->AddButton("Summary", cRect::FromSize(260, 52, 120, 24), 502);
        layout = db->UseLayout("Invoices", std::move(form), true);
        db->GetDatabaseWindow()->Show(uint16_t(1));
        view = NewView("form");
        Install(view);
        panorama = view->GetEditAccessPanorama();
        ASSERT_NE(panorama, nullptr);
        log.clear();
        fakes.log.clear();
    }
    uint32_t CurrentField() const
    {
        cFieldObject* field = panorama->GetNavigator()->Current();
        return field ? field->GetFieldId() : 0;
    }
    cEditAccessEditField* Editor() const { return panorama->GetFieldEditor(); }
    cPoint Centre(const cRect& r) const
    {
        const cPoint position = panorama->GetScrollPosition();
        return {(r.left + r.right) / 2 - position.x, (r.top + r.bottom) / 2 - position.y};
    }

    TestLayout* layout = nullptr;
    TestView* view = nullptr;
    cEditAccessPanorama* panorama = nullptr;
};

TEST_F(FormPanorama, NavigationWrapsRoundAtBothEnds)
{
    enum Move { First, Next, Previous, Last };
    struct Step {
        Move move;
        uint32_t field;
    };
    const Step steps[] = {{First, 1}, {Next, 2}, {Next, 3}, {Next, 1}, {Previous, 3}, {Previous, 2},
                          {Last, 3},  {Next, 1}, {Previous, 3}};
    for (const Step& step : steps) {
        uint16_t result = 0;
        switch (step.move) {
        case First: result = panorama->FirstField(); break;
        case Next: result = panorama->NextField(); break;
        case Previous: result = panorama->PreviousField(); break;
        case Last: result = panorama->LastField(); break;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(CurrentField(), step.field);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->GetFrame(), layout->fields[step.field - 1]->rect);
    }
}

TEST_F(FormPanorama, GoingToAFieldAnswersTenWhenItCannot)
{
    struct Case {
        const char* name;
        bool editorOpen;
        uint32_t field;
        uint16_t result;
    };
    const Case cases[] = {
        {"an editor is open", true, 2, kNoSuchField},
        {"field 0", false, 0, kNoSuchField},
        {"a field the form does not have", false, 99, kNoSuchField},
        {"a field of the form", false, 2, 0},
    };
    for (const Case& c : cases) {
        panorama->CloseFieldEditor();
        if (c.editorOpen)
            panorama->FirstField();
        EXPECT_EQ(panorama->GoToField(c.field), c.result) << c.name;
        EXPECT_EQ(panorama->HasFieldEditor(), c.editorOpen || c.result == 0) << c.name;
    }
    EXPECT_EQ(CurrentField(), 2u);
}

TEST_F(FormPanorama, AFormWithoutFieldsHasNowhereToGo)
{
    db->UseLayout("Empty", std::make_unique<TestLayout>(), false);
    view->AttachSpec(db->GetCurrentLayout());
    for (uint16_t result : {panorama->FirstField(), panorama->LastField(), panorama->NextField(),
                            panorama->PreviousField(), panorama->GoToField(1)})
        EXPECT_EQ(result, kNoSuchField);
    EXPECT_FALSE(panorama->HasFieldEditor());
}

TEST_F(FormPanorama, TabOpensTheFirstFieldAndMovesOnInTheEditor)
{
    EXPECT_EQ(panorama->HandleKey(VK_TAB, 0), 1);
    EXPECT_EQ(CurrentField(), 1u);
    struct Key {
        uint16_t key, flags;
        uint32_t field;
    };
    const Key keys[] = {{VK_TAB, 0, 2}, {VK_TAB, kKeyShift, 1}, {VK_RETURN, 0, 2}, {VK_TAB, 0, 3}, {VK_TAB, 0, 1}};
    for (const Key& k : keys) {
        EXPECT_EQ(Editor()->HandleKey(k.key, k.flags), 1);
        EXPECT_EQ(CurrentField(), k.field);
    }
    // Other keys are the edit field's.
    EXPECT_EQ(Editor()->HandleKey(VK_LEFT, 0), 0);
}

TEST_F(FormPanorama, EnterMovesOnWithoutItsCharacterUnlessCtrlIsHeld)
{
    panorama->FirstField();
    cEditAccessEditField* first = Editor();
    first->SetText("ab");
    first->SetSel(2, 2);
    testkit::MakeActive(*first);
    testkit::PressVirtualKey(VK_RETURN, kKeyControl, first);
    cString text;
    first->GetText(text);
    EXPECT_EQ(text, "ab\r\n");
    EXPECT_EQ(CurrentField(), 1u);

    testkit::PressVirtualKey(VK_RETURN, 0, first);
    first->GetText(text);
    EXPECT_EQ(text, "ab\r\n");
    EXPECT_EQ(CurrentField(), 2u);
    EXPECT_NE(Editor(), first);
    EXPECT_FALSE(first->IsVisible());
}

TEST_F(FormPanorama, AClickInAFieldOpensIt)
{
    panorama->DoMouseDown(Centre(layout->fields[2]->rect), kMouseButtonHeld);
    EXPECT_EQ(CurrentField(), 3u);
    EXPECT_TRUE(panorama->HasFieldEditor());
}

TEST_F(FormPanorama, AScriptButtonRunsItsScriptWhenReleasedOnIt)
{
    struct Case {
        const char* name;
        cRect release;
        Log started;
    };
    const Case cases[] = {
        {"released on the button", layout->buttons[0].rect, {"start script Print & file"}},
        {"released on another button", layout->buttons[1].rect, {}},
        {"released outside", cRect::FromSize(500, 300, 10, 10), {}},
    };
    for (const Case& c : cases) {
        fakes.log.clear();
        panorama->DoMouseDown(Centre(layout->buttons[0].rect), kMouseButtonHeld);
        EXPECT_EQ(statusBar->GetPaneText(1), "Print & file") << c.name;
        panorama->DoMouseUp(Centre(c.release), 0);
        EXPECT_EQ(Entries(fakes.log, "start script"), c.started) << c.name;
        EXPECT_EQ(statusBar->GetPaneText(1), "") << c.name;
    }
}

TEST_F(FormPanorama, AScriptThatCannotRunLeavesItsMessageInTheStatusBar)
{
    fakes.scriptStarts = 0;
    panorama->DoMouseDown(Centre(layout->buttons[1].rect), kMouseButtonHeld);
    panorama->DoMouseUp(Centre(layout->buttons[1].rect), 0);
    EXPECT_TRUE(statusBar->IsInMessageMode());
    EXPECT_EQ(statusBar->GetMessageText(), "The script \"Summary\" could not be found or cannot be run.");
}

TEST_F(FormPanorama, HotSpotsShowTheScriptNameAndRunItWhenPressed)
{
    const cCollection<cFieldHotSpot>& hotSpots = panorama->GetHotSpots();
    ASSERT_EQ(hotSpots.Count(), 2);
    cString caption;
    hotSpots.At(0)->GetText(caption);
    EXPECT_EQ(caption, "Print && file");
    EXPECT_EQ(hotSpots.At(0)->GetScriptName(), "Print & file");
    EXPECT_EQ(hotSpots.At(0)->GetId(), 501);
    EXPECT_EQ(hotSpots.At(1)->GetNumber(), 2);
    EXPECT_EQ(hotSpots.At(1)->GetFrame(), layout->buttons[1].rect);

    hotSpots.At(0)->Press();
    EXPECT_EQ(hotSpots.At(1)->HandleKey(VK_RETURN, 0), 1);
    EXPECT_EQ(Entries(fakes.log, "start script"), (Log{"start script Print & file", "start script Summary"}));

    // Activating the view again builds them afresh.
    view->ActivateWindow();
    EXPECT_EQ(panorama->GetHotSpots().Count(), 2);
}

TEST_F(FormPanorama, TheEditorAndHotSpotsFollowTheScrolling)
{
    panorama->SetExtent({0, 0, 1200, 2000});
    panorama->GoToField(2);
    panorama->ScrollBy(40, 100);
    EXPECT_EQ(Editor()->GetFrame(), layout->fields[1]->rect.Offset(-40, -100));
    EXPECT_EQ(panorama->GetHotSpots().At(0)->GetFrame(), layout->buttons[0].rect.Offset(-40, -100));
}

TEST_F(FormPanorama, TheCaretIsScrolledIntoViewByWholeSteps)
{
    layout->AddField(4, cRect::FromSize(20, 1000, 200, 24));
    view->AttachSpec(db->GetCurrentLayout());
    ASSERT_EQ(panorama->GoToField(4), 0);
    panorama->ShowCaret(*Editor(), {2, 2}, 0);
    const cPoint position = panorama->GetScrollPosition();
    EXPECT_GT(position.y, 0);
    EXPECT_EQ(position.y % kPanoramaScrollStep, 0);
    const cRect visible = panorama->GetVisibleRect();
    EXPECT_TRUE(visible.Contains({22, 1002})) << visible.top << " " << visible.bottom;
    EXPECT_EQ(Editor()->GetFrame(), layout->fields[3]->rect.Offset(-position.x, -position.y));
}

TEST(CaretScrollSteps, ReachTheCaretWithinTheExtent)
{
    struct Case {
        const char* name;
        cRect visible, extent, caret, editor;
        cPoint point;
        uint16_t mode;
        cPoint steps;
    };
    const cRect top{0, 0, 600, 360};
    const cRect tall{0, 0, 600, 2000};
    const Case cases[] = {
        {"inside", top, tall, {10, 100, 10, 120}, {}, {10, 100}, 0, {0, 0}},
        {"below, half a page further", top, tall, {10, 400, 10, 420}, {}, {10, 400}, 0, {0, 12}},
        {"below, held at the extent's end", top, {0, 0, 600, 500}, {10, 400, 10, 420}, {}, {10, 400}, 0, {0, 7}},
        {"above, truncated toward zero", {0, 500, 600, 860}, tall, {10, 450, 10, 470}, {}, {10, 450}, 0, {0, -11}},
        {"above, held at the start", {0, 100, 600, 460}, tall, {10, 80, 10, 100}, {}, {10, 80}, 0, {0, -5}},
        {"selecting past the right edge", top, {0, 0, 1200, 360}, {650, 10, 650, 10}, {500, 0, 700, 24}, {650, 10}, 1,
         {2, 0}},
        {"selecting past an editor that ends in view", top, {0, 0, 1200, 360}, {650, 10, 650, 10}, {500, 0, 590, 24},
         {650, 10}, 1, {0, 0}},
        {"a form taller than 16 bits", {0, 0, 600, 360}, {0, 0, 600, 200000}, {10, 70000, 10, 70020}, {},
         {10, 70000}, 0, {0, 3492}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaretScrollSteps(c.visible, c.extent, c.caret, c.editor, c.point, c.mode, {20, 20}), c.steps)
            << c.name;
}

TEST_F(FormPanorama, ScrollAmountToShowWorksInThirtyTwoBits)
{
    struct Case {
        const char* name;
        cRect extent;
        int32_t scrolledTo;
        cRect field;
        int32_t amount;
    };
    const Case cases[] = {
        {"a field taller than the view", {0, 0, 600, 2000}, 0, {0, 0, 100, 500}, 500},
        {"room below beyond the margin", {0, 0, 600, 2000}, 0, {0, 40, 100, 64}, 320},
        {"near the end of the form", {0, 0, 600, 500}, 140, {0, 400, 100, 424}, 100},
        {"the margin", {0, 0, 600, 2000}, 0, {0, 300, 100, 340}, 200},
        {"deep in a tall form", {0, 0, 600, 100000}, 69900, {0, 70000, 100, 70024}, 260},
        // In 16 bits this would come out as -4104.
        {"far below the view on a tall form", {0, 0, 600, 100000}, 0, {0, 70000, 100, 70024}, -69640},
    };
    for (const Case& c : cases) {
        panorama->SetExtent(c.extent);
        panorama->ScrollTo({0, c.scrolledTo});
        EXPECT_EQ(panorama->ScrollAmountToShow(c.field), c.amount) << c.name;
    }
}

TEST_F(FormPanorama, Screenshot)
{
    panorama->GoToField(2);
    Editor()->SetText("Harbour Street 12");
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*view->GetWindow(), "edit-access-form");
    const cRect form = shot.AreaOf(*panorama);
    ASSERT_FALSE(form.IsEmpty());
    // The editor sits on field 2 with the typed text; the other fields and
    // the buttons are drawn where the layout has them, and nothing else.
    const cRect editor = shot.AreaOf(*Editor());
    EXPECT_EQ(editor, layout->fields[1]->rect.Offset(form.left, form.top));
    EXPECT_TRUE(shot.HasInk({editor.left + 4, editor.top, editor.right, editor.bottom})) << "right of the caret";
    cRect drawn;
    for (const cRect& part : {layout->fields[0]->rect, layout->fields[2]->rect, layout->buttons[0].rect,
                              layout->buttons[1].rect}) {
        const cRect shown = part.Offset(form.left, form.top);
        EXPECT_TRUE(shot.HasInk(shown)) << shown.left << "," << shown.top;
        drawn = drawn.Union(shown);
    }
    const uint32_t paper = shot.Background(form);
    EXPECT_EQ(shot.CountUnlike({form.left, drawn.bottom + 1, form.right, form.bottom}, paper), 0);
    EXPECT_EQ(shot.CountUnlike({drawn.right + 1, form.top, form.right, form.bottom}, paper), 0);
}

}  // namespace
}  // namespace treetest
