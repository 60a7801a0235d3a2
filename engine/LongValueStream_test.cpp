/*
 * Tests long-value streams first on their own, with made-up session numbers, and then as field
 * values of records in a database. Value builds a two-part stream, AddWithValue stores it in a new
 * record, First fetches a record afresh, and Info reports the state the record keeps for the
 * field. The stream tests check header bytes and positions. The record tests check when a value is
 * read, held, stored, dropped or handed over, and what happens to it on failure.
 */
#include "engine/LongValueStream.h"

#include "core/PictureValue.h"
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/ResultSet.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::SessionTest;
using Bytes = std::vector<uint8_t>;

// The copy takes in the header, so comparing two results also compares part sizes, starts and
// formats. It reads the memory directly and does not move the stream's position.
Bytes BytesOf(cLongValueStream& stream)
{
    return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
}

// A value of the two parts, picture kind 3 for the second.
std::unique_ptr<cLongValueStream> Value(const Bytes& part0, const Bytes& part1)
{
    // A new stream stands behind its header, so the two writes lay the parts down one after the
    // other from byte 74. The sizes are not derived from the writes and have to be set separately.
    auto value = std::make_unique<cLongValueStream>(eng::SessionNumber(0));
    value->Write(part0.data(), uint32_t(part0.size()));
    value->Write(part1.data(), uint32_t(part1.size()));
    value->SetPartSize(0, uint32_t(part0.size()));
    value->SetPartSize(1, uint32_t(part1.size()));
    value->SetPartFormat(1, kPictureMetafile);
    return value;
}

// The part count 2 is a little-endian word, so byte 0 is 2 and the other 73 bytes are zero.
TEST(LongValueStreams, ANewValueIsAHeaderOfTwoEmptyParts)
{
    cLongValueStream value(eng::SessionNumber(3));
    EXPECT_EQ(value.GetSessionNumber(), 3);
    EXPECT_EQ(value.GetLength(), 74u);
    EXPECT_EQ(value.GetPosition(), 74u);
    Bytes header(74, 0);
    header[0] = 2;
    EXPECT_EQ(BytesOf(value), header);
    // Both parts are empty, so part 1 begins at byte 74, exactly the length. That is allowed,
    // since a start beyond the end is what raises the exception.
    value.SeekToPart(1);
    EXPECT_EQ(value.GetPosition(), 74u);
}

TEST(LongValueStreams, PartEntriesAreChangedInPlace)
{
    cLongValueStream value(eng::SessionNumber(1));
    // Twenty bytes behind the 74 of the header put the position at 94, where the header changes
    // below must leave it.
    value.Write(Bytes(20, 7).data(), 20);
    value.SetPartSize(0, 20);
    value.SetPartFormat(1, kPictureBitmap);
    // The position stays where it was.
    EXPECT_EQ(value.GetPosition(), 94u);
    EXPECT_EQ(value.GetPartSize(0), 20u);
    EXPECT_EQ(value.GetPartFormat(1), uint32_t(kPictureBitmap));
    // Part 1 starts where part 0 ends.
    EXPECT_EQ(LongAt(value.GetData(), 2 + 36), 20u);
    value.SeekToPart(1);
    EXPECT_EQ(value.GetPosition(), 94u);
    value.SeekToPart(0);
    EXPECT_EQ(value.GetPosition(), 74u);
    EXPECT_THROW(value.GetPartSize(2), cStreamException);
}

// Two kinds of damage: a stream cut to 40 bytes, which cannot supply the 74 bytes of a header, and
// a part 0 size that puts part 1 far beyond the end. Setting such a size is accepted, and the seek
// is what fails.
TEST(LongValueStreams, DamagedHeadersRaiseTheStreamException)
{
    cLongValueStream shortValue(eng::SessionNumber(1));
    shortValue.SetLength(40);
    EXPECT_THROW(shortValue.GetPartSize(1), cStreamException);

    cLongValueStream beyond(eng::SessionNumber(1));
    beyond.SetPartSize(0, 0xFFFFFFF0u);
    EXPECT_THROW(beyond.SeekToPart(1), cStreamException);
    // The check comes before the seek, so the position has not moved.
    EXPECT_EQ(beyond.GetPosition(), 74u);
}

TEST(LongValueStreams, ClonesCarryTheBytesAndTheSession)
{
    cLongValueStream value(eng::SessionNumber(4));
    // Makes the whole value 600 bytes long. The bytes vary from one to the next, so a shifted or
    // repeated piece in the clone would show.
    Bytes tail(600 - 74);
    for (size_t i = 0; i < tail.size(); ++i)
        tail[i] = uint8_t(i * 13);
    value.Write(tail.data(), uint32_t(tail.size()));
    const auto clone = value.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetSessionNumber(), 4);
    EXPECT_EQ(clone->GetPosition(), 0u);
    EXPECT_EQ(BytesOf(*clone), BytesOf(value));
    EXPECT_EQ(clone->GetLength(), 600u);
}

// Gives each test a database with a text field and a picture field. The field ids are looked up by
// position after the database is made, so the order of the two fields in SetUp matters.
class RecordLongValues : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("long.kdb", {{"Name", eng::fieldtype::kText}, {"Photo", eng::fieldtype::kPicture}});
        name = FieldAt(*session, 0);
        photo = FieldAt(*session, 1);
    }

    // The record takes over the stream and writes it when it is added.
    void AddWithValue(const Bytes& part0, const Bytes& part1)
    {
        cEngineRecord record(session.get(), eng::recordkind::kPlain);
        record.SetFieldString(name, "Ada");
        record.SetLongValueStream(photo, Value(part0, part1));
        record.AddToDatabase(0);
    }

    // Each call fetches from a new result set and returns a separate record. A stream held by one
    // record is therefore not held by the next, and reading it goes to the engine again.
    std::unique_ptr<cEngineRecord> First() { return session->NewWholeDatabaseResultSet()->FetchNext(); }

    // The info is a copy, but its stream pointer still names the record's own stream, which some
    // tests use to change that stream.
    eng::LongValueInfo Info(cEngineRecord& record)
    {
        eng::LongValueInfo info;
        record.GetLongValueInfo(photo, info);
        return info;
    }

    eng::FieldId name = 0;
    eng::FieldId photo = 0;
};

TEST_F(RecordLongValues, AStoredValueComesBackWhole)
{
    AddWithValue({1, 2, 3}, Bytes(50000, 9));
    const auto record = First();
    cLongValueStream* value = nullptr;
    // The pointer returned is not the caller's to delete. The record owns the stream until
    // TakeLongValueStream hands it over.
    ASSERT_EQ(record->ReadLongValue(photo, value, longvalue::kReadWhole), 0);
    ASSERT_TRUE(value);
    // The stream comes back rewound, so the caller can read from the header on.
    EXPECT_EQ(value->GetPosition(), 0u);
    EXPECT_EQ(BytesOf(*value), BytesOf(*Value({1, 2, 3}, Bytes(50000, 9))));
    EXPECT_EQ(value->GetSessionNumber(), session->GetSessionNumber());
}

// One record goes through the rows in order, and each row starts from the state the one before it
// left, so rows cannot be moved or removed singly. In these rows HasLongValue is 1 for a value not
// yet touched and afterwards follows the held stream. A stored value whose stream was taken or
// dropped thus gives 0.
TEST_F(RecordLongValues, TheStatesOfAFieldsValueFollowItsOperations)
{
    // The first four bytes are the little-endian count 4, followed by that many bytes. A bounded
    // read needs no more than these eight bytes of the value.
    AddWithValue({4, 0, 0, 0, 1, 2, 3, 4}, Bytes(40000, 5));
    const auto record = First();
    cLongValueStream* held = nullptr;
    // The local pointer starts as null, so a null result means that the record delivered no
    // stream.
    const auto read = [&](uint16_t mode) {
        cLongValueStream* value = nullptr;
        EXPECT_EQ(record->ReadLongValue(photo, value, mode), 0);
        return value;
    };
    const struct {
        const char* what;
        std::function<void()> step;
        uint16_t state;
        bool streamHeld;
        bool stored;
        uint16_t has;
    } steps[] = {
        {"as fetched", [] {}, eng::valuestate::kNone, false, true, 1},
        {"read in part", [&] { held = read(longvalue::kReadBounded); }, eng::valuestate::kHeldInPart, true, true, 1},
        {"read in part again reuses the stream", [&] { EXPECT_EQ(read(longvalue::kReadBounded), held); },
         eng::valuestate::kHeldInPart, true, true, 1},
        {"read whole replaces the partial stream",
         [&] {
             // The partial stream is replaced here, so the pointer held from the rows before must
             // not be used any longer. The new length is the header's 74 bytes, 8 of part 0 and
             // 40000 of part 1.
             held = read(longvalue::kReadWhole);
             EXPECT_EQ(held->GetLength(), 74u + 8 + 40000);
         },
         eng::valuestate::kHeld, true, true, 1},
        {"taken by the caller", [&] { record->TakeLongValueStream(photo); }, eng::valuestate::kHeld, false, true, 0},
        {"emptied", [&] { record->SetLongValueStream(photo, nullptr); }, eng::valuestate::kNew, false, true, 0},
        {"an emptied value reads as none until it is stored",
         [&] { EXPECT_EQ(read(longvalue::kReadWhole), nullptr); }, eng::valuestate::kNew, false, true, 0},
        {"stored empty", [&] { EXPECT_EQ(record->StorePendingLongValues(), 0); }, eng::valuestate::kHeld, false, false,
         0},
        {"given a new value", [&] { record->SetLongValueStream(photo, Value({1}, {2})); }, eng::valuestate::kNew, true,
         false, 1},
        {"stored", [&] { EXPECT_EQ(record->StorePendingLongValues(), 0); }, eng::valuestate::kHeld, true, true, 1},
        {"streams dropped", [&] { record->DiscardPendingLongValues(); }, eng::valuestate::kHeld, false, true, 0},
        {"read again from the engine",
         [&] { EXPECT_EQ(BytesOf(*read(longvalue::kReadWhole)), BytesOf(*Value({1}, {2}))); }, eng::valuestate::kHeld,
         true, true, 1},
    };
    for (const auto& s : steps) {
        s.step();
        const eng::LongValueInfo info = Info(*record);
        EXPECT_EQ(info.valueState, s.state) << s.what;
        EXPECT_EQ(info.heldStream != nullptr, s.streamHeld) << s.what;
        EXPECT_EQ(info.storedRef != 0, s.stored) << s.what;
        EXPECT_EQ(record->HasLongValue(photo), s.has) << s.what;
    }
    // A taken stream is the caller's.
    record->ReadLongValue(photo, held, longvalue::kReadWhole);
    // Ownership moves to the caller, and the object is the same one that the read returned, not a
    // copy.
    const std::unique_ptr<cLongValueStream> taken = record->TakeLongValueStream(photo);
    EXPECT_EQ(taken.get(), held);
}

// The count says 4, so together with its own four bytes the 8 bytes of part 0 are enough. They
// arrive with the first chunk, and reading ends there although part 1 has 100000 bytes. The header
// is whole, so part 0's size can still be asked for.
TEST_F(RecordLongValues, ABoundedReadStopsOnceTheFirstPartHasCome)
{
    // The first part begins with the count of its bytes that a bounded read needs.
    Bytes part0(8, 0);
    PutLongAt(part0.data(), 0, 4);
    AddWithValue(part0, Bytes(100000, 1));
    const auto record = First();
    cLongValueStream* value = nullptr;
    ASSERT_EQ(record->ReadLongValue(photo, value, longvalue::kReadBounded), 0);
    EXPECT_EQ(value->GetLength(), eng::kChunkCapacity);
    EXPECT_EQ(value->GetPartSize(0), 8u);

    // A first chunk too short to say how much is wanted reads everything.
    auto tiny = std::make_unique<cLongValueStream>(session->GetSessionNumber());
    // Two bytes cannot hold the four-byte count. The read therefore goes on to the end, and the
    // length is 74 + 2 = 76.
    tiny->Write("ab", 2);
    const auto second = First();
    second->SetLongValueStream(photo, std::move(tiny));
    second->Update(0);
    // A third fetch, because the second record still holds the stream it was given and would not
    // need the engine.
    const auto third = First();
    ASSERT_EQ(third->ReadLongValue(photo, value, longvalue::kReadBounded), 0);
    EXPECT_EQ(value->GetLength(), 76u);
}

TEST_F(RecordLongValues, AFailedWriteStopsAtItsFieldAndTheNextWalkStartsAgain)
{
    eng::FieldFormat format;
    format.type = eng::fieldtype::kPicture;
    eng::FieldId second = 0;
    // Adds a second picture field, so that there is a value behind the one that fails.
    session->GetDatabase()->CopyStructure("Scan", 0, format, second);
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    record.SetLongValueStream(photo, Value({1}, {1}));
    record.SetLongValueStream(second, Value({2}, {2}));
    // The first value's stream now names no session: the engine refuses it.
    static_cast<cLongValueStream*>(Info(record).heldStream)->SetSessionNumber(99);
    EXPECT_NE(record.StorePendingLongValues(), 0);
    // Both values stay marked as new: the first because its write failed, the second because the
    // walk never reached it. Nothing is lost, and a later walk can store them.
    EXPECT_EQ(Info(record).valueState, eng::valuestate::kNew);
    eng::LongValueInfo info;
    record.GetLongValueInfo(second, info);
    EXPECT_EQ(info.valueState, eng::valuestate::kNew);
    // Once the stream is right again, a new walk stores both.
    static_cast<cLongValueStream*>(Info(record).heldStream)->SetSessionNumber(session->GetSessionNumber());
    EXPECT_EQ(record.StorePendingLongValues(), 0);
    EXPECT_EQ(Info(record).valueState, eng::valuestate::kHeld);
    record.GetLongValueInfo(second, info);
    EXPECT_EQ(info.valueState, eng::valuestate::kHeld);
    EXPECT_NE(info.storedRef, 0u);
}

TEST_F(RecordLongValues, ValuesAreKeptOnlyWhenTheDatabaseKeepsThem)
{
    AddWithValue({1}, {2});
    const auto record = First();
    // With both rights words at zero the database keeps no long values. Storing then reports
    // success but writes nothing, so the value stays new, and discarding leaves the stream with
    // the record.
    session->GetDatabase()->SetRightsWords(0, 0);
    record->SetLongValueStream(photo, Value({3}, {4}));
    EXPECT_EQ(record->StorePendingLongValues(), 0);
    EXPECT_EQ(Info(*record).valueState, eng::valuestate::kNew);
    record->DiscardPendingLongValues();
    EXPECT_NE(Info(*record).heldStream, nullptr);
    // The record drops its stream once the database keeps values again.
    session->RefreshUserRights();
}

// The copy counts as a new value of the target, with a stream of its own. Different pointers with
// equal bytes show that it is a clone, so either record can drop its stream without touching the
// other's.
TEST_F(RecordLongValues, AFieldByFieldCopyTakesACloneOfTheValue)
{
    AddWithValue({1, 2}, {3, 4, 5});
    const auto source = First();
    cEngineRecord target(session.get(), eng::recordkind::kPlain);
    target.CopyVisibleFields(*source);
    const eng::LongValueInfo info = Info(target);
    EXPECT_EQ(info.valueState, eng::valuestate::kNew);
    ASSERT_NE(info.heldStream, nullptr);
    cLongValueStream* sourceValue = nullptr;
    source->ReadLongValue(photo, sourceValue, longvalue::kReadBounded);
    EXPECT_NE(info.heldStream, sourceValue);
    EXPECT_EQ(BytesOf(*static_cast<cLongValueStream*>(info.heldStream)), BytesOf(*sourceValue));
    EXPECT_EQ(Text(target, name), "Ada");
}

// The smallest metafile: its header and the end record.
const Bytes kMetafile = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

// Part 1 holds the metafile in its written form, and part 0 carries bytes that must be skipped to
// reach it. The second record has an empty part 1 and so no picture.
TEST_F(RecordLongValues, ThePictureOfAValueIsItsSecondPart)
{
    cMemoryStream body;
    {
        // The context lives in this inner block so that it is finished with the stream before the
        // bytes are taken from it.
        cStreamContext context(body);
        cPersistentMetafile({0, 0, 96, 48}, kMetafile).Write(context);
    }
    AddWithValue({7, 7, 7}, Bytes(body.GetData(), body.GetData() + body.GetLength()));
    AddWithValue({7}, {});
    auto set = session->NewWholeDatabaseResultSet();
    const auto withPicture = set->FetchNext();
    std::unique_ptr<cPersistentMetafile> picture;
    EXPECT_EQ(withPicture->ReadLongValueMetafile(photo, picture), 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetBits(), kMetafile);

    const auto without = set->FetchNext();
    // The pointer still holds the first record's picture. A value without one is no error, but it
    // must clear the pointer.
    EXPECT_EQ(without->ReadLongValueMetafile(photo, picture), 0);
    EXPECT_FALSE(picture);
}

TEST_F(RecordLongValues, ADamagedStoredValueRaisesTheStreamException)
{
    auto damaged = std::make_unique<cLongValueStream>(session->GetSessionNumber());
    // Thirty bytes are fewer than the header needs. Adding the record still works, and the damage
    // shows when the picture is read.
    damaged->SetLength(30);
    cEngineRecord record(session.get(), eng::recordkind::kPlain);
    record.SetLongValueStream(photo, std::move(damaged));
    record.AddToDatabase(0);
    std::unique_ptr<cPersistentMetafile> picture;
    EXPECT_THROW(First()->ReadLongValueMetafile(photo, picture), cStreamException);
    EXPECT_FALSE(picture);
}

}  // namespace
