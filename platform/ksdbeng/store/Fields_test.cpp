/*
 * Drives the field catalogue through the engine's public calls on fresh databases: creating,
 * naming, finding and removing fields, and keeping their settings, values and formulas. A typical
 * test adds fields, acts on them by the ids it got back, and compares statuses and texts. Where a
 * setting must last, the database is closed and opened again, so the answer comes from the file
 * and not from memory. EngSetStructureWord is the call that removes a field here.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

#include <array>

namespace eng::test {
namespace {

using FieldCatalogue = EngineTest;

TEST_F(FieldCatalogue, FieldsKeepTheirIdsTypesAndFormatsInFieldOrder)
{
    SessionNumber sn = CreateDatabase();
    FieldFormat money;
    money.type = fieldtype::kMoney;
    money.alignment = 2;
    money.decimals = 2;
    money.separator = 1;
    FieldId price = 0;
    ASSERT_EQ(EngCopyStructure(sn, "Price", 0x7000, money, price), 0);
    FieldId note = AddField(sn, "Note");
    FieldId untyped = 0;
    // A format of type 0 is accepted, and the field then answers as a text field.
    ASSERT_EQ(EngCopyStructure(sn, "Imported", 0, FieldFormat{0}, untyped), 0);
    // A new database gives ids from 1 in the order of creation, while 0x7000 and above are never
    // given to a field.
    EXPECT_EQ(price, 1);
    EXPECT_EQ(note, 2);
    EXPECT_LT(untyped, 0x7000);

    uint16_t type = 0;
    EXPECT_EQ(EngGetFieldType(sn, untyped, type), 0);
    EXPECT_EQ(type, fieldtype::kText);
    // After reopening, the format comes from the bytes kept in the fields table. memcmp compares
    // the whole struct, so a member lost on the way would show even if no call reads it alone.
    EXPECT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);
    FieldFormat read;
    EXPECT_EQ(EngGetFieldFormat(sn, price, read), 0);
    EXPECT_EQ(std::memcmp(&read, &money, sizeof read), 0);
    FieldId found = 0;
    EXPECT_EQ(EngFindFieldId(sn, "nOTE", found), 0);
    EXPECT_EQ(found, note);
    // Folding covers A-Z, so "nOTE" finds "Note", but "ö" is never taken for "o".
    EXPECT_EQ(EngFindFieldId(sn, "Nöte", found), status::kFieldRefused);
}

TEST_F(FieldCatalogue, NamesAreRefusedByTheStatusTheStructureEditorTellsApart)
{
    SessionNumber sn = CreateDatabase();
    AddField(sn, "Name");
    struct Case {
        std::string name;
        Status expected;
    };
    const Case cases[] = {
        {"", status::kNameInvalid},
        {std::string(kMaxFieldNameLength + 1, 'n'), status::kNameInvalid},
        {"tab\there", status::kNameInvalid},
        {"NAME", status::kNameDuplicate},
        {"name", status::kNameDuplicate},
        {std::string(kMaxFieldNameLength, 'n'), 0},
        {"Näme", 0},  // folding is for A-Z only
    };
    // Accepted names stay in the database for the rows after them, so the order of the cases
    // matters.
    for (const Case& c : cases) {
        FieldId id = 0;
        EXPECT_EQ(EngCopyStructure(sn, c.name.c_str(), 0, FieldFormat{fieldtype::kText}, id), c.expected) << c.name;
    }
    uint16_t count = 0;
    EXPECT_EQ(EngCountFields(sn, count), 0);
    // "Name", the name of exactly the greatest length and "Näme". The five refused names left
    // nothing behind.
    EXPECT_EQ(count, 3);
}

TEST_F(FieldCatalogue, QuestionsAboutAMissingFieldFailSoProbesCanTellItIsGone)
{
    SessionNumber sn = CreateDatabase();
    FieldId keep = AddField(sn, "Keep");
    FieldId gone = AddField(sn, "Gone");
    ASSERT_EQ(EngSetStructureWord(sn, gone), 0);
    uint16_t word = 0;
    uint8_t byte = 0;
    FieldFormat format;
    EXPECT_EQ(EngGetFieldAttribute(sn, keep, word), 0);
    EXPECT_EQ(EngGetFieldAttribute(sn, gone, word), status::kFieldRefused);
    EXPECT_EQ(EngGetFieldFlags(sn, gone, byte), status::kFieldRefused);
    EXPECT_EQ(EngIsFieldHidden(sn, gone, byte), status::kFieldRefused);
    EXPECT_EQ(EngGetFieldFormat(sn, gone, format), status::kFieldRefused);
    FieldId id = 0;
    // With "Gone" removed the order holds "Keep" alone at index 0, so index 1 is already past the
    // end.
    EXPECT_EQ(EngGetFieldId(sn, 1, id), status::kFieldRefused);
    EXPECT_EQ(EngIsFieldHidden(sn, keep, byte), 0);
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(EngGetFieldRight(sn, keep, byte), 0);
    EXPECT_EQ(byte, 0);
}

TEST_F(FieldCatalogue, RemovedFieldsTakeTheirValuesAndTheirIdIsNotGivenAgain)
{
    SessionNumber sn = CreateDatabase();
    FieldId a = AddField(sn, "A");
    FieldId b = AddField(sn, "B");
    AddRecord(sn, {{a, "alpha"}, {b, "beta"}});
    ASSERT_EQ(EngSetStructureWord(sn, b), 0);
    // The removed field's name is free again at once, but its id is not: the last id given is
    // remembered in the settings, so the new field gets a higher one.
    FieldId c = AddField(sn, "B");
    EXPECT_GT(c, b);
    // The record is older than this column and holds NULL there, which reads as an empty text.
    // "beta" must not show through under the reused name.
    EXPECT_EQ(Column(sn, c), std::vector<std::string>{""});
    EXPECT_EQ(Column(sn, a), std::vector<std::string>{"alpha"});
    EXPECT_EQ(EngSetStructureWord(sn, b), status::kFieldRefused);
}

TEST_F(FieldCatalogue, NoFieldIsCreatedPastTheLimit)
{
    SessionNumber sn = CreateDatabase();
    // Ids run from 1 without gaps here, so the last field has the id kMaxFields, which the record
    // below relies on.
    for (size_t i = 0; i < kMaxFields; ++i)
        ASSERT_NE(AddField(sn, "F" + std::to_string(i)), 0) << i;
    FieldId id = 0;
    EXPECT_EQ(EngCopyStructure(sn, "One more", 0, FieldFormat{fieldtype::kText}, id), status::kFieldNotCreated);
    // The refused creation must leave the records table usable, up to its last column.
    AddRecord(sn, {{1, "first"}, {FieldId(kMaxFields), "last"}});
    EXPECT_EQ(Column(sn, FieldId(kMaxFields)), std::vector<std::string>{"last"});
}

TEST_F(FieldCatalogue, LongNamesAreCutToTheCallersBlock)
{
    SessionNumber sn = CreateDatabase();
    FieldId id = AddField(sn, "Customer Number");
    // Eight marks and the closing zero make nine bytes. A block of five takes "Cust" and its zero,
    // and the three marks left after it prove that nothing was written past the block.
    char small[9] = "########";
    EXPECT_EQ(EngGetFieldName(sn, id, std::span<char>(small, 5)), 0);
    EXPECT_EQ(std::string(small, 9), std::string("Cust\0###\0", 9));
    // An empty block has no room even for the closing zero, so this is a failure and not a cut
    // name.
    EXPECT_EQ(EngGetFieldName(sn, id, std::span<char>()), status::kNoMemory);
}

TEST_F(FieldCatalogue, AttributesAndValueListsAnswerForEachField)
{
    SessionNumber sn = CreateDatabase();
    FieldId id = AddField(sn, "State");
    EXPECT_EQ(EngSetFieldAttribute(sn, id, 1), 0);
    uint16_t word = 0;
    EXPECT_EQ(EngGetFieldAttribute(sn, id, word), 0);
    EXPECT_EQ(word, 1);
    Buffer list(256);
    // The buffer and the count start with wrong contents, so the empty list has to be written by
    // the call and cannot pass by luck.
    list.Data()[0] = 'x';
    uint16_t count = 9;
    EXPECT_EQ(EngListFieldTexts(sn, id, count, list), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list.Text(), "");
}

TEST_F(FieldCatalogue, ValueListsRequiredMarksAndHelpTextsAreKeptAndGovernTheValues)
{
    SessionNumber sn = CreateDatabase();
    FieldId size = AddField(sn, "Size");
    // The length is given because the texts are divided by zeros: built from the literal alone,
    // the view would end after "S".
    ASSERT_EQ(EngSetFieldTexts(sn, size, 3, std::string_view("S\0M\0L\0", 6)), 0);
    ASSERT_EQ(EngSetFieldFlags(sn, size, 1), 0);
    ASSERT_EQ(EngSetFieldHelp(sn, size, "Small, medium or large"), 0);
    ASSERT_EQ(EngCloseDatabase(sn), 0);
    ASSERT_EQ(OpenDatabase(sn), 0);

    Buffer list(256);
    uint16_t count = 0;
    ASSERT_EQ(EngListFieldTexts(sn, size, count, list), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.Data()), 6), std::string("S\0M\0L\0", 6));
    uint8_t flags = 0;
    ASSERT_EQ(EngGetFieldFlags(sn, size, flags), 0);
    EXPECT_EQ(flags, 1);
    Buffer help(560);
    uint16_t length = 0;
    ASSERT_EQ(EngReadFieldHelp(sn, size, help, length), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(help.Data()), length), "Small, medium or large");

    RecordHandle h = 0;
    ASSERT_EQ(EngNewRecord(sn, h, recordkind::kData), 0);
    // Flag 1 makes a value required, and the new record has none yet.
    EXPECT_EQ(EngCheckRecord(sn, h), status::kFieldRefused) << "a required value is missing";
    uint16_t answer = 9;
    // A value outside the list is no failure of the call: the status stays 0 and `answer` carries
    // the verdict, 2 for "XL" and 0 for "M".
    ASSERT_EQ(EngStoreFieldValue(sn, h, size, "XL", 1, 0, answer), 0);
    EXPECT_EQ(answer, 2) << "not in the value list";
    ASSERT_EQ(EngStoreFieldValue(sn, h, size, "M", 1, 0, answer), 0);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(EngCheckRecord(sn, h), 0);
}

TEST_F(FieldCatalogue, TheNamedInputTemplatesAreKnownByTheirTextsAndCodes)
{
    SessionNumber sn = CreateDatabase();
    for (uint16_t code = 1; code <= 3; ++code) {
        std::array<char, 80> text{};
        ASSERT_EQ(EngGetPatternText(sn, code, text), 0);
        uint16_t back = 0;
        ASSERT_EQ(EngGetPatternCode(sn, text.data(), back), 0);
        EXPECT_EQ(back, code) << text.data();
    }
    // Any other template, the empty one included, answers code 0 with status 0. Asking for the
    // text of an unknown code such as 4 does fail.
    for (const char* own : {"", "999", "(999) 999-999"}) {
        uint16_t code = 9;
        ASSERT_EQ(EngGetPatternCode(sn, own, code), 0);
        EXPECT_EQ(code, 0) << own;
    }
    std::array<char, 80> text{};
    EXPECT_EQ(EngGetPatternText(sn, 4, text), status::kFieldRefused);
}

// Formulas name fields by their names; the stored form holds tokens, so a
// renamed or removed field shows through.
TEST_F(FieldCatalogue, FormulasRoundTripThroughTheStoredForm)
{
    SessionNumber sn = CreateDatabase();
    FieldId price = AddField(sn, "Price", fieldtype::kMoney);
    FieldId priceTax = AddField(sn, "Price Tax", fieldtype::kMoney);
    FieldId qty = AddField(sn, "Qty", fieldtype::kNumber);
    struct Case {
        std::string editable;
        std::string stored;
    };
    auto token = Token;
    const Case cases[] = {
        {"Price * Qty", token(price) + " * " + token(qty)},
        {"Price Tax + 1", token(priceTax) + " + 1"},  // the longest name wins
        {"\"Price\" & Qty", "\"Price\" & " + token(qty)},  // quoted text stays text
        {"Qtys + PriceX", "Qtys + PriceX"},  // only whole names
        {"@ROUND(Price,2)", "@ROUND(" + token(price) + ",2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editable);
        // Four bytes are fewer than any stored form here needs, so the call has to enlarge the
        // buffer.
        Buffer stored(4);
        uint16_t length = 0;
        uint8_t flag = 9;
        ASSERT_EQ(EngReadTextItemEx(sn, c.editable.c_str(), stored, length, flag), 0);
        // The stored length counts the closing zero, whereas the editable length checked below
        // does not.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.Data()), length), c.stored + '\0');
        EXPECT_EQ(flag, 0);
        Buffer editable(1024);
        // Turns the tokens back into the names the fields have now, so an unchanged catalogue must
        // give back exactly the text that went in.
        ASSERT_EQ(EngReadTextItem(sn, reinterpret_cast<const char*>(stored.Data()), editable, length), 0);
        EXPECT_EQ(editable.Text(), c.editable);
        EXPECT_EQ(length, c.editable.size());
    }
}

}  // namespace
}  // namespace eng::test
