// A user's path through import, export and copy with the program's own
// commands: File > Import makes a new database from a CSV file (its fields
// from the header row, the default form, the records) and brings a dBASE
// table into an existing database by its names; Stop in the thermometer
// keeps what came in and says so; the sample's design and records are
// copied into a new database and its records into itself; chosen fields
// are exported in a chosen order to CSV, dBASE and a worksheet and read
// back by outside readers, a saved export runs again and overwriting is
// asked first; the text options read a file of another separator; the
// record choice gives an export and a copy a saved retrieve's records, a
// saved copy runs again, and a copy waits for a target no one else has
// open; an export tells how many values the DOS page could not hold whole
// and what its format could not hold.
#include "exchange/ExchangeTesting.h"

#include "core/Constants.h"
#include "documents/LockStatusDlg.h"
#include "documents/ProgramDocuments.h"
#include "exchange/Constants.h"
#include "exchange/CopyDbDlg.h"
#include "exchange/CopyMapDlg.h"
#include "exchange/RetrieveChoiceDlg.h"
#include "engine/Constants.h"
#include "engine/LongValueStream.h"
#include "engine/SavedSpec.h"
#include "labels/SavedLabel.h"
#include "reports/SavedColReport.h"
#include "reports/SavedFFReport.h"
#include "query/SortSpecDlg.h"
#include "exchange/ExportDlg.h"
#include "exchange/FieldDelimiterDlg.h"
#include "exchange/FieldMapDlg.h"
#include "exchange/ImportDlg.h"
#include "exchange/Thermometer.h"
#include "platform/testkit/DialogScript.h"
#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <functional>

namespace {

using namespace exchange;
using exchangetest::Rows;
namespace fs = std::filesystem;
namespace type = eng::fieldtype;

// Drives import, export and copy through the program's commands while scripts queued beforehand
// work the dialogs those commands open. A script has to be queued before the step that brings its
// dialog up, so scripts for inner dialogs are queued from inside the outer one. File names come
// from a fake chooser, which hands out its answers in the order they were given. Results are then
// read back from the databases and files and compared with rows the test holds.
class ExchangePath : public exchangetest::ExchangeTest {
protected:
    void SetUp() override
    {
        // A database is a pair of files, and both are copied under the name Contacts. The tests
        // add saved specs and even a field, so they must work on this copy and leave the sample
        // untouched.
        for (const char* extension : {".kdb", ".kdx"})
            fs::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                          dir.path() / (std::string("Contacts") + extension));
        ExchangeTest::SetUp();
        app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);
    }
    // Runs the script on the dialog of the class once it is the active
    // window (what comes before it takes some loop turns).
    template <class Dialog>
    void WhenUp(std::function<void(Dialog&)> script, int turns = 400)
    {
        testkit::WhenUp<Dialog>(std::move(script), turns);
    }
    void OpenDatabase(const std::string& name)
    {
        // The answer has to be waiting before the command runs, because the command asks for the
        // file at once.
        chooser.Answer(PathOf(name + ".kdb").c_str());
        Choose(kCmdOpenDatabase);
        ASSERT_NE(Current(), nullptr) << name;
    }
    std::vector<std::string> BoxTexts() const
    {
        // Holds the boxes shown so far in the test, the latest last. Tests look at back() for the
        // newest one, or note the count before a step and look at what came after it.
        std::vector<std::string> texts;
        for (const auto& box : boxes->Shown())
            texts.push_back(box.text);
        return texts;
    }
    std::string Text(uint16_t number, const std::string& parameter = std::string()) const
    {
        // Builds the expected message from the program's own resource text with its first
        // parameter filled in, so a change of wording there does not break the tests.
        cString text(kGroupExchange, number, app->GetResourceLibrary());
        text.SubstituteParam(1, parameter.c_str());
        return text.Bytes();
    }
    // The sample's records, the fields given in that order.
    Rows SampleColumns(const std::vector<const char*>& fields)
    {
        Rows rows;
        // Reads the database that is open now, so the sample must be the current one when this is
        // called.
        for (const auto& record : Records(*Current()->GetSession())) {
            std::vector<std::string> row;
            for (const char* field : fields)
                row.push_back(record[FieldIndex(field)]);
            rows.push_back(row);
        }
        return rows;
    }
    size_t FieldIndex(const char* name)
    {
        const std::vector<std::string> names = FieldNames(*Current()->GetSession());
        // The position in the field order is also the column in a row of Records(). An unknown
        // name would give the number of fields, one past the last column, so callers pass names
        // the open database has.
        return size_t(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // Exports the fields in the order through the export dialog, in the
    // format, to the file; the text formats' options are taken as offered.
    void ExportThroughDialog(const std::vector<const char*>& fields, uint16_t format, const std::string& file,
                             const char* saveAs = nullptr, const char* screenshot = nullptr)
    {
        // Nothing in this script runs until the Choose at the end of the function opens the
        // dialog; up to there it is only queued.
        WhenUp<cExportDlg>([=, this](cExportDlg& dialog) {
            for (const char* field : fields)
                EXPECT_TRUE(dialog.AddField(field)) << field;
            EXPECT_TRUE(dialog.SelectFormat(format));
            // Saved after the fields and the format are set, so that the saved export holds both
            // and can be run later by its name alone.
            if (saveAs)
                dialog.SaveAs(saveAs);
            if (screenshot) {
                const testkit::Screenshot shot = testkit::WriteModalScreenshot(screenshot);
                EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindListItem(kExportOrderList))));
            }
            // The text format brings up its options after OK, so their script has to be queued
            // before that click. The other formats get no such script, as nothing would come up
            // for it.
            if (format == impexp::format::kText)
                WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) { testkit::ClickButtonAsUser(options, kCmdOk); });
            chooser.Answer(file.c_str());
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        Choose(kCmdExport);
    }

    // A saved retrieve of the open database: the records of one state.
    void SaveStateRetrieve(const char* name, const char* state)
    {
        cEngineSession& session = *Current()->GetSession();
        cSavedRetrieveSpec saved(session);
        // The state is put into the spec as the text of the State field, which makes it the
        // condition: "IL" finds the records whose State is IL.
        ASSERT_EQ(saved.GetSpec().SetFieldText(session.GetDatabase()->FindFieldByName("State"), state), 0);
        ASSERT_EQ(saved.WriteToCatalog(name, 1, 0), 0);
    }
    // The sample's records of the state, the fields given in that order.
    Rows StateColumns(const std::vector<const char*>& fields, const std::string& state)
    {
        Rows rows;
        // State is read in a pass of its own, so the wanted fields need not include it. Both
        // passes read the same records in the same order, so row i of one belongs to row i of the
        // other.
        const Rows all = SampleColumns({"State"});
        const Rows columns = SampleColumns(fields);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i][0] == state)
                rows.push_back(columns[i]);
        return rows;
    }
    // Chooses the entry of the record choice once it is up.
    void WhenChoiceUp(const char* entry, const char* screenshot = nullptr)
    {
        WhenUp<cRetrieveChoiceDlg>([=](cRetrieveChoiceDlg& choice) {
            cListBox& list = *choice.List();
            const int32_t at = list.FindStringExact(-1, entry);
            // Saved retrieves stand after the fixed entries, so an index of kAll or less means the
            // name was not found among them. With one saved retrieve the list has three entries:
            // kAll is 1 and the saved one is at 2.
            ASSERT_GE(at, cRetrieveChoiceDlg::kAll + 1) << entry;
            list.SetCurSel(at);
            if (screenshot) {
                const testkit::Screenshot shot = testkit::WriteModalScreenshot(screenshot);
                EXPECT_TRUE(shot.HasInk(shot.AreaOf(list)));
            }
            testkit::ClickButtonAsUser(choice, kCmdOk);
        });
    }

    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    // Declared after documents, so it is built after it and destroyed before it. The provider is
    // thus set from an object that already exists and still exists when the replacement ends.
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
};

TEST_F(ExchangePath, ImportMakesANewDatabaseFromACsvAndFillsAnExistingOneByName)
{
    // Bob's line ends with an empty Born, which has to arrive as an empty field and not cost the
    // record.
    WriteFile("people.csv", "Name,City,Born\r\nAda,London,12/10/1815\r\nBob,Paris,\r\n");
    chooser.Answer(PathOf("People").c_str());  // the program asks whether to make it
    chooser.Answer(PathOf("people.csv").c_str());
    WhenUp<cImportDlg>([](cImportDlg& dialog) {
        // Links() has one entry for each target field, holding the number of its source column, or
        // -1 where there is none.
        EXPECT_EQ(dialog.Links(), (std::vector<int>{0, 1, 2})) << "each new field takes its column";
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("import-dialog");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindListItem(kTargetList))));
        // The rows step forward and back, the header's names at row 0.
        cListBox& columns = *dialog.FindListItem(kSourceList);
        // The file has the header at row 0, Ada at row 1 and Bob at row 2. Two steps forward reach
        // Bob and a third stays there; two steps back reach the header again and a third stays
        // there. The star marks a linked column.
        const struct {
            uint16_t button;
            const char* first;
        } steps[] = {{kNextButton, "* Ada"}, {kNextButton, "* Bob"}, {kNextButton, "* Bob"},
                     {kPreviousButton, "* Ada"}, {kPreviousButton, "* Name"}, {kPreviousButton, "* Name"}};
        for (const auto& step : steps) {
            dialog.DoCommand(step.button);
            EXPECT_EQ(columns.ItemText(0).Bytes(), step.first);
        }
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdImport);
    ASSERT_NE(Current(), nullptr) << "the new database is open";
    cEngineSession& people = *Current()->GetSession();
    EXPECT_EQ(FieldNames(people), (std::vector<std::string>{"Name", "City", "Born"}));
    EXPECT_EQ(Records(people), (Rows{{"Ada", "London", "12/10/1815"}, {"Bob", "Paris", ""}}));
    EXPECT_EQ(people.ListCatalogNames(eng::catalogkind::kFormLayout, 0)->Count(), 1u) << "with its default form";
    // The first database is closed, so that the import below goes into Ledger, opened next, and
    // does not make another new one.
    Choose(kCmdCloseDatabase);

    // Made without records, so whatever is read at the end came in through the import.
    MakeTyped("Ledger", {{"First Name", type::kText}, {"Amount", type::kNumber}, {"Ok", type::kYesNo}}, {});
    OpenDatabase("Ledger");
    chooser.Answer((dbtables::test::kFixtures / "dbase3-cp437.dbf").c_str());
    WhenUp<cImportDlg>([](cImportDlg& dialog) {
        // Fields of an existing database start without links; only a new database gets them from
        // its columns by itself.
        EXPECT_EQ(dialog.Links(), (std::vector<int>{-1, -1, -1}));
        testkit::ClickButtonAsUser(dialog, kMatchButton);
        // NAME has no field; AMOUNT and OK find theirs.
        EXPECT_EQ(dialog.Links(), (std::vector<int>{-1, 2, 4}));
        // The target comes first, then the source column: First Name takes column 0, NAME, which
        // no match by name could pair with it.
        dialog.Link(0, 0);
        cListBox& columns = *dialog.FindListItem(kSourceList);
        // The list shows the header's names at first, so one step forward shows the first record.
        // COUNT is not linked, and its line therefore starts with two blanks where a linked one
        // has a star.
        testkit::ClickButtonAsUser(dialog, kNextButton);
        EXPECT_EQ(columns.ItemText(3).Bytes(), "  3") << "the first record's COUNT";
        testkit::ClickButtonAsUser(dialog, kPreviousButton);
        EXPECT_EQ(columns.ItemText(3).Bytes(), "  COUNT");
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("import-field-matching");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindListItem(kSourceList))));
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdImport);
    const Rows theirs = dbtables::test::TheirRows(dbtables::test::kFixtures / "dbase3-cp437.dbf");
    const Rows ours = Records(*Current()->GetSession());
    // The outside reader gives the column names as row 0, so it has one row more than there are
    // records.
    ASSERT_EQ(ours.size(), theirs.size() - 1);
    // Column 2 is Ok, a yes/no field: the table's logical value has to arrive as the field's own
    // text.
    EXPECT_EQ(ours[0][2], "Yes");
    // The second record's Amount shows that the sign and the decimals survive the way into a
    // number field.
    EXPECT_EQ(ours[1][1], "-3.25");
}

TEST_F(ExchangePath, TheTextOptionsReadAFileOfAnotherSeparator)
{
    // Without a comma in it, the header reads as the single column "Name;City" until the separator
    // is changed.
    WriteFile("semi.txt", "Name;City\r\nAda;London\r\n");
    MakeTyped("Places", {{"Name", type::kText}, {"City", type::kText}}, {});
    OpenDatabase("Places");
    chooser.Answer(PathOf("semi.txt").c_str());
    WhenUp<cImportDlg>([this](cImportDlg& dialog) {
        EXPECT_EQ(dialog.FindListItem(kSourceList)->GetCount(), 1) << "read with commas, one column";
        WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) {
            options.SelectRadioButton(106);  // semicolon
            testkit::ClickButtonAsUser(options, kCmdOk);
        });
        // The options script is queued just above, because this click opens the dialog it works
        // on.
        testkit::ClickButtonAsUser(dialog, kOptionsButton);
        EXPECT_EQ(dialog.FindListItem(kSourceList)->GetCount(), 2);
        // Matching has to wait until the options have split the columns; before that no column is
        // named Name or City.
        testkit::ClickButtonAsUser(dialog, kMatchButton);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdImport);
    // One record only: the header line served for the names and was not imported.
    EXPECT_EQ(Records(*Current()->GetSession()), (Rows{{"Ada", "London"}}));
}

// Match Names, clicked, links every column of a delimited file to the
// field of its name, whatever the field's type; OK in the text options
// keeps the links; options that change the columns say how many links
// went with them.
TEST_F(ExchangePath, MatchNamesLinksEveryColumnOfADelimitedFileAndTheTextOptionsKeepTheLinks)
{
    // The four columns go to four different field types, so a match that depended on the type
    // would miss some of them.
    WriteFile("people.csv", "Name,Born,Amount,Ok\r\nAda,12/10/1815,3.5,Yes\r\n");
    MakeTyped("People",
              {{"Name", type::kText}, {"Born", type::kDate}, {"Amount", type::kNumber}, {"Ok", type::kYesNo}}, {});
    OpenDatabase("People");
    chooser.Answer(PathOf("people.csv").c_str());
    WhenUp<cImportDlg>([this](cImportDlg& dialog) {
        const auto press = [&dialog](uint16_t id) {
            const cView& button = *dialog.FindItem(id);
            // The point is relative to the button, half its width and half its height. Pump then
            // lets the click take effect, with any dialog it opens, before the next check.
            testkit::Click(button, {button.GetFrame().Width() / 2, button.GetFrame().Height() / 2});
            testkit::Pump();
        };
        press(kMatchButton);
        EXPECT_EQ(dialog.Links(), (std::vector<int>{0, 1, 2, 3}));
        // Counted before the options are opened, so the checks below can tell whether a box was
        // shown since.
        const size_t boxes = BoxTexts().size();
        WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) {
            // A key goes to the active window, so the options dialog has to be that one before
            // Enter is pressed.
            testkit::MakeActive(*options.GetWindow());
            testkit::PressVirtualKey(VK_RETURN);
        });
        press(kOptionsButton);
        EXPECT_EQ(dialog.Links(), (std::vector<int>{0, 1, 2, 3})) << "the same options, the same links";
        EXPECT_EQ(BoxTexts().size(), boxes);
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("import-links-after-options");
        EXPECT_FALSE(shot.IsEmpty());
        WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) {
            options.SelectRadioButton(106);  // semicolon: one column
            testkit::ClickButtonAsUser(options, kCmdOk);
        });
        press(kOptionsButton);
        // Read with semicolons the file has one column, named by the whole header line. None of
        // the four linked columns is left, so the links go and the box names 4.
        EXPECT_EQ(dialog.Links(), (std::vector<int>{-1, -1, -1, -1}));
        ASSERT_EQ(BoxTexts().size(), boxes + 1);
        EXPECT_EQ(BoxTexts().back(), Text(kTextLinksDropped, "4"));
        press(kMatchButton);
        // Cancel ends the import without bringing anything in; this test is about the links only.
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdImport);
}

TEST_F(ExchangePath, StopInTheThermometerKeepsWhatCameInAndSaysSo)
{
    std::string text = "N,M\r\n";
    // Enough rows that the import is still running when the thermometer's script gets its turn.
    // With too few it would end first, and the check for fewer than 3000 records would fail.
    for (int i = 1; i <= 3000; ++i)
        text += std::to_string(i) + ",row " + std::to_string(i) + "\r\n";
    WriteFile("rows.csv", text);
    MakeTyped("Rows", {{"N", type::kText}, {"M", type::kText}}, {});
    OpenDatabase("Rows");
    chooser.Answer(PathOf("rows.csv").c_str());
    // The scripts set this through a reference, which holds because they run inside the Choose
    // below, while the variable is still there.
    bool stopped = false;
    WhenUp<cImportDlg>([this, &stopped](cImportDlg& dialog) {
        dialog.MatchByName();
        WhenUp<cImpExpThermometer>([&stopped](cImpExpThermometer& thermometer) {
            const testkit::Screenshot shot = testkit::WriteModalScreenshot("import-thermometer");
            EXPECT_FALSE(shot.IsEmpty());
            testkit::ClickButtonAsUser(thermometer, kCmdCancel);
            stopped = true;
        });
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdImport);
    // Shows that the Stop button was really pressed, so a short count below comes from the stop
    // and not from some other failure.
    ASSERT_TRUE(stopped);
    const Rows records = Records(*Current()->GetSession());
    EXPECT_LT(records.size(), 3000u);
    // What was kept has to be the start of the file without a gap or a half-filled record: record
    // 0 is "1" and "row 1", record 1 is "2" and "row 2", and so on.
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i], (std::vector<std::string>{std::to_string(i + 1), "row " + std::to_string(i + 1)}));
    // The number in the message has to be the number of records really in the database.
    EXPECT_EQ(BoxTexts().back(), Text(kTextStopped, std::to_string(records.size())));
}

// File > Copy Database with the design and the records: the copy holds
// the sample's fields, its records and its whole design (the form, a
// free-form and a columnar report, a label definition, saved retrieve,
// sort and export specs, a field program, an input template, the record
// options); opened with File > Open, it finds them all. Records alone go
// into the database itself once more.
TEST_F(ExchangePath, TheSampleCopiesItsWholeDesignIntoANewDatabaseAndItsRecordsIntoItself)
{
    chooser.Answer(PathOf("Contacts.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
    ASSERT_NE(Current(), nullptr);
    cEngineSession& sample = *Current()->GetSession();
    const eng::SessionNumber sn = sample.GetSessionNumber();
    cEngineDatabase& database = *sample.GetDatabase();
    SaveStateRetrieve("In Illinois", "IL");
    // Empty specs are enough here, since the comparison goes by the names in the catalog; only the
    // report and the label are also read back from the copy.
    EXPECT_EQ(cSavedSortSpec(sample).WriteToCatalog("By name", 1, 0), 0);
    EXPECT_EQ(cSavedExportSpec(sample).WriteToCatalog("Names", 1, 0), 0);
    EXPECT_EQ(cSavedFFReport(sample).WriteToCatalog("Staff", 1, 0), 0);
    EXPECT_EQ(cSavedColReport(sample).WriteToCatalog("Salaries", 1, 0), 0);
    EXPECT_EQ(cSavedLabel(sample).WriteToCatalog("Mailing", 1, 0), 0);
    {
        cEngineRecord table(&sample, eng::recordkind::kSpec);
        // The program is put in as the text of the Name field in a record of the spec kind, and
        // that record is then written as the field table.
        table.SetFieldString(database.FindFieldByName("Name"), "#1 GOTO [City]");
        uint16_t result = 0, number = 0;
        eng::FieldId refused = 0;
        eng::RecordHandle stored = 0;
        // The call answers a status and also fills in a result; the program counts as stored only
        // when both are 0.
        ASSERT_EQ(eng::EngWriteFieldTable(sn, table.GetHandle(), 0, result, refused, number, 1, 0, stored), 0);
        ASSERT_EQ(result, 0);
    }
    eng::RecordHandle templates = 0;
    // The read fills in a record handle that the test has to free itself. The changed template is
    // written back before that, while the handle is still valid.
    ASSERT_EQ(eng::EngReadOptionRecordA(sn, templates), 0);
    ASSERT_EQ(eng::EngPutFieldText(sn, templates, database.FindFieldByName("Phone"), "999-999-9999"), 0);
    ASSERT_EQ(eng::EngWriteOptionRecordA(sn, templates), 0);
    eng::EngFreeRecord(sn, templates);
    // Set before the design is listed, so that the copy has to come back with this number too.
    ASSERT_EQ(eng::EngSetRecordOptionNumber(sn, 1200), 0);
    // What the design is, read as the copy will be read.
    auto design = [](cEngineSession& session) {
        std::vector<std::string> items;
        for (uint16_t kind : {eng::catalogkind::kFormLayout, eng::catalogkind::kFreeFormReport,
                              eng::catalogkind::kColumnarReport, eng::catalogkind::kMailingLabel,
                              eng::catalogkind::kRetrieve, eng::catalogkind::kSort, eng::catalogkind::kExport}) {
            const std::unique_ptr<cStringList> names = session.ListCatalogNames(kind, 0);
            for (int32_t i = 0; i < names->Count(); ++i)
                items.push_back(std::to_string(kind) + " " + names->At(i)->Bytes());
        }
        cEngineDatabase& fields = *session.GetDatabase();
        uint16_t first = 0, second = 0;
        cString text;
        items.push_back("program " +
                        fields.ReadFieldTable(first, second)->GetFieldText(fields.FindFieldByName("Name"), text).Bytes());
        items.push_back("template " +
                        fields.ReadOptionRecordA()->GetFieldText(fields.FindFieldByName("Phone"), text).Bytes());
        uint32_t next = 0;
        EXPECT_EQ(eng::EngGetRecordOptionNumber(session.GetSessionNumber(), next), 0);
        items.push_back("next " + std::to_string(next));
        return items;
    };
    // The design, records and fields are taken as values now, because the copy becomes the current
    // database further down and the session read here need not last until then.
    const std::vector<std::string> items = design(sample);
    // 1 form + 6 saved items + 3 single values = 10. Checked before the copy, because two lists
    // that both lacked an item would still compare equal.
    ASSERT_EQ(items.size(), 10u) << "a form, the six saved items, the program, the template, the number";
    const Rows records = Records(sample);
    const std::vector<std::string> fields = FieldNames(sample);

    chooser.Answer(PathOf("Copy").c_str());
    // The script for the field matching is queued from within the script for the choices, since
    // the matching comes up only after these are confirmed.
    WhenCopyChoiceUp(true, true, [&fields](cCopyDbDlg& choices) {
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("copy-database-choices");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*choices.FindItem(kCopyWholeDesignCheck))));
        testkit::WhenUp<cFieldMapDlg>([&fields](cFieldMapDlg& links) {
            EXPECT_EQ(links.Pairs().size(), fields.size()) << "the copied design links every field by its name";
            ClickItem(links, kCmdOk);
        });
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Copy Database..."}));
    EXPECT_EQ(BoxTexts().back(), Text(kTextCopied, std::to_string(records.size())));

    // The copy was named without an extension and is opened here under the full name.
    chooser.Answer(PathOf("Copy.kdb").c_str());
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
    cEngineSession& copy = *Current()->GetSession();
    EXPECT_EQ(copy.DataPath().Bytes(), PathOf("Copy.kdb"));
    EXPECT_EQ(FieldNames(copy), fields);
    EXPECT_EQ(Records(copy), records);
    EXPECT_EQ(design(copy), items);
    // The names were compared above; reading a report and a label shows that their contents came
    // along and can be used.
    cSavedFFReport report(copy);
    EXPECT_EQ(report.ReadFromCatalog("Staff", 0, 0), 0) << "the report reads in the copy";
    cSavedLabel label(copy);
    EXPECT_EQ(label.ReadFromCatalog("Mailing", 0, 0), 0);

    // Records alone, into the database itself.
    chooser.Answer(PathOf("Copy.kdb").c_str());
    // The database chosen as the target is the one that is open, so source and target are the same
    // file.
    WhenCopyChoiceUp(false, true, [](cCopyDbDlg&) {
        testkit::WhenUp<cFieldMapDlg>([](cFieldMapDlg& links) { ClickItem(links, kCmdOk); });
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Copy Database..."}));
    Rows doubled = records;
    // The second set of records follows the first in the same order.
    doubled.insert(doubled.end(), records.begin(), records.end());
    EXPECT_EQ(Records(*Current()->GetSession()), doubled);
}

TEST_F(ExchangePath, ChosenFieldsExportInTheirOrderAndASavedExportRunsAgainAskingBeforeOverwriting)
{
    OpenDatabase("Contacts");
    ExportThroughDialog({"City", "Name"}, impexp::format::kText, PathOf("contacts.csv"), "Cities", "export-dialog");
    const Rows cities = SampleColumns({"City", "Name"});
    // The CSV file holds no line of field names, so its rows equal the records one to one, unlike
    // the dBASE rows below.
    EXPECT_EQ(exchangetest::CsvRows(PathOf("contacts.csv")), cities);

    ExportThroughDialog({"Company", "Salary"}, impexp::format::kDbase3, PathOf("contacts"));
    const Rows dbase = dbtables::test::TheirRows(PathOf("contacts.dbf"));
    ASSERT_EQ(dbase.size(), cities.size() + 1) << "the name was completed with the format's extension";
    EXPECT_EQ(dbase[0], (std::vector<std::string>{"COMPANY", "SALARY"}));
    const Rows companies = SampleColumns({"Company"});
    // Row 0 holds the names, so record i stands in row i + 1.
    for (size_t i = 0; i < companies.size(); ++i)
        EXPECT_EQ(dbase[i + 1][0], companies[i][0]);

    ExportThroughDialog({"Name", "State"}, impexp::format::kExcel4, PathOf("contacts.xls"));
    EXPECT_EQ(exchangetest::SheetRows(PathOf("contacts.xls")), SampleColumns({"Name", "State"}));

    // The saved export, onto the file there: No chooses again, Yes writes over.
    WriteFile("contacts.csv", "old\r\n");
    boxes->Answer(kBoxAnswerNo);
    boxes->Answer(kBoxAnswerYes);
    // The file name is given twice because No leads back to the chooser. The two rounds are: name,
    // No, the same name again, Yes.
    chooser.Answer(PathOf("contacts.csv").c_str());
    chooser.Answer(PathOf("contacts.csv").c_str());
    EXPECT_EQ(Current()->ExportData("Cities"), 1);
    // The whole list of boxes is compared, so this also shows that the three exports above told
    // nothing.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Text(kTextOverwrite, PathOf("contacts.csv")),
                                                    Text(kTextOverwrite, PathOf("contacts.csv"))}));
    EXPECT_EQ(exchangetest::CsvRows(PathOf("contacts.csv")), cities);
}

// Texts the DOS page cannot hold whole are written with '?' and counted
// once per export; what a worksheet cannot hold is told after it.
TEST_F(ExchangePath, AnExportIntoTheDosPageTellsHowManyValuesLostCharacters)
{
    const std::string longText(300, 'x');
    // Three records with six values, two of which the DOS page cannot hold: both values of the
    // second record. Its Note loses two characters but counts as one value, so the message says 2.
    // The long Note of the third record is there for the worksheet formats.
    MakeTyped("Accents", {{"Name", type::kText}, {"Note", type::kText}},
              {{"Caf\xE9", "plain"}, {"\x80 5", "\xD8resund \x80"}, {"Ann", longText}});
    OpenDatabase("Accents");
    // The boxes an export shows.
    const auto toldBy = [this](auto exportIt) {
        // The count taken before the export marks where its own boxes begin, so those of earlier
        // exports in the test are left out.
        const size_t before = boxes->Shown().size();
        exportIt();
        const std::vector<std::string> texts = BoxTexts();
        return std::vector<std::string>(texts.begin() + std::ptrdiff_t(before), texts.end());
    };

    EXPECT_EQ(toldBy([&] { ExportThroughDialog({"Name", "Note"}, impexp::format::kText, PathOf("accents.csv")); }),
              (std::vector<std::string>{Text(kTextCharactersReplaced, "2")}));
    // Text has no limit on length here: the 300 characters come back whole, while the lost
    // characters are question marks.
    EXPECT_EQ(exchangetest::CsvRows(PathOf("accents.csv")),
              (Rows{{"Caf\xE9", "plain"}, {"? 5", "?resund ?"}, {"Ann", longText}}));

    const std::vector<std::string> told =
        toldBy([&] { ExportThroughDialog({"Note", "Name"}, impexp::format::kWk3, PathOf("accents.wk3")); });
    // Two boxes in a fixed order: first what the format could not hold, the Note of 300 characters
    // cut at 255, then the count of values with replaced characters.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("255 characters"), std::string::npos) << told[0];
    EXPECT_EQ(told[1], Text(kTextCharactersReplaced, "2"));

    // The Windows page holds them all: only the cut is told.
    const std::vector<std::string> cut =
        toldBy([&] { ExportThroughDialog({"Name", "Note"}, impexp::format::kExcel4, PathOf("accents.xls")); });
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], told[0]);
}

TEST_F(ExchangePath, AnExportOfASavedRetrieveChosenForItWritesExactlyThoseRecordsAndKeepsThemWhenSaved)
{
    OpenDatabase("Contacts");
    SaveStateRetrieve("In Illinois", "IL");
    const Rows illinois = StateColumns({"Name", "State"}, "IL");
    // The retrieve has to find some records but not the whole sample; otherwise the export could
    // not show whether it used the chosen records or simply wrote everything.
    ASSERT_FALSE(illinois.empty());
    ASSERT_LT(illinois.size(), SampleColumns({"Name"}).size());
    WhenUp<cExportDlg>([this](cExportDlg& dialog) {
        for (const char* field : {"Name", "State"})
            EXPECT_TRUE(dialog.AddField(field)) << field;
        EXPECT_TRUE(dialog.SelectFormat(impexp::format::kText));
        // Queued before the Records command, which opens the choice and works through it before it
        // returns.
        WhenUp<cRetrieveChoiceDlg>([](cRetrieveChoiceDlg& choice) {
            cListBox& list = *choice.List();
            ASSERT_EQ(list.GetCount(), 3) << "the records found now, all records, the saved retrieve";
            EXPECT_EQ(list.GetCurSel(), cRetrieveChoiceDlg::kCurrent);
            EXPECT_EQ(list.ItemText(2).Bytes(), "In Illinois");
            list.SetCurSel(2);
            const testkit::Screenshot shot = testkit::WriteModalScreenshot("record-choice");
            EXPECT_TRUE(shot.HasInk(shot.AreaOf(list)));
            testkit::ClickButtonAsUser(choice, kCmdOk);
        });
        EXPECT_EQ(dialog.DoCommand(kExportRecords), 1);
        // Saved after the records were chosen, so the saved export carries the retrieve along with
        // the fields and the format.
        dialog.SaveAs("Illinois");
        WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) { testkit::ClickButtonAsUser(options, kCmdOk); });
        chooser.Answer(PathOf("illinois.csv").c_str());
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdExport);
    EXPECT_EQ(exchangetest::CsvRows(PathOf("illinois.csv")), illinois);

    // Only a file name is prepared: a saved export run by its name brings up neither the export
    // dialog nor the text options.
    chooser.Answer(PathOf("again.csv").c_str());
    EXPECT_EQ(Current()->ExportData("Illinois"), 1);
    EXPECT_EQ(exchangetest::CsvRows(PathOf("again.csv")), illinois) << "the saved export keeps its records";

    // All records, chosen again in the dialog.
    WhenUp<cExportDlg>([this](cExportDlg& dialog) {
        // Loading brings the retrieve for Illinois back, and the choice of all records then
        // replaces it. The file must therefore hold the whole sample, not the records the export
        // was saved with.
        EXPECT_TRUE(dialog.LoadSaved("Illinois"));
        WhenUp<cRetrieveChoiceDlg>([](cRetrieveChoiceDlg& choice) {
            choice.List()->SetCurSel(cRetrieveChoiceDlg::kAll);
            testkit::ClickButtonAsUser(choice, kCmdOk);
        });
        dialog.DoCommand(kExportRecords);
        WhenUp<cFieldDelimiterDlg>([](cFieldDelimiterDlg& options) { testkit::ClickButtonAsUser(options, kCmdOk); });
        chooser.Answer(PathOf("all.csv").c_str());
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdExport);
    EXPECT_EQ(exchangetest::CsvRows(PathOf("all.csv")), SampleColumns({"Name", "State"}));
}

TEST_F(ExchangePath, ACopyTakesTheChosenRecordsInItsSortAndASavedCopyRunsAgain)
{
    OpenDatabase("Contacts");
    SaveStateRetrieve("In Illinois", "IL");
    const std::vector<std::string> fields = FieldNames(*Current()->GetSession());
    const eng::FieldId name = Current()->GetSession()->GetDatabase()->FindFieldByName("Name");
    Rows illinois = StateColumns({"Name"}, "IL");
    // Sorting through the reverse iterators puts the largest name first, which is the order the
    // copy is asked for below.
    std::sort(illinois.rbegin(), illinois.rend());
    chooser.Answer(PathOf("Illinois").c_str());
    WhenCopyChoiceUp(true, true);
    // The script takes the test's variables by reference; it runs inside the Choose below, while
    // they are still there.
    WhenUp<cCopyMapDlg>([&](cCopyMapDlg& links) {
        EXPECT_EQ(links.Pairs().size(), fields.size());
        WhenChoiceUp("In Illinois");
        EXPECT_EQ(links.DoCommand(kCopyRecordsButton), 1);
        WhenUp<cSortSpecDlg>([name](cSortSpecDlg& sort) {
            EXPECT_TRUE(sort.AddField(name));
            // The first sort field, Name, is set to run downwards. The copied records then have to
            // come in the order of the list sorted above.
            sort.SetDirection(0, false);
            testkit::ClickButtonAsUser(sort, kCmdOk);
        });
        EXPECT_EQ(links.DoCommand(kCopySortButton), 1);
        // One link is taken away so that the saved mapping differs from a full match by name; the
        // second run can then be seen to use the saved links.
        links.Unlink(links.Targets().size() - 1);
        // Saving comes after the records, the order and the links are set, because it writes the
        // spec as it stands at that moment.
        links.SaveAs("Illinois by name");
        const testkit::Screenshot shot = testkit::WriteModalScreenshot("copy-saved");
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*links.FindItem(kCopySaved))));
        testkit::ClickButtonAsUser(links, kCmdOk);
    });
    Choose(kCmdCopyDatabase);
    // The message gives the number of records the retrieve found, not the size of the sample.
    EXPECT_EQ(BoxTexts().back(), Text(kTextCopied, std::to_string(illinois.size())));
    auto namesIn = [this](const char* file) {
        // Opens the file in a session of its own and closes it before returning. Left open, it
        // would count as someone else's use of the database, and the second copy would be refused.
        cEngineSession copy(PathOf(file).c_str());
        EXPECT_EQ(copy.Open(), 0);
        const std::vector<std::string> fields = FieldNames(copy);
        // The column is looked up in the copy itself, so the result does not depend on where Name
        // stands among the fields.
        const size_t at = size_t(std::find(fields.begin(), fields.end(), "Name") - fields.begin());
        Rows names;
        for (const auto& record : Records(copy))
            names.push_back({record.at(at)});
        copy.Close();
        return names;
    };
    const Rows first = namesIn("Illinois.kdb");
    EXPECT_EQ(first, illinois) << "the state's records, by name from Z to A";

    // Again into the same database, records only: the saved copy brings its
    // links, its records and its order back.
    chooser.Answer(PathOf("Illinois.kdb").c_str());
    WhenCopyChoiceUp(false, true);
    WhenUp<cCopyMapDlg>([&](cCopyMapDlg& links) {
        // Starts from no links, so those counted below can only come from the saved copy.
        links.UnlinkAll();
        // The saved copy is kept in the catalog of the source, so it is there although the target
        // is another database.
        ASSERT_TRUE(links.LoadSaved("Illinois by name"));
        // One fewer than the fields: the link taken away before the save must stay away after
        // loading.
        EXPECT_EQ(links.Pairs().size(), fields.size() - 1) << "the links as saved";
        testkit::ClickButtonAsUser(links, kCmdOk);
    });
    Choose(kCmdCopyDatabase);
    // The second run adds its records behind the first, each set from Z to A; the two are not
    // merged into one order.
    Rows twice = illinois;
    twice.insert(twice.end(), illinois.begin(), illinois.end());
    EXPECT_EQ(namesIn("Illinois.kdb"), twice);
}

TEST_F(ExchangePath, RecordsAreNotCopiedIntoADatabaseSomeoneElseHasOpen)
{
    // Other begins as an exact copy, with the same fields and the same number of records, which
    // the count at the end rests on.
    for (const char* extension : {".kdb", ".kdx"})
        fs::copy_file(PathOf(std::string("Contacts") + extension), PathOf(std::string("Other") + extension));
    OpenDatabase("Contacts");
    const size_t records = Records(*Current()->GetSession()).size();
    {
        // This second session stands for another user who has the target open.
        cEngineSession other(PathOf("Other.kdb").c_str());
        ASSERT_EQ(other.Open(), 0);
        chooser.Answer(PathOf("Other.kdb").c_str());
        WhenCopyChoiceUp(false, true);
        Choose(kCmdCopyDatabase);
        ASSERT_FALSE(BoxTexts().empty());
        // Searching backwards from position 0 can match only there, so this checks how the message
        // begins. What follows, which the test leaves open, is printed on failure.
        EXPECT_EQ(BoxTexts().back().rfind("Records cannot be copied into " + PathOf("Other.kdb"), 0), 0u)
            << BoxTexts().back();
        // Counted through the session that was open the whole time, so the target is not opened
        // once more for it.
        EXPECT_EQ(Records(other).size(), records) << "nothing was copied";
        // The session has to be closed before the second try, which expects no other user in the
        // target.
        other.Close();
    }
    // Once no one else has it open, the records go in.
    chooser.Answer(PathOf("Other.kdb").c_str());
    WhenCopyChoiceUp(false, true);
    WhenUp<cCopyMapDlg>([](cCopyMapDlg& links) {
        links.MatchByName();
        testkit::ClickButtonAsUser(links, kCmdOk);
    });
    Choose(kCmdCopyDatabase);
    cEngineSession other(PathOf("Other.kdb").c_str());
    ASSERT_EQ(other.Open(), 0);
    // The target had as many records as the source, so it now holds twice that number: with n in
    // each, n + n.
    EXPECT_EQ(Records(other).size(), 2 * records);
    other.Close();
}

// The design is copied only while no one else has the source open: the
// lock status dialog lists them, and giving up makes no new database.
TEST_F(ExchangePath, TheDesignIsNotCopiedWhileSomeoneElseHasTheSourceOpen)
{
    OpenDatabase("Contacts");
    {
        // The other session is on the source this time, the same file the program has open.
        cEngineSession other(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(other.Open(), 0);
        // Design only, so the refusal cannot come from the records part of the command.
        WhenCopyChoiceUp(true, false);
        bool listed = false;
        // Cancel in the list of users is the giving up. No file name is prepared for the chooser,
        // since the command is to end here.
        WhenUp<cLockStatusDlg>([&listed](cLockStatusDlg& dialog) {
            listed = true;
            testkit::ClickButtonAsUser(dialog, kCmdCancel);
        });
        Choose(kCmdCopyDatabase);
        // Without this check the test would also pass if the command had ended for some other
        // reason before showing the users.
        EXPECT_TRUE(listed) << "the others are shown";
        EXPECT_FALSE(fs::exists(PathOf("Copy.kdb"))) << "no database was made";
        other.Close();
    }
    // Alone again, the copy goes through, and the source is shared again after it.
    chooser.Answer(PathOf("Copy").c_str());
    // The same command with the same source, now with the records too; only the other session is
    // gone.
    WhenCopyChoiceUp(true, true);
    WhenUp<cFieldMapDlg>([](cFieldMapDlg& links) { testkit::ClickButtonAsUser(links, kCmdOk); });
    Choose(kCmdCopyDatabase);
    EXPECT_TRUE(fs::exists(PathOf("Copy.kdb")));
    // The copy needs the source to itself for a while. A count of 0 shows that it gave this up
    // again and others can open the database.
    EXPECT_EQ(Current()->GetSession()->GetExclusiveUseCount(), 0);
}

TEST_F(ExchangePath, APictureInTheSampleKeepsItsBytesInTheCopy)
{
    // Declared outside the block, because the bytes are compared after the session that made them
    // has been closed.
    std::vector<uint8_t> stored;
    {
        // The sample with a picture field, and a contact with a picture.
        cEngineSession sample(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(sample.Open(), 0);
        cEngineDatabase& database = *sample.GetDatabase();
        eng::FieldFormat format;
        format.type = type::kPicture;
        eng::FieldId photo = 0;
        // The new field exists only in the changed design until that is committed, so the commit
        // has to come before a record can hold a picture.
        ASSERT_EQ(database.CopyStructure("Photo", 0, format, photo), 0);
        ASSERT_EQ(database.CommitDesignChanges(), 0);
        // The id is looked up by name after the commit, and the record below is filled by this
        // one.
        photo = database.FindFieldByName("Photo");
        auto value = std::make_unique<cLongValueStream>(sample);
        // Two parts of very different size, 5000 equal bytes and 5 mixed ones, so that a copy that
        // cut the value or kept only its first part would show in the comparison.
        const std::vector<uint8_t> part0(5000, 9), part1 = {3, 1, 4, 1, 5};
        value->Write(part0.data(), uint32_t(part0.size()));
        value->Write(part1.data(), uint32_t(part1.size()));
        // Each part's size is recorded under its number once the bytes are written: 5000 for part
        // 0 and 5 for part 1.
        value->SetPartSize(0, uint32_t(part0.size()));
        value->SetPartSize(1, uint32_t(part1.size()));
        // Taken before the stream is moved into the record, after which value no longer holds it.
        // The copy covers the stream's whole data, not just the two vectors.
        stored.assign(value->GetData(), value->GetData() + value->GetLength());
        {
            // The record lives in a block of its own so that it is gone before the session it
            // belongs to is closed.
            cEngineRecord record(&sample, eng::recordkind::kPlain);
            record.SetFieldString(database.FindFieldByName("Name"), "Pat Pictured");
            ASSERT_EQ(record.SetLongValueStream(photo, std::move(value)), 0);
            ASSERT_EQ(record.AddToDatabase(0), 0);
        }
        // Closed before the program opens the file: the design is copied only while no one else
        // has the source open.
        sample.Close();
    }
    OpenDatabase("Contacts");
    chooser.Answer(PathOf("Album").c_str());
    WhenCopyChoiceUp(true, true);
    WhenUp<cCopyMapDlg>([](cCopyMapDlg& links) {
        const auto& targets = links.Targets();
        EXPECT_NE(std::find_if(targets.begin(), targets.end(), [](const TargetField& f) { return f.name == "Photo"; }),
                  targets.end())
            << "the picture field is offered";
        // The picture field is not linked by hand; the links the dialog offers have to include it.
        testkit::ClickButtonAsUser(links, kCmdOk);
    });
    Choose(kCmdCopyDatabase);
    cEngineSession album(PathOf("Album.kdb").c_str());
    ASSERT_EQ(album.Open(), 0);
    const eng::FieldId name = album.GetDatabase()->FindFieldByName("Name");
    const eng::FieldId photo = album.GetDatabase()->FindFieldByName("Photo");
    // An id of 0 would mean the copy has no such field, and nothing below could then be checked.
    ASSERT_NE(photo, 0);
    std::unique_ptr<cResultSet> all = album.NewWholeDatabaseResultSet();
    size_t pictured = 0;
    for (std::unique_ptr<cEngineRecord> record = all->FetchNext(); record; record = all->FetchNext()) {
        cString text;
        if (record->GetFieldText(name, text).Bytes() != "Pat Pictured") {
            // The contacts without a picture must stay without one, so the value may not carry
            // over from one copied record to the next.
            EXPECT_EQ(record->HasLongValue(photo), 0);
            continue;
        }
        ++pictured;
        cLongValueStream* value = nullptr;
        ASSERT_EQ(record->ReadLongValue(photo, value, longvalue::kReadWhole), 0);
        ASSERT_NE(value, nullptr);
        // Compares length and content together: a picture that is cut, padded or changed in one
        // byte fails.
        EXPECT_EQ(std::vector<uint8_t>(value->GetData(), value->GetData() + value->GetLength()), stored);
    }
    // The checks in the loop run only for the pictured contact, so without this count the test
    // would pass even if that record were missing.
    EXPECT_EQ(pictured, 1u);
    album.Close();
}

}  // namespace
