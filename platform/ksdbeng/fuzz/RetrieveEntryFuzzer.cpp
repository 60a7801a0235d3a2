// The retrieve entries a user types under fields, and the spec text that
// carries them to the engine. An input is lines of entries: line k goes
// under field k of the fuzz database (after the last field the first comes
// again). Each entry is checked alone, as the retrieve form checks it while
// it is typed; then all of them travel in one spec text, whose option byte
// is the input's first byte, and the records it finds are read through.
// Refusing an entry is the engine's right; the check must name a place
// inside the entry or just after it, and a retrieve finds no more records
// than there are.
#include "platform/ksdbeng/fuzz/FuzzDatabase.h"
#include "platform/ksdbeng/store/Bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace eng;

// The lines of an input, each cut at a zero byte, since a spec text ends
// its entries with one.
std::vector<std::string> EntriesOf(std::string_view input)
{
    std::vector<std::string> entries;
    for (size_t at = 0; at <= input.size();) {
        size_t end = std::min(input.find('\n', at), input.size());
        std::string_view line = input.substr(at, end - at);
        entries.emplace_back(line.substr(0, line.find('\0')));
        at = end + 1;
    }
    return entries;
}

void Check(SessionNumber sn, FieldId field, const std::string& entry)
{
    uint16_t position = 0;
    if (EngCheckRetrieveEntry(sn, field, entry.c_str(), position) == 0)
        fuzz::Require(position <= entry.size() + 1, "a refused entry's place lies in it");
}

void Retrieve(fuzz::FuzzDatabase& database, uint8_t options, const std::vector<std::pair<FieldId, std::string>>& entries)
{
    SessionNumber sn = database.Session();
    std::string text(1, char(options));
    for (const auto& [field, entry] : entries)
        text += FieldToken(field) + entry + '\0';
    text += std::string(2, '\0');
    SetHandle set = 0;
    if (EngNewResultSetFromSpec(sn, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, set) != 0)
        return;
    size_t found = 0;
    RecordHandle h = 0;
    while (EngFetchNext(sn, set, h) == 0) {
        ++found;
        EngFreeRecord(sn, h);
    }
    EngFreeResultSet(sn, set);
    fuzz::Require(found <= database.StoredRecords(), "a retrieve finds only stored records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::FuzzDatabase database("entries-fuzz");
    if (size == 0)
        return 0;
    const std::vector<FieldId>& fields = database.Fields();
    std::vector<std::pair<FieldId, std::string>> entries;
    std::vector<std::string> lines = EntriesOf({reinterpret_cast<const char*>(data) + 1, size - 1});
    for (size_t k = 0; k < lines.size(); ++k) {
        FieldId field = fields[k % fields.size()];
        Check(database.Session(), field, lines[k]);
        if (!lines[k].empty())
            entries.emplace_back(field, lines[k]);
    }
    Retrieve(database, data[0], entries);
    return 0;
}
