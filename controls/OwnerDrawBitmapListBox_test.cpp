// The bitmap category list: entries measured as picture plus one line,
// pictures merged by the colour under them and placed left of a narrow list,
// the highlight behind the name only, ownership of the entries' objects, and
// the user's choice by click and key. What the list shows is read from
// screenshots of it.
#include "controls/OwnerDrawBitmapListBox.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Color.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds small bitmaps in memory, shows them as entries of a real list in a window, and checks
// rectangles, pixels and reported choices. The fixture's constructor fills the module first,
// because an entry loads its picture when it is made. A test calls MakeList, then Add, and Paint
// before it reads pixels, since Pixel looks into the last screenshot. The entries' name areas are
// likewise known only after a draw.
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kBlack = RGB(0, 0, 0);

// Bitmap numbers of the test module.
enum : uint16_t {
    kSquare = 1,   // 32 x 32 white with a black 8 x 8 square in the middle
    kWide = 2,     // 60 x 20 white with one black column at x = 10
    kPicture = 3,  // 32 x 32 blue frame
};

std::vector<std::vector<uint32_t>> Rows(int32_t width, int32_t height, uint32_t colour = kWhite)
{
    // Indexed [y][x]; the rows are separate copies, so setting a pixel changes one row only.
    return std::vector<std::vector<uint32_t>>(size_t(height), std::vector<uint32_t>(size_t(width), colour));
}

// Counts its destruction.
struct Data : cObject {
    // Keeps a reference to the test's counter, which must therefore outlive the object.
    explicit Data(int& alive) : alive(alive) { ++alive; }
    ~Data() override { --alive; }
    int& alive;
};

// Records the choices the list reports.
struct Listener : cDirector {
    void OnListNotify(cView* list) override { heard.push_back(list->GetId()); }
    std::vector<uint16_t> heard;
};

class BitmapCategoryList : public testing::Test {
protected:
    BitmapCategoryList()
    {
        auto square = Rows(32, 32);
        // Rows and columns 12 to 19: (32 - 8) / 2 = 12 leaves the same white border on all sides.
        for (int y = 12; y < 20; ++y)
            for (int x = 12; x < 20; ++x)
                square[size_t(y)][size_t(x)] = kBlack;
        module.AddData(2, kSquare, testkit::BitmapFile(square));
        auto wide = Rows(60, 20);
        for (auto& row : wide)
            row[10] = kBlack;
        module.AddData(2, kWide, testkit::BitmapFile(wide));
        auto picture = Rows(32, 32);
        // Indexes 0, 1, 30 and 31 are used once as rows and once as columns, which gives a frame
        // two pixels thick.
        for (int i = 0; i < 32; ++i)
            for (int edge : {0, 1, 30, 31}) {
                picture[size_t(edge)][size_t(i)] = RGB(0, 0, 160);
                picture[size_t(i)][size_t(edge)] = RGB(0, 0, 160);
            }
        module.AddData(2, kPicture, testkit::BitmapFile(picture));
        window.Create(0, cRect::FromSize(0, 0, 200, 260));
        window.Show(1);
    }

    cOwnerDrawBitmapListBox& MakeList(int32_t width, uint32_t background = PALETTEINDEX(kPaletteWindow))
    {
        // Only the pointer is replaced: a test that makes a second list deletes the first, or both
        // would lie in the same place in the window.
        list = new cOwnerDrawBitmapListBox(&window, cRect::FromSize(10, 10, width, 240), 100);
        list->SetBackground(background);
        list->SetDirector(&listener);
        return *list;
    }
    cOwnerDrawBitmapStrObject& Add(const char* text, uint16_t bitmap, std::unique_ptr<cObject> data = nullptr)
    {
        auto item = std::make_unique<cOwnerDrawBitmapStrObject>(std::move(data), *list, text, app, bitmap);
        // The reference is taken before the move, which leaves `item` null; it stays good as long
        // as the list keeps the entry.
        cOwnerDrawBitmapStrObject& added = *item;
        list->AddItem(std::move(item));
        return added;
    }
    // The list as it shows, read back, through a file of the test's own:
    // tests run side by side.
    void Paint()
    {
        // Lets waiting messages, painting among them, run before the picture is taken.
        testkit::Pump();
        const std::string name = std::string("bitmap-category-list-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        shot = testkit::WriteScreenshot(*list, name.c_str());
        // Where the list lies in the screenshot; Pixel adds it so that tests can use the list's
        // own coordinates.
        area = shot.AreaOf(*list);
    }
    uint32_t Pixel(int32_t x, int32_t y) const { return shot.Pixel(area.left + x, area.top + y); }
    int32_t LineHeight() const { return list->LineHeight(); }

    cMemoryModule module;
    // Declared after the module it points to and before the window, so the window goes first at
    // the end of a test and the module after the application.
    cApplication app{&module, &module};
    Listener listener;
    cWindow window;
    cOwnerDrawBitmapListBox* list = nullptr;  // the window's
    testkit::Screenshot shot;
    cRect area;
};

TEST_F(BitmapCategoryList, AnEntryIsThePictureAndOneLineWithTheMarginsAndTheyStackFromTheTop)
{
    MakeList(120);
    cOwnerDrawBitmapStrObject& first = Add("Startup", kSquare);
    Add("Application", kWide);
    testkit::Pump();
    // Twice the margin of 2, the picture, one line, and the gap of 4 between picture and name.
    EXPECT_EQ(first.Measure(*list, 2), cRect::FromSize(0, 0, 120, 4 + 32 + LineHeight() + 4));
    EXPECT_EQ(first.Measure(*list, 5).Height(), 10 + 32 + LineHeight() + 4);
    // The same height as Measure gives for margin 2, so the list measures its rows with its item
    // margin.
    EXPECT_EQ(list->ItemRect(0), cRect::FromSize(0, 0, 120, 36 + LineHeight() + 4));
    EXPECT_EQ(list->ItemRect(1), cRect::FromSize(0, list->ItemRect(0).bottom, 120, 4 + 20 + LineHeight() + 4));
    EXPECT_EQ(list->ItemAtPoint({5, list->ItemRect(1).top + 1}), 1);
    EXPECT_EQ(list->ItemAtPoint({5, list->ItemRect(1).bottom + 1}), cOwnerDrawItemList::kNone);
}

TEST_F(BitmapCategoryList, ThePictureIsMergedIntoFaceGreyAndLaidOverAnyOtherBackground)
{
    struct Case {
        const char* name;
        uint32_t background;
        uint32_t square;  // where the picture is black
        uint32_t around;  // where it is white
    };
    // The list is given a palette index, but a pixel reads back as a colour, so the expected grey
    // is looked up.
    const uint32_t grey = cColor::PaletteEntry(kPaletteFaceGrey);
    for (const Case& c : {Case{"white", PALETTEINDEX(kPaletteWindow), kBlack, kWhite},
                          Case{"face grey", PALETTEINDEX(kPaletteFaceGrey), kWhite, grey}}) {
        SCOPED_TRACE(c.name);
        MakeList(120, c.background);
        Add("Startup", kSquare);
        Paint();
        // The picture is centred: (120 - 32) / 2 = 44, four pixels down.
        EXPECT_EQ(Pixel(44 + 15, 4 + 15), c.square);
        // Two pixels in lies outside the black square, which starts at 12, so it shows what a
        // white part becomes.
        EXPECT_EQ(Pixel(44 + 2, 4 + 2), c.around);
        // Clears the place for the list of the next case.
        delete list;
    }
}

TEST_F(BitmapCategoryList, APictureWiderThanTheListStartsLeftOfIt)
{
    MakeList(40);
    Add("Wide", kWide);
    Paint();
    // x = (40 - 60) / 2 = -10, so the picture's column 10 lands on column 0.
    EXPECT_EQ(Pixel(0, 10), kBlack);
    // Picture column 11, white again, which pins the offset to the pixel.
    EXPECT_EQ(Pixel(1, 10), kWhite);
    // The name starts at 20 + 4 = 24 and has the list's full width, however far the picture sticks
    // out.
    EXPECT_EQ(list->ItemAt(0)->GetTextRect(), (cRect{0, 24, 40, list->ItemRect(0).bottom}));
}

TEST_F(BitmapCategoryList, TheSelectionIsHighlightedBehindTheNameOnly)
{
    MakeList(120);
    Add("Startup", kSquare);
    Add("Application", kSquare);
    list->SetSelection(1);
    Paint();
    // Read after Paint, because the area is empty until the entry is drawn.
    const cRect selectedName = list->ItemAt(1)->GetTextRect();
    const cRect otherName = list->ItemAt(0)->GetTextRect();
    ASSERT_FALSE(selectedName.IsEmpty());
    EXPECT_EQ(selectedName.top, list->ItemRect(1).top + 36);
    const uint32_t highlight = GetSysColor(COLOR_HIGHLIGHT);
    // One pixel in from the corner: the name is drawn inside a margin of 2, so no letter can cover
    // the highlight here.
    EXPECT_EQ(Pixel(selectedName.left + 1, selectedName.top + 1), highlight);
    EXPECT_EQ(Pixel(selectedName.right - 2, selectedName.bottom - 2), highlight);
    // The picture's white part and the other entry's name keep the list's background.
    EXPECT_EQ(Pixel(44 + 2, list->ItemRect(1).top + 6), kWhite);
    EXPECT_EQ(Pixel(otherName.left + 1, otherName.top + 1), kWhite);
}

TEST_F(BitmapCategoryList, DeletingTheListDeletesTheEntriesAndTheirDataObjects)
{
    int alive = 0;
    MakeList(120);
    Add("Startup", kSquare, std::make_unique<Data>(alive));
    Add("No data", kSquare);
    Add("Database", kSquare, std::make_unique<Data>(alive));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(list->ItemAt(1)->GetData(), nullptr);
    // Deleted here and not left to the window, so that the count can still be checked.
    delete list;
    EXPECT_EQ(alive, 0);
}

TEST_F(BitmapCategoryList, ClicksAndArrowKeysChooseAndTellTheDirectorTheProgramsSelectionDoesNot)
{
    MakeList(120);
    for (const char* name : {"Startup", "Application", "Database"})
        Add(name, kSquare);
    testkit::MakeActive(window);
    list->SetSelection(0);
    // There is no entry 7, so the selection is cleared and the click below is a real change.
    list->SetSelection(7);
    EXPECT_EQ(list->GetSelection(), cOwnerDrawItemList::kNone);
    testkit::Click(*list, {10, list->ItemRect(2).top + 3});
    EXPECT_EQ(list->GetSelection(), 2);
    testkit::Click(*list, {10, list->ItemRect(2).top + 5});  // the same entry again: no news
    testkit::PressVirtualKey(VK_DOWN, 0, list);               // past the last: nothing
    testkit::PressVirtualKey(VK_UP, 0, list);
    EXPECT_EQ(list->GetSelection(), 1);
    // One report for the first click and one for Up; the three other user actions and both
    // SetSelection calls add none.
    EXPECT_EQ(listener.heard, (std::vector<uint16_t>{100, 100}));
}

TEST_F(BitmapCategoryList, Screenshot)
{
    window.SetFrame(cRect::FromSize(0, 0, 120, 250));
    MakeList(100);
    Add("Startup", kPicture);
    Add("Application", kSquare);
    Add("Database", kPicture).SetEnabled(false);
    list->SetSelection(1);
    Paint();
    // Hides the fixture's `shot`; the checks below read this one.
    const testkit::Screenshot shot = testkit::WriteScreenshot(*list, "bitmap-category-list");
    const uint32_t background = shot.Background();
    for (int32_t entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        const cRect name = list->ItemAt(entry)->GetTextRect();
        const cRect item = list->ItemRect(entry);
        EXPECT_TRUE(shot.HasInk(name)) << "the name is written";
        EXPECT_TRUE(shot.HasInk({item.left, item.top, item.right, name.top})) << "the picture is drawn";
        // Tested both ways: entry 1 must differ from the list's background, and entries 0 and 2
        // must not.
        EXPECT_EQ(shot.Background(name) != background, entry == 1) << "only the chosen name is highlighted";
    }
    // Neither of these two is selected, so the highlight colours cannot account for the
    // difference.
    EXPECT_NE(shot.Ink(list->ItemAt(2)->GetTextRect()), shot.Ink(list->ItemAt(0)->GetTextRect()))
        << "the disabled name is drawn unlike an enabled one";
    EXPECT_EQ(shot.CountUnlike({0, list->ItemRect(2).bottom, 100, 240}, background), 0) << "nothing below the last";
}

}  // namespace
