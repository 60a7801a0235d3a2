/*
 * Checks that saved specifications come back whole from the catalog, and that copying, resetting
 * and replacing them follow the ownership rules. Before each test the fixture makes a new database
 * with two text fields and a number field, and keeps their ids for the helpers that fill and check
 * an item. The main test drives a table of cases through fill, write, read, check, copy and check
 * again. The other tests each take one rule: the exact bytes of an export body, an empty options
 * block, Reset, the words kept in the entry, and which object a setter deletes.
 */
#include "engine/SavedSpec.h"

#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::Golden;
using enginetest::SessionTest;
using Bytes = std::vector<uint8_t>;

class SavedSpecs : public SessionTest {
protected:
    // The three ids follow the order of the field list passed to CreateDatabase, so a field added
    // there must go at the end or the indexes below must change with it.
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("saved.kdb", {{"Name", eng::fieldtype::kText},
                                               {"City", eng::fieldtype::kText},
                                               {"Age", eng::fieldtype::kNumber}});
        name = FieldAt(*session, 0);
        city = FieldAt(*session, 1);
        age = FieldAt(*session, 2);
    }

    // Runs WriteBody against a memory stream, so a test sees the body bytes without a catalog
    // entry around them. The bytes are copied out because the stream ends with the function.
    Bytes BodyOf(cCatalogItem& item)
    {
        cMemoryStream stream;
        cCatalogStreamContext context(stream, session.get());
        item.WriteBody(context);
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Takes the base class, so the retrieve-and-sort item and the update, export and copy items
    // derived from it share one filling. The inverted flag is left alone on purpose of the check:
    // ExpectRetrieveSort wants it still 0 while match-any is 1, which would show the two flags
    // being swapped.
    void FillRetrieveSort(cSavedRetrieveSortSpec& item)
    {
        item.GetSpec().SetMatchAny(1);
        item.GetSpec().SetFieldText(name, "=Ada");
        item.GetSortSpec().SetFieldLevel(city, 1);
    }

    // Must mirror FillRetrieveSort. The name field has retrieve text but no sort level, so the
    // last check shows that the entries of one specification do not turn up in the other.
    void ExpectRetrieveSort(cSavedRetrieveSortSpec& item)
    {
        EXPECT_EQ(item.GetSpec().GetInverted(), 0);
        EXPECT_EQ(item.GetSpec().GetMatchAny(), 1);
        EXPECT_EQ(Text(item.GetSpec(), name), "=Ada");
        EXPECT_EQ(item.GetSortSpec().GetFieldLevel(city), 1);
        EXPECT_EQ(item.GetSortSpec().FieldHasEntry(name), 0);
    }

    eng::FieldId name = 0;
    eng::FieldId city = 0;
    eng::FieldId age = 0;
};

TEST_F(SavedSpecs, EachSavedSpecificationComesBackFromTheCatalog)
{
    // One item class under test. The functions pass the base type so that the loop can treat the
    // classes alike; fill and check cast back by reference, which throws std::bad_cast if make
    // built another class.
    struct Case {
        uint16_t kind;
        std::function<std::unique_ptr<cCatalogItem>()> make;
        std::function<void(cCatalogItem&)> fill;
        std::function<void(cCatalogItem&)> check;
    };
    const Case cases[] = {
        {eng::catalogkind::kRetrieve, [&] { return std::make_unique<cSavedRetrieveSpec>(*session); },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedRetrieveSpec&>(item);
             saved.GetSpec().SetInverted(1);
             saved.GetSpec().SetFieldText(city, "=Oslo");
         },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedRetrieveSpec&>(item);
             EXPECT_EQ(saved.GetSpec().GetInverted(), 1);
             EXPECT_EQ(Text(saved.GetSpec(), city), "=Oslo");
         }},
        {eng::catalogkind::kSort, [&] { return std::make_unique<cSavedSortSpec>(*session); },
         [&](cCatalogItem& item) { dynamic_cast<cSavedSortSpec&>(item).GetSpec().SetFieldAscending(age, 0); },
         [&](cCatalogItem& item) {
             // Only the direction was set, never a level, and the field is still expected to hold
             // sort level 1, descending.
             EXPECT_EQ(dynamic_cast<cSavedSortSpec&>(item).GetSpec().ReadFieldEntry(age), (cSortLevel{1, false}));
         }},
        {eng::catalogkind::kRetrieve, [&] { return std::make_unique<cSavedRetrieveSortSpec>(*session); },
         [&](cCatalogItem& item) { FillRetrieveSort(dynamic_cast<cSavedRetrieveSortSpec&>(item)); },
         [&](cCatalogItem& item) { ExpectRetrieveSort(dynamic_cast<cSavedRetrieveSortSpec&>(item)); }},
        {eng::catalogkind::kMassUpdate, [&] { return std::make_unique<cSavedUpdateSpec>(*session); },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedUpdateSpec&>(item);
             FillRetrieveSort(saved);
             saved.GetUpdateSpec().SetRunsRecordStep(1);
             saved.GetUpdateSpec().SetFieldText(age, "Age + 1");
         },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedUpdateSpec&>(item);
             ExpectRetrieveSort(saved);
             // Only the record step was switched on, so the pair 0 and 1 tells the two flags of
             // the update spec apart after the read.
             EXPECT_EQ(saved.GetUpdateSpec().RunsEntryProgram(), 0);
             EXPECT_EQ(saved.GetUpdateSpec().RunsRecordStep(), 1);
             EXPECT_EQ(Text(saved.GetUpdateSpec(), age), "Age + 1");
         }},
        {eng::catalogkind::kExport, [&] { return std::make_unique<cSavedExportSpec>(*session); },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedExportSpec&>(item);
             FillRetrieveSort(saved);
             saved.GetExportSpec().SetFieldText(name, "1");
             // Options of two chunks.
             saved.GetOptions().Assign(Bytes(60000, 0x5A));
         },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedExportSpec&>(item);
             ExpectRetrieveSort(saved);
             EXPECT_EQ(Text(saved.GetExportSpec(), name), "1");
             EXPECT_EQ(Bytes(saved.GetOptions().Bytes().begin(), saved.GetOptions().Bytes().end()),
                       Bytes(60000, 0x5A));
         }},
        {eng::catalogkind::kKind18, [&] { return std::make_unique<cSavedKind18Item>(*session); },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedKind18Item&>(item);
             saved.GetSpec().SetFieldText(city, "x");
             saved.GetBlock().Assign(Bytes{1, 2, 3});
         },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedKind18Item&>(item);
             EXPECT_EQ(Text(saved.GetSpec(), city), "x");
             EXPECT_EQ(Bytes(saved.GetBlock().Bytes().begin(), saved.GetBlock().Bytes().end()), (Bytes{1, 2, 3}));
         }},
        {eng::catalogkind::kCopy, [&] { return std::make_unique<cSavedCopySpec>(*session); },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedCopySpec&>(item);
             FillRetrieveSort(saved);
             saved.GetCopySpec().SetFieldNumber(age, 3);
         },
         [&](cCatalogItem& item) {
             auto& saved = dynamic_cast<cSavedCopySpec&>(item);
             ExpectRetrieveSort(saved);
             // The copy spec was filled through SetFieldNumber with 3, and its field text reads
             // back as the digits.
             EXPECT_EQ(Text(saved.GetCopySpec(), age), "3");
         }},
    };
    // The cases share one database and the name "Saved". Two of them also share kind 8, so the
    // second of these is written when an entry of that kind and name is already there, and its
    // read must bring back the later contents, sort level included.
    for (const Case& c : cases) {
        const auto written = c.make();
        EXPECT_EQ(written->GetKind(), c.kind);
        c.fill(*written);
        ASSERT_EQ(written->WriteToCatalog("Saved", 1, 0), 0) << c.kind;
        // A fresh item is read into, so whatever the check finds came from the catalog and not
        // from the filling.
        const auto read = c.make();
        ASSERT_EQ(read->ReadFromCatalog("Saved", 0, eng::findmode::kPlain), 0) << c.kind;
        c.check(*read);
        // A copy takes the specifications and the entry.
        const auto copied = c.make();
        // CopyFrom is not virtual, so the call must be made on the exact class. Update, export and
        // copy items are retrieve-and-sort items too; without the test for kind 8 they would stop
        // at this branch, copy only the base part and fail the check. A plain retrieve item has
        // kind 8 as well, but fails the cast and reaches the last branch.
        if (auto* retrieve = dynamic_cast<cSavedRetrieveSortSpec*>(copied.get()); retrieve && c.kind == 8)
            retrieve->CopyFrom(dynamic_cast<cSavedRetrieveSortSpec&>(*read));
        else if (auto* update = dynamic_cast<cSavedUpdateSpec*>(copied.get()))
            update->CopyFrom(dynamic_cast<cSavedUpdateSpec&>(*read));
        else if (auto* exported = dynamic_cast<cSavedExportSpec*>(copied.get()))
            exported->CopyFrom(dynamic_cast<cSavedExportSpec&>(*read));
        else if (auto* kind18 = dynamic_cast<cSavedKind18Item*>(copied.get()))
            kind18->CopyFrom(dynamic_cast<cSavedKind18Item&>(*read));
        else if (auto* copy = dynamic_cast<cSavedCopySpec*>(copied.get()))
            copy->CopyFrom(dynamic_cast<cSavedCopySpec&>(*read));
        else if (auto* sort = dynamic_cast<cSavedSortSpec*>(copied.get()))
            sort->CopyFrom(dynamic_cast<cSavedSortSpec&>(*read));
        else
            dynamic_cast<cSavedRetrieveSpec&>(*copied).CopyFrom(dynamic_cast<cSavedRetrieveSpec&>(*read));
        c.check(*copied);
        EXPECT_EQ(copied->GetEntry().StoredPosition(), read->GetEntry().StoredPosition()) << c.kind;
        EXPECT_EQ(copied->GetName(), "Saved");
    }
}

TEST_F(SavedSpecs, TheExportBodyIsTheGoldenBytes)
{
    cSavedExportSpec item(*session);
    item.GetOptions().Assign(Bytes{0x01, 0x00, ';', ','});
    item.GetSpec().SetMatchAny(1);
    item.GetSpec().SetFieldText(name, "=Ada");
    // The export and sort specs were left empty, so the stored bytes also fix how empty
    // specifications are written.
    EXPECT_EQ(BodyOf(item), Golden("body-export.bin"));

    cSavedExportSpec read(*session);
    const auto stream = streamtesting::StreamOf(Golden("body-export.bin"));
    EXPECT_EQ(read.ReadBodyFrom(*stream), 4u);
    EXPECT_EQ(Bytes(read.GetOptions().Bytes().begin(), read.GetOptions().Bytes().end()),
              (Bytes{0x01, 0x00, ';', ','}));
    EXPECT_EQ(Text(read.GetSpec(), name), "=Ada");
    EXPECT_EQ(read.GetSpec().GetMatchAny(), 1);
}

TEST_F(SavedSpecs, AnEmptyBlockLeavesNoTraceInTheBody)
{
    cSavedExportSpec item(*session);
    Bytes body = BodyOf(item);
    // Export spec, retrieve spec, sort spec, end byte: no block between.
    EXPECT_EQ(body[0], kStreamIdExportSpec);
    // The empty export spec takes bytes 0 to 3. A block would put its own class id at byte 4,
    // where the retrieve spec's id is expected instead.
    EXPECT_EQ(body[4], kStreamIdRetrieveSpec);
    ASSERT_EQ(item.WriteToCatalog("No options", 1, 0), 0);

    cSavedExportSpec read(*session);
    // The item holds a byte before the Reset, so a length of 0 at the end shows that nothing of
    // the earlier options is left after reading a body that has no block.
    read.GetOptions().Assign(Bytes{9});
    read.Reset();
    ASSERT_EQ(read.ReadFromCatalog("No options", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(read.GetOptions().GetLength(), 0u);
}

TEST_F(SavedSpecs, ResetClearsTheSpecificationsAndTheEntryButNotTheKind)
{
    cSavedUpdateSpec item(*session);
    FillRetrieveSort(item);
    item.GetUpdateSpec().SetRunsEntryProgram(1);
    item.GetUpdateSpec().SetFieldText(age, "0");
    ASSERT_EQ(item.WriteToCatalog("Update", 1, 0), 0);
    item.Reset();
    EXPECT_EQ(item.GetKind(), eng::catalogkind::kMassUpdate);
    EXPECT_EQ(item.IsStored(), 0);
    EXPECT_EQ(item.GetSpec().GetMatchAny(), 0);
    EXPECT_EQ(item.GetSpec().FieldHasText(name), 0);
    EXPECT_EQ(item.GetSortSpec().FieldHasEntry(city), 0);
    EXPECT_EQ(item.GetUpdateSpec().RunsEntryProgram(), 0);
    EXPECT_EQ(item.GetUpdateSpec().FieldHasText(age), 0);

    cSavedKind18Item kind18(*session);
    // Reset replaces the block object, so this reference is good only until then; the check
    // afterwards asks for the block again.
    cPersistentBlock& before = kind18.GetBlock();
    before.Assign(Bytes{1});
    kind18.Reset();
    EXPECT_EQ(kind18.GetBlock().GetLength(), 0u);
}

TEST_F(SavedSpecs, CatalogWordsTravelInTheEntry)
{
    cSavedUpdateSpec item(*session);
    item.GetSpec().SetCatalogWord(0x1234);
    ASSERT_EQ(item.WriteToCatalog("Words", 1, 0), 0);
    EXPECT_EQ(item.GetEntry().SecondId(), 0x1234);

    cSavedUpdateSpec read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Words", 0, eng::findmode::kPlain), 0);
    EXPECT_EQ(read.GetSpec().GetCatalogWord(), 0x1234);
    // The update spec's word is the entry's number.
    EXPECT_EQ(read.GetUpdateSpec().GetCatalogWord(), read.GetEntry().EntryId());
    // Without this, the comparison above could pass with both words 0.
    EXPECT_NE(read.GetEntry().EntryId(), 0);
}

TEST_F(SavedSpecs, SettersReplaceAndDeleteOnlyAnotherObject)
{
    cSavedRetrieveSortSpec item(*session);
    cSortSpec* held = &item.GetSortSpec();
    // Two unique_ptrs name the same object here. The setter must let go of the one passed in
    // without deleting, or the item would be left with a dead pointer.
    item.SetSortSpec(std::unique_ptr<cSortSpec>(held));
    EXPECT_EQ(&item.GetSortSpec(), held);
    held->SetFieldLevel(age, 2);  // still alive
    auto other = std::make_unique<cSortSpec>(session.get());
    cSortSpec* replacement = other.get();
    item.SetSortSpec(std::move(other));
    EXPECT_EQ(&item.GetSortSpec(), replacement);
    // Passing null keeps the present object, so GetSortSpec, which dereferences without a test,
    // still has one to return.
    item.SetSortSpec(nullptr);
    EXPECT_EQ(&item.GetSortSpec(), replacement);
}

}  // namespace
