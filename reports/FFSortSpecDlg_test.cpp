// The report's sort dialog against its template: the entries loaded from
// the saved columns (a derived column no longer on the layout dropped),
// the fields still offered, the option buttons of each kind of entry, the
// keyword kind kept only on the first entry (unchecking, moving and saving
// clear it), adding after the selected entry, a sort kept in the catalog
// picked and the report's own sort brought back, Clear, and the saved
// columns written only on OK.
#include "reports/FFSortSpecDlg.h"
#include "reports/ReportDialogTesting.h"

#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/win/Constants.h"

namespace reportdlgtest {
namespace {

using S = cFFSortSpecDlg;

// A saved column in comparable form, with the field given by name so that the expected sorts can
// be read in the tests. The values stand in the order field, derived column, ascending, kind.
struct Saved {
    std::string field;  // empty: the derived column
    uint16_t column;
    uint16_t ascending;
    uint16_t kind;
    bool operator==(const Saved&) const = default;
};

// Every test has derived column 30 on the layout, labelled "Count * 2", next to the default
// fields. Save and Stored translate between the report's saved columns and the Saved form, and the
// static helpers drive a running dialog.
class SortDialog : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        AddDerived(30, "Count * 2");
    }
    // Starts from an empty list, so a test can call it again for each case without leftovers of
    // the previous one.
    void Save(const std::vector<Saved>& saved)
    {
        columns = cFFSavedColumnList();
        for (const Saved& s : saved)
            columns.Append(std::make_unique<cFFSavedColumn>(s.field.empty() ? 0 : Id(s.field.c_str()), s.column, s.ascending,
                                                            s.kind));
    }
    // Turns field numbers back into names by looking through the default fields. A column without
    // a field keeps the empty name, which matches how Save takes it.
    std::vector<Saved> Stored() const
    {
        std::vector<Saved> stored;
        for (int32_t i = 0; i < columns.Count(); ++i) {
            const cFFSavedColumn& c = *columns.At(i);
            std::string name;
            for (const FieldSpec& spec : DefaultFields())
                if (c.field && Id(spec.name) == c.field)
                    name = spec.name;
            stored.push_back({name, c.derivedColumn, c.ascending, c.sortKind});
        }
        return stored;
    }
    // The texts as listed, including the mark for kind or direction, so a test checks the marks
    // along with the order.
    static std::vector<std::string> Rows(cDialog& d, uint16_t list)
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < d.FindListItem(list)->GetCount(); ++i)
            rows.push_back(d.FindListItem(list)->ItemText(i).Bytes());
        return rows;
    }
    // The row is set first because the dialog's handler reads the current selection. The handler
    // is called directly, so the dialog reacts as it does to a choice in the list.
    static void Select(cDialog& d, uint16_t list, int32_t row)
    {
        d.FindListItem(list)->SetCurSel(row);
        d.OnListNotify(d.FindListItem(list));
    }
    static bool On(cDialog& d, uint16_t id) { return d.FindItem(id)->IsEnabled(); }
    // Clicks the box as the user would: its state flips, then its command.
    static void Click(S& d, uint16_t box)
    {
        // The order matters: ApplyEntryOption reads the box when the command arrives and has to
        // find the new state.
        d.SetItemCheck(box, !d.IsItemChecked(box));
        d.DoCommand(box);
    }
};

TEST_F(SortDialog, TheEntriesComeFromTheSavedColumnsAndGoBackOnlyOnOk)
{
    Save({{"Name", 0, 1, 0}, {"", 30, 0, 0}, {"", 99, 1, 0}, {"Hired", 0, 1, kSortByMonth}});
    const std::vector<Saved> before = Stored();
    // Cancel goes first, so the OK run starts from the same four saved columns, and the comparison
    // after Cancel proves that loading alone writes nothing.
    for (uint16_t close : {uint16_t(kCmdCancel), uint16_t(kCmdOk)}) {
        SCOPED_TRACE(close);
        std::vector<std::string> sorted, fields, saved;
        uint16_t radio = 0;
        // The steps are handed over before the dialog is run, because the run returns only once
        // the dialog has closed. The texts are copied out and compared afterwards.
        WhenUp<S>([&](S& d) {
            sorted = Rows(d, S::kSortList);
            fields = Rows(d, S::kFieldList);
            saved = Rows(d, S::kSavedSorts);
            radio = d.GetSelectedRadio(S::kAscending);
            d.DoCommand(close);
        });
        EXPECT_EQ(RunFFSortSpecDlg(nullptr, *owner, columns), close == kCmdOk);
        // The marks show the rules of ShowLists: Name is ascending without a kind and has none,
        // column 30 is descending, and Hired shows its month kind.
        EXPECT_EQ(sorted, (std::vector<std::string>{"Name", "30: Count * 2   (descending)", "Hired   (by month)"}))
            << "column 99 is not on the layout";
        // What is left are the default fields not in the sort; derived column 30 is missing here
        // because it is an entry.
        EXPECT_EQ(fields, (std::vector<std::string>{"Count", "Salary", "Start", "Active"})) << "no picture";
        EXPECT_EQ(saved, std::vector<std::string>{"(This report's sort)"});
        // Loading selects the last entry, Hired, so its month button is the one on.
        EXPECT_EQ(radio, S::kByMonth);
        if (close == kCmdCancel) {
            EXPECT_EQ(Stored(), before);
        }
    }
    // Column 99 was dropped on loading, so OK writes three columns where four were saved.
    EXPECT_EQ(Stored(), (std::vector<Saved>{{"Name", 0, 1, 0}, {"", 30, 0, 0}, {"Hired", 0, 1, kSortByMonth}}));
}

// The second half checks that choices reach the selected entry. Walking through the rows sets the
// buttons many times, and the final comparison shows that this changed none of the entries.
TEST_F(SortDialog, EachKindOfEntryOffersItsOptions)
{
    // Active is a yes/no field and would offer the keyword box in first place; here its position
    // alone keeps the box off.
    Save({{"Name", 0, 1, 0}, {"Hired", 0, 1, 0}, {"Count", 0, 1, 0}, {"", 30, 1, 0}, {"Active", 0, 1, 0}});
    const struct {
        int32_t row;
        bool keyword, month;
    } cases[] = {
        {0, true, false},   // text, first
        {1, false, true},   // a date
        {2, false, false},  // a number
        {3, false, false},  // a derived column of no known type
        {4, false, false},  // yes/no, not first
    };
    WhenUp<S>([&](S& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            Select(d, S::kSortList, c.row);
            EXPECT_EQ(On(d, S::kKeyword), c.keyword);
            EXPECT_EQ(On(d, S::kByMonth), c.month);
            EXPECT_EQ(On(d, S::kByYear), c.month);
            EXPECT_TRUE(On(d, S::kAscending) && On(d, S::kDescending));
        }
        Select(d, S::kSortList, 1);
        // Selecting the button runs its command, so this has the effect of a click: row 1, Hired,
        // gets the year kind.
        d.SelectRadioButton(S::kByYear);
        Select(d, S::kSortList, 2);
        // Count in row 2 becomes descending, which is stored as ascending 0.
        d.SelectRadioButton(S::kDescending);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFSortSpecDlg(nullptr, *owner, columns);
    EXPECT_EQ(Stored(), (std::vector<Saved>{{"Name", 0, 1, 0},
                                            {"Hired", 0, 1, kSortByYear},
                                            {"Count", 0, 0, 0},
                                            {"", 30, 1, 0},
                                            {"Active", 0, 1, 0}}));
}

TEST_F(SortDialog, TheKeywordKindStaysOnlyOnTheFirstEntry)
{
    // Each case gives the saved columns at the start, what is done in the dialog, and the saved
    // columns expected after OK.
    const struct {
        const char* what;
        std::vector<Saved> start;
        std::function<void(S&)> act;
        std::vector<Saved> after;
    } cases[] = {
        {"checked on the first entry", {{"Name", 0, 1, 0}, {"Count", 0, 1, 0}},
         [](S& d) {
             Select(d, S::kSortList, 0);
             Click(d, S::kKeyword);
         },
         {{"Name", 0, 1, kSortByKeyword}, {"Count", 0, 1, 0}}},
        {"unchecking clears the kind", {{"Name", 0, 1, kSortByKeyword}},
         [](S& d) {
             Select(d, S::kSortList, 0);
             // Loading a keyword entry has to check the box; otherwise the click that follows
             // would check it instead of clearing it.
             EXPECT_TRUE(d.IsItemChecked(S::kKeyword));
             Click(d, S::kKeyword);
         },
         {{"Name", 0, 1, 0}}},
        {"a direction keeps the keyword", {{"Name", 0, 1, kSortByKeyword}},
         [](S& d) {
             Select(d, S::kSortList, 0);
             // Only the direction may change here: the entry ends with ascending 0 and still has
             // the keyword kind.
             d.SelectRadioButton(S::kDescending);
         },
         {{"Name", 0, 0, kSortByKeyword}}},
        {"moved off the first place it goes", {{"Name", 0, 1, kSortByKeyword}, {"Count", 0, 1, 0}},
         [](S& d) {
             Select(d, S::kSortList, 0);
             // The list gets the focus first so that the key is sent where a user would press it;
             // the dialog's HandleKey then moves the entry.
             d.FocusItem(S::kSortList);
             testkit::PressVirtualKey(VK_DOWN, kKeyControl, d.FindItem(S::kSortList));
             // The selection follows the moved entry from row 0 to row 1, while the keyword kind
             // is lost on the way.
             EXPECT_EQ(d.FindListItem(S::kSortList)->GetCurSel(), 1);
         },
         {{"Count", 0, 1, 0}, {"Name", 0, 1, 0}}},
        {"saved on a later entry it goes", {{"Count", 0, 1, 0}, {"Name", 0, 1, kSortByKeyword}}, [](S&) {},
         {{"Count", 0, 1, 0}, {"Name", 0, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Save(c.start);
        WhenUp<S>([&](S& d) {
            c.act(d);
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        // In the last case nothing is done in the dialog, so the keyword kind loaded on the second
        // entry is cleared by SaveSpec alone.
        RunFFSortSpecDlg(nullptr, *owner, columns);
        EXPECT_EQ(Stored(), c.after);
    }
}

// The sort goes from Name, Count to Name, Salary, Count, then to Name, Salary, Hired, Count, and
// removing Name leaves Salary, Hired, Count.
TEST_F(SortDialog, AFieldIsAddedAfterTheSelectedEntryAndRemovedBackToTheFields)
{
    Save({{"Name", 0, 1, 0}, {"Count", 0, 1, 0}});
    std::vector<std::string> fieldsAfterAdd, fieldsAfterRemove;
    WhenUp<S>([&](S& d) {
        Select(d, S::kSortList, 0);
        d.FindListItem(S::kFieldList)->SetCurSel(0);  // Salary
        d.DoCommand(S::kAdd);
        EXPECT_EQ(d.FindListItem(S::kSortList)->GetCurSel(), 1) << "the new entry is selected";
        fieldsAfterAdd = Rows(d, S::kFieldList);
        d.FindListItem(S::kFieldList)->SetCurSel(0);  // Hired
        // Salary, just added in row 1, is still selected, so the double click puts Hired in row 2,
        // between Salary and Count.
        d.OnListDoubleClick(d.FindListItem(S::kFieldList));
        Select(d, S::kSortList, 0);
        d.DoCommand(S::kRemove);
        fieldsAfterRemove = Rows(d, S::kFieldList);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFSortSpecDlg(nullptr, *owner, columns);
    EXPECT_EQ(fieldsAfterAdd, (std::vector<std::string>{"Hired", "Start", "Active", "30: Count * 2"}));
    // Name returns to the top and not to the end, because the fields list follows the order of the
    // items. Salary and Hired are in the sort and stay out.
    EXPECT_EQ(fieldsAfterRemove, (std::vector<std::string>{"Name", "Start", "Active", "30: Count * 2"}));
    EXPECT_EQ(Stored(), (std::vector<Saved>{{"Salary", 0, 1, 0}, {"Hired", 0, 1, 0}, {"Count", 0, 1, 0}}));
}

// Picks the catalog sort, goes back to the report's own and picks the catalog sort again, so that
// both directions of the change are covered before OK.
TEST_F(SortDialog, ASortKeptInTheCatalogReplacesTheEntriesAndTheReportsOwnComesBack)
{
    {
        cSavedSortSpec kept(*session);
        // Level 1 with ascending false and level 2 with ascending true: Salary descending comes
        // first, then Name.
        kept.GetSpec().WriteFieldEntry({1, false}, Id("Salary"));
        kept.GetSpec().WriteFieldEntry({2, true}, Id("Name"));
        ASSERT_EQ(kept.WriteToCatalog("By salary", 0, 0), 0);
    }
    Save({{"Hired", 0, 1, kSortByYear}});
    std::vector<std::string> picked, restored;
    WhenUp<S>([&](S& d) {
        // The row is looked up by its text, and starting at -1 searches from the top of the list.
        Select(d, S::kSavedSorts, d.FindListItem(S::kSavedSorts)->FindStringExact(-1, "By salary"));
        picked = Rows(d, S::kSortList);
        Select(d, S::kSavedSorts, 0);
        // The year mark has to come back too, which shows that the entry was read again from the
        // saved columns and not rebuilt from the field alone.
        restored = Rows(d, S::kSortList);
        // Row 1 is the one catalog sort, after the report's own in row 0.
        Select(d, S::kSavedSorts, 1);
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFSortSpecDlg(nullptr, *owner, columns);
    EXPECT_EQ(picked, (std::vector<std::string>{"Salary   (descending)", "Name"}));
    EXPECT_EQ(restored, std::vector<std::string>{"Hired   (by year)"});
    EXPECT_EQ(Stored(), (std::vector<Saved>{{"Salary", 0, 0, 0}, {"Name", 0, 1, 0}}));
}

TEST_F(SortDialog, ClearEmptiesTheSortAndResetsTheButtons)
{
    Save({{"Name", 0, 0, 0}});
    WhenUp<S>([&](S& d) {
        // The single entry is selected on loading and was saved with ascending 0, so the dialog
        // opens with Descending on.
        EXPECT_EQ(d.GetSelectedRadio(S::kAscending), S::kDescending);
        d.DoCommand(S::kClear);
        // The radio group goes back to Ascending even though its buttons are disabled, so no
        // choice of the removed entry stays visible.
        EXPECT_EQ(d.GetSelectedRadio(S::kAscending), S::kAscending);
        for (uint16_t option : {S::kAscending, S::kDescending, S::kByMonth, S::kByYear, S::kKeyword})
            EXPECT_FALSE(On(d, option));
        EXPECT_TRUE(Rows(d, S::kSortList).empty());
        testkit::ClickButtonAsUser(d, kCmdOk);
    });
    RunFFSortSpecDlg(nullptr, *owner, columns);
    // OK on an empty sort stores an empty list; the old sort is not kept.
    EXPECT_EQ(columns.Count(), 0);
}

// The middle entry is selected so that the picture shows a date with its month button on, beside a
// keyword entry and a descending derived column.
TEST_F(SortDialog, TheDialogAsTheUserSeesIt)
{
    Save({{"Name", 0, 1, kSortByKeyword}, {"Hired", 0, 1, kSortByMonth}, {"", 30, 0, 0}});
    WhenUp<S>([](S& d) {
        Select(d, S::kSortList, 1);
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-sort").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFSortSpecDlg(nullptr, *owner, columns);
}

}  // namespace
}  // namespace reportdlgtest
