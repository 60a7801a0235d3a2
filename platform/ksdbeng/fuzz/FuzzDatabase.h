// The database the engine's text fuzz targets read their inputs against:
// made once for a run, in a scratch folder of its own that goes with the
// run, with a field of every type under a plain name and a few records
// holding values of each kind, empty ones among them. Also the one way the
// targets compute a formula: as a derived field on a record, of a merge or
// of a report.
//
// The engine's answers to an input are its own to choose; what the targets
// report is a crash, a hang, a sanitizer's finding or a broken promise of
// the engine's contract, through Require.
#pragma once

#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/ScratchDirectory.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::fuzz {

// Ends the run with the input that broke `what`, for libFuzzer to keep.
inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The text of an input up to its first zero byte: what a C string holds.
inline std::string_view InputText(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
}

struct FieldSpec {
    const char* name;
    uint16_t type;
};

inline constexpr FieldSpec kFields[] = {
    {"Name", fieldtype::kText},    {"City", fieldtype::kText},       {"Salary", fieldtype::kNumber},
    {"Price", fieldtype::kMoney},  {"Hired", fieldtype::kDate},      {"Start", fieldtype::kTime},
    {"Active", fieldtype::kYesNo}, {"Tags", fieldtype::kKeyword},    {"Photo", fieldtype::kPicture},
};
inline constexpr size_t kFieldCount = std::size(kFields);

// Texts typed into the fields in the order above (the picture has none).
inline const std::vector<std::array<const char*, kFieldCount - 1>> kRows = {
    {"Smith", "Boston", "40000", "12.5", "3/5/1994", "9:00", "Y", "red; blue"},
    {"Smyth", "Chicago", "55000", "100", "3/28/1994", "13:30", "N", "red"},
    {"McDonald", "", "-7", "99.995", "12/31/1993", "17:45:30", "Y", "green"},
    {"", "Paris", "", "", "", "", "", ";;"},
};

class FuzzDatabase {
public:
    explicit FuzzDatabase(const std::string& owner) : folder_(owner)
    {
        Require(EngStartup() == 0, "the engine starts");
        EngineParamBlock block;
        (folder_.path() / "fuzz.kdb").string().copy(block.databasePath, sizeof block.databasePath - 1);
        Require(EngOpenSession(&block, sn_, nullptr) == 0 && EngCreateDatabase(sn_) == 0 &&
                    EngUnlockExclusive(sn_) == 0,
                "the database is made");
        for (const FieldSpec& spec : kFields) {
            FieldFormat format;
            format.type = spec.type;
            FieldId id = 0;
            Require(EngCopyStructure(sn_, spec.name, 0, format, id) == 0, "a field is made");
            fields_.push_back(id);
        }
        for (const auto& row : kRows) {
            RecordHandle h = 0;
            Require(EngNewRecord(sn_, h, recordkind::kData) == 0, "a record is made");
            for (size_t i = 0; i < row.size(); ++i)
                Require(EngPutFieldText(sn_, h, fields_[i], row[i]) == 0, "a value is typed");
            Require(EngAddRecord(sn_, h, 0) == 0, "a record is added");
            records_.push_back(h);
        }
        RecordHandle blank = 0;
        Require(EngNewRecord(sn_, blank, recordkind::kData) == 0, "a blank record is made");
        records_.push_back(blank);
    }

    ~FuzzDatabase()
    {
        EngCloseSession(sn_);
        EngShutdown();
    }

    FuzzDatabase(const FuzzDatabase&) = delete;
    FuzzDatabase& operator=(const FuzzDatabase&) = delete;

    SessionNumber Session() const { return sn_; }
    const std::filesystem::path& Folder() const { return folder_.path(); }
    // In the order of kFields.
    const std::vector<FieldId>& Fields() const { return fields_; }
    // The stored records, then a blank one never added.
    const std::vector<RecordHandle>& Records() const { return records_; }
    size_t StoredRecords() const { return kRows.size(); }

    // The raw text of the formula's value on record `h` as a derived field:
    // of a report (derived mode on) or of a merge; the engine's status.
    Status Evaluate(const std::string& formula, RecordHandle h, bool report, std::string& value)
    {
        value.clear();
        EngSetDerivedMode(sn_, {uint8_t(report ? 1 : 0), 0});
        EngBeginDerived(sn_);
        FieldId id = report ? 0 : kMergeField;
        Status status = EngDefineDerived(sn_, formula.c_str(), report ? 1 : 0, id);
        EngEndDerived(sn_);
        if (status == 0) {
            std::array<char, 70000> text{};
            status = EngGetFieldRawText(sn_, h, id, text);
            if (status == 0) {
                Require(text.back() == 0, "a value's text ends inside its buffer");
                value = text.data();
            }
        }
        EngClearDerivedFields(sn_);
        EngSetDerivedMode(sn_, {0, 0});
        return status;
    }

private:
    static constexpr FieldId kMergeField = 100;

    cScratchDirectory folder_;
    SessionNumber sn_ = 0;
    std::vector<FieldId> fields_;
    std::vector<RecordHandle> records_;
};

}  // namespace eng::fuzz
