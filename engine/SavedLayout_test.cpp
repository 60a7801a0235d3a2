#include "engine/SavedLayout.h"

#include "core/PersistentValues.h"
#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::SessionTest;
using Bytes = std::vector<uint8_t>;

// A table-view description with one word of body: version 1, its colour.
class TableView : public cObject, public cTableViewDescription {
public:
    uint16_t GetStreamId() const override { return kStreamIdTableViewInfo; }
    void Write(cStreamContext& context) const override
    {
        context.WriteByte(1);
        context.WriteLong(colour);
    }
    void Read(cStreamContext& context) override
    {
        context.ReadByte();
        colour = context.ReadLong();
    }
    cTableColumnList* GetColumnList() const override { return columns; }
    void SetColumnList(cTableColumnList* list) override { columns = list; }

    uint32_t colour = 0;
    cTableColumnList* columns = nullptr;
};

const bool tableViewRegistered = RegisterStreamClass(kStreamIdTableViewInfo, MakeBlankObject<TableView>) == 0;

class SavedLayouts : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(tableViewRegistered);
        session = CreateDatabase("layouts.kdb", {{"Name", eng::fieldtype::kText}});
    }

    void TearDown() override
    {
        SetSavedLayoutServices({});
        SessionTest::TearDown();
    }

    Bytes BodyOf(cSavedLayout& item)
    {
        cMemoryStream stream;
        cCatalogStreamContext context(stream, session.get());
        item.WriteBody(context);
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    static std::unique_ptr<cPersistentRect> Layout() { return std::make_unique<cPersistentRect>(1, 2, 3, 4); }

    static std::unique_ptr<TableView> View(uint32_t colour)
    {
        auto view = std::make_unique<TableView>();
        view->colour = colour;
        return view;
    }
};

TEST_F(SavedLayouts, TheDescriptionIsWrittenOnlyWhenThereIsOne)
{
    cSavedLayout with(*session);
    with.SetLayout(Layout());
    with.SetTableViewInfo(View(0xC0FFEE));
    cSavedLayout without(*session);
    without.SetLayout(Layout());
    const Bytes withBody = BodyOf(with);
    const Bytes withoutBody = BodyOf(without);
    // The layout reference, then the description's (5 bytes and 5 of body).
    ASSERT_EQ(withBody.size(), withoutBody.size() + 10);
    EXPECT_EQ(Bytes(withBody.begin(), withBody.begin() + 22), Bytes(withoutBody.begin(), withoutBody.end() - 1));
    EXPECT_EQ(withBody[22], 0xF0);
    EXPECT_EQ(withBody[23], 0x5E);

    ASSERT_EQ(with.WriteToCatalog("With", 1, 0), 0);
    ASSERT_EQ(without.WriteToCatalog("Without", 1, 0), 0);
    cSavedLayout read(*session);
    ASSERT_EQ(read.ReadFromCatalog("With", 0, eng::findmode::kPlain), 0);
    ASSERT_TRUE(dynamic_cast<cPersistentRect*>(read.GetLayout()));
    EXPECT_EQ(*dynamic_cast<cPersistentRect*>(read.GetLayout()), cPersistentRect(1, 2, 3, 4));
    ASSERT_TRUE(read.GetTableViewInfo());
    EXPECT_EQ(dynamic_cast<TableView&>(*read.GetTableViewInfo()).colour, 0xC0FFEEu);

    cSavedLayout bare(*session);
    ASSERT_EQ(bare.ReadFromCatalog("Without", 0, eng::findmode::kPlain), 0);
    EXPECT_TRUE(bare.GetLayout());
    EXPECT_FALSE(bare.GetTableViewInfo());
    EXPECT_EQ(bare.GetColumnList(), nullptr);
}

TEST_F(SavedLayouts, ALayoutItemWithoutALayoutStillKeepsItsDescription)
{
    cSavedLayout item(*session);
    item.SetTableViewInfo(View(7));
    ASSERT_EQ(item.WriteToCatalog("Table only", 1, 0), 0);
    cSavedLayout read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Table only", 0, eng::findmode::kPlain), 0);
    EXPECT_FALSE(read.GetLayout());
    ASSERT_TRUE(read.GetTableViewInfo());
    EXPECT_EQ(dynamic_cast<TableView&>(*read.GetTableViewInfo()).colour, 7u);
}

TEST_F(SavedLayouts, SettingTheObjectHeldDeletesNothing)
{
    cSavedLayout item(*session);
    auto layout = Layout();
    cPersistentRect* held = layout.get();
    item.SetLayout(std::move(layout));
    item.SetLayout(std::unique_ptr<cPersistentObject>(held));
    EXPECT_EQ(item.GetLayout(), held);
    EXPECT_EQ(*held, cPersistentRect(1, 2, 3, 4));  // still alive

    // Attaching hands the previous layout back to its owner, the designer.
    const auto designerOwned = Layout();
    item.SetLayout(std::unique_ptr<cPersistentObject>(designerOwned.get()));
    item.AttachLayout(Layout());
    EXPECT_NE(item.GetLayout(), designerOwned.get());
    EXPECT_EQ(*designerOwned, cPersistentRect(1, 2, 3, 4));

    item.SetTableViewInfo(View(1));
    auto* columns = reinterpret_cast<cTableColumnList*>(0x1000);
    item.SetColumnList(columns);
    EXPECT_EQ(item.GetColumnList(), columns);
    item.Reset();
    EXPECT_FALSE(item.GetLayout());
    EXPECT_FALSE(item.GetTableViewInfo());
    EXPECT_EQ(item.GetKind(), eng::catalogkind::kFormLayout);
}

// What the stand-ins of the layout and table subsystems were asked.
std::vector<std::string> serviceCalls;

TEST_F(SavedLayouts, AReadLayoutIsBoundAndItsDescriptionFilled)
{
    serviceCalls.clear();
    SetSavedLayoutServices({
        [](cPersistentObject&, cEngineSession&) { serviceCalls.push_back("bind"); },
        [] {
            serviceCalls.push_back("new");
            return std::unique_ptr<cTableViewDescription>(View(5));
        },
        [](cEngineSession&, cPersistentObject&, cTableViewDescription& view) {
            serviceCalls.push_back("fill " + std::to_string(dynamic_cast<TableView&>(view).colour));
        },
    });
    cSavedLayout item(*session);
    item.SetLayout(Layout());
    ASSERT_EQ(item.WriteToCatalog("Form", 1, 0), 0);
    cSavedLayout read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Form", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"bind", "new", "fill 5"}));

    serviceCalls.clear();
    item.SetTableViewInfo(View(9));
    ASSERT_EQ(item.WriteToCatalog("Form", 1, 0), 0);
    ASSERT_EQ(read.ReadFromCatalog("Form", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"bind", "fill 9"}));
}

TEST_F(SavedLayouts, SavingALayoutWhoseEntryWentStillWritesIt)
{
    cSavedLayout item(*session);
    item.SetLayout(Layout());
    ASSERT_EQ(item.WriteToCatalog("Form", 1, 0), 0);
    ASSERT_EQ(item.Save(), 0);

    // Another session on the same database deletes the entry, so the engine
    // asks for a look-up before the next save.
    session->EndExclusiveUse();
    cEngineSession other(PathOf("layouts.kdb").c_str());
    ASSERT_EQ(other.Open(), 0);
    ASSERT_EQ(cCatalogItem::DeleteEntry(other, eng::catalogkind::kFormLayout, "Form"), 0);
    uint8_t mustCheck = 0;
    ASSERT_EQ(eng::EngMustCheckLayout(session->GetSessionNumber(), mustCheck), 0);
    EXPECT_NE(mustCheck, 0);

    EXPECT_EQ(item.Save(), 0);
    EXPECT_EQ(cCatalogItem::FindEntry(other, eng::catalogkind::kFormLayout, "Form", eng::findmode::kPlain), 0);
    other.Close();
}

TEST_F(SavedLayouts, SavingKeepsAnOpenLayoutOpen)
{
    cSavedLayout item(*session);
    item.SetLayout(Layout());
    ASSERT_EQ(item.WriteToCatalog("Form", 1, 0), 0);
    EXPECT_EQ(item.GetEntry().OpenHandle(), 0);
    ASSERT_EQ(item.Save(), 0);
    EXPECT_EQ(item.GetEntry().OpenHandle(), 0);

    cSavedLayout opened(*session);
    ASSERT_EQ(opened.ReadFromCatalog("Form", 0, eng::findmode::kHoldOpen), 0);
    ASSERT_NE(opened.GetEntry().OpenHandle(), 0);
    ASSERT_EQ(opened.Save(), 0);
    EXPECT_NE(opened.GetEntry().OpenHandle(), 0);
}

}  // namespace
