// A user's path through form design's arranging commands on the sample:
// boxes given their fill and pen from the tool pane's selectors, lined up
// with the align dialog and again, a text aligned, a field changed through
// its properties, each undone; the tab-order boxes shown and a field
// numbered; a restricted user refused the field tool and the fields of a
// paste; and the designer's copy read by other programs as plain text and
// a picture, and their text and pictures pasted at the paste point.
#include "records/DesignerPathTesting.h"

#include "controls/Palettes.h"
#include "controls/PopUpSelectors.h"
#include "controls/ProgramControls.h"
#include "controls/ToolPane.h"
#include "core/MenuManager.h"
#include "documents/LayoutChooserDlg.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/DesignToolTesting.h"
#include "layout/Constants.h"
#include "layout/DesignAlignDialog.h"
#include "layout/DesignClipboard.h"
#include "layout/DesignDoc.h"
#include "layout/DesignFieldDlg.h"
#include "layout/DesignPanorama.h"
#include "layout/DesignRulers.h"
#include "layout/DesignToolPane.h"
#include "layout/DesignViewState.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/PictureObjects.h"
#include "layout/TextEditor.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/GraphicMenu.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/EngineMembersTesting.h"
#include "platform/win/Constants.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rectest {
namespace {

// Records what UpdateCommands says of the commands, so that tests can ask about it afterwards. A
// Disable, or an Enable with flag 0, wins over an Enable whatever their order, because nothing is
// taken out of disabled; a command not mentioned counts as not enabled. For check marks the last
// call wins.
class Commands : public cCommandState {
public:
    void Enable(uint16_t command, uint16_t flag) override { (flag ? enabled : disabled).insert(command); }
    void Disable(uint16_t command) override { disabled.insert(command); }
    void SetChecked(uint16_t command, bool on) override
    {
        if (on)
            checked.insert(command);
        else
            checked.erase(command);
    }
    bool IsEnabled(uint16_t command) const override { return enabled.count(command) && !disabled.count(command); }
    bool IsChecked(uint16_t command) const override { return checked.count(command) > 0; }

    std::set<uint16_t> enabled, disabled, checked;
};

class FormDesignerArrangePath : public DesignerPathTest {
protected:
    // The view state outlives a designer: a test that left the tab-order boxes on would otherwise
    // hand them to the next test.
    void TearDown() override
    {
        DesignViewState() = 0;
        DesignerPathTest::TearDown();
    }
    // Halves are whole numbers: a box from 480, 240 to 600, 312 has its middle at 540, 276.
    static cPoint Middle(const cRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    // The objects of a kind, in layout order (an undo gives a new list, so
    // they are looked up again after one).
    std::vector<cGraphicObject*> OfKind(cObjectKind kind) const
    {
        // The list ends at a sentinel object, not at null, so the walk compares with that before
        // looking at the kind.
        std::vector<cGraphicObject*> found;
        for (cGraphicObject* object = Layout().GetHead(); object != Layout().GetTailSentinel();
             object = Layout().NextOf(object))
            if (object->IsKind(kind))
                found.push_back(object);
        return found;
    }
    cDisplayField* FieldOf(const char* name) const
    {
        // A field that is not on the form gives null, which the tests use to check that one was
        // taken off.
        const uint16_t id = uint16_t(Current()->GetSession()->GetDatabase()->FindFieldByName(name));
        return dynamic_cast<cDisplayField*>(Layout().FindFieldObject(id));
    }
    // Presses the selector of the tool pane; while its grid is up, it is
    // looked at and the cell chosen.
    void ChooseInSelector(uint16_t selector, int32_t cell, const char* screenshot)
    {
        // A failed ASSERT ends this helper and not the test that called it.
        auto* pop = dynamic_cast<cPopUpSelector*>(Designer().GetToolPane()->FindControl(selector));
        ASSERT_NE(pop, nullptr) << selector;
        bool up = false;
        // Queued before the press that brings the grid up. If no grid is tracked when this runs,
        // up stays false and the last check fails. It holds up by reference, so it has to run
        // before the helper returns; the Pump after the press gives it a last chance.
        testkit::RunSoon([&] {
            cGraphicMenu* grid = cGraphicMenu::GetTracked();
            if (!grid)
                return;
            up = true;
            // Highlighted and pumped before the picture is taken, so that the shot shows the cell
            // about to be chosen.
            grid->Highlight(cell);
            testkit::Pump();
            const testkit::Screenshot shot = testkit::WritePopupScreenshot(screenshot);
            EXPECT_TRUE(shot.HasInk(shot.Bounds())) << screenshot;
            grid->Choose(cell);
        });
        pop->DoMouseDown({2, 2}, 0);
        testkit::Pump();
        EXPECT_TRUE(up) << "the grid of " << screenshot << " came up";
    }
    Commands States() const
    {
        // A new object for each call, because a command once disabled in Commands stays so.
        Commands states;
        Designer().UpdateCommands(states);
        return states;
    }
};

TEST_F(FormDesignerArrangePath, SelectorsAlignmentTextAlignmentAndPropertiesEachUndone)
{
    EnterDesign();
    // The sample may hold boxes of its own. Counting them first lets the test find its two new
    // ones at index boxesBefore and the one after.
    const size_t boxesBefore = OfKind(cObjectKind::Box).size();
    designtest::PickDesignTool(Designer(), kCmdRectTool);
    Drag({480, 240}, {600, 312});
    designtest::PickDesignTool(Designer(), kCmdRectTool);
    Drag({660, 396}, {720, 456});
    std::vector<cGraphicObject*> boxes = OfKind(cObjectKind::Box);
    ASSERT_EQ(boxes.size(), boxesBefore + 2);
    // The second box is still selected from being drawn, so a click with Shift on the first makes
    // two.
    testkit::Click(Surface(), Middle(boxes[boxesBefore]->GetBounds()), kMouseShift);
    testkit::Pump();
    ASSERT_EQ(Layout().CountSelected(), 2);

    // Each selector sets its attribute on both boxes, the swatches show it,
    // and an undo takes it back (a second one does it again).
    const cColorPalette& colours = *GetAppColorPalette();
    const cPatternPalette& patterns = *GetAppPatternPalette();
    // One selector under test: the id of its control, the grid cell to choose and the value that
    // cell should set. read turns attributes of different types into uint32_t, so that one loop
    // can compare them.
    struct Selector {
        const char* name;
        uint16_t id;
        int32_t cell;
        std::function<uint32_t(const cDrawAttributes&)> read;
        uint32_t expected;
    };
    // Colours and patterns are expected from the application's palettes at the same index as the
    // cell, so cell 5 sets ColorAt(5). The dash cell counts on from kPenSolid, and the width cell
    // is the width itself: cell 3 gives 3.
    const Selector selectors[] = {
        {"designer-fill-colour", 21541, 5, [](const cDrawAttributes& a) { return a.fillColour; },
         *colours.ColorAt(5)},
        {"designer-fill-pattern", 21540, 3, [](const cDrawAttributes& a) { return uint32_t(a.fillPattern); },
         *patterns.PatternAt(3)},
        {"designer-pen-colour", 21544, 7, [](const cDrawAttributes& a) { return a.penColour; }, *colours.ColorAt(7)},
        {"designer-pen-dash", 21542, 2, [](const cDrawAttributes& a) { return uint32_t(a.penStyle); },
         uint32_t(kPenSolid + 2)},
        {"designer-pen-width", 21543, 3, [](const cDrawAttributes& a) { return uint32_t(a.penWidth); }, 3u},
    };
    for (const Selector& s : selectors) {
        SCOPED_TRACE(s.name);
        // Reads the layout as it stands at each call, since an undo replaces the objects. It takes
        // in selected boxes alone, so finding the earlier values again after an undo also shows
        // that both boxes are still selected.
        const auto values = [&] {
            std::vector<uint32_t> read;
            for (cGraphicObject* box : OfKind(cObjectKind::Box))
                if (box->IsSelected())
                    read.push_back(s.read(box->GetAttributes()));
            return read;
        };
        const std::vector<uint32_t> before = values();
        ChooseInSelector(s.id, s.cell, s.name);
        EXPECT_EQ(values(), std::vector<uint32_t>(2, s.expected));
        const cSwatchAttributes& swatch = Designer().GetToolPane()->GetPane()->GetAttributes();
        // The swatches have an attribute type of their own; copying the values into
        // cDrawAttributes lets the same read function serve. Their order here has to follow the
        // members of that struct.
        const cDrawAttributes shown{swatch.fillColour, swatch.fillPattern, swatch.penColour,
                                    swatch.penStyle,   swatch.penWidth,    swatch.textColour};
        EXPECT_EQ(s.read(shown), s.expected) << "the swatches show the selection's";
        EXPECT_TRUE(Designer().IsModified());
        Choose(kCmdUndo);
        EXPECT_EQ(values(), before);
        // This second undo leaves the new value in place, so the five settings add up and the
        // picture after the loop shows them together.
        Choose(kCmdUndo);
        EXPECT_EQ(values(), std::vector<uint32_t>(2, s.expected));
    }
    const testkit::Screenshot styled = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-styled-boxes");
    EXPECT_TRUE(styled.HasInk(styled.AreaOf(Surface())));

    // With nothing selected a selector sets what new objects take.
    Layout().DeselectAll();
    ChooseInSelector(21541, 2, "designer-fill-colour-new");
    EXPECT_EQ(Designer().GetCurrentAttributes().fillColour, *colours.ColorAt(2));
    designtest::PickDesignTool(Designer(), kCmdRectTool);
    Drag({480, 600}, {540, 660});
    // A new object goes to the end of the layout, so the tail is the box just drawn.
    EXPECT_EQ(Layout().GetTail()->GetAttributes().fillColour, *colours.ColorAt(2));

    // Lined up by their left sides and tops in the align dialog, undone,
    // and lined up again by "align again".
    boxes = OfKind(cObjectKind::Box);
    Layout().DeselectAll();
    boxes[boxesBefore]->Select();
    boxes[boxesBefore + 1]->Select();
    // Finds both boxes by index at each call, so it holds after an undo, when the pointers in
    // boxes no longer belong to the layout. The third box, drawn to test the fill, comes after
    // these two and does not shift their indexes.
    const auto lined = [&] {
        const std::vector<cGraphicObject*> now = OfKind(cObjectKind::Box);
        return now[boxesBefore]->GetBounds().left == now[boxesBefore + 1]->GetBounds().left &&
               now[boxesBefore]->GetBounds().top == now[boxesBefore + 1]->GetBounds().top;
    };
    ASSERT_FALSE(lined());
    // Set before the command that brings the dialog up. The cancelled round comes first, while the
    // boxes are still apart, so a dialog that moved them without being confirmed would be noticed.
    testkit::WhenUp<cDesignAlignDialog>([](cDesignAlignDialog& dialog) {
        testkit::ClickButtonAsUser(dialog, kDialogCancelled);
    });
    Choose(kCmdAlignDialog);
    EXPECT_FALSE(lined()) << "a cancelled dialog moves nothing";
    testkit::WhenUp<cDesignAlignDialog>([](cDesignAlignDialog& dialog) {
        testkit::WriteScreenshot(*dialog.GetWindow(), "designer-align-dialog");
        // Left and top belong to separate choices, one for each direction, so selecting the second
        // does not clear the first.
        dialog.SelectRadioButton(cAlignChoice::kLeft);
        dialog.SelectRadioButton(cAlignChoice::kTop);
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    Choose(kCmdAlignDialog);
    EXPECT_TRUE(lined());
    EXPECT_EQ(Designer().GetAlignChoice().horizontal, cAlignChoice::kLeft);
    Choose(kCmdUndo);
    EXPECT_FALSE(lined());
    Choose(kCmdAlignAgain);
    EXPECT_TRUE(lined()) << "align again takes the dialog's last choice";

    // A text aligned to the right, undone; with nothing selected the
    // alignment is the one of new texts and nothing is changed.
    designtest::PickDesignTool(Designer(), kCmdTextTool);
    testkit::Click(Surface(), {480, 720});
    testkit::Pump();
    ASSERT_NE(cTextEditor::Current(), nullptr);
    // The virtual-key codes of letters equal their capitals in ASCII, which is why the text is
    // typed from upper-case characters.
    for (char key : std::string("NOTES"))
        testkit::PressVirtualKey(uint16_t(key), 0, cTextEditor::Current());
    designtest::PickDesignTool(Designer(), kCmdSelectTool);
    auto* text = dynamic_cast<cTextObject*>(OfKind(cObjectKind::Text).back());
    ASSERT_NE(text, nullptr);
    Layout().DeselectAll();
    text->Select();
    EXPECT_TRUE(States().IsChecked(kCmdTextAlignAutomatic)) << "new texts align automatically";
    Choose(kCmdTextAlignRight);
    // The format word is masked so that just its alignment bits are compared.
    EXPECT_EQ(text->GetFormatWord() & kAlignmentBits, kTextAlignRight);
    EXPECT_TRUE(States().IsChecked(kCmdTextAlignRight));
    EXPECT_FALSE(States().IsChecked(kCmdTextAlignAutomatic));
    Choose(kCmdUndo);
    text = dynamic_cast<cTextObject*>(OfKind(cObjectKind::Text).back());
    EXPECT_EQ(text->GetFormatWord() & kAlignmentBits, kTextAlignAutomatic);
    // Saving clears the modified mark. Without it the check below could not tell whether the
    // alignment command had changed the layout.
    Choose(kCmdSaveLayout);
    Layout().DeselectAll();
    Choose(kCmdTextAlignCentre);
    EXPECT_FALSE(Designer().IsModified()) << "only new texts change";
    EXPECT_EQ(Designer().GetTextAlignment() & kAlignmentBits, kTextAlignCentre);
    EXPECT_TRUE(States().IsChecked(kCmdTextAlignCentre));

    // A field's properties: the Name field made to show Salary (taken off
    // the form first, so that it can be chosen), then undone.
    cDisplayField* salary = FieldOf("Salary");
    ASSERT_NE(salary, nullptr);
    Layout().DeselectAll();
    salary->Select();
    Choose(kCmdEditClear);
    ASSERT_EQ(FieldOf("Salary"), nullptr);
    cDisplayField* name = FieldOf("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(States().IsEnabled(kCmdObjectProperties)) << "nothing selected";
    name->Select();
    ASSERT_TRUE(States().IsEnabled(kCmdObjectProperties));
    testkit::WhenUp<cDesignFieldDlg>([](cDesignFieldDlg& dialog) {
        testkit::WriteScreenshot(*dialog.GetWindow(), "designer-properties-dialog");
        ASSERT_TRUE(dialog.SelectName("Salary"));
        testkit::ClickButtonAsUser(dialog, cDesignFieldDlg::kOk);
    });
    Choose(kCmdObjectProperties);
    // The field object itself changes which field it shows, so Name goes from the form as Salary
    // comes back. The undo that follows reverses this step alone: Salary is then off the form
    // again, because clearing it was an earlier step.
    EXPECT_NE(FieldOf("Salary"), nullptr);
    EXPECT_EQ(FieldOf("Name"), nullptr);
    Choose(kCmdUndo);
    EXPECT_EQ(FieldOf("Salary"), nullptr);
    EXPECT_NE(FieldOf("Name"), nullptr);
    EXPECT_TRUE(TakeBoxes().empty());
    // Back to record entry. Boxes that leaving the designer may raise are taken without being
    // checked.
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
}

TEST_F(FormDesignerArrangePath, TabOrderBoxesAreShownAndAFieldIsNumberedByAClick)
{
    EnterDesign();
    Choose(kCmdTabOrderView);
    EXPECT_TRUE(IsTabOrderViewOn(DesignViewState()));
    EXPECT_TRUE(States().IsChecked(kCmdTabOrderView));
    // After the restart the fields count as unnumbered, which is number 0, and clicks give numbers
    // from 1 on.
    Choose(kCmdRestartTabOrder);
    cDisplayField* name = FieldOf("Name");
    cDisplayField* city = FieldOf("City");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(name->GetSequenceNumber(), 0);
    // Numbers follow the order of the clicks: City is pressed first and gets 1, then Name gets 2.
    testkit::Click(Surface(), Middle(city->GetSequenceMarkerRect()));
    testkit::Click(Surface(), Middle(name->GetSequenceMarkerRect()));
    testkit::Pump();
    EXPECT_EQ(city->GetSequenceNumber(), 1);
    EXPECT_EQ(name->GetSequenceNumber(), 2);
    testkit::Click(Surface(), Middle(city->GetSequenceMarkerRect()));
    EXPECT_EQ(city->GetSequenceNumber(), 1) << "a numbered field keeps its number";
    const testkit::Screenshot boxes = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-tab-order");
    EXPECT_TRUE(boxes.HasInk(boxes.AreaOf(Surface())));
    EXPECT_TRUE(Designer().IsModified());
    // The repeated click on City changed nothing and left no step to undo, so one undo takes back
    // Name's 2 and City keeps its 1.
    Choose(kCmdUndo);
    EXPECT_EQ(FieldOf("Name")->GetSequenceNumber(), 0) << "the last number undone";
    EXPECT_EQ(FieldOf("City")->GetSequenceNumber(), 1);

    // With the boxes hidden a press there numbers nothing.
    Choose(kCmdTabOrderView);
    EXPECT_FALSE(IsTabOrderViewOn(DesignViewState()));
    // Looked up again, as the undo replaced the objects. Name has no number at this point, so a
    // press that still counted would give it one.
    name = FieldOf("Name");
    Layout().DeselectAll();
    testkit::Click(Surface(), Middle(name->GetSequenceMarkerRect()));
    EXPECT_EQ(name->GetSequenceNumber(), 0);
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
}

// The designer's commands are on its menus while it shows, and go with it.
TEST_F(FormDesignerArrangePath, TheDesignersMenusOfferItsCommandsWhileItShows)
{
    EnterDesign();
    cMenuManager& menus = *app->GetMenuManager();
    const uint16_t commands[] = {kCmdNewLayout, kCmdSaveLayoutAs, kCmdTabOrderView, kCmdFieldPrograms,
                                 kCmdAlignDialog, kCmdAlignAgain, kCmdTextAlignLeft, kCmdObjectProperties};
    for (const uint16_t command : commands) {
        ASSERT_NE(menus.FindCommand(command), nullptr) << command;
        // State 1 is what a command has while the designer shows. At the end of the test the menu
        // manager still finds kCmdAlignDialog, but with state 0.
        EXPECT_EQ(menus.FindCommand(command)->state, 1) << command;
    }
    testkit::Pump();
    EXPECT_FALSE(testkit::WriteScreenshot(*app->GetMainWindow(), "designer-menus").IsEmpty());
    // A text aligned from the menu, as from the command.
    cGraphicObject* label = OfKind(cObjectKind::FieldLabel).front();
    Layout().DeselectAll();
    label->Select();
    Choose(kCmdTextAlignRight);
    EXPECT_TRUE(States().IsChecked(kCmdTextAlignRight));
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
    EXPECT_EQ(menus.FindCommand(kCmdAlignDialog)->state, 0) << "record entry has no designer menus";
}

TEST_F(FormDesignerArrangePath, TheRulersMarkTheMouseAndCtrlKeysScrollTheSurface)
{
    EnterDesign();
    // Passing false gives the ruler that marks x, and true the one that marks y.
    const cRulerPane* across = Designer().GetRuler(false);
    const cRulerPane* down = Designer().GetRuler(true);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    cPoint at{303, 205};
    // The mouse gets the raw point; SnapToGrid then changes at in place, so the marks are compared
    // with the snapped position.
    testkit::MouseMove(Surface(), at);
    Surface().SnapToGrid(at);
    EXPECT_EQ(across->GetMark(), at.x) << "snapped as a press would be";
    EXPECT_EQ(down->GetMark(), at.y);

    cDesignPanorama& surface = *Designer().GetSurface();
    // The keys build on one another: Ctrl+End scrolls down first, so that Ctrl+Home at the end has
    // a way to go back. The page keys are judged by x alone, since with Ctrl they move sideways.
    testkit::PressVirtualKey(VK_END, kKeyControl, &surface);
    const cPoint end = surface.GetScrollPosition();
    EXPECT_GT(end.y, 0) << "Ctrl+End goes down to the page's end";
    testkit::PressVirtualKey(VK_NEXT, kKeyControl, &surface);
    EXPECT_GT(surface.GetScrollPosition().x, 0) << "Ctrl+Page Down pages to the right";
    testkit::PressVirtualKey(VK_PRIOR, kKeyControl, &surface);
    EXPECT_EQ(surface.GetScrollPosition().x, 0);
    testkit::PressVirtualKey(VK_HOME, kKeyControl, &surface);
    EXPECT_EQ(surface.GetScrollPosition(), (cPoint{0, 0}));
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
}

// A designer whose layout another user holds.
class LockedLayoutDesigner : public cDesignDoc {
public:
    using cDesignDoc::cDesignDoc;
    // Reports the layout as held without loading anything, so OpenDocument meets the locked case
    // with no second user needed.
    uint16_t LoadByName(uint16_t, const char*) override { return eng::status::kLockedByOther; }
};

TEST_F(FormDesignerArrangePath, ALayoutAnotherUserHoldsAsksForANewOne)
{
    OpenSample();
    // The expected box is one text with another filled in as its parameter.
    const std::string asked =
        Text(kLayoutTextGroup, kTextLayoutLocked, {Text(kLayoutTextGroup, kTextLayoutLockedUnexplained)});
    struct Case {
        uint16_t answer;
        uint16_t opened;
    };
    // Yes makes a new layout, so OpenDocument gives 1 and there is a layout list. No brings up the
    // chooser; the test cancels it, so the result is 0 and there is no list.
    for (const Case& c : {Case{kBoxAnswerYes, 1}, Case{kBoxAnswerNo, 0}}) {
        LockedLayoutDesigner designer(Current(), Current()->GetSession());
        // The answer is set beforehand because the question is asked while OpenDocument runs.
        boxes->Answer(c.answer);
        bool chooserUp = false;
        if (c.answer == kBoxAnswerNo)
            testkit::WhenUp<cLayoutNameDlg>([&chooserUp](cLayoutNameDlg& dialog) {
                chooserUp = true;
                testkit::ClickButtonAsUser(dialog, kCmdCancel);
            });
        EXPECT_EQ(designer.OpenDocument(), c.opened) << c.answer;
        EXPECT_EQ(designer.GetLayoutList() != nullptr, c.opened == 1) << "a new layout of the fields";
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{asked});
        EXPECT_EQ(chooserUp, c.answer == kBoxAnswerNo) << "No offers the other layouts";
        testkit::Pump();
    }
}

TEST_F(FormDesignerArrangePath, ARestrictedUserGetsNoFieldToolAndPastesNoFields)
{
    {
        // In a block of its own, so that the session which creates the users is closed and
        // destroyed before the sample is opened for the clerk.
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        // The clerk may design forms, and Salary is hidden from them.
        testkit::MakeAdminAndClerk(session.GetSessionNumber(), session.GetDatabase()->FindFieldByName("Salary"),
                                   "0000111");
        session.Close();
    }
    // Set before EnterDesign, so that the design is entered as the clerk and the form counts as
    // restricted.
    UseLoginDefaults("Clerk", "Ledger");
    EnterDesign();
    ASSERT_TRUE(Designer().IsRestrictedForm());
    designtest::PickDesignTool(Designer(), kCmdFieldTool);
    // Picking the field tool raises one message and leaves the select tool current.
    EXPECT_EQ(Designer().GetCurrentTool()->GetToolKind(), kToolKindSelect);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kLayoutTextGroup, kTextNoFieldsOnForm)}));

    // A field and its label copied and pasted: only the label comes.
    testkit::FakeClipboard clipboard;
    cDisplayField* name = FieldOf("Name");
    ASSERT_NE(name, nullptr);
    Layout().DeselectAll();
    name->Select();
    // Adds the first label in the layout to the selection, whichever field it belongs to, so one
    // field and one label are copied.
    for (cGraphicObject* label : OfKind(cObjectKind::FieldLabel))
        if (label == OfKind(cObjectKind::FieldLabel).front())
            label->Select();
    Choose(kCmdCopy);
    // Counted before the paste: the number of fields has to stay the same and the number of labels
    // grow by 1, with a single box to tell the user.
    const size_t fields = OfKind(cObjectKind::DisplayField).size();
    const size_t labels = OfKind(cObjectKind::FieldLabel).size();
    Choose(kCmdPaste);
    EXPECT_EQ(OfKind(cObjectKind::DisplayField).size(), fields);
    EXPECT_EQ(OfKind(cObjectKind::FieldLabel).size(), labels + 1);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kLayoutTextGroup, kMessageNoFieldCopies)}));
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
}

TEST_F(FormDesignerArrangePath, CopiesReadAsTextAndPictureAndForeignDataPastesAtThePastePoint)
{
    testkit::FakeClipboard clipboard;
    EnterDesign();
    // The sample's labels copied: other programs read their texts, one a
    // line, and their picture.
    const std::vector<cGraphicObject*> labels = OfKind(cObjectKind::FieldLabel);
    ASSERT_GE(labels.size(), 2u);
    Layout().DeselectAll();
    labels[0]->Select();
    labels[1]->Select();
    // Measured before the copy, because the bitmap, the metafile and the places of the pastes are
    // checked against this size.
    const cRect copied = Layout().GetSelectionBounds();
    Choose(kCmdCopy);
    const auto textOf = [](const cGraphicObject* object) {
        return std::string(dynamic_cast<const cTextObject*>(object)->GetText()->Bytes());
    };
    // The texts are parted by a carriage return and line feed, with none after the last.
    EXPECT_EQ(std::string(app->GetClipboard()->GetText().Bytes()), textOf(labels[0]) + "\r\n" + textOf(labels[1]));
    cClipBytes png;
    ASSERT_TRUE(app->GetClipboard()->GetData(kClipBitmap, png));
    const cBitmap picture = cBitmap::FromBytes(png);
    EXPECT_EQ(picture.GetWidth(), copied.Width());
    EXPECT_EQ(picture.GetHeight(), copied.Height());
    cMetafilePicture metafile;
    ASSERT_TRUE(app->GetClipboard()->GetMetafilePicture(metafile));
    // Metafile extents are in hundredths of a millimetre, so they are turned into pixels before
    // comparing.
    EXPECT_EQ(HimetricToPixels(metafile.xExt), copied.Width());

    // The designer's own paste takes the layout: centred in view first, then
    // 10 right and down each time.
    const cRect visible = Surface().GetVisibleRect();
    Choose(kCmdPaste);
    const cRect first = Layout().GetSelectionBounds();
    EXPECT_EQ(first.left, (visible.left + visible.right - copied.Width()) / 2);
    EXPECT_EQ(first.top, (visible.top + visible.bottom - copied.Height()) / 2);
    // Two labels were copied, so one paste adds two.
    EXPECT_EQ(OfKind(cObjectKind::FieldLabel).size(), labels.size() + 2);
    Choose(kCmdPaste);
    EXPECT_EQ(Layout().GetSelectionBounds().TopLeft(), (cPoint{first.left + 10, first.top + 10}));

    // Another program's text becomes a text, then its picture a picture.
    app->GetClipboard()->PutText("Hello");
    EXPECT_TRUE(States().IsEnabled(kCmdPaste));
    Choose(kCmdPaste);
    auto* text = dynamic_cast<cTextObject*>(Layout().GetTail());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->GetText()->Bytes()), "Hello");
    EXPECT_TRUE(text->IsSelected());
    // The paste point goes on from the designer's own pastes: the first lies at 0, the second 10
    // further and this third one 20, though its text came from another program.
    EXPECT_EQ(text->GetBounds().left, first.left + 20);
    app->GetClipboard()->PutData(kClipBitmap, png);
    Choose(kCmdPaste);
    auto* pasted = dynamic_cast<cBitmapPictureObject*>(Layout().GetTail());
    ASSERT_NE(pasted, nullptr);
    // The bitmap is pasted at its own size: the object and the picture it holds both have the
    // copied width in pixels.
    EXPECT_EQ(pasted->GetRect().Width(), copied.Width());
    ASSERT_NE(pasted->GetPicture(), nullptr);
    EXPECT_EQ(pasted->GetPicture()->GetWidth(), copied.Width());
    // The metafile read from the clipboard earlier is put back, to show that it arrives as a
    // metafile object and not as a bitmap one.
    app->GetClipboard()->PutMetafilePicture(metafile);
    Choose(kCmdPaste);
    EXPECT_NE(dynamic_cast<cMetafilePictureObject*>(Layout().GetTail()), nullptr)
        << "a metafile comes before its bitmap";
    const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-pasted-pictures");
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(Surface())));
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
}

}  // namespace
}  // namespace rectest
