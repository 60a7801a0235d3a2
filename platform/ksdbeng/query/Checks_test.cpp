/*
 * These tests drive the engine's C-style calls on the Values fixture's fields and pin down how
 * validations, value lists and required flags refuse a value. Two moments of refusal are covered:
 * EngStoreFieldValue judges a typed value and gives an answer code, while EngCheckRecord judges a
 * whole record and returns a status. EngPutFieldText fills fields with values the later check
 * refuses, so the tests use it to reach that second stage. Where a test changes the fields table
 * by SQL, it closes and reopens the database before relying on the new definition.
 */
#include "platform/ksdbeng/values/ValuesTesting.h"

#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"

namespace eng::test {
namespace {

TEST_F(Values, CheckedStoresAnswerWhyAValueIsRefused)
{
    RecordHandle validations = 0;
    ASSERT_EQ(EngReadOptionRecordB(sn, validations), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, number, "1..100"), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, date, "!>=1/1/1990"), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, keywords, "red;blue"), 0);
    ASSERT_EQ(EngWriteOptionRecordB(sn, validations), 0);
    ASSERT_EQ(EngSetFieldPropertyC(sn, text, 2), 0);
    ASSERT_EQ(EngSetFieldPropertyC(sn, time, 3), 0);
    // This record supplies the existing values that the duplicate cases run into: "taken" matches
    // "Taken", and "09:00:00" matches "9:00" although the texts differ.
    AddRecord(sn, {{text, "Taken"}, {time, "9:00"}});
    struct Case {
        FieldId Values::*field;
        std::string input;
        uint16_t answer;
    };
    // The answer depends on how a field was set up as well as on what failed. An out-of-range
    // number gives 1, but a date failing a condition marked "!" gives 4. A duplicate gives 5 under
    // property 2 and 4 under property 3. Text that is no number gives 3.
    const Case cases[] = {
        {&Values::number, "50", 0},        {&Values::number, "500", 1},      {&Values::number, "x", 3},
        {&Values::date, "3/5/1994", 0},    {&Values::date, "3/5/1989", 4},   {&Values::keywords, "green; blue", 0},
        {&Values::keywords, "green", 1},   {&Values::text, "taken", 5},      {&Values::text, "Free", 0},
        {&Values::time, "09:00:00", 4},    {&Values::time, "9:01", 0},       {&Values::phone, "12", 6},
        {&Values::number, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        FieldId fid = this->*c.field;
        RecordHandle h = NewRecord(sn, {});
        // Starting from 99, which no case expects, shows up a call that succeeds without setting
        // the answer.
        uint16_t answer = 99;
        ASSERT_EQ(EngStoreFieldValue(sn, h, fid, c.input, 1, 0, answer), 0);
        EXPECT_EQ(answer, c.answer);
        uint16_t length = 0;
        ASSERT_EQ(EngGetFieldLength(sn, h, fid, length), 0);
        // A refused value must leave the field empty, so a length is expected only for answer 0
        // with non-empty input.
        EXPECT_EQ(length > 0, c.answer == 0 && !c.input.empty());
        // Forced, a value of the type is stored whatever it fails; one that
        // is no value stores empty, and a text the template refuses as typed.
        ASSERT_EQ(EngStoreFieldValue(sn, h, fid, c.input, 1, 1, answer), 0);
        EXPECT_EQ(answer, 0);
        ASSERT_EQ(EngGetFieldLength(sn, h, fid, length), 0);
        EXPECT_EQ(length > 0, c.answer != 3 && !c.input.empty());
        EngFreeRecord(sn, h);
    }
    // A stored record that is edited is no duplicate of itself.
    SetHandle set = 0;
    ASSERT_EQ(EngNewFullResultSet(sn, set), 0);
    RecordHandle taken = 0;
    ASSERT_EQ(EngFetchNext(sn, set, taken), 0);
    uint16_t answer = 99;
    // The record already holds "Taken", so the same word in other letter case would give 5 if the
    // record were compared with itself.
    ASSERT_EQ(EngStoreFieldValue(sn, taken, text, "TAKEN", 1, 0, answer), 0);
    EXPECT_EQ(answer, 0);
}

TEST_F(Values, OptionRecordsKeepOnlyTextsThatRead)
{
    RecordHandle validations = 0;
    ASSERT_EQ(EngReadOptionRecordB(sn, validations), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, number, ">5"), 0);
    ASSERT_EQ(EngPutFieldText(sn, validations, date, "!>March"), 0);
    // One unreadable text refuses the whole option record. The condition on number reads well, yet
    // it must not be kept either, which the second read confirms.
    EXPECT_EQ(EngWriteOptionRecordB(sn, validations), status::kOptionRecordRefused);
    ErrorRecord error;
    error.status = status::kOptionRecordRefused;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(error.detailA, date);
    RecordHandle again = 0;
    ASSERT_EQ(EngReadOptionRecordB(sn, again), 0);
    EXPECT_EQ(Text(sn, again, number), "");
    uint16_t position = 0;
    // The call returns 0 even for a text that does not read; the verdict is in position. It counts
    // from 1, so the "M" of "!>March" is 3, and 0 means the text was read.
    EXPECT_EQ(EngSetFieldPropertyA(sn, date, "!>March", position), 0);
    EXPECT_EQ(position, 3);  // the place in the text as given, "!" counted
    EXPECT_EQ(EngSetFieldPropertyA(sn, date, ">=1/1/90", position), 0);
    EXPECT_EQ(position, 0);
    uint16_t limit = 0;
    EXPECT_EQ(EngGetEntryLimit(sn, date, limit), 0);
    EXPECT_EQ(limit, kDefaultEntryLimit);
}

TEST_F(Values, ARecordIsRefusedForAnEmptyRequiredFieldOrAFailedStrictValidation)
{
    Database& db = Engine().Find(sn)->Db();
    db.Sql().Execute("UPDATE fields SET flags = 1, validation = X'21313030' WHERE id = " + std::to_string(number));
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    RecordHandle h = NewRecord(sn, {{text, "x"}});
    // The number field is empty and now required, so the check fails and detailA names that field.
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused);
    ErrorRecord error;
    error.status = status::kFieldRefused;
    ASSERT_EQ(EngGetLastError(sn, &error), 0);
    EXPECT_EQ(error.detailA, number);
    // Putting the text succeeds although 99 fails the condition; only the record check refuses it.
    // 100 is the first value accepted here.
    ASSERT_EQ(EngPutFieldText(sn, h, number, "99"), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused);
    ASSERT_EQ(EngPutFieldText(sn, h, number, "100"), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), 0);
}

TEST_F(Values, ARequiredPictureCountsTheValueSetForItBeforeItIsStored)
{
    FieldFormat format;
    format.type = fieldtype::kPicture;
    FieldId photo = 0;
    ASSERT_EQ(EngCopyStructure(sn, "Photo", 0, format, photo), 0);
    // The copied field is committed to the design before its flags are set and a record is made
    // with it.
    ASSERT_EQ(EngCommitDesign(sn), 0);
    ASSERT_EQ(EngSetFieldFlags(sn, photo, 1), 0);
    RecordHandle h = NewRecord(sn, {});
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused) << "no picture";
    int stream = 0;  // the caller's stream, which the engine only keeps
    LongValueInfo info;
    ASSERT_EQ(EngGetLongValueInfo(sn, h, photo, info), 0);
    info.heldStream = &stream;
    info.valueState = valuestate::kNew;
    ASSERT_EQ(EngSetLongValueInfo(sn, h, photo, info), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), 0) << "a new picture not stored yet";
    // Only the stream is cleared and valueState stays kNew, so the state alone does not count as a
    // picture.
    info.heldStream = nullptr;
    ASSERT_EQ(EngSetLongValueInfo(sn, h, photo, info), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused) << "the picture emptied";
    EngFreeRecord(sn, h);
}

TEST_F(Values, AValueListAllowsOnlyItsValues)
{
    Database& db = Engine().Find(sn)->Db();
    db.Sql().Execute("UPDATE fields SET value_count = 2, value_list = X'52656400426C756500' WHERE id = " +
                     std::to_string(text));
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    RecordHandle h = NewRecord(sn, {});
    uint16_t answer = 99;
    // Letter case does not matter to the list. A value outside it answers 2 here, where the
    // validation is not strict.
    ASSERT_EQ(EngStoreFieldValue(sn, h, text, "BLUE", 1, 0, answer), 0);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(EngStoreFieldValue(sn, h, text, "Green", 1, 0, answer), 0);
    EXPECT_EQ(answer, 2);
    EngFreeRecord(sn, h);
}

// Strict (the validation's mark, with or without a condition after it)
// refuses a value outside the list, when typed and when the record is
// checked; the list's own values go in.
TEST_F(Values, AStrictValueListRefusesOtherValues)
{
    Database& db = Engine().Find(sn)->Db();
    db.Sql().Execute("UPDATE fields SET value_count = 2, value_list = X'52656400426C756500', validation = '!' "
                     "WHERE id = " + std::to_string(text));
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    RecordHandle h = NewRecord(sn, {});
    struct Case {
        const char* value;
        uint16_t answer;
    };
    // With the strict mark a value outside the list answers 4 instead of 2. Empty input is
    // accepted, as the list does not make the field required.
    for (const Case& c : {Case{"Blue", 0}, Case{"Green", 4}, Case{"", 0}}) {
        uint16_t answer = 99;
        ASSERT_EQ(EngStoreFieldValue(sn, h, text, c.value, 1, 0, answer), 0);
        EXPECT_EQ(answer, c.answer) << c.value;
    }
    ASSERT_EQ(EngPutFieldText(sn, h, text, "Green"), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused) << "a value from elsewhere is refused on writing";
    ASSERT_EQ(EngPutFieldText(sn, h, text, "Red"), 0);
    EXPECT_EQ(EngCheckRecord(sn, h), 0);
    EngFreeRecord(sn, h);
}

}  // namespace
}  // namespace eng::test
