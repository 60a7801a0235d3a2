// Result sets: the record ids a retrieve found, in its order, with the
// cursor the fetches move. A set stays consistent while its session adds
// records to it and deletes records from the database; ids whose records
// another session deleted are dropped when a fetch meets them.
//
// A set of every record is filled as it is walked: `ids` holds the ids read
// so far (all below `frontier`'s successors) until `complete`. Whatever needs
// the whole set (its size, a position beyond what was read, a record id
// beyond it, an added record) completes it first.
//
// A retrieve's set in database order is filled the same way from its
// `source`. A sorted set is complete when made; a keyword sort lists a
// record once per keyword, with that row's keyword in `keywords`.
//
// Cursor: position is the index of the current record; -1 before the first,
// the size after the last. A fetch past either end leaves it there.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Session;
struct SortOrder;

// Where the ids of a set that is not complete come from.
class SetSource {
public:
    virtual ~SetSource() = default;
    // Ids in rising order after `after`: `limit` of them, fewer only when
    // no more are left, or all when `limit` is 0. A source may give more
    // than `limit` at once when it has found them all; it gives none after.
    virtual std::vector<int64_t> IdsAfter(Session& session, int64_t after, size_t limit) = 0;
};

struct ResultSet {
    std::vector<int64_t> ids;
    std::ptrdiff_t position = -1;
    bool ascending = true;  // ids in rising order, so they can be searched
    bool complete = true;
    std::unique_ptr<SetSource> source;   // none: every record
    std::shared_ptr<SortOrder> order;    // the sort the set was made in, if any
    std::vector<std::string> keywords;   // by row, in a keyword sort

    std::ptrdiff_t Size() const { return static_cast<std::ptrdiff_t>(ids.size()); }
    // The index of a record id among those read; -1 when they lack it.
    std::ptrdiff_t IndexOf(int64_t id) const;
    void Append(int64_t id);
    // Takes a deleted record's id out (every row of it), keeping the cursor
    // on the same record.
    void Remove(int64_t id);
};

// Reads the ids of a set that is filled as it is walked, to its end.
void CompleteSet(Session& session, ResultSet& set);
// A handle of the session for a new set; status::kNoMemory when none is left.
SetHandle AddSet(Session& session, std::unique_ptr<ResultSet> set);

}  // namespace eng
