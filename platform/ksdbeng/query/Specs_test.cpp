/*
 * Drives spec records through the engine calls that write, read, save, load and check them. The
 * fixture makes a database with three fields and one empty spec record; the tests fill it from a
 * text or field by field, then compare the text or body that comes out byte for byte. Several go
 * on to check that a refused input left the earlier entries alone.
 */
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

class Specs : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        sn = CreateDatabase();
        name = AddField(sn, "Name");
        city = AddField(sn, "City");
        age = AddField(sn, "Age", fieldtype::kNumber);
        spec = NewRecord(sn, {}, recordkind::kSpec);
    }

    // The stored form of a sort entry, low byte of the level first: level 2 descending is 02 00
    // 'D' 00. The braces build the string from single characters, so its zeros are kept.
    static std::string SortEntry(uint16_t level, char direction)
    {
        return std::string{char(level & 0xFF), char(level >> 8), direction, '\0'};
    }

    std::string SpecText(uint16_t kind, uint16_t optionCount)
    {
        Buffer text(64);
        uint16_t length = 0;
        EXPECT_EQ(EngGetSpecText(sn, spec, text, kind, optionCount, length), 0);
        // Built from the length, since the text has zeros inside it.
        return {reinterpret_cast<const char*>(text.Data()), length};
    }

    SessionNumber sn = 0;
    FieldId name = 0, city = 0, age = 0;
    RecordHandle spec = 0;
};

TEST_F(Specs, RetrieveTextsRoundTripBehindTheirOptionByte)
{
    std::string text = "\x03";
    text += Token(name) + "Smith" + '\0' + Token(age) + ">=21..<=65" + '\0' + '\0';
    // Starts at 9 so that the check below proves the call set it to 0.
    uint16_t detail = 9;
    ASSERT_EQ(EngSetSpecText(sn, spec, Bytes(text), 1, detail), 0);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(Text(sn, spec, name), "Smith");
    EXPECT_EQ(Text(sn, spec, city), "");
    // The engine leaves the option byte free and ends with one pad byte.
    EXPECT_EQ(SpecText(speckind::kRetrieve, 1), std::string(1, '\0') + text.substr(1) + '\0');
    EXPECT_EQ(EngClearSpec(sn, spec), 0);
    // What is left of a cleared spec is the free option byte, the zero that ends the list and the
    // pad.
    EXPECT_EQ(SpecText(speckind::kRetrieve, 1), std::string(3, '\0'));
}

TEST_F(Specs, MalformedSpecTextsAreRefusedAndChangeNothing)
{
    ASSERT_EQ(EngPutFieldText(sn, spec, city, "kept"), 0);
    // In turn: an entry without its closing zero, a string with no field token, a field that does
    // not exist, and a text shorter than its one option byte. The entry in City must outlast them
    // all, which holds only while parsing comes before filling.
    const std::string cases[] = {
        std::string(1, '\0') + Token(name) + "no terminator",
        std::string(1, '\0') + "plain text without a token" + '\0' + '\0',
        std::string(1, '\0') + Token(99) + "x" + '\0' + '\0',
        "",
    };
    for (const std::string& text : cases) {
        uint16_t detail = 0;
        EXPECT_EQ(EngSetSpecText(sn, spec, Bytes(text), 1, detail), status::kFieldRefused);
        EXPECT_EQ(Text(sn, spec, city), "kept");
    }
}

TEST_F(Specs, SortEntriesBecomeASortTextInLevelOrder)
{
    ASSERT_EQ(EngPutFieldText(sn, spec, name, SortEntry(2, 'D')), 0);
    ASSERT_EQ(EngPutFieldText(sn, spec, age, SortEntry(1, 'A')), 0);
    ASSERT_EQ(EngPutFieldText(sn, spec, city, std::string("\0\0\0\0", 4)), 0);  // level 0: level 1 ascending
    std::string expected;
    auto entry = [&](FieldId id, const char* letters) {
        expected += char(id & 0xFF);
        expected += char(id >> 8);
        expected += letters;
        expected += '\0';
    };
    // City and Age are both on level 1, so catalogue order puts City first although Age was put in
    // earlier. Name has the lowest id but comes last by its level 2.
    entry(city, "A");
    entry(age, "A");
    entry(name, "D");
    expected += std::string(2, '\0');
    EXPECT_EQ(SpecText(speckind::kSort, 0), expected);
}

TEST_F(Specs, SortTextsOfBothDialectsFillTheRecord)
{
    std::string text;
    auto entry = [&](FieldId id, const char* letters) {
        text += char(id & 0xFF);
        text += char(id >> 8);
        text += letters;
        text += '\0';
    };
    entry(age, "DK");
    entry(name, "M");  // a month break sorts ascending
    text += std::string(2, '\0');
    // These bytes lie behind the field id 0 that ends the list, so they are not read.
    text += "junk after the end";
    uint16_t detail = 0;
    ASSERT_EQ(EngSetSortSpecText(sn, spec, Bytes(text), detail), 0);
    // Levels follow the order in the text, not the field ids: Age comes first and gets 1, Name
    // gets 2.
    EXPECT_EQ(Text(sn, spec, age), std::string("\x01\x00" "DK\0", 5));
    EXPECT_EQ(Text(sn, spec, name), std::string("\x02\x00" "AM\0", 5));
    EXPECT_EQ(Text(sn, spec, city), "");

    // Five bytes are the whole first entry: two of id, "DK" and its zero. Only the closing field
    // id 0 is missing, and that alone is enough to refuse the text.
    std::string unterminated = text.substr(0, 5);
    EXPECT_EQ(EngSetSortSpecText(sn, spec, Bytes(unterminated), detail), status::kFieldRefused);
}

TEST_F(Specs, SavedBodiesAreSelfDelimitingAndSkipFieldsThatWent)
{
    ASSERT_EQ(EngPutFieldText(sn, spec, name, "Smith"), 0);
    ASSERT_EQ(EngPutFieldText(sn, spec, city, "Rome"), 0);
    Buffer body(1024);
    uint16_t length = 0;
    ASSERT_EQ(EngSaveSpec(sn, spec, body, speckind::kRetrieve, 1, length), 0);
    // The length leaves out the option byte, hence the 1 added to it.
    std::string stream(reinterpret_cast<const char*>(body.Data()), 1 + length);
    stream[0] = 0x02;                // the caller's option byte
    stream += "next object's bytes";  // what follows in a catalog body

    ASSERT_EQ(EngSetStructureWord(sn, city), 0);
    RecordHandle loaded = NewRecord(sn, {}, recordkind::kSpec);
    uint16_t used = 0;
    uint8_t engineByte = 9;
    ASSERT_EQ(EngLoadSpec(sn, loaded, Bytes(stream), 1, used, speckind::kRetrieve, engineByte), 0);
    // The count covers the whole saved body, whichever entries were dropped, so a caller finds the
    // next object right behind it.
    EXPECT_EQ(used, length);
    EXPECT_EQ(engineByte, 0);
    EXPECT_EQ(Text(sn, loaded, name), "Smith");
}

TEST_F(Specs, BrokenBodiesAndIllegalOptionBytesHoldNoSpec)
{
    ASSERT_EQ(EngPutFieldText(sn, spec, name, "Smith"), 0);
    Buffer body(16);
    uint16_t length = 0;
    ASSERT_EQ(EngSaveSpec(sn, spec, body, speckind::kUpdate, 1, length), 0);
    std::string good(reinterpret_cast<const char*>(body.Data()), 1 + length);
    // Puts a new head before the good bytes from a given place on: from 1 it replaces the option
    // byte, from 2 the version byte as well.
    auto replaced = [&](std::string head, size_t from) { return head.append(good, from); };
    struct Case {
        const char* what;
        std::string bytes;
        uint16_t kind;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 2), speckind::kUpdate},
        {"no body", good.substr(0, 1), speckind::kUpdate},
        {"update option bit 3", replaced("\x08", 1), speckind::kUpdate},
        {"retrieve option bit 2", replaced("\x04", 1), speckind::kRetrieve},
        {"unknown version", replaced(std::string("\0\x07", 2), 2), speckind::kUpdate},
    };
    for (const Case& c : cases) {
        uint16_t used = 0;
        uint8_t engineByte = 0;
        EXPECT_EQ(EngLoadSpec(sn, spec, Bytes(c.bytes), 1, used, c.kind, engineByte), status::kNoObject) << c.what;
    }
    // None of the refused bodies reached the record.
    EXPECT_EQ(Text(sn, spec, name), "Smith");
}

TEST_F(Specs, AFixedBlockThatCannotHoldTheTextIsReportedAndNotOverrun)
{
    ASSERT_EQ(EngPutFieldText(sn, spec, name, std::string(120, 'n')), 0);
    // The buffer is told of 100 bytes out of 110, so the last ten marks show a write past its end.
    // The text needs 128: an option byte, a token of 4, 120 letters and three zeros.
    char block[110];
    std::fill(std::begin(block), std::end(block), '#');
    Buffer fixed = Buffer::Fixed(block, 100);
    uint16_t length = 0;
    EXPECT_EQ(EngGetSpecText(sn, spec, fixed, speckind::kRetrieve, 1, length), status::kNoMemory);
    EXPECT_EQ(std::string(block + 100, 10), std::string(10, '#'));

    ASSERT_EQ(EngPutFieldText(sn, spec, name, "short"), 0);
    EXPECT_EQ(EngGetSpecText(sn, spec, fixed, speckind::kRetrieve, 1, length), 0);
    // The option byte, the token, "short", its zero, then the end of the list and the pad: 13
    // bytes.
    EXPECT_EQ(length, 1 + 4 + 5 + 1 + 2);
}

TEST_F(Specs, RetrieveEntriesAndFormulasAreCheckedForWhatCanBeToldNow)
{
    struct Case {
        std::string text;
        uint16_t position;
    };
    // Positions count from 1, and 0 means no fault. An open quote is reported where it begins, a
    // bracket never closed one past the end ("((1)" has four characters and gives 5), and an entry
    // over the limit at the first character too many.
    const Case cases[] = {
        {"", 0},
        {">=a..<=b", 0},
        {"(\"open", 2},
        {"((1)", 5},
        {"1)", 2},
        {std::string(kDefaultEntryLimit, 'x'), 0},
        {std::string(kDefaultEntryLimit + 1, 'x'), kDefaultEntryLimit + 1},
    };
    for (const Case& c : cases) {
        uint16_t position = 99;
        EXPECT_EQ(EngCheckRetrieveText(sn, name, c.text.c_str(), position), 0);
        EXPECT_EQ(position, c.position) << c.text;
    }
    uint16_t position = 0;
    // An unknown field is refused by the status, unlike a fault in the text.
    EXPECT_EQ(EngCheckRetrieveText(sn, 99, "x", position), status::kFieldRefused);
    EXPECT_EQ(EngCheckFormula(sn, "@ROUND(Age * 2, 1", 2, position), 0);
    // The formula has 17 characters and lacks its closing bracket, so the position is one past its
    // end.
    EXPECT_EQ(position, 18);
}

}  // namespace
}  // namespace eng::test
