/*
 * Checks the report sort specification against a small database, from single entries up to the
 * finished sort text. Entries are set through SetEntry, or emptied through SetFieldText, and then
 * read back either one by one or as the bytes of GetTextHandle. Expected bytes are put together
 * from 16-bit words and terminated letters, so order, letters and terminators are compared
 * exactly. Database and derived fields are both used, since they are stored in different places.
 */
#include "engine/ReportSortSpec.h"

#include "core/StreamTesting.h"
#include "engine/EngineError.h"
#include "engine/SessionTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::SessionTest;
using streamtesting::Joined;
using streamtesting::Le16;
using Bytes = std::vector<uint8_t>;

class ReportSortSpecs : public SessionTest {
protected:
    // The base set-up must run before the database is created. The database field ids used below,
    // 2 to 7, have to be among these eight fields.
    void SetUp() override
    {
        SessionTest::SetUp();
        std::vector<std::pair<std::string, uint16_t>> fields;
        for (int i = 1; i <= 8; ++i)
            fields.push_back({"Field" + std::to_string(i), eng::fieldtype::kText});
        session = CreateDatabase("report.kdb", fields);
    }

    // Copies the bytes out, because the engine buffer ends with this function.
    static Bytes SortText(cReportSortSpec& spec)
    {
        const eng::Buffer text = spec.GetTextHandle();
        return Bytes(text.Data(), text.Data() + text.Size());
    }

    static Bytes Letters(const char* letters)
    {
        const std::string text(letters);
        Bytes bytes(text.begin(), text.end());
        bytes.push_back(0);
        return bytes;
    }
};

TEST_F(ReportSortSpecs, EntriesCarryTheLevelByteAndTheirLetters)
{
    // The level and the letters are separate literals because a hex escape takes in every hex
    // digit that follows: "\x01A" would be the single byte 1A.
    const struct {
        uint8_t level;
        uint16_t ascending;
        char option;
        std::string text;
    } cases[] = {
        {1, 1, 0, "\x01" "A"},
        {2, 0, 0, "\x02" "D"},
        {1, 1, 'K', "\x01" "AK"},
        {3, 0, 'K', "\x03" "DK"},
        {1, 0, 'M', "\x01" "M"},
        {2, 1, 'Y', "\x02" "Y"},
    };
    for (const auto& c : cases) {
        cReportSortSpec spec(session.get());
        // Field 4 goes through the engine record; -1 and -160 are the two ends of the derived
        // table.
        for (const eng::FieldId field : {eng::FieldId(4), eng::FieldId(-1), eng::FieldId(-160)}) {
            spec.SetEntry(field, c.level, c.ascending, c.option);
            EXPECT_EQ(spec.GetFieldText(field).Bytes(), c.text) << field;
            EXPECT_EQ(spec.GetFieldLength(field), c.text.size()) << field;
            EXPECT_EQ(spec.HasEntry(field), 1);
        }
    }
}

// Entries are set out of order to show that the level decides. In the mixed case the sort keys are
// 0x1FFFE, 0x2FF60 and 0x30005, so the fields come out as -2, -160, 5.
TEST_F(ReportSortSpecs, TheSortTextOrdersEntriesByLevel)
{
    const struct {
        const char* what;
        std::vector<std::tuple<eng::FieldId, uint8_t, uint16_t, char>> entries;
        Bytes text;
    } cases[] = {
        {"no entries", {}, Le16(0)},
        {"a month break on a derived field", {{-1, 1, 1, 'M'}}, Joined({Le16(0xFFFF), Letters("M"), Le16(0)})},
        {"two levels given in reverse",
         {{7, 2, 0, 0}, {3, 1, 1, 0}},
         Joined({Le16(3), Letters("A"), Le16(7), Letters("D"), Le16(0)})},
        {"database and derived fields mixed",
         {{-2, 1, 0, 'K'}, {5, 3, 1, 0}, {-160, 2, 1, 'Y'}},
         Joined({Le16(uint16_t(-2)), Letters("DK"), Le16(uint16_t(-160)), Letters("Y"), Le16(5), Letters("A"), Le16(0)})},
        // Within one level the 16-bit field ids decide: database fields first.
        {"one level shared", {{-1, 1, 1, 0}, {2, 1, 1, 0}}, Joined({Le16(2), Letters("A"), Le16(0xFFFF), Letters("A"), Le16(0)})},
    };
    for (const auto& c : cases) {
        cReportSortSpec spec(session.get());
        for (const auto& [field, level, ascending, option] : c.entries)
            spec.SetEntry(field, level, ascending, option);
        EXPECT_EQ(SortText(spec), c.text) << c.what;
    }
}

TEST_F(ReportSortSpecs, DerivedIdsOutsideTheTableAreRefused)
{
    cReportSortSpec spec(session.get());
    // The first id past the table, one further out, and the lowest 16-bit value.
    for (const eng::FieldId field : {eng::FieldId(-161), eng::FieldId(-1000), eng::FieldId(-32768)}) {
        try {
            spec.SetEntry(field, 1, 1, 0);
            FAIL() << field;
        } catch (const cEngineError& error) {
            EXPECT_EQ(error.GetStatus(), eng::status::kNoMemory);
        }
        EXPECT_THROW(spec.GetFieldText(field), cEngineError);
        EXPECT_THROW(spec.GetFieldLength(field), cEngineError);
    }
    // The refused entries left nothing behind, and building the text does not itself step past
    // -160.
    EXPECT_EQ(SortText(spec), Le16(0));
}

// An emptied entry must vanish from both stores: field 2 in the engine record, and field -5 in a
// table slot that still exists but holds an empty string.
TEST_F(ReportSortSpecs, EmptiedEntriesLeaveTheSortText)
{
    cReportSortSpec spec(session.get());
    spec.SetEntry(2, 1, 1, 0);
    spec.SetEntry(-5, 2, 1, 0);
    spec.SetFieldText(2, "");
    spec.SetFieldText(-5, "");
    EXPECT_EQ(spec.HasEntry(2), 0);
    EXPECT_EQ(spec.HasEntry(-5), 0);
    EXPECT_EQ(SortText(spec), Le16(0));
}

}  // namespace
