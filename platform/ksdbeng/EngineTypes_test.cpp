/*
 * Pins the byte layout of EntryRequest and the whole-or-nothing rule of its text setters. One test
 * writes through the setters and looks at the raw bytes; the other pairs each text setter with its
 * getter and tries lengths at and just over the limit.
 */
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace eng {
namespace {

TEST(EntryRequestRecord, KeepsEachFieldAtItsPlace)
{
    EntryRequest request(entryop::kSetFieldState);
    ASSERT_TRUE(request.SetName("MEMBER"));
    ASSERT_TRUE(request.SetSecondName("OLD"));
    ASSERT_TRUE(request.SetGroupName("Staff"));
    request.Data()[0] = 0xD0;
    request.SetSlot(3);
    request.SetArgument(0x1234);
    request.SetValue(0x56);
    const uint8_t* bytes = request.Bytes();
    // The compared lengths count the terminator too: 6 letters and a zero make 7.
    EXPECT_EQ(std::memcmp(bytes + 0, "MEMBER", 7), 0);
    EXPECT_EQ(bytes[21], 0xD0);
    EXPECT_EQ(bytes[40], 3);
    EXPECT_EQ(bytes[41], 13);
    EXPECT_EQ(bytes[42], 0);
    // 0x1234 is stored low byte first: 0x34 at 43, 0x12 at 44.
    EXPECT_EQ(bytes[43], 0x34);
    EXPECT_EQ(bytes[44], 0x12);
    EXPECT_EQ(bytes[45], 0x56);
    EXPECT_EQ(std::memcmp(bytes + 46, "OLD", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 67, "Staff", 6), 0);
    // The slot byte and the group byte of the data are one byte.
    EXPECT_EQ(request.Data()[entries::kGroupByte], 3);
}

TEST(EntryRequestRecord, TakesANameWholeOrNotAtAll)
{
    using Setter = bool (EntryRequest::*)(std::string_view);
    using Getter = std::string_view (EntryRequest::*)() const;
    const struct {
        Setter set;
        Getter get;
        // The longest text that fits: the field's size less its terminator, 21 - 1 or 35 - 1.
        size_t room;
    } fields[] = {
        {&EntryRequest::SetName, &EntryRequest::NameText, 20},
        {&EntryRequest::SetSecondName, &EntryRequest::SecondNameText, 20},
        {&EntryRequest::SetGroupName, &EntryRequest::GroupNameText, 34},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.room);
        EntryRequest request;
        const std::string fits(field.room, 'A');
        EXPECT_TRUE((request.*field.set)(fits));
        EXPECT_EQ((request.*field.get)(), fits);
        EXPECT_FALSE((request.*field.set)(std::string(field.room + 1, 'B')));
        // The length is given because a bare literal would end at its zero byte and pass as "A".
        EXPECT_FALSE((request.*field.set)(std::string_view("A\0B", 3)));
        EXPECT_EQ((request.*field.get)(), fits);
        // After a full-length name, none of the old letters may show through.
        EXPECT_TRUE((request.*field.set)("C"));
        EXPECT_EQ((request.*field.get)(), "C");
    }
    // The record around the fields is untouched by a long name.
    EntryRequest request(entryop::kRead);
    // 200 characters would overrun the whole 102-byte record, not just the name field.
    EXPECT_FALSE(request.SetName(std::string(200, 'x')));
    EXPECT_EQ(request.Operation(), entryop::kRead);
    EXPECT_EQ(request.Data()[0], 0);
}

}  // namespace
}  // namespace eng
