// The runs of import, export and copy on real databases and the real
// filters, without their dialogs: what comes into the database, what the
// outside readers read of the files written, and what a stop or a failure
// leaves behind.
#include "exchange/ExchangeTesting.h"

#include "exchange/Constants.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/ProgramDocuments.h"
#include "exchange/CopyDatabase.h"
#include "exchange/ExportMgr.h"
#include "exchange/FieldMapDlg.h"
#include "exchange/ExportFileDlg.h"
#include "exchange/ImportFileDlg.h"
#include "exchange/ImportMgr.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Help.h"
#include "platform/testkit/Fakes.h"
#include "exchange/Thermometer.h"
#include "engine/Constants.h"
#include "engine/LongValueStream.h"
#include "engine/SessionTestFixture.h"
#include "platform/ksdbeng/Engine.h"

namespace {

using namespace exchange;
using exchangetest::Rows;
namespace fs = std::filesystem;
namespace type = eng::fieldtype;

// Stops the run once it has reached the count.
class StopAt : public cProgress {
public:
    // The stop holds as soon as the last count is at or over `at`, so a limit of 0 asks for a stop
    // before the first Update. A run that must not be stopped is therefore given a null progress
    // instead.
    explicit StopAt(uint32_t at) : at_(at) {}
    // Keeps the last count only, not a sum: the run reports how far it has come, in its own unit
    // (bytes for a text import).
    void Update(uint32_t done) override { reached_ = done; }
    bool StopRequested() const override { return reached_ >= at_; }

private:
    uint32_t at_;
    uint32_t reached_ = 0;
};

// Opens and makes databases by bare name in the test's own directory, so the name given to
// MakeTyped or NewSession is the one to give OpenSession later.
class ExchangeRuns : public exchangetest::ExchangeTest {
protected:
    // Uses EXPECT because gtest's ASSERT needs a function that returns void. A failed open is
    // reported, but the session still goes back to the test, which runs on with it.
    std::unique_ptr<cEngineSession> OpenSession(const std::string& name)
    {
        auto session = std::make_unique<cEngineSession>(PathOf(name + ".kdb").c_str());
        EXPECT_EQ(session->Open(), 0);
        return session;
    }
    // The database is used straight after CreateNewDatabase, with no Open in between. It has no
    // fields until an import or a design copy makes them.
    std::unique_ptr<cEngineSession> NewSession(const std::string& name)
    {
        auto session = std::make_unique<cEngineSession>(PathOf(name + ".kdb").c_str());
        EXPECT_EQ(session->CreateNewDatabase(), 0);
        return session;
    }
    // Ids are looked up in the session they are used with. Two databases may give the same name
    // different ids, so the copy tests ask each side separately.
    eng::FieldId Field(cEngineSession& session, const char* name)
    {
        return session.GetDatabase()->FindFieldByName(name);
    }
};

TEST_F(ExchangeRuns, ACsvMakesTheFieldsOfANewDatabaseAndItsRowsTheRecords)
{
    // Four rows follow the header but only three make records. The sample also holds a column name
    // used twice, spaces before a value, a quoted value and a last row that ends with the file.
    WriteFile("people.csv", "Name,City,Name\r\n"
                            "Ada,London,x\r\n"
                            ",   ,\r\n"            // blank mapped fields: no record
                            "  Bob,\"Paris\",y\r\n"
                            "Cy,Rome,z");          // a last line without its end
    std::unique_ptr<cEngineSession> session = NewSession("People");
    cImportMgr import(*session, cImportMgr::FilterDirectory());
    ASSERT_EQ(import.OpenSource(PathOf("people.csv")), 0) << import.Problem();
    EXPECT_EQ(import.Format(), impexp::format::kText);
    EXPECT_EQ(import.CreateFieldsFromColumns(), 3);
    // Field names must differ, so the second Name column gets a made-up one while the first keeps
    // its own.
    EXPECT_EQ(FieldNames(*session), (std::vector<std::string>{"Name", "City", "FIELD 00002"}));
    // A mapping holds one target field id per source column, in column order. The fields were just
    // made from the columns, so the order of Targets is already the right one.
    std::vector<eng::FieldId> mapping;
    for (const TargetField& field : import.Targets())
        mapping.push_back(field.id);
    EXPECT_EQ(import.ImportRecords(mapping, nullptr), 0);
    // Counts the records added, not the rows read: the row of blanks is passed over.
    EXPECT_EQ(import.Imported(), 3u);
    EXPECT_EQ(Records(*session), (Rows{{"Ada", "London", "x"}, {"Bob", "Paris", "y"}, {"Cy", "Rome", "z"}}));
    std::unique_ptr<cStringList> forms = session->ListCatalogNames(eng::catalogkind::kFormLayout, 0);
    EXPECT_TRUE(forms && forms->Count() == 1) << "the new database has its default form";
}

TEST_F(ExchangeRuns, ADbaseTableGoesIntoTheFieldsOfTheSameNamesAndTypes)
{
    // The database already has a record, and its field Other has no column in the table. Together
    // they show that an import adds records and leaves stored values alone.
    MakeTyped("Ledger", {{"Name", type::kText}, {"Amount", type::kNumber}, {"Born", type::kDate},
                         {"Ok", type::kYesNo}, {"Other", type::kText}},
              {{"Old", "1", "", "", "kept"}});
    std::unique_ptr<cEngineSession> session = OpenSession("Ledger");
    cImportMgr import(*session, cImportMgr::FilterDirectory());
    ASSERT_EQ(import.OpenSource(dbtables::test::kFixtures / "dbase3-cp437.dbf"), 0) << import.Problem();
    EXPECT_EQ(import.Format(), impexp::format::kDbase3);
    const std::vector<eng::FieldId> mapping = MatchByName(import.Columns(), import.Format(), import.Targets());
    // The order is that of the table's columns, not of the database: Born comes before Amount
    // here. A 0 marks a column with no matching field, which the import skips.
    EXPECT_EQ(mapping, (std::vector<eng::FieldId>{Field(*session, "Name"), Field(*session, "Born"),
                                                  Field(*session, "Amount"), 0, Field(*session, "Ok"), 0}));
    EXPECT_EQ(import.ImportRecords(mapping, nullptr), 0);
    const Rows records = Records(*session);
    ASSERT_EQ(records.size(), 4u) << "the record there stays, three come in";
    EXPECT_EQ(records[0][4], "kept");
    // TheirRows gives the column names as row 0, and records[0] is the old record, so index 2 is
    // the table's second record on both sides. Amount is field 1 in the database but column 2 in
    // the table.
    const Rows theirs = dbtables::test::TheirRows(dbtables::test::kFixtures / "dbase3-cp437.dbf");
    // The engine's text for a number need not be written as the outside reader writes it, so both
    // are turned into numbers before they are compared.
    double amount = 0;
    ASSERT_EQ(eng::EngTextToReal(session->GetSessionNumber(), Field(*session, "Amount"), records[2][1].c_str(), amount), 0);
    EXPECT_DOUBLE_EQ(amount, std::stod(theirs[2][2]));
}

TEST_F(ExchangeRuns, AStoppedImportKeepsTheWholeRecordsItAdded)
{
    // The value of each row follows from its number, so a missing, repeated or half-stored record
    // shows at once in the loop at the end.
    std::string text = "N,M\r\n";
    for (int i = 1; i <= 50; ++i)
        text += std::to_string(i) + ",m" + std::to_string(i) + "\r\n";
    WriteFile("rows.csv", text);
    MakeTyped("Rows", {{"N", type::kText}, {"M", type::kText}}, {});
    std::unique_ptr<cEngineSession> session = OpenSession("Rows");
    cImportMgr import(*session, cImportMgr::FilterDirectory());
    ASSERT_EQ(import.OpenSource(PathOf("rows.csv")), 0);
    EXPECT_FALSE(import.CountsRows()) << "a text file counts its bytes";
    // The limit is in bytes, as the progress is. The text has 387 bytes: 5 for the header, 54 for
    // rows 1 to 9 and 8 for each later one. Half is 193, which falls inside row 26, well between
    // the bounds of 10 and 50 below.
    StopAt stop(text.size() / 2);
    EXPECT_EQ(import.ImportRecords(MatchByName(import.Columns(), import.Format(), import.Targets()), &stop),
              kStoppedByUser);
    // A stop is no rollback: what was added before it stays, and Imported must agree with what the
    // database really holds.
    const Rows records = Records(*session);
    EXPECT_EQ(records.size(), import.Imported());
    EXPECT_GT(records.size(), 10u);
    EXPECT_LT(records.size(), 50u);
    // The records kept must be the first rows of the file, in order and with both fields filled,
    // so the stop fell between two records and not within one.
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], (std::vector<std::string>{std::to_string(i + 1), "m" + std::to_string(i + 1)}));
}

TEST_F(ExchangeRuns, TheChosenFieldsAreExportedInTheirOrderAsTheOutsideReadersReadThem)
{
    // The rows give no value for Photo. The comma inside "brass, small" makes the text filter
    // quote that value, or the reader would see an extra column.
    MakeTyped("Stock",
              {{"Item", type::kText}, {"Count", type::kNumber}, {"Note", type::kText}, {"Photo", type::kPicture}},
              {{"Bolt", "12", "steel"}, {"Nut", "7", "brass, small"}});
    std::unique_ptr<cEngineSession> session = OpenSession("Stock");
    cExportMgr exporter(*session, cImportMgr::FilterDirectory());
    // No filter writes pictures: the picture field is left out.
    const std::vector<eng::FieldId> order = {Field(*session, "Note"), Field(*session, "Photo"), Field(*session, "Item")};
    // Photo stands in the middle of the list, so leaving it out must close the gap: two columns
    // come out, with no empty one between them.
    ASSERT_EQ(exporter.RunExport(order, impexp::format::kText, PathOf("stock.csv"), 0, nullptr), 0)
        << exporter.Problem();
    EXPECT_EQ(exchangetest::CsvRows(PathOf("stock.csv")),
              (Rows{{"steel", "Bolt"}, {"brass, small", "Nut"}}));
    ASSERT_EQ(exporter.RunExport({Field(*session, "Count"), Field(*session, "Item")}, impexp::format::kDbase3,
                                 PathOf("stock.dbf"), 0, nullptr),
              0)
        << exporter.Problem();
    // The dBASE file carries its field names, in capitals, and the reader gives them as the first
    // row. The text export above has no such row.
    EXPECT_EQ(dbtables::test::TheirRows(PathOf("stock.dbf")), (Rows{{"COUNT", "ITEM"}, {"12", "Bolt"}, {"7", "Nut"}}));
    // The exporter has now written two records twice, and the count is 2, not 4: each run counts
    // afresh, and the row of names is not in it.
    EXPECT_EQ(exporter.Written(), 2u);
}

// Through the program's import and export: a dBASE table with memos and
// numbers with decimals, and a UTF-8 file with quoted line breaks and
// quotes, come back as they went.
// Two carriage returns inside a field are a line break: the record takes a
// carriage return and line feed there; a lone one stays as it is, and a
// run of them gives a break per pair.
TEST_F(ExchangeRuns, TwoCarriageReturnsInAFieldAreStoredAsALineBreak)
{
    // Rows end in a line feed here, so the carriage returns belong to the values. The format is
    // given to OpenSource outright rather than left for it to find.
    WriteFile("notes.txt", "Text,Note\n"
                           "one\r\rtwo,a\rb\n"
                           "three\r\r\r\rfour,\r\r\r\n"
                           "  lead\r\r,\r\rend\n");
    std::unique_ptr<cEngineSession> session = NewSession("Notes");
    cImportMgr import(*session, cImportMgr::FilterDirectory());
    ASSERT_EQ(import.OpenSource(PathOf("notes.txt"), impexp::format::kMacText), 0) << import.Problem();
    ASSERT_EQ(import.CreateFieldsFromColumns(), 2);
    std::vector<eng::FieldId> mapping;
    for (const TargetField& field : import.Targets())
        mapping.push_back(field.id);
    ASSERT_EQ(import.ImportRecords(mapping, nullptr), 0) << import.Problem();
    // Pairs are taken from the left: three returns give one break and a lone return. The spaces
    // before "lead" are trimmed, but the breaks at the end of that value and at the start of
    // "\r\nend" stay, so trimming must not treat them as blanks.
    EXPECT_EQ(Records(*session), (Rows{{"one\r\ntwo", "a\rb"},
                                       {"three\r\n\r\nfour", "\r\n\r"},
                                       {"lead\r\n", "\r\nend"}}));
}

TEST_F(ExchangeRuns, ATableWithMemosAndAUtf8FileWithQuotedLineBreaksComeBackAsTheyWent)
{
    // The format and options are for the export only. The import is given just the path and has to
    // find the format from the file.
    const struct {
        const char* name;
        fs::path source;
        uint16_t format;
        const char* options;
    } cases[] = {
        {"Memos", dbtables::test::kFixtures / "dbase3-cp437.dbf", impexp::format::kDbase3, ""},
        {"Quoted", fs::path(KESTREL_TEXT_FIXTURES) / "quoted-utf8-mark.csv", impexp::format::kText, "103,1,0,65001"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<cEngineSession> session = NewSession(c.name);
        cImportMgr import(*session, cImportMgr::FilterDirectory());
        ASSERT_EQ(import.OpenSource(c.source), 0) << import.Problem();
        ASSERT_GT(import.CreateFieldsFromColumns(), 0);
        std::vector<eng::FieldId> mapping;
        for (const TargetField& field : import.Targets())
            mapping.push_back(field.id);
        ASSERT_EQ(import.ImportRecords(mapping, nullptr), 0) << import.Problem();
        // The mapping serves a second time as the list of fields to export. It follows the
        // source's columns, so the output has them in the same order and can be compared row by
        // row.
        cExportMgr exporter(*session, cImportMgr::FilterDirectory());
        exporter.SetOptions(c.options);
        // The output takes the name of the case and the extension of its source. It goes to the
        // test's directory, so the fixture is never written over.
        const fs::path output = PathOf(std::string(c.name) + c.source.extension().string());
        ASSERT_EQ(exporter.RunExport(mapping, c.format, output, 0, nullptr), 0) << exporter.Problem();
        if (c.format == impexp::format::kText) {
            // The header line named the fields; the records are the rows after it.
            const Rows theirs = exchangetest::CsvRows(c.source, ",", "utf-8-sig");
            // The reader's "utf-8-sig" drops a byte order mark at the start if there is one, so
            // the mark does not stick to the first value. The source's first row is passed over
            // because the export writes no header.
            EXPECT_EQ(exchangetest::CsvRows(output, ",", "utf-8-sig"), Rows(theirs.begin() + 1, theirs.end()));
        } else {
            // Both sides include the row of names, so this also checks that the field names came
            // through the database and back.
            EXPECT_EQ(dbtables::test::TheirRows(output), dbtables::test::TheirRows(c.source));
        }
    }
}

TEST_F(ExchangeRuns, AnExportThatDoesNotFinishLeavesTheFileThereAsItWas)
{
    // Three records, with a stop at a count of 1, so that the run has begun when it is told to
    // stop.
    MakeTyped("Stock", {{"Item", type::kText}}, {{"Bolt"}, {"Nut"}, {"Washer"}});
    std::unique_ptr<cEngineSession> session = OpenSession("Stock");
    cExportMgr exporter(*session, cImportMgr::FilterDirectory());
    const std::vector<eng::FieldId> order = {Field(*session, "Item")};
    const struct {
        const char* what;
        uint16_t format;
        uint32_t stopAt;
    } cases[] = {
        {"stopped", impexp::format::kText, 1},
        {"format no filter writes", 77, 0},
    };
    // The order of a directory_iterator is unspecified, so the names are sorted to make two
    // listings comparable.
    auto files = [&] {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    WriteFile("old.csv", "what was there\r\n");
    // Taken after old.csv is written, so the list holds that file and the database. Anything more
    // after a run was left by the export.
    const std::vector<fs::path> before = files();
    for (const auto& c : cases) {
        StopAt stop(c.stopAt);
        // The second case gets no progress object, since StopAt with 0 would stop at once and hide
        // the failure that the unknown format has to give.
        EXPECT_NE(exporter.RunExport(order, c.format, PathOf("old.csv"), 0, c.stopAt ? &stop : nullptr), 0) << c.what;
        // Read in binary so that the line end is compared byte for byte. The stream closes at the
        // end of each turn, before the next run goes for the same file.
        std::ifstream kept(PathOf("old.csv"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "what was there\r\n") << c.what;
        EXPECT_EQ(files(), before) << c.what << ": no scratch file is left";
    }
}

TEST_F(ExchangeRuns, ASavedExportKeepsItsOrderFormatAndOptions)
{
    MakeTyped("Stock", {{"Item", type::kText}, {"Count", type::kNumber}, {"Note", type::kText}},
              {{"Bolt", "12", "steel"}});
    std::unique_ptr<cEngineSession> session = OpenSession("Stock");
    cExportMgr exporter(*session, cImportMgr::FilterDirectory());
    // The 0 in the middle stands for no field. It must be kept on saving and loading, and the run
    // then skips it: two columns come out, not three.
    const SavedExport saved = {impexp::format::kText, "104,1", {Field(*session, "Note"), 0, Field(*session, "Item")}};
    exporter.SaveExport("Weekly", saved);
    SavedExport loaded;
    ASSERT_TRUE(exporter.LoadSavedExport("Weekly", loaded));
    EXPECT_EQ(loaded.format, saved.format);
    EXPECT_EQ(loaded.options, saved.options);
    EXPECT_EQ(loaded.fields, saved.fields);
    // A name that was never saved is an ordinary false, not an exception. A saved export that
    // names a hidden field throws instead, as the next test shows.
    EXPECT_FALSE(exporter.LoadSavedExport("Monthly", loaded));
    // RunExport takes the fields and the format but not the options, so the loaded options have to
    // be set on the exporter before the run.
    exporter.SetOptions(loaded.options);
    ASSERT_EQ(exporter.RunExport(loaded.fields, loaded.format, PathOf("weekly.txt"), 0, nullptr), 0);
    // The file has to be read with a tab as its separator, which shows that the saved options
    // reached the filter: the exports without options are read with a comma.
    EXPECT_EQ(exchangetest::CsvRows(PathOf("weekly.txt"), "\t"), (Rows{{"steel", "Bolt"}}));
}

// A user whose group has a field hidden exports without it, whatever list
// of fields the run is given; a saved export that names it the engine
// refuses to read for them.
TEST_F(ExchangeRuns, AFieldHiddenFromTheUserIsNeverExported)
{
    MakeTyped("Staff", {{"Name", type::kText}, {"Salary", type::kText}}, {{"Ada", "900"}});
    {
        // The export is saved while Salary can still be seen. The block closes this session before
        // the clerk opens the same database.
        std::unique_ptr<cEngineSession> admin = OpenSession("Staff");
        cExportMgr exporter(*admin, cImportMgr::FilterDirectory());
        exporter.SaveExport("Pay", {impexp::format::kText, "", {Field(*admin, "Salary"), Field(*admin, "Name")}});
        cEngineDatabase& database = *admin->GetDatabase();
        enginetest::MakeStaffWhoMayNotSee(database, Field(*admin, "Salary"));
        admin->Close();
    }
    enginetest::MemberSession clerk(PathOf("Staff.kdb").c_str(), "CLERK", "Ledger");
    ASSERT_EQ(clerk.Open(), 0);
    cExportMgr exporter(clerk, cImportMgr::FilterDirectory());
    const eng::FieldId salary = Field(clerk, "Salary");
    // This is the list a user could choose from. The run below names Salary all the same, so the
    // hiding has to hold in the run itself and not only in the choice.
    EXPECT_EQ(exporter.ExportableFields(), (std::vector<eng::FieldId>{Field(clerk, "Name")}));
    ASSERT_EQ(exporter.RunExport({salary, Field(clerk, "Name")}, impexp::format::kText, PathOf("pay.csv"), 0, nullptr), 0)
        << exporter.Problem();
    // One column comes out: the hidden field is left out without an error, and the rest is still
    // exported.
    EXPECT_EQ(exchangetest::CsvRows(PathOf("pay.csv")), (Rows{{"Ada"}}));
    SavedExport saved;
    EXPECT_THROW(exporter.LoadSavedExport("Pay", saved), cEngineFatalError);
    clerk.Close();
}

TEST_F(ExchangeRuns, ADesignAndItsRecordsCopyIntoANewDatabaseAndIntoItself)
{
    MakeTyped("Stock", {{"Item", type::kText}, {"Count", type::kNumber}, {"Born", type::kDate}},
              {{"Bolt", "12", "1/2/1990"}, {"Nut", "7", ""}});
    std::unique_ptr<cEngineSession> source = OpenSession("Stock");
    std::unique_ptr<cEngineSession> target = NewSession("Copy");
    ASSERT_EQ(CopyDesign(*source, *target), 0);
    EXPECT_EQ(FieldNames(*target), FieldNames(*source));
    // The types are compared by field name, with the id looked up on each side.
    for (const char* name : {"Item", "Count", "Born"})
        EXPECT_EQ(target->GetDatabase()->GetFieldType(Field(*target, name)),
                  source->GetDatabase()->GetFieldType(Field(*source, name)));
    // The fields as the copy's dialog links them by name.
    auto linked = [](cEngineSession& from, cEngineSession& to) {
        cFieldMapDlg links(nullptr, from, to);
        links.MatchByName();
        return links.Pairs();
    };
    uint32_t copied = 0;
    EXPECT_EQ(CopyRecords(*source, *target, linked(*source, *target), nullptr, copied), 0);
    EXPECT_EQ(copied, 2u);
    EXPECT_EQ(Records(*target), Records(*source));
    // The engine refuses a design copied onto its own session, while the records of a database may
    // be copied into itself, as below.
    EXPECT_NE(eng::EngCopyDesign(source->GetSessionNumber(), source->GetSessionNumber(), false, false), 0);

    const Rows before = Records(*source);
    EXPECT_EQ(CopyRecords(*source, *source, linked(*source, *source), nullptr, copied), 0);
    // The copy must not reach the records it is adding, or it would never end. The count is also
    // set anew by each call: it was 2 before and would be 4 if it were added to.
    EXPECT_EQ(copied, 2u) << "the records copied into their own database once";
    // The copies come after all the old records and in the same order: Bolt, Nut, Bolt, Nut.
    Rows doubled = before;
    doubled.insert(doubled.end(), before.begin(), before.end());
    EXPECT_EQ(Records(*source), doubled);
}

// The members and their rights go with a design only when asked: the copy
// with them asks its users to log in and hides from the clerk what the
// source hides; the copy without them has no members at all.
TEST_F(ExchangeRuns, TheMembersGoWithADesignCopyOnlyWhenAsked)
{
    MakeTyped("Staff", {{"Name", type::kText}, {"Salary", type::kText}}, {{"Ada", "900"}});
    {
        std::unique_ptr<cEngineSession> admin = OpenSession("Staff");
        cEngineDatabase& database = *admin->GetDatabase();
        // Starts at 9 so that the 0 expected can only have been written by the call. The second
        // query starts at 0 for the same reason, as it expects another value.
        uint8_t offered = 9;
        ASSERT_EQ(eng::EngQueryCopyOption(admin->GetSessionNumber(), offered), 0);
        EXPECT_EQ(offered, 0) << "no members to take along yet";
        enginetest::MakeStaffWhoMayNotSee(database, Field(*admin, "Salary"));
        admin->Close();
    }
    // Now that the database has members, it is opened with a login. The plain session above worked
    // only because there were none yet.
    enginetest::MemberSession admin(PathOf("Staff.kdb").c_str(), "ADMIN", "Secret1");
    ASSERT_EQ(admin.Open(), 0);
    uint8_t offered = 0;
    ASSERT_EQ(eng::EngQueryCopyOption(admin.GetSessionNumber(), offered), 0);
    EXPECT_NE(offered, 0);
    for (const bool withMembers : {true, false}) {
        const std::string name = withMembers ? "With" : "Without";
        {
            // The target is closed and gone before the copy is opened again as another user, so
            // what is tested is what was stored and not what the session held.
            std::unique_ptr<cEngineSession> target = NewSession(name);
            ASSERT_EQ(CopyDesign(admin, *target, withMembers), 0) << name;
            target->Close();
        }
        cEngineSession anyone(PathOf(name + ".kdb").c_str());
        // Both outcomes in one line: Open must fail for the copy with members and succeed for the
        // one without.
        EXPECT_EQ(anyone.Open() == 0, !withMembers) << name << ": no login, no way in only with the members";
        anyone.Close();
        if (!withMembers)
            continue;
        enginetest::MemberSession clerk(PathOf(name + ".kdb").c_str(), "CLERK", "Ledger");
        ASSERT_EQ(clerk.Open(), 0);
        // The right is looked up by name in the copy, so it must have been carried over to the
        // copy's own field. Name, checked next, shows that not everything is hidden.
        EXPECT_NE(clerk.GetDatabase()->IsFieldHidden(Field(clerk, "Salary")), 0);
        EXPECT_EQ(clerk.GetDatabase()->IsFieldHidden(Field(clerk, "Name")), 0);
        clerk.Close();
    }
    admin.Close();
}

TEST_F(ExchangeRuns, TheThermometerShowsItsCountAndTheCopyStatusItsPhases)
{
    cImpExpThermometer thermometer(nullptr, kTemplateImportThermometer, 1000);
    // The line is complete before the first Update, with a count of 0.
    EXPECT_EQ(thermometer.Line().Bytes(), "Row 0 of 1000");
    thermometer.Update(999);
    EXPECT_EQ(thermometer.Line().Bytes(), "Row 999 of 1000");

    cCopyStatusDlg status(nullptr);
    // Each pair is a number of calls and the percent expected after it. The values fit four
    // percent for each call after the first: 24 times 4 is 96 at call 25.
    const std::vector<std::pair<int, uint16_t>> steps = {{1, 0}, {2, 4}, {25, 96}};
    int done = 0;
    for (const auto& [step, percent] : steps) {
        // The count runs on from pair to pair, so the last one makes 23 more calls, not 25. The
        // argument only changes between 1 and 2, so the percent has to come from the number of
        // calls.
        for (; done < step; ++done)
            status.Step(int16_t(1 + done % 2));
        EXPECT_EQ(status.Percent(), percent) << "after step " << step;
    }
}

TEST_F(ExchangeRuns, PicturesCopyWholeBetweenOurDatabasesAndOnlyIntoPictureFields)
{
    MakeTyped("Album", {{"Name", type::kText}, {"Photo", type::kPicture}, {"Caption", type::kPicture}}, {});
    std::unique_ptr<cEngineSession> source = OpenSession("Album");
    // Two parts of unequal length, so a border that is lost or moved shows in the part sizes.
    const std::vector<uint8_t> part0(3000, 7), part1 = {1, 2, 3, 4, 5};
    {
        auto value = std::make_unique<cLongValueStream>(*source);
        // The parts are written one after the other as a single run of 3005 bytes. Only the sizes
        // set afterwards say where the first ends, so they must add up to what was written.
        value->Write(part0.data(), uint32_t(part0.size()));
        value->Write(part1.data(), uint32_t(part1.size()));
        value->SetPartSize(0, uint32_t(part0.size()));
        value->SetPartSize(1, uint32_t(part1.size()));
        cEngineRecord record(source.get(), eng::recordkind::kPlain);
        record.SetFieldString(Field(*source, "Name"), "Ada");
        // The stream is moved into the record and must not be used after this. It has to be set
        // before AddToDatabase for the picture to be stored with the record.
        ASSERT_EQ(record.SetLongValueStream(Field(*source, "Photo"), std::move(value)), 0);
        ASSERT_EQ(record.AddToDatabase(0), 0);
    }
    std::unique_ptr<cEngineSession> target = NewSession("Copy");
    ASSERT_EQ(CopyDesign(*source, *target), 0);
    cFieldMapDlg links(nullptr, *source, *target);
    links.MatchByName();
    EXPECT_EQ(links.Pairs().size(), 3u) << "the picture fields are offered and linked";
    // A picture paired with a text field, and a text with a picture field,
    // is left out; the pictures still reach their own field.
    std::vector<std::pair<eng::FieldId, eng::FieldId>> pairs = links.Pairs();
    // The wrong pairs come after the right ones: if Photo to Name were carried out, it would come
    // last and could spoil the "Ada" already set.
    pairs.emplace_back(Field(*source, "Photo"), Field(*target, "Name"));
    pairs.emplace_back(Field(*source, "Name"), Field(*target, "Caption"));
    uint32_t copied = 0;
    ASSERT_EQ(CopyRecords(*source, *target, pairs, nullptr, copied), 0);
    // Pairs that are left out do not cost the record: it is still copied and counted once.
    ASSERT_EQ(copied, 1u);
    std::unique_ptr<cEngineRecord> record = target->NewWholeDatabaseResultSet()->FetchNext();
    ASSERT_NE(record, nullptr);
    cString name;
    EXPECT_EQ(record->GetFieldText(Field(*target, "Name"), name).Bytes(), "Ada");
    EXPECT_EQ(record->HasLongValue(Field(*target, "Caption")), 0);
    cLongValueStream* photo = nullptr;
    ASSERT_EQ(record->ReadLongValue(Field(*target, "Photo"), photo, longvalue::kReadWhole), 0);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetPartSize(0), part0.size());
    EXPECT_EQ(photo->GetPartSize(1), part1.size());
    std::unique_ptr<cEngineRecord> original = source->NewWholeDatabaseResultSet()->FetchNext();
    cLongValueStream* theirs = nullptr;
    ASSERT_EQ(original->ReadLongValue(Field(*source, "Photo"), theirs, longvalue::kReadWhole), 0);
    // The copy is compared with the picture as read back from the source, over its whole length,
    // so any bytes stored besides the two parts must match too.
    EXPECT_EQ(std::vector<uint8_t>(photo->GetData(), photo->GetData() + photo->GetLength()),
              std::vector<uint8_t>(theirs->GetData(), theirs->GetData() + theirs->GetLength()));
}

TEST_F(ExchangeRuns, F1InTheFileDialogsShowsTheImportsAndTheExportsHelp)
{
    // The fake has to be there before the dialogs run: it takes the place of the system's file
    // dialog and keeps each request for the checks below.
    testkit::FakeFileChooser chooser;
    cImportFileDlg importing(nullptr, {});
    cExportFileDlg exporting(nullptr, cString("Text"), {"csv"});
    importing.Run();
    exporting.Run();
    ASSERT_EQ(chooser.Requests().size(), 2u);
    // In the order the dialogs were run, since the requests are compared by position.
    const uint32_t contexts[] = {kHelpImport, kHelpExport};
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(chooser.Requests()[i].help) << i;
        // Calls what F1 would call. Both dialogs are still in scope, so a callback that refers to
        // its dialog still finds it.
        chooser.Requests()[i].help();
        EXPECT_EQ(GetApplication()->GetHelp().GetLastContext(), contexts[i]) << i;
    }
}

// A session whose user may not add records.
class cReadingSession : public cEngineSession {
public:
    using cEngineSession::cEngineSession;
    // Refuses for every kind, so it does not matter which one a command asks about before it adds
    // records.
    eng::Status HasItemsOfKind(uint16_t) override { return eng::status::kNotPermitted; }
};

TEST_F(ExchangeRuns, AUserWhoMayNotAddRecordsIsNotOfferedAnImportOrACopyIntoTheDatabase)
{
    MakeTyped("Stock", {{"Item", type::kText}}, {{"Bolt"}});
    cReadingSession session(PathOf("Stock.kdb").c_str());
    ASSERT_EQ(session.Open(), 0);
    treetest::TestDatabaseDoc document(&session);
    // Declared before the replacement that holds its address, and so destroyed after it.
    cProgramDocuments documents;
    cReplacement<cDocumentsProvider*> providing{SetDocumentsProvider, &documents};
    testkit::FakeFileChooser chooser;
    // The refusal counts as a normal end with status 0. That no file was asked for shows that the
    // right is checked before the file dialog.
    EXPECT_EQ(cImportMgr::Run(document, 0), 0);
    EXPECT_TRUE(chooser.Requests().empty()) << "no file asked for";
    // The answer names the open database itself, the one target this user may not add to. It and
    // the copy choice are set up before the command that will ask for them.
    chooser.Answer(PathOf("Stock.kdb").c_str());
    WhenCopyChoiceUp(false, true);
    EXPECT_EQ(RunCopyCommand(document, session), 0);
    // The import made no request, so this one is the copy's: the copy does ask for a file, because
    // another database might still be a target.
    EXPECT_EQ(chooser.Requests().size(), 1u);
    // A copy into itself would have left two records, as the test of the design copy shows.
    EXPECT_EQ(Records(session).size(), 1u) << "nothing copied into itself";
    session.Close();
}

}  // namespace
