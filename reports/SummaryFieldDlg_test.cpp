// The summary field dialogs against their templates: the kind and the
// summarised field shown from the field, OK only while both lists have a
// choice, what OK writes for a database field and for a derived column,
// the new summary's heading following the kind and placed as a label.
#include "reports/SummaryFieldDlg.h"
#include "reports/ReportDialogTesting.h"

#include "layout/FieldLabelObject.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

namespace reportdlgtest {
namespace {

using S = cFFSummaryDlg;

// Works on the dialog while its modal run is under way: the WhenUp callbacks call these helpers
// before the Run function returns.
class SummaryDialogs : public ReportDialogTest {
protected:
    static int32_t Selection(cDialog& d, uint16_t list) { return d.FindListItem(list)->GetCurSel(); }
    // Sets the row and then calls OnListNotify directly, so what the dialog does on a choice, such
    // as switching OK or renaming the heading, has happened when this returns.
    static void Choose(cDialog& d, uint16_t list, int32_t row)
    {
        d.FindListItem(list)->SetCurSel(row);
        d.OnListNotify(d.FindListItem(list));
    }
    static bool OkOn(cDialog& d) { return d.FindItem(kCmdOk)->IsEnabled(); }
};

TEST_F(SummaryDialogs, TheKindAndFieldShowAndOnlyOkWithBothChosenWrites)
{
    // List 100: the six fields but the picture, then the derived columns.
    const struct {
        // The field ids here are 1-based places in DefaultFields, turned into engine ids below, so
        // that 0 stays free to mean a derived column.
        const char* what;
        uint16_t fieldId;  // 0: of the derived column `column`
        uint16_t column;
        // One bit for each kind, by its row in the kind list: row 2 is mask 4 and row 6 is mask
        // 64. 0x80 would be row 7, past the last of the seven, so nothing is selected.
        uint32_t mask;
        int32_t kindShown, fieldShown;
        bool okShown;
        std::function<void(S&)> act;
        uint16_t close;
        uint16_t idAfter, columnAfter;
        uint32_t maskAfter;
    } cases[] = {
        {"a count of Salary, made the total of the first derived column", 3, 0, 4, 2, 2, true,
         [](S& d) {
             // Row 0 gives mask 1. Rows 0 to 5 of the field list are database fields, so row 6 is
             // the first derived column, and OK writes id 0 with column 30.
             Choose(d, S::kKindList, 0);
             Choose(d, S::kFieldList, 6);
         },
         kCmdOk, 0, 30, 1},
        {"a derived column's summary shows it; a database field keeps the column word", 0, 40, 64, 6, 7, true,
         [](S& d) { Choose(d, S::kFieldList, 1); }, kCmdOk, 2, 40, 64},
        {"a column that is gone selects nothing and OK stays off", 0, 99, 2, 1, -1, false, [](S&) {}, kCmdOk, 0, 99,
         2},
        {"a mask without a kind selects none", 1, 0, 0x80, -1, 0, false,
         [](S& d) {
             // The field is already selected, so choosing a kind completes the pair and must
             // switch OK on at once; row 3 is then written as 1 << 3 = 8.
             Choose(d, S::kKindList, 3);
             EXPECT_TRUE(OkOn(d));
         },
         kCmdOk, 1, 0, 8},
        {"Cancel after changes", 3, 0, 4, 2, 2, true, [](S& d) { Choose(d, S::kKindList, 5); }, kCmdCancel, 3, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh layout and owner for each case keep the derived columns 30 and 40 from piling
        // up, which would change the expected rows. The owner is built over the layout, so the
        // layout comes first.
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        AddDerived(30, "#10 + 1", 40);
        AddDerived(40, "2", 70);
        const uint16_t fieldId = c.fieldId ? Id(DefaultFields()[c.fieldId - 1].name) : 0;
        cDisplayField& field = AddField(kReportSummaryField, fieldId, c.column, 100);
        cReportField(field).SetSummaryMask(c.mask);
        // -2 is neither a row nor the -1 of an empty selection, so a dialog that never came up
        // fails the comparisons below.
        int32_t kind = -2, shown = -2;
        bool ok = false;
        std::vector<std::string> rows;
        // Registered before the modal run below. It records what the dialog showed first and acts
        // afterwards, so the expected start values are not disturbed by the case's own changes.
        WhenUp<S>([&](S& d) {
            kind = Selection(d, S::kKindList);
            shown = Selection(d, S::kFieldList);
            ok = OkOn(d);
            for (int32_t i = 0; i < d.FindListItem(S::kFieldList)->GetCount(); ++i)
                rows.push_back(d.FindListItem(S::kFieldList)->ItemText(i).Bytes());
            c.act(d);
            d.DoCommand(c.close);
            // With a choice missing, the OK command is expected to leave the dialog up, so Cancel
            // must end the modal run. The second look at OK leaves out the case whose action has
            // completed the choices, because there OK has already closed the dialog.
            if (c.close == kCmdOk && !c.okShown && !OkOn(d))
                testkit::ClickButtonAsUser(d, kCmdCancel);
        });
        RunFFSummaryDlg(nullptr, *owner, field);
        EXPECT_EQ(kind, c.kindShown);
        EXPECT_EQ(shown, c.fieldShown);
        EXPECT_EQ(ok, c.okShown);
        // The picture field is absent, and derived columns follow the fields as their number and
        // formula.
        EXPECT_EQ(rows, (std::vector<std::string>{"Name", "Count", "Salary", "Hired", "Start", "Active", "30: #10 + 1",
                                                  "40: 2"}));
        const uint16_t idAfter = c.idAfter ? Id(DefaultFields()[c.idAfter - 1].name) : 0;
        EXPECT_EQ(cReportField(field).FieldId(), idAfter);
        // The column word is compared for database fields too: choosing Count over derived column
        // 40 changes the id but leaves 40 in place.
        EXPECT_EQ(cReportField(field).Column(), c.columnAfter);
        EXPECT_EQ(cReportField(field).SummaryMask(), c.maskAfter);
        EXPECT_EQ(cReportField(field).Class(), kReportSummaryField);
    }
}

TEST_F(SummaryDialogs, ADoubleClickAcceptsLikeOk)
{
    cDisplayField& field = AddField(kReportSummaryField, Id("Count"), 0);
    cReportField(field).SetSummaryMask(1);
    WhenUp<S>([](S& d) {
        // Only the selection is set, with no notification, so the double click itself has to read
        // the lists and save. Row 3 turns the mask from 1 into 8.
        d.FindListItem(S::kKindList)->SetCurSel(3);
        d.OnListDoubleClick(d.FindListItem(S::kKindList));
    });
    EXPECT_TRUE(RunFFSummaryDlg(nullptr, *owner, field));
    EXPECT_EQ(cReportField(field).SummaryMask(), 8u);
}

TEST_F(SummaryDialogs, ANewSummaryTakesTheKindsNameAsHeadingAndPlacesIt)
{
    const struct {
        const char* what;
        std::function<void(cFFNewSummaryDlg&)> act;
        const char* heading;
        bool label;
    } cases[] = {
        {"the first kind's name", [](cFFNewSummaryDlg&) {}, "Total", true},
        {"a new kind replaces what was typed",
         [](cFFNewSummaryDlg& d) {
             // The order matters: the kind is chosen after typing, so its name must win over the
             // typed text.
             d.SetItemText(S::kHeading, "Typed");
             Choose(d, S::kKindList, 2);
         },
         "Count", true},
        {"a typed heading", [](cFFNewSummaryDlg& d) { d.SetItemText(S::kHeading, "Staff"); }, "Staff", true},
        {"no heading, no label", [](cFFNewSummaryDlg& d) { d.SetItemText(S::kHeading, ""); }, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        // Starting from false shows that the true expected after a heading was set by the dialog.
        owner->SetLabelsWithNewFields(false);
        // Id 0 and column 0 name nothing to summarise, so the dialog has to fall back on the first
        // row of each list; that is why Name is expected after OK.
        cDisplayField& field = AddField(kReportDatabaseField, 0, 0);
        WhenUp<cFFNewSummaryDlg>([&](cFFNewSummaryDlg& d) {
            EXPECT_EQ(Selection(d, S::kKindList), 0);
            EXPECT_EQ(Selection(d, S::kFieldList), 0);
            c.act(d);
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        EXPECT_TRUE(RunFFNewSummaryDlg(nullptr, *owner, field));
        EXPECT_EQ(cReportField(field).FieldId(), Id("Name"));
        std::vector<std::string> labels;
        // A label without text is counted as an empty string, so one placed by mistake for an
        // empty heading still fails the comparison.
        ForEachObject(*layout, [&](cGraphicObject& object) {
            if (auto* label = dynamic_cast<cFieldLabelObject*>(&object))
                labels.push_back(label->GetText() ? label->GetText()->Bytes() : std::string());
        });
        EXPECT_EQ(labels, c.label ? std::vector<std::string>{c.heading} : std::vector<std::string>{});
        EXPECT_EQ(owner->GetLabelsWithNewFields(), c.label);
    }
}

TEST_F(SummaryDialogs, TheDialogsAsTheUserSeesThem)
{
    AddDerived(30, "#10 + 1", 40);
    cDisplayField& field = AddField(kReportSummaryField, Id("Salary"), 0);
    // Mask 2 is row 1, the average. Both dialogs are cancelled, so the second opens on the same
    // field as the first.
    cReportField(field).SetSummaryMask(2);
    WhenUp<S>([](S& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-summary").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFSummaryDlg(nullptr, *owner, field);
    WhenUp<cFFNewSummaryDlg>([](cFFNewSummaryDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-new-summary").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFNewSummaryDlg(nullptr, *owner, field);
}

}  // namespace
}  // namespace reportdlgtest
