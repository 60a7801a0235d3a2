// A designer's path through form design on the sample with the tool bar's
// style buttons and font boxes, the tool pane, the menu bar and the keys:
// the text's styles follow the buttons and the buttons the selection, a
// font chosen with nothing selected is what a new text takes, New Layout
// asks before it drops changes and lists the new layout under its
// temporary name until it is saved, a text left empty goes, one being
// typed edits as in a text box and shows all its lines, is put aside while
// a question or the field choice is up and comes back when they are
// declined, and its font dialog offers the printer's faces, Select All
// takes what the tool in hand draws, the
// arranging commands are offered as the selection allows, a copied locked
// object pastes free, a field is grabbed anywhere in its box and a new box
// leaves it in sight, Ctrl+Z, Ctrl+Y and Redo work, a drawing tool is kept
// only when asked, and Save Layout says it saved.
#include "records/DesignerPathTesting.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "controls/ToolPane.h"
#include "core/ControlsProvider.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "engine/Constants.h"
#include "engine/TaskDialog.h"
#include "layout/Constants.h"
#include "layout/DesignDoc.h"
#include "layout/DesignPanorama.h"
#include "layout/DesignToolPane.h"
#include "layout/DesignToolTesting.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/FieldSelectDlg.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/TextEditor.h"
#include "layout/TextObject.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/PrintSetup.h"
#include "platform/ksscl/PrinterContext.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/DialogScript.h"
#include "platform/win/Constants.h"
#include "printing/PrinterInfo.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rectest {
namespace {

// The tool pane's grid of tools (its template's id; the controls' header
// that names it cannot stand beside the documents' one).
constexpr uint16_t kToolSelector = 0x5400;

class FormDesignerText : public DesignerPathTest {
protected:
    void SetUp() override
    {
        DesignerPathTest::SetUp();
        EnterDesign();
    }

    // The tool bar's control of the id as the user sees it.
    static cView* ToolBarControl(uint16_t id)
    {
        cAppToolDirector* director = DocumentServices().GetToolDirector();
        return director ? dynamic_cast<cView*>(director->FindItem(id)) : nullptr;
    }
    static bool IsPressed(uint16_t id)
    {
        cAppToolDirector* director = DocumentServices().GetToolDirector();
        cToolBarItem* item = director ? director->FindItem(id) : nullptr;
        return item && item->GetState() != 0;
    }
    // The tool bar's button clicked. Delivered to the button itself: after
    // the sample opens, the main window is left blocked for clicks through
    // it (the progress dialog's modality), which PressToolBarButton meets.
    static void ClickToolBar(uint16_t id)
    {
        cView* button = ToolBarControl(id);
        ASSERT_NE(button, nullptr) << id << " is on the tool bar";
        ASSERT_TRUE(button->IsVisible()) << id;
        testkit::Click(*button, {6, 6});
        testkit::Pump();
    }
    // The tool's cell of the tool pane, clicked.
    void PickTool(uint16_t tool) const
    {
        designtest::PickDesignTool(Designer(), tool);
        ASSERT_EQ(Designer().GetCurrentTool()->GetToolKind(), ToolKindOf(tool));
    }
    static uint16_t ToolKindOf(uint16_t tool)
    {
        switch (tool) {
        case kCmdTextTool: return kToolKindText;
        case kCmdFieldTool: return kToolKindDisplayField;
        case kCmdSelectTool: return kToolKindSelect;
        default: return kToolKindShape;
        }
    }
    static std::string ShownItem(uint16_t box)
    {
        cOwnerDrawItemList* list = DocumentServices().GetToolBarList(box);
        const cOwnerDrawObject* item = list ? list->ItemAt(list->GetSelection()) : nullptr;
        cString text;
        if (item)
            item->GetText(text);
        return text.Bytes();
    }
    // The box's item of the text, chosen as the user chooses it.
    static void ChooseInBox(uint16_t box, const std::string& text)
    {
        cOwnerDrawItemList* list = DocumentServices().GetToolBarList(box);
        ASSERT_NE(list, nullptr);
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            cString shown;
            list->ItemAt(i)->GetText(shown);
            if (shown.Bytes() == text)
                testkit::PickInToolBarBox(box, i);
        }
        ASSERT_EQ(ShownItem(box), text);
    }
    void Click(cPoint point) const
    {
        testkit::Click(Surface(), point);
        testkit::Pump();
    }
    static cPoint Centre(const cGraphicObject& object)
    {
        const cRect b = object.GetBounds();
        return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    template <class Kind>
    std::vector<Kind*> All() const
    {
        std::vector<Kind*> found;
        for (cGraphicObject* object = Layout().GetHead(); object != Layout().GetTailSentinel();
             object = Layout().NextOf(object))
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        return found;
    }
    size_t Count() const { return All<cGraphicObject>().size(); }
    std::vector<cGraphicObject*> Selected() const
    {
        std::vector<cGraphicObject*> selected;
        for (cGraphicObject* object : All<cGraphicObject>())
            if (cGraphicList::IsSelectedObject(*object))
                selected.push_back(object);
        return selected;
    }
    // The object's box in a screenshot of the main window.
    cRect AreaIn(const testkit::Screenshot& shot, const cGraphicObject& object) const
    {
        const cRect surface = shot.AreaOf(Surface());
        const cRect b = object.GetBounds();
        return {surface.left + b.left, surface.top + b.top, surface.left + b.right, surface.top + b.bottom};
    }
    // Letters go as their keys' codes (the capitals'), and come out small.
    void TypeText(const std::string& text) const
    {
        for (char key : text)
            testkit::PressVirtualKey(uint16_t(key), 0, cTextEditor::Current());
        testkit::Pump();
    }
    static uint8_t StyleOf(const cGraphicObject& object) { return object.GetFont()->GetFont()->GetStyle(); }
    // The main window without the selection's handles.
    testkit::Screenshot ShotWithoutHandles(const char* name) const
    {
        Layout().SetHandlesShown(0);
        Designer().GetSurface()->Invalidate();
        testkit::Pump();
        return testkit::WriteScreenshot(*app->GetMainWindow(), name);
    }
};

TEST_F(FormDesignerText, TheStyleButtonsToggleTheSelectedTextsStylesAndFollowTheSelection)
{
    std::vector<cFieldLabelObject*> labels = All<cFieldLabelObject>();
    ASSERT_GE(labels.size(), 2u);
    cFieldLabelObject& label = *labels[0];
    cFieldLabelObject& other = *labels[1];
    ASSERT_EQ(StyleOf(label), 0) << "the sample's labels are plain";
    Click(Centre(label));
    ASSERT_EQ(Selected(), std::vector<cGraphicObject*>{&label});

    struct Step {
        uint16_t button;
        uint8_t style;
        const char* shot;
    };
    // Bold, then italic, then underlined, each alone, then plain again; and
    // all three at once, then none by the plain button, and all three again.
    const Step steps[] = {
        {kCmdStyle1, kFontBold, "designer-style-bold"},
        {kCmdStyle1, 0, nullptr},
        {kCmdStyle2, kFontItalic, "designer-style-italic"},
        {kCmdStyle2, 0, nullptr},
        {kCmdStyle4, kFontUnderline, "designer-style-underlined"},
        {kCmdStyle4, 0, "designer-style-plain"},
        {kCmdStyle1, kFontBold, nullptr},
        {kCmdStyle2, kFontBold | kFontItalic, nullptr},
        {kCmdStyle4, kFontBold | kFontItalic | kFontUnderline, "designer-style-all"},
        {kCmdStylePlain, 0, nullptr},
        {kCmdStyle1, kFontBold, nullptr},
        {kCmdStyle2, kFontBold | kFontItalic, nullptr},
        {kCmdStyle4, kFontBold | kFontItalic | kFontUnderline, nullptr},
    };
    const testkit::Screenshot before = ShotWithoutHandles("designer-style-before");
    // The label's text, with room on its left for wider letters (the
    // sample's labels stand against their fields on the right).
    const cRect labelArea = AreaIn(before, label);
    const cRect area{labelArea.left - 16, labelArea.top, labelArea.right, labelArea.bottom};
    const int32_t plainInk = before.CountUnlike(area, before.Background(area));
    int32_t boldInk = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        ClickToolBar(step.button);
        EXPECT_EQ(StyleOf(label), step.style);
        EXPECT_EQ(IsPressed(kCmdStyle1), (step.style & kFontBold) != 0);
        EXPECT_EQ(IsPressed(kCmdStyle2), (step.style & kFontItalic) != 0);
        EXPECT_EQ(IsPressed(kCmdStyle4), (step.style & kFontUnderline) != 0);
        EXPECT_EQ(IsPressed(kCmdStylePlain), step.style == 0);
        EXPECT_TRUE(Designer().IsModified());
        if (!step.shot)
            continue;
        const testkit::Screenshot shot = ShotWithoutHandles(step.shot);
        const int32_t ink = shot.CountUnlike(area, shot.Background(area));
        if (step.style == kFontBold) {
            boldInk = ink;
            EXPECT_GT(ink, plainInk) << "bold letters are heavier";
        } else if (step.style & kFontUnderline) {
            EXPECT_GT(ink, plainInk + 10) << "the line under the text";
        } else if (step.style == 0) {
            EXPECT_LT(ink, boldInk);
            EXPECT_NEAR(ink, plainInk, plainInk / 20) << "plain again as it was";
        }
    }
    EXPECT_EQ(StyleOf(other), 0) << "only the selection changes";

    // The buttons show what the selection is.
    Click(Centre(other));
    for (const uint16_t button : {kCmdStyle1, kCmdStyle2, kCmdStyle4})
        EXPECT_FALSE(IsPressed(button)) << button << ": the other label is plain";
    EXPECT_TRUE(IsPressed(kCmdStylePlain));
    testkit::WriteScreenshot(*ToolBarControl(kCmdStylePlain)->GetEnclosure(), "designer-style-buttons-plain");
    Click(Centre(label));
    for (const uint16_t button : {kCmdStyle1, kCmdStyle2, kCmdStyle4})
        EXPECT_TRUE(IsPressed(button)) << button;
}

// The face box names the selection's face even when this machine lacks it.
TEST_F(FormDesignerText, TheFontBoxesShowTheSelectedObjectsFace)
{
    cFieldLabelObject& label = *All<cFieldLabelObject>().front();
    Click(Centre(label));
    ASSERT_EQ(Selected().size(), 1u);
    const cFont& font = *label.GetFont()->GetFont();
    EXPECT_EQ(ShownItem(kCmdFontFaceList), font.GetFace().Bytes());
    EXPECT_EQ(ShownItem(kCmdFontSizeList), std::to_string(cFont::PixelsToPoints(font.GetPixelHeight())));
    testkit::WriteScreenshot(*app->GetMainWindow(), "designer-font-boxes");
}

TEST_F(FormDesignerText, AFontChosenWithNothingSelectedIsTheNextTextsFont)
{
    testkit::PressVirtualKey(VK_ESCAPE, 0, &Surface());
    testkit::Pump();
    ASSERT_TRUE(Selected().empty());
    const size_t before = Count();
    ChooseInBox(kCmdFontFaceList, "Liberation Serif");
    ChooseInBox(kCmdFontSizeList, "18");
    ClickToolBar(kCmdStyle2);
    EXPECT_EQ(Count(), before) << "no object changed";
    EXPECT_TRUE(IsPressed(kCmdStyle2)) << "the button shows the style of new texts";
    EXPECT_EQ(ShownItem(kCmdFontFaceList), "Liberation Serif");
    EXPECT_EQ(ShownItem(kCmdFontSizeList), "18");

    PickTool(kCmdTextTool);
    Click({480, 420});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TypeText("NEW");
    PickTool(kCmdSelectTool);
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(Count(), before + 1);
    const cFont& font = *text->GetFont()->GetFont();
    EXPECT_EQ(font.GetFace().Bytes(), "Liberation Serif");
    EXPECT_EQ(font.GetPixelHeight(), cFont::PointsToPixels(18));
    EXPECT_EQ(font.GetStyle(), kFontItalic);
    const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-current-font");
    EXPECT_TRUE(shot.HasInk(AreaIn(shot, *text)));
}

// New Layout's field choice, when it comes up, takes the named fields in
// that order, with labels or without, and is confirmed.
void WhenNewLayoutFieldsUp(std::vector<const char*> names, bool labels = true, const char* shot = nullptr)
{
    testkit::WhenUp<cLayoutFieldDialog>([names, labels, shot](cLayoutFieldDialog& dialog) {
        if (shot)
            testkit::WriteScreenshot(*dialog.GetWindow(), shot);
        cBaseOwnerDrawListBox& fields = dialog.GetFieldList();
        for (const char* name : names) {
            for (int32_t row = 0; row < fields.GetCount(); ++row)
                if (fields.ItemText(row).Bytes() == name)
                    fields.SetCurSel(row);
            dialog.UpdateButtons();
            testkit::ClickButtonAsUser(dialog, cLayoutFieldDialog::kAdd);
        }
        dialog.SetItemCheck(cLayoutFieldDialog::kOption, labels ? 1 : 0);
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
}

// A face and a size chosen in the tool bar's boxes while a text is typed
// are the text's, and the typing goes on.
TEST_F(FormDesignerText, TheFontBoxesChangeTheTextBeingTyped)
{
    PickTool(kCmdTextTool);
    Drag({120, 300}, {420, 320});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TypeText("ONE");
    ChooseInBox(kCmdFontFaceList, "Liberation Serif");
    ChooseInBox(kCmdFontSizeList, "18");
    ASSERT_NE(cTextEditor::Current(), nullptr) << "still typing";
    const cFont& typing = cTextEditor::Current()->GetEditFont();
    EXPECT_EQ(typing.GetFace().Bytes(), "Liberation Serif");
    EXPECT_EQ(typing.GetPixelHeight(), cFont::PointsToPixels(18));
    TypeText(" TWO");
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText()->Bytes(), "one two");
    const cFont& font = *text->GetFont()->GetFont();
    EXPECT_EQ(font.GetFace().Bytes(), "Liberation Serif");
    EXPECT_EQ(font.GetPixelHeight(), cFont::PointsToPixels(18));
}

// Field > Printer's First Face gives the text being typed the first face
// the face box lists; with no text being typed it is off.
TEST_F(FormDesignerText, PrintersFirstFaceIsTheFaceOfTheTextBeingTyped)
{
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Field", "Printer's First Face"}));
    cOwnerDrawItemList* faces = DocumentServices().GetToolBarList(kCmdFontFaceList);
    ASSERT_NE(faces, nullptr);
    ASSERT_GT(faces->GetCount(), 1);
    cString first;
    faces->ItemAt(0)->GetText(first);
    cString other;
    faces->ItemAt(faces->GetCount() - 1)->GetText(other);
    ASSERT_NE(first.Bytes(), other.Bytes());

    PickTool(kCmdTextTool);
    Drag({120, 300}, {420, 320});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TypeText("ONE");
    ChooseInBox(kCmdFontFaceList, other.Bytes());
    ASSERT_EQ(cTextEditor::Current()->GetEditFont().GetFace().Bytes(), other.Bytes());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Field", "Printer's First Face"}));
    ASSERT_NE(cTextEditor::Current(), nullptr) << "still typing";
    EXPECT_EQ(cTextEditor::Current()->GetEditFont().GetFace().Bytes(), first.Bytes());
    TypeText(" TWO");
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText()->Bytes(), "one two");
    EXPECT_EQ(text->GetFont()->GetFont()->GetFace().Bytes(), first.Bytes());
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Field", "Printer's First Face"})) << "typing ended";
}

TEST_F(FormDesignerText, NewLayoutAsksBeforeDroppingChangesAndOffersTheFields)
{
    const std::vector<uint8_t> original = Layout().DescribeObjects();
    PickTool(kCmdRectTool);
    Drag({480, 240}, {600, 312});
    ASSERT_TRUE(Designer().IsModified());
    const std::vector<uint8_t> changed = Layout().DescribeObjects();
    ASSERT_NE(changed, original);
    TakeBoxes();

    // Cancel keeps the changed layout.
    boxes->Answer(kBoxAnswerCancel);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "New Layout..."}));
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                               Text(kLayoutTextGroup, kTextSaveLayoutChanges, {Designer().GetLayoutName().Bytes()})}));
    EXPECT_EQ(Layout().DescribeObjects(), changed);
    EXPECT_TRUE(Designer().IsModified());

    // No drops it; the fields chosen, without labels, make the new layout.
    boxes->Answer(kBoxAnswerNo);
    WhenNewLayoutFieldsUp({"City", "Name"}, false, "designer-new-layout-fields");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "New Layout..."}));
    TakeBoxes();
    const std::vector<cDisplayField*> fields = All<cDisplayField>();
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->GetFieldNumber(), database.FindFieldByName("City")) << "in the order chosen";
    EXPECT_EQ(fields[1]->GetFieldNumber(), database.FindFieldByName("Name"));
    EXPECT_EQ(Count(), 2u) << "no labels asked for";
    EXPECT_TRUE(Designer().IsModified()) << "a new layout is one to save";
    EXPECT_FALSE(Designer().GetUndo().IsDone());

    // Cancel in the field choice keeps the layout too.
    boxes->Answer(kBoxAnswerNo);
    testkit::WhenUp<cLayoutFieldDialog>([](cLayoutFieldDialog& dialog) { testkit::ClickButtonAsUser(dialog, kDialogCancelled); });
    const std::vector<uint8_t> fresh = Layout().DescribeObjects();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "New Layout..."}));
    TakeBoxes();
    EXPECT_EQ(Layout().DescribeObjects(), fresh);
}

// The tool bar's layout box as it lists the layouts, top first.
std::vector<std::string> LayoutBoxEntries()
{
    std::vector<std::string> entries;
    cOwnerDrawItemList* box = DocumentServices().GetToolBarList(kToolLayoutBox);
    for (int32_t i = 0; box && i < box->GetCount(); ++i) {
        cString text;
        box->ItemAt(i)->GetText(text);
        entries.push_back(text.Bytes());
    }
    return entries;
}


// The name asked for by a save, when it comes up, is the one given.
void WhenSaveAsUp(const char* given)
{
    testkit::WhenUp<cSaveAsTaskDlg>([given](cSaveAsTaskDlg& save) {
        cEditField* name = save.FindEditItem(taskdlg::kNameEdit);
        name->SetSel(0, -1);
        name->ReplaceSelection(given);
        testkit::ClickButtonAsUser(save, taskdlg::kOk);
    });
}

TEST_F(FormDesignerText, ANewLayoutIsListedUnderItsTemporaryNameUntilItIsSaved)
{
    const std::string untitled = Text(kGroupTaskTexts, kTextNewLayoutName);
    const std::vector<std::string> stored = LayoutBoxEntries();
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(std::count(stored.begin(), stored.end(), untitled), 0);

    WhenNewLayoutFieldsUp({"Name", "City"});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "New Layout..."}));
    EXPECT_TRUE(TakeBoxes().empty()) << "the layout shown was not changed";
    std::vector<std::string> entries = LayoutBoxEntries();
    ASSERT_EQ(entries.size(), stored.size() + 1);
    EXPECT_EQ(entries.front(), untitled) << "at the top";
    EXPECT_EQ(ShownItem(kToolLayoutBox), untitled);
    EXPECT_TRUE(Designer().IsModified());
    const testkit::Screenshot listed = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-new-layout-listed");
    EXPECT_TRUE(listed.HasInk(listed.AreaOf(*ToolBarControl(kToolLayoutBox))));

    // Saved under a name of its own, it is listed under that name alone.
    WhenSaveAsUp("Short Form");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "Save Layout"}));
    EXPECT_FALSE(Designer().IsModified());
    entries = LayoutBoxEntries();
    EXPECT_EQ(entries.size(), stored.size() + 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), untitled), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Short Form"), 1);
    EXPECT_EQ(ShownItem(kToolLayoutBox), "Short Form");

    // Another new layout, given up as the designer is left, leaves no entry.
    WhenNewLayoutFieldsUp({"Phone"});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "New Layout..."}));
    EXPECT_EQ(LayoutBoxEntries().front(), untitled);
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kLayoutTextGroup, kTextSaveLayoutChanges, {untitled})}));
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
    EXPECT_FALSE(Current()->GetLayoutList()->HasTemporary());
    entries = LayoutBoxEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), untitled), 0);
}

// Another layout picked in the layout box while the layout shown is
// changed: the save question first; Cancel keeps the changed layout, No
// gives it up for the one picked.
TEST_F(FormDesignerText, PickingAnotherLayoutAsksBeforeDroppingChanges)
{
    const std::string other = Designer().GetLayoutName().Bytes();
    WhenSaveAsUp("Second Form");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "Save Layout As..."}));
    const std::string shown = "Second Form";
    ASSERT_EQ(Designer().GetLayoutName().Bytes(), shown);
    ASSERT_EQ(LayoutBoxEntries().size(), 2u);
    PickTool(kCmdRectTool);
    Drag({480, 240}, {600, 312});
    const std::vector<uint8_t> changed = Layout().DescribeObjects();
    TakeBoxes();
    const std::vector<std::string> asked{Text(kLayoutTextGroup, kTextSaveLayoutChanges, {shown})};

    const auto pickOther = [&other] {
        const std::vector<std::string> rows = LayoutBoxEntries();
        const auto at = std::find(rows.begin(), rows.end(), other);
        ASSERT_NE(at, rows.end());
        testkit::PickInToolBarBox(kToolLayoutBox, int32_t(at - rows.begin()));
    };
    boxes->Answer(kBoxAnswerCancel);
    pickOther();
    EXPECT_EQ(TakeBoxes(), asked);
    EXPECT_EQ(Designer().GetLayoutName().Bytes(), shown);
    EXPECT_EQ(Layout().DescribeObjects(), changed);
    EXPECT_TRUE(Designer().IsModified());
    EXPECT_EQ(ShownItem(kToolLayoutBox), shown) << "the box names the layout still shown";

    boxes->Answer(kBoxAnswerNo);
    pickOther();
    EXPECT_EQ(TakeBoxes(), asked);
    EXPECT_EQ(Designer().GetLayoutName().Bytes(), other);
    EXPECT_FALSE(Designer().IsModified());
    EXPECT_EQ(ShownItem(kToolLayoutBox), other);
}

TEST_F(FormDesignerText, ATextLeftEmptyGoesAndUndoDoesNotBringItBack)
{
    const size_t before = Count();
    PickTool(kCmdTextTool);
    Click({480, 420});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    EXPECT_EQ(cTextEditor::Current(), nullptr) << "Escape ends the typing";
    EXPECT_EQ(Count(), before) << "no empty text is left behind";

    // A text typed and then erased goes as well, when another tool is taken.
    Click({480, 480});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TypeText("AB");
    testkit::PressVirtualKey(VK_BACK, 0, cTextEditor::Current());
    testkit::PressVirtualKey(VK_BACK, 0, cTextEditor::Current());
    PickTool(kCmdSelectTool);
    EXPECT_EQ(Count(), before);

    // A typed text stays.
    PickTool(kCmdTextTool);
    Click({480, 540});
    TypeText("X");
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    ASSERT_EQ(Count(), before + 1);

    // Undo of the next change brings back the layout as it was before it.
    const std::vector<uint8_t> withText = Layout().DescribeObjects();
    PickTool(kCmdRectTool);
    Drag({240, 600}, {300, 640});
    ASSERT_EQ(Count(), before + 2);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Undo"}));
    EXPECT_EQ(Layout().DescribeObjects(), withText);
}

// A text typed into a box narrower than it grows down line by line while
// it is typed: every line shows, not only the last.
TEST_F(FormDesignerText, ATextBeingTypedShowsAllItsLines)
{
    PickTool(kCmdTextTool);
    Drag({240, 300}, {336, 324});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TypeText("ONE");
    const cRect oneLine = cTextEditor::Current()->GetSurfaceFrame();
    TypeText(" TWO THREE FOUR FIVE SIX");
    const cTextEditor& editor = *cTextEditor::Current();
    ASSERT_GE(editor.LineCount(), 2) << "the words wrap in the box";
    const cRect typed = editor.GetSurfaceFrame();
    EXPECT_EQ(typed.top, oneLine.top);
    EXPECT_GE(typed.Height(), oneLine.Height() * 3 / 2) << "the editor grew to its lines";
    const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-text-typed");
    const cRect surface = shot.AreaOf(Surface());
    const cRect firstLine{surface.left + oneLine.left, surface.top + oneLine.top, surface.left + oneLine.right,
                          surface.top + oneLine.bottom};
    EXPECT_TRUE(shot.HasInk(firstLine)) << "the first line is in sight";
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    EXPECT_GE(Layout().GetTail()->GetRect().Height(), typed.Height() - 2) << "the text keeps its lines";
}

using TextHands = EditorHands<cTextEditor>;

// A double click on the text's word after `words` words.
void DoubleClickWord(const TextHands& h, int words)
{
    h.Key(VK_HOME);
    h.Keys(VK_RIGHT, words, kKeyControl);
    const cPoint caret = h.editor.CaretPoint();
    testkit::DoubleClick(h.editor, {caret.x + 6, caret.y + 6});
}

struct TextEditCase {
    const char* what;
    std::function<void(const TextHands&)> act;
    const char* stored;
};

const TextEditCase kTextEdits[] = {
    {"Home, End and the arrows move the caret",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 2);
         h.Type("X");
         h.Key(VK_END);
         h.Key(VK_LEFT);
         h.Type("Y");
     },
     "alXpha beta gammYa"},
    {"Ctrl and an arrow move by word",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Key(VK_RIGHT, kKeyControl);
         h.Type("new ");
     },
     "alpha new beta gamma"},
    {"Shift extends the selection and typing replaces it",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 5, kKeyShift);
         h.Type("omega");
     },
     "omega beta gamma"},
    {"Ctrl+Shift+Left selects a word and Delete erases it",
     [](const TextHands& h) {
         h.Key(VK_LEFT, kKeyControl | kKeyShift);
         h.Key(VK_DELETE);
     },
     "alpha beta "},
    {"Backspace and Delete erase at the caret",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 3);
         h.Key(VK_BACK);
         h.Key(VK_DELETE);
     },
     "ala beta gamma"},
    {"a double click selects a word",
     [](const TextHands& h) {
         DoubleClickWord(h, 1);
         h.Type("delta");
     },
     "alpha delta gamma"},
    {"Ctrl+Z takes the last typing back, and only that",
     [](const TextHands& h) {
         h.Key(VK_END);
         h.Type(" zeta");
         testkit::PressVirtualKeyAsUser('Z', kKeyControl);
     },
     "alpha beta gamma"},
    {"Ctrl+A selects the whole text",
     [](const TextHands& h) {
         h.Key('A', kKeyControl);
         h.Type("all");
     },
     "all"},
    {"Edit > Cut takes the selection and Edit > Paste puts it at the caret",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 6, kKeyShift);
         ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Cut"}));
         h.Key(VK_END);
         h.Type(" ");
         ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Paste"}));
     },
     "beta gamma alpha "},
    {"Ctrl+Enter breaks the line",
     [](const TextHands& h) {
         h.Key(VK_HOME);
         h.Key(VK_RIGHT, kKeyControl);
         h.Key(VK_RETURN, kKeyControl);
     },
     "alpha \r\nbeta gamma"},
};

// A text is typed as in any text box: each case types "alpha beta gamma"
// into a new text box wide enough for one line, edits it with the keys,
// the mouse and the Edit menu, and ends the typing with Escape.
TEST_F(FormDesignerText, ATextIsTypedAsInATextBox)
{
    testkit::FakeClipboard clipboard;
    int32_t top = 270;
    for (const TextEditCase& edit : kTextEdits) {
        SCOPED_TRACE(edit.what);
        PickTool(kCmdTextTool);
        Drag({120, top}, {420, top + 20});
        top += 36;
        ASSERT_NE(cTextEditor::Current(), nullptr);
        const TextHands hands{*cTextEditor::Current()};
        hands.Type("alpha beta gamma");
        edit.act(hands);
        ASSERT_NE(cTextEditor::Current(), nullptr) << "still typing";
        testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
        testkit::Pump();
        ASSERT_EQ(cTextEditor::Current(), nullptr);
        auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText()->Bytes(), edit.stored);
    }
}

// The caret in the middle of a text being typed, then a selection in it.
TEST_F(FormDesignerText, ATextBeingTypedShowsItsCaretAndItsSelection)
{
    PickTool(kCmdTextTool);
    Drag({240, 320}, {480, 340});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    cTextEditor& editor = *cTextEditor::Current();
    const TextHands hands{editor};
    hands.Type("alpha beta gamma");
    const cPoint last = editor.CaretPoint();
    hands.Key(VK_HOME);
    const cPoint home = editor.CaretPoint();
    hands.Keys(VK_RIGHT, 6);
    testkit::Pump();
    const cPoint caret = editor.CaretPoint();
    EXPECT_EQ(caret.y, home.y);
    EXPECT_GT(caret.x, home.x + 20) << "past the first word";
    EXPECT_LT(caret.x, last.x - 40) << "before the last";
    const testkit::Screenshot middle = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-text-caret");
    ASSERT_FALSE(middle.IsEmpty());
    EXPECT_TRUE(middle.HasInk(middle.AreaOf(editor)));

    hands.Key(VK_RIGHT, kKeyControl | kKeyShift);
    int32_t start = 0, end = 0;
    editor.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11) << "beta and its blank";
    testkit::Pump();
    const testkit::Screenshot selected = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-text-selection");
    const auto marked = [](const testkit::Screenshot& shot, const cView& view) {
        const cRect area = shot.AreaOf(view);
        return shot.CountUnlike(area, shot.Background(area));
    };
    EXPECT_GT(marked(selected, editor), marked(middle, editor) + 40) << "the selection is filled in";
}

// A text being typed is put aside while New Layout's question and field
// choice, Delete Layout's question or the question on leaving the designer
// are up, with what was typed kept; declining brings the typing back with
// the caret where it stood.
TEST_F(FormDesignerText, ATextBeingTypedComesBackWhenNewLayoutOrLeavingIsCancelled)
{
    PickTool(kCmdTextTool);
    Drag({120, 300}, {420, 320});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    const auto hands = [] { return TextHands{*cTextEditor::Current()}; };
    hands().Type("alpha gamma");
    hands().Keys(VK_LEFT, 5);
    const std::string name = Designer().GetLayoutName().Bytes();
    const std::string saveQuestion = Text(kLayoutTextGroup, kTextSaveLayoutChanges, {name});
    const std::string deleteQuestion = Text(tasktext::kTaskGroup, tasktext::kAskDelete, {name});
    TakeBoxes();

    struct Step {
        const char* what;
        const char* menu;
        const char* item;
        uint16_t answer;
        const std::string& question;
        bool fieldChoice;
        const char* typed;
        const char* text;
    };
    const Step steps[] = {
        {"New Layout, Cancel in its question", "Layout", "New Layout...", kBoxAnswerCancel, saveQuestion, false,
         "beta ", "alpha beta gamma"},
        {"New Layout, Cancel in its field choice", "Layout", "New Layout...", kBoxAnswerNo, saveQuestion, true,
         "and ", "alpha beta and gamma"},
        {"leaving form design, Cancel in its question", "Mode", "Record Entry", kBoxAnswerCancel, saveQuestion,
         false, "or ", "alpha beta and or gamma"},
        {"Delete Layout, No in its question", "Layout", "Delete Layout", kBoxAnswerNo, deleteQuestion, false,
         "nor ", "alpha beta and or nor gamma"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bool asideWhileUp = false;
        if (step.fieldChoice)
            testkit::WhenUp<cLayoutFieldDialog>([&asideWhileUp, text](cLayoutFieldDialog& dialog) {
                asideWhileUp = !cTextEditor::Current() && text->GetText() && !text->GetText()->IsEmpty();
                testkit::ClickButtonAsUser(dialog, kDialogCancelled);
            });
        boxes->Answer(step.answer);
        ASSERT_TRUE(testkit::ChooseMenuItem({step.menu, step.item}));
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{step.question});
        EXPECT_EQ(asideWhileUp, step.fieldChoice) << "the editor closed, what was typed kept";
        ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
        ASSERT_NE(cTextEditor::Current(), nullptr) << "the typing is back";
        EXPECT_EQ(Layout().GetEditedObject(), text);
        hands().Type(step.typed);
        cString typed;
        cTextEditor::Current()->GetText(typed);
        EXPECT_EQ(typed.Bytes(), step.text) << "the caret where it stood";
    }
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    EXPECT_EQ(text->GetText()->Bytes(), "alpha beta and or nor gamma");
}

// A printer whose context offers a face of its own; the default printer
// gives none.
class PrinterWithOwnFace : public cPrinterSource {
public:
    class Context : public cDeviceContext {
    public:
        std::vector<cString> GetFaceNames() const override { return {cString("Printer Gothic")}; }
    };
    std::unique_ptr<cDeviceContext> CreateDefaultPrinterContext() override { return nullptr; }
    std::unique_ptr<cDeviceContext> CreatePrinterContext(const cPrintSetup& setup) override
    {
        asked.push_back(setup.GetDeviceName().Bytes());
        auto context = std::make_unique<Context>();
        made.push_back(context.get());
        return context;
    }
    std::vector<std::string> asked;
    // Compared, never used: each lives for one run of the dialog.
    std::vector<const cDeviceContext*> made;

private:
    cReplacement<cPrinterSource*> installed_{SetPrinterSource, this};
};

// The font dialog of a text being typed offers the faces of the layout's
// printer, and the face chosen there is the text's.
TEST_F(FormDesignerText, TheFontDialogOfATextBeingTypedOffersThePrintersFaces)
{
    PickTool(kCmdTextTool);
    Drag({120, 300}, {420, 320});
    ASSERT_NE(cTextEditor::Current(), nullptr);
    TextHands{*cTextEditor::Current()}.Type("alpha");
    const cPrinterInfo* info = Designer().GetPrinterInfo();
    ASSERT_TRUE(info && info->IsValid() && info->GetPrinterSetup()) << "the sample has its printer";

    PrinterWithOwnFace printers;
    testkit::FakeCommonDialogs dialogs;
    cLogFont chosen;
    chosen.SetFaceName("Printer Gothic");
    chosen.height = -20;
    chosen.weight = 400;
    dialogs.AnswerFont(chosen, RGB(0, 0, 160));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Field", "Font..."}));
    ASSERT_EQ(dialogs.fontRequests.size(), 1u);
    EXPECT_EQ(printers.asked, std::vector<std::string>{info->GetPrinterSetup()->GetDeviceName().Bytes()});
    ASSERT_EQ(printers.made.size(), 1u);
    EXPECT_EQ(dialogs.fontRequests.back().printer, printers.made.back()) << "the printer's own faces offered";

    ASSERT_NE(cTextEditor::Current(), nullptr) << "still typing";
    EXPECT_EQ(cTextEditor::Current()->GetEditFont().GetFace().Bytes(), "Printer Gothic");
    testkit::PressVirtualKey(VK_ESCAPE, 0, cTextEditor::Current());
    testkit::Pump();
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFont()->GetFont()->GetFace().Bytes(), "Printer Gothic");
    EXPECT_EQ(text->GetFont()->GetFont()->GetPixelHeight(), 20);
    EXPECT_EQ(text->GetTextColor(), RGB(0, 0, 160));
}

TEST_F(FormDesignerText, SelectAllTakesWhatTheToolInHandDraws)
{
    const size_t fields = All<cDisplayField>().size();
    ASSERT_GT(fields, 0u);
    ASSERT_GT(Count(), fields);

    PickTool(kCmdFieldTool);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Select All"}));
    std::vector<cGraphicObject*> selected = Selected();
    EXPECT_EQ(selected.size(), fields);
    for (cGraphicObject* object : selected)
        EXPECT_TRUE(object->IsKind(cObjectKind::DisplayField));
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), kToolKindSelect) << "the arrow is back in hand";

    PickTool(kCmdTextTool);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Select All"}));
    selected = Selected();
    EXPECT_EQ(selected.size(), All<cTextObject>().size() - fields) << "texts and labels, no fields";
    for (cGraphicObject* object : selected)
        EXPECT_TRUE(object->IsKind(cObjectKind::Text) || object->IsKind(cObjectKind::FieldLabel));

    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Select All"}));
    EXPECT_EQ(Selected().size(), Count()) << "with the arrow, everything";
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Arrange", "Group"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Arrange", "Group"}));
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Arrange", "Ungroup"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Arrange", "Group"})) << "one group alone";
}

TEST_F(FormDesignerText, ALockedObjectCopiedAndPastedComesFree)
{
    testkit::FakeClipboard clipboard;
    cFieldLabelObject& label = *All<cFieldLabelObject>().front();
    Click(Centre(label));
    // One free object: it can be locked, not grouped, ungrouped or unlocked.
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Arrange", "Lock"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Arrange", "Group"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Arrange", "Ungroup"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Arrange", "Unlock"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Arrange", "Lock"}));
    ASSERT_TRUE(label.IsLocked());
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Arrange", "Unlock"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Arrange", "Lock"})) << "nothing free is selected";
    const size_t before = Count();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Copy"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Paste"}));
    ASSERT_EQ(Count(), before + 1) << "the locked label was copied";
    cGraphicObject& pasted = *Layout().GetTail();
    EXPECT_TRUE(pasted.IsKind(cObjectKind::FieldLabel));
    EXPECT_FALSE(pasted.IsLocked());
    EXPECT_TRUE(label.IsLocked()) << "the original keeps its lock";
}

// The keys of the Edit menu reach the designer; a second undo redoes, and
// so does Redo.
TEST_F(FormDesignerText, CtrlZUndoesAndRedoDoesItAgain)
{
    const size_t before = Count();
    PickTool(kCmdRectTool);
    Drag({240, 600}, {300, 640});
    ASSERT_EQ(Count(), before + 1);
    EXPECT_FALSE(testkit::IsModalWindowUp());
    testkit::PressVirtualKey('Z', kKeyControl, app->GetMainWindow());
    testkit::Pump();
    EXPECT_EQ(Count(), before);
    testkit::PressVirtualKey('Y', kKeyControl, app->GetMainWindow());
    testkit::Pump();
    EXPECT_EQ(Count(), before + 1);
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Edit", "Redo"})) << "nothing undone to do again";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Undo"}));
    EXPECT_EQ(Count(), before);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Edit", "Redo"}));
    EXPECT_EQ(Count(), before + 1);
}

TEST_F(FormDesignerText, AFieldIsGrabbedAnywhereInItsBoxAndANewBoxLeavesItInSight)
{
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    cGraphicObject* salary = Layout().FindFieldObject(uint16_t(database.FindFieldByName("Salary")));
    ASSERT_NE(salary, nullptr);
    // The box drawn, not the text's extent.
    const cRect box = salary->GetRect();
    ASSERT_GT(box.right, salary->GetBounds().right) << "the money text stands at the box's right end";
    // The money field's text stands at its right end.
    Click({box.right - 4, (box.top + box.bottom) / 2});
    EXPECT_EQ(Selected(), std::vector<cGraphicObject*>{salary}) << "not a rubber band";
    Click({box.left + 4, (box.top + box.bottom) / 2});
    EXPECT_EQ(Selected(), std::vector<cGraphicObject*>{salary});

    testkit::PressVirtualKey(VK_ESCAPE, 0, &Surface());
    testkit::Pump();
    testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-field-before-box");
    const cRect surface = shot.AreaOf(Surface());
    const cRect area = box.Offset(surface.left, surface.top);
    const int32_t ink = shot.CountUnlike(area, shot.Background(area));
    ASSERT_GT(ink, 0);
    PickTool(kCmdRectTool);
    Drag({box.left - 24, box.top - 24}, {box.right + 24, box.bottom + 24});
    ASSERT_TRUE(Layout().GetTail()->IsKind(cObjectKind::Box));
    Layout().DeselectAll();
    shot = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-field-in-box");
    EXPECT_EQ(shot.CountUnlike(area, shot.Background(area)), ink) << "the field shows through the new box";
}

// After a box is drawn the arrow is back in hand, unless the tool is kept;
// a text keeps its tool while it is typed.
TEST_F(FormDesignerText, TheKeepToolSettingKeepsTheToolAfterADrawing)
{
    PickTool(kCmdRectTool);
    Drag({240, 600}, {300, 640});
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), kToolKindSelect);
    Choose(kCmdKeepTool);
    ASSERT_EQ(Designer().GetKeepTool(), 1);
    PickTool(kCmdRectTool);
    Drag({240, 660}, {300, 700});
    Drag({320, 660}, {380, 700});
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), kToolKindShape) << "the box tool stays for the next";
    EXPECT_TRUE(Layout().GetTail()->IsKind(cObjectKind::Box));
    Choose(kCmdKeepTool);
    EXPECT_EQ(Designer().GetKeepTool(), 0);
    Drag({400, 660}, {460, 700});
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), kToolKindSelect);
}

TEST_F(FormDesignerText, SaveLayoutSaysItSaved)
{
    PickTool(kCmdRectTool);
    Drag({240, 600}, {300, 640});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "Save Layout"}));
    EXPECT_FALSE(Designer().IsModified());
    EXPECT_EQ(StatusText(), Text(kLayoutTextGroup, kTextLayoutSaved, {Designer().GetLayoutName().Bytes()}));
}

}  // namespace
}  // namespace rectest
