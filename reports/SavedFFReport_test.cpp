// The free-form report definition in the catalog: its body comes back byte
// for byte, its members as they were written, fields that are gone are
// marked or dropped, and Reset and Assign give what they promise.
#include "reports/SavedFFReport.h"

#include "engine/CatalogStreamContext.h"
#include "engine/SessionTestFixture.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/TextObject.h"
#include "reports/ReportField.h"
#include "platform/kssclutl/Stream.h"
#include "printing/PrinterInfo.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// An id that the fixture's database of two fields does not contain.
constexpr uint16_t kGoneField = 0x6000;

class SavedFFReportTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("reports.kdb", {{"State", eng::fieldtype::kText}, {"Name", eng::fieldtype::kText}});
        // Kept as the unsigned 16-bit value that break fields and saved columns hold.
        state = uint16_t(FieldAt(*session, 0));
    }

    Bytes Body(cSavedFFReport& report)
    {
        cMemoryStream stream;
        {
            cCatalogStreamContext context(stream, session.get());
            report.WriteBody(context);
        }
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Gives a report two references of each sort, one to a field that exists and one to a field
    // that does not, so a read shows both outcomes side by side.
    void Fill(cSavedFFReport& report)
    {
        report.GetOptions().countEmptyValues = 1;
        report.GetOptions().optionWord2 = 7;
        BuildDefaultParts(report.GetParts(), 40);
        for (uint16_t field : {state, kGoneField}) {
            auto group = std::make_unique<cFFPart>(kPartGroupHeader, cPixelRect{{0, 0, kPartWidth, 30}});
            group->GetRecord().breakField = field;
            // The second group header goes in behind the first, so the one on State ends at index
            // 1 and the one on the gone field at index 2.
            report.GetParts().InsertPart(report.GetParts().GetInsertPosition(kPartGroupHeader), std::move(group));
            report.GetColumns().Append(std::make_unique<cFFSavedColumn>(field, 0, 1, 0));
        }
    }

    uint16_t state = 0;
    testkit::FakePrinters printers;
};

TEST_F(SavedFFReportTest, TheBodyComesBackByteForByteWithEveryMember)
{
    cSavedFFReport written(*session);
    Fill(written);
    // Goes through the catalog so that the read ends with the check of the fields, which marks and
    // drops what is gone.
    ASSERT_EQ(written.WriteToCatalog("Staff", 1, 0), 0);

    cSavedFFReport read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Staff", 0, 0), 0);
    EXPECT_EQ(read.GetEntry().Kind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(read.GetOptions().countEmptyValues, 1);
    EXPECT_EQ(read.GetOptions().optionWord2, 7);
    // Three default parts (page header, record, page footer) and the two group headers. The part
    // of the gone field is still counted, since it is only marked.
    ASSERT_EQ(read.GetParts().Count(), 5);
    const std::vector<uint16_t> kinds = {kPartPageHeader, kPartGroupHeader, kPartGroupHeader, kPartRecord,
                                         kPartPageFooter};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(read.GetParts().At(i)->GetRecord().kind, kinds[size_t(i)]) << i;
        // Marking a group as missing must not move or resize it.
        EXPECT_EQ(read.GetParts().At(i)->GetRect(), written.GetParts().At(i)->GetRect()) << i;
    }
    // The group on a field the database does not have is marked, and its
    // sort column dropped.
    EXPECT_EQ(read.GetParts().At(1)->GetRecord().breakField, state);
    EXPECT_EQ(read.GetParts().At(2)->GetRecord().breakSource, kBreakMissing);
    EXPECT_EQ(read.GetParts().At(2)->GetRecord().breakField, 0);
    // Two columns were written; only the one on State is left.
    ASSERT_EQ(read.GetColumns().Count(), 1);
    EXPECT_EQ(read.GetColumns().At(0)->field, state);

    // Written without the gone field, the read one gives the same bytes again.
    cSavedFFReport plain(*session);
    // The first report cannot serve for comparing bytes, since reading changed its gone group and
    // dropped a column. This one refers only to State, so reading it alters nothing.
    BuildDefaultParts(plain.GetParts(), 40);
    plain.GetColumns().Append(std::make_unique<cFFSavedColumn>(state, 0, 0, kSortByKeyword));
    ASSERT_EQ(plain.WriteToCatalog("Plain", 1, 0), 0);
    cSavedFFReport again(*session);
    ASSERT_EQ(again.ReadFromCatalog("Plain", 0, 0), 0);
    EXPECT_EQ(Body(again), Body(plain));
}

TEST_F(SavedFFReportTest, ResetEmptiesAndAssignCopiesDeeply)
{
    cSavedFFReport report(*session);
    Fill(report);
    cSavedFFReport copy(*session);
    copy.Assign(report);
    // The copy also holds the group and the column of the gone field: Assign copies them as they
    // are, and only a read checks fields.
    EXPECT_EQ(Body(copy), Body(report));
    // Moves a part of the source by 5 after copying. If the two definitions shared their parts,
    // the copy's would move along and the rectangles would still be equal.
    report.GetParts().At(0)->Offset(0, 5);
    EXPECT_NE(copy.GetParts().At(0)->GetRect(), report.GetParts().At(0)->GetRect());

    // The kind survives a reset, while the parts, columns and options go back to those of a new
    // definition.
    report.Reset();
    EXPECT_EQ(report.GetEntry().Kind(), eng::catalogkind::kFreeFormReport);
    EXPECT_EQ(report.GetParts().Count(), 0);
    EXPECT_EQ(report.GetColumns().Count(), 0);
    EXPECT_EQ(report.GetOptions().countEmptyValues, 0);
}

TEST_F(SavedFFReportTest, DerivedFormulasAreStoredInTheEnginesFormAndReadBackAsTyped)
{
    // Both formulas name fields, so their stored form differs from what was typed; the test relies
    // on this when it looks for the typed text in the body.
    const char* formulas[] = {"State + \"!\"", "Name + State"};
    cSavedFFReport report(*session);
    cGraphicList& layout = report.GetLayout();
    // The derived field last in the list is converted as well as the first.
    for (uint16_t i = 0; i < 2; ++i) {
        // The two fields lie 30 apart and get the numbers 10 and 20.
        auto derived = std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, cRect::FromSize(0, 30 * i, 80, 18));
        reportfield::MakeDerivedField(*derived, uint16_t(10 * (i + 1)), cString(formulas[i]));
        layout.Append(std::move(derived));
        // A text object between the two derived fields makes the conversion pass over an object of
        // another class and still reach the last one.
        if (i == 0)
            layout.Append(std::make_unique<cTextObject>(&layout, cDrawAttributes{}, cRect::FromSize(0, 10, 80, 18),
                                                        cString("between")));
    }
    const Bytes body = Body(report);
    // Looks for the text as plain bytes anywhere in the body.
    const auto holds = [&body](const std::string& text) {
        return std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
    };
    // Shows that text written unconverted can be found this way; without it, the checks below that
    // a formula is absent would prove little.
    EXPECT_TRUE(holds("between"));
    // Gives an empty text when the list has fewer derived fields than asked for, so a lost field
    // fails the comparison instead of reading past the end.
    const auto formulaOf = [](cGraphicList& list, size_t at) {
        std::vector<std::string> texts;
        reportfield::ForEachFieldOfClass(list, eReportFieldClass::Derived,
                                         [&texts](const cDisplayField& field) {
                                             texts.push_back(reportfield::Formula(field).Bytes());
                                         });
        return at < texts.size() ? texts[at] : std::string();
    };
    for (size_t i = 0; i < 2; ++i) {
        // The typed formula must be absent from the bytes yet present in the layout afterwards:
        // converted for the write, then turned back.
        EXPECT_FALSE(holds(formulas[i])) << formulas[i];
        // What the write converted it gives back.
        EXPECT_EQ(formulaOf(layout, i), formulas[i]);
    }
    // A second write of the same report, which starts from the formulas the first one gave back.
    ASSERT_EQ(report.WriteToCatalog("Derived", 1, 0), 0);
    cSavedFFReport read(*session);
    ASSERT_EQ(read.ReadFromCatalog("Derived", 0, 0), 0);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(formulaOf(read.GetLayout(), i), formulas[i]);
}

}  // namespace

// A field hidden from a group counts for the report wherever the report
// refers to it: shown in its layout, summed, named by a derived column's
// formula, broken on by a group part, sorted by; and the group's member
// cannot read such a report, while the administrator can.
TEST_F(SavedFFReportTest, AFieldHiddenFromAGroupCountsWhereverTheReportRefersToIt)
{
    // Uses a database of its own, because it is opened in turn by its creator, the administrator
    // and a member of the restricted group.
    const std::string path = PathOf("staff.kdb");
    uint8_t staff = 0;
    eng::FieldId name = 0, salary = 0;
    {
        cEngineSession admin(path.c_str());
        ASSERT_EQ(admin.CreateNewDatabase(), 0);
        cEngineDatabase& database = *admin.GetDatabase();
        for (const char* field : {"Name", "Salary"}) {
            eng::FieldFormat format;
            format.type = eng::fieldtype::kText;
            eng::FieldId id = 0;
            ASSERT_EQ(database.CopyStructure(field, 0, format, id), 0);
        }
        ASSERT_EQ(database.CommitDesignChanges(), 0);
        // The ids are looked up by name after the commit instead of taken from CopyStructure.
        name = database.FindFieldByName("Name");
        salary = database.FindFieldByName("Salary");
        staff = enginetest::MakeStaffWhoMayNotSee(database, salary, "0000011");
        admin.Close();
    }
    // Group numbers count from 1 and bits from 0: group 1 has 0x01, group 3 has 0x04.
    const uint8_t staffBit = uint8_t(1u << (staff - 1));
    // Appends an empty field and returns it for the case to fill in. The cast is sure to succeed
    // because the tail is the field just appended.
    const auto field = [](cSavedFFReport& report) -> cDisplayField& {
        cGraphicList& layout = report.GetLayout();
        layout.Append(std::make_unique<cDisplayField>(&layout, cDrawAttributes{}, cRect{8, 8, 100, 26}));
        return *dynamic_cast<cDisplayField*>(layout.GetTail());
    };
    // The place is both the message of a failed check and the report's name in the catalog, so no
    // two cases may share one. The first case is the control: it refers only to Name, which is
    // hidden from nobody here.
    const struct {
        const char* place;
        std::function<void(cSavedFFReport&)> refer;
        bool hidden;
    } cases[] = {
        {"a field of another name", [&](cSavedFFReport& r) { reportfield::MakeDatabaseField(field(r), name, 10); },
         false},
        {"a layout field", [&](cSavedFFReport& r) { reportfield::MakeDatabaseField(field(r), salary, 10); }, true},
        {"a summary", [&](cSavedFFReport& r) { reportfield::MakeSummaryField(field(r), salary, 0, 1); }, true},
        {"a derived column",
         [&](cSavedFFReport& r) { reportfield::MakeDerivedField(field(r), 20, cString("[Salary] + 1")); }, true},
        {"a group part",
         [&](cSavedFFReport& r) {
             // The part alone refers to Salary; no layout field does, so the flag can only come
             // from the break field.
             auto part = std::make_unique<cFFPart>(kPartGroupHeader, cPixelRect{{0, 0, kPartWidth, 30}});
             part->GetRecord().breakField = uint16_t(salary);
             r.GetParts().InsertPart(r.GetParts().GetInsertPosition(kPartGroupHeader), std::move(part));
         },
         true},
        {"the sort", [&](cSavedFFReport& r) { r.GetColumns().Append(std::make_unique<cFFSavedColumn>(salary, 0, 1, 0)); },
         true},
    };
    {
        enginetest::MemberSession admin(path.c_str(), "ADMIN", "Secret1");
        ASSERT_EQ(admin.Open(), 0);
        for (const auto& c : cases) {
            cSavedFFReport report(admin);
            BuildDefaultParts(report.GetParts(), 40);
            c.refer(report);
            // Taken from the report in memory, before it is saved, and only for the staff group's
            // bit; bits of other groups do not matter here.
            EXPECT_EQ((report.GetDependencyFlags() & staffBit) != 0, c.hidden) << c.place;
            ASSERT_EQ(report.WriteToCatalog(c.place, 1, 0), 0) << c.place;
            // Read with a new definition, so that the result comes from the catalog alone. The
            // administrator must succeed with the flagged reports too.
            cSavedFFReport read(admin);
            EXPECT_EQ(read.ReadFromCatalog(c.place, 0, 0), 0) << "the administrator reads " << c.place;
        }
        admin.Close();
    }
    // Opened after the administrator's session has closed, on the reports it saved.
    enginetest::MemberSession clerk(path.c_str(), "CLERK", "Ledger");
    ASSERT_EQ(clerk.Open(), 0);
    for (const auto& c : cases) {
        cSavedFFReport read(clerk);
        // The same table decides the outcome: a report that refers to Salary in one place only is
        // refused as a whole, and the control opens with status 0.
        EXPECT_EQ(read.ReadFromCatalog(c.place, 0, 0), c.hidden ? eng::status::kNotPermitted : 0) << c.place;
    }
    clerk.Close();
}
