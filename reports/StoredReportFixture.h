// Byte blocks of an older stored report for tests and the fuzz target: a
// stored-report source that serves the table and the linked records from
// memory, and builders of the table's entries and of the options and
// derived-column records in their stored layouts.
#pragma once

#include "platform/ksutil/LittleEndian.h"
#include "reports/StoredReportReader.h"
#include "reports/StoredSpecCompiler.h"

#include <map>
#include <string>
#include <vector>

namespace storedfixture {

using Bytes = std::vector<uint8_t>;

// A formula whose stored form begins so is refused by the engine.
inline constexpr char kRefusedFormula = '!';

// Tests fill the public members directly. A link that was not filed gives nullopt, which keeps a
// missing record apart from one that is present but empty.
class cMemorySource : public cStoredReportSource {
public:
    // Left unset, it stands for a database without a reports table.
    std::optional<Bytes> table;
    std::map<uint32_t, Bytes> blocks;
    std::map<uint32_t, std::vector<std::string>> fieldTexts;
    std::vector<cStoredField> fields;
    eng::Status retrieveStatus = 0;
    std::vector<uint32_t> retrieveLinksLoaded;

    std::optional<Bytes> ReportsTable() override { return table; }
    std::optional<Bytes> LinkedData(uint32_t link) override
    {
        const auto found = blocks.find(link);
        return found == blocks.end() ? std::nullopt : std::optional<Bytes>(found->second);
    }
    std::optional<std::vector<std::string>> LinkedFieldTexts(uint32_t link) override
    {
        const auto found = fieldTexts.find(link);
        return found == fieldTexts.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<cStoredField> Fields() override { return fields; }
    std::optional<std::string> EditableFormula(std::string_view stored) override
    {
        // The empty test must come first, since front() on an empty view is undefined. Other
        // formulas come back unchanged, so the stored and the editable form are the same here.
        if (!stored.empty() && stored.front() == kRefusedFormula)
            return std::nullopt;
        return std::string(stored);
    }
    eng::Status LoadRetrieveSpec(uint32_t link, std::unique_ptr<cRetrieveSpec>&) override
    {
        // The link is noted before the status is returned, so failed loads are recorded too. The
        // spec pointer is left as it was, even when the status is 0.
        retrieveLinksLoaded.push_back(link);
        return retrieveStatus;
    }
};

// The member order matters to the tests' brace lists: name, then the retrieve, column, derived and
// options links. Type and flags may be left off and take their defaults.
struct cEntry {
    std::string oemName;
    uint32_t retrieve = 0, columnSpecs = 0, derived = 0, options = 0;
    uint8_t type = 1, flags = 0;
};

inline Bytes Table(uint32_t headingLink, const std::vector<cEntry>& entries)
{
    namespace sr = storedreport;
    // The table has its full size from the start, filled with zeros, so entries that were not
    // given have blank names and zero links. There is room for kEntryCount entries.
    Bytes table(sr::kEntriesAt + sr::kEntryCount * sr::kEntrySize, 0);
    PutLongAt(table.data(), sr::kHeadingLink, headingLink);
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* entry = table.data() + sr::kEntriesAt + i * sr::kEntrySize;
        // A longer name is cut at kNameSize and then has no closing zero, while a shorter one is
        // padded by the zeros already there.
        std::copy_n(entries[i].oemName.begin(), std::min(entries[i].oemName.size(), sr::kNameSize), entry);
        PutLongAt(entry, sr::kRetrieveLink, entries[i].retrieve);
        PutLongAt(entry, sr::kColumnSpecLink, entries[i].columnSpecs);
        PutLongAt(entry, sr::kDerivedLink, entries[i].derived);
        PutLongAt(entry, sr::kOptionsLink, entries[i].options);
        entry[sr::kType] = entries[i].type;
        entry[sr::kFlags] = entries[i].flags;
    }
    return table;
}

// Texts are stored with a closing zero and no length, so an empty one still takes a byte and a
// zero inside a text would end it early.
inline void AppendText(Bytes& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// The lists are vectors, so a test can shorten one and get a record that ends early.
struct cOptions {
    bool flagA = false, flagB = false;
    std::vector<std::string> measures = {"8.5in", "11in", "0.5in", "0.5in", "1in", "1in"};
    uint16_t pitchCode = 1;
    std::vector<std::string> header = {"", "", ""};
    std::vector<std::string> footer = {"", "", ""};
};

inline Bytes OptionsRecord(const cOptions& options)
{
    // The parts follow each other without offsets, so their order is the layout. With the default
    // options the record is 6 + 7 + 1 + 8 + 31 + 2 + 6 = 61 bytes long.
    Bytes bytes(6, 0xAA);
    AppendText(bytes, "unused");
    AppendText(bytes, "");
    bytes.insert(bytes.end(), {uint8_t(options.flagA ? 1 : 0), 0, 0, 0, uint8_t(options.flagB ? 1 : 0), 0, 0, 0});
    for (const std::string& measure : options.measures)
        AppendText(bytes, measure);
    // Low byte first, so pitch code 2 is stored as 2, 0.
    bytes.push_back(uint8_t(options.pitchCode));
    bytes.push_back(uint8_t(options.pitchCode >> 8));
    for (const std::string& line : options.header)
        AppendText(bytes, line);
    for (const std::string& line : options.footer)
        AppendText(bytes, line);
    return bytes;
}

struct cDerivedSlot {
    std::string heading, formula, spec;
};

// Slots beyond those given are empty, up to the sixteen.
inline Bytes DerivedRecord(const std::vector<cDerivedSlot>& slots)
{
    Bytes bytes;
    // The loop always writes kDerivedSlots slots, and any given beyond that number are left out.
    for (size_t i = 0; i < storedreport::kDerivedSlots; ++i) {
        if (i >= slots.size()) {
            bytes.insert(bytes.end(), storedreport::kEmptySlot, 0);
            continue;
        }
        AppendText(bytes, slots[i].heading);
        AppendText(bytes, slots[i].formula);
        AppendText(bytes, slots[i].spec);
    }
    return bytes;
}

// The stored column that a column specification text gives at pitch 10.
inline cStoredColumn StoredColumnOf(std::string_view spec, eng::FieldId field = 1)
{
    // Two words for each character and two more give the compiler its room, even for an empty
    // text.
    std::vector<uint16_t> words(2 * spec.size() + 2);
    cStoredColumn column(0, field);
    // When nothing compiles, the codes are not applied and the column comes back with just its
    // field set.
    if (CompileColumnSpec(spec, words) > 0)
        ApplySpecCodes(words, column, storedreport::kDefaultPitch);
    return column;
}

}  // namespace storedfixture
