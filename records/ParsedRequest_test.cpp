// The parsed request against hand-built blocks: sections found by the
// table and their tag, every read kept inside the block, the field specs
// with their calculation codes, sort letters and headings, the action, the
// form and the number; and the specs it builds, read back from the engine.
#include "records/ParsedRequest.h"

#include "engine/EngineSpec.h"
#include "platform/ksutil/LittleEndian.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Section = std::pair<uint8_t, std::string>;

// Checks cParsedRequest by building blocks by hand and comparing what the accessors answer. Word,
// Z and Token make the section bodies, Pack sets them behind a header with its table, and Parsed
// wraps the block in a request. Tests that need a damaged block overwrite bytes after packing or
// cut a body short. The plain tests need no engine session; ParsedRequestSpecs opens a small
// database, because its specs hand their texts to the engine and are read back from it.
std::string Word(uint16_t value)
{
    return std::string{char(value & 0xFF), char(value >> 8)};
}
// A text with its NUL.
std::string Z(const std::string& text)
{
    // The NUL is appended as a counted string, since a plain "\0" literal would add nothing.
    return text + std::string(1, '\0');
}
// The token that names a field in the engine's texts.
std::string Token(uint16_t field)
{
    // Field 1 gives 259, the bytes 3 and 1. The low byte is odd and the high byte at least 1 for
    // fields up to 32639, so no zero byte inside a token ends the string early.
    return "\xFF\xFD" + Word(uint16_t(2 * field + 257));
}

// The block of the kind with the sections in order, each after its tag.
Bytes Pack(uint16_t kind, const std::vector<Section>& sections)
{
    // The zeros matter: a table word left at 0 marks its section as absent.
    Bytes block(24, 0);
    PutWordAt(block.data(), 22, kind);
    for (const auto& [tag, body] : sections) {
        // Written before the tag is added, so size + 1 is the entry for the tag's own offset: 25
        // for the first section. data() is taken anew each time because the insertions can move
        // the buffer.
        PutWordAt(block.data(), size_t(tag - 1) * 2, uint16_t(block.size() + 1));
        block.push_back(tag);
        block.insert(block.end(), body.begin(), body.end());
    }
    return block;
}

// The request copies the block, so a temporary one from Pack may be passed.
cParsedRequest Parsed(const Bytes& block, cEngineSession* session = nullptr)
{
    return cParsedRequest(session, block.data(), uint32_t(block.size()));
}

TEST(ParsedRequest, SectionsAreFoundByTheTableAndTheirTagOnlyInsideTheBlock)
{
    Bytes wrongTag = Pack(10, {{9, "\x04\x01" + Z("x")}});
    // Byte 24 is the tag of the first section; the table still names it as section 9.
    wrongTag[24] = 7;
    Bytes pastTheEnd = Pack(10, {});
    // Byte 16 is the table word of tag 9. Entry 400 means offset 399, far outside this block of 24
    // bytes.
    PutWordAt(pastTheEnd.data(), 16, 400);
    Bytes intoTheHeader = Pack(10, {});
    PutWordAt(intoTheHeader.data(), 16, 23);  // offset 22, the kind word
    // With a matching tag in place, only the rule that sections lie after the header can refuse
    // this entry. The byte is also the low half of the kind word, which is why this case expects
    // kind 9 and not 10.
    intoTheHeader[22] = 9;
    const struct {
        const char* what;
        Bytes block;
        uint16_t kind;
        bool action;
    } cases[] = {
        {"an action section", Pack(10, {{9, "\x04\x01" + Z("x")}}), 10, true},
        {"a tag byte of another section", wrongTag, 10, false},
        {"an entry past the block", pastTheEnd, 10, false},
        {"an entry into the header", intoTheHeader, 9, false},
        {"a block shorter than its header", Bytes(10, 1), 0, false},
        {"no block", Bytes{}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cParsedRequest request = Parsed(c.block);
        EXPECT_EQ(request.GetRequestKind(), c.kind);
        EXPECT_EQ(request.FindSection(9).has_value(), c.action);
        // An absent section answers 0 for both code and flag, so 4 and 1 can only come from the
        // section itself.
        EXPECT_EQ(request.GetActionCode(), c.action ? 4 : 0);
        EXPECT_EQ(request.GetActionFlag(), c.action ? 1 : 0);
    }
}

TEST(ParsedRequest, WithoutItsSectionsARequestAnswersNothing)
{
    const cParsedRequest request = Parsed(Pack(10, {}));
    EXPECT_EQ(request.GetFieldSpecs(), nullptr);
    EXPECT_EQ(request.GetFormName(), nullptr);
    EXPECT_EQ(request.GetActionName(), nullptr);
    EXPECT_EQ(request.GetNumber(), 0);
    EXPECT_EQ(request.AppliesToOpenSpec(), 0);
    // The marker has no body: its tag is the last byte of the block, and that is enough.
    EXPECT_EQ(Parsed(Pack(7, {{8, ""}})).AppliesToOpenSpec(), 1);
}

TEST(ParsedRequest, TheActionTheFormAndTheNumberAreReadWithinTheBlock)
{
    // The byte 0xFF tests the sign of the code, and the name is found behind code and flag.
    const cParsedRequest action = Parsed(Pack(12, {{9, "\xFF\x02" + Z("Sales")}}));
    EXPECT_EQ(action.GetActionCode(), -1) << "the code is a signed byte";
    EXPECT_EQ(action.GetActionFlag(), 2);
    ASSERT_NE(action.GetActionName(), nullptr);
    EXPECT_STREQ(action.GetActionName()->Text(), "Sales");
    // Word(4) holds a zero byte, so the name is found only if the two bytes are skipped by
    // position and not scanned as text.
    const cParsedRequest form = Parsed(Pack(3, {{7, Word(4) + Z("Client Form")}}));
    ASSERT_NE(form.GetFormName(), nullptr);
    EXPECT_STREQ(form.GetFormName()->Text(), "Client Form");
    EXPECT_EQ(Parsed(Pack(3, {{7, Word(4) + "Unended"}})).GetFormName(), nullptr) << "no NUL before the end";
    // The section is the tag and one byte, so there is a code but no byte 2 to read as the flag.
    EXPECT_EQ(Parsed(Pack(12, {{9, "\x19"}})).GetActionFlag(), 0) << "a section cut after its code";

    // "25" without a NUL is ended by the block, the long number is held at the maximum, and the
    // empty body leaves the tag as the last byte.
    const struct {
        std::string text;
        int32_t number;
    } numbers[] = {
        {Z("25"), 25}, {Z(" -7"), -7}, {"25", 25}, {Z("99999999999"), INT32_MAX}, {Z("abc"), 0}, {"", 0},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parsed(Pack(10, {{4, c.text}})).GetNumber(), c.number);
    }
}

TEST(ParsedRequest, FieldSpecsTakeTheirCodesSortLettersAndHeadings)
{
    // Three fields, 3, 5 and -2, with sort entries for 3, 5 and 9 and a heading for 5 alone. Field
    // 9 has no spec, so its sort entry must be passed over without adding one.
    const Bytes block = Pack(1, {
                                    {2, Word(3) + Z("Name") + Z("SAT") + Word(5) + Z("City") + Z("X") +
                                            Word(uint16_t(-2)) + Z("Name & City") + Z("CSCLV") + Word(0)},
                                    {3, Word(3) + Z("D") + Word(5) + Z("AYK") + Word(9) + Z("A") + Word(0)},
                                    {5, Word(5) + Z("Town") + Word(0)},
                                });
    const auto specs = Parsed(block).GetFieldSpecs();
    ASSERT_NE(specs, nullptr);
    ASSERT_EQ(specs->size(), 3u);
    const cFieldSpec& name = *(*specs)[0];
    const cFieldSpec& city = *(*specs)[1];
    const cFieldSpec& derived = *(*specs)[2];
    EXPECT_EQ(name.GetFieldId(), 3);
    EXPECT_STREQ(name.GetDisplay()->Text(), "Name");
    // In "SAT" the S applies to A alone, so A lands in the group set and T in the plain one.
    EXPECT_TRUE(name.HasGroupCalculation(cFieldSpec::kAverage));
    EXPECT_FALSE(name.HasCalculation(cFieldSpec::kAverage));
    EXPECT_TRUE(name.HasCalculation(cFieldSpec::kTotal));
    // The single letter D gives the direction; with no second letter there is no grouping, and D
    // as the last letter is not K.
    EXPECT_EQ(name.GetDirection(), -1);
    EXPECT_FALSE(name.HasGrouping(cFieldSpec::kGroupY));
    EXPECT_FALSE(name.GetK());
    EXPECT_EQ(name.GetHeading(), nullptr);
    // Both sets are checked for every calculation, so a letter wrongly taken for a code would show
    // in either.
    for (uint8_t c = 0; c < cFieldSpec::kCalculations; ++c)
        EXPECT_FALSE(city.HasCalculation(cFieldSpec::cCalculation(c)) ||
                     city.HasGroupCalculation(cFieldSpec::cCalculation(c)))
            << "X sets nothing";
    EXPECT_EQ(city.GetDirection(), 1);
    // "AYK" gives all three parts: A the direction, Y the grouping, K the last letter.
    EXPECT_TRUE(city.HasGrouping(cFieldSpec::kGroupY));
    EXPECT_TRUE(city.GetK());
    ASSERT_NE(city.GetHeading(), nullptr);
    EXPECT_STREQ(city.GetHeading()->Text(), "Town");
    EXPECT_EQ(derived.GetFieldId(), -2) << "a derived column keeps its negative id";
    EXPECT_TRUE(derived.HasCalculation(cFieldSpec::kCount));
    EXPECT_TRUE(derived.HasGroupCalculation(cFieldSpec::kCount));
    // L follows "SC" in "CSCLV": the S is used up by the second C, so L must be in the plain set
    // only.
    EXPECT_TRUE(derived.HasCalculation(cFieldSpec::kLeast));
    EXPECT_FALSE(derived.HasGroupCalculation(cFieldSpec::kLeast));
    EXPECT_TRUE(derived.HasCalculation(cFieldSpec::kVariance));
}

TEST(ParsedRequest, AFieldSectionThatRunsPastTheBlockIsNone)
{
    // The bodies break off at three places: after a whole entry but before the id 0, inside the
    // codes, and halfway through the first id.
    for (const std::string& body : {Word(3) + Z("Name") + Z("A"), Word(3) + Z("Name") + "A", std::string("\x03")}) {
        SCOPED_TRACE(body.size());
        EXPECT_EQ(Parsed(Pack(1, {{2, body}})).GetFieldSpecs(), nullptr);
    }
}

TEST(ParsedRequest, TextLengthsEndInsideTheText)
{
    // The first text has 4 bytes and the answer is 5, because the string count includes the
    // options byte before the text. The entry count has no such extra: two entries of 4 bytes and
    // the closing word make 10.
    const struct {
        std::string text;
        std::optional<uint32_t> strings, entries;
    } cases[] = {
        {Z("ab") + Z(""), 5, std::nullopt},
        {Z("ab") + "c" + Z(""), 5, std::nullopt},
        {"ab", std::nullopt, std::nullopt},
        // Ids whose high byte is 0 stop a string scan after the first entry;
        // the entry walk finds the real end.
        {Word(1) + Z("A") + Word(2) + Z("D") + Word(0), 4, 10},
        {Word(1) + Z("A") + Word(2) + "D", 4, std::nullopt},
    };
    for (const auto& c : cases) {
        // Built from pointer and size, since the texts contain zero bytes; it points into the
        // case, which outlives both calls.
        const std::span<const uint8_t> text(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
        EXPECT_EQ(cParsedRequest::StringListSize(text), c.strings);
        EXPECT_EQ(cParsedRequest::EntryListSize(text), c.entries);
    }
}

// The specs a request builds, read back from the engine of a database.
class ParsedRequestSpecs : public rectest::RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", {"Name", "City", "Notes"}, {{"Ann", "Oslo", ""}});
        Open("people");
    }
    // Gives back what the engine holds for the field, and an empty string is what the last checks
    // expect where the request had no section.
    std::string EntryOf(cEngineSpec& spec, const char* field)
    {
        cString text;
        spec.GetFieldText(Field(field), text);
        return text.Bytes();
    }
};

TEST_F(ParsedRequestSpecs, SpecsComeWithTheirTextsAndOptionsAndAreEmptyWithoutTheirSection)
{
    const uint16_t name = uint16_t(Field("Name")), city = uint16_t(Field("City"));
    // Each spec has its own form of body: the retrieve and update texts start with an options
    // byte, 3 and 0, and end with an empty string, while the sort list holds binary ids and ends
    // with the word 0.
    const Bytes block = Pack(6, {
                                    {1, "\x03" + Z(Token(name) + "Ann") + Z("")},
                                    {3, Word(name) + Z("D") + Word(city) + Z("A") + Word(0)},
                                    {4, std::string(1, '\0') + Z(Token(city) + "\"Rome\"") + Z("")},
                                });
    const cParsedRequest request = Parsed(block, &Session());
    const std::unique_ptr<cRetrieveSpec> retrieve = request.GetRetrieveSpec();
    EXPECT_EQ(EntryOf(*retrieve, "Name"), "Ann");
    // The sum is 2 only when each of the two answers 1, so one check covers both.
    EXPECT_EQ(retrieve->GetInverted() + retrieve->GetMatchAny(), 2) << "both option bits are set";
    const std::unique_ptr<cSortSpec> sort = request.GetSortSpec();
    EXPECT_TRUE(sort->FieldHasEntry(Field("Name")));
    EXPECT_TRUE(sort->FieldHasEntry(Field("City"))) << "the second sort field is not cut off";
    // Level 2 follows from the order of the list, where Name comes first.
    EXPECT_EQ(sort->GetFieldLevel(Field("City")), 2);
    EXPECT_EQ(sort->GetFieldAscending(Field("Name")), 0);
    const std::unique_ptr<cUpdateSpec> update = request.GetUpdateSpec();
    EXPECT_EQ(EntryOf(*update, "City"), "\"Rome\"");
    EXPECT_EQ(update->RunsEntryProgram() + update->RunsRecordStep() + update->RunsExitProgram(), 3)
        << "an options byte of 0 sets every update option";
    EXPECT_EQ(Parsed(Pack(6, {{4, "\x07" + Z("")}}), &Session()).GetUpdateSpec()->RunsRecordStep(), 0);

    // No table word is set, so each accessor returns a spec that was built but never given a text.
    // The pointers must not be null, because the loop dereferences them at once.
    const cParsedRequest bare = Parsed(Pack(6, {}), &Session());
    for (const char* field : {"Name", "City"}) {
        EXPECT_EQ(EntryOf(*bare.GetRetrieveSpec(), field), "");
        EXPECT_FALSE(bare.GetSortSpec()->FieldHasEntry(Field(field)));
        EXPECT_EQ(EntryOf(*bare.GetUpdateSpec(), field), "");
    }
}

}  // namespace
