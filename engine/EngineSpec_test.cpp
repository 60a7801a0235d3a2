#include "engine/EngineSpec.h"

#include "core/StreamTesting.h"
#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using enginetest::Golden;
using enginetest::SessionTest;
using Bytes = std::vector<uint8_t>;

class EngineSpecs : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        session = CreateDatabase("specs.kdb", {{"Name", eng::fieldtype::kText},
                                               {"City", eng::fieldtype::kText},
                                               {"Age", eng::fieldtype::kNumber}});
        name = FieldAt(*session, 0);
        city = FieldAt(*session, 1);
        age = FieldAt(*session, 2);
    }

    Bytes Written(const cEngineSpec& spec)
    {
        cMemoryStream stream;
        cCatalogStreamContext context(stream, session.get());
        context.WriteObject(&spec, cObjectBody::Written, cObjectNumbering::Registered);
        return Bytes(stream.GetData(), stream.GetData() + stream.GetLength());
    }

    // Reads one object from the bytes, which it must use up.
    template <class T>
    std::unique_ptr<T> ReadBack(const Bytes& bytes)
    {
        const auto stream = streamtesting::StreamOf(bytes);
        cCatalogStreamContext context(*stream, session.get());
        std::unique_ptr<T> spec;
        context.ReadObject(spec);
        EXPECT_EQ(stream->GetPosition(), stream->GetLength());
        return spec;
    }

    eng::FieldId name = 0;
    eng::FieldId city = 0;
    eng::FieldId age = 0;
};

TEST_F(EngineSpecs, TheDatabaseNumbersItsFieldsFromOne)
{
    // The golden bodies name the fields by these ids.
    EXPECT_EQ(name, 1);
    EXPECT_EQ(city, 2);
    EXPECT_EQ(age, 3);
}

TEST_F(EngineSpecs, RetrieveOptionBytesCarryTheFlags)
{
    const struct {
        uint16_t first, second;
        uint8_t byte;
    } cases[] = {{0, 0, 0x00}, {1, 0, 0x01}, {0, 1, 0x02}, {1, 1, 0x03}, {7, 0x100, 0x03}};
    for (const auto& c : cases) {
        cRetrieveSpec spec(session.get());
        spec.SetInverted(c.first);
        spec.SetMatchAny(c.second);
        uint8_t byte = 0xEE;
        spec.WriteOptions(&byte);
        EXPECT_EQ(byte, c.byte) << c.first << "," << c.second;
        cRetrieveSpec read(session.get());
        read.ReadOptions(&c.byte);
        EXPECT_EQ(read.GetInverted(), c.first != 0);
        EXPECT_EQ(read.GetMatchAny(), c.second != 0);
    }
}

TEST_F(EngineSpecs, UpdateOptionBytesCarryTheFlagsInverted)
{
    const struct {
        uint16_t first, second, third;
        uint8_t byte;
    } cases[] = {{1, 1, 1, 0x00}, {0, 0, 0, 0x07}, {1, 0, 1, 0x02}, {0, 1, 1, 0x01}, {1, 1, 0, 0x04}};
    for (const auto& c : cases) {
        cUpdateSpec spec(session.get());
        spec.SetRunsEntryProgram(c.first);
        spec.SetRunsRecordStep(c.second);
        spec.SetRunsExitProgram(c.third);
        uint8_t byte = 0xEE;
        spec.WriteOptions(&byte);
        EXPECT_EQ(byte, c.byte) << c.first << c.second << c.third;
        cUpdateSpec read(session.get());
        read.ReadOptions(&c.byte);
        EXPECT_EQ(read.RunsEntryProgram(), c.first);
        EXPECT_EQ(read.RunsRecordStep(), c.second);
        EXPECT_EQ(read.RunsExitProgram(), c.third);
    }
}

TEST_F(EngineSpecs, OptionCountsAndStreamIdsAreThoseOfTheirClasses)
{
    const struct {
        std::unique_ptr<cEngineSpec> spec;
        uint16_t streamId, kind, options;
    } cases[] = {
        {std::make_unique<cEngineSpec>(session.get()), 2, 0, 0},
        {std::make_unique<cRetrieveSpec>(session.get()), 1, 8, 1},
        {std::make_unique<cSortSpec>(session.get()), 3, 9, 0},
        {std::make_unique<cUpdateSpec>(session.get()), 4, 11, 1},
        {std::make_unique<cExportSpec>(session.get()), 17, 17, 0},
        {std::make_unique<cKind18Spec>(session.get()), 18, 18, 0},
        {std::make_unique<cCopySpec>(session.get()), 19, 19, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.spec->GetStreamId(), c.streamId);
        EXPECT_EQ(c.spec->GetSpecKind(), c.kind) << c.streamId;
        EXPECT_EQ(c.spec->OptionByteCount(), c.options) << c.streamId;
        EXPECT_EQ(c.spec->GetKind(), eng::recordkind::kSpec);
        EXPECT_NE(c.spec->GetHandle(), 0);
    }
    // The stream factories make blank specs without a record.
    cRetrieveSpec blank;
    EXPECT_EQ(blank.GetHandle(), 0);
    EXPECT_EQ(blank.GetSpecKind(), 0);
}

TEST_F(EngineSpecs, StreamFormsAreTheGoldenBytesAndReadBack)
{
    cRetrieveSpec retrieve(session.get());
    retrieve.SetInverted(1);
    retrieve.SetMatchAny(1);
    retrieve.SetFieldText(name, "=Ada");
    EXPECT_EQ(Written(retrieve), Golden("spec-retrieve.bin"));

    cSortSpec sort(session.get());
    sort.SetFieldLevel(city, 1);
    sort.SetFieldAscending(city, 0);
    EXPECT_EQ(Written(sort), Golden("spec-sort.bin"));

    cUpdateSpec update(session.get());
    update.SetRunsEntryProgram(1);
    update.SetRunsExitProgram(1);
    update.SetFieldText(age, "Age + 1");
    EXPECT_EQ(Written(update), Golden("spec-update.bin"));

    const auto readRetrieve = ReadBack<cRetrieveSpec>(Golden("spec-retrieve.bin"));
    ASSERT_TRUE(readRetrieve);
    EXPECT_EQ(readRetrieve->GetSpecKind(), eng::speckind::kRetrieve);
    EXPECT_EQ(readRetrieve->GetInverted(), 1);
    EXPECT_EQ(readRetrieve->GetMatchAny(), 1);
    EXPECT_EQ(Text(*readRetrieve, name), "=Ada");
    EXPECT_EQ(readRetrieve->GetEngineByte(), 0);

    const auto readSort = ReadBack<cSortSpec>(Golden("spec-sort.bin"));
    ASSERT_TRUE(readSort);
    EXPECT_EQ(readSort->ReadFieldEntry(city), (cSortLevel{1, false}));
    EXPECT_EQ(readSort->FieldHasEntry(name), 0);

    const auto readUpdate = ReadBack<cUpdateSpec>(Golden("spec-update.bin"));
    ASSERT_TRUE(readUpdate);
    EXPECT_EQ(readUpdate->RunsEntryProgram(), 1);
    EXPECT_EQ(readUpdate->RunsRecordStep(), 0);
    EXPECT_EQ(readUpdate->RunsExitProgram(), 1);
    EXPECT_EQ(Text(*readUpdate, age), "Age + 1");
}

TEST_F(EngineSpecs, ASpecWhoseIdDoesNotLeadTheBytesStaysEmptyAndReadsNothing)
{
    const auto stream = streamtesting::StreamOf(Golden("spec-sort.bin"));
    cCatalogStreamContext context(*stream, session.get());
    cRetrieveSpec spec;
    spec.Read(context);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_NE(spec.GetHandle(), 0);
    EXPECT_EQ(spec.FieldHasText(name), 0);
    EXPECT_EQ(spec.FieldHasText(city), 0);
}

TEST_F(EngineSpecs, DamagedStreamFormsThrowAndNeverReadPastTheirBytes)
{
    for (const char* file : {"spec-retrieve.bin", "spec-sort.bin", "spec-update.bin"}) {
        const Bytes bytes = Golden(file);
        for (size_t length = 1; length < bytes.size(); ++length)
            EXPECT_THROW(ReadBack<cEngineSpec>(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))),
                         cException)
                << file << " cut after " << length;
    }
    // A retrieve option byte with a bit no flag has.
    Bytes illegal = Golden("spec-retrieve.bin");
    illegal[1] = 0x04;
    EXPECT_THROW(ReadBack<cRetrieveSpec>(illegal), cEngineError);
    // Without the catalog context there is no session to make the specification in.
    const auto stream = streamtesting::StreamOf(Golden("spec-retrieve.bin"));
    cStreamContext plain(*stream);
    cRetrieveSpec spec;
    EXPECT_THROW(spec.Read(plain), cStreamException);
}

TEST_F(EngineSpecs, SortEntriesKeepTheHalfThatIsNotChanged)
{
    cSortSpec sort(session.get());
    // No entry reads as level 1 ascending.
    EXPECT_EQ(sort.ReadFieldEntry(name), (cSortLevel{1, true}));
    sort.SetFieldLevel(name, 3);
    sort.SetFieldAscending(name, 0);
    EXPECT_EQ(sort.GetFieldLevel(name), 3);
    EXPECT_EQ(sort.GetFieldAscending(name), 0);
    sort.SetFieldLevel(name, 2);
    EXPECT_EQ(sort.GetFieldAscending(name), 0);
    EXPECT_EQ(sort.FieldHasEntry(name), 1);

    cString entry;
    sort.cEngineRecord::GetFieldText(name, entry);
    EXPECT_EQ(entry.Bytes(), std::string("\x02\x00" "D\x00", 4));

    // An entry whose level word is 0 is level 1 ascending, whatever follows.
    sort.SetFieldText(city, std::string("\x00\x00" "D\x00", 4));
    EXPECT_EQ(sort.ReadFieldEntry(city), (cSortLevel{1, true}));
    // A missing direction letter reads as ascending.
    sort.SetFieldText(age, std::string("\x04\x00", 2));
    EXPECT_EQ(sort.ReadFieldEntry(age), (cSortLevel{4, true}));
}

TEST_F(EngineSpecs, TextsAreCheckedByTheEngineWhenThereIsOne)
{
    cRetrieveSpec retrieve(session.get());
    uint16_t detail = 9;
    EXPECT_EQ(retrieve.CheckText(name, nullptr, &detail), 0);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(retrieve.CheckText(name, "(Ada", &detail), 0);
    EXPECT_NE(detail, 0);
    EXPECT_EQ(retrieve.CheckText(name, "=Ada", &detail), 0);
    EXPECT_EQ(detail, 0);

    cUpdateSpec update(session.get());
    detail = 9;
    EXPECT_EQ(update.CheckText(age, nullptr, &detail), 0);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(update.CheckText(age, "@ROUND(Age", &detail), 0);
    EXPECT_NE(detail, 0);

    cEngineSpec plain(session.get());
    detail = 9;
    EXPECT_EQ(plain.CheckText(age, "((", &detail), 0);
    EXPECT_EQ(detail, 0);
}

TEST_F(EngineSpecs, TheSpecTextLeadsWithTheOptionByteAndSetsAnotherSpec)
{
    cRetrieveSpec retrieve(session.get());
    retrieve.SetInverted(1);
    retrieve.SetFieldText(city, "=Oslo");
    const eng::Buffer text = retrieve.GetTextHandle();
    ASSERT_GT(text.Size(), 1u);
    EXPECT_EQ(text.Data()[0], 0x01);

    cRetrieveSpec other(session.get());
    uint16_t detail = 9;
    EXPECT_EQ(other.SetTextEx({text.Data(), text.Size()}, &detail), 0);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(Text(other, city), "=Oslo");

    cSortSpec sort(session.get());
    sort.SetFieldLevel(age, 1);
    const eng::Buffer sortText = sort.GetTextHandle();
    cSortSpec sorted(session.get());
    EXPECT_EQ(sorted.SetText({sortText.Data(), sortText.Size()}), 0);
    EXPECT_EQ(sorted.GetFieldLevel(age), 1);
    EXPECT_EQ(sorted.FieldHasEntry(name), 0);
}

TEST_F(EngineSpecs, CopiesTakeEntriesFlagsAndCatalogWord)
{
    cUpdateSpec source(session.get());
    source.SetRunsEntryProgram(1);
    source.SetCatalogWord(12);
    source.SetFieldText(age, "Age * 2");
    cUpdateSpec copy(session.get());
    copy.SetRunsExitProgram(1);
    copy.SetFieldText(name, "stale");
    copy.CopySpecFrom(source);
    EXPECT_EQ(copy.RunsEntryProgram(), 1);
    EXPECT_EQ(copy.RunsExitProgram(), 0);
    EXPECT_EQ(copy.GetCatalogWord(), 12);
    EXPECT_EQ(Text(copy, age), "Age * 2");
    EXPECT_EQ(copy.FieldHasText(name), 0);

    copy.Clear();
    EXPECT_EQ(copy.RunsEntryProgram(), 0);
    EXPECT_EQ(copy.FieldHasText(age), 0);
}

TEST_F(EngineSpecs, CopySpecsKeepTargetFieldsInDecimal)
{
    cCopySpec copy(session.get());
    copy.SetFieldNumber(name, 12);
    copy.SetFieldNumber(city, 0);
    EXPECT_EQ(Text(copy, name), "12");
    EXPECT_EQ(Text(copy, city), "0");
}

TEST_F(EngineSpecs, SpecsOfTheCurrentUserAreUsable)
{
    cRetrieveSpec spec(session.get());
    spec.SetFieldText(name, "=Ada");
    EXPECT_EQ(spec.GetDependencies(), 0);
    EXPECT_EQ(spec.IsUsable(), 1);
}

}  // namespace
