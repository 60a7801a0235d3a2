// The report designer's column numbers: the next free number, numbering a
// new layout, the check of fields that come in (new, duplicated, pasted
// from this database or another), and the question before a derived
// column that something refers to is deleted.
#include "reports/FFRepDesignDoc.h"

#include "documents/DocumentsTesting.h"
#include "layout/DesignClipboard.h"
#include "layout/DisplayField.h"
#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/ButtonObject.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/Fakes.h"
#include "layout/PictureFormatDlg.h"
#include "reports/FieldFormatDlg.h"
#include "reports/ReportField.h"
#include "reports/FFPart.h"
#include "reports/FFReportRecords.h"
#include "reports/SavedFFReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One field for a test to put into a layout. `field` is the database field number and stays 0 for
// derived columns and summaries, which name what they show by their column number.
struct Column {
    uint16_t fieldClass;
    uint16_t number;
    uint16_t field = 0;
};

// Appends a field 100 wide and 20 high at left 10; `top` keeps several fields apart. The layout
// owns the field, so the returned reference holds until the layout deletes it.
cDisplayField& AddField(cGraphicList& layout, const Column& column, int32_t top = 0)
{
    auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes(), cRect{10, top, 110, top + 20},
                                                 column.field);
    field->SetIdentifierMode(column.fieldClass);
    cReportField(*field).SetColumn(column.number);
    // Taken before the move, because `field` is null after it. The object itself stays where it
    // is.
    cDisplayField& added = *field;
    layout.Append(std::move(field));
    return added;
}

// Each field of the layout as class:number.
std::vector<std::string> Columns(const cGraphicList& layout)
{
    // The expected lists in the tests depend on the order of the fields as well as their numbers.
    // The class prints as 0 for a database field, 1 for a derived column and 2 for a summary, so
    // "1:20" is derived column 20.
    std::vector<std::string> columns;
    for (cDisplayField* field : cReportColumns(layout).Fields())
        columns.push_back(std::to_string(cReportField(*field).Class()) + ":" + std::to_string(cReportField(*field).Column()));
    return columns;
}

// Fixture with a database of three fields, a saved report with default parts and a designer
// attached to that report. The tests change the layout through AddField, call the designer, then
// compare Columns() and the message boxes that came up.
class ReportDesigner : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // The script stands before the designer exists, so a message box raised by later steps is
        // recorded and not waited for.
        NewBoxes();
        session = CreateDatabase("report.kdb", {{"Name", eng::fieldtype::kText},
                                                {"Salary", eng::fieldtype::kMoney},
                                                {"Count", eng::fieldtype::kNumber}});
        // The field numbers are looked up by name, so the tests do not depend on the numbers the
        // engine gives out.
        count = uint16_t(session->GetDatabase()->FindFieldByName("Count"));
        name = uint16_t(session->GetDatabase()->FindFieldByName("Name"));
        salary = uint16_t(session->GetDatabase()->FindFieldByName("Salary"));
        report = std::make_unique<cSavedFFReport>(*session);
        designer = std::make_unique<cFFRepDesignDoc>(nullptr, session.get());
        BuildDefaultParts(report->GetParts(), 100);
        designer->AttachDefinition(*report);
    }
    void TearDown() override
    {
        // The designer was attached to the report by reference, so it goes first; the report and
        // then the base fixture's session follow.
        designer.reset();
        report.reset();
        DocumentsTest::TearDown();
    }
    cGraphicList& Layout() const { return report->GetLayout(); }
    // The texts of the boxes shown since the last NewBoxes(), oldest first. Tests compare the
    // count to prove that a step asked or warned no more than expected.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
    void NewBoxes()
    {
        // The old script hands the presenter back before the new one takes it.
        boxes.reset();
        boxes = std::make_unique<cMessageBoxScript>();
    }
    // A database field of Name numbered 10 and a derived column 20.
    void StartLayout()
    {
        // Emptied first, because tests with a table of cases call this once per case on the same
        // layout.
        Layout().SelectAll();
        Layout().DeleteSelection(false);
        AddField(Layout(), {kReportDatabaseField, 10, name});
        AddField(Layout(), {kReportDerivedColumn, 20});
    }
    std::string Message(uint16_t number) const { return Text(2004, number); }

    uint16_t name = 0;
    uint16_t salary = 0;
    uint16_t count = 0;
    std::unique_ptr<cSavedFFReport> report;
    std::unique_ptr<cFFRepDesignDoc> designer;
    std::unique_ptr<cMessageBoxScript> boxes;
};

// The next number is the highest one rounded up to the following ten: 47 gives 50, 9989 gives
// 9990. After 9990 the following ten would be 10000, so the lowest free number is taken: with 1
// and 2 in use that is 3. Summaries do not count, so 900 does not lift the 30 beside it above 40,
// and a summary numbered 1 leaves 1 free.
TEST_F(ReportDesigner, TheNextNumberFollowsTheHighestAndFillsAGapPastTheLast)
{
    struct Case {
        std::vector<Column> columns;
        uint16_t next;
    } cases[] = {
        {{}, 10},
        {{{kReportDatabaseField, 10}, {kReportDerivedColumn, 47}}, 50},
        {{{kReportDerivedColumn, 30}, {kReportSummaryField, 900}}, 40},
        {{{kReportDatabaseField, 9989}}, 9990},
        {{{kReportDatabaseField, 9990}, {kReportDerivedColumn, 1}, {kReportDatabaseField, 2}}, 3},
        {{{kReportDatabaseField, 9999}, {kReportSummaryField, 1}}, 1},
    };
    for (const Case& c : cases) {
        // All cases share one layout, so the fields of the case before must go or they would raise
        // the highest number.
        Layout().SelectAll();
        Layout().DeleteSelection(false);
        for (const Column& column : c.columns)
            AddField(Layout(), column);
        EXPECT_EQ(designer->NextColumnNumber(), c.next) << ::testing::PrintToString(Columns(Layout()));
    }
}

TEST_F(ReportDesigner, OnlyDatabaseFieldsAndDerivedColumnsTakeNumbers)
{
    // Three roles: a database field that owns number 5, a summary that refers to column 7 without
    // owning it, and a derived column not yet numbered.
    AddField(Layout(), {kReportDatabaseField, 5});
    AddField(Layout(), {kReportSummaryField, 7});
    AddField(Layout(), {kReportDerivedColumn, 0});
    EXPECT_TRUE(designer->IsColumnNumberTaken(5));
    EXPECT_FALSE(designer->IsColumnNumberTaken(7));
    // 0 stands for "no number", so it is not taken even though a derived column carries it here.
    // 10000 lies past the highest column number.
    EXPECT_FALSE(designer->IsColumnNumberTaken(0));
    EXPECT_FALSE(designer->IsColumnNumberTaken(10000));
    // Numbers are given in tens in layout order: 5 becomes 10 and 0 becomes 20. The summary gets
    // none of its own and keeps 7, since no column 7 was renumbered.
    cReportColumns(Layout()).Renumber();
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"0:10", "2:7", "1:20"}));
}

// Each case starts from database column 10 (Name) and derived column 20, adds one field and has it
// checked. A new number is 30 here, the ten after the highest, 20. Name is shown already, so it
// takes 10 again; Salary is not, so it gets 30.
TEST_F(ReportDesigner, FieldsThatComeInTakeValidAndConsistentNumbers)
{
    struct Case {
        const char* what;
        // In the table a field of 1 means Name and 2 means Salary; the loop puts in the real
        // numbers. Other values, such as 0x8000, are passed on unchanged as a field the database
        // lacks.
        Column incoming;
        bool foreign;
        std::vector<std::string> after;
        bool removed;
    } cases[] = {
        {"a derived column of a number taken gets the next", {kReportDerivedColumn, 20}, false,
         {"0:10", "1:20", "1:30"}, false},
        {"a derived column of a free number keeps it", {kReportDerivedColumn, 25}, false, {"0:10", "1:20", "1:25"},
         false},
        {"a database field shown already takes its column", {kReportDatabaseField, 0, 1}, false,
         {"0:10", "1:20", "0:10"}, false},
        {"a database field not shown yet gets the next", {kReportDatabaseField, 0, 2}, false,
         {"0:10", "1:20", "0:30"}, false},
        {"a field of no field goes", {kReportDatabaseField, 0, 0x8000}, false, {"0:10", "1:20"}, true},
        {"a field of another database goes", {kReportDatabaseField, 10, 1}, true, {"0:10", "1:20"}, true},
        {"a summary keeps what it summarises", {kReportSummaryField, 20}, false, {"0:10", "1:20", "2:20"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLayout();
        Column incoming = c.incoming;
        incoming.field = c.incoming.field == 1 ? name : c.incoming.field == 2 ? salary : c.incoming.field;
        // The field is in the layout before it is checked. The check must therefore leave the
        // field itself out when it asks whether its number is taken, or the derived column 25
        // could not keep its number.
        cDisplayField& field = AddField(Layout(), incoming, 40);
        designer->SetLabelsInStep(true);
        const std::vector<cGraphicObject*> objects{&field};
        // The result is the number of fields removed. A removed field has left the layout, so the
        // lines below read the layout and do not touch `field` again.
        EXPECT_EQ(designer->CheckFields(objects, c.foreign), c.removed ? 1 : 0);
        EXPECT_EQ(Columns(Layout()), c.after);
        EXPECT_EQ(Shown().size(), c.removed ? 1u : 0u);
        if (c.removed) {
            // The user hears of a removal through one box; a field that is merely renumbered
            // changes without a word.
            EXPECT_EQ(Shown().back(), Message(38));
        }
        // A new script sets the count of boxes back to zero for the next case.
        NewBoxes();
    }
}

TEST_F(ReportDesigner, AButtonNeverComesIntoAReport)
{
    auto button = std::make_unique<cButtonObject>(&Layout(), cDrawAttributes(), cRect{0, 0, 50, 20});
    // The plain pointer is kept for the check, since the layout takes the button over on the next
    // line.
    cGraphicObject* added = button.get();
    Layout().Append(std::move(button));
    // The button is refused although the paste is not foreign: its type decides, not where it
    // comes from.
    EXPECT_EQ(designer->CheckFields({added}, false), 1);
    // In an empty list the head is the tail sentinel, so this proves that the button was taken out
    // and not just counted.
    EXPECT_EQ(Layout().GetHead(), Layout().GetTailSentinel());
}

// The copy of derived column 30 cannot share its number, because formulas and summaries name a
// column by it. The highest number in the layout is 47, so the copy gets 50. It lies 10 below its
// original, at top 40 instead of 30.
TEST_F(ReportDesigner, ADuplicatedDerivedColumnGetsANumberOfItsOwn)
{
    AddField(Layout(), {kReportDatabaseField, 47, name});
    cDisplayField& derived = AddField(Layout(), {kReportDerivedColumn, 30}, 30);
    derived.Select();
    designer->DuplicateSelection();
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"0:47", "1:30", "1:50"}));
    EXPECT_EQ(cReportColumns(Layout()).Fields().back()->GetRect().top, 40);
    EXPECT_TRUE(designer->IsModified());
}

// A paste goes through the same check as CheckFields. From this database, the pasted Name field
// loses its 70 and joins column 10, where Name is shown already, and derived column 20 becomes 30.
TEST_F(ReportDesigner, PastedFieldsAreCheckedAsTheDialogsFieldsAre)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    application->SetClipboard(&clipboard);
    eng::DatabaseIdentity here{};
    ASSERT_EQ(eng::EngGetDatabaseIdentity(session->GetSessionNumber(), here), 0);
    eng::DatabaseIdentity elsewhere = here;
    // One differing byte is enough to make the identity that of another database.
    elsewhere[0] = uint8_t(elsewhere[0] + 1);
    cGraphicList copied;
    AddField(copied, {kReportDatabaseField, 70, name});
    AddField(copied, {kReportDerivedColumn, 20});
    // `source` is the database the clipboard claims to come from. In the foreign case both pasted
    // fields go, the derived column too, with one box for the whole paste.
    struct Case {
        const char* what;
        std::optional<eng::DatabaseIdentity> source;
        std::vector<std::string> after;
        size_t boxes;
    } cases[] = {
        {"from this database", here, {"0:10", "1:20", "0:10", "1:30"}, 0},
        {"from another database", elsewhere, {"0:10", "1:20"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLayout();
        // Copied anew for each case, since the identity of the source travels with the clipboard's
        // contents.
        CopyLayoutToClipboard(clipboard, copied, c.source);
        designer->PasteFromClipboard();
        EXPECT_EQ(Columns(Layout()), c.after);
        EXPECT_EQ(Shown().size(), c.boxes);
        NewBoxes();
    }
    // The clipboard is a local of this test, so the application must let go of it before it is
    // destroyed.
    application->SetClipboard(nullptr);
}

// The question depends on two things: that something refers to the column, and that the part
// labels are in step. A deletion puts them out of step, and until they are set in step again
// nothing more is asked.
TEST_F(ReportDesigner, DeletingAReferredDerivedColumnAsksOnceUntilThePartLabelsAreRebuilt)
{
    // Column 20 is referred to by the summary, 30 by nothing and 40 by the sort column appended
    // below, whose first argument 0 means it sorts on no database field.
    AddField(Layout(), {kReportDerivedColumn, 20});
    AddField(Layout(), {kReportDerivedColumn, 30}, 30);
    AddField(Layout(), {kReportSummaryField, 20}, 60);
    report->GetColumns().Append(std::make_unique<cFFSavedColumn>(0, 40, 1, 0));
    AddField(Layout(), {kReportDerivedColumn, 40}, 90);
    // Selects by class as well as number. Without the class test, 20 would select the summary too,
    // and deleting it would remove the reference this test needs.
    const auto select = [&](std::vector<uint16_t> numbers) {
        Layout().DeselectAll();
        for (cDisplayField* field : cReportColumns(Layout()).Fields())
            for (uint16_t number : numbers)
                if (cReportField(*field).Class() == kReportDerivedColumn && cReportField(*field).Column() == number)
                    field->Select();
    };

    // One referred (by the summary), one not: one question; No keeps both.
    select({20, 30});
    // The answer is given ahead, because the box runs and closes inside DeleteSelection().
    boxes->Answer(kBoxAnswerNo);
    designer->DeleteSelection();
    EXPECT_EQ(Shown(), (std::vector<std::string>{Message(25)}));
    // No stops the whole deletion: column 30, which nothing refers to, stays as well.
    EXPECT_EQ(Columns(Layout()).size(), 4u);

    // Yes deletes them; the next referred one (by the sort) goes unasked.
    boxes->Answer(kBoxAnswerYes);
    designer->DeleteSelection();
    EXPECT_EQ(Shown().size(), 2u);
    // The summary survives the column it summarises and still carries 20; deleting a column does
    // not delete what refers to it.
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"2:20", "1:40"}));
    EXPECT_FALSE(designer->GetLabelsInStep());
    select({40});
    designer->DeleteSelection();
    // The sort refers to column 40, yet the count stays at two, because the labels were still out
    // of step from the deletion before.
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"2:20"}));

    // A derived column nothing refers to goes without a question.
    designer->SetLabelsInStep(true);
    // With the labels in step again a question would be possible, so the silence below is due to
    // nothing referring to column 50.
    AddField(Layout(), {kReportDerivedColumn, 50}).Select();
    designer->DeleteSelection();
    EXPECT_EQ(Shown().size(), 2u);
}

// Two database fields share column 10 on purpose: renumbering goes by field and number together,
// so Name moves to 15 while Salary stays at 10. The summary of 10 follows to 15.
TEST_F(ReportDesigner, RenumberingAColumnCarriesItsSummariesGroupsAndSortsAlong)
{
    AddField(Layout(), {kReportDatabaseField, 10, name});
    AddField(Layout(), {kReportDatabaseField, 10, salary});
    AddField(Layout(), {kReportSummaryField, 10});
    AddField(Layout(), {kReportDerivedColumn, 20});
    AddField(Layout(), {kReportSummaryField, 20});
    // A group header that breaks on derived column 20. With the sort column below, it covers the
    // places outside the layout that hold a column number.
    cPartRecord group;
    group.kind = kPartGroupHeader;
    group.breakSource = kBreakOnColumn;
    group.breakColumn = 20;
    report->GetParts().InsertPart(1, std::make_unique<cFFPart>(group, cPixelRect{{0, 0, kPartWidth, 48}}));
    report->GetColumns().Append(std::make_unique<cFFSavedColumn>(0, 20, 1, 0));

    designer->RenumberColumn(name, 10, 15);
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"0:15", "0:10", "2:15", "1:20", "2:20"}));
    EXPECT_FALSE(designer->GetLabelsInStep());

    // The derived column's own field is the dialog's to renumber.
    designer->SetLabelsInStep(true);
    // Field 0 means a derived column. The summary, the group and the sort go from 20 to 25, but
    // the field of the column itself stays at 20 in the layout.
    designer->RenumberColumn(0, 20, 25);
    EXPECT_EQ(Columns(Layout()), (std::vector<std::string>{"0:15", "0:10", "2:15", "1:20", "2:25"}));
    EXPECT_EQ(report->GetParts().At(1)->GetRecord().breakColumn, 25);
    EXPECT_EQ(report->GetColumns().At(0)->derivedColumn, 25);
    EXPECT_EQ(designer->FindDataFieldColumn(name), 15);
    // 0 is the answer for a field the report does not show.
    EXPECT_EQ(designer->FindDataFieldColumn(0x7000), 0);
    // The derived field is still found under 20, the fourth field of the layout, since it was not
    // renumbered itself.
    EXPECT_EQ(designer->FindColumnField(20), cReportColumns(Layout()).Fields()[3]);
}

// With fields of two types selected, one dialog comes up for the first field, and its result goes
// to the selected fields of the same type. The money field is selected too and must keep its
// format.
TEST_F(ReportDesigner, OneFormatDialogFormatsEverySelectedFieldOfItsType)
{
    std::vector<cDisplayField*> numbers;
    for (const int32_t top : {0, 30, 60})
        numbers.push_back(&AddField(Layout(), {kReportDatabaseField, 10, count}, top));
    cDisplayField& money = AddField(Layout(), {kReportDatabaseField, 20, salary}, 90);
    // The first number field is left out, so the others start with a format unlike its own and a
    // copied format can be told from an untouched one.
    for (cDisplayField* field : {numbers[1], numbers[2], &money}) {
        field->SetFieldFormatWord(0x0ABC);
        cReportField(*field).SetFormatKind(7);
    }
    Layout().SelectAll();
    int dialogs = 0;
    // Registered before the command, because the dialog opens and ends inside DoCommand(). Button
    // 2 confirms it; button 3, used further down, cancels.
    testkit::WhenUp<cFieldFormat1Dlg>([&](cFieldFormat1Dlg& dialog) {
        ++dialogs;
        testkit::ClickButtonAsUser(dialog, 2);
    });
    designer->DoCommand(kCmdFormatNumber);
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(numbers[1]->GetFieldFormatWord(), 0x0ABC);
    for (cDisplayField* field : {numbers[1], numbers[2]}) {
        EXPECT_EQ(field->GetFieldFormatWord(), numbers[0]->GetFieldFormatWord());
        EXPECT_EQ(cReportField(*field).FormatKind(), cReportField(*numbers[0]).FormatKind());
    }
    EXPECT_EQ(money.GetFieldFormatWord(), 0x0ABC);
    EXPECT_EQ(cReportField(money).FormatKind(), 7);
    EXPECT_TRUE(designer->IsModified());

    // Cancel formats nothing.
    numbers[1]->SetFieldFormatWord(0x0DEF);
    // Clears the mark of change left by the first dialog, so that the last check speaks for the
    // cancelled one alone.
    designer->SetFlags(0);
    testkit::WhenUp<cFieldFormat1Dlg>([](cFieldFormat1Dlg& dialog) { testkit::ClickButtonAsUser(dialog, 3); });
    designer->DoCommand(kCmdFormatNumber);
    EXPECT_EQ(numbers[1]->GetFieldFormatWord(), 0x0DEF);
    EXPECT_FALSE(designer->IsModified());
}

// Objects are pasted relative to the part they were copied from, so a report whose parts lie at
// other heights still gets them in the right place. A kind of part the target lacks is added
// first.
TEST_F(ReportDesigner, ObjectsPastedIntoAnotherReportGoIntoThePartsOfTheirKinds)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    application->SetClipboard(&clipboard);
    // The source report: a report header of 40 below its page header, a
    // field in it, a field and a derived column in the record part.
    cSavedFFReport source(*session);
    BuildDefaultParts(source.GetParts(), 100);
    cFFPartList& from = source.GetParts();
    from.InsertPart(from.GetInsertPosition(kPartReportHeader),
                    std::make_unique<cFFPart>(kPartReportHeader, cPixelRect{{0, 0, kPartWidth, 40}}));
    // Declared after `source` and so destroyed before it, as it works on that report.
    cFFRepDesignDoc copier(nullptr, session.get());
    copier.AttachDefinition(source);
    // The top of the first part of a kind, or -1 when the list has none. Tops are looked up and
    // not written as numbers, because inserting a part moves the ones below it.
    const auto topOf = [](const cFFPartList& parts, uint16_t kind) {
        for (int32_t i = 0; i < parts.Count(); ++i)
            if (parts.At(i)->GetRecord().kind == kind)
                return parts.At(i)->GetRect().top;
        return -1;
    };
    AddField(source.GetLayout(), {kReportDatabaseField, 10, salary}, topOf(from, kPartReportHeader) + 5);
    AddField(source.GetLayout(), {kReportDatabaseField, 20, name}, topOf(from, kPartRecord) + 8);
    AddField(source.GetLayout(), {kReportDerivedColumn, 30}, topOf(from, kPartRecord) + 30);
    source.GetLayout().SelectAll();
    // Copied by the designer's own command, which sends the parts along. CopyLayoutToClipboard,
    // used at the end of this test, puts a layout on the clipboard without them.
    copier.DoCommand(kCmdCopy);

    // The target has no report header: the paste adds one for the field
    // that came from one, and each field lies where it lay in its part.
    Layout().SelectAll();
    Layout().DeleteSelection(false);
    const int32_t partsBefore = report->GetParts().Count();
    designer->SetLabelsInStep(true);
    designer->PasteFromClipboard();
    const cFFPartList& to = report->GetParts();
    // Exactly one part more: the report header. The record part was there already and is not
    // doubled. The test stops here otherwise, since the offsets below would mean nothing.
    ASSERT_EQ(to.Count(), partsBefore + 1);
    ASSERT_GE(topOf(to, kPartReportHeader), 0);
    std::vector<int32_t> offsets;
    for (cDisplayField* field : cReportColumns(Layout()).Fields())
        offsets.push_back(field->GetRect().top);
    // A field 5 below the top of the source's report header must lie 5 below the top of the new
    // one; the 8 and 30 of the record part hold in the same way.
    EXPECT_EQ(offsets, (std::vector<int32_t>{topOf(to, kPartReportHeader) + 5, topOf(to, kPartRecord) + 8,
                                             topOf(to, kPartRecord) + 30}));
    EXPECT_TRUE(designer->GetLabelsInStep()) << "the group labels are rebuilt when the selection shows";

    // A paste without parts keeps the places the objects had.
    cGraphicList plain;
    // With no part to measure from, the top of 500 is taken over as it is.
    AddField(plain, {kReportDatabaseField, 40, count}, 500);
    eng::DatabaseIdentity here{};
    ASSERT_EQ(eng::EngGetDatabaseIdentity(session->GetSessionNumber(), here), 0);
    CopyLayoutToClipboard(clipboard, plain, here);
    designer->PasteFromClipboard();
    EXPECT_EQ(cReportColumns(Layout()).Fields().back()->GetRect().top, 500);
    application->SetClipboard(nullptr);
}

TEST_F(ReportDesigner, ASummaryShowsItsOperationAndWhatItSums)
{
    StartLayout();
    cDisplayField& ofField = AddField(Layout(), {kReportSummaryField, 10}, 40);
    // The last argument is a bit for the operation, and the position of the bit picks the word
    // shown: bit 0 gives text 0 of group 2003. Column 10 shows Name here, yet the text says
    // Salary, so the field number decides and not the column.
    reportfield::MakeSummaryField(ofField, eng::FieldId(salary), 10, 1u << 0);
    cDisplayField& ofDerived = AddField(Layout(), {kReportSummaryField, 20}, 70);
    // Without a database field the summary shows its column as a number, here "#20", provided that
    // a derived column 20 exists.
    reportfield::MakeSummaryField(ofDerived, 0, 20, 1u << 1);
    cDisplayField& ofNothing = AddField(Layout(), {kReportSummaryField, 90}, 100);
    // No column 90 is in the layout, so a fixed text takes the place of the name.
    reportfield::MakeSummaryField(ofNothing, 0, 90, 1u << 2);
    const auto shown = [&](cDisplayField& field) {
        cString text;
        designer->GetDisplayFieldInfoText(eng::FieldId(field.GetFieldNumber()), &field, text);
        return text.Bytes();
    };
    EXPECT_EQ(shown(ofField), Text(2003, 0) + " Salary");
    EXPECT_EQ(shown(ofDerived), Text(2003, 1) + " #20");
    EXPECT_EQ(shown(ofNothing), Text(2003, 2) + " " + Text(2005, 7));
}

// Only the bottom edge is cut to the parts; left, top and right stay. An extent wholly below the
// parts keeps its height and moves to the top: from bottom + 20 to bottom + 120 is 100 high, so it
// becomes 0 to 100.
TEST_F(ReportDesigner, TheSurfaceEndsWhereTheLowestPartEnds)
{
    const int32_t bottom = report->GetParts().GetPartsBottom();
    struct Case {
        cRect extent;
        cRect clipped;
    };
    const Case cases[] = {
        {{0, 0, 3000, bottom - 10}, {0, 0, 3000, bottom - 10}},
        {{0, 10, 3000, bottom + 500}, {0, 10, 3000, bottom}},
        // Scrolled past the parts: back to the top.
        {{0, bottom + 20, 3000, bottom + 120}, {0, 0, 3000, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designer->GetSurfaceRect(c.extent), c.clipped);
}

TEST_F(ReportDesigner, ThePictureFormatOfTheFirstSelectedPictureGoesToTheOthers)
{
    eng::FieldFormat picture;
    picture.type = eng::fieldtype::kPicture;
    eng::FieldId photo = 0;
    // The fixture's database has no picture field, so one is made; its number comes back in
    // `photo`.
    ASSERT_EQ(session->GetDatabase()->CopyStructure("Photo", 0, picture, photo), 0);
    cDisplayField& first = AddField(Layout(), {kReportDatabaseField, 10, uint16_t(photo)});
    cDisplayField& second = AddField(Layout(), {kReportDatabaseField, 10, uint16_t(photo)}, 60);
    cDisplayField& number = AddField(Layout(), {kReportDatabaseField, 20, count}, 120);
    // Read before the command, to show that a selected field that is no picture is left as it was.
    const cPictureFormat before = number.GetPictureFormat();
    Layout().SelectAll();
    int shown = 0;
    testkit::WhenUp<cPictureFormatDlg>([&](cPictureFormatDlg& dialog) {
        ++shown;
        dialog.SelectRadioButton(cPictureFormatDlg::kStretch);
        dialog.DoCommand(cPictureFormatDlg::kStretch);
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    designer->DoCommand(kCmdFormatPicture);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(first.GetPictureFormat() == before) << "the dialog's choice is taken";
    // The second picture gets the format without a dialog of its own, as the count of one above
    // confirms.
    EXPECT_TRUE(second.GetPictureFormat() == first.GetPictureFormat());
    EXPECT_TRUE(number.GetPictureFormat() == before);
    EXPECT_TRUE(designer->IsModified());
}

}  // namespace
