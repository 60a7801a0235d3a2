// Owner-drawn items and lists: fitting texts with "...", ordering, the
// helper's answers for missing items, enabling by text, filling from
// strings, ownership, the texts the rows answer, disabled items that refuse
// a double click, and how entries draw (pictures, the not-stored look, the
// grey of a disabled item).
#include "controls/OwnerDrawLists.h"

#include "controls/Constants.h"
#include "controls/ControlsTesting.h"
#include "controls/StandardControls.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Port.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct FitCase {
    const char* name;
    const char* text;
    int32_t width;  // in widths of "W", the widest letter
    bool shortened;
};

class FitText : public ControlsTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitText, KeepsWhatFitsAndEndsTheRestWithAnEllipsis)
{
    const FitCase& c = GetParam();
    cBitmap surface(400, 40);
    cPort port(surface);
    const int32_t width = c.width * port.TextWidth("W");
    cString text(c.text);
    cOwnerDrawStrObject::FitText(port, text, cRect::FromSize(0, 0, width, 20));
    if (!c.shortened) {
        EXPECT_EQ(text, c.text);
        return;
    }
    ASSERT_GE(text.Length(), 3);
    EXPECT_EQ(text.SubString(text.Length() - 3), "...");
    const cString kept = text.SubString(0, text.Length() - 3);
    EXPECT_EQ(cString(c.text).SubString(0, kept.Length()), kept) << "the leading characters";
    EXPECT_TRUE(port.TextWidth(text.Text()) <= width || text == "...") << text.Text();
    cString oneMore(c.text);
    oneMore = oneMore.SubString(0, kept.Length() + 1).Append("...");
    EXPECT_GT(port.TextWidth(oneMore.Text()), width) << "no more of the text would fit";
}

INSTANTIATE_TEST_SUITE_P(
    Widths, FitText,
    testing::Values(FitCase{"AShortTextStays", "Orders", 10, false},
                    FitCase{"ThreeCharactersNeverShorten", "WWW", 1, false},
                    FitCase{"ALongTextEndsInAnEllipsis", "Quarterly invoices by region", 8, true},
                    FitCase{"NothingFitsButTheEllipsis", "WWWWWWW", 1, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(OwnerDrawHelper, OrdersByTextAndPutsMissingItemsLast)
{
    cKestrelLBItemHelper helper;
    const cOwnerDrawStrObject apple("apple"), pear("pear"), other("apple");
    EXPECT_EQ(helper.CompareItems(&apple, &pear), -1);
    EXPECT_EQ(helper.CompareItems(&pear, &apple), 1);
    EXPECT_EQ(helper.CompareItems(&apple, &other), 0);
    EXPECT_EQ(helper.CompareItems(&apple, nullptr), -1);
    EXPECT_EQ(helper.CompareItems(nullptr, &apple), 1);
    EXPECT_EQ(helper.ItemText(nullptr), "");
    EXPECT_EQ(helper.GetIndent(), 1);
    const cOwnerDrawStrObject italic("new", cOwnerDrawObject::kNotStored);
    EXPECT_EQ(italic.GetFontStyle(), kFontItalic) << "an entry not stored yet draws in italics";
    EXPECT_EQ(italic.GetFlags() & cOwnerDrawObject::kOwnText, cOwnerDrawObject::kOwnText);
}

// Counts the double clicks the director hears.
struct Listener : cDirector {
    void OnListDoubleClick(cView*) override { ++doubleClicks; }
    int doubleClicks = 0;
};

class OwnerDrawList : public ControlsTest {
protected:
    OwnerDrawList()
    {
        list = new cOwnerDrawStrListBox(&window, cRect::FromSize(10, 10, 160, 200), 100, LBS_NOTIFY);
        list->SetDirector(&listener);
        testkit::MakeActive(window);
    }
    // Before the listener goes.
    ~OwnerDrawList() override { delete list; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->ItemText(i).Bytes());
        return texts;
    }

    cOwnerDrawStrListBox* list = nullptr;  // the window's
    Listener listener;
};

TEST_F(OwnerDrawList, RowsAnswerTheirItemsTextsAndItemsAreTakenOutWithoutBeingDeleted)
{
    EXPECT_EQ(list->FillFromStrings({cString("one"), cString("two"), cString("three")}), 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(list->ItemText(5), "") << "no row there";
    cOwnerDrawObject* taken = list->RemoveItem(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(list->RemoveItem(7), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "three"}));
    list->InsertItem(0, taken);
    EXPECT_EQ(list->IndexOf(taken), 0);
    auto* renamed = dynamic_cast<cOwnerDrawStrObject*>(list->ItemAt(2));
    renamed->SetText("third");
    list->Redraw(0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "one", "third"}));
}

TEST_F(OwnerDrawList, EnablingByTextChangesOnlyTheFirstOfTheName)
{
    list->FillFromStrings({cString("a"), cString("b"), cString("b")});
    EXPECT_EQ(list->EnableItemByText("b", false), 1);
    EXPECT_TRUE(list->ItemAt(0)->IsEnabled());
    EXPECT_FALSE(list->ItemAt(1)->IsEnabled());
    EXPECT_TRUE(list->ItemAt(2)->IsEnabled());
    EXPECT_EQ(list->EnableItemByText("z", false), cOwnerDrawItemList::kNone);
    EXPECT_TRUE(list->IsSelectedItemEnabled()) << "nothing selected";
    list->SetSelection(1);
    EXPECT_FALSE(list->IsSelectedItemEnabled());
    list->EnableSelectedItem(true);
    EXPECT_TRUE(list->ItemAt(1)->IsEnabled());
    list->EnableAllItems(false);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(list->ItemAt(i)->IsEnabled());
}

TEST_F(OwnerDrawList, ADoubleClickOnADisabledItemDoesNothing)
{
    list->FillFromStrings({cString("on"), cString("off")});
    list->ItemAt(1)->SetEnabled(false);
    testkit::Pump();
    testkit::DoubleClick(*list, {10, list->ItemRect(1).top + 2});
    EXPECT_EQ(listener.doubleClicks, 0);
    testkit::DoubleClick(*list, {10, list->ItemRect(0).top + 2});
    EXPECT_EQ(listener.doubleClicks, 1);
}

// Counts the items alive.
struct Counted : cOwnerDrawStrObject {
    Counted(const char* text, int& alive) : cOwnerDrawStrObject(text), alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

TEST_F(OwnerDrawList, TheListDeletesTheItemsItStillShowsWhenItGoes)
{
    int alive = 0;
    auto* kept = new Counted("kept", alive);
    list->AddItem(kept);
    list->AddItem(new Counted("shown", alive));
    list->RemoveItem(0);
    delete std::exchange(list, nullptr);
    EXPECT_EQ(alive, 1) << "the one taken out is the caller's";
    delete kept;
}

TEST_F(OwnerDrawList, EntriesDrawTheirPicturesGreyWhenDisabledAndHighlightedWhenSelected)
{
    cBitmap picture(12, 12);
    {
        cPort paint(picture);
        paint.FillRect(cRect::FromSize(2, 2, 8, 8), cColor(RGB(0, 0, 200)));
    }
    list->SetIndent(2);
    list->AddItem(new cOwnerDrawIconStrObject("With a picture", &picture, 0));
    list->AddItem(new cOwnerDrawStrObject("Not stored yet", cOwnerDrawObject::kNotStored));
    list->AddItem(new cOwnerDrawStrObject("Disabled"));
    list->ItemAt(2)->SetEnabled(false);
    list->SetSelection(1);
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*list, "owner-drawn-list");
    const cRect first = list->ItemRect(0);
    const cRect pictureArea{first.left + 1, first.top, first.left + 14, first.bottom};
    EXPECT_GT(shot.CountUnlike(pictureArea, shot.Background(first)), 0) << "the picture shows";
    EXPECT_EQ(shot.Background(list->ItemRect(1)), GetSysColor(COLOR_HIGHLIGHT)) << "the selected row";
    EXPECT_NE(shot.Ink(list->ItemRect(2)), shot.Ink(list->ItemRect(0))) << "the disabled text is another colour";
    EXPECT_EQ(list->ItemAt(0)->GetItemRect(), first) << "each knows where it was drawn";
}

TEST_F(ControlsTest, TheMeridianComboBoxHoldsOwnerDrawnItems)
{
    auto* box = new cMeridianComboBox(&window, cRect::FromSize(4, 4, 150, 24), 200, CBS_DROPDOWNLIST);
    cOwnerDrawStrObject noSpec("No spec", cOwnerDrawObject::kNotStored), customers("Customers");
    box->AddItem(&noSpec);
    box->AddItem(&customers);
    box->SetSelection(1);
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(box->ItemText(0), "No spec");
    EXPECT_EQ(box->IndexOf(&customers), 1);
    box->Empty();
    EXPECT_EQ(box->GetCount(), 0) << "the items are the caller's again";
}

}  // namespace

// ---- Lists of items with state marks ---------------------------------------------

// The double clicks and commands the director of a mark list hears, and
// whether the list said at that moment that the click flipped a state.
struct MarkListener : cDirector {
    void OnListDoubleClick(cView* view) override
    {
        flips.push_back(dynamic_cast<cOwnerDrawSortListBox&>(*view).WasStateFlipped());
    }
    uint16_t DoCommand(uint16_t command, cObject*, uint32_t) override
    {
        commands.push_back(command);
        return 1;
    }
    std::vector<bool> flips;
    std::vector<uint16_t> commands;
};

enum class eMarkList { kMarks, kRows };
enum class eSpot { kMark, kName, kRowEnd };

struct MarkCase {
    const char* name;
    eMarkList kind;
    eSpot spot;
    bool statesEnabled;
    bool flips;
};

// A list of either kind with two items, drawn.
class MarkLists : public ControlsTest {
protected:
    MarkLists() : picture(12, 12, 2)
    {
        cPort paint(picture);
        paint.FillRect(cRect::FromSize(2, 2, 8, 8), cColor(RGB(0, 0, 0)));
    }
    ~MarkLists() override { delete list; }
    void Make(eMarkList kind)
    {
        const cRect frame = cRect::FromSize(10, 10, 160, 120);
        if (kind == eMarkList::kMarks)
            list = new cOwnerDrawSortListBox(&window, frame, 100, LBS_NOTIFY);
        else
            list = new cOwnerDrawSortStringListBox(&window, frame, 100, LBS_NOTIFY);
        list->SetDirector(&listener);
        list->AddItems({cString("Name"), cString("City")}, &picture);
        testkit::MakeActive(window);
        testkit::Pump();
    }
    cOwnerDrawSortObject& Item(int32_t index) { return dynamic_cast<cOwnerDrawSortObject&>(*list->ItemAt(index)); }
    cPoint Spot(int32_t index, eSpot spot)
    {
        const cRect mark = Item(index).GetMarkRect();
        const int32_t y = (mark.top + mark.bottom) / 2;
        switch (spot) {
        case eSpot::kMark: return {(mark.left + mark.right) / 2, y};
        case eSpot::kName: return {mark.right + 20, y};
        default: return {list->ItemRect(index).right - 4, y};
        }
    }

    cBitmap picture;
    cOwnerDrawSortListBox* list = nullptr;  // the window's
    MarkListener listener;
};

class MarkList : public MarkLists, public testing::WithParamInterface<MarkCase> {
protected:
    MarkList() { Make(GetParam().kind); }
};

TEST_P(MarkList, ADoubleClickFlipsTheItemOnlyWhereTheListSaysAndTellsTheDirector)
{
    const MarkCase& c = GetParam();
    list->SetStatesEnabled(c.statesEnabled);
    ASSERT_FALSE(Item(1).GetMarkRect().IsEmpty()) << "the mark was drawn";
    EXPECT_EQ(Item(1).GetMarkRect().Width(), picture.GetWidth()) << "one image of the picture";
    testkit::DoubleClick(*list, Spot(1, c.spot));
    EXPECT_EQ(listener.flips, std::vector<bool>{c.flips});
    EXPECT_EQ(Item(1).GetState(), c.flips ? 1 : 0);
    EXPECT_EQ(Item(0).GetState(), 0) << "the other item keeps its state";
    testkit::DoubleClick(*list, Spot(1, c.spot));
    EXPECT_EQ(Item(1).GetState(), 0) << "a second flip brings the first state back";
}

INSTANTIATE_TEST_SUITE_P(
    Spots, MarkList,
    testing::Values(MarkCase{"OnTheMark", eMarkList::kMarks, eSpot::kMark, true, true},
                    MarkCase{"OnTheName", eMarkList::kMarks, eSpot::kName, true, false},
                    MarkCase{"AtTheRowsEnd", eMarkList::kMarks, eSpot::kRowEnd, true, false},
                    MarkCase{"OnTheMarkWithStatesOff", eMarkList::kMarks, eSpot::kMark, false, false},
                    MarkCase{"RowListOnTheMark", eMarkList::kRows, eSpot::kMark, true, true},
                    MarkCase{"RowListOnTheName", eMarkList::kRows, eSpot::kName, true, true},
                    MarkCase{"RowListAtTheRowsEnd", eMarkList::kRows, eSpot::kRowEnd, true, true}),
    [](const testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST_F(MarkLists, SpaceInTheRowListFlipsTheSelectedItemAndSaysSoOnlyWhenOneIsSelected)
{
    Make(eMarkList::kRows);
    list->Activate();
    testkit::PressVirtualKey(VK_SPACE, 0, list);
    EXPECT_TRUE(listener.commands.empty()) << "nothing selected";
    list->SetSelection(0);
    testkit::PressVirtualKey(VK_SPACE, 0, list);
    EXPECT_EQ(Item(0).GetState(), 1);
    EXPECT_EQ(Item(1).GetState(), 0);
    EXPECT_EQ(listener.commands, std::vector<uint16_t>{kCmdStateFlipped});
}

TEST(OwnerDrawSortObject, StatesGoRoundAndAnItemWithoutPictureDrawsNoMark)
{
    cOwnerDrawSortObject item("Name", nullptr);
    EXPECT_EQ(item.GetStateCount(), 2);
    item.NextState();
    EXPECT_EQ(item.GetState(), 1);
    item.NextState();
    EXPECT_EQ(item.GetState(), 0);
    item.SetState(3);
    EXPECT_EQ(item.GetState(), 1) << "a state past the last wraps round";
    cBitmap surface(100, 20);
    cPort port(surface);
    item.Draw(port, cRect::FromSize(0, 0, 100, 16), 1);
    EXPECT_TRUE(item.GetMarkRect().IsEmpty());
}
