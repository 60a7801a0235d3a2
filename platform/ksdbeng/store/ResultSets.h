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
// the size after the last. A fetch past either end leaves it there. A fetch
// at the place after the cursor is a walk's next, as EngFetchNext is, and
// reads ahead like it.
//
// Deleting a record takes its id out of every set of the session, but a set
// only notes it and takes what it noted out the next time it is used
// (Settle, before the session hands the set out): one id at a time costs
// nothing at either end of the set, as in a run that deletes the records of
// a set from its front, and a set not used during a run of deletes is
// walked once, not once per record. A keyword sort's set keeps a keyword
// per row (the rows of one record), so its keywords go with its ids.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class IdRows;
class Session;
struct SortOrder;

// Where the ids of a set that is not complete come from.
class SetSource {
public:
    virtual ~SetSource() = default;
    // Ids in rising order after `after`: `limit` of them, fewer only when
    // no more are left, or all when `limit` is 0. A source may give more
    // than `limit` at once when it has found them all; it gives none after.
    // They go onto the end of `into`; the answer is how many.
    virtual size_t AppendIdsAfter(Session& session, int64_t after, size_t limit, IdRows& into) = 0;
};

// The ids of a set, contiguous, so spans over them work. They lie in pages
// of their own: growing moves the pages rather than copying the ids, so a
// set being read holds its ids once, and a freed set's pages go straight
// back to the system. Taking out an id moves the shorter side of the list:
// the ends cost nothing.
class IdRows {
public:
    IdRows() = default;
    IdRows(IdRows&& other) noexcept { Swap(other); }
    IdRows& operator=(IdRows&& other) noexcept
    {
        IdRows gone(std::move(*this));
        Swap(other);
        return *this;
    }
    IdRows(const IdRows&) = delete;
    IdRows& operator=(const IdRows&) = delete;
    ~IdRows();

    const int64_t* begin() const { return rows_ + first_; }
    const int64_t* end() const { return rows_ + count_; }
    const int64_t* data() const { return begin(); }
    size_t size() const { return count_ - first_; }
    bool empty() const { return size() == 0; }
    int64_t operator[](size_t index) const { return rows_[first_ + index]; }
    int64_t front() const { return rows_[first_]; }
    int64_t back() const { return rows_[count_ - 1]; }

    void push_back(int64_t id)
    {
        if (count_ == capacity_)
            Grow(count_ + 1);
        rows_[count_++] = id;
    }
    void Append(std::span<const int64_t> ids);
    void Erase(size_t index);
    // Keeps the rows whose index `keep` answers true for.
    template <class Keep>
    void EraseUnless(Keep&& keep)
    {
        size_t kept = first_;
        for (size_t index = 0; index < size(); ++index)
            if (keep(index))
                rows_[kept++] = rows_[first_ + index];
        count_ = kept;
    }
    // Gives back the pages past the last id.
    void Fit();
    // The bytes of the pages held.
    size_t HeldBytes() const { return capacity_ * sizeof(int64_t); }

private:
    void Grow(size_t rows);
    void Swap(IdRows& other) noexcept;

    int64_t* rows_ = nullptr;
    size_t count_ = 0;     // rows written, those taken out from the front too
    size_t capacity_ = 0;  // rows the pages hold
    size_t first_ = 0;     // rows before it were taken out from the front
};

struct ResultSet {
    IdRows ids;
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
    // Notes a deleted record's id, to be taken out by the next Settle.
    void RemoveLater(int64_t id) { removed_.push_back(id); }
    // Takes out what was noted.
    void Settle()
    {
        // Every fetch settles its set first; nearly always nothing went.
        if (!removed_.empty())
            TakeOutRemoved();
    }

private:
    void TakeOutRemoved();

    std::vector<int64_t> removed_;
};

// Reads the ids of a set that is filled as it is walked, to its end.
void CompleteSet(Session& session, ResultSet& set);
// A handle of the session for a new set; status::kNoMemory when none is left.
SetHandle AddSet(Session& session, std::unique_ptr<ResultSet> set);

}  // namespace eng
