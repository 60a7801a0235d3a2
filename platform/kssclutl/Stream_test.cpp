/*
 * Checks the memory stream and the resource stream by writing known bytes and comparing lengths,
 * positions and contents. The cases cover byte order, growth, short reads, seeking, cutting, and
 * the choice between a given module and the default one. Within a test the steps build on each
 * other, since the position carries over from one call to the next.
 */
#include "platform/kssclutl/Stream.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MemoryStream, NumbersAreLittleEndianAndTheStreamGrows)
{
    cMemoryStream stream(4);
    stream.WriteByte(0x0C);
    stream.WriteWord(0x1234);
    stream.WriteLong(0xA1B2C3D4);
    const char text[] = "more than the initial room";
    stream.Write(text, sizeof text);
    // The three numbers take 1 + 2 + 4 = 7 bytes.
    EXPECT_EQ(stream.GetLength(), 7 + sizeof text);
    const uint8_t expected[] = {0x0C, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1};
    EXPECT_EQ(0, std::memcmp(stream.GetData(), expected, sizeof expected));

    stream.Rewind();
    EXPECT_EQ(stream.ReadByte(), 0x0C);
    EXPECT_EQ(stream.ReadWord(), 0x1234);
    EXPECT_EQ(stream.ReadLong(), 0xA1B2C3D4u);
    char back[sizeof text];
    stream.Read(back, sizeof back);
    EXPECT_STREQ(back, text);
}

TEST(MemoryStream, ShortReadsAndSeeksPastTheEndThrow)
{
    cMemoryStream stream;
    stream.WriteWord(7);
    stream.Seek(1);  // peeking is seeking back
    // The word 7 is stored as 07 00, so its second byte is 0.
    EXPECT_EQ(stream.ReadByte(), 0);
    stream.Seek(0);
    EXPECT_THROW(stream.ReadLong(), cStreamException);
    EXPECT_EQ(stream.GetPosition(), 2u);  // the two bytes there were consumed
    EXPECT_THROW(stream.ReadByte(), cStreamException);
    EXPECT_THROW(stream.Seek(3), cStreamException);
    stream.Seek(2);  // the end itself is a position

    // Writing in the middle overwrites; past the end it grows.
    stream.Seek(1);
    // The bytes are now 07 EE FF, with the position at 3.
    stream.WriteWord(0xFFEE);
    EXPECT_EQ(stream.GetLength(), 3u);
    stream.SetLength(1);
    EXPECT_EQ(stream.GetPosition(), 1u);
    // The cut left 07 alone, so growing gives 07 00 00 00; EE and FF must not come back.
    stream.SetLength(4);
    stream.Rewind();
    EXPECT_EQ(stream.ReadLong(), 7u);  // grown with zero bytes
}

TEST(ResourceStream, CopiesTheResourceBytes)
{
    cMemoryModule module;
    module.AddData(600, 100, {1, 0, 2, 0, 0xFF, 0xFF});
    module.AddData(300, 10000, {});

    cMemoryStream target;
    target.WriteByte(9);
    cResourceStream stream(&module, 100, 600, &target);
    EXPECT_EQ(stream.GetLength(), 6u);
    EXPECT_EQ(stream.ReadWord(), 1);
    EXPECT_EQ(stream.ReadWord(), 2);
    EXPECT_EQ(target.GetLength(), 7u);  // written at the target's position
    // The target holds 09 01 00 02 00 FF FF: its own byte, then the resource.
    EXPECT_EQ(target.GetData()[5], 0xFF);

    EXPECT_EQ(cResourceStream(&module, 10000, 300).GetLength(), 0u);
    // Number 100 exists under type 600 but not under 300.
    EXPECT_THROW(cResourceStream(&module, 100, 300), cResourceException);
    // Expects that no default module is set at this point.
    EXPECT_THROW(cResourceStream(nullptr, 100, 600), cResourceException);
    SetDefaultModule(&module);
    EXPECT_EQ(cResourceStream(nullptr, 100, 600).GetLength(), 6u);
    // The default module is shared state, and `module` is about to go out of scope.
    SetDefaultModule(nullptr);
}

}  // namespace
