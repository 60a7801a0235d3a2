// Result sets: the record ids a retrieve found, in its order, with the
// cursor the fetches move. A set stays consistent while its session adds
// records to it and deletes records from the database; ids whose records
// another session deleted are dropped when a fetch meets them.
//
// Cursor: position is the index of the current record; -1 before the first,
// Size() after the last. A fetch past either end leaves it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct ResultSet {
    std::vector<int64_t> ids;
    std::ptrdiff_t position = -1;

    std::ptrdiff_t Size() const { return static_cast<std::ptrdiff_t>(ids.size()); }
    // Takes a deleted record's id out, keeping the cursor on the same record.
    void Remove(int64_t id);
};

}  // namespace eng
