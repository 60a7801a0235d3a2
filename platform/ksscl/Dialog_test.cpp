// Dialogs built from templates: item rectangles in dialog units of the
// shipped font, the command protocol, keys, radio groups, factories and
// notifications, and the look of every standard control.
#include "platform/ksscl/Dialog.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/ScrollBar.h"
#include "platform/ksscl/StaticLabel.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The style comes before the text here, the reverse of testkit::TemplateItem, so that items
// without text can leave it out.
cTemplateItem Item(const char* className, uint16_t id, int16_t x, int16_t y, int16_t cx, int16_t cy,
                   uint32_t style = 0, const char* text = "")
{
    return testkit::TemplateItem(className, id, x, y, cx, cy, text, style);
}

// The default size of 200 by 100 units makes a window of 300 by 150 pixels in the font these
// templates use.
cDialogTemplate Template(std::vector<cTemplateItem> items, int16_t cx = 200, int16_t cy = 100)
{
    return testkit::DialogTemplate(std::move(items), cx, cy);
}

class DialogTest : public testing::Test {
protected:
    // The module is declared before the application that holds its address, so it is destroyed
    // after it. The application gets it in both places, so templates added to it can also be found
    // through the application.
    cMemoryModule module;
    cApplication app{&module, &module};
};

// At 8 points the shipped font has base units of 6 x 12 pixels: a dialog
// unit is 1.5 pixels each way, rounded half away from zero.
TEST_F(DialogTest, ItemsTakeTheirRectanglesInDialogUnitsOfTheShippedFont)
{
    struct Case {
        int16_t x, y, cx, cy;
        cRect pixels;
    };
    // Right and bottom edges are rounded as edges, not as sizes. In the last case the left edge 1
    // gives 1.5, so 2, and the right edge 1 + 1 = 2 gives 3: one pixel wide, where rounding the
    // width by itself would give two. In the first, 7 gives 10.5, so 11, and 57 gives 85.5, so 86.
    const Case cases[] = {
        {7, 7, 50, 14, {11, 11, 86, 32}},
        {0, 0, 10, 8, {0, 0, 15, 12}},
        {100, 40, 3, 1, {150, 60, 155, 62}},
        {1, 1, 1, 1, {2, 2, 3, 3}},
    };
    std::vector<cTemplateItem> items;
    uint16_t id = 100;
    for (const Case& c : cases)
        items.push_back(Item("Static", id++, c.x, c.y, c.cx, c.cy));
    cDialog dialog;
    dialog.BuildFromTemplate(Template(items));
    // The ids are counted again from the same start, so each case meets the item built from it.
    id = 100;
    for (const Case& c : cases) {
        cView* item = dialog.FindItem(id++);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFrame(), c.pixels) << "item at " << c.x << "," << c.y;
    }
    EXPECT_EQ(dialog.GetWindow()->GetBounds(), (cRect{0, 0, 300, 150}));
}

TEST_F(DialogTest, TheWindowTakesTheSizeItsProgramGivesIt)
{
    cDialog dialog;
    dialog.BuildFromTemplate(Template({Item("Static", 100, 0, 0, 10, 8)}));
    cWindow& window = *dialog.GetWindow();
    // A larger size comes first, then one smaller than the template's 300 by 150, because the
    // fixed size holds the window in both directions and has to be moved each time.
    window.SetFrame(cRect::FromSize(40, 30, 420, 310));
    EXPECT_EQ(window.GetBounds(), (cRect{0, 0, 420, 310}));
    window.SetFrame(cRect::FromSize(40, 30, 120, 90));
    EXPECT_EQ(window.GetBounds(), (cRect{0, 0, 120, 90}));
}

// Answers what the test sets and counts how often it was asked, so a case can tell a refusal from
// not being asked at all.
class ValidatingDialog : public cDialog {
public:
    uint16_t Validate() override
    {
        ++validations;
        return agree;
    }
    uint16_t agree = 1;
    int validations = 0;
};

TEST_F(DialogTest, ClosingCommandsSetTheResultAndTheAcceptingOnesAskValidate)
{
    struct Case {
        uint16_t command;
        uint16_t agree;
        bool closes;
        int validations;
    };
    // The accepting commands ask once whatever the answer is. The cancelling ones close with agree
    // at 0 and a count of 0, which shows that they do not ask.
    const Case cases[] = {
        {kCmdOk, 1, true, 1},     {kCmdOk, 0, false, 1},     {kCmdClose5, 1, true, 1},
        {kCmdClose5, 0, false, 1}, {kCmdCancel, 0, true, 0}, {kCmdClose6, 0, true, 0},
    };
    for (const Case& c : cases) {
        ValidatingDialog dialog;
        dialog.BuildFromTemplate(Template({Item("Button", 2, 10, 10, 40, 14, BS_DEFPUSHBUTTON, "OK")}));
        dialog.agree = c.agree;
        bool stayedOpen = false;
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            d.DoCommand(c.command, nullptr, 0);
            stayedOpen = d.IsShown();
            // A dialog that refused to close has to be ended by another command, or Execute would
            // not return. The result is then kCmdClose6 instead of the command under test.
            if (stayedOpen)
                d.DoCommand(kCmdClose6, nullptr, 0);
        });
        EXPECT_EQ(stayedOpen, !c.closes) << "command " << c.command;
        EXPECT_EQ(result, c.closes ? c.command : uint16_t(kCmdClose6)) << "command " << c.command;
        EXPECT_EQ(dialog.validations, c.validations) << "command " << c.command;
    }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    const auto items = {Item("Edit", 120, 10, 10, 80, 12, WS_BORDER), Item("Button", 7, 10, 30, 40, 14, BS_DEFPUSHBUTTON, "Go"),
                        Item("Button", 3, 60, 30, 40, 14, BS_PUSHBUTTON, "Cancel")};
    struct Case {
        int key;
        uint16_t result;
    };
    // The edit field has the focus in both runs, so the key has to pass from the control up to the
    // dialog. Return finds the default button and sends its command, 7; Escape sends kCmdCancel
    // without looking at any button.
    for (const Case c : {Case{Qt::Key_Return, 7}, Case{Qt::Key_Escape, kCmdCancel}}) {
        // The base dialog does not close on command 7, so this one sets the result and ends
        // itself. Everything else, Escape's command included, goes to the base.
        struct Closing : cDialog {
            uint16_t DoCommand(uint16_t command, cObject* source, uint32_t value) override
            {
                if (command == 7) {
                    SetResult(7);
                    EndDialog();
                    return 1;
                }
                return cDialog::DoCommand(command, source, value);
            }
        } dialog;
        dialog.BuildFromTemplate(Template(items));
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            d.FocusItem(120);
            testkit::PressKey(c.key, 0, d.FindItem(120));
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled)
{
    cDialog dialog;
    dialog.BuildFromTemplate(Template({Item("Edit", 120, 10, 10, 80, 12, WS_BORDER),
                                       Item("Button", kCmdOk, 10, 30, 40, 14, BS_DEFPUSHBUTTON, "OK"),
                                       Item("Button", kCmdCancel, 60, 30, 40, 14, BS_PUSHBUTTON, "Cancel")}));
    const uint16_t result = testkit::ExecuteScripted(dialog, [](cDialog& d) {
        // DefaultAction finds this button, sees that it is disabled and stops. If it went on to
        // its fallback command, which is also kCmdOk, the dialog would close and the result would
        // be kCmdOk.
        d.EnableItem(kCmdOk, false);
        d.FocusItem(120);
        testkit::PressKey(Qt::Key_Return, 0, d.FindItem(120));
        testkit::PressKey(Qt::Key_Escape, 0, d.FindItem(120));
    });
    EXPECT_EQ(result, kCmdCancel);  // Enter did not close it; Escape did
}

TEST_F(DialogTest, RadioButtonsAfterAGroupBoxFormItsGroup)
{
    cDialog dialog;
    // Button 105 carries WS_GROUP but follows the box directly, so it joins the box; 110 continues
    // that run. At 200 the flag opens a separate group, which 201 joins.
    dialog.BuildFromTemplate(Template({
        Item("Button", 100, 5, 5, 100, 40, BS_GROUPBOX, "Log in"),
        Item("Button", 105, 10, 15, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP, "&Guest"),
        Item("Button", 110, 10, 27, 80, 10, BS_AUTORADIOBUTTON, "&User"),
        Item("Button", 200, 110, 15, 80, 10, BS_AUTORADIOBUTTON | WS_GROUP, "A"),
        Item("Button", 201, 110, 27, 80, 10, BS_AUTORADIOBUTTON, "B"),
    }));
    auto* group = dynamic_cast<cButtonGroup*>(dialog.FindItem(100));
    ASSERT_NE(group, nullptr);
    // No button is selected after building, and the group reports that as 0.
    EXPECT_EQ(group->GetSelectedId(), 0);
    EXPECT_EQ(group->GetButtons().size(), 2u);
    EXPECT_TRUE(group->SelectById(110));
    EXPECT_EQ(group->GetSelectedId(), 110);

    // A click selects within the group only.
    auto* other = dynamic_cast<cRadioButton*>(dialog.FindItem(200));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->GetGroup(), nullptr);
    EXPECT_NE(other->GetGroup(), group);
    // Clicking through the Qt widget takes the path of a user's click, unlike SelectById, which
    // selects by code.
    static_cast<QAbstractButton*>(other->GetWidget())->click();
    EXPECT_TRUE(other->IsChecked());
    EXPECT_EQ(group->GetSelectedId(), 110);
    static_cast<QAbstractButton*>(dialog.FindItem(105)->GetWidget())->click();
    EXPECT_EQ(group->GetSelectedId(), 105);
    // Selecting 105 has to clear 110, which was selected by code earlier.
    EXPECT_FALSE(dynamic_cast<cRadioButton*>(dialog.FindItem(110))->IsChecked());
}

// The frame runs through the middle of the title, as a group box's does, so
// the first button below the title stays clear of it.
TEST_F(DialogTest, AGroupBoxsFrameRunsThroughItsTitle)
{
    cDialog dialog;
    dialog.BuildFromTemplate(Template({
        Item("Button", 125, 2, 2, 140, 36, BS_GROUPBOX, "Units"),
        Item("Button", 130, 8, 13, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP, "&Inches"),
    }));
    dialog.GetWindow()->Show(1);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "dialog-group-box");
    const cRect box = shot.AreaOf(*dialog.FindItem(125));
    const cRect first = shot.AreaOf(*dialog.FindItem(130));
    // The rows the title's letters take, and the rows of the frame right of
    // the title (where a row is drawn across).
    const uint32_t paper = shot.Background(cRect{box.left, box.top, box.right, box.top + 2});
    // Answers the rows, from the top of the box down to the first radio button, in which at least
    // one pixel between the two columns differs from the background. Each row is tested as a strip
    // one pixel high.
    const auto inkRows = [&](int32_t left, int32_t right) {
        std::vector<int32_t> rows;
        for (int32_t y = box.top; y < first.top; ++y)
            if (shot.CountUnlike(cRect{left, y, right, y + 1}, paper) > 0)
                rows.push_back(y);
        return rows;
    };
    // The two column ranges cannot overlap: the box is 140 units wide, so 210 pixels, and the
    // title is looked for in columns 4 to 40 while the frame is looked for in columns 170 to 206,
    // short of the corner.
    const std::vector<int32_t> title = inkRows(box.left + 4, box.left + 40);
    const std::vector<int32_t> frame = inkRows(box.right - 40, box.right - 4);
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(frame.empty()) << "the frame's top line lies below the first button's top";
    // The frame's topmost row must lie strictly between the first and the last row of the title's
    // letters.
    EXPECT_GT(frame.front(), title.front());
    EXPECT_LT(frame.front(), title.back()) << "the frame's top line lies below the title";
}

// The notifications a director hears from its controls, in order.
class ListeningDialog : public cDialog {
public:
    std::vector<std::string> heard;
    uint16_t DoCommand(uint16_t command, cObject* source, uint32_t value) override
    {
        heard.push_back("command " + std::to_string(command));
        // The command is noted and then passed on, so the dialog still acts on it as usual.
        return cDialog::DoCommand(command, source, value);
    }
    void OnTextChanged(cEditField* edit) override { heard.push_back("text " + std::to_string(edit->GetId())); }
    void OnFieldCommitted(uint16_t command, cEditField*) override
    {
        heard.push_back("committed " + std::to_string(command));
    }
    void OnListNotify(cView* list) override { heard.push_back("list " + std::to_string(list->GetId())); }
    void OnListDoubleClick(cView* list) override { heard.push_back("double " + std::to_string(list->GetId())); }
    void OnItemEvent(cView* item) override { heard.push_back("item " + std::to_string(item->GetId())); }
    void OnControlChanged(cView* control) override { heard.push_back("changed " + std::to_string(control->GetId())); }
};

// A page of a dialog: another template's items built inside a pane, placed
// from the pane's corner, grouped as the dialog groups its own, reporting
// to the pane's director.
TEST_F(DialogTest, AnotherTemplatesItemsBuildInsideAPaneAndReportToItsDirector)
{
    cDialogTemplate page = Template({
        Item("Button", 130, 4, 4, 60, 10, BS_AUTORADIOBUTTON, "One"),
        Item("Button", 140, 4, 16, 60, 10, BS_AUTORADIOBUTTON, "Two"),
        Item("Edit", 120, 70, 4, 60, 12, WS_BORDER),
    });
    // The page needs a number of its own, because BuildItemsInto looks it up in the module.
    page.number = 330;
    module.AddTemplate(page);
    cDialog dialog;
    dialog.BuildFromTemplate(Template({Item("Static", 100, 10, 10, 40, 8, 0, "Dialog")}));
    // The pane is a local declared after the dialog, so it is destroyed before the window that
    // holds it.
    cPane pane(dialog.GetWindow()->GetClientView(), cRect::FromSize(60, 30, 200, 100));
    // Takes every command itself and answers 1, so what lands in its list came to the pane's
    // director.
    struct : cDirector {
        uint16_t DoCommand(uint16_t command, cObject*, uint32_t) override
        {
            heard.push_back("command " + std::to_string(command));
            return 1;
        }
        std::vector<std::string> heard;
    } director;
    // The pane gets its director before the items are built inside it, since those items are to
    // report there and not to the dialog.
    director.SetEnclosure(&pane);
    dialog.BuildItemsInto(&pane, &module, 330);
    cView* two = pane.GetChild(140);
    ASSERT_NE(two, nullptr);
    auto* radio = dynamic_cast<cRadioButton*>(two);
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->GetGroup(), nullptr);
    // No group box comes before the buttons, so the first one starts a group and the second,
    // without WS_GROUP, joins it.
    EXPECT_EQ(radio->GetGroup()->GetButtons().size(), 2u);
    EXPECT_EQ(radio->GetGroup()->GetEnclosure(), &pane);
    // The rectangle counts from the pane's corner, so the pane's own 60, 30 is not added: 70 and 4
    // units give 105 and 6, and the far edges 130 and 16 give 195 and 24.
    EXPECT_EQ(pane.GetChild(120)->GetFrame(), (cRect{105, 6, 195, 24}));
    static_cast<QAbstractButton*>(two->GetWidget())->click();
    EXPECT_EQ(director.heard, std::vector<std::string>{"command 140"});
    // The dialog's search by id reaches items inside the pane too, although their commands go to
    // another director.
    EXPECT_EQ(dialog.FindItem(120), pane.GetChild(120));
    // Only number 330 was added to the module, so 331 is refused before anything is built.
    EXPECT_THROW(dialog.BuildItemsInto(&pane, &module, 331), cResourceException);
}

TEST_F(DialogTest, ControlsReportToTheirDirector)
{
    ListeningDialog dialog;
    dialog.BuildFromTemplate(Template({
        Item("Edit", 120, 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
        Item("Button", 140, 10, 26, 80, 10, BS_AUTOCHECKBOX, "Change"),
        Item("ListBox", 150, 100, 10, 80, 40, WS_BORDER | LBS_NOTIFY),
        Item("ComboBox", 160, 100, 55, 80, 40, CBS_DROPDOWNLIST),
        Item("Button", 0, 10, 60, 40, 14, 0, "Odd"),
    }));
    dialog.Show();
    // Qt delivers focus changes only in an active window, and the commit of the edit field below
    // depends on losing the focus.
    testkit::MakeActive(*dialog.GetWindow());
    auto* edit = dialog.FindEditItem(120);
    edit->Activate();
    testkit::PressKey(Qt::Key_A, 0, edit);
    // Moving the focus to the check box is what makes the edit field report "committed 120", ahead
    // of the check box's own command.
    dialog.FindItem(140)->Activate();
    static_cast<QAbstractButton*>(dialog.FindItem(140)->GetWidget())->click();
    auto* list = dialog.FindListItem(150);
    list->AddString("one");
    list->AddString("two");
    list->SetCurSel(0);  // by code: no notification
    auto* listWidget = static_cast<QListWidget*>(list->GetWidget());
    // Changing the row through the Qt widget stands for the user's choice and is reported, whereas
    // SetCurSel above is silent.
    listWidget->setCurrentRow(1);
    emit listWidget->itemDoubleClicked(listWidget->item(1));
    auto* combo = dynamic_cast<cComboBox*>(dialog.FindItem(160));
    combo->AddString("x");
    combo->AddString("y");
    // QComboBox sends this signal only for a choice the user makes, so the test sends it itself;
    // setting the index by code would not.
    emit static_cast<QComboBox*>(combo->GetWidget())->activated(1);
    // This button has the id 0, and its click is heard as an item event instead of a command.
    static_cast<QAbstractButton*>(dialog.FindItem(0)->GetWidget())->click();
    // The list is compared whole, so an extra notification, such as one from SetCurSel or from
    // filling the lists, fails the test just as a missing one does.
    EXPECT_EQ(dialog.heard, (std::vector<std::string>{"text 120", "committed 120", "command 140", "list 150",
                                                      "double 150", "command 18", "command 160", "item 0"}));
}

// A registered class: its factory finds the owner through the window id and
// may rewrite the item's style before the control exists.
class cOwnButton : public cPushButton {
public:
    cOwnButton(cView* owner, const cTemplateItem& item) : cPushButton(owner, item) {}
    static cView* Make(uint32_t windowId, const cTemplateItem& item, cDirector&)
    {
        // The item is const, so the style is changed in a copy. The mask keeps at most the
        // WS_CHILD bits and drops everything else, the default button kind included.
        cTemplateItem plain = item;
        plain.style &= WS_CHILD;
        return new cOwnButton(ResolveParentObject(LookupWindowObject(windowId)), plain);
    }
};

TEST_F(DialogTest, RegisteredClassesAreBuiltByTheirFactoriesAndUnknownOnesRefused)
{
    // The class must be registered before the template is built, since the registry is asked for
    // each item as it is made.
    app.GetClassRegistry().AddFactory(std::make_unique<cString>("cOwnButton"), cString("cOwnButton").Key(),
                                      &cOwnButton::Make);
    cDialog dialog;
    // The template spells the name in capitals while it was registered in mixed case; the factory
    // has to be found all the same.
    dialog.BuildFromTemplate(Template({Item("COWNBUTTON", 9, 10, 10, 40, 14, BS_DEFPUSHBUTTON, "Own")}));
    auto* own = dynamic_cast<cOwnButton*>(dialog.FindItem(9));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsDefault());  // the factory dropped the style
    EXPECT_EQ(own->GetEnclosure(), dialog.GetWindow());

    cDialog unknown;
    // The name has no factory and matches no standard control, so building the item throws.
    EXPECT_THROW(unknown.BuildFromTemplate(Template({Item("cNoSuchClass", 1, 0, 0, 10, 10)})),
                 cWindowCreationException);
    // The number is looked up before the window is touched, so this fails with the resource
    // exception and not the one for an item.
    EXPECT_THROW(unknown.BuildFromTemplate(&module, 31690), cResourceException);
}

TEST_F(DialogTest, ATemplateOfTheModuleIsFoundByNumber)
{
    module.AddTemplate(Template({Item("Static", 1, 5, 5, 50, 10, SS_LEFT, "Name")}));
    cDialog dialog;
    // A null module sends the search to the application's resource library, which in this fixture
    // is the module filled above. The template was given no number here, and is found under 500.
    dialog.BuildFromTemplate(nullptr, 500);
    cString text;
    ASSERT_NE(dialog.FindItem(1), nullptr);
    dialog.FindItem(1)->GetText(text);
    EXPECT_EQ(text, "Name");
}

TEST_F(DialogTest, EveryStandardControlShowsInTheShippedLook)
{
    cDialog dialog;
    dialog.BuildFromTemplate(Template(
        {
            Item("Static", 10, 7, 7, 60, 8, SS_LEFT, "&Name:"),
            Item("Edit", 11, 70, 5, 100, 12, WS_BORDER | ES_AUTOHSCROLL, "Caf\xe9 \x80 5"),
            Item("Static", 12, 7, 23, 60, 8, SS_LEFT, "Password:"),
            Item("Edit", 13, 70, 21, 100, 12, WS_BORDER | ES_PASSWORD, "secret"),
            Item("Button", 20, 7, 38, 100, 44, BS_GROUPBOX, "Log in as"),
            Item("Button", 21, 14, 50, 85, 10, BS_AUTORADIOBUTTON | WS_GROUP, "&Guest"),
            Item("Button", 22, 14, 64, 85, 10, BS_AUTORADIOBUTTON, "&User"),
            Item("Button", 30, 115, 40, 90, 10, BS_AUTOCHECKBOX, "&Change password"),
            Item("Button", 31, 115, 54, 90, 10, BS_AUTO3STATE, "Three states"),
            Item("ListBox", 40, 7, 88, 100, 44, WS_BORDER | WS_VSCROLL),
            Item("ComboBox", 50, 115, 70, 90, 60, CBS_DROPDOWNLIST),
            Item("ComboBox", 51, 115, 88, 90, 60, CBS_DROPDOWN),
            Item("Edit", 60, 115, 106, 90, 26, WS_BORDER | ES_MULTILINE, "First line\r\nSecond line"),
            Item("Static", 70, 7, 138, 200, 8, SS_CENTER, "Centred text && more"),
            Item("Button", 2, 100, 152, 50, 14, BS_DEFPUSHBUTTON, "OK"),
            Item("Button", 3, 155, 152, 50, 14, BS_PUSHBUTTON, "Cancel"),
        },
        212, 172));
    // Selecting through the group box works only because both radio buttons follow it directly and
    // so belong to it.
    dynamic_cast<cButtonGroup*>(dialog.FindItem(20))->SelectById(22);
    dynamic_cast<cCheckBox*>(dialog.FindItem(30))->SetCheck(true);
    // The box with the style BS_AUTO3STATE is put in its third state, which neither true nor false
    // can express.
    dynamic_cast<cCheckBox*>(dialog.FindItem(31))->SetCheck(cCheckState::kIndeterminate);
    for (const char* text : {"Customers", "Invoices", "Products", "Suppliers"})
        dialog.FindListItem(40)->AddString(text);
    // The second entry is selected so that the picture shows a selected row beside plain ones.
    dialog.FindListItem(40)->SetCurSel(1);
    auto* list = dynamic_cast<cComboBox*>(dialog.FindItem(50));
    list->AddString("Record entry");
    list->SetCurSel(0);
    dynamic_cast<cComboBox*>(dialog.FindItem(51))->SetText("Editable");
    // Cancel is disabled so that the picture shows a disabled button beside the enabled default
    // one.
    dialog.FindItem(3)->Disable();
    dialog.Show();
    testkit::Pump();

    const std::string path = testkit::WriteScreenshot(*dialog.GetWindow(), "dialog-standard-controls").Path();
    QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    // 212 by 172 dialog units at 1.5 pixels each make 318 by 258, so the picture covers the
    // window's content and no frame.
    EXPECT_EQ(shot.size(), QSize(318, 258));
    // The password field shows no letter of its text.
    cString secret;
    // GetText still answers the real text. Only the widget's text is masked, with one bullet for
    // each of the six letters.
    dialog.FindEditItem(13)->GetText(secret);
    EXPECT_EQ(secret, "secret");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(dialog.FindItem(13)->GetWidget())->toPlainText(),
              QString(6, QChar(0x2022)));
}

// Stands in for the program's registered classes of the sampler: a pane
// that keeps the extra words its factory read from the item record.
class cWordsPane : public cPane {
public:
    // In the initializer list the name outside the parentheses is the member and the one inside is
    // the parameter, so the vector is moved from the argument.
    cWordsPane(cView* owner, const cTemplateItem& item, std::vector<uint16_t> words)
        : cPane(owner, item), words(std::move(words))
    {
        SetBackground(PALETTEINDEX(kPaletteFaceGrey));
    }
    std::vector<uint16_t> words;
};

cView* MakeSpin(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    // Reads four neighbouring words of the item record; the offsets step by two because each word
    // is two bytes long.
    return new cWordsPane(ResolveParentObject(LookupWindowObject(windowId)), item,
                          {item.Word(44), item.Word(46), item.Word(48), item.Word(50)});
}

cView* MakeShade(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    // Reads nothing from the record, so its words stay empty. It also chooses no font, which the
    // font test below relies on.
    return new cWordsPane(ResolveParentObject(LookupWindowObject(windowId)), item, {});
}

// A pane with a font of its own.
class cLargePane : public cPane {
public:
    // The font is set in the constructor, so by the time the builder compares the pane's font with
    // the default it already differs and is left alone.
    cLargePane(cView* owner, const cTemplateItem& item) : cPane(owner, item) { SetFont(cFont("Courier", 30)); }
};

// As a dialog gives its font to its controls, a pane that chose none of
// its own takes the template's.
TEST_F(DialogTest, PanesWithoutAFontOfTheirOwnTakeTheDialogsFont)
{
    // MakeShade serves here as the factory of a pane that sets no font, the counterpart of
    // cLargePane.
    app.GetClassRegistry().AddFactory(std::make_unique<cString>("cPlainPane"), cString("cPlainPane").Key(),
                                      &MakeShade);
    app.GetClassRegistry().AddFactory(
        std::make_unique<cString>("cLargePane"), cString("cLargePane").Key(),
        [](uint32_t windowId, const cTemplateItem& item, cDirector&) -> cView* {
            return new cLargePane(ResolveParentObject(LookupWindowObject(windowId)), item);
        });
    cDialog dialog;
    dialog.BuildFromTemplate(Template({Item("cPlainPane", 10, 5, 5, 60, 40), Item("cLargePane", 20, 70, 5, 60, 40)}));
    const cFont plain = static_cast<cPane*>(dialog.FindItem(10))->GetFont();
    // Equality with the dialog font at 8 points shows that the template's font arrived. The next
    // check makes sure that this font is not simply the pane's default.
    EXPECT_EQ(plain, cFont::Dialog(8));
    EXPECT_LT(plain.GetPixelHeight(), cFont().GetPixelHeight()) << "smaller than a pane's own default";
    EXPECT_EQ(static_cast<cPane*>(dialog.FindItem(20))->GetFont(), cFont("Courier", 30));
}

TEST_F(DialogTest, TheControlSamplerOfTheResourceLibraryBuildsWithEveryItem)
{
    std::string error;
    // The test needs the real library file. If it cannot be loaded, the test stops here with the
    // loader's message instead of failing on each item.
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    // Both classes must have a factory before the template is built, or its first item of such a
    // class would throw. The second letter of the name picks the factory: 'S' in the first name,
    // 'M' in the other.
    for (const char* name : {"cShortSpinEditControl", "cMeridianShadeBox"})
        app.GetClassRegistry().AddFactory(std::make_unique<cString>(name), cString(name).Key(),
                                          name[1] == 'S' ? &MakeSpin : &MakeShade);
    cDialog dialog;
    dialog.BuildFromTemplate(library.get(), 32750);
    cString title;
    dialog.GetWindow()->GetTitle(title);
    EXPECT_EQ(title, "Control Sampler");
    EXPECT_NE(dialog.FindEditItem(100), nullptr);
    EXPECT_NE(dialog.FindListItem(120), nullptr);
    EXPECT_NE(dynamic_cast<cComboBox*>(dialog.FindItem(130)), nullptr);
    EXPECT_NE(dynamic_cast<cScrollBar*>(dialog.FindItem(140)), nullptr);
    EXPECT_NE(dynamic_cast<cCheckBox*>(dialog.FindItem(113)), nullptr);
    auto* spin = dynamic_cast<cWordsPane*>(dialog.FindItem(150));
    ASSERT_NE(spin, nullptr);
    // Four words were read by the factory from this item's record, which shows that the extra data
    // behind an item survives loading the library.
    EXPECT_EQ(spin->words, (std::vector<uint16_t>{21530, 1, 99, 2}));
    auto* group = dynamic_cast<cButtonGroup*>(dialog.FindItem(110));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetButtons().size(), 2u);
    auto* ok = dynamic_cast<cPushButton*>(dialog.FindItem(2));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->IsDefault());
    // 240 x 150 dialog units at 1.5 pixels each.
    EXPECT_EQ(dialog.GetWindow()->GetBounds(), (cRect{0, 0, 360, 225}));
    dialog.Show();
    testkit::Pump();
    testkit::WriteScreenshot(*dialog.GetWindow(), "dialog-control-sampler");
}

}  // namespace

// A dialog that runs its own loop stays usable over the window that owns it,
// while every other window of the program waits.
TEST_F(DialogTest, TheModalHelperDisablesOtherWindowsButNotTheDialogsOwner)
{
    cWindow owner;
    owner.Create(0, cRect::FromSize(0, 0, 300, 200));
    // Both windows have to be shown, because the helper passes over windows that are not visible.
    owner.Show(true);
    cWindow other;
    other.Create(0, cRect::FromSize(320, 0, 100, 100));
    other.Show(true);
    // Naming the owner puts the dialog's widget below the owner's in Qt's tree, and the helper
    // finds the owner by walking up that tree.
    cDialog dialog(&owner);
    dialog.BuildFromTemplate(Template({Item("Button", 2, 10, 10, 40, 14, BS_DEFPUSHBUTTON, "OK")}));
    {
        // The block ends the helper's life before the last two checks, so they test what its
        // destructor puts back.
        cModalHelper helper(1, &app, dialog.GetWindow());
        EXPECT_TRUE(dialog.GetWindow()->IsEnabled());
        EXPECT_TRUE(dialog.FindItem(2)->IsEnabled());
        EXPECT_TRUE(owner.IsEnabled()) << "disabling the owner would disable the dialog inside it";
        EXPECT_EQ(dialog.GetWindow()->GetWidget()->window()->windowModality(), Qt::ApplicationModal)
            << "the owner waits through the dialog's modality instead";
        // This window does not hold the dialog, so it is disabled outright.
        EXPECT_FALSE(other.IsEnabled());
    }
    EXPECT_TRUE(other.IsEnabled());
    // The modality from before the helper comes back, and not merely some state that no longer
    // blocks.
    EXPECT_EQ(dialog.GetWindow()->GetWidget()->window()->windowModality(), Qt::NonModal);
}

// The helper released while its dialog shows: the owner takes the user's
// clicks again, with the dialog still up and after it has gone, as a
// progress window that ends its modality before it goes.
TEST_F(DialogTest, AModalHelperReleasedWhileItsDialogShowsLeavesTheOwnerTakingClicks)
{
    cWindow owner;
    owner.Create(0, cRect::FromSize(0, 0, 300, 200));
    owner.Show(true);
    testkit::MakeActive(owner);
    cDialog dialog(&owner);
    dialog.BuildFromTemplate(Template({Item("Button", 2, 10, 10, 40, 14, BS_DEFPUSHBUTTON, "OK")}));
    // The helper is made before the dialog is shown, so the dialog comes up modal and Qt blocks
    // the owner at that moment.
    cModalHelper helper(1, &app, dialog.GetWindow());
    dialog.Show();
    testkit::Pump();
    // Because the dialog is visible, releasing hides it, changes its modality and shows it again;
    // without the hiding Qt would go on treating the owner as blocked.
    helper.Release();
    EXPECT_TRUE(dialog.IsShown()) << "releasing ends the modality, not the dialog";
    testkit::ClickAsUser(owner, {150, 150});
    // The second click comes after the dialog is hidden, because a window that was not unblocked
    // properly can stay blocked once the modal one has gone. The helper is still alive then, and
    // its destructor finds nothing left to release.
    dialog.Hide();
    testkit::Pump();
    testkit::ClickAsUser(owner, {150, 150});
}
