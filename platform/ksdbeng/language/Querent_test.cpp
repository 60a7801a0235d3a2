/*
 * Drives whole plain-English dialogues against small databases and compares each outcome with
 * exact text: the one-line reading of a packed request, the question the dialogue stops at, or a
 * refusal. Tables of requests go through Ask, which opens a query, types the request, gives the
 * replies, takes the result and closes again. Tests of the dialogue itself call Open, Type, Choose
 * and Answer step by step, and must close a query before they open the next. The records a
 * completed request found stay behind for THEM in the next query on the same database, so the
 * order of requests within a test matters. The last fixture builds on the first one's database,
 * adds users with field rights and reads requests as a restricted user.
 */
#include "platform/ksdbeng/language/LexicalSources.h"
#include "platform/ksdbeng/language/QuerentTesting.h"

#include <cstring>

namespace eng::test {
namespace {

// The rows of the design's request table.
struct TableRow {
    // Empty when the row needs no earlier request. All rows of a run share one database, so
    // records found by an earlier row are still remembered; a row that says them or it therefore
    // names its own predecessor.
    const char* before;  // a request completed first, for THEM and IT
    const char* request;
    std::vector<std::string> replies;
    const char* expected;
    // The status of taking the packed request. It stays 0 in rows that end in a question or a
    // refusal, because Ask writes it only for a complete dialogue. The row about large salaries
    // has 22 here, and the dialogue test reads the same request's status as
    // status::kConfirmRequest.
    Status taken;
};

// Both table tests run these rows, once without and once with the lexical database, so a change to
// an expected reading must hold for both runs. The expected text uses the notation of Describe,
// with sections in tag order.
std::vector<TableRow> TableRows()
{
    // A change of many records carries a program and a change of the shown record carries a plain
    // value: raising salary by 10% for Ohio gives [Salary] * 1.1 beside a retrieve, while setting
    // the city of this record gives the bare Salem and the T section. Contacts and Overdue are
    // refused because SetUp saves no such items.
    return {
        {"", "show customers in Boston sorted by name", {}, "K3 R0{City=Boston} S{Name:A}", 22},
        {"", "list employees whose salary is over 50K", {}, "K3 R0{Salary=>50000}", 22},
        {"", "show name and salary of people in Boston or Cambridge", {},
         "K1 R0{City=Boston;Cambridge} F{Name:|Salary:}", 22},
        {"", "total salary by state", {}, "K2 F{State:|Salary:STT} S{State:AR}", 0},
        {"", "how many records have an empty city", {}, "K2 R0{City==} F{Name:C}", 0},
        {"", "find records hired in 1994", {}, "K3 R0{Hired=1994}", 0},
        {"", "find records hired in the last 30 days", {}, "K3 R0{Hired=>=@DATE-30}", 0},
        {"", "who are the 5 highest paid", {"IGNORE", "Salary"}, "K3 R0{Salary=MAX 5} S{Salary:D}", 22},
        {"", "show records that are not active", {}, "K3 R0{Active=N}", 0},
        {"", "show inactive records", {}, "? Querent does not know the word inactive.", 0},
        {"show records that are not active", "delete them", {}, "K7 R0{Active=N}", 22},
        {"", "delete this record", {}, "K7 T", 22},
        {"go to the next record", "delete it", {}, "K7 T", 22},
        {"", "raise salary by 10% for people in Ohio", {}, "K6 R0{State=Ohio} U2{Salary=[Salary] * 1.1}", 22},
        {"", "set the city of this record to Salem", {}, "K6 U2{City=Salem} T", 22},
        {"", "add a record for John Smith in Boston", {"Name"}, "K5 U2{Name=John Smith|City=Boston}", 22},
        {"", "go to the next record", {}, "K10 A4,2,", 0},
        {"", "go to record 25", {}, "K10 N25 A6,0,", 0},
        {"", "go to the salary field", {}, "K10 F{Salary:} A5,0,", 0},
        {"", "open the Contacts form", {}, "refused: There is no form Contacts.", 0},
        {"", "open the Staff Card form", {}, "K10 WStaff Card A0,0,", 0},
        {"", "print the Payroll report", {}, "K11 A23,0,Payroll", 0},
        {"", "run the Overdue retrieve", {}, "refused: There is no saved retrieve Overdue.", 0},
        {"", "show Boston records where salary over 5000 or state is Ohio", {},
         "refused: Conditions on different fields joined by both AND and OR cannot be carried out together. Type a "
         "simpler request.",
         0},
        {"", "crosstab salary against state", {}, "refused: Querent cannot make cross-tabulations. Type another request.",
         0},
        {"", "show records with large salaries", {"80000"}, "K3 R0{Salary=>=80000}", 22},
        {"find records hired in 1994", "sort them alphabetically", {"Name"}, "K3 R0{Hired=1994} S{Name:A}", 0},
        {"find records hired in 1994", "sort them by name", {}, "K3 R0{Hired=1994} S{Name:A}", 0},
    };
}

// The database of the request table: Name, City (indexed), State, Salary
// (money), Hired (date), Active (yes/no), a saved columnar report and a
// form. Its requests are read with the engine's vocabulary alone, as they
// are where no lexical data is installed.
class Requests : public QuerentTest {
protected:
    // The order counts: the base loads the grammar, the lexical sources are set before a request
    // is read, and the fields exist before the records that fill them.
    void SetUp() override
    {
        QuerentTest::SetUp();
        SetLexicalSources({"/nonexistent/wordnet", "/nonexistent/spelling"});
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        city = AddField(sn, "City");
        state = AddField(sn, "State");
        salary = AddField(sn, "Salary", fieldtype::kMoney);
        hired = AddField(sn, "Hired", fieldtype::kDate);
        active = AddField(sn, "Active", fieldtype::kYesNo);
        ASSERT_EQ(EngSetFieldPropertyC(sn, city, 1), 0);
        // Each value is placed so that it can name its field: Boston and Cambridge occur only in
        // City and Ohio only in State, which lets "people in Ohio" become State=Ohio without a
        // question. The last row has an ampersand in its name, a sign that joins tests inside a
        // retrieve entry, and blanks in its last three fields.
        const char* rows[][6] = {
            {"Ann Lee", "Boston", "MA", "52000", "3/5/1994", "Y"},
            {"Bob Ray", "Cambridge", "MA", "48000", "6/1/1990", "N"},
            {"Cy Tan", "Columbus", "Ohio", "61000", "1/15/2001", "Y"},
            {"Di Fox", "Dayton", "Ohio", "39000", "9/9/1999", ""},
            {"Smith & Sons", "Salem", "MA", "", "", ""},
        };
        for (const auto& row : rows)
            AddRecord(sn, {{name, row[0]}, {city, row[1]}, {state, row[2]}, {salary, row[3]}, {hired, row[4]},
                           {active, row[5]}});
        // The two saved items that requests can name. The kind given here comes back in the
        // reading: printing Payroll yields action code 23, and Staff Card is found as a form.
        SaveItem(sn, 23, "Payroll");
        SaveItem(sn, 20, "Staff Card");
    }

    void TearDown() override
    {
        // The sources are set by a free call and not held by the fixture, so the missing paths of
        // SetUp would otherwise still be in force for whatever test runs next.
        SetLexicalSources({});
        QuerentTest::TearDown();
    }

    // A failed assertion here leaves only this function, so the loop in the calling test goes on
    // with its next row; the trace names the request that failed.
    void Expect(const TableRow& row)
    {
        SCOPED_TRACE(row.request);
        // The earlier request gets no replies, so it has to complete by itself. A reading that
        // begins with K proves that it did; after a question or refusal, THEM would still stand
        // for older records.
        if (*row.before) {
            ASSERT_EQ(Ask(sn, row.before).substr(0, 1), "K") << row.before;
        }
        // Starts at 0 because Ask leaves it alone unless the dialogue completes, which is what
        // rows ending in a question expect.
        Status taken = 0;
        EXPECT_EQ(Ask(sn, row.request, row.replies, &taken), row.expected);
        EXPECT_EQ(taken, row.taken);
    }

    SessionNumber sn = 0;
    FieldId name = 0, city = 0, state = 0, salary = 0, hired = 0, active = 0;
};

// The design's table, read with the engine's vocabulary alone (the
// fixture has no lexical data) and again with the lexical database, where
// a word that means a field's name is read as that field.
TEST_F(Requests, TheRequestTableReadsAsDesigned)
{
    for (const TableRow& row : TableRows())
        Expect(row);
}

TEST_F(Requests, WithTheLexicalDatabaseTheTableReadsTheSameButForWordsThatMeanAField)
{
    // Empty sources bring in the lexical database in place of the fixture's missing paths. The
    // loop copies each row, so its replies can be altered without touching the table.
    SetLexicalSources({});
    for (TableRow row : TableRows()) {
        // PAID is a form of PAY, whose commonest sense holds the word salary.
        if (std::string(row.request) == "who are the 5 highest paid")
            row.replies = {};
        // For the row about the highest paid both replies are gone: paid now names Salary, so
        // neither the unknown word nor the choice of field is asked about, while the reading and
        // status must stay those of the table.
        Expect(row);
    }
}

TEST_F(Requests, TheWorkedExamplePacksByteForByte)
{
    // Name and City only, as the example has them.
    SessionNumber small = CreateDatabase("small.kdb");
    // Name has to be added before City, since the expected bytes contain the field numbers: 1 for
    // Name in the sort, 2 for City in the retrieve.
    FieldId n = AddField(small, "Name"), c = AddField(small, "City");
    ASSERT_EQ(EngSetFieldPropertyC(small, c, 1), 0);
    AddRecord(small, {{n, "Ann"}, {c, "Boston"}});
    Open(small);
    ASSERT_EQ(Type("show customers in Boston sorted by name"), queryresult::kComplete);
    // For a complete dialogue the count is the size of the packed block in bytes, and Take
    // allocates its buffer from it.
    EXPECT_EQ(answer.count, 46);
    EXPECT_EQ(answer.advance, 2);
    Status status = 0;
    std::vector<uint8_t> packed = Take(status);
    // Section table entries count from 1. The header is 11 entries of two bytes plus the kind, 24
    // bytes, so the retrieve starts at offset 24 and is entered as 0x19 (25). It is 15 bytes long,
    // which puts the sort at offset 39, entered as 0x28 (40); 7 more bytes make 46. A field in the
    // retrieve is coded as 257 plus twice its number, so City, number 2, is 261 or 0x0105, low
    // byte first.
    const std::vector<uint8_t> expected = {
        0x19, 0, 0, 0, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // section table
        3, 0,                                                                         // kind
        1, 0, 0xFF, 0xFD, 0x05, 0x01, 'B', 'o', 's', 't', 'o', 'n', 0, 0, 0,          // retrieve
        3, 1, 0, 'A', 0, 0, 0,                                                        // sort
    };
    EXPECT_EQ(packed, expected);
    EXPECT_EQ(status, status::kConfirmRequest) << "customers is no word the database knows for its records";
}

// Walks one request through its states: start, a question for a number, two unusable replies,
// completion, and the end of the query once the request is taken.
TEST_F(Requests, TheDialogueStartsAsksAndCompletes)
{
    ASSERT_EQ(Open(sn), queryresult::kTypeRequest);
    EXPECT_EQ(Question(), "What would you like to do?");
    EXPECT_EQ(Prompt(), "Type a request, for example:\r\n\r\nFind the records whose City is Boston, sorted by Name.");
    EXPECT_EQ(answer.count, 0);
    ASSERT_EQ(Type("show records with large salaries"), queryresult::kTypeNumber);
    EXPECT_EQ(Question(), "What amount of Salary counts as LARGE?");
    // Neither of the two unusable replies is recorded, so the question stays open and the plain
    // 80000 typed next still answers it.
    EXPECT_EQ(Answer(1, "a lot"), queryresult::kNotAccepted) << "a typed amount must be a number";
    EXPECT_EQ(Answer(2, "80000"), queryresult::kNotAccepted) << "text is taken only with code 1";
    ASSERT_EQ(Type("80000"), queryresult::kComplete);
    EXPECT_EQ(Question(), "Choose Go to carry out the request.");
    EXPECT_EQ(Prompt(), "Find the records whose Salary is at least 80,000.");
    EXPECT_EQ(std::string(answer.alert), "") << "alerts would stop a script's replay";
    EXPECT_EQ(Answer(1, "more"), queryresult::kNotAccepted) << "nothing follows a complete request";
    Status status = 0;
    Take(status);
    EXPECT_EQ(status, status::kConfirmRequest) << "salaries named a field in the plural";
    // A separate record receives this answer. The query has ended but is not closed, which is why
    // it still answers at all; TearDown closes it.
    QueryAnswerRecord after;
    EXPECT_EQ(EngQueryAnswer(0, after, 1, 0, "x"), queryresult::kEnded) << "taking the request ends the query";
}

TEST_F(Requests, BackAndRestartReadTheRepliesAgain)
{
    Open(sn);
    // At first the request is the only reply. Ignoring paid adds a second, and the dialogue moves
    // on to the field question.
    Type("who are the 5 highest paid");
    ASSERT_EQ(result, queryresult::kChoose);
    EXPECT_EQ(Question(), "Querent does not know the word paid.");
    // Only the three text fields are offered as a home for the unknown word; the money, date and
    // yes/no fields are missing from the list. The later question about the highest offers just
    // the money and the date field.
    const std::vector<std::string> choices = {"a value of Name", "a value of City", "a value of State",
                                              "the records of this database", "ignore it", "retype the request"};
    EXPECT_EQ(Choices(), choices);
    EXPECT_EQ(answer.tokenFlag, 0) << "not every choice is a field";
    Choose("IGNORE");
    ASSERT_EQ(result, queryresult::kChoose);
    EXPECT_EQ(Question(), "Highest in which field?");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Salary", "Hired"}));
    EXPECT_EQ(answer.tokenFlag, 1) << "field choices are recorded as tokens";
    // Choices are numbered from 1, so 3 is the first number past the two on offer.
    EXPECT_EQ(Answer(3), queryresult::kNotAccepted) << "there are two choices";
    EXPECT_EQ(Question(), "Highest in which field?") << "a refused reply leaves the question as it was";
    // Going back drops the last reply, IGNORE, and reads the request again, which brings up the
    // first question. Choosing RETYPE then discards two strings, the request and that choice, so
    // the next text typed is read as a new request.
    EXPECT_EQ(Answer(querycode::kBack), queryresult::kChoose);
    EXPECT_EQ(Question(), "Querent does not know the word paid.");
    Choose("RETYPE");
    EXPECT_EQ(result, queryresult::kTypeRequest);
    EXPECT_EQ(Question(), "Type the request again.");
    EXPECT_EQ(answer.discarded, 2) << "the request and the reply leave the script";
    EXPECT_EQ(Type("who are the 5 highest paid"), queryresult::kChoose);
    EXPECT_EQ(Answer(querycode::kRestart), queryresult::kTypeRequest);
    EXPECT_EQ(Question(), "What would you like to do?");
}

TEST_F(Requests, ARefusedRequestLeavesTheScriptWithItsExplanation)
{
    Open(sn);
    ASSERT_EQ(Type("run the Overdue retrieve"), queryresult::kTypeRequest);
    EXPECT_EQ(Question(), "There is no saved retrieve Overdue.");
    EXPECT_EQ(answer.discarded, 1);
    // The query is not reopened: the refusal has dropped its own request, so this text is read as
    // a fresh one and not as an answer. The discarded count belongs to a single step and is back
    // to 0.
    EXPECT_EQ(Type("print the Payroll report"), queryresult::kComplete);
    EXPECT_EQ(answer.discarded, 0);
}

TEST_F(Requests, TypedTextIsLimitedByWhatIsAsked)
{
    Open(sn);
    // The phrase has 16 characters and the blanks bring it to exactly 255. The next request is 5
    // plus 251, or 256, one over the limit, and is turned away before its unknown word can raise a
    // question. The 79 digits likewise exceed the limit of 78 by one.
    EXPECT_EQ(Type("show all records" + std::string(239, ' ')), queryresult::kComplete) << "requests take 255";
    EngQueryClose(0);
    Open(sn);
    EXPECT_EQ(Type("show " + std::string(251, 'x')), queryresult::kNotAccepted);
    EngQueryClose(0);
    Open(sn);
    Type("show records with large salaries");
    EXPECT_EQ(Type(std::string(79, '9')), queryresult::kNotAccepted) << "other answers take 78";
}

TEST_F(Requests, OnlyOneQueryIsOpenAndTheGrammarMustRead)
{
    QueryOpenRecord record;
    record.size = static_cast<uint16_t>(grammar.size());
    record.grammar = grammar.data();
    ASSERT_EQ(EngQueryOpen(sn, record, 1, 0), 0);
    EXPECT_EQ(record.identityA, 1);
    EXPECT_EQ(record.identityB, 11) << "the vocabulary's version";
    EXPECT_EQ(EngQueryOpen(sn, record, 1, 0), status::kQueryUnavailable);
    EXPECT_EQ(EngQueryClose(0), 0);
    EXPECT_EQ(EngQueryClose(0), 0) << "closing twice is harmless";
    std::vector<uint8_t> damaged = grammar;
    damaged[0] = 'X';
    record.grammar = damaged.data();
    EXPECT_EQ(EngQueryOpen(sn, record, 0, 0), status::kQueryUnavailable);
    // The fresh copy restores the first byte, so that the version in byte 5 is the only thing
    // wrong. The record's pointer is not set again: this relies on assignment between vectors of
    // equal size keeping the same buffer.
    damaged = grammar;
    damaged[5] = 12;
    EXPECT_EQ(EngQueryOpen(sn, record, 0, 0), status::kQueryUnavailable) << "made for another vocabulary";
    // Points back to the intact data, so that only the size is at fault in the next open.
    record.grammar = grammar.data();
    record.size = 40;
    EXPECT_EQ(EngQueryOpen(sn, record, 0, 0), status::kQueryUnavailable) << "cut short";
    record.size = static_cast<uint16_t>(grammar.size());
    // This query is left open on purpose of no further step here; TearDown closes it.
    EXPECT_EQ(EngQueryOpen(0, record, 0, 0), 0) << "0 names the database opened last";
}

TEST_F(Requests, TheirAndItsStandForTheRecordsFoundOrTheRecordShown)
{
    struct Row {
        const char* before;
        const char* request;
        const char* expected;
    };
    // THEIR repeats the retrieve of the request before, so the new city is a program and its text
    // constant is in quotes; ITS means the record shown, so the city is a bare value. In the last
    // row the request before names no set of records, and the reading stops at a question.
    const Row rows[] = {
        {"find the records in Ohio", "set their city to Salem", "K6 R0{State=Ohio} U2{City=\"Salem\"}"},
        {"find the records in Ohio", "show their salaries", "K1 R0{State=Ohio} F{Salary:}"},
        {"go to the next record", "set its city to Salem", "K6 U2{City=Salem} T"},
        // Nothing for them to stand for: never all the records unasked.
        {"delete this record", "set their city to Salem", "? Which records do you mean?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        // Has to run for each row, since the row before has itself completed a request and so
        // changed what THEIR and ITS stand for.
        ASSERT_EQ(Ask(sn, row.before).substr(0, 1), "K") << row.before;
        EXPECT_EQ(Ask(sn, row.request), row.expected);
    }
}

TEST_F(Requests, WordsInQuotesAreValues)
{
    // Quoted words are taken as typed, even the engine's own words and
    // signs, and bound literally into the retrieve.
    EXPECT_EQ(Ask(sn, "show records whose name is \"Smith & Sons\""), "K3 R0{Name=Smith \\& Sons}");
    // No field is named here. The value is held only in Name, which is enough to place it, whereas
    // Nowhere is held by no record and needs a reply that names the field.
    EXPECT_EQ(Ask(sn, "find 'Smith & Sons'"), "K3 R0{Name=Smith \\& Sons}");
    EXPECT_EQ(Ask(sn, "find records whose city is \"over\""), "K3 R0{City=over}");
    EXPECT_EQ(Ask(sn, "show \"Nowhere\"", {"City"}), "K3 R0{City=Nowhere}");
    // A field token typed in quotes stays text: it names no field, and the
    // engine reads the entry (the reading checks it).
    EXPECT_EQ(Ask(sn, "find records whose city is \"" + Token(salary) + "\"").substr(0, 12), "K3 R0{City=\\");
    // Blanks in quotes are an empty value, never an entry that tests nothing.
    EXPECT_EQ(Ask(sn, "find records whose name is \"\""), "K3 R0{Name==}");
    // The entry is /=, the negation of the entry = that finds empty values. Two blanks count as
    // empty just as no characters do.
    EXPECT_EQ(Ask(sn, "find records whose name is not \"  \""), "K3 R0{Name=/=}");
    EXPECT_EQ(Ask(sn, "find \"\""), "? Querent cannot use the word \"\" here.");
    // The entry finds exactly the record named.
    Open(sn);
    ASSERT_EQ(Type("show records whose name is \"Smith & Sons\""), queryresult::kComplete);
    Status status = 0;
    std::vector<uint8_t> packed = Take(status);
    // The first table entry holds the retrieve's position counted from 1. Its low byte is enough,
    // because the retrieve directly follows the 24-byte header.
    size_t retrieve = packed[0] - 1;
    // Skips the tag byte and keeps the options and entries. Running to the end of the block is
    // right only because the request has no section after the retrieve.
    std::string spec(packed.begin() + retrieve + 1, packed.end());
    SetHandle set = 0;
    ASSERT_EQ(EngNewResultSetFromSpec(sn, Bytes(spec), set), 0);
    uint32_t count = 0;
    EXPECT_EQ(EngCountRecords(sn, set, count), 0);
    EXPECT_EQ(count, 1u);
    EngFreeResultSet(sn, set);
}

TEST_F(Requests, DeletingThemIsConfirmedAndWorksOnTheRecordsFound)
{
    ASSERT_EQ(Ask(sn, "find the records in Ohio"), "K3 R0{State=Ohio}");
    Status taken = 0;
    EXPECT_EQ(Ask(sn, "delete them", {}, &taken), "K7 R0{State=Ohio}");
    EXPECT_EQ(taken, status::kConfirmRequest);
    // The Ohio records are still remembered at this point, yet a bare "records" neither borrows
    // them nor means the whole database. Choosing CONDITIONS then lets the missing condition be
    // typed.
    EXPECT_EQ(Ask(sn, "delete records"), "? Which records do you mean?") << "nothing says which";
    EXPECT_EQ(Ask(sn, "delete records", {"CONDITIONS", "in Boston"}), "K7 R0{City=Boston}");
}

TEST_F(Requests, AnsweredQuestionsReplayTheSameWay)
{
    // A script's step: the request and its replies as the program records
    // them (choices by their script texts, fields by their tokens).
    auto play = [&](const std::vector<std::string>& strings, bool restart) {
        // Each replay opens its own query and closes it after the outcome is read, as only one may
        // be open.
        Open(sn);
        if (restart)
            Answer(querycode::kRestart);
        for (const std::string& text : strings) {
            int16_t code = querycode::kTyped;
            for (uint16_t k = 0; k < answer.count && result < queryresult::kTypeValue; ++k) {
                std::string script = answer.scriptTexts[k];
                // A field choice is recorded as a token but offered by its name, so the token is
                // turned into the name before comparing: Token(salary) becomes Salary, matches the
                // first choice and is sent as code 1. Text that matches no choice goes in as
                // typed.
                std::optional<FieldId> field = ReadFieldToken(text);
                if (script == (field ? FieldName(sn, *field) : text))
                    code = static_cast<int16_t>(k + 1);
            }
            Answer(code, text);
        }
        std::string outcome = Outcome(sn);
        EngQueryClose(0);
        return outcome;
    };
    const std::vector<std::string> step = {"who are the 5 highest paid", "IGNORE", Token(salary)};
    std::string first = play(step, false);
    EXPECT_EQ(first, "K3 R0{Salary=MAX 5} S{Salary:D}");
    EXPECT_EQ(play(step, true), first);
    // Step 2 sees the records of step 1, however often it is replayed.
    ASSERT_EQ(play({"find records in Ohio"}, true), "K3 R0{State=Ohio}");
    EXPECT_EQ(play({"sort them by name"}, true), "K3 R0{State=Ohio} S{Name:A}");
    // Boston now also names a state: the old step meets a question.
    EXPECT_EQ(play({"show customers in Boston"}, true), "K3 R0{City=Boston}");
    // Until now Boston was held by City alone. The same words meet a different database after this
    // record, so the replay must stop and ask instead of keeping the old reading.
    AddRecord(sn, {{name, "Eve Orr"}, {state, "Boston"}});
    EXPECT_EQ(play({"show customers in Boston"}, true),
              "? Boston is a value of more than one field. Which one do you mean?");
}

TEST_F(Requests, EveryWordIsTakenOrAskedAbout)
{
    // An unfinished phrase leads to a question and is not cut off: over without a number asks for
    // Salary's value. A bare 50000 goes to Salary, the only field of numbers here. Conditions on
    // two fields joined by OR show as options 2, where other retrieves have 0.
    const std::pair<const char*, const char*> cases[] = {
        {"show records not", "? Querent cannot use the word not here."},
        {"show records with salary over", "? What should Salary be?"},
        {"show records over 50000", "K3 R0{Salary=>50000}"},
        {"find records hired after", "? What should Hired be?"},
        {"find records hired between March and May", "? What should Hired be?"},
        {"show the records about 500", "? Querent cannot use the word about here."},
        {"show records in Boston zzz", "? Querent does not know the word zzz."},
        {"show name and frobs", "? Querent does not know the word frobs."},
        {"show name times 2", "? Querent cannot use the word times here."},
        {"show salary times hired", "? Querent cannot use the word times here."},
        {"find records this day", "refused: Querent cannot search by this week or this day. Type the dates instead."},
        {"show records whose city is Boston or whose state is Ohio", "K3 R2{City=Boston|State=Ohio}"},
        {"what percent of salaries are over 50000", "refused: Querent cannot compute percentages or ratios of totals. Type another request."},
        {"find and delete records in Ohio", "refused: A request can do only one thing. Type one request at a time."},
        {"show the 3 highest salaries and the 2 lowest salaries",
         "refused: Only one field can be searched for its highest or lowest values."},
        {"thank you", "ended"},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(Ask(sn, request), expected) << request;
}

TEST_F(Requests, SavedReportsAreNamedWithTheirNounOrByTheirWholeName)
{
    // The verb picks the request kind: print gives K11 and show gives K12, both with the same
    // action on the saved report.
    const std::pair<const char*, const char*> cases[] = {
        {"print Payroll", "K11 A23,0,Payroll"},
        {"show \"Payroll\"", "K12 A23,0,Payroll"},
        {"print the report called Payroll", "K11 A23,0,Payroll"},
        {"show the Payroll report", "K12 A23,0,Payroll"},
        // Not the whole rest of the request: the word is asked about.
        {"show the payroll records", "? Querent does not know the word payroll."},
        // A saved sort is no request of its own.
        {"run the By Name sort", "refused: Querent cannot use the word sort here."},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(Ask(sn, request), expected) << request;
}

TEST_F(Requests, WhatARequestCannotCarryIsRefusedNotDropped)
{
    // Each of the five requests it answers already has its one target: a report, a position or the
    // shown record. Of the record numbers below, 2147483647 is the largest a signed 32-bit integer
    // holds, so one more is refused, as is 0; 007 loses its zeros and is read as 7.
    const std::string notCarried = "refused: This request cannot take conditions, an order or a form. Type it without them.";
    const std::pair<const char*, std::string> cases[] = {
        {"print the Payroll report for records in Boston", notCarried},
        {"run the Payroll report sorted by name", notCarried},
        {"go to the next record in the Staff Card form", notCarried},
        {"delete this record in Boston", notCarried},
        {"set the city of this record to Salem where state is Ohio", notCarried},
        // The program reads a record number into 32 bits, counting from 1.
        {"go to record 2147483647", "K10 N2147483647 A6,0,"},
        {"go to record 007", "K10 N7 A6,0,"},
        {"go to record 2147483648", "refused: Querent cannot use the word record here."},
        {"go to record 0", "refused: Querent cannot use the word record here."},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(Ask(sn, request), expected) << request;
}

TEST_F(Requests, TheParaphraseSaysExactlyWhatWillBeDone)
{
    // The user confirms the request by its paraphrase, so the paraphrase
    // must hold every test and every column the request has.
    struct Row {
        const char* request;
        const char* reading;
        const char* said;
    };
    // Negation has to turn the joining word around: not (over 40,000 and under 60,000) is said as
    // at most 40,000 or at least 60,000. A sort field that was not asked for becomes a column and
    // is said as one. The heading of the computed column reads #-1 because its negative number has
    // no field name.
    const Row rows[] = {
        {"show records whose city is neither Boston nor Columbus", "K3 R0{City=/Boston&/Columbus}",
         "Find the records whose City is not Boston and is not Columbus."},
        {"show records whose salary is between 40000 and 60000", "K3 R0{Salary=40000..60000}",
         "Find the records whose Salary is between 40,000 and 60,000."},
        {"show records whose salary is between 40000 and 60000 exclusively", "K3 R0{Salary=>40000..<60000}",
         "Find the records whose Salary is over 40,000 and is under 60,000."},
        {"show records whose salary is not between 40000 and 60000 exclusive", "K3 R0{Salary=/>40000..<60000}",
         "Find the records whose Salary is at most 40,000 or is at least 60,000."},
        {"show the name of records sorted by hired", "K1 F{Name:|Hired:} S{Hired:A}",
         "List Name and Hired of all records, sorted by Hired."},
        {"list name and salary times 12 called Yearly", "K1 F{Name:|[Salary] * 12:} H{#-1:Yearly}",
         "List Name and [Salary] * 12 called Yearly of all records."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_EQ(Ask(sn, row.request), row.reading);
        // Ask saves the prompt before it takes the request and closes the query, because the texts
        // an answer points to last only until the next call.
        EXPECT_EQ(said, row.said);
    }
}

TEST_F(Requests, AChangeByAnAmountIsNeverTakenAsTheNewValue)
{
    struct Row {
        const char* request;
        std::vector<std::string> replies;
        const char* expected;
    };
    // A plain amount is added or subtracted and a percentage becomes a factor: down by 10% is *
    // 0.9. The word to sets the value itself, so raising to 60000 stores 60000. Multiplying
    // accepts no percentage, dividing accepts no 0, and a text field such as Name cannot be
    // raised.
    const Row rows[] = {
        {"increase salary", {}, "? By how much should Salary change? Type a number, or a percentage such as 10%."},
        {"increase salary", {"500"}, "K6 U2{Salary=[Salary] + 500}"},
        {"decrease salary", {"10%"}, "K6 U2{Salary=[Salary] * 0.9}"},
        {"raise salary by", {"500"}, "K6 U2{Salary=[Salary] + 500}"},
        {"multiply salary", {"2%"}, "not accepted"},
        {"divide salary", {"0"}, "not accepted"},
        {"multiply salary by 10%", {}, "? By how much should Salary change? Type a number, or a percentage such as 10%."},
        {"raise salary to 60000", {}, "K6 U2{Salary=60000}"},
        {"increase hired by 5", {}, "K6 U2{Hired=[Hired] + 5}"},
        {"raise name by 5", {}, "refused: Querent cannot use the word raise here."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Ask(sn, row.request, row.replies), row.expected) << row.request;
}

TEST_F(Requests, AWordChosenAsAFieldIsReadAsThatField)
{
    // Boston is in both fields, so only the chosen field can place it.
    SessionNumber homes = CreateDatabase("homes.kdb");
    FieldId home = AddField(homes, "Home City"), work = AddField(homes, "Work City");
    AddRecord(homes, {{home, "Boston"}, {work, "Boston"}});
    // The word home is only part of a field name, so the dialogue asks. Ask closes the query each
    // time, so the following line types the whole request again with its reply.
    EXPECT_EQ(Ask(homes, "find records whose home is Boston"), "? Which field do you mean by home?");
    EXPECT_EQ(Ask(homes, "find records whose home is Boston", {"Home City"}), "K3 R0{Home City=Boston}");
    EXPECT_EQ(Ask(homes, "sort them by work", {"Work City"}), "K3 R0{Home City=Boston} S{Work City:A}");
}

TEST_F(Requests, AValueInThePluralIsTheLongestValueHeld)
{
    SessionNumber staff = CreateDatabase("staff.kdb");
    FieldId department = AddField(staff, "Department"), title = AddField(staff, "Title");
    AddRecord(staff, {{department, "Sales"}, {title, "Sales Rep"}});
    Status taken = 0;
    // Both Sales and Sales Rep are held, in different fields. Taking the longest value places the
    // phrase in Title, and the entry keeps the request's small letters with the plural removed.
    EXPECT_EQ(Ask(staff, "show sales reps", {}, &taken), "K3 R0{Title=sales rep}");
    EXPECT_EQ(taken, status::kOk) << "a whole value of one field alone, in the plural, is no guess";
    EXPECT_EQ(Ask(staff, "show sales staff", {}, &taken), "K3 R0{Department=sales}");
    EXPECT_EQ(taken, status::kConfirmRequest) << "Sales is also a word of the title Sales Rep";
}

TEST_F(Requests, ChoicesFollowTheFieldSortOrder)
{
    // Flag 1 lists the fields by name. The fields were added as Name, City, State, the order in
    // which choices appear when the flag is 0.
    Open(sn, 1);
    Type("show \"Nowhere\"");
    EXPECT_EQ(Choices(), (std::vector<std::string>{"City", "Name", "State", "ignore the word"}));
}

// ---- Field rights ------------------------------------------------------------------

uint16_t LogInAsClerk(SessionNumber, char* user, char* password, uint16_t, uint16_t* change)
{
    // Has to give the same name and password as the member that Clerk() creates, since the engine
    // calls this while the database is being opened.
    std::strcpy(user, "Clerk");
    std::strcpy(password, "Ledger");
    *change = 0;
    return 0;
}

EntryRequest Entry(uint16_t operation)
{
    EntryRequest request;
    request.SetOperation(operation);
    return request;
}

// Rights are stored by one session and tried in another, so its tests must use the session Clerk()
// returns: the fixture's own has been closed by then.
class RestrictedRequests : public Requests {
protected:
    // A clerk's group sees neither Salary nor State and may not change City.
    SessionNumber Clerk()
    {
        // Group, field states and members are entered between this begin and the commit below, and
        // the commit comes before the database is closed.
        EntryRequest begin = Entry(entryop::kBegin);
        EXPECT_EQ(EngRequestEntry(sn, &begin), 0);
        EntryRequest group = Entry(entryop::kCreateGroup);
        std::strcpy(group.GroupName(), "Staff");
        EXPECT_EQ(EngRequestEntry(sn, &group), 0);
        // The engine reports the new group's slot in the request that created it. The field states
        // and the clerk's membership refer to the group by this number.
        uint8_t staff = group.Slot();
        for (auto [field, fieldState] : {std::pair{salary, entries::kHidden}, std::pair{state, entries::kHidden},
                                         std::pair{city, entries::kReadOnly}}) {
            EntryRequest request = Entry(entryop::kSetFieldState);
            request.SetSlot(staff);
            request.SetArgument(static_cast<uint16_t>(field));
            request.SetValue(fieldState);
            EXPECT_EQ(EngRequestEntry(sn, &request), 0);
        }
        auto member = [&](const char* who, const char* password, const char* flags, uint8_t inGroup) {
            EntryRequest request = Entry(entryop::kCreate);
            std::strcpy(request.Name(), who);
            std::strcpy(reinterpret_cast<char*>(request.Data()), password);
            // The flag text is read by position and must have at least kFlagCount characters: a 1
            // grants the permission at the same index. Password, flags and group share one data
            // area at different offsets.
            for (size_t flag = 0; flag < entries::kFlagCount; ++flag)
                request.Data()[entries::kPermissionFlags + flag] = flags[flag] == '1';
            request.Data()[entries::kGroupByte] = inGroup;
            EXPECT_EQ(EngRequestEntry(sn, &request), 0);
        };
        member("Boss", "Secret1", "1111111", 0);
        member("Clerk", "Ledger", "0011111", staff);
        EntryRequest commit = Entry(entryop::kCommit);
        EXPECT_EQ(EngRequestEntry(sn, &commit), 0);
        EXPECT_EQ(EngCloseDatabase(sn), 0);
        SessionNumber clerk = OpenSession(PathOf("test.kdb").string());
        EngineParamBlock block;
        // Reads the session's block first and replaces just the password callback, so the other
        // settings go back unchanged. It must be in place before EngOpenDatabase, which asks for
        // the user.
        EXPECT_EQ(EngGetSessionBlock(clerk, &block), 0);
        block.callbacks.getPassword = LogInAsClerk;
        EXPECT_EQ(EngSetSessionBlock(clerk, &block), 0);
        uint16_t kind = 0;
        uint8_t a = 0, b = 0;
        EXPECT_EQ(EngOpenDatabase(clerk, 1, kind, a, b), 0);
        EXPECT_EQ(EngCompleteOpen(clerk), 0);
        return clerk;
    }
};

TEST_F(RestrictedRequests, AHiddenFieldIsNeverMatchedAndAReadOnlyOneNeverChanged)
{
    SessionNumber clerk = Clerk();
    uint8_t hidden = 0;
    // Makes sure the rights are really in force; otherwise the readings below would say nothing
    // about hidden fields.
    ASSERT_EQ(EngIsFieldHidden(clerk, salary, hidden), 0);
    ASSERT_TRUE(hidden);
    // Ohio is held only by the hidden State, so the clerk is told that the word is unknown, with
    // no hint that such a value exists. Boston in the read-only City can be searched as usual, and
    // only changing or adding it is refused.
    const std::pair<const char*, const char*> cases[] = {
        // Naming a hidden field, in any form, refuses the whole request.
        {"list employees whose salary is over 50K", "refused: You may not use the word salary in a request."},
        {"show the salaries of people in Boston", "refused: You may not use the word salaries in a request."},
        {"total salary by state", "refused: You may not use the word salary in a request."},
        {"find records in Boston sorted by State", "refused: You may not use the word State in a request."},
        // In quotes the word is a value, and no hidden field holds values.
        {"find \"salary\"", "? Which field should salary be in?"},
        {"find records in Ohio", "? Querent does not know the word Ohio."},
        // A field the clerk may read but not change.
        {"find records in Boston", "K3 R0{City=Boston}"},
        {"set the city of this record to Salem", "refused: You may not change the field City."},
        {"add a record with city Salem", "refused: You may not change the field City."},
    };
    for (const auto& [request, expected] : cases)
        EXPECT_EQ(Ask(clerk, request), expected) << request;
    // No question offers a hidden field, and a recorded one matches no choice.
    Open(clerk);
    Type("find records in Ohio");
    // The list a user with full rights gets for an unknown word also has "a value of State" in it.
    EXPECT_EQ(Choices(), (std::vector<std::string>{"a value of Name", "a value of City",
                                                   "the records of this database", "ignore it",
                                                   "retype the request"}));
    EngQueryClose(0);
    Open(clerk);
    Type("who are the 5 highest paid");
    Choose("IGNORE");
    EXPECT_EQ(Question(), "Highest in which field?");
    EXPECT_EQ(Choices(), std::vector<std::string>{"Hired"});
    // With full rights this question offers Salary and Hired. Here Hired is the only choice and
    // takes number 1, so 2 is out of range.
    EXPECT_EQ(Answer(2), queryresult::kNotAccepted) << "Salary's place in the list is not there";
}

}  // namespace
}  // namespace eng::test
