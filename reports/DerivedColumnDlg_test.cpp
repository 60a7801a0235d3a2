// The derived column dialogs against their templates, on the formula
// helper: the number and formula shown, the names offered (derived columns
// inserted as "#" and their number), the refusals of a missing or used
// number and of a formula the engine does not accept (the caret at the
// fault), renumbering that moves what names the column, and the new
// column's proposed number and heading label; Cancel writes nothing.
#include "reports/DerivedColumnDlg.h"
#include "reports/ReportDialog.h"
#include "reports/ReportDialogTesting.h"

#include "layout/FieldLabelObject.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"

namespace reportdlgtest {
namespace {

using C = cDerivedColumnDlg;

// The helpers read the dialog's controls and the message texts, so that the tests compare what the
// user would see.
class DerivedColumnDialogs : public ReportDialogTest {
protected:
    static std::string Text(cBaseDialog& d, uint16_t id)
    {
        cString text;
        d.GetItemText(id, text);
        return text.Bytes();
    }
    // The class's own Text hides the one of the base class, hence the qualified call.
    std::string Message(uint16_t number) const { return ReportDialogTest::Text(reports::kGroupMessages, number); }
};

TEST_F(DerivedColumnDialogs, OkChecksTheNumberAndTheFormulaBeforeWriting)
{
    // Each row gives what is typed, the message boxes expected, and the column's number and
    // formula afterwards. The refused rows all end with 30 and "Count", the values before the
    // dialog, which shows that nothing is written in part.
    const struct {
        const char* what;
        const char* number;
        const char* formula;
        std::vector<std::string> boxes;
        bool caretMoved;
        bool accepted;
        uint16_t columnAfter;
        const char* formulaAfter;
    } cases[] = {
        {"its own number and a formula the engine takes", "30", "Count * 2", {}, false, true, 30, "Count * 2"},
        {"a free number renumbers the column", "35", "Count + 1", {}, false, true, 35, "Count + 1"},
        {"another derived column's number", "40", "Count * 2", {"Another column already has this number."}, false,
         false, 30, "Count"},
        {"no number", "", "Count * 2", {"Type a column number."}, false, false, 30, "Count"},
        {"a formula that does not read", "30", "Count * * 2", {"formula"}, true, false, 30, "Count"},
        {"an empty formula", "30", "", {"formula"}, false, false, 30, "Count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a new layout, part list and owner, because an accepted row changes
        // them: the second one leaves the column as 35, and the next row expects to find 30.
        layout = std::make_unique<cGraphicList>();
        parts = cFFPartList();
        cPartRecord group;
        // This group header breaks on column 30 and the summary field below refers to it as well.
        // They are the two things that must follow when the column gets another number.
        group.kind = kPartGroupHeader;
        group.breakSource = kBreakOnColumn;
        group.breakColumn = 30;
        parts.Append(std::make_unique<cFFPart>(group, cPixelRect{{0, 0, kPartWidth, 48}}));
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        cDisplayField& column = AddDerived(30, "Count");
        // Makes 40 a number in use, for the row that types it.
        AddDerived(40, "Salary", 40);
        cDisplayField& summary = AddField(kReportSummaryField, 0, 30, 70);
        std::string shownNumber, shownFormula, caption;
        int32_t caret = 0;
        // The steps are handed over before the dialog is run, since RunDerivedColumnDlg returns
        // only once the dialog has closed.
        WhenUp<C>([&](C& d) {
            shownNumber = Text(d, C::kNumberEdit);
            shownFormula = Text(d, C::kProgramEdit);
            cString title;
            d.GetWindow()->GetTitle(title);
            caption = title.Bytes();
            d.SetItemText(C::kNumberEdit, c.number);
            d.SetItemText(C::kProgramEdit, c.formula);
            testkit::ClickButtonAsUser(d, kCmdOk);
            int32_t end = 0;
            d.FindEditItem(C::kProgramEdit)->GetSel(caret, end);
            // A refused OK leaves the dialog up, so it has to be cancelled here for the run to
            // end. This is also why the refused rows expect false from RunDerivedColumnDlg.
            if (!c.accepted)
                testkit::ClickButtonAsUser(d, kCmdCancel);
        });
        EXPECT_EQ(RunDerivedColumnDlg(nullptr, *owner, column), c.accepted);
        EXPECT_EQ(shownNumber, "30");
        EXPECT_EQ(shownFormula, "Count");
        EXPECT_EQ(caption, "Derived Column");
        std::vector<std::string> boxes = TakeBoxes();
        // The box for a bad formula is recognised by its resource text and shortened to "formula",
        // so the table need not repeat the wording. Other boxes are compared word for word.
        for (std::string& box : boxes)
            if (box == ReportDialogTest::Text(229, 1030))
                box = "formula";
        std::vector<std::string> expected;
        for (const std::string& box : c.boxes)
            expected.push_back(box);
        EXPECT_EQ(boxes, expected);
        // Only the row with the doubled operator checks the caret. An empty formula has no text in
        // which the caret could move.
        if (c.caretMoved) {
            EXPECT_GT(caret, 0) << "the caret is at the fault";
        }
        EXPECT_EQ(cReportField(column).Column(), c.columnAfter);
        EXPECT_EQ(cReportField(column).Formula().Bytes(), c.formulaAfter);
        // Checked in the refused rows too, where the summary and the group must still name 30;
        // after the second row both name 35.
        EXPECT_EQ(cReportField(summary).Column(), c.columnAfter) << "the summary follows its column";
        EXPECT_EQ(parts.At(0)->GetRecord().breakColumn, c.columnAfter) << "the group follows its column";
    }
}

TEST_F(DerivedColumnDialogs, TheEngineReadsTheFormulaAsAReportsOnlyForTheCheck)
{
    // Column references read only in the engine's derived-column mode.
    auto readsOutside = [&] {
        // Position 0 means that the engine took the formula. Column 40 exists in the test, so a
        // refusal of "#40 * 2" comes from the mode being off and not from a missing column.
        uint16_t position = 0;
        eng::EngCheckFormula(session->GetSessionNumber(), "#40 * 2", eng::checkmode::kReportOrMerge, position);
        return position == 0;
    };
    cDisplayField& column = AddDerived(30, "Count");
    AddDerived(40, "Salary", 40);
    const struct {
        const char* formula;
        bool accepted;
    } cases[] = {{"#40 * 2", true}, {"#40 * * 2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        WhenUp<C>([&](C& d) {
            d.SetItemText(C::kProgramEdit, c.formula);
            testkit::ClickButtonAsUser(d, kCmdOk);
            if (!c.accepted)
                testkit::ClickButtonAsUser(d, kCmdCancel);
        });
        EXPECT_EQ(RunDerivedColumnDlg(nullptr, *owner, column), c.accepted);
        EXPECT_FALSE(readsOutside()) << "the mode is off again";
    }
    // The second row was refused and cancelled, so the formula accepted in the first row must
    // still be there.
    EXPECT_EQ(cReportField(column).Formula().Bytes(), "#40 * 2") << "read in the mode";
}

TEST_F(DerivedColumnDialogs, TheFieldsCategoryInsertsNamesAndDerivedColumnsByNumber)
{
    cDisplayField& column = AddDerived(30, "Count");
    AddDerived(40, "Salary * 2", 40);
    std::vector<std::string> items;
    std::string inserted;
    WhenUp<C>([&](C& d) {
        cListBox* list = d.FindListItem(C::kItemList);
        for (int32_t i = 0; i < list->GetCount(); ++i)
            items.push_back(list->ItemText(i).Bytes());
        d.SetItemText(C::kProgramEdit, "");
        // Entry 1 is "Count", a database field, which is inserted by its name.
        list->SetCurSel(1);
        d.OnListDoubleClick(list);
        // Typed between the two insertions, so the result also shows that each one goes in at the
        // caret and does not replace the text before it.
        d.FindEditItem(C::kProgramEdit)->ReplaceSelection(" + ");
        // The last entry is the derived column "40: Salary * 2", of which only "#" and the number
        // are inserted.
        list->SetCurSel(int32_t(items.size()) - 1);
        d.OnListDoubleClick(list);
        inserted = Text(d, C::kProgramEdit);
        // 2104 is the button id at index 6 of the dialog's category buttons. The list was read
        // before this, as the command fills it with another category.
        d.DoCommand(2104);
        EXPECT_GT(list->GetCount(), 0) << "the summaries' button shows its category";
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    EXPECT_FALSE(RunDerivedColumnDlg(nullptr, *owner, column));
    // Six database names come first, then the derived columns. Column 30 is missing because it is
    // the one being edited, and a column is not offered to itself.
    EXPECT_EQ(items, (std::vector<std::string>{"Name", "Count", "Salary", "Hired", "Start", "Active",
                                               "40: Salary * 2"}));
    EXPECT_EQ(inserted, "Count + #40");
    EXPECT_EQ(cReportField(column).Formula().Bytes(), "Count") << "Cancel";
}

TEST_F(DerivedColumnDialogs, ANewColumnTakesTheNextNumberAndItsHeadingAsALabel)
{
    // A null heading leaves the proposed one alone, while an empty string clears it. The two must
    // stay distinct, as only the second one stops the label.
    const struct {
        const char* what;
        const char* heading;  // none: as proposed
        bool label;
    } cases[] = {{"the proposed heading", nullptr, true}, {"no heading", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layout = std::make_unique<cGraphicList>();
        owner = std::make_unique<cFFLayoutColumns>(*session, *layout, parts, columns);
        // Switched off first, so that finding it on at the end shows that placing the heading
        // label did it. In the row without a heading it must stay off.
        owner->SetLabelsWithNewFields(false);
        AddDataField("Name", 10);
        AddDerived(40, "1", 40);
        // The placed field has no number yet. The highest one in use is 40, and the dialog is
        // expected to propose 50.
        cDisplayField& column = AddField(kReportDerivedColumn, 0, 0, 70);
        std::string number, heading, caption;
        WhenUp<cNewDerivedColumnDlg>([&](cNewDerivedColumnDlg& d) {
            // The proposals are read before anything is typed, so they hold for both rows.
            number = Text(d, C::kNumberEdit);
            heading = Text(d, C::kHeading);
            cString title;
            d.GetWindow()->GetTitle(title);
            caption = title.Bytes();
            if (c.heading)
                d.SetItemText(C::kHeading, c.heading);
            d.SetItemText(C::kProgramEdit, "Salary / 12");
            testkit::ClickButtonAsUser(d, kCmdOk);
        });
        EXPECT_TRUE(RunNewDerivedColumnDlg(nullptr, *owner, column));
        EXPECT_EQ(number, "50");
        EXPECT_EQ(heading, "Column 50");
        EXPECT_EQ(caption, "New Derived Column");
        EXPECT_EQ(cReportField(column).Column(), 50);
        EXPECT_EQ(cReportField(column).Formula().Bytes(), "Salary / 12");
        int32_t labels = 0;
        // The comparison adds 1 for each object that is a field label and 0 for any other. The
        // layout is new in each row, so labels from the row before are not counted.
        ForEachObject(*layout, [&](cGraphicObject& object) { labels += dynamic_cast<cFieldLabelObject*>(&object) != nullptr; });
        EXPECT_EQ(labels, c.label ? 1 : 0);
        EXPECT_EQ(owner->GetLabelsWithNewFields(), c.label);
    }
}

// The field tool places a field of no class yet; the new-column dialog
// makes it a derived column on OK, and Cancel leaves it as placed.
TEST_F(DerivedColumnDialogs, AFieldJustPlacedBecomesADerivedColumnOnlyOnOk)
{
    // Runs the same steps twice, closing with OK and then with Cancel, so the differences checked
    // below come from the closing command alone.
    for (const uint16_t close : {kCmdOk, kCmdCancel}) {
        SCOPED_TRACE(close);
        // The field starts as a database field showing Salary, which gives Cancel a class and a
        // field id to preserve.
        cDisplayField& placed = AddField(kReportDatabaseField, Id("Salary"), 0, 90);
        WhenUp<cNewDerivedColumnDlg>([close](cNewDerivedColumnDlg& d) {
            d.SetItemText(C::kProgramEdit, "Salary / 12");
            d.DoCommand(close);
        });
        EXPECT_EQ(RunNewDerivedColumnDlg(nullptr, *owner, placed), close == kCmdOk);
        const cReportField report(placed);
        EXPECT_EQ(report.Class(), close == kCmdOk ? kReportDerivedColumn : kReportDatabaseField);
        // After OK the id must be 0: SaveColumn clears it when it turns the field into a derived
        // column.
        EXPECT_EQ(report.FieldId(), close == kCmdOk ? 0 : Id("Salary"));
        EXPECT_FALSE(placed.ShowsDatabaseField() && close == kCmdOk) << "no database field is asked for";
    }
}

TEST_F(DerivedColumnDialogs, TheDialogsAsTheUserSeesThem)
{
    cDisplayField& column = AddDerived(30, "Salary * 1.1");
    WhenUp<C>([](C& d) {
        // Checks only that something was drawn; the picture is not compared with a stored one. It
        // must be taken before Cancel closes the dialog.
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-derived-column").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunDerivedColumnDlg(nullptr, *owner, column);
    cDisplayField& placed = AddField(kReportDerivedColumn, 0, 0, 40);
    WhenUp<cNewDerivedColumnDlg>([](cNewDerivedColumnDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("report-new-derived-column").IsBlank());
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    // The result is not looked at, since the dialog is always cancelled and only its appearance
    // matters here.
    RunNewDerivedColumnDlg(nullptr, *owner, placed);
}

}  // namespace
}  // namespace reportdlgtest
