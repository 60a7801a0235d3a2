/*
 * Types a fixed set of records into a fresh database, runs retrieve entries over them through the
 * engine's calls, and compares the Key values of what comes back. The fixture stores the rows, and
 * its helpers turn entries into a spec text, open a result set from it and drain it. Most tests
 * are tables of an entry and its expected keys or fault place, so a new grammar rule usually needs
 * just a new row. Later tests read the generated SQL and the keyword table directly, and open a
 * second session to see what is committed.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"

#include <ctime>
#include <regex>
#include <set>

namespace eng::test {
namespace {

using Keys = std::vector<int>;

// A spec text: the option byte, a string per entry, the empty string and
// the pad byte.
std::string SpecTextOf(uint8_t options, const std::vector<std::pair<FieldId, std::string>>& entries)
{
    // The count-and-character constructor is needed here: option 0 must still become one byte at
    // the front.
    std::string text(1, char(options));
    for (const auto& [fid, entry] : entries)
        text += Token(fid) + entry + '\0';
    return text + std::string(2, '\0');
}

// Ten people, each a row of texts typed into the fields; Key names them.
class Retrieve : public EngineTest {
protected:
    // Keys are numbered from 1 in the order of the rows, so the expected lists in the tests are
    // row numbers. Adding, removing or moving a row changes nearly all of them. Empty strings
    // stand for fields left blank, which several tests depend on.
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        key = AddField(sn, "Key", fieldtype::kNumber);
        name = AddField(sn, "Name");
        city = AddField(sn, "City");
        salary = AddField(sn, "Salary", fieldtype::kNumber);
        hired = AddField(sn, "Hired", fieldtype::kDate);
        ordered = AddField(sn, "Order Date", fieldtype::kDate);
        start = AddField(sn, "Start", fieldtype::kTime);
        active = AddField(sn, "Active", fieldtype::kYesNo);
        tags = AddField(sn, "Tags", fieldtype::kKeyword);
        price = AddField(sn, "Price", fieldtype::kMoney);
        photo = AddField(sn, "Photo", fieldtype::kPicture);
        struct Row {
            const char *name, *city, *salary, *hired, *ordered, *start, *active, *tags, *price;
        };
        const Row rows[] = {
            {"Smith", "Boston", "40000", "3/5/1994", "3/1/1994", "9:00", "Y", "red; blue", "12.5"},
            {"Smyth", "Chicago", "55000", "3/28/1994", "4/1/1994", "13:30", "N", "red", "100"},
            {"Schmidt", "boston", "70000", "3/1/1995", "", "", "", "blue", ""},
            {"McDonald", "Denver", "90000", "12/31/1993", "", "17:45:30", "Y", "green", "99.995"},
            {"Johnson", "", "7", "7/4/1994", "", "8:00", "N", "", "0"},
            {"Hill", "Chicago", "", "", "", "", "", "red;green", ""},
            {"Saith", "Austin", "5", "2/29/2000", "", "", "Y", "", ""},
            {"Smith & Sons", "Boston", "100", "1/15/1994", "", "", "N", "blue;red", ""},
            {"", "Boston", "10", "", "", "", "", "", ""},
            {"Bean", "Miami", "6", "3/31/1994", "", "", "", "", ""},
            {"SMITH", "Paris", "", "", "", "", "", ";;", ""},
        };
        int k = 0;
        for (const Row& row : rows)
            AddRecord(sn, {{key, std::to_string(++k)}, {name, row.name}, {city, row.city}, {salary, row.salary},
                           {hired, row.hired}, {ordered, row.ordered}, {start, row.start}, {active, row.active},
                           {tags, row.tags}, {price, row.price}});
        // This has to follow the loop, since it looks the record up in the stored set. Key 1 is
        // then the one record that "/=" on Photo finds.
        SetPicture(1);
    }

public:
    // These are public because the case tables form pointers such as &Retrieve::name. Each TEST_F
    // body belongs to a class derived from the fixture, and C++ does not let a derived class form
    // a pointer to a protected member through the base class's name.
    SessionNumber sn = 0;
    FieldId key = 0, name = 0, city = 0, salary = 0, hired = 0, ordered = 0, start = 0, active = 0, tags = 0,
            price = 0, photo = 0;

protected:
    // Gives the record with that key a picture reference.
    void SetPicture(int wanted)
    {
        SetHandle set = 0;
        ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
        RecordHandle h = 0;
        // Positions count from 0 and keys from 1. The two line up because a full set is in
        // database order and keys were given out in that order.
        ASSERT_EQ(EngFetchAt(sn, set, static_cast<uint32_t>(wanted - 1), h), 0);
        LongValueInfo info;
        ASSERT_EQ(EngGetLongValueInfo(sn, h, photo, info), 0);
        info.storedRef = 77;
        ASSERT_EQ(EngSetLongValueInfo(sn, h, photo, info), 0);
        ASSERT_EQ(EngUpdateRecord(sn, h, 0), 0);
        EngFreeRecord(sn, h);
        EngFreeResultSet(sn, set);
    }

    // Drains the set and frees it, so the handle must not be used afterwards. Keys come in the
    // set's own order, and comparing them checks order as well as membership. Every record added
    // by a test needs a Key, because std::stoi throws on an empty text.
    Keys KeysOf(SetHandle set)
    {
        Keys keys;
        RecordHandle h = 0;
        while (EngFetchNext(sn, set, h) == 0) {
            keys.push_back(std::stoi(Text(sn, h, key)));
            EngFreeRecord(sn, h);
        }
        EngFreeResultSet(sn, set);
        return keys;
    }

    // A status other than 0 comes back as a single negative key. No real key is negative, so the
    // caller's comparison fails too and shows the status.
    Keys Found(const std::vector<std::pair<FieldId, std::string>>& entries, uint8_t options = 0)
    {
        std::string text = SpecTextOf(options, entries);
        SetHandle set = 0;
        Status result = EngNewResultSetFromSpec(sn, Bytes(text), set);
        EXPECT_EQ(result, 0);
        return result ? Keys{-int(result)} : KeysOf(set);
    }

    uint16_t Position(FieldId fid, const std::string& entry)
    {
        // Starting from a value no case expects keeps a call that leaves the position untouched
        // from passing as "no fault", which is 0.
        uint16_t position = 0xFFFF;
        EXPECT_EQ(EngCheckRetrieveEntry(sn, fid, entry.c_str(), position), 0);
        return position;
    }
};

TEST_F(Retrieve, EntriesFindTheRecordsTheyDescribe)
{
    // Field ids exist only after SetUp, so a case names the fixture member and this->* reads its
    // id when the case runs.
    struct Case {
        FieldId Retrieve::*field;
        std::string entry;
        Keys expected;
    };
    // Results come in database order, not by value: "MAX 3" takes 90000, 70000 and 55000 and lists
    // keys 2, 3, 4. ">5..<10" leaves out both ends, so salaries 7 and 6 give keys 5 and 10. "/>5"
    // finds key 7 with 5, and also 6 and 11, which have no salary. A year is a whole period:
    // "<1994" means before its first day and ">1994" after its last. Tags of ";;" hold no keyword,
    // so key 11 counts as empty.
    const Case cases[] = {
        {&Retrieve::name, "Smith", {1, 11}},
        {&Retrieve::name, " smith ", {1, 11}},
        {&Retrieve::name, "Mc..", {4}},
        {&Retrieve::name, "..son", {5}},
        {&Retrieve::name, "..ill..", {6}},
        {&Retrieve::name, "B..n", {10}},
        {&Retrieve::name, ">=A..<M", {5, 6, 10}},
        {&Retrieve::name, ">Sa..Sm", {3, 7}},  // one operator: the other side is inclusive
        {&Retrieve::name, "Smith;Hill", {1, 6, 11}},
        {&Retrieve::name, "/Smith", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {&Retrieve::name, "Smith \\& Sons", {8}},
        {&Retrieve::name, "\"Smith & Sons\"", {8}},
        {&Retrieve::name, "~smyth", {1, 2, 3, 11}},
        {&Retrieve::name, "S?ith", {1, 7, 11}},
        {&Retrieve::name, "=", {9}},
        {&Retrieve::name, "/=", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
        {&Retrieve::name, "<>smith", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {&Retrieve::city, "boston&/=", {1, 3, 8, 9}},
        {&Retrieve::salary, "1..10", {5, 7, 9, 10}},
        {&Retrieve::salary, "..5", {7}},
        {&Retrieve::salary, "100..", {1, 2, 3, 4, 8}},
        {&Retrieve::salary, ">5&<>7", {1, 2, 3, 4, 8, 9, 10}},
        {&Retrieve::salary, "/>5", {6, 7, 11}},
        {&Retrieve::salary, ">5..<10", {5, 10}},
        {&Retrieve::salary, "40,000", {1}},
        {&Retrieve::salary, "MAX 3", {2, 3, 4}},
        {&Retrieve::salary, "min", {7}},
        {&Retrieve::hired, "1994", {1, 2, 5, 8, 10}},
        {&Retrieve::hired, ">=3/1/94..<=3/31/94", {1, 2, 10}},
        {&Retrieve::hired, "Mar 1994", {1, 2, 10}},
        {&Retrieve::hired, "3/1994..1995", {1, 2, 3, 5, 10}},
        {&Retrieve::hired, "<1994", {4}},
        {&Retrieve::hired, ">1994", {3, 7}},
        {&Retrieve::hired, "March", {1, 2, 3, 10}},
        {&Retrieve::hired, "/March", {4, 5, 6, 7, 8, 9, 11}},
        {&Retrieve::hired, ">[Order Date]", {1}},
        {&Retrieve::hired, "<[Order Date]+5", {1, 2}},
        {&Retrieve::hired, "@D(\"3/5/94\")", {1}},
        {&Retrieve::start, ">=13:00", {2, 4}},
        {&Retrieve::start, "5:45:30 pm", {4}},
        {&Retrieve::active, "y", {1, 4, 7}},
        {&Retrieve::active, "/Y", {2, 3, 5, 6, 8, 9, 10, 11}},
        {&Retrieve::active, "false", {2, 5, 8}},
        {&Retrieve::tags, "red&blue", {1, 8}},
        {&Retrieve::tags, "/red", {3, 4, 5, 7, 9, 10, 11}},
        {&Retrieve::tags, "=", {5, 7, 9, 10, 11}},
        {&Retrieve::tags, "gr..", {4, 6}},
        {&Retrieve::price, "12.50", {1}},
        {&Retrieve::price, ">99.99", {2, 4}},
        {&Retrieve::price, "-$1.00..$1", {5}},
        {&Retrieve::photo, "/=", {1}},
        {&Retrieve::photo, "=", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {&Retrieve::name, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The check and the run must agree: an entry that finds records must also be reported as
        // free of faults.
        EXPECT_EQ(Position(this->*c.field, c.entry), 0);
        EXPECT_EQ(Found({{this->*c.field, c.entry}}), c.expected);
    }
}

TEST_F(Retrieve, AConstantExpressionIsComputedWhenTheRetrieveRuns)
{
    // Today is taken in local time and stored as a Hired date. The other Hired dates end in 2000,
    // so a window of 30 days up to today holds key 12 alone.
    std::time_t clock = std::time(nullptr);
    std::tm now{};
    localtime_r(&clock, &now);
    char today[16];
    std::strftime(today, sizeof today, "%Y/%m/%d", &now);
    AddRecord(sn, {{key, "12"}, {hired, today}});
    EXPECT_EQ(Found({{hired, ">=@DATE-30"}}), (Keys{12}));
    // The shorter @DA reads here too, as an upper end that still admits today's date.
    EXPECT_EQ(Found({{hired, "(@DATE-30)..@DA"}}), (Keys{12}));
    EXPECT_EQ(Found({{salary, "(2 * 3)"}}), (Keys{10}));
    // The computed text "Smith" matches without regard to case, as a typed one does, so SMITH with
    // key 11 is found as well.
    EXPECT_EQ(Found({{name, "(\"Sm\" + \"ith\")"}}), (Keys{1, 11}));
}

TEST_F(Retrieve, EveryFaultIsReportedAtItsPlace)
{
    struct Case {
        FieldId Retrieve::*field;
        std::string entry;
        uint16_t position;
    };
    // Something missing is placed just past the end: ">" gives 2 and "5;" gives 3. A fault inside
    // an expression keeps its place in the whole entry: in ">(1/0)" the division sign is character
    // 4, and in ">[Order Date]*2" the star is character 14. A condition that is wrong as a whole
    // is placed at its start, so "MAX 3&>5" gives 1. The last two cases sit on either side of the
    // length limit: a full-length entry reads, and one character more is faulted at that
    // character.
    const Case cases[] = {
        {&Retrieve::salary, ">abc", 2},
        {&Retrieve::salary, ">", 2},
        {&Retrieve::salary, "1..5..7", 5},
        {&Retrieve::salary, "~5", 1},
        {&Retrieve::salary, "MAX x", 5},
        {&Retrieve::salary, "MAX 0", 5},
        {&Retrieve::salary, "MAX 3x", 6},
        {&Retrieve::salary, "MAX 3&>5", 1},
        {&Retrieve::salary, ";5", 1},
        {&Retrieve::salary, "5;", 3},
        {&Retrieve::salary, "5;;6", 3},
        {&Retrieve::salary, "<5..7", 1},
        {&Retrieve::salary, "..", 3},
        {&Retrieve::salary, "1234567890123456", 1},
        {&Retrieve::name, "Smith&", 7},
        {&Retrieve::name, "Smith\\", 7},
        {&Retrieve::name, "//x", 2},
        {&Retrieve::name, "\"open", 1},
        {&Retrieve::name, "a)", 2},
        {&Retrieve::name, "<Mc..", 1},
        {&Retrieve::name, ">=A..", 6},
        {&Retrieve::name, "\"A\"b", 4},
        {&Retrieve::name, "~", 2},
        {&Retrieve::name, "(1)", 1},
        {&Retrieve::hired, "1994..1995..1996", 11},
        {&Retrieve::hired, ">March", 2},
        {&Retrieve::hired, "13/45/94", 1},
        {&Retrieve::hired, "2/29/1900", 1},
        {&Retrieve::hired, ">[No Such]", 2},
        {&Retrieve::hired, "@D(\"13/45/94\")", 4},
        {&Retrieve::hired, ">[Order Date]*2", 14},
        {&Retrieve::start, "24:00", 1},
        {&Retrieve::active, ">Y", 1},
        {&Retrieve::active, "maybe", 1},
        {&Retrieve::active, "Y..N", 2},
        {&Retrieve::tags, "MAX", 1},
        {&Retrieve::photo, ">1", 1},
        {&Retrieve::photo, "x", 1},
        {&Retrieve::name, "@FOO(1)", 1},
        {&Retrieve::name, "(@DATE-", 8},
        {&Retrieve::hired, "(@DATE-", 8},
        {&Retrieve::hired, ">@DITTO", 2},
        {&Retrieve::hired, ">@ROUND(1, 2, 3)", 2},
        {&Retrieve::hired, ">@LOOKUP(1, 2)", 2},
        {&Retrieve::hired, ">@D(\"1/1/94\") * 2", 15},
        {&Retrieve::salary, ">(1/0)", 4},
        {&Retrieve::name, std::string(kDefaultEntryLimit, 'x'), 0},
        {&Retrieve::name, std::string(kDefaultEntryLimit + 1, 'x'), kDefaultEntryLimit + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Position(this->*c.field, c.entry), c.position) << c.entry;
    uint16_t position = 0;
    // No field has id 99. An unknown field is refused through the status, whereas a faulty entry
    // returns status 0 and is told by its position.
    EXPECT_EQ(EngCheckRetrieveEntry(sn, 99, "x", position), status::kFieldRefused);
}

TEST_F(Retrieve, EmptyValuesMeetOnlyTheEmptyTestAndEveryNegation)
{
    // Record 6 has no salary, date, time, yes/no or price; record 9 no name.
    struct Case {
        FieldId Retrieve::*field;
        std::string entry;
        bool found;  // whether record 6 (or 9 for names) is among the records found
    };
    // The cases come mostly in pairs, a test that passes over the empty value and a negation that
    // takes it in. "/>0&/<0" looks impossible for a number, yet it holds on an empty value because
    // both negations do. For names ".." needs some text, so "/.." finds the empty name.
    const Case cases[] = {
        {&Retrieve::salary, ">0", false},     {&Retrieve::salary, "/>0", true},
        {&Retrieve::salary, "<=0", false},    {&Retrieve::salary, "/0..1000000", true},
        {&Retrieve::salary, "<>5", true},     {&Retrieve::salary, "/=5", true},
        {&Retrieve::hired, "/1994", true},    {&Retrieve::hired, "/March", true},
        {&Retrieve::active, "/N", true},      {&Retrieve::price, "/<1", true},
        {&Retrieve::name, "/..", true},       {&Retrieve::name, "..", false},
        {&Retrieve::name, "/~smith", true},   {&Retrieve::name, "/>A", true},
        {&Retrieve::salary, "/>0&/<0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Record 6 has a name, so the name cases have to look at record 9 instead.
        int probe = this->*c.field == name ? 9 : 6;
        Keys found = Found({{this->*c.field, c.entry}});
        // Counting rather than searching also fails the case if a record were listed twice.
        EXPECT_EQ(std::count(found.begin(), found.end(), probe), c.found ? 1 : 0);
    }
}

TEST_F(Retrieve, TheOptionsInvertOrWidenTheWholeSpec)
{
    // Key 9 is in Boston but has salary 10, so it fails the joint condition and comes in only when
    // any field may hold.
    EXPECT_EQ(Found({{city, "Boston"}, {salary, ">50"}}), (Keys{1, 3, 8}));
    EXPECT_EQ(Found({{city, "Boston"}, {salary, ">50"}}, retrieveoption::kAnyField), (Keys{1, 2, 3, 4, 8, 9}));
    EXPECT_EQ(Found({{city, "Boston"}, {salary, ">50"}}, retrieveoption::kInvert),
              (Keys{2, 4, 5, 6, 7, 9, 10, 11}));
    // A spec without entries selects every record, so its inversion selects none. The any-field
    // option does not change that: no entries still means all eleven, not none.
    EXPECT_EQ(Found({}, retrieveoption::kInvert), Keys{});
    EXPECT_EQ(Found({}, retrieveoption::kAnyField).size(), 11u);
    // MAX counts among the records the other entries leave.
    EXPECT_EQ(Found({{city, "Boston"}, {salary, "MAX 2"}}), (Keys{1, 3}));
    EXPECT_EQ(Found({{city, "Boston"}, {salary, "MIN 2"}}), (Keys{8, 9}));
}

TEST_F(Retrieve, MaxBreaksTiesAtTheBoundaryByRecordId)
{
    AddRecord(sn, {{key, "12"}, {salary, "70000"}});
    AddRecord(sn, {{key, "13"}, {salary, "70000"}});
    // Salaries rank 90000 for key 4, then 70000 for keys 3, 12 and 13. Two places are left for
    // three equal values, and the earlier records take them, so key 13 drops out and exactly three
    // records are found.
    EXPECT_EQ(Found({{salary, "MAX 3"}}), (Keys{3, 4, 12}));
}

TEST_F(Retrieve, TheWholeSpecCheckNamesTheFieldAndTheCode)
{
    RecordHandle spec = NewRecord(sn, {}, recordkind::kSpec);
    struct Case {
        std::vector<std::pair<FieldId, std::string>> entries;
        uint8_t options;
        uint16_t code;
        FieldId field;
        uint16_t number;
    };
    // Builds "0;1;2;...;400", which is 401 alternatives and so one test more than a spec may hold.
    std::string many;
    for (int i = 0; i < kMaxTests + 1; ++i)
        many += (i ? ";" : "") + std::to_string(i);
    // For two MAX or MIN entries the check names the second field, Hired, not Salary. MAX alone is
    // refused too when any field may hold. A reference to a field that does not exist and one to a
    // picture field share code 7. The number is 0 except for too many tests, where it carries the
    // limit.
    const Case cases[] = {
        {{{name, "Smith"}, {salary, ">5"}}, 0, 0, 0, 0},
        {{{salary, "abc"}}, 0, 2, salary, 0},
        {{{salary, "MAX"}, {hired, "MIN 2"}}, 0, 5, hired, 0},
        {{{salary, "MAX"}}, retrieveoption::kAnyField, 5, salary, 0},
        {{{hired, ">[Gone]"}}, 0, 7, hired, 0},
        {{{hired, ">[Photo]"}}, 0, 7, hired, 0},
        {{{hired, ">@DITTO"}}, 0, 10, hired, 0},
        {{{salary, many}}, 0, 3, salary, kMaxTests},
    };
    for (const Case& c : cases) {
        // One spec record serves all the cases, so it is emptied first, or entries of the previous
        // case would still count.
        ASSERT_EQ(EngClearSpec(sn, spec), 0);
        for (const auto& [fid, text] : c.entries)
            ASSERT_EQ(EngPutFieldText(sn, spec, fid, text), 0);
        // The outputs start at 99, which no case expects, so the call has to write each of them,
        // zeros included.
        uint16_t code = 99, number = 99;
        FieldId field = 99;
        ASSERT_EQ(EngCheckWholeSpec(sn, spec, 4, c.options, code, field, number), 0);
        EXPECT_EQ(code, c.code) << c.entries.front().second;
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(number, c.number);
    }
    // A spec the check refuses is not run either.
    std::string text = SpecTextOf(0, {{salary, "abc"}});
    SetHandle set = 0;
    EXPECT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), status::kMalformedSpec);
}

// Texts a user types may look like SQL; they are only ever values.
TEST_F(Retrieve, HostileEntriesFindExactlyTheirValuesAndChangeNothing)
{
    const std::string hostile[] = {
        "O'Brien",
        "x' OR '1'='1",
        "a\"\"b",
        "1; DROP TABLE records; --",
        "Robert'); DELETE FROM records WHERE ('1",
        "%_*",
        "zz -- comment",
    };
    std::vector<std::string> stored;
    for (size_t i = 0; i < std::size(hostile); ++i) {
        // The same text as a value, with what the entry grammar needs escaped.
        std::string value = hostile[i];
        // Inside quotes the separators are plain, and a quote character is written twice. The
        // value a""b therefore becomes "a""""b" as an entry.
        std::string quoted = "\"";
        for (char c : value)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        // Keys from 100 up keep these records apart from the fixture's rows.
        AddRecord(sn, {{key, std::to_string(100 + i)}, {city, value}});
        stored.push_back(quoted);
    }
    uint32_t before = 0;
    ASSERT_EQ(EngCountAllRecords(sn, before), 0);
    for (size_t i = 0; i < std::size(hostile); ++i) {
        SCOPED_TRACE(hostile[i]);
        EXPECT_EQ(Found({{city, stored[i]}}), (Keys{int(100 + i)}));
        Session& session = *Engine().Find(sn);
        // The condition is compiled here without being run, so its text can be looked at.
        // Inverting it brings NOT into the words that are checked.
        Sql sql = CompileRetrieve(session, {{city, stored[i]}, {name, stored[i]}}, retrieveoption::kInvert);
        // Nothing but the engine's words, columns, numbers and parameters.
        std::regex words(R"re((\s|\(|\)|,|\?|=|<|>|f\d+|\d+|NOT|coalesce|COLLATE|KS|AND|OR|IS|NULL|id)+)re");
        // regex_match must cover the whole text, so a single character outside the list fails the
        // test. Both entry values must then turn up as parameters, one for each entry.
        EXPECT_TRUE(std::regex_match(sql.text, words)) << sql.text;
        ASSERT_EQ(sql.parameters.size(), 2u);
    }
    // A NUL ends the entry where the specification text carries it.
    RecordHandle spec = NewRecord(sn, {}, recordkind::kSpec);
    // The explicit length keeps the bytes after the zero in the string; built from the literal
    // alone it would stop at "Boston".
    ASSERT_EQ(EngPutFieldText(sn, spec, city, std::string("Boston\0'; DROP TABLE records", 27)), 0);
    Buffer text(64);
    uint16_t length = 0;
    ASSERT_EQ(EngGetSpecText(sn, spec, text, speckind::kRetrieve, 1, length), 0);
    SetHandle set = 0;
    ASSERT_EQ(EngNewResultSetFromSpec(sn, {text.Data(), length}, set), 0);
    EXPECT_EQ(KeysOf(set), (Keys{1, 3, 8, 9}));
    uint32_t after = 0;
    ASSERT_EQ(EngCountAllRecords(sn, after), 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Found({{city, "Boston"}}), (Keys{1, 3, 8, 9}));
}

// The program measures a spec text by the first zero that another follows
// within two bytes, and three bytes on; that must be what the engine wrote.
TEST_F(Retrieve, SpecTextsAreAsLongAsTheProgramMeasuresThem)
{
    // Without entries the text is three zeros: the first is followed by another, so p is 0 and the
    // length 3. An option byte of 0 is itself a zero, so when entries follow, the two bytes after
    // it must not be zero, or measuring would stop at 3 there as well.
    auto measured = [](const std::string& bytes) {
        for (size_t p = 0; p + 2 < bytes.size(); ++p)
            if (bytes[p] == 0 && (bytes[p + 1] == 0 || bytes[p + 2] == 0))
                return p + 3;
        return std::string::npos;
    };
    const std::vector<std::vector<std::pair<FieldId, std::string>>> specs = {
        {},
        {{name, "x"}},
        {{name, "Smith"}, {salary, "1..5"}, {tags, "red"}},
    };
    for (const auto& entries : specs) {
        RecordHandle spec = NewRecord(sn, entries, recordkind::kSpec);
        // The buffer starts smaller than the longest of these texts, so the call has to enlarge
        // it.
        Buffer text(8);
        uint16_t length = 0;
        ASSERT_EQ(EngGetSpecText(sn, spec, text, speckind::kRetrieve, 1, length), 0);
        std::string bytes(reinterpret_cast<const char*>(text.Data()), length);
        // The bytes added behind the text are not zero, so the measure has to find its end within
        // the text itself and not in what happens to follow.
        EXPECT_EQ(measured(bytes + std::string(4, '\x55')), length) << entries.size();
        EXPECT_EQ(bytes, SpecTextOf(0, entries));
        EngFreeRecord(sn, spec);
    }
}

TEST_F(Retrieve, AKeywordFieldsRowsFollowItsValue)
{
    SetHandle set = 0;
    std::string text = SpecTextOf(0, {{tags, "blue"}});
    ASSERT_EQ(EngNewResultSetFromSpec(sn, Bytes(text), set), 0);
    RecordHandle h = 0;
    // Database order makes the first record with "blue" key 1, whose tags were "red; blue".
    ASSERT_EQ(EngFetchNext(sn, set, h), 0);
    ASSERT_EQ(EngPutFieldText(sn, h, tags, "yellow ; red"), 0);
    ASSERT_EQ(EngUpdateRecord(sn, h, 0), 0);
    // The value is kept as typed, blanks around the semicolon included, while the searches below
    // match the keywords without those blanks.
    EXPECT_EQ(Text(sn, h, tags), "yellow ; red");
    EngFreeRecord(sn, h);
    EngFreeResultSet(sn, set);
    EXPECT_EQ(Found({{tags, "blue"}}), (Keys{3, 8}));
    EXPECT_EQ(Found({{tags, "yellow&red"}}), (Keys{1}));
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    // Position 7 counted from 0 is key 8, the other record besides key 3 that still has "blue".
    ASSERT_EQ(EngFetchAt(sn, set, 7, h), 0);
    ASSERT_EQ(EngDeleteRecord(sn, h, 0), 0);
    EngFreeRecord(sn, h);
    EXPECT_EQ(Found({{tags, "blue"}}), (Keys{3}));
    auto& rows = Engine().Find(sn)->Db().Sql().Cached("SELECT count(*) FROM keywords WHERE record = 9");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 0);
    // SQLite keeps a read open on a statement that has returned a row until it is reset or run to
    // its end, and a cached statement outlives this test's use of it.
    rows.Reset();
}

// Deletes held for a batch (a mass delete) reach the tables, keyword rows
// and all, before the session reads anything; other sessions see them only
// once the batch is committed.
TEST_F(Retrieve, HeldDeletesAreWholeForEveryReadAndReachOthersAtTheCommit)
{
    // A second session on the same file sees only what is committed, so its count tells held
    // deletes from written ones.
    SessionNumber other = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(other), 0);
    const auto countAll = [](SessionNumber session) {
        uint32_t count = 0;
        EXPECT_EQ(EngCountAllRecords(session, count), 0);
        return count;
    };
    const auto keywordRows = [&] {
        // Ids up to 4 cover keys 1 to 3 here, as ids run one ahead of keys. Key 4 still has the
        // keyword "green" when this is first asked, and the expected count is 0.
        auto& rows = Engine().Find(sn)->Db().Sql().Cached("SELECT count(*) FROM keywords WHERE record <= 4");
        EXPECT_TRUE(rows.Step());
        const int64_t count = rows.Int(0);
        rows.Reset();
        return count;
    };
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle h = 0;
    for (int deleted = 0; deleted < 3; ++deleted) {
        // Position 0 is fetched each time because a deleted record leaves the set and the next one
        // moves up. The three rounds take keys 1, 2 and 3.
        ASSERT_EQ(EngFetchAt(sn, set, 0, h), 0);
        // The last argument 1 holds the delete for the batch; the tests that delete or update at
        // once pass 0.
        ASSERT_EQ(EngDeleteRecord(sn, h, 1), 0);
        EngFreeRecord(sn, h);
    }
    // Each read below comes while the deletes are still held, and none may show a deleted record,
    // whether it goes by keyword, name, count or id.
    EXPECT_EQ(Found({{tags, "blue"}}), (Keys{8}));
    EXPECT_EQ(Found({{name, "Sm.."}}), (Keys{8, 11}));
    EXPECT_EQ(countAll(sn), 8u);
    EXPECT_EQ(keywordRows(), 0);
    ASSERT_EQ(EngFetchById(sn, set, 2, h), status::kNoRecord);
    EXPECT_EQ(countAll(other), 11u) << "nothing committed yet";

    // More deletes after those reads, then the batch commits as a whole.
    ASSERT_EQ(EngFetchAt(sn, set, 0, h), 0);
    ASSERT_EQ(EngDeleteRecord(sn, h, 1), 0);
    EngFreeRecord(sn, h);
    ASSERT_EQ(EngFinishWrites(sn), 0);
    EXPECT_EQ(countAll(other), 7u);
    EXPECT_EQ(countAll(sn), 7u);
    EXPECT_EQ(keywordRows(), 0);
    EngFreeResultSet(sn, set);
}

}  // namespace
}  // namespace eng::test
