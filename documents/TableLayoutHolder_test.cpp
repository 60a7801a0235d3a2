// The table layout holder: the description it builds, what its changes
// mark, and what a failure while building leaves.
#include "documents/TableLayoutHolder.h"

#include "controls/TableViewInfo.h"
#include "core/FontRegistry.h"
#include "core/MessageException.h"
#include "documents/DocumentTreeTesting.h"

#include <gtest/gtest.h>

namespace treetest {
namespace {

// Runs the holder over two sets of services. The fixture's TestServices counts live descriptions
// and column lists, records column operations and fails on request, which lets the tests check
// ownership as well as values. The last test does without the fixture and works on the table
// control's own description. Holders are locals of the test bodies, so they are destroyed before
// the fixture's services.
class TableLayout : public testing::Test {
protected:
    TestColumnList& Columns(const cTableLayoutHolder& holder)
    {
        // Dereferences without a check, so the holder must still have its column list; after Reset
        // it has none.
        return *From<TestColumnList>(holder.GetColumnList());
    }

    TestServices services;
};

TEST_F(TableLayout, ANewHolderHasTwoColumnsAndNoChanges)
{
    cTableLayoutHolder holder;
    EXPECT_EQ(Columns(holder).columns, 2);
    EXPECT_EQ(holder.IsChanged(), 0);
    EXPECT_EQ(holder.GetChangeKind(), kTableNoChange);
}

TEST_F(TableLayout, AHolderFromADescriptionCopiesItWithAsManyColumns)
{
    // Neither count is 2, so a holder that ignored its source and built the default columns would
    // fail.
    for (int32_t columns : {0, 5}) {
        TestColumnList sourceColumns{columns, {}};
        TestViewInfo source{&sourceColumns, 0x00FF00, "", "customers"};
        {
            cTableLayoutHolder holder(*As<cTableViewInfo>(&source));
            EXPECT_EQ(Columns(holder).columns, columns);
            EXPECT_EQ(From<TestViewInfo>(holder.GetViewInfo())->copiedFrom, "customers");
            EXPECT_EQ(holder.GetColour(), 0x00FF00u);
        }
        source.columns = nullptr;
        // The source is still alive here, so the zeros speak for the description and list that the
        // holder made.
        EXPECT_EQ(services.liveViewInfos, 0);
        EXPECT_EQ(services.liveColumnLists, 0);
    }
}

TEST_F(TableLayout, ChangesOfColumnsAndColourAreMarkedAndFontsAreNot)
{
    struct Case {
        const char* name;
        std::function<void(cTableLayoutHolder&)> change;
        uint16_t changed, kind;
    };
    const cFontDescriptor font;
    const Case cases[] = {
        {"columns", [](cTableLayoutHolder& h) { h.ColumnOperation(3, 4); }, 1, kTableColumnsChanged},
        {"colour", [](cTableLayoutHolder& h) { h.SetColour(0xFF); }, 1, kTableColourChanged},
        {"first font", [&](cTableLayoutHolder& h) { h.SetFirstFont(font); }, 0, kTableNoChange},
        {"second font", [&](cTableLayoutHolder& h) { h.SetSecondFont(font); }, 0, kTableNoChange},
    };
    for (const Case& c : cases) {
        // A fresh holder for each case keeps the marks of the column and colour cases out of the
        // font cases, which expect none.
        cTableLayoutHolder holder;
        c.change(holder);
        EXPECT_EQ(holder.IsChanged(), c.changed) << c.name;
        EXPECT_EQ(holder.GetChangeKind(), c.kind) << c.name;
        EXPECT_EQ(holder.ClearChanges(), 0);
        EXPECT_EQ(holder.IsChanged(), 0) << c.name;
    }
    cTableLayoutHolder holder;
    holder.ColumnOperation(3, 4);
    EXPECT_EQ(Columns(holder).operations, (std::vector<std::pair<uint16_t, uint16_t>>{{3, 4}}));
}

TEST_F(TableLayout, TakingADescriptionClearsTheMarksAndResetDropsIt)
{
    cTableLayoutHolder holder;
    // Sets a mark and a colour first, so that the checks after TakeViewInfo show both being
    // replaced.
    holder.SetColour(0xFF);
    TestViewInfo source{nullptr, 0x123456, "", "orders"};
    holder.TakeViewInfo(*As<cTableViewInfo>(&source));
    EXPECT_EQ(holder.IsChanged(), 0);
    EXPECT_EQ(holder.GetColour(), 0x123456u);
    EXPECT_EQ(holder.Reset(), 1);
    EXPECT_EQ(holder.GetViewInfo(), nullptr);
    // The holder is still in scope, so these zeros come from Reset and not from the destructor.
    EXPECT_EQ(services.liveViewInfos, 0);
    EXPECT_EQ(services.liveColumnLists, 0);
}

TEST_F(TableLayout, AFailureWhileBuildingPassesOnAndLeavesNothing)
{
    TestViewInfo source{nullptr, 0, "", "orders"};
    struct Case {
        const char* name;
        bool columns, copy;
    };
    // The two failures strike at different stages of Build. When the copy fails, the list already
    // belongs to the description and has to go with it.
    for (const Case& c : {Case{"the columns", true, false}, Case{"the copy", false, true}}) {
        services.failColumns = c.columns;
        services.failCopy = c.copy;
        // The constructor itself has to throw, so no holder exists afterwards and its destructor
        // cannot have done the cleanup.
        EXPECT_THROW(cTableLayoutHolder holder(*As<cTableViewInfo>(&source)), cMemoryException) << c.name;
        EXPECT_EQ(services.liveViewInfos, 0) << c.name;
        EXPECT_EQ(services.liveColumnLists, 0) << c.name;
    }
}

// Over the table control's own description: the columns, the colour, the
// fonts and a copy of a description come through for real.
TEST(TableLayoutHolder, TheTableControlsDescriptionAnswers)
{
    cTableLayoutHolder holder;
    ASSERT_NE(holder.GetColumnList(), nullptr);
    EXPECT_EQ(holder.GetColumnList()->Count(), 2);
    holder.SetColour(0x00336699);
    EXPECT_EQ(holder.GetColour(), 0x00336699u);
    EXPECT_EQ(holder.GetChangeKind(), kTableColourChanged);
    cFontRegistry fonts(cFont(), kDefaultFontColor);
    holder.SetFirstFont(cFontDescriptor(cFont("Liberation Serif", 19), &fonts));
    ASSERT_NE(holder.GetFirstFontValue(), nullptr);
    EXPECT_EQ(holder.GetFirstFontValue()->GetPixelHeight(), 19);

    // The braces matter: with parentheses around cFont() this line would declare a function
    // instead of an object.
    cTableViewInfo source{cFont()};
    // The ids 7, 9 and 3 differ from the positions 0, 1 and 2, so the checks below can tell a
    // moved column from one left in place.
    source.GetColumnList()->Add(std::make_unique<cTableColumn>(7, 90, 0, "City"));
    source.GetColumnList()->Add(std::make_unique<cTableColumn>(9, 60, 90, "State"));
    source.GetColumnList()->Add(std::make_unique<cTableColumn>(3, 70, 150, "Name"));
    cTableLayoutHolder copy(source);
    ASSERT_EQ(copy.GetColumnList()->Count(), 3);
    EXPECT_STREQ(copy.GetColumnList()->At(2)->GetTitle().Text(), "Name");
    // Takes the column at position 2, id 3, to position 0. The source still starts with id 7,
    // which shows that the copy has columns of its own.
    copy.ColumnOperation(0, 2);
    EXPECT_EQ(copy.GetColumnList()->At(0)->GetId(), 3) << "the column moved to the front";
    EXPECT_EQ(source.GetColumnList()->At(0)->GetId(), 7) << "the source is untouched";
}

}  // namespace
}  // namespace treetest
