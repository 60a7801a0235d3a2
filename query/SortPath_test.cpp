// The sort dialog on the sample database: a sort by two fields built with
// its buttons, applied in record entry and seen in the records' order,
// then kept under a name and opened again; and the dialog's entries read
// from a spec by level, a field never twice.
#include "query/QueryTesting.h"

#include "documents/Constants.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "query/Constants.h"
#include "query/SortSpecDlg.h"

namespace querytest {
namespace {

using namespace query;

class SortPath : public QueryTest {
protected:
    // Picks the field in the dialog's field list and presses Add.
    void Add(cSortSpecDlg& dialog, const char* field)
    {
        cListBox* fields = dialog.FindListItem(sortdlg::kFieldList);
        const int32_t index = fields->FindStringExact(-1, field);
        ASSERT_GE(index, 0) << field;
        fields->SetCurSel(index);
        dialog.DoCommand(sortdlg::kAdd);
    }
};

// The sample's rows by state, then by hire date latest first.
const std::vector<std::string> kByStateThenLatestHired = {
    "Lena Okafor", "Marcus Webb", "Grace Holm", "Tomas Reyes", "Ada Byrne", "Felix Moreau",
    "Owen Gallagher", "Hannah Kim", "Yuki Tanabe", "Priya Nair", "Daniel Ortiz", "Sofia Brandt"};

TEST_F(SortPath, ASortOfTwoFieldsBuiltInTheDialogOrdersTheRecordsAndIsKeptByName)
{
    OpenSample();
    testkit::Screenshot shown;
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        Add(dialog, "State");
        Add(dialog, "Hired");
        dialog.DoCommand(sortdlg::kDescending);
        EXPECT_EQ(dialog.FindListItem(sortdlg::kFieldList)->FindStringExact(-1, "State"), -1)
            << "a field sorted by is no longer offered";
        shown = testkit::WriteScreenshot(*dialog.GetWindow(), "sort-dialog");
        WhenUp<cSaveAsTaskDlg>([](cSaveAsTaskDlg& save) {
            cEditField* name = save.FindEditItem(taskdlg::kNameEdit);
            name->SetSel(0, -1);
            name->ReplaceSelection("By state");
            save.DoCommand(taskdlg::kOk);
        });
        dialog.DoCommand(sortdlg::kSaveAs);
        dialog.DoCommand(kCmdOk);
    });
    Choose(kCmdSortSpec);
    EXPECT_FALSE(shown.IsEmpty());
    ASSERT_NE(EntryManager().GetRecordSet()->GetResultSet(), nullptr);
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kByStateThenLatestHired);
    EXPECT_EQ(SavedNames(eng::catalogkind::kSort), std::vector<std::string>{"By state"});

    // The saved sort opens in a new dialog with its entries.
    cSortSpecDlg fresh(nullptr, Session(), nullptr);
    ASSERT_EQ(fresh.GetSavedSpec().ReadFromCatalog("By state", 0, 0), 0);
    fresh.LoadFromSpec(fresh.GetSpec());
    using Entry = cSortSpecDlg::cSortEntry;
    EXPECT_EQ(fresh.GetEntries(), (std::vector<Entry>{{Field("State"), true}, {Field("Hired"), false}}));
}

TEST_F(SortPath, EntriesComeInLevelOrderAndAFieldIsSortedByOnce)
{
    OpenSample();
    cSortSpec spec(&Session());
    spec.WriteFieldEntry({3, true}, Field("Name"));
    spec.WriteFieldEntry({1, false}, Field("City"));
    spec.WriteFieldEntry({2, true}, Field("Salary"));
    cSortSpecDlg dialog(nullptr, Session(), &spec);
    using Entry = cSortSpecDlg::cSortEntry;
    EXPECT_EQ(dialog.GetEntries(),
              (std::vector<Entry>{{Field("City"), false}, {Field("Salary"), true}, {Field("Name"), true}}));
    EXPECT_FALSE(dialog.AddField(Field("City")));
    EXPECT_TRUE(dialog.AddField(Field("State")));
    dialog.RemoveAt(0);
    dialog.WriteListsToSpec();
    EXPECT_EQ(dialog.GetSpec().GetFieldLevel(Field("Salary")), 1);
    EXPECT_EQ(dialog.GetSpec().GetFieldLevel(Field("State")), 3);
    EXPECT_FALSE(dialog.GetSpec().FieldHasEntry(Field("City"))) << "a removed field no longer sorts";
}

}  // namespace
}  // namespace querytest
