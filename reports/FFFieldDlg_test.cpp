// The data field and new field dialogs against their templates: the field
// and column number shown, the column proposed when another database
// field is chosen, the refusals of a missing or used number, what OK
// writes (format reset on another field, references renumbered, a label
// for a new field), and the new field's turn into a derived column or a
// summary, which leaves the field alone.
#include "reports/FFFieldDlg.h"
#include "reports/ReportDialogTesting.h"

#include "layout/GraphicListWalk.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

namespace reportdlgtest {
namespace {

class FieldDialogs : public ReportDialogTest {
protected:
    static std::string Selected(cDialog& d)
    {
        cListBox* list = d.FindListItem(cFFFieldDlg::kFieldList);
        return list->GetCurSel() < 0 ? std::string() : list->ItemText(list->GetCurSel()).Bytes();
    }
    static std::string Number(cBaseDialog& d)
    {
        cString text;
        d.GetItemText(cFFFieldDlg::kNumberEdit, text);
        return text.Bytes();
    }
    static void Choose(cDialog& d, const char* name)
    {
        cListBox* list = d.FindListItem(cFFFieldDlg::kFieldList);
        list->SetCurSel(list->FindStringExact(-1, name));
        // Calls the handler directly after setting the selection, so the proposal has been made by
        // the time Choose returns.
        d.OnListNotify(list);
    }
    int32_t ObjectCount() const
    {
        int32_t count = 0;
        // Counts the layout's objects, so a label made for a new field shows up as one more.
        ForEachObject(*layout, [&](cGraphicObject&) { ++count; });
        return count;
    }
};

TEST_F(FieldDialogs, TheDataFieldDialogProposesSharedColumnsAndRefusesUsedOnes)
{
    // boxes lists the warnings expected, in order; a case with one presses OK, is refused and then
    // cancels. field, column and format are what the edited field must hold after the dialog has
    // closed.
    const struct {
        const char* what;
        std::function<void(cFFFieldDlg&)> act;
        std::vector<std::string> boxes;
        uint16_t result;
        const char* field;
        uint16_t column;
        uint16_t format;
    } cases[] = {
        {"OK as it opened keeps the field and its format", [](cFFFieldDlg&) {}, {}, kCmdOk, "Name", 10, 0x0803},
        {"another field's column is shared and the format reset",
         [](cFFFieldDlg& d) {
             // Salary sits on column 20, so its number replaces the 10 shown at first.
             Choose(d, "Salary");
             EXPECT_EQ(Number(d), "20");
         },
         {}, kCmdOk, "Salary", 20, 0},
        {"a field without a column moves off a used number",
         [](cFFFieldDlg& d) {
             // 20 belongs to Salary and Hired has no column, so a new number is due: the highest
             // in use is 30, and the next step of ten is 40.
             d.SetItemText(cFFFieldDlg::kNumberEdit, "20");
             Choose(d, "Hired");
             EXPECT_EQ(Number(d), "40");
         },
         {}, kCmdOk, "Hired", 40, 0},
        {"a number another column uses is refused", [](cFFFieldDlg& d) { d.SetItemText(cFFFieldDlg::kNumberEdit, "30"); },
         {"Another column already has this number."}, kCmdCancel, "Name", 10, 0x0803},
        {"no number is refused", [](cFFFieldDlg& d) { d.SetItemText(cFFFieldDlg::kNumberEdit, ""); },
         {"Type a column number."}, kCmdCancel, "Name", 10, 0x0803},
        {"a free number is taken", [](cFFFieldDlg& d) { d.SetItemText(cFFFieldDlg::kNumberEdit, "15"); }, {}, kCmdOk,
         "Name", 15, 0x0803},
        {"Cancel after changes",
         [](cFFFieldDlg& d) { Choose(d, "Salary"); }, {}, kCmdCancel, "Name", 10, 0x0803},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh layout, as OK changes the fields. The owner refers to the layout,
        // so it has to be made again after it.
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        cDisplayField& field = AddDataField("Name", 10);
        // A format other than 0 is needed to tell a reset from a format left alone.
        field.SetFieldFormatWord(0x0803);
        AddDataField("Salary", 20, 40);
        AddDerived(30, "#10 * 2", 70);
        // This summary names Name's column 10, so it shows whether a renumbering reaches the
        // fields that refer to the column.
        cDisplayField& summary = AddField(kReportSummaryField, Id("Name"), 10, 100);
        std::string shownField, shownNumber;
        // The steps are handed over before the dialog is run, because the run returns only once
        // the dialog has closed.
        WhenUp<cFFFieldDlg>([&](cFFFieldDlg& d) {
            // Taken before the case acts, so these are the values the dialog opened with.
            shownField = Selected(d);
            shownNumber = Number(d);
            c.act(d);
            // A refusal keeps the dialog up for the Cancel that follows.
            d.DoCommand(c.boxes.empty() ? c.result : uint16_t(kCmdOk));
            // The refused OK left the dialog open, and without this Cancel the run would not end.
            if (!c.boxes.empty())
                testkit::ClickButtonAsUser(d, kCmdCancel);
        });
        EXPECT_EQ(RunFFFieldDlg(nullptr, *owner, field), c.result);
        EXPECT_EQ(shownField, "Name");
        EXPECT_EQ(shownNumber, "10");
        // Cases without a refusal expect an empty list, so an unexpected warning fails them too.
        EXPECT_EQ(TakeBoxes(), c.boxes);
        EXPECT_EQ(cReportField(field).FieldId(), Id(c.field));
        EXPECT_EQ(cReportField(field).Column(), c.column);
        EXPECT_EQ(field.GetFieldFormatWord(), c.format);
        // Checked only while the field still shows Name: after a change to Salary or Hired the
        // renumbering looks for that field's id, which this summary does not have. Typing 15 must
        // take the summary from 10 to 15.
        if (c.result == kCmdOk && std::string(c.field) == "Name") {
            EXPECT_EQ(cReportField(summary).Column(), c.column) << "the summary of the column follows it";
        }
    }
}

TEST_F(FieldDialogs, ANewFieldProposesAColumnAddsItsLabelOrTurnsIntoAnotherKind)
{
    // proposed is the number shown on opening, objectsAdded counts the label, and labels is the
    // owner's setting afterwards.
    const struct {
        const char* what;
        bool onLayout;  // Name is on the layout already
        std::function<void(cFFNewFieldDlg&)> act;
        uint16_t close;
        const char* proposed;
        int32_t objectsAdded;
        bool labels;
    } cases[] = {
        {"the next free number, with a label", false, [](cFFNewFieldDlg&) {}, kCmdOk, "30", 1, true},
        {"the column of the same field on the layout", true, [](cFFNewFieldDlg&) {}, kCmdOk, "10", 1, true},
        {"without a label", false, [](cFFNewFieldDlg& d) { d.UncheckItem(cFFFieldDlg::kLabelBox); }, kCmdOk, "30", 0,
         false},
        {"made a derived column instead", false, [](cFFNewFieldDlg&) {}, cFFFieldDlg::kMakeDerived, "30", 0, true},
        {"made a summary instead", false, [](cFFNewFieldDlg&) {}, cFFFieldDlg::kMakeSummary, "30", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        // Starting from true shows that only an OK with the box cleared turns the setting off; the
        // cases that switch to another kind must leave it as it is.
        owner->SetLabelsWithNewFields(true);
        if (c.onLayout)
            AddDataField("Name", 10, 40);
        // Makes 20 the highest number in use, so a field without a column is offered 30. With Name
        // on 10 already, the shared 10 wins over that.
        AddDerived(20, "1", 70);
        // The field as just placed: no database field and no column yet, so it takes no number
        // itself.
        cDisplayField& field = AddField(kReportDatabaseField, 0, 0, 100);
        // Counted after the field was added, so the difference can only come from the dialog.
        const int32_t before = ObjectCount();
        std::string shownField, shownNumber;
        bool labelBox = false;
        WhenUp<cFFNewFieldDlg>([&](cFFNewFieldDlg& d) {
            shownField = Selected(d);
            shownNumber = Number(d);
            labelBox = d.IsItemChecked(cFFFieldDlg::kLabelBox);
            c.act(d);
            // Either OK or one of the two commands that end the dialog early; the run must answer
            // with the same number.
            d.DoCommand(c.close);
        });
        EXPECT_EQ(RunFFNewFieldDlg(nullptr, *owner, field), c.close);
        EXPECT_EQ(shownField, "Name") << "the first field";
        EXPECT_EQ(shownNumber, c.proposed);
        EXPECT_TRUE(labelBox);
        EXPECT_EQ(ObjectCount() - before, c.objectsAdded);
        EXPECT_EQ(owner->GetLabelsWithNewFields(), c.labels);
        // Only OK writes the field. After 202 or 203 both id and column must still be 0, since the
        // next dialog defines the field.
        const bool saved = c.close == kCmdOk;
        EXPECT_EQ(cReportField(field).FieldId(), saved ? Id("Name") : 0);
        EXPECT_EQ(cReportField(field).Column(), saved ? std::stoi(c.proposed) : 0);
    }
}

TEST_F(FieldDialogs, TheDialogsAsTheUserSeesThem)
{
    cDisplayField& field = AddDataField("Salary", 20);
    WhenUp<cFFFieldDlg>([](cFFFieldDlg& d) {
        // The picture has to be taken inside the callback, while the dialog is up; the Cancel
        // after it lets the run return.
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-data-field").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFFieldDlg(nullptr, *owner, field);
    // The new-field dialog gets a field with no id or column, as it would after drawing.
    cDisplayField& placed = AddField(kReportDatabaseField, 0, 0, 40);
    WhenUp<cFFNewFieldDlg>([](cFFNewFieldDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-new-field").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFFNewFieldDlg(nullptr, *owner, placed);
}

}  // namespace
}  // namespace reportdlgtest
