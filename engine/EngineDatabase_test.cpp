/*
 * Runs a session's database object against a catalogue of five fields that SetUp creates anew for
 * each test. A test turns a field index into an id with GetFieldIdAt and hands that id to the
 * other queries, which take ids and not indexes. Results are read from return values and output
 * arguments, while most refusals show as cEngineError. Tests that alter rights, attributes, fields
 * or the format block therefore leave nothing behind for the next one.
 */
#include "engine/EngineDatabase.h"

#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"
#include "engine/StringList.h"

#include <gtest/gtest.h>

namespace {

using enginetest::SessionTest;
using enginetest::TextsOf;
using Strings = std::vector<std::string>;

class DatabaseObject : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The order of this list is the field order: index 0 is Name, 1 Amount, 2 Photo, 3 Born
        // and 4 the name with two bytes above 0x7F. The tests use these indexes as plain numbers,
        // so a new field belongs at the end, and the count of 5 changes with it.
        session = CreateDatabase("catalogue.kdb", {{"Name", eng::fieldtype::kText},
                                                   {"Amount", eng::fieldtype::kNumber},
                                                   {"Photo", eng::fieldtype::kPicture},
                                                   {"Born", eng::fieldtype::kDate},
                                                   {"\xC9t\xE9", eng::fieldtype::kText}});
        database = session->GetDatabase();
    }

    // Borrowed from the session in SetUp; no test deletes it.
    cEngineDatabase* database = nullptr;
};

TEST_F(DatabaseObject, AnswersCountIdsNamesAndTypes)
{
    // A wrong count ends the test here, because the lookups by index below depend on it.
    ASSERT_EQ(database->GetFieldCount(), 5);
    const eng::FieldId amount = database->GetFieldIdAt(1);
    EXPECT_EQ(database->GetFieldNameString(amount).Bytes(), "Amount");
    EXPECT_EQ(database->GetFieldType(amount), eng::fieldtype::kNumber);
    cString name("overwritten");
    EXPECT_EQ(database->AssignFieldName(database->GetFieldIdAt(2), name), 0);
    EXPECT_EQ(name.Bytes(), "Photo");
    // The engine cuts a name to the caller's buffer.
    char small[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three letters of Amount and the closing zero. The x filling makes a missing
    // zero show.
    database->GetFieldName(amount, small);
    EXPECT_STREQ(small, "Amo");
    // Index 5 is one past the last field, and 999 is an id that no field has.
    EXPECT_THROW(database->GetFieldIdAt(5), cEngineError);
    EXPECT_THROW(database->GetFieldType(999), cEngineError);
}

// Type values combine as bits, so one mask can ask for several types and mask 0 asks for none. The
// expected lists are in name order, not field order: Name is field 0, yet it follows Amount and
// Born when all types are asked for.
TEST_F(DatabaseObject, ListsTheNamesOfTheTypesAskedFor)
{
    const struct {
        uint16_t mask;
        Strings names;
    } cases[] = {
        {0, {}},
        {eng::fieldtype::kText, {"Name", "\xC9t\xE9"}},
        {eng::fieldtype::kNumber | eng::fieldtype::kDate, {"Amount", "Born"}},
        {eng::fieldtype::kPicture, {"Photo"}},
        {0xFFFF, {"Amount", "Born", "Name", "Photo", "\xC9t\xE9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(TextsOf(*database->GetFieldNamesOfType(c.mask)), c.names);
    }
}

// The byte 0xE9 does not match 0xC9, although T matches t between them. The beginning of a name,
// such as Nam, is not a match either.
TEST_F(DatabaseObject, FindsAFieldByNameIgnoringTheCaseOfAToZOnly)
{
    const struct {
        const char* name;
        uint16_t index;  // 0xFFFF: not found
    } cases[] = {
        {"Name", 0}, {"NAME", 0}, {"born", 3}, {"\xC9t\xE9", 4}, {"\xC9T\xE9", 4},
        {"\xE9t\xE9", 0xFFFF}, {"Nam", 0xFFFF}, {"", 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed search answers id 0. The marker 0xFFFF is turned into that 0 here, since
        // GetFieldIdAt throws for an index without a field.
        const eng::FieldId expected = c.index == 0xFFFF ? 0 : database->GetFieldIdAt(c.index);
        EXPECT_EQ(database->FindFieldByName(c.name), expected);
    }
}

// The catalogue refuses a second field of a name, so this database object
// gives two of the fields one name.
class TwinNames : public cEngineDatabase {
public:
    TwinNames(cEngineSession& session, eng::FieldId first, eng::FieldId second)
        : cEngineDatabase(session), first_(first), second_(second)
    {
    }
    // The tests below work only as long as FindFieldByName reads the names through this virtual
    // method.
    cString GetFieldNameString(eng::FieldId field) override
    {
        return field == first_ || field == second_ ? cString("Twin") : cEngineDatabase::GetFieldNameString(field);
    }

private:
    eng::FieldId first_, second_;
};

TEST_F(DatabaseObject, OfTwoFieldsSharingANameTheLastInFieldOrderIsFound)
{
    const struct {
        uint16_t first, second;  // field indexes
    } cases[] = {{0, 4}, {1, 3}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        TwinNames twins(*session, database->GetFieldIdAt(c.first), database->GetFieldIdAt(c.second));
        EXPECT_EQ(twins.FindFieldByName("TWIN"), database->GetFieldIdAt(c.second));
        // With the pair 1 and 3, Amount itself is called Twin, so its old name must find nothing.
        EXPECT_EQ(twins.FindFieldByName("Amount"), c.first == 1 ? 0 : database->GetFieldIdAt(1));
    }
}

TEST_F(DatabaseObject, AsksAboutFieldRightsOnlyWhenRestrictionsApply)
{
    const eng::FieldId name = database->GetFieldIdAt(0);
    // No restrictions: the answer is given without asking, even for a field
    // the engine does not know.
    EXPECT_EQ(database->GetRightsWordB(), 0);
    EXPECT_EQ(database->IsFieldHidden(999), 0);
    EXPECT_EQ(database->GetFieldRight(999), 0);
    // With the words set, the same id 999 reaches the engine and is refused. A known field still
    // answers 0 to both questions, so being asked about is not the same as being restricted.
    database->SetRightsWords(1, 1);
    EXPECT_THROW(database->IsFieldHidden(999), cEngineError);
    EXPECT_THROW(database->GetFieldRight(999), cEngineError);
    EXPECT_EQ(database->IsFieldHidden(name), 0);
    EXPECT_EQ(database->GetFieldRight(name), 0);
    // Committing the design reads the rights again.
    EXPECT_EQ(database->CommitDesignChanges(), 0);
    EXPECT_EQ(database->GetRightsWordB(), 0);
}

TEST_F(DatabaseObject, LongValueFieldsNeedADatabaseThatKeepsThem)
{
    EXPECT_TRUE(database->IsLongValueType(eng::fieldtype::kPicture));
    EXPECT_FALSE(database->IsLongValueType(eng::fieldtype::kText));
    // The same picture type now gives the opposite answer, so the rights words count as well as
    // the type. cEngineRecord::Clear and CopyFields choose their path for a field by this answer.
    database->SetRightsWords(0, 0);
    EXPECT_FALSE(database->IsLongValueType(eng::fieldtype::kPicture));
}

TEST_F(DatabaseObject, AttributesFormatsAndValueLists)
{
    const eng::FieldId amount = database->GetFieldIdAt(1);
    EXPECT_EQ(database->HasFieldAttribute(amount), 1);
    // For an unknown id this query answers 0, where GetFieldAttribute throws.
    EXPECT_EQ(database->HasFieldAttribute(999), 0);
    EXPECT_THROW(database->GetFieldAttribute(999), cEngineError);
    database->SetFieldAttribute(amount, 1);
    EXPECT_EQ(database->GetFieldAttribute(amount), 1);
    EXPECT_EQ(database->GetFieldFlags(amount), 0);

    eng::FieldFormat format;
    format.type = eng::fieldtype::kText;
    format.restriction = 1;
    eng::FieldId restricted = 0;
    database->CopyStructure("Code", 0, format, restricted);
    EXPECT_EQ(database->GetFieldFormatByte(restricted), 1);
    EXPECT_EQ(database->GetFieldFormatByte(amount), 0);

    // Preset to 9, so that the 0 expected below can only have been written by the call.
    uint16_t single = 9;
    EXPECT_EQ(database->GetFieldTextList(amount, &single)->Count(), 0);
    EXPECT_EQ(single, 0);
}

TEST_F(DatabaseObject, FieldsAreCreatedAndDeleted)
{
    eng::FieldFormat format;
    eng::FieldId id = 0;
    EXPECT_EQ(database->CopyStructure("City", 0, format, id), 0);
    EXPECT_EQ(database->FindFieldByName("city"), id);
    EXPECT_THROW(database->CopyStructure("CITY", 0, format, id), cEngineError);
    // This call removes the field: afterwards its name finds 0, and a second call reports a
    // nonzero status instead of throwing.
    EXPECT_EQ(database->SetStructureWord(id), 0);
    EXPECT_EQ(database->FindFieldByName("City"), 0);
    EXPECT_NE(database->SetStructureWord(id), 0);
    uint16_t position = 0;
    EXPECT_EQ(database->CheckFormula("Amount + 1", position), 0);
    EXPECT_EQ(position, 0);
}

TEST_F(DatabaseObject, TheFormatBlockGoesAndComesBack)
{
    eng::FormatBlock block;
    database->GetFieldSet(block);
    // Only one member is changed in a block just read, so the others go back as they were.
    block.dateFormat = 7;
    database->PutFieldSet(block);
    eng::FormatBlock read;
    database->GetFieldSet(read);
    EXPECT_EQ(read.dateFormat, 7);
}

}  // namespace
