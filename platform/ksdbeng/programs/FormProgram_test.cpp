/*
 * Runs field programs through the engine's exported calls and checks three results: what lands in
 * the record, which field the cursor is sent to and what the calling program is told. Programs get
 * in by two routes, WriteTable for the structure's own table and Register for a form's layout, and
 * either must come before the run that uses them. The fixture holds one session and one data
 * record. Calls() works both ways: tests set there what the callbacks answer, such as adding or
 * dittoAnswer, and read there what the engine reported. Many outputs start at odd values such as 9
 * or 0xFFFF, so a call that leaves them untouched fails the test.
 */
#include "platform/ksdbeng/formula/ProgramTesting.h"

#include <chrono>

namespace eng::test {
namespace {

// The tests compare with the number itself here, while the other statuses are taken from status::.
constexpr Status kProgramFailed = 0x7120;

// Each test starts with Price 12.5 and Quantity 3 and the other fields empty, so Price * Quantity
// gives 37.5 until a test changes one of them.
class FormPrograms : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        sn = CreateProgramDatabase();
        price = AddField(sn, "Price", fieldtype::kNumber);
        quantity = AddField(sn, "Quantity", fieldtype::kNumber);
        total = AddField(sn, "Total", fieldtype::kNumber);
        tax = AddField(sn, "Tax", fieldtype::kNumber);
        entered = AddField(sn, "Entered", fieldtype::kDate);
        balance = AddField(sn, "Balance", fieldtype::kMoney);
        limit = AddField(sn, "Credit Limit", fieldtype::kMoney);
        notes = AddField(sn, "Notes");
        city = AddField(sn, "City");
        photo = AddField(sn, "Photo", fieldtype::kPicture);
        // The record is made in the session but not added to the database; tests that need a
        // stored record call AddRecord, EngAddRecord or EngAddRecords themselves.
        record = NewRecord(sn, {{price, "12.5"}, {quantity, "3"}}, recordkind::kData);
    }

    // Runs the field's exit program on the fixture's record, checks the status and gives back the
    // field to go to. 0 means no move, and it is also what a failed program leaves; the start
    // value 0xFFFF keeps an unset answer from passing as 0.
    uint32_t Exit(FieldId field, Status expected = 0)
    {
        uint32_t next = 0xFFFF;
        EXPECT_EQ(EngRunFieldExitProgram(sn, record, field, next), expected);
        return next;
    }

    // An entry program is one whose text starts with "<". A field holds one program, either entry
    // or exit, so the other kind of run on it answers kNoProgram.
    uint32_t Entry(FieldId field, Status expected = 0)
    {
        uint32_t next = 0xFFFF;
        EXPECT_EQ(EngRunFieldEntryProgram(sn, record, field, next), expected);
        return next;
    }

    // Replaces the whole registered form, and an empty list takes it away. The entries hold bare
    // char pointers, so the caller's strings must live at least until this returns.
    void Register(const std::vector<FormFieldEntry>& fields, uint16_t recordEntry = 0)
    {
        ASSERT_EQ(EngRegisterFormFields(sn, fields, recordEntry), 0);
    }

    // The last message told, or empty if there was none; tests that run several cases clear the
    // list between them so an older message cannot match.
    std::string Told() const { return Calls().told.empty() ? std::string() : Calls().told.back().first; }

public:
    // These stay public because the case tables below form pointers such as &FormPrograms::total,
    // which C++ does not allow a derived test class to do with a protected member of its base.
    SessionNumber sn = 0;
    FieldId price = 0, quantity = 0, total = 0, tax = 0, entered = 0, balance = 0, limit = 0, notes = 0, city = 0,
            photo = 0;
    RecordHandle record = 0;
};

TEST_F(FormPrograms, TheWholeTableCheckFindsEveryKindOfFault)
{
    // The tables name fields by pointer to member, since the ids differ from run to run and are
    // looked up with this->* inside the loop. first and second are the statement numbers of the
    // record-entry and record-exit programs, 0 for none.
    const struct {
        std::vector<std::pair<FieldId FormPrograms::*, std::string>> programs;
        uint16_t first, second;
        uint16_t result;
        FieldId FormPrograms::*field;
        // Its meaning goes with the result. For 1 it is a position in the text: "Total * (0.1" has
        // 12 characters and the missing bracket is reported at 13. For 2 and 3 it is the statement
        // number used twice or not found. For 5, fields that feed each other, it is 2 for Total
        // and Tax and 1 for Total alone. "<Total + 1" passes because an entry program is not a
        // calculated field.
        uint16_t number;
    } cases[] = {
        {{{&FormPrograms::total, "#10 Price * Quantity"}}, 0, 0, 0, nullptr, 0},
        {{{&FormPrograms::total, "#5 GOTO 99"}}, 0, 0, 3, &FormPrograms::total, 99},
        {{{&FormPrograms::total, "#5 Price"}, {&FormPrograms::tax, "#5 Total"}}, 0, 0, 2, &FormPrograms::tax, 5},
        {{{&FormPrograms::tax, "Total * (0.1"}}, 0, 0, 1, &FormPrograms::tax, 13},
        {{{&FormPrograms::total, "#5 Price"}}, 7, 0, 4, nullptr, 0},
        {{{&FormPrograms::total, "#5 Price"}}, 0, 5, 0, nullptr, 0},
        {{{&FormPrograms::total, "Tax + 1"}, {&FormPrograms::tax, "Total * 0.1"}}, 0, 0, 5, &FormPrograms::total, 2},
        {{{&FormPrograms::total, "Total + 1"}}, 0, 0, 5, &FormPrograms::total, 1},
        {{{&FormPrograms::total, "Price * 2"}, {&FormPrograms::tax, "Total * 0.1"}}, 0, 0, 0, nullptr, 0},
        {{{&FormPrograms::total, "<Total + 1"}}, 0, 0, 0, nullptr, 0},
        {{{&FormPrograms::notes, "Photo = 1"}}, 0, 0, 6, &FormPrograms::notes, 1},
        {{{&FormPrograms::notes, "#3 GOSUB 4"}, {&FormPrograms::city, "#4 RETURN"}}, 3, 4, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<FieldId, std::string>> programs;
        for (const auto& [field, text] : c.programs)
            programs.emplace_back(this->*field, text);
        // A faulty table is answered through written.result and is not stored, so one session can
        // serve every case in turn.
        Written written = WriteTable(sn, programs, c.first, c.second);
        std::string what = c.programs.front().second;
        EXPECT_EQ(written.result, c.result) << what;
        EXPECT_EQ(written.field, c.field ? this->*c.field : 0) << what;
        EXPECT_EQ(written.number, c.number) << what;
    }
    // The last table that passed is the one stored.
    RecordHandle table = 0;
    uint16_t first = 9, second = 9;
    ASSERT_EQ(EngReadFieldTable(sn, table, first, second), 0);
    EXPECT_EQ(Text(sn, table, notes), "#3 GOSUB 4");
    EXPECT_EQ(Text(sn, table, city), "#4 RETURN");
    // A table that passes replaces the former one whole. Total had a program in earlier passing
    // cases and has none now, because the last table does not name it.
    EXPECT_EQ(Text(sn, table, total), "");
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
}

TEST_F(FormPrograms, OnlyAUserWhoMayChangeTheStructureStoresItsPrograms)
{
    ASSERT_EQ(WriteTable(sn, {{total, "Price * Quantity"}}).result, 0);
    SessionNumber clerk = ReopenAsClerk(sn, PathOf("test.kdb").string(), {});
    Written refused = WriteTable(clerk, {{total, "Price + Quantity"}});
    // The refusal comes back as result 7 rather than as a fault in the text; the same formula with
    // * was accepted from the first session.
    EXPECT_EQ(refused.result, 7);
    RecordHandle table = 0;
    uint16_t first = 0, second = 0;
    ASSERT_EQ(EngReadFieldTable(clerk, table, first, second), 0);
    EXPECT_EQ(Text(clerk, table, total), "Price * Quantity");
}

// Statement numbers are shared between layout and structure: GOTO 20 passes because the structure
// holds #20, and "#20 1" in the layout fails with 2 because that number is taken.
TEST_F(FormPrograms, ALayoutsTableIsCheckedWithTheStructuresAndComesBackInBothForms)
{
    ASSERT_EQ(WriteTable(sn, {{notes, "#20 \"checked\""}}).result, 0);
    constexpr uint16_t kLayoutCheck = 3;
    const struct {
        FieldId FormPrograms::*field;
        std::string program;
        uint16_t result;
        uint16_t number;
        std::string editable, stored;  // the two forms when it passes
    } cases[] = {
        {&FormPrograms::balance, "IF [Balance] > credit limit THEN GOTO 20", 0, 0,
         "IF Balance > Credit Limit THEN GOTO 20", "IF \x01 > \x02 THEN GOTO 20"},
        {&FormPrograms::price, "#20 1", 2, 20, "", ""},
        {&FormPrograms::price, "GOTO 99", 3, 99, "", ""},
        {&FormPrograms::price, "Price *", 1, 8, "", ""},
    };
    for (const auto& c : cases) {
        FieldId field = this->*c.field;
        RecordHandle table = NewRecord(sn, {{field, c.program}}, recordkind::kSpec);
        uint16_t result = 9, number = 9;
        FieldId at = 0;
        RecordHandle stored = 0;
        // The call answers 0 even when the check finds a fault; the verdict is in result. On
        // success it also rewrites the table passed in and hands out a second record in stored.
        ASSERT_EQ(EngWriteFieldTable(sn, table, kLayoutCheck, result, at, number, 0, 0, stored), 0);
        EXPECT_EQ(result, c.result) << c.program;
        EXPECT_EQ(number, c.number) << c.program;
        if (c.result == 0) {
            // \x01 and \x02 stand in the case table for the stored form of Balance and Credit
            // Limit, which depends on field ids known only at run time.
            std::string tokens = c.stored;
            tokens.replace(tokens.find('\x01'), 1, Token(balance));
            tokens.replace(tokens.find('\x02'), 1, Token(limit));
            // The editable form is tidied: [Balance] loses its brackets and "credit limit" takes
            // the field's own capitals. The stored form holds tokens in place of the names.
            EXPECT_EQ(Raw(sn, table, field), c.editable);
            ASSERT_NE(stored, 0u);
            EXPECT_EQ(Raw(sn, stored, field), tokens);
        } else {
            // The fault is placed on the layout's field, also when the clash is with a statement
            // of the structure. "Price *" has 7 characters, so its missing operand is reported at
            // 8.
            EXPECT_EQ(at, field) << c.program;
            EXPECT_EQ(stored, 0u) << c.program;
        }
    }
    // Checking a layout's table leaves the structure's as it was.
    RecordHandle structure = 0;
    uint16_t first = 0, second = 0;
    ASSERT_EQ(EngReadFieldTable(sn, structure, first, second), 0);
    EXPECT_EQ(Text(sn, structure, notes), "#20 \"checked\"");
    EXPECT_EQ(Text(sn, structure, balance), "");
}

// A program that is a bare expression assigns to its own field: 12.5 * 3 puts 37.5 in Total. GOTO
// 10 runs nothing in Total, it just answers the field that holds statement 10.
TEST_F(FormPrograms, AFieldsExitProgramAssignsItsFieldAndTellsTheProgram)
{
    ASSERT_EQ(WriteTable(sn, {{total, "#10 Price * Quantity"}, {quantity, "GOTO 10"}}).result, 0);
    EXPECT_EQ(Exit(total), 0u);
    EXPECT_EQ(Raw(sn, record, total), "37.5");
    ASSERT_EQ(Calls().assigned.size(), 1u);
    EXPECT_EQ(Calls().assigned[0], (std::pair<FieldId, std::string>{total, "37.5"}));
    // Statement 10 is Total's.
    EXPECT_EQ(Exit(quantity), uint32_t(total));
    // No entry program there; none at all on another field.
    Entry(total, status::kNoProgram);
    Exit(price, status::kNoProgram);
    // A blank record stays blank.
    RecordHandle blank = NewRecord(sn, {}, recordkind::kData);
    uint32_t next = 0;
    EXPECT_EQ(EngRunFieldExitProgram(sn, blank, total, next), 0);
    // With both operands empty the product is empty, not 0, and the run still succeeds.
    EXPECT_EQ(Raw(sn, blank, total), "");
}

TEST_F(FormPrograms, AnEntryProgramRunsOnlyWhenAdding)
{
    ASSERT_EQ(WriteTable(sn, {{entered, "<#20 IF @ADD THEN Entered = @DATE"}}).result, 0);
    Entry(entered);
    // The run itself succeeded; the condition was false, so nothing was assigned. This differs
    // from kNoProgram, which means there was nothing to run.
    EXPECT_EQ(Raw(sn, record, entered), "");
    Calls().adding = 1;
    Entry(entered);
    // Only the length is compared, as the value is the day of the run.
    EXPECT_EQ(Raw(sn, record, entered).size(), 10u);
    Exit(entered, status::kNoProgram);
}

TEST_F(FormPrograms, ALayoutsProgramNavigatesToAStatementOfTheStructure)
{
    ASSERT_EQ(WriteTable(sn, {{notes, "#20 \"checked\""}}).result, 0);
    std::string program = "IF Balance > Credit Limit THEN BEGIN @MSG(\"Over\"); GOTO 20 END";
    uint16_t position = 1;
    ASSERT_EQ(EngCheckFormula(sn, program.c_str(), 3, position), 0);
    // Position 0 means no fault was found.
    ASSERT_EQ(position, 0);
    Register({{balance, 1, program.c_str()}, {limit, 1, nullptr}, {notes, 1, nullptr}});
    ASSERT_EQ(EngPutFieldText(sn, record, limit, "100"), 0);
    ASSERT_EQ(EngPutFieldText(sn, record, balance, "50"), 0);
    // 50 > 100 is false, so there is no message and no move. With 500 the block runs: the message
    // is told first and GOTO 20 then answers Notes, the field of the structure's statement 20.
    EXPECT_EQ(Exit(balance), 0u);
    EXPECT_TRUE(Calls().messages.empty());
    ASSERT_EQ(EngPutFieldText(sn, record, balance, "500"), 0);
    EXPECT_EQ(Exit(balance), uint32_t(notes));
    EXPECT_EQ(Calls().messages, std::vector<std::string>{"Over"});
    // A field off the form is no target.
    Calls().offTheForm.insert(notes);
    // Notes is still in the registered list and statement 20 still exists, so the check had
    // nothing to refuse. The target is turned down while the program runs, from the answer set in
    // offTheForm.
    EXPECT_EQ(Exit(balance, kProgramFailed), 0u);
    EXPECT_EQ(Told(), "Illegal target of GOTO.");
    // Without the form the structure's programs alone run.
    Register({});
    // Balance had its program from the form alone, so nothing is left to run.
    Exit(balance, status::kNoProgram);
}

TEST_F(FormPrograms, MovesFollowTheRegisteredOrderAndWrapAtTheEnds)
{
    // Pages: price and quantity on 1, total and tax on 2, notes on 3.
    auto run = [&](FieldId on, const char* move) {
        // The form is built afresh for each case, so the move under test is the one program on it
        // and none is left over from the case before.
        std::vector<FormFieldEntry> form = {
            {price, 1, nullptr}, {quantity, 1, nullptr}, {total, 2, nullptr}, {tax, 2, nullptr}, {notes, 3, nullptr}};
        for (FormFieldEntry& entry : form)
            if (entry.field == on)
                entry.program = move;
        Register(form);
        return Exit(on);
    };
    // CNEXT and CPREV cross pages and wrap: Notes goes on to Price and Price back to Notes. PGUP
    // and PGDN go to the first field of the neighbouring page, so Tax on page 2 gives Price, and
    // they do not wrap. A move that ends where it began answers that field's id, not 0.
    const struct {
        FieldId FormPrograms::*on;
        const char* move;
        FieldId FormPrograms::*to;
    } cases[] = {
        {&FormPrograms::quantity, "CNEXT", &FormPrograms::total},
        {&FormPrograms::notes, "CNEXT", &FormPrograms::price},
        {&FormPrograms::price, "CPREV", &FormPrograms::notes},
        {&FormPrograms::total, "CPREV", &FormPrograms::quantity},
        {&FormPrograms::tax, "CHOME", &FormPrograms::price},
        {&FormPrograms::quantity, "CEND", &FormPrograms::notes},
        {&FormPrograms::tax, "PGUP", &FormPrograms::price},
        {&FormPrograms::price, "PGUP", &FormPrograms::price},
        {&FormPrograms::quantity, "PGDN", &FormPrograms::total},
        {&FormPrograms::notes, "PGDN", &FormPrograms::notes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(this->*c.on, c.move), uint32_t(this->*c.to)) << c.move;
}

TEST_F(FormPrograms, GosubsEndWithTheirMessagesAndNeverHang)
{
    // "#8 CNEXT" is refused as a target, while a subroutine that assigns before its CNEXT runs, as
    // AMoveInsideASubroutineEndsTheWholeRun shows. An empty message marks the case that must
    // succeed.
    const struct {
        std::vector<std::pair<FieldId FormPrograms::*, std::string>> programs;
        std::string message;
    } cases[] = {
        {{{&FormPrograms::notes, "#7 GOSUB 7"}}, "Too many GOSUB statements."},
        {{{&FormPrograms::notes, "RETURN"}}, "Too many RETURN statements."},
        {{{&FormPrograms::notes, "GOSUB 8"}, {&FormPrograms::city, "#8 \"x\""}}, "RETURN statement is missing."},
        {{{&FormPrograms::notes, "GOSUB 8"}, {&FormPrograms::city, "#8 CNEXT"}}, "Illegal target of GOSUB."},
        {{{&FormPrograms::notes, "GOSUB 99"}}, "Illegal target of GOSUB."},
        {{{&FormPrograms::notes, "GOSUB 8; \"back\""}, {&FormPrograms::city, "#8 RETURN"}}, ""},
    };
    for (const auto& c : cases) {
        std::vector<FormFieldEntry> form;
        // The binding has to be a reference: c_str() points into the case's own string, and a copy
        // would be gone before Register reads it.
        for (const auto& [field, text] : c.programs)
            form.push_back({this->*field, 1, text.c_str()});
        Register(form);
        Calls().told.clear();
        std::string what = c.programs.front().second;
        if (c.message.empty()) {
            EXPECT_EQ(Exit(notes), 0u) << what;
            // The expression after the GOSUB runs once the subroutine has returned, and assigns to
            // the caller's field, not to City.
            EXPECT_EQ(Raw(sn, record, notes), "back");
            continue;
        }
        EXPECT_EQ(Exit(notes, kProgramFailed), 0u) << what;
        ASSERT_EQ(Calls().told.size(), 1u) << what;
        EXPECT_EQ(Calls().told[0], (std::pair<std::string, uint16_t>{c.message, 1})) << what;
    }
}

TEST_F(FormPrograms, GosubsNestAsDeepAsTheLimitAndNoDeeper)
{
    // The resource library's limit of nested GOSUBs.
    constexpr int kDepthLimit = 25;
    for (int depth : {kDepthLimit, kDepthLimit + 1}) {
        SCOPED_TRACE(depth);
        // Statement n calls n + 1; the last returns at once.
        std::vector<std::string> programs;
        // At depth 25 the caller's GOSUB 1 is the first open call and statements 1 to 24 open 24
        // more, which makes exactly 25; statement 25 just returns. Depth 26 opens one too many.
        for (int n = 1; n < depth; ++n)
            programs.push_back("#" + std::to_string(n) + " GOSUB " + std::to_string(n + 1) + "; RETURN");
        programs.push_back("#" + std::to_string(depth) + " RETURN");
        programs.push_back("GOSUB 1; \"back\"");
        std::vector<FormFieldEntry> form;
        // The pointers are taken after programs is complete, since a later push_back could move
        // the strings. The depth is part of each field name so that the second pass does not reuse
        // the names of the first.
        for (size_t i = 0; i < programs.size(); ++i)
            form.push_back({AddField(sn, "Depth " + std::to_string(depth) + " " + std::to_string(i)), 1,
                            programs[i].c_str()});
        Register(form);
        Calls().told.clear();
        uint32_t next = 0;
        FieldId caller = form.back().field;
        if (depth == kDepthLimit) {
            EXPECT_EQ(EngRunFieldExitProgram(sn, record, caller, next), 0);
            EXPECT_EQ(Raw(sn, record, caller), "back");
            EXPECT_TRUE(Calls().told.empty());
        } else {
            EXPECT_EQ(EngRunFieldExitProgram(sn, record, caller, next), kProgramFailed);
            EXPECT_EQ(Told(), "Too many GOSUB statements.");
        }
    }
}

TEST_F(FormPrograms, AMoveInsideASubroutineEndsTheWholeRun)
{
    // The move goes from where the cursor is, not from the subroutine's field.
    Register({{notes, 1, "GOSUB 8; Notes = \"not reached\""}, {tax, 1, nullptr},
              {city, 1, "#8 City = \"x\"; CNEXT"}});
    // The order is Notes, Tax, City. From Notes the next field is Tax; counted from City it would
    // have wrapped round to Notes.
    EXPECT_EQ(Exit(notes), uint32_t(tax));
    EXPECT_EQ(Raw(sn, record, city), "x");
    EXPECT_EQ(Raw(sn, record, notes), "");
}

TEST_F(FormPrograms, AValueThatDoesNotFitItsFieldStoresEmptyAndSetsTheError)
{
    // Tax starts with a value so that the test can tell a field emptied by the bad assignment from
    // one left alone.
    ASSERT_EQ(EngPutFieldText(sn, record, tax, "4"), 0);
    Register({{notes, 1, "Tax = \"abc\"; IF @ERROR() THEN Notes = \"refused\""},
              {city, 1, "Entered = \"2/30/1994\"; Tax = 5; IF @ERROR() THEN City = \"still\""}});
    Exit(notes);
    EXPECT_EQ(Raw(sn, record, tax), "");
    EXPECT_EQ(Raw(sn, record, notes), "refused");
    Exit(city);
    EXPECT_EQ(Raw(sn, record, entered), "");
    EXPECT_EQ(Raw(sn, record, tax), "5");
    // The error lasts for the rest of the run: the impossible date sets it, and the good
    // assignment Tax = 5 does not clear it.
    EXPECT_EQ(Raw(sn, record, city), "still");
}

TEST_F(FormPrograms, GosubsThatBranchWithoutEndStopAtTheirLimit)
{
    // Twenty levels of two calls each would make a million calls.
    std::vector<std::string> programs;
    std::vector<FormFieldEntry> form;
    // The calls nest only 21 deep, GOSUB 1 and one for each of 20 levels, which is under the 25
    // allowed. So it is the number of calls made in the run that has to stop this, not their
    // depth.
    for (int level = 1; level <= 20; ++level) {
        std::string next = std::to_string(level + 1);
        programs.push_back("#" + std::to_string(level) + " GOSUB " + next + "; GOSUB " + next + "; RETURN");
    }
    programs.push_back("#21 RETURN");
    programs.push_back("GOSUB 1");
    for (size_t i = 0; i < programs.size(); ++i)
        form.push_back({AddField(sn, "Level " + std::to_string(i)), 1, programs[i].c_str()});
    Register(form);
    auto started = std::chrono::steady_clock::now();
    uint32_t next = 0;
    EXPECT_EQ(EngRunFieldExitProgram(sn, record, form.back().field, next), kProgramFailed);
    // Without a limit on the calls the run would still end by itself, so the status is checked
    // together with the time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(Told(), "Too many GOSUB statements.");
}

TEST_F(FormPrograms, TheRecordStepComputesCalculatedFieldsInTheOrderTheyNeed)
{
    // Tax's statement number comes first, but it needs Total.
    ASSERT_EQ(WriteTable(sn, {{total, "#9 Price * Quantity"}, {tax, "#2 Total * 0.1"},
                              {entered, "<@DATE"}, {notes, "@MSG(\"hi\")"}}).result, 0);
    // Total has to come first, 12.5 * 3 = 37.5, for Tax to become 3.75; going by statement number,
    // Tax would be worked out from an empty Total.
    ASSERT_EQ(EngRunRecordStep(sn, record), 0);
    EXPECT_EQ(Raw(sn, record, total), "37.5");
    EXPECT_EQ(Raw(sn, record, tax), "3.75");
    // An entry program and a program that only shows a message are not calculated fields, so the
    // record step runs neither.
    EXPECT_EQ(Raw(sn, record, entered), "");
    EXPECT_TRUE(Calls().messages.empty());
    // The step computes again from what the record holds now.
    ASSERT_EQ(EngPutFieldText(sn, record, quantity, "4"), 0);
    ASSERT_EQ(EngRunRecordStep(sn, record), 0);
    EXPECT_EQ(Raw(sn, record, tax), "5");
    // Records added in bulk (import, copy) had no record step: the engine
    // computes them; records entered have had theirs.
    for (uint16_t bulk : {1, 0}) {
        // The engine gives the bulk record 2 * 3 = 6 and a tax; the record added with 0 keeps both
        // fields empty, as the engine relies on a step that was not run here.
        RecordHandle added = NewRecord(sn, {{price, "2"}, {quantity, "3"}});
        ASSERT_EQ(EngAddRecord(sn, added, bulk), 0);
        EXPECT_EQ(Raw(sn, added, total), bulk ? "6" : "") << bulk;
        EXPECT_EQ(Raw(sn, added, tax).empty(), !bulk) << bulk;
    }
    // Two record steps that each changed Total and Tax make four. The values worked out during the
    // bulk add are not told to the program.
    EXPECT_TRUE(Calls().assigned.size() == 4u);
}

// A program that writes as it runs (@NUMBER takes the next number and
// commits the held writes with it): records added together are each
// written before the next one's program runs, so each number's commit
// takes the records before it along, as one by one.
TEST_F(FormPrograms, RecordsAddedTogetherRunTheirProgramsEachAfterTheRecordsBeforeAreWritten)
{
    ASSERT_EQ(EngSetRecordOptionNumber(sn, 41), 0);
    ASSERT_EQ(WriteTable(sn, {{price, "@NUMBER"}}).result, 0);
    // A second session sees what is committed and not what the first still holds back, which is
    // what the count at the end depends on.
    SessionNumber reader = OpenSession(PathOf("test.kdb").string());
    ASSERT_EQ(OpenDatabase(reader), 0);
    std::vector<RecordHandle> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(NewRecord(sn, {{quantity, "1"}}));
    uint32_t added = 0;
    ASSERT_EQ(EngAddRecords(sn, handles, added), 0);
    EXPECT_EQ(added, 5u);
    // Numbers are handed out in the order of the handles, 41 to 45.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Raw(sn, handles[i], price), std::to_string(41 + i));
    uint32_t seen = 0;
    ASSERT_EQ(EngCountAllRecords(reader, seen), 0);
    // The fifth record's @NUMBER commits records 1 to 4. The fifth is written after that, and no
    // later number comes to commit it.
    EXPECT_EQ(seen, 4u) << "the last record's add is held";
}

TEST_F(FormPrograms, RecordEntryAndExitProgramsAreTheTablesStatements)
{
    uint32_t start = 9;
    // The two calls differ when there is nothing to run: record entry answers kNoProgram, record
    // exit answers 0.
    EXPECT_EQ(EngRunRecordEntryProgram(sn, record, start), status::kNoProgram);
    EXPECT_EQ(EngRunRecordExitProgram(sn, record), 0);
    ASSERT_EQ(WriteTable(sn, {{city, "#3 City = \"Boston\"; GOTO [Notes]"}, {notes, "#4 Notes = \"left\""}}, 3, 4)
                  .result,
              0);
    EXPECT_EQ(EngRunRecordEntryProgram(sn, record, start), 0);
    // GOTO takes a field name in brackets as well as a statement number, and the entry run answers
    // that field as the place to start.
    EXPECT_EQ(start, uint32_t(notes));
    EXPECT_EQ(Raw(sn, record, city), "Boston");
    EXPECT_EQ(EngRunRecordExitProgram(sn, record), 0);
    EXPECT_EQ(Raw(sn, record, notes), "left");
    // A form's own record-entry number takes the place of the structure's.
    Register({{price, 1, "#30 Price = 1"}}, 30);
    EXPECT_EQ(EngRunRecordEntryProgram(sn, record, start), 0);
    // Statement 30 ran and changed Price from 12.5 to 1, although the structure's table still
    // names statement 3 for record entry.
    EXPECT_EQ(Raw(sn, record, price), "1");
}

TEST_F(FormPrograms, RecordEntryFunctionsReachTheProgram)
{
    // The callbacks answer from these values while a program runs, so they are set before the
    // first run.
    Calls().dittoAnswer = "Chicago";
    Calls().layoutName = "Orders";
    Register({{city, 1, "<@DITTO"}, {notes, 1, "Notes = @LAYOUT; IF @HELP(City) THEN STOP"}, {price, 1, "IF @UPDATE THEN 2"}});
    Entry(city);
    // @DITTO without a field asks for the field whose program runs, and its answer becomes the
    // value of City.
    EXPECT_EQ(Raw(sn, record, city), "Chicago");
    Exit(notes);
    EXPECT_EQ(Raw(sn, record, notes), "Orders");
    ASSERT_EQ(Calls().help.size(), 1u);
    EXPECT_EQ(Calls().help[0].second, city);
    Exit(price);
    // With @UPDATE false the bare 2 is not reached and Price keeps 12.5; once updating is set, the
    // same program assigns it.
    EXPECT_EQ(Raw(sn, record, price), "12.5");
    Calls().updating = 1;
    Exit(price);
    EXPECT_EQ(Raw(sn, record, price), "2");
}

TEST_F(FormPrograms, TheNextNumberCountsOn)
{
    ASSERT_EQ(EngSetRecordOptionNumber(sn, 41), 0);
    ASSERT_EQ(WriteTable(sn, {{price, "@NUMBER"}}).result, 0);
    Exit(price);
    EXPECT_EQ(Raw(sn, record, price), "41");
    Exit(price);
    EXPECT_EQ(Raw(sn, record, price), "42");
    uint32_t number = 0;
    ASSERT_EQ(EngGetRecordOptionNumber(sn, number), 0);
    // The option holds the next number to give out, not the last one given: 41 and 42 are used, so
    // it reads 43.
    EXPECT_EQ(number, 43u);
    EXPECT_EQ(EngSetRecordOptionNumber(sn, 1000000000), status::kFieldRefused);
    uint16_t first = 9, second = 9;
    ASSERT_EQ(EngSetRecordOptions(sn, 1, 0), 0);
    ASSERT_EQ(EngGetRecordOptions(sn, first, second), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(FormPrograms, ADesignersProgramWritesReadOnlyFieldsButNeverHiddenOnes)
{
    std::string path = PathOf("test.kdb").string();
    ASSERT_EQ(WriteTable(sn, {{total, "Price * Quantity"}, {notes, "Total * 2"}, {city, "\"Boston\""}}).result, 0);
    AddRecord(sn, {{price, "2"}, {quantity, "5"}, {tax, "7"}, {city, "Rome"}});
    // The clerk may read Total but not change it, and may not see City at all; the programs were
    // stored by the session with full rights.
    SessionNumber clerk = ReopenAsClerk(sn, path, {{total, entries::kReadOnly}, {city, entries::kHidden}});
    RecordHandle h = FetchFirst(clerk);
    uint8_t changed = 0;
    // The record is locked before it is changed and updated.
    ASSERT_EQ(EngLockRecord(clerk, h, changed), 0);
    uint32_t next = 0;
    // The user's own write is tried before the program has run, while the record does not yet
    // carry the mark that lets a program's change to Total through.
    EXPECT_EQ(EngPutFieldText(clerk, h, total, "1"), status::kFieldRefused);
    ASSERT_EQ(EngRunFieldExitProgram(clerk, h, total, next), 0);
    // The hidden field's program also ends with 0. That "Boston" was dropped shows only later,
    // when a session that may see City reads the record.
    ASSERT_EQ(EngRunFieldExitProgram(clerk, h, city, next), 0);
    EXPECT_EQ(Raw(clerk, h, total), "10");
    // The update must accept the changed Total although the field is read-only for this user,
    // because the change came from a program.
    EXPECT_EQ(EngUpdateRecord(clerk, h, 0), 0);
    EngFreeRecord(clerk, h);
    EXPECT_EQ(EngCloseDatabase(clerk), 0);
    SessionNumber admin = OpenSession(path);
    UseProgramCallbacks(admin);
    // The login answers are set before Open, which asks for them through the callbacks.
    Calls().loginUser = "Admin";
    Calls().loginPassword = "Secret1";
    Open(admin);
    RecordHandle stored = FetchFirst(admin);
    EXPECT_EQ(Raw(admin, stored, total), "10");
    EXPECT_EQ(Raw(admin, stored, city), "Rome");
}

TEST_F(FormPrograms, AValueReadFromAHiddenFieldIsNotAssigned)
{
    std::string path = PathOf("test.kdb").string();
    ASSERT_EQ(WriteTable(sn, {{total, "Tax * 2"}, {notes, "Price * 2"}}).result, 0);
    AddRecord(sn, {{price, "2"}, {tax, "7"}, {total, "14"}});
    SessionNumber clerk = ReopenAsClerk(sn, path, {{tax, entries::kHidden}});
    RecordHandle h = FetchFirst(clerk);
    ASSERT_EQ(EngRunRecordStep(clerk, h), 0);
    // Tax is unknown to the clerk, so Total keeps its stored 14 instead of being worked out from a
    // blank; treating Tax as empty would wipe a good value.
    EXPECT_EQ(Raw(clerk, h, total), "14");
    // A hidden field stops just the programs that read it: Notes is still worked out as 2 * 2, and
    // the step as a whole succeeds.
    EXPECT_EQ(Raw(clerk, h, notes), "4");
}

}  // namespace
}  // namespace eng::test
