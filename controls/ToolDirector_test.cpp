// The tool director and its tool bar: reading layouts within their bytes
// and refusing damaged ones by name, the bar built from the shipped view
// template and laid out per document kind, the routing of the bar's
// commands, and the combo boxes' unconfirmed choices put back.
#include "controls/ToolDirector.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "controls/ToolBarButtons.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Feeds the layout reader resources made in memory, good and damaged, and then drives a real
// director over the shipped resources in a test frame. The fixture's target records the commands
// that reach it, so routing is judged by what it heard, and the record is cleared between steps.
// The combo box tests call the director's focus notices by hand in place of real focus changes,
// which makes the order of those calls part of what they test.
TEST(ToolBarLayouts, RecordsAreReadUpToTheEndRecordWithTheScratchBitCleared)
{
    cMemoryModule module;
    // Thirteen words: two records of six and the end id. The 0xFFFF in the second record is its
    // width and reads as -1; it does not end the layout, because the reader compares just the
    // first word of a record with the end id. The width passes because the height after it is 0.
    module.AddData(ResourceType::kToolLayout, 300,
                   ResourceWords({18482, 0x8001, 2, 2, 78, 26, 12801, 0x0002, 0xFFFC, 4, 0xFFFF, 0, 0xFFFF}));
    const cToolBarLayout layout = ReadToolBarLayout(module, 300);
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0], (ToolBarLayoutItem{18482, kLayoutSelected, 2, 2, 78, 26}));
    EXPECT_EQ(layout[1], (ToolBarLayoutItem{12801, kLayoutDisabled, -4, 4, -1, 0}))
        << "signed places; a negative width is fine where the control is only moved";
}

TEST(ToolBarLayouts, TheShippedLayoutsAllRead)
{
    const std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    for (uint16_t number : {100, 200, 300, 400, 500, 600, 700}) {
        SCOPED_TRACE(number);
        EXPECT_NO_THROW(ReadToolBarLayout(*resources, number));
    }
    // An empty layout is a resource whose first word is the end id. A resource without any bytes
    // is refused instead, as the "Empty" case below shows.
    EXPECT_TRUE(ReadToolBarLayout(*resources, 100).empty()) << "the layout of no document kind shows nothing";
}

struct BadLayoutCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores. "OddByteAtTheEnd" is compared in the test body too, so renaming it there alone
    // would drop the extra byte.
    const char* name;
    std::vector<uint16_t> words;
    // False leaves the resource out of the module altogether, which is a different fault from one
    // that is there with no bytes.
    bool present;
    const char* fault;  // part of the refusal's text
};

class BadLayouts : public testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayouts, AreRefusedNamingTheResource)
{
    const BadLayoutCase& c = GetParam();
    cMemoryModule module;
    if (c.present) {
        std::vector<uint8_t> bytes = ResourceWords(c.words);
        // ResourceWords makes whole words, so the odd byte is added here. After the one 12-byte
        // record a single 0xFF is left, half an end id, and it must not pass for a whole one.
        if (std::string(c.name) == "OddByteAtTheEnd")
            bytes.push_back(0xFF);
        module.AddData(ResourceType::kToolLayout, 300, bytes);
    }
    // Caught by hand, not with EXPECT_THROW, so that the number, type and text of the refusal can
    // be checked. An exception of another type is not caught here and fails the test.
    try {
        ReadToolBarLayout(module, 300);
        ADD_FAILURE() << "accepted";
    } catch (const cDamagedResourceException& refused) {
        EXPECT_EQ(refused.GetNumber(), 300);
        EXPECT_EQ(refused.GetType(), ResourceType::kToolLayout);
        EXPECT_NE(refused.What().find("300"), std::string::npos) << refused.What();
        EXPECT_NE(refused.What().find(c.fault), std::string::npos) << refused.What();
    }
}

// NoEndRecord holds exactly 12 bytes, so its record is read and the next id, at byte 12, is what
// fails. RecordCutShort has 8 bytes, enough for an id but not for the record. In NegativeWidth,
// 0xFFF0 is a width of -16 beside a height of 26.
INSTANTIATE_TEST_SUITE_P(
    ToolBarLayouts, BadLayouts,
    testing::Values(BadLayoutCase{"Missing", {}, false, ""},
                    BadLayoutCase{"Empty", {}, true, "end record"},
                    BadLayoutCase{"NoEndRecord", {18482, 0, 2, 2, 78, 26}, true, "end record"},
                    BadLayoutCase{"RecordCutShort", {18482, 0, 2, 2}, true, "cut short"},
                    BadLayoutCase{"OddByteAtTheEnd", {18482, 0, 2, 2, 78, 26}, true, "end record"},
                    BadLayoutCase{"NegativeWidth", {18482, 0, 2, 2, 0xFFF0, 26, 0xFFFF}, true, "negative width"}),
    [](const testing::TestParamInfo<BadLayoutCase>& info) { return std::string(info.param.name); });

class ToolDirectorTest : public ControlsTest {
protected:
    ToolDirectorTest()
    {
        frame.SetPlacement(cRect::FromSize(0, 0, 700, 300));
        frame.Show(1);
        director = std::make_unique<cToolDirector>(application, *resources, kToolBarTemplate, &frame);
        director->ShowToolBar(1);
    }
    // Members are destroyed in reverse order, so target would go before the director that may
    // still point to it. The reset lets the director and its bar go first, while the frame is
    // there too. It does nothing when a test has moved the director away.
    ~ToolDirectorTest() override { director.reset(); }

    // False for an id the bar does not have as well as for a hidden control, so it does not tell
    // the two apart.
    bool Shows(uint16_t id) const { return director->FindControl(id) && director->FindControl(id)->IsVisible(); }
    // The id must be one the bar has, as the pointer is dereferenced unchecked. A control of
    // another type makes the reference cast throw std::bad_cast; Modes works the same way.
    cToolBarComboBox& Box(uint16_t id) const { return dynamic_cast<cToolBarComboBox&>(*director->FindControl(id)); }
    cModalButtonGroup& Modes() const { return dynamic_cast<cModalButtonGroup&>(*director->FindControl(kToolModeGroup)); }
    // The box owns its rows.
    void FillLayoutBox()
    {
        for (const char* name : {"Contacts", "Addresses", "Labels"})
            Box(kToolLayoutBox).AddItem(new cOwnerDrawStrObject(name));
    }

    cFrameWindow frame;
    std::unique_ptr<cToolDirector> director;
    cRecording<cHandler> target;
};

TEST_F(ToolDirectorTest, TheBarStartsWithEveryControlHiddenAndEachLayoutShowsItsOwn)
{
    ASSERT_NE(director->GetToolBar(), nullptr);
    EXPECT_TRUE(director->GetToolBar()->IsVisible());
    // Naming the element type lets the constants and the plain number stand in one list.
    for (uint16_t id : std::initializer_list<uint16_t>{kToolModeGroup, kToolLayoutBox, kToolReportBox, 12801})
        EXPECT_FALSE(Shows(id)) << id;

    struct LayoutCase {
        uint16_t layout;
        std::vector<uint16_t> shown, hidden;
        uint16_t mode;  // the checked mode button, 0 for none
    };
    // The rows run in order on one bar and their order matters: layout 100 is empty and selects
    // nothing, so the 12803 expected after it is left over from an earlier row.
    const LayoutCase cases[] = {
        {200, {kToolModeGroup, 12801, 12802, 12803, kToolLayoutBox, 0x290B, 0x291E}, {kToolReportBox, kToolFontNameBox}, 0},
        {400, {kToolLayoutBox, kToolFontNameBox, kToolFontSizeBox, 25418, 25419, 25420, 25421},
         {kToolReportBox, 17155, 0x290B, 0x291E},
         12802},
        {500, {kToolReportBox, kToolFontNameBox, 25421}, {kToolLayoutBox}, 12803},
        {300, {12801, 17155, 17159}, {kToolReportBox, kToolFontNameBox, 25419}, 12803},
        {100, {}, {kToolModeGroup, 17155, 17159}, 12803},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.layout);
        director->LoadLayout(c.layout);
        EXPECT_EQ(director->GetLayoutNumber(), c.layout);
        for (uint16_t id : c.shown)
            EXPECT_TRUE(Shows(id)) << id;
        for (uint16_t id : c.hidden)
            EXPECT_FALSE(Shows(id)) << id;
        // A mode of 0 skips the check; it does not demand that nothing is selected.
        if (c.mode) {
            ASSERT_NE(Modes().GetCurrent(), nullptr);
            EXPECT_EQ(Modes().GetCurrent()->GetId(), c.mode) << "a layout without a selected mode keeps the mode";
        }
    }
}

TEST_F(ToolDirectorTest, CommandsGoToTheTargetOrStayWithTheFramework)
{
    director->LoadLayout(200);
    cView* button = director->FindControl(12801);
    struct RouteCase {
        const char* name;
        uint16_t command;
        cObject* source;
        bool reaches;  // the target hears the command
    };
    // These cover the three ways out of the routing: the target for the first two, the framework
    // for 0x0200, and swallowed for the last two. A button's choice is swallowed because the
    // source is not a combo box. The target hears nothing in the last three, so the record cannot
    // tell the framework's way from swallowing.
    const RouteCase cases[] = {
        {"a document command", kCmdUndo, button, true},
        {"close, below the document commands", kCmdClose, button, true},
        {"a framework command", 0x0200, button, false},
        {"activity", kCmdControlActivity, button, false},
        {"a choice from a button", kCmdControlChoice, button, false},
    };
    director->SetTarget(&target);
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        target.commands.clear();
        director->DoCommand(c.command, c.source, 0);
        EXPECT_EQ(target.commands, c.reaches ? std::vector<uint16_t>{c.command} : std::vector<uint16_t>{});
    }
    // The same command reached the target in the first row, so the empty record is due to the
    // cleared target alone.
    director->SetTarget(nullptr);
    target.commands.clear();
    director->DoCommand(kCmdUndo, button, 0);
    EXPECT_TRUE(target.commands.empty()) << "no target, no document";
}

TEST_F(ToolDirectorTest, APressedPictureButtonSendsItsCommand)
{
    director->LoadLayout(400);
    director->SetTarget(&target);
    auto& bold = dynamic_cast<cToggleButton&>(*director->FindControl(25419));
    // Called directly, without a click, so this covers just the director's step from a picture
    // button to its command.
    director->ButtonPressed(&bold);
    EXPECT_EQ(target.commands, std::vector<uint16_t>{25419}) << "the bold button sends bold";
}

// Record entry's picture push buttons are found by the menu command they
// stand for and send their tool-bar twin; a click leaves them up, and they
// are in use while enabled. A push button of text stays one.
TEST_F(ToolDirectorTest, APicturePushButtonSendsItsOwnCommandAndStaysUp)
{
    director->LoadLayout(200);
    director->SetTarget(&target);
    auto* next = dynamic_cast<cTBPictureButton*>(director->FindControl(0x290B));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->IsVisible());
    testkit::Click(*next, {5, 5});
    EXPECT_EQ(target.commands, std::vector<uint16_t>{0x4807});
    EXPECT_FALSE(next->IsChecked());
    // Masking the lowest bit accepts images 0 and 1 alike, since the click may leave the pointer
    // over the button.
    EXPECT_EQ(next->ImageIndex() & ~1, 0) << "up, with or without the pointer on it";
    cToolBarItem& item = *next;
    EXPECT_EQ(item.GetState(), 1);
    item.SetState(0);
    EXPECT_FALSE(next->IsEnabled());
    EXPECT_EQ(item.GetState(), 0);
    EXPECT_EQ(next->ImageIndex(), 4);
    target.commands.clear();
    testkit::Click(*next, {5, 5});
    EXPECT_TRUE(target.commands.empty()) << "a disabled button sends nothing";
    EXPECT_NE(dynamic_cast<cTBPushButton*>(director->FindControl(17155)), nullptr);
}

TEST_F(ToolDirectorTest, AComboChoiceSendsTheBoxsCommandAndEscapePutsTheOldChoiceBack)
{
    director->LoadLayout(200);
    director->SetTarget(&target);
    FillLayoutBox();
    cToolBarComboBox& box = Box(kToolLayoutBox);
    box.SetSelection(0);

    // Selection 0 is saved when the focus comes. The choice of 2 is confirmed by the command
    // before the loss is noted, so 2 stays. In the second round 2 is the saved value, 1 is tried,
    // and Escape brings 2 back.
    director->NoteFocusGained(&box);
    box.SetSelection(2);
    director->DoCommand(kCmdControlChoice, &box, 0);
    EXPECT_EQ(target.commands, std::vector<uint16_t>{box.GetCommand()});
    director->NoteFocusLost(&box);
    EXPECT_EQ(box.GetSelection(), 2) << "a confirmed choice stays";

    target.commands.clear();
    director->NoteFocusGained(&box);
    box.SetSelection(1);
    // The key alone does not restore anything: the director acts on the pending Escape when the
    // choice command arrives.
    box.HandleKey(VK_ESCAPE, 0);
    director->DoCommand(kCmdControlChoice, &box, 0);
    EXPECT_TRUE(target.commands.empty()) << "Escape sends nothing";
    EXPECT_EQ(box.GetSelection(), 2) << "and the choice before it comes back";
    EXPECT_FALSE(box.IsEscapePending());
}

TEST_F(ToolDirectorTest, AnUnconfirmedChoiceIsPutBackWhenTheFocusGoesElsewhere)
{
    director->LoadLayout(200);
    FillLayoutBox();
    cToolBarComboBox& box = Box(kToolLayoutBox);
    box.SetSelection(1);
    director->NoteFocusGained(&box);
    box.SetSelection(0);
    // No loss is noted first. A control that is not a combo box gaining the focus is enough to put
    // the choice back.
    director->NoteFocusGained(director->FindControl(12801));
    EXPECT_EQ(box.GetSelection(), 1);
}

TEST_F(ToolDirectorTest, TheApplicationsSideFindsItemsAndKeepsTheLayoutWhenOneIsDamaged)
{
    cBoxRecorder boxes{&services};
    // The wrapper owns the director from here on and the fixture's pointer is null, so the rest
    // goes through app.
    cAppToolBar app(std::move(director));
    app.SetLayout(400);
    cToolBarItem* modes = app.FindItem(kToolModeGroup);
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetState(), 1);
    modes->SetSelection(12803);
    EXPECT_EQ(dynamic_cast<cModalButtonGroup&>(*app.GetDirector().FindControl(kToolModeGroup)).GetCurrent()->GetId(),
              12803);
    EXPECT_EQ(app.FindItem(4242), nullptr);
    // The reader throws before the bar is touched, and the wrapper catches and reports it. The
    // number therefore stays 400, and the group remains shown.
    app.SetLayout(999);
    EXPECT_EQ(app.GetDirector().GetLayoutNumber(), 400) << "a missing layout is reported and changes nothing";
    EXPECT_EQ(modes->GetState(), 1);
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the refusal is shown";
    // modes is still used after this, which relies on a layout hiding the bar's controls and not
    // destroying them.
    app.SetLayout(100);
    EXPECT_EQ(modes->GetState(), 0) << "hidden by the empty layout";
}

}  // namespace
