/*
 * Runs LOOKUP and XLOOKUP programs through the engine's public calls and checks the field values,
 * statuses and messages they leave. The fixture gives each test a fresh database, a dBASE file
 * beside it and one record; RunOn attaches a program to a field and runs it as if the user left
 * that field. The callbacks record each message, and Told reads the last one. Helpers build dBASE
 * data and index files byte by byte, so that tests can damage them at chosen places.
 */
#include "platform/ksdbeng/formula/ProgramTesting.h"

namespace eng::test {
namespace {

// Written as a number, so these tests fail if the status that clients receive ever changes.
constexpr Status kLookupFailed = 0x7121;

// One field of a dBASE file. The size takes one byte here as it does in the file's field
// descriptor.
struct Column {
    std::string name;
    char type;
    uint8_t size;
};

// A dBASE III data file; a row starting with '*' is deleted.
std::string DbaseFile(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows)
{
    // Appends the lowest `bytes` bytes of a number, lowest first, as dBASE headers store them.
    auto word = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char(value >> (8 * i)));
    };
    // Starts at 1 for the deletion mark before each record. The columns of parts.dbf, 6, 20 and 8
    // wide, give 35.
    uint16_t recordSize = 1;
    for (const Column& c : columns)
        recordSize = uint16_t(recordSize + c.size);
    std::string file(1, '\x03');
    file += std::string("\x5E\x03\x05", 3);
    word(file, uint32_t(rows.size()), 4);
    // The header's length: 32 bytes of fixed part, 32 per column and one end mark, so 129 for
    // three columns. The reader finds the first record by it.
    word(file, uint32_t(32 + 32 * columns.size() + 1), 2);
    word(file, recordSize, 2);
    // Fills the 12 bytes written so far up to the fixed part's 32.
    file += std::string(20, '\0');
    for (const Column& c : columns) {
        std::string name = c.name;
        // Each descriptor must come to 32 bytes: 11 for the zero-padded name, 1 for the type, 4
        // unused, 1 for the size and 15 unused.
        name.resize(11, '\0');
        file += name;
        file.push_back(c.type);
        file += std::string(4, '\0');
        file.push_back(char(c.size));
        file += std::string(15, '\0');
    }
    file.push_back('\x0D');
    for (const auto& row : rows) {
        // The "*" is a cell of its own in front, so the data of a deleted row begins one cell
        // later. Each row needs a cell for every column, as the access below is unchecked.
        bool deleted = !row.empty() && row[0] == "*";
        file.push_back(deleted ? '*' : ' ');
        for (size_t i = 0; i < columns.size(); ++i) {
            std::string cell = row[i + (deleted ? 1 : 0)];
            // Numbers are set to the right: "0.5" in a column of 8 gets five blanks in front. The
            // cell must not be longer than its column, or the unsigned difference wraps around.
            // Other types are filled with blanks on the right.
            if (columns[i].type == 'N')
                cell.insert(0, columns[i].size - cell.size(), ' ');
            cell.resize(columns[i].size, ' ');
            file += cell;
        }
    }
    file.push_back('\x1A');
    return file;
}

// The header of a dBASE index: root block, block count, key size, key type,
// entry size and the key's expression.
std::string IndexFile(bool valid)
{
    // The header fills one block of 512 bytes. With the block of zeros added at the end the file
    // has two, which agrees with the count at offset 4. That second block holds no keys.
    std::string header(512, '\0');
    if (!valid)
        return "no index at all";
    header[0] = 1;
    header[4] = 2;
    header[12] = 6;
    header[18] = 16;
    std::string("PARTNO").copy(header.data() + 24, 6);
    return header + std::string(512, '\0');
}

// Holds the session, the field ids and the one record the programs work on. The record is only a
// handle until a test adds it to the database.
class Lookups : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sn = CreateProgramDatabase();
        zip = AddField(sn, "Zip");
        city = AddField(sn, "City");
        state = AddField(sn, "State");
        partNo = AddField(sn, "Part No");
        descr = AddField(sn, "Descr");
        price = AddField(sn, "Price", fieldtype::kNumber);
        // The deleted A-200 stands before the live one, so a lookup that did not skip deleted
        // records would answer "Old nut".
        WriteFile(PathOf("parts.dbf"),
                  DbaseFile({{"PARTNO", 'C', 6}, {"DESCR", 'C', 20}, {"PRICE", 'N', 8}},
                            {{"A-100", "Bolt", "1.25"}, {"*", "A-200", "Old nut", "9"}, {"A-200", "Nut", "0.5"},
                             {"B-300", "Washer", "0.1"}}));
        record = NewRecord(sn, {{zip, "60601"}, {partNo, "A-200"}, {descr, "none yet"}}, recordkind::kData);
    }

    // Replaces the whole lookup table. Short rows are filled up to five cells, because the block
    // has no row marks and a missing cell would shift all that follow.
    void SetTable(const std::vector<std::vector<std::string>>& rows)
    {
        std::string block;
        for (const auto& row : rows)
            for (size_t column = 0; column < 5; ++column)
                block += (column < row.size() ? row[column] : "") + std::string(1, '\0');
        RecordHandle h = 0;
        // The handle has to come from this call, since EngWriteDesignRecord refuses any other
        // record. Its data is then replaced and written back.
        ASSERT_EQ(EngReadDesignRecord(sn, h), 0);
        ASSERT_EQ(EngWriteRecordData(sn, h, Bytes(block).data(), uint32_t(block.size())), 0);
        ASSERT_EQ(EngWriteDesignRecord(sn, h), 0);
        EngFreeRecord(sn, h);
    }

    // Registers a form of one field with the program on it, then runs that field's exit program
    // and returns its status. `program` outlives both calls, so the pointer in the form stays
    // valid.
    Status RunOn(FieldId field, const std::string& program)
    {
        std::vector<FormFieldEntry> form = {{field, 1, program.c_str()}};
        EXPECT_EQ(EngRegisterFormFields(sn, form, 0), 0);
        uint32_t next = 0;
        return EngRunFieldExitProgram(sn, record, field, next);
    }

    // The last message and its flag: 1 for a hard failure, 0 for a notice or missing key. An empty
    // pair means nothing was told. Earlier messages stay in the list, so tests clear it where that
    // matters.
    std::pair<std::string, uint16_t> Told() const
    {
        return Calls().told.empty() ? std::pair<std::string, uint16_t>{} : Calls().told.back();
    }

    SessionNumber sn = 0;
    FieldId zip = 0, city = 0, state = 0, partNo = 0, descr = 0, price = 0;
    RecordHandle record = 0;
};

TEST_F(Lookups, TheLookupTableFillsFieldsFromItsColumns)
{
    SetTable({{"02134", "Boston", "MA"}, {"60601", "Chicago", "IL"}});
    RecordHandle table = 0;
    ASSERT_EQ(EngReadDesignRecord(sn, table), 0);
    uint32_t size = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(EngLockRecordData(sn, table, size, data), 0);
    // The first row takes 6 + 7 + 3 bytes and two empty cells, 18 in all; the second 6 + 8 + 3 +
    // 2, which is 19.
    EXPECT_EQ(size, 37u);
    ASSERT_EQ(RunOn(zip, "LOOKUP(Zip, 1, City); LOOKUP(Zip, 2, State)"), 0);
    EXPECT_EQ(Raw(sn, record, city), "Chicago");
    EXPECT_EQ(Raw(sn, record, state), "IL");
    // A key the table lacks leaves the field as it is and sets the error.
    ASSERT_EQ(EngPutFieldText(sn, record, zip, "99999"), 0);
    ASSERT_EQ(RunOn(zip, "LOOKUP(Zip, 1, City); IF @ERROR() THEN State = \"?\""), 0);
    EXPECT_EQ(Raw(sn, record, city), "Chicago");
    EXPECT_EQ(Raw(sn, record, state), "?");
}

TEST_F(Lookups, ARangeLookupTakesTheGreatestKeyNotAbove)
{
    // The number and date tables are out of order on purpose, as the lookup must not rely on
    // sorting. The key 150 also tells numbers from texts: compared as texts, "1000" would be the
    // greatest key not above it.
    const struct {
        std::vector<std::vector<std::string>> table;
        std::string key;
        std::string found;
    } cases[] = {
        {{{"100", "hundred"}, {"0", "none"}, {"1000", "thousand"}}, "150", "hundred"},
        {{{"100", "hundred"}, {"0", "none"}, {"1000", "thousand"}}, "5", "none"},
        {{{"100", "hundred"}, {"0", "none"}, {"1000", "thousand"}}, "1000", "thousand"},
        {{{"100", "hundred"}, {"0", "none"}, {"1000", "thousand"}}, "-1", ""},
        {{{"3/1/1994", "march"}, {"1/1/1994", "january"}}, "@D(\"3/9/1994\")", "march"},
        {{{"3/1/1994", "march"}, {"1/1/1994", "january"}}, "@D(\"2/1/1994\")", "january"},
        {{{"apple", "a"}, {"melon", "m"}}, "\"banana\"", "a"},
        {{{"apple", "a"}, {"melon", "m"}}, "\"zebra\"", "m"},
        {{{"apple", "a"}, {"melon", "m"}}, "\"aardvark\"", ""},
    };
    for (const auto& c : cases) {
        SetTable(c.table);
        // An error becomes an empty text, so a case that finds nothing clears the value left by
        // the case before.
        ASSERT_EQ(RunOn(city, "IF @ERROR(@LOOKUPR(" + c.key + ", 1)) THEN \"\" ELSE @LOOKUPR(" + c.key + ", 1)"), 0);
        EXPECT_EQ(Raw(sn, record, city), c.found) << c.key;
    }
    // The table of the last case is still in place. An exact lookup follows the collation, under
    // which "APPLE" equals "apple".
    ASSERT_EQ(RunOn(city, "@LOOKUP(\"APPLE\", 1)"), 0);
    EXPECT_EQ(Raw(sn, record, city), "a");
}

TEST_F(Lookups, AnOutsideLookupReadsADbaseFile)
{
    ASSERT_EQ(RunOn(partNo, "XLOOKUP(\"parts.dbf\", Part No, \"PARTNO\", \"DESCR\", Descr)"), 0);
    EXPECT_EQ(Raw(sn, record, descr), "Nut");
    // The key field is given in small letters and still found. Multiplying shows that PRICE
    // arrives as a number: 0.1 * 10 is 1.
    ASSERT_EQ(RunOn(price, "@XLOOKUP(\"parts.dbf\", \"B-300\", \"partno\", \"PRICE\") * 10"), 0);
    EXPECT_EQ(Raw(sn, record, price), "1");
    // A-200 is the greatest key not above A-999, as B-300 lies beyond it.
    ASSERT_EQ(RunOn(descr, "@XLOOKUPR(\"parts.dbf\", \"A-999\", \"PARTNO\", \"DESCR\")"), 0);
    EXPECT_EQ(Raw(sn, record, descr), "Nut");
    // A key the file lacks is told in the status bar; the target keeps its value.
    ASSERT_EQ(EngPutFieldText(sn, record, partNo, "Z-1"), 0);
    ASSERT_EQ(RunOn(partNo, "XLOOKUP(\"parts.dbf\", Part No, \"PARTNO\", \"DESCR\", Descr)"), 0);
    EXPECT_EQ(Told(), (std::pair<std::string, uint16_t>{"The lookup file does not have the key value: Z-1", 0}));
    EXPECT_EQ(Raw(sn, record, descr), "Nut");
}

// A FoxPro date and time (the Julian day, then the milliseconds) answers
// as the date and time it holds, never as its bytes.
TEST_F(Lookups, AnOutsideLookupIntoADateAndTimeAnswersItsText)
{
    const auto little = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The time is 49500 seconds and 123 milliseconds past midnight. 13 * 3600 + 45 * 60 is 49500,
    // hence 13:45:00, and the milliseconds do not show.
    WriteFile(PathOf("sold.dbf"), DbaseFile({{"PARTNO", 'C', 6}, {"SOLD", 'T', 8}},
                                            {{"A-200", little(2449891) + little(49500123)}}));
    ASSERT_EQ(RunOn(partNo, "XLOOKUP(\"sold.dbf\", Part No, \"PARTNO\", \"SOLD\", Descr)"), 0);
    EXPECT_EQ(Raw(sn, record, descr), "1995/06/22 13:45:00");
}

TEST_F(Lookups, AnOutsideLookupThatCannotBeMadeEndsTheProgram)
{
    WriteFile(PathOf("notes.dbf"), "just some text, no dBASE file at all");
    WriteFile(PathOf("bad.ndx"), IndexFile(false));
    WriteFile(PathOf("good.ndx"), IndexFile(true));
    const std::string cannot = "\nCannot complete external lookup.";
    // A path that is no regular file is told as the formula names it, while later checks give the
    // full path. An empty `told` marks the case that must succeed.
    const struct {
        std::string file, key, wanted;
        std::string told;
    } cases[] = {
        {"nosuch.dbf", "PARTNO", "DESCR", "Cannot open lookup file: nosuch.dbf" + cannot},
        {"/dev/null", "PARTNO", "DESCR", "Cannot open lookup file: /dev/null" + cannot},
        {".", "PARTNO", "DESCR", "Cannot open lookup file: ." + cannot},
        {"notes.dbf", "PARTNO", "DESCR", "This is not a DBASE data file: " + PathOf("notes.dbf").string() + cannot},
        {"parts.dbf", "NOSUCH", "DESCR", "Cannot find external key field: NOSUCH" + cannot},
        {"parts.dbf", "PARTNO", "NOSUCH", "Cannot find external lookup field: NOSUCH" + cannot},
        {"parts.dbf;missing.ndx", "PARTNO", "DESCR",
         "External key field index is missing: " + PathOf("missing.ndx").string() + cannot},
        {"parts.dbf;bad.ndx", "PARTNO", "DESCR",
         "This is not a DBASE index file: " + PathOf("bad.ndx").string() + cannot},
        {"parts.dbf;good.ndx", "PARTNO", "DESCR", ""},
    };
    for (const auto& c : cases) {
        Calls().told.clear();
        // Put back before each case, so that the check after a failure proves the target was not
        // touched.
        ASSERT_EQ(EngPutFieldText(sn, record, descr, "kept"), 0);
        std::string program = "XLOOKUP(\"" + c.file + "\", Part No, \"" + c.key + "\", \"" + c.wanted + "\", Descr)";
        // The good index holds no keys, yet "Nut" is found: the answer comes from the table
        // itself.
        if (c.told.empty()) {
            EXPECT_EQ(RunOn(partNo, program), 0) << c.file;
            EXPECT_EQ(Raw(sn, record, descr), "Nut");
            continue;
        }
        EXPECT_EQ(RunOn(partNo, program), kLookupFailed) << c.file;
        EXPECT_EQ(Told(), (std::pair<std::string, uint16_t>{c.told, 1})) << c.file;
        EXPECT_EQ(Raw(sn, record, descr), "kept");
    }
}

// Tables other programs wrote, and what the reader once got wrong: memos,
// the FoxPro family, code pages, NUL-padded numbers, fields of one name.
TEST_F(Lookups, AnOutsideLookupReadsDbaseTablesOfEveryFamily)
{
    // Memo files are copied along with their tables, since the reader looks for them beside the
    // table.
    const std::filesystem::path fixtures = KESTREL_DBTABLES_FIXTURES;
    for (const char* name : {"dbase3-cp437.dbf", "dbase3-cp437.dbt", "dbase3-cp850.dbf", "dbase3-cp850.dbt",
                             "dbase4-memo.dbf", "dbase4-memo.dbt", "vfp.dbf", "vfp.fpt"})
        std::filesystem::copy_file(fixtures / name, PathOf(name));
    // Two columns share a name, and the second is reached as CITY_2. The number begins with three
    // zero bytes, so its length is given explicitly. The third is spelled \000 because a shorter
    // escape would swallow the digit 2 after it.
    WriteFile(PathOf("twice.dbf"), DbaseFile({{"CITY", 'C', 6}, {"CITY", 'C', 6}, {"N", 'N', 6}},
                                             {{"Oslo", "Roma", std::string("\0\0\0002.5", 6)}}));
    // The keys hold \xFC for the letter ü and \xD8 for Ø, which code pages 437 and 850 place at
    // other bytes. A hit therefore needs the table's text converted before it is compared.
    const struct {
        std::string formula, value;
    } cases[] = {
        {"@XLOOKUP(\"dbase3-cp437.dbf\", \"M\xFCller\", \"NAME\", \"NOTE\")", "first line\r\nsecond line"},
        {"@XLOOKUP(\"dbase3-cp850.dbf\", \"\xD8rsted\", \"NAME\", \"NOTE\")", "\xD8 memo"},
        {"@XLOOKUP(\"dbase4-memo.dbf\", \"Anna\", \"NAME\", \"NOTE\")", "first dBASE IV memo"},
        {"@XLOOKUP(\"vfp.dbf\", \"Visual\", \"NAME\", \"NOTE\")", "a Visual FoxPro memo"},
        {"@XLOOKUP(\"vfp.dbf\", \"Visual\", \"NAME\", \"AMOUNT\") * 10", "386"},
        {"@XLOOKUP(\"twice.dbf\", \"Oslo\", \"CITY\", \"CITY_2\")", "Roma"},
        {"@XLOOKUP(\"twice.dbf\", \"Oslo\", \"CITY\", \"N\") * 2", "5"},
    };
    for (const auto& c : cases) {
        Calls().told.clear();
        // The short answers are results of a multiplication and go into the number field, the
        // longer ones into the text field.
        FieldId target = c.value.size() < 4 ? price : descr;
        ASSERT_EQ(RunOn(target, c.formula), 0) << c.formula << ": " << Told().first;
        EXPECT_EQ(Raw(sn, record, target), c.value) << c.formula;
    }
}

TEST_F(Lookups, AnOutsideLookupTellsWhatIsWrongWithADbaseTable)
{
    const std::filesystem::path fixtures = KESTREL_DBTABLES_FIXTURES;
    // The table is copied without its memo file, which the reader must then miss by name.
    std::filesystem::copy_file(fixtures / "dbase3-cp437.dbf", PathOf("nomemo.dbf"));
    std::string seven = DbaseFile({{"PARTNO", 'C', 6}}, {{"A-100"}});
    // Only the version byte is changed, so nothing else in the file can be the cause of the
    // refusal.
    seven[0] = '\x04';
    WriteFile(PathOf("seven.dbf"), seven);
    // The key matches the record's part number, so the scan takes the record and decodes its date,
    // the 30th of February. The message counts records from 1.
    WriteFile(PathOf("date.dbf"), DbaseFile({{"PARTNO", 'C', 6}, {"BORN", 'D', 8}}, {{"A-200", "19880230"}}));
    // The header takes 32 + 64 + 1 = 97 bytes and the record 27. Cut at 110, the file keeps 13
    // bytes of the record, so none is whole, though the header counts one.
    WriteFile(PathOf("cut.dbf"), DbaseFile({{"PARTNO", 'C', 6}, {"DESCR", 'C', 20}}, {{"A-200", "Nut"}}).substr(0, 110));
    const std::string cannot = "\nCannot complete external lookup.";
    const struct {
        std::string file, wanted, told;
    } cases[] = {
        {"nomemo.dbf", "NOTE", "Cannot open lookup file: " + PathOf("nomemo.dbf").string() +
                                   ": its memo file nomemo.dbt is missing" + cannot},
        {"seven.dbf", "PARTNO", "This is not a DBASE data file: " + PathOf("seven.dbf").string() + cannot},
        {"date.dbf", "BORN", "Read error from lookup data file: " + PathOf("date.dbf").string() +
                                 ": record 1 holds the invalid date \"19880230\" in field BORN" + cannot},
        {"cut.dbf", "DESCR", "Read error from lookup data file: " + PathOf("cut.dbf").string() +
                                 ": counts 1 records, but holds only 0" + cannot},
    };
    for (const auto& c : cases) {
        Calls().told.clear();
        std::string program = "XLOOKUP(\"" + c.file + "\", Part No, \"PARTNO\", \"" + c.wanted + "\", Descr)";
        EXPECT_EQ(RunOn(partNo, program), kLookupFailed) << c.file;
        EXPECT_EQ(Told(), (std::pair<std::string, uint16_t>{c.told, 1})) << c.file;
    }
}

TEST_F(Lookups, AnOutsideLookupIntoOneOfOurDatabasesKeepsItsRights)
{
    // A second database with its own session, in the same directory, so that the lookup can name
    // it without a path.
    SessionNumber other = CreateProgramDatabase("other.kdb");
    FieldId code = AddField(other, "Code");
    FieldId name = AddField(other, "Name");
    FieldId cost = AddField(other, "Cost", fieldtype::kMoney);
    AddRecord(other, {{code, "A-200"}, {name, "Nut"}, {cost, "0.5"}});
    AddRecord(other, {{code, "A-300"}, {name, "Screw"}, {cost, "0.75"}});
    ASSERT_EQ(RunOn(descr, "@XLOOKUP(\"other.kdb\", Part No, \"Code\", \"Name\")"), 0);
    EXPECT_EQ(Raw(sn, record, descr), "Nut");
    // An unindexed key is only a notice.
    EXPECT_EQ(Told(), (std::pair<std::string, uint16_t>{"External key field is not indexed: Code", 0}));
    // A-250 lies between the two codes, so the range lookup takes A-200, and 0.5 * 4 is 2.
    ASSERT_EQ(RunOn(price, "@XLOOKUPR(\"other.kdb\", \"A-250\", \"Code\", \"Cost\") * 4"), 0);
    EXPECT_EQ(Raw(sn, record, price), "2");
    // With members, the lookup logs in as the session's user, whose rights hold.
    ASSERT_EQ(EngSetFieldPropertyC(other, code, 1), 0);
    SessionNumber clerk = ReopenAsClerk(other, PathOf("other.kdb").string(), {{cost, entries::kHidden}});
    // Closed again, so that the lookups below find the file held by no other session.
    ASSERT_EQ(EngCloseDatabase(clerk), 0);
    // Lookups only read the file, even one nobody may write.
    const std::string before = ReadFile(PathOf("other.kdb"));
    std::filesystem::permissions(PathOf("other.kdb"), std::filesystem::perms::owner_read);
    Calls().told.clear();
    // The added "!" tells this result from the "Nut" already in the field.
    ASSERT_EQ(RunOn(descr, "@XLOOKUP(\"other.kdb\", Part No, \"Code\", \"Name\") + \"!\""), 0);
    EXPECT_EQ(Raw(sn, record, descr), "Nut!");
    // With the property set on Code above, the notice about an unindexed key no longer comes.
    EXPECT_TRUE(Calls().told.empty());
    EXPECT_EQ(RunOn(descr, "@XLOOKUP(\"other.kdb\", Part No, \"Code\", \"Cost\")"), kLookupFailed);
    EXPECT_EQ(Told().first, "You do not have access to field: Cost\nCannot complete external lookup.");
    // The lookup logs in through the session's own callback, so a wrong password there must fail
    // it, even though the calling session is already open.
    Calls().loginPassword = "wrong";
    EXPECT_EQ(RunOn(descr, "@XLOOKUP(\"other.kdb\", Part No, \"Code\", \"Name\")"), kLookupFailed);
    EXPECT_EQ(Told().first, "Invalid userid/password for lookup file: " + PathOf("other.kdb").string() +
                                "\nCannot complete external lookup.");
    // Covers the refused lookups as well: none of them changed a byte of the file.
    EXPECT_EQ(ReadFile(PathOf("other.kdb")), before);
}

TEST_F(Lookups, FormulasFromOutsideTheDatabaseMakeNoOutsideLookups)
{
    ASSERT_EQ(EngBeginDerivedFields(sn), 0);
    FieldId merged = 50;
    ASSERT_EQ(EngAddDerivedField(sn, "@XLOOKUP(\"parts.dbf\", Part No, \"PARTNO\", \"DESCR\")", 0, merged), 0);
    ASSERT_EQ(EngEndDerivedFields(sn), 0);
    // The refused lookup is an error value, which shows as an empty text.
    EXPECT_EQ(Raw(sn, record, merged), "");
    ASSERT_EQ(EngClearDerivedFields(sn), 0);
    // A report of the database's own does.
    ASSERT_EQ(EngSetDerivedMode(sn, {1, 0}), 0);
    ASSERT_EQ(EngBeginDerived(sn), 0);
    FieldId column = 0;
    ASSERT_EQ(EngDefineDerived(sn, "@XLOOKUP(\"parts.dbf\", Part No, \"PARTNO\", \"DESCR\")", 1, column), 0);
    // Derived columns are numbered downwards from -1, apart from the ids of stored fields.
    EXPECT_EQ(column, -1);
    EXPECT_EQ(Raw(sn, record, column), "Nut");
    // An outside client's session makes none either.
    ASSERT_EQ(EngAddRecord(sn, record, 0), 0);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    SessionNumber reader = OpenSession(PathOf("test.kdb").string());
    UseProgramCallbacks(reader);
    ASSERT_EQ(OpenDatabase(reader, 0), 0);
    ASSERT_EQ(EngSetDerivedMode(reader, {1, 0}), 0);
    ASSERT_EQ(EngBeginDerived(reader), 0);
    FieldId again = 0;
    ASSERT_EQ(EngDefineDerived(reader, "@XLOOKUP(\"parts.dbf\", Part No, \"PARTNO\", \"DESCR\")", 1, again), 0);
    RecordHandle h = FetchFirst(reader);
    // The same formula in the same kind of report gave "Nut" above, so only the way the session
    // was opened makes the difference.
    EXPECT_EQ(Raw(reader, h, again), "");
}

}  // namespace
}  // namespace eng::test
