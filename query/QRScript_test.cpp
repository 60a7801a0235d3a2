// Recorded requests and scripts: their stream forms, read back, and damaged
// bytes refused.
#include "query/QRScript.h"

#include "core/StreamTesting.h"
#include "platform/kssclutl/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace streamtesting;

// Builds scripts from lists of strings, writes them to bytes and compares those with layouts
// spelled out by hand, then reads them back. Item, Body and Strings turn scripts into values that
// can be compared whole. Other cases feed handmade streams straight to Read, for an older layout
// and for impossible counts, and one edits the step list without any stream.
std::unique_ptr<cQRScriptItem> Item(std::vector<std::string> strings)
{
    auto item = std::make_unique<cQRScriptItem>();
    for (std::string& text : strings)
        item->AddString(std::move(text));
    return item;
}

Bytes Body(const cPersistentObject& object)
{
    return Written([&](cStreamContext& context) { object.Write(context); });
}

std::vector<std::vector<std::string>> Strings(const cQRScript& script)
{
    std::vector<std::vector<std::string>> all;
    for (size_t i = 0; i < script.Count(); ++i)
        all.push_back(script.At(i).Strings());
    return all;
}

TEST(QRScripts, AScriptWritesItsValuesAndOnlyItsItemsThatHoldStringsAndReadsBackTheSame)
{
    // The classes are registered before ReadRoot has to make a script from a stream.
    RegisterScriptStreamClasses();
    cQRScript script;
    script.SetValueA(7);
    script.SetValueB(9);
    script.Append(Item({"show the records", FieldToken(3), "yes"}));
    script.Append(Item({}));
    // The empty first string still counts as a string, so this item is written while the one above
    // it is left out.
    script.Append(Item({"", "how many are there"}));
    const Bytes body = Body(script);
    // Version 2, the two values, a count of 2 for three appended items, then the first item's
    // version 1 and its count of 3 strings. Only this prefix is compared byte for byte; the round
    // trip covers the rest.
    const Bytes head = Joined({{2}, Le16(7), Le16(9), Le32(2), {1}, Le32(3)});
    ASSERT_GE(body.size(), head.size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + std::ptrdiff_t(head.size())), head);

    std::unique_ptr<cQRScript> read = ReadRoot<cQRScript>(WrittenRoot(script));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetValueA(), 7);
    EXPECT_EQ(read->GetValueB(), 9);
    EXPECT_EQ(Strings(*read), (std::vector<std::vector<std::string>>{
                                  {"show the records", FieldToken(3), "yes"}, {"", "how many are there"}}));
    ExpectEveryTruncationRefused<cQRScript>(WrittenRoot(script));
}

// A field choice is recorded as 0xFF 0xFD and the little-endian word
// 2 x id + 257, which holds no zero byte.
TEST(QRScripts, AFieldTokenIsItsMarkAndTwiceTheIdPlus257)
{
    // Field 3 gives 2 x 3 + 257 = 263, or 0x0107, stored as 07 01; field 200 gives 657, or 0x0291,
    // stored as 91 02. The word is odd, so its low byte is never zero, and 257 keeps the high byte
    // at 1 or more for these ids. Field 127 gives 0x01FF, the last before the high byte grows.
    const struct {
        int16_t field;
        std::string bytes;
    } cases[] = {
        {0, std::string("\xFF\xFD\x01\x01", 4)},
        {3, std::string("\xFF\xFD\x07\x01", 4)},
        {127, std::string("\xFF\xFD\xFF\x01", 4)},
        {200, std::string("\xFF\xFD\x91\x02", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldToken(c.field), c.bytes);
        int16_t read = -1;
        ASSERT_TRUE(ReadFieldToken(c.bytes, read));
        EXPECT_EQ(read, c.field);
    }
    int16_t read = -1;
    EXPECT_FALSE(ReadFieldToken("City", read)) << "a name is no token";
}

TEST(QRScripts, AnItemWithoutStringsIsItsVersionAndACountOfNothing)
{
    EXPECT_EQ(Body(*Item({})), Joined({{1}, Le32(0)}));
}

TEST(QRScripts, AFirstVersionScriptHasNoValuesAndKeepsThoseItHad)
{
    cQRScript script;
    script.SetValueA(5);
    // Version 1 goes straight from the version to the item count, so value A stays at 5. The item
    // without strings is kept on reading; only writing leaves such items out.
    const auto stream = StreamOf(Joined({{1}, Le32(1), {1}, Le32(0)}));
    cStreamContext context(*stream);
    script.Read(context);
    EXPECT_EQ(script.GetValueA(), 5);
    EXPECT_EQ(script.Count(), 1u);
}

TEST(QRScripts, CountsTheBytesCannotHoldAreRefusedBeforeAnythingIsMade)
{
    // The first stream claims 0xFFFFFFFF items and ends there; the second holds one item that
    // claims 0x10000000 strings. Read has to throw on the count itself.
    const Bytes damaged[] = {
        Joined({{2}, Le16(0), Le16(0), Le32(0xFFFFFFFFu)}),
        Joined({{2}, Le16(0), Le16(0), Le32(1), {1}, Le32(0x10000000u)}),
    };
    for (const Bytes& bytes : damaged) {
        cQRScript script;
        script.Append(Item({"kept"}));
        const auto stream = StreamOf(bytes);
        cStreamContext context(*stream);
        EXPECT_THROW(script.Read(context), cStreamException);
    }
}

TEST(QRScripts, StepsAreInsertedAndRemovedByIndexAndEmptyOnesDropped)
{
    cQRScript script;
    script.Append(Item({"a"}));
    script.InsertAt(Item({}), 0);
    // An index past the end appends: 9 with two items present puts "b" last.
    script.InsertAt(Item({"b"}), 9);
    EXPECT_EQ(Strings(script), (std::vector<std::vector<std::string>>{{}, {"a"}, {"b"}}));
    script.RemoveEmptyItems();
    script.RemoveAt(0);
    EXPECT_EQ(Strings(script), (std::vector<std::vector<std::string>>{{"b"}}));
    script.RemoveAt(0);
    EXPECT_EQ(script.Count(), 0u);
}

}  // namespace
