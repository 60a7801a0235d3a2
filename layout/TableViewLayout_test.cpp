// The table view's columns taken from a form layout's display fields: built
// in the layout's order, kept in line as the layout changes, and made by a
// saved layout for itself.
#include "layout/TableViewLayout.h"

#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/LayoutServices.h"
#include "layout/LayoutTesting.h"
#include "platform/ksscl/Font.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Checks the path from a layout's fields to table columns, first through FillTableColumns directly
// and then through a saved layout. The fixture makes a database of four fields and a default form
// layout over them, and Columns reduces a view to pairs of id and title so that order and content
// are compared in one step. The layout depends on the database's session, so the database is made
// first and released last.
class TableColumnsFromLayout : public LayoutTest {
protected:
    void TearDown() override
    {
        // The layout goes before the database whose session it was built on. The services are then
        // set back to empty ones, so that those a test installed do not reach the next test.
        layout.reset();
        database.reset();
        SetSavedLayoutServices({});
        LayoutTest::TearDown();
    }
    std::vector<std::pair<int32_t, std::string>> Columns(const cTableViewInfo& info) const
    {
        std::vector<std::pair<int32_t, std::string>> columns;
        for (int32_t i = 0; i < info.GetColumnList()->Count(); ++i)
            columns.emplace_back(info.GetColumnList()->At(i)->GetId(), info.GetColumnList()->At(i)->GetTitle().Text());
        return columns;
    }
    // The collection ends with this call, but the field belongs to the layout, so the reference
    // holds for as long as the layout keeps that field. An id the layout does not show must not be
    // asked for.
    cDisplayField& FieldOf(uint16_t id) const
    {
        const std::unique_ptr<cFieldCollection> fields = layout->CollectDisplayFields(true, false);
        return *fields->FindByField(id);
    }

    std::unique_ptr<FieldDatabase> database = std::make_unique<FieldDatabase>(
        "columns.kdb", std::initializer_list<std::pair<const char*, uint16_t>>{{"Name", eng::fieldtype::kText},
                                                                               {"City", eng::fieldtype::kText},
                                                                               {"Hired", eng::fieldtype::kDate},
                                                                               {"Salary", eng::fieldtype::kMoney}});
    // This initialiser reads the database member, so it has to stay declared after it.
    std::unique_ptr<cGraphicList> layout = BuildDefaultFormLayout(
        *database->session, std::vector<int16_t>(database->ids.begin(), database->ids.end()), cFont("Liberation Sans", 16));
};

TEST_F(TableColumnsFromLayout, ColumnsFollowTheLayoutsFieldsAndKeepTheUsersOrderAndWidths)
{
    cEngineFieldCatalog catalog(*database->session->GetDatabase());
    cTableViewInfo info{cFont()};
    const auto id = [&](size_t i) { return int32_t(database->ids[i]); };
    FillTableColumns(catalog, *layout, info);
    EXPECT_EQ(Columns(info), (std::vector<std::pair<int32_t, std::string>>{
                                 {id(0), "Name"}, {id(1), "City"}, {id(2), "Hired"}, {id(3), "Salary"}}));
    EXPECT_EQ(info.GetColumnList()->At(2)->GetWidth(), FieldOf(database->ids[2]).GetRect().Width())
        << "a new column as wide as the field's box";

    // The user widened Salary and put it first; the layout then hid City.
    info.GetColumnList()->At(3)->SetWidth(150);
    // The target comes first and the source second: the column at 3 moves to 0, which gives
    // Salary, Name, City, Hired. With City hidden, the next fill leaves Salary, Name, Hired.
    info.GetColumnList()->MoveColumn(0, 3);
    FieldOf(database->ids[1]).Hide();
    FillTableColumns(catalog, *layout, info);
    EXPECT_EQ(Columns(info), (std::vector<std::pair<int32_t, std::string>>{
                                 {id(3), "Salary"}, {id(0), "Name"}, {id(2), "Hired"}}));
    EXPECT_EQ(info.GetColumnList()->At(0)->GetWidth(), 150);
    EXPECT_EQ(info.GetColumnList()->At(1)->GetLeft(), 150) << "positions follow the widths";

    // Shown again, City comes back at the end.
    FieldOf(database->ids[1]).Show();
    FillTableColumns(catalog, *layout, info);
    EXPECT_EQ(Columns(info).back(), (std::pair<int32_t, std::string>{id(1), "City"}));
}

TEST_F(TableColumnsFromLayout, ASavedLayoutMakesItsTableViewFromItsFields)
{
    cLayoutDocumentServices services;  // installs the saved layouts' table services
    cSavedLayout saved(*database->session);
    // The saved layout takes the fixture's layout, whose pointer is null from here on; TearDown's
    // reset then does nothing.
    saved.SetLayout(std::move(layout));
    saved.BuildTableViewInfo();
    auto* info = dynamic_cast<cTableViewInfo*>(saved.GetTableViewInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetColumnList()->Count(), 4);
    EXPECT_EQ(saved.GetColumnList(), info->GetColumnList());
}

}  // namespace
}  // namespace layouttest
