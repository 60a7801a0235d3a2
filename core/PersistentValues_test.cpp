#include "core/PersistentValues.h"

#include "core/Constants.h"
#include "core/StreamTesting.h"
#include "platform/kssclutl/MemoryModule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace streamtesting;

TEST(PersistentValues, BodiesHaveTheirBytes)
{
    const cPersistentPoint point(3, -2);
    const cPersistentRect rect(1, 2, -3, 0x01020304);
    const cPersistentString text("Hi");
    const cPersistentString null;
    const cPersistentString empty("");
    struct Case {
        const char* value;
        const cPersistentObject& object;
        Bytes bytes;
    };
    const Case cases[] = {
        {"point", point, {0xF8, 0x30, 0x01, 0x00, 0x80, 0x01, 0x03, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"rect",
         rect,
         {0xF8, 0x2F, 0x01, 0x00, 0x80, 0x01, 1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}},
        {"string", text, {0xF8, 0x2D, 0x01, 0x00, 0x80, 0x01, 0x02, 0x00, 'H', 'i'}},
        {"null string", null, {0xF8, 0x2D, 0x01, 0x00, 0x80, 0x01, 0x00, 0x00, 0x01, 0x00}},
        {"empty string", empty, {0xF8, 0x2D, 0x01, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrittenRoot(c.object), c.bytes) << c.value;
        ExpectEveryTruncationRefused<cPersistentObject>(c.bytes);
    }
}

TEST(PersistentValues, ReadBackEqualToWhatWasWritten)
{
    const cPersistentPoint point(-7, 123456789);
    EXPECT_EQ(*ReadRoot<cPersistentPoint>(WrittenRoot(point)), point);
    const cPersistentRect rect(-1, -2, 30000, 400000);
    EXPECT_EQ(*ReadRoot<cPersistentRect>(WrittenRoot(rect)), rect);

    const std::string withZero("a\0b\xE9", 4);
    struct Case {
        cPersistentString string;
        bool null;
    };
    const Case cases[] = {
        {cPersistentString(), true},
        {cPersistentString(nullptr), true},
        {cPersistentString(""), false},
        {cPersistentString(cString(withZero)), false},
        {cPersistentString(cString(std::string(300, 'x'))), false},
    };
    for (const Case& c : cases) {
        const auto read = ReadRoot<cPersistentString>(WrittenRoot(c.string));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->IsNull(), c.null);
        EXPECT_EQ(read->Bytes(), c.string.Bytes());
    }
}

TEST(PersistentValues, StringsKnowWhetherTheyWereGivenAText)
{
    cPersistentString string;
    EXPECT_TRUE(string.IsNull());
    string.Assign("");
    EXPECT_FALSE(string.IsNull());
    string.Assign(nullptr);
    EXPECT_TRUE(string.IsNull());
    string.CopyFrom(cString("abc"));
    EXPECT_EQ(string, "abc");
    const cPersistentString copy(string);
    EXPECT_FALSE(copy.IsNull());
    EXPECT_EQ(copy, "abc");
    string = cPersistentString();
    EXPECT_TRUE(string.IsNull());

    cMemoryModule module;
    module.AddString(-1, 77, "from the library");
    module.AddString(12, 3, "by group");
    EXPECT_EQ(cPersistentString(uint16_t(77), &module), "from the library");
    EXPECT_EQ(cPersistentString(int16_t(12), 3, &module), "by group");
    EXPECT_TRUE(cPersistentString(cString()).IsA("cString"));
}

TEST(PersistentValues, LongTextsAreStoredCutToTheLengthWord)
{
    const cPersistentString huge(cString(std::string(70000, 'y')));
    const auto read = ReadRoot<cPersistentString>(WrittenRoot(huge));
    EXPECT_EQ(read->Length(), 0xFFFF);
}

TEST(PersistentValues, ReadersTakeAnyVersionByte)
{
    const Bytes point = {0xF8, 0x30, 0x01, 0x00, 0x80, 0x09, 0x05, 0, 0, 0, 0x06, 0, 0, 0};
    EXPECT_EQ(*ReadRoot<cPersistentPoint>(point), cPersistentPoint(5, 6));
    const Bytes text = {0xF8, 0x2D, 0x01, 0x00, 0x80, 0x00, 0x01, 0x00, 'Z'};
    EXPECT_EQ(*ReadRoot<cPersistentString>(text), "Z");
}

}  // namespace
