// Result sets over the records of a database and their fetches.
#include "platform/ksdbeng/store/ResultSets.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"

#include <algorithm>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// A screen of records.
constexpr size_t kFirstIds = 20;
// A set whose making (its sort, its keywords) leaves enough free heap
// behind to be worth handing back when it goes.
constexpr size_t kLargeSet = 65536;

// Hands the heap's free pages back to the system, so the next large set
// does not start from the high-water mark of the last.
void GiveBackFreeHeap()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace

std::ptrdiff_t ResultSet::IndexOf(int64_t id) const
{
    auto found = ascending ? std::lower_bound(ids.begin(), ids.end(), id) : std::find(ids.begin(), ids.end(), id);
    return found != ids.end() && *found == id ? found - ids.begin() : -1;
}

void ResultSet::Append(int64_t id)
{
    ascending = ascending && (ids.empty() || id > ids.back());
    ids.push_back(id);
}

namespace {

size_t PageRows()
{
    static const size_t rows = size_t(::sysconf(_SC_PAGESIZE)) / sizeof(int64_t);
    return rows;
}

size_t WholePages(size_t rows)
{
    return (rows + PageRows() - 1) / PageRows() * PageRows();
}

}  // namespace

IdRows::~IdRows()
{
    if (rows_)
        ::munmap(rows_, HeldBytes());
}

void IdRows::Swap(IdRows& other) noexcept
{
    std::swap(rows_, other.rows_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
    std::swap(first_, other.first_);
}

void IdRows::Grow(size_t rows)
{
    const size_t capacity = WholePages(std::max(rows, 2 * capacity_));
    const size_t bytes = capacity * sizeof(int64_t);
    void* pages = rows_ ? ::mremap(rows_, HeldBytes(), bytes, MREMAP_MAYMOVE)
                        : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        Fail(status::kNoMemory);
    rows_ = static_cast<int64_t*>(pages);
    capacity_ = capacity;
}

void IdRows::Fit()
{
    const size_t capacity = WholePages(count_);
    if (capacity == capacity_)
        return;
    if (capacity == 0) {
        IdRows gone(std::move(*this));
        return;
    }
    // Pages given back from the end never move the rest.
    ::munmap(rows_ + capacity, (capacity_ - capacity) * sizeof(int64_t));
    capacity_ = capacity;
}

void IdRows::Append(std::span<const int64_t> ids)
{
    if (count_ + ids.size() > capacity_)
        Grow(count_ + ids.size());
    std::copy(ids.begin(), ids.end(), rows_ + count_);
    count_ += ids.size();
}

void IdRows::Erase(size_t index)
{
    int64_t* at = rows_ + first_ + index;
    if (index < size() / 2) {
        std::move_backward(rows_ + first_, at, at + 1);
        ++first_;
    } else {
        std::move(at + 1, rows_ + count_, at);
        --count_;
    }
    // The room left at the front is given back once it outgrows the rows.
    if (first_ > size()) {
        std::move(rows_ + first_, rows_ + count_, rows_);
        count_ -= first_;
        first_ = 0;
    }
}

void ResultSet::Remove(int64_t id)
{
    for (std::ptrdiff_t index = IndexOf(id); index >= 0; index = IndexOf(id)) {
        ids.Erase(size_t(index));
        if (index < std::ptrdiff_t(keywords.size()))
            keywords.erase(keywords.begin() + index);
        if (index <= position)
            --position;
    }
}

void ResultSet::TakeOutRemoved()
{
    if (removed_.size() == 1) {
        // The list keeps its room for the next delete.
        const int64_t id = removed_.front();
        removed_.clear();
        Remove(id);
        return;
    }
    std::sort(removed_.begin(), removed_.end());
    std::vector<bool> gone(ids.size());
    std::ptrdiff_t before = 0;  // rows taken out at or before the cursor
    for (size_t index = 0; index < ids.size(); ++index) {
        gone[index] = std::binary_search(removed_.begin(), removed_.end(), ids[index]);
        before += gone[index] && std::ptrdiff_t(index) <= position;
    }
    removed_.clear();
    ids.EraseUnless([&](size_t index) { return !gone[index]; });
    if (!keywords.empty()) {
        size_t kept = 0;
        for (size_t index = 0; index < keywords.size(); ++index)
            if (!gone[index])
                keywords[kept++] = std::move(keywords[index]);
        keywords.resize(kept);
    }
    position -= before;
}

SetHandle AddSet(Session& session, std::unique_ptr<ResultSet> set)
{
    SetHandle handle = session.Sets().Add(std::move(set));
    if (!handle)
        Fail(status::kNoMemory);
    return handle;
}

namespace {

// A set of every record in database order, read as it is walked.
SetHandle WholeDatabase(Session& session)
{
    auto set = std::make_unique<ResultSet>();
    set->complete = false;
    return AddSet(session, std::move(set));
}

int64_t LastRead(const ResultSet& set)
{
    return set.ids.empty() ? 0 : set.ids.back();
}

void Complete(Session& session, ResultSet& set)
{
    if (set.complete)
        return;
    if (set.source)
        set.source->AppendIdsAfter(session, LastRead(set), 0, set.ids);
    else
        session.Db().Records().AppendIdsAfter(LastRead(set), set.ids);
    set.ids.Fit();
    set.complete = true;
}

void ReadIdsTo(Session& session, ResultSet& set, std::ptrdiff_t position)
{
    RecordStore& store = session.Db().Records();
    while (!set.complete && position >= set.Size()) {
        if (set.source) {
            // A retrieve reads a screen of ids first, and more as it is walked on.
            size_t wanted = std::clamp<size_t>(2 * set.ids.size(), kFirstIds, RecordStore::ReadAheadRows());
            set.complete = set.source->AppendIdsAfter(session, LastRead(set), wanted, set.ids) < wanted;
        } else {
            std::span<const int64_t> more = store.ReadAheadAfter(LastRead(set), set.complete);
            set.ids.Append(more);
        }
    }
}

// Reads ids until the set holds `position`, or is complete; a walk nearly
// always finds its next id read already.
inline void Reach(Session& session, ResultSet& set, std::ptrdiff_t position)
{
    if (!set.complete && position >= set.Size())
        ReadIdsTo(session, set, position);
}

enum class Access { kOne, kRun };

// Fetches the record at `position`, dropping ids whose records are gone. The
// cursor moves to the record fetched, or past the end it ran over. A run of
// fetches lets the store read the records that follow ahead.
RecordHandle FetchAt(Session& session, ResultSet& set, std::ptrdiff_t position, bool moveCursor = true,
                     Access access = Access::kOne)
{
    RecordStore& store = session.Db().Records();
    Reach(session, set, position);
    while (position >= 0 && position < set.Size()) {
        RecordHandle h = NewRecordHandle(session, recordkind::kData);
        std::span<const int64_t> upcoming;
        if (access == Access::kRun)
            upcoming = std::span<const int64_t>(set.ids).subspan(position);
        if (store.Load(set.ids[position], session.RecordOf(h), upcoming)) {
            if (moveCursor)
                set.position = position;
            return h;
        }
        session.Records().Recycle(h);
        set.Remove(set.ids[position]);
        Reach(session, set, position);
    }
    if (moveCursor)
        set.position = position < 0 ? -1 : set.Size();
    Fail(status::kNoRecord);
}

template <class Body>
Status RunFetch(SessionNumber sn, RecordHandle& h, Body&& body)
{
    h = 0;
    return Run(sn, [&](Session& s) { h = body(s); });
}

}  // namespace

void CompleteSet(Session& session, ResultSet& set)
{
    Complete(session, set);
}

Status EngNewFullResultSet(SessionNumber sn, SetHandle& set)
{
    return Run(sn, [&](Session& s) { set = WholeDatabase(s); });
}

Status EngFreeResultSet(SessionNumber sn, SetHandle set)
{
    return Run(sn, [&](Session& s) {
        std::unique_ptr<ResultSet> gone = s.Sets().Remove(set);
        if (!gone)
            Fail(status::kSetUnusable);
        const bool large = gone->ids.size() >= kLargeSet;
        gone.reset();
        if (large)
            GiveBackFreeHeap();
    });
}

Status EngFetchNext(SessionNumber sn, SetHandle set, RecordHandle& h)
{
    return RunFetch(sn, h, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        return FetchAt(s, found, found.position + 1, true, Access::kRun);
    });
}

Status EngFetchPrevious(SessionNumber sn, SetHandle set, RecordHandle& h)
{
    return RunFetch(sn, h, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        return FetchAt(s, found, std::max<std::ptrdiff_t>(found.position - 1, -1));
    });
}

Status EngFetchOther(SessionNumber sn, SetHandle set, RecordHandle& h)
{
    return RunFetch(sn, h, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        return FetchAt(s, found, found.position);
    });
}

Status EngFetchById(SessionNumber sn, SetHandle set, uint32_t id, RecordHandle& h)
{
    return RunFetch(sn, h, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        if (id == 0)
            return FetchAt(s, found, 0);
        if (id == 1)
            return FetchAt(s, found, found.position + 1, true, Access::kRun);
        if (int64_t(id) > LastRead(found))
            Complete(s, found);
        std::ptrdiff_t index = found.IndexOf(id);
        if (index < 0)
            Fail(status::kNoRecord);
        return FetchAt(s, found, index);
    });
}

Status EngFetchAt(SessionNumber sn, SetHandle set, uint32_t position, RecordHandle& h)
{
    return RunFetch(sn, h, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        // The record after the cursor is a walk's next, whether the cursor
        // moved on or its record was deleted from under it (a run that
        // deletes the records of a set from its front).
        std::ptrdiff_t at = std::ptrdiff_t(position);
        return FetchAt(s, found, at, true, at == found.position + 1 ? Access::kRun : Access::kOne);
    });
}

Status EngProbeRecord(SessionNumber sn, SetHandle set, RecordHandle& h)
{
    h = 0;
    return Run(sn, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        try {
            h = FetchAt(s, found, 0, false);
        } catch (const Failure& failure) {
            // A set whose records have all gone is an empty set.
            if (failure.status != status::kNoRecord)
                throw;
        }
    });
}

Status EngAddToResultSet(SessionNumber sn, SetHandle set, RecordHandle h)
{
    return Run(sn, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        const Record& record = s.RecordOf(h);
        if (!record.id)
            Fail(status::kNoRecord);
        Complete(s, found);
        if (found.IndexOf(record.id) < 0)
            found.Append(record.id);
    });
}

// A set's size is known as soon as it is made.
Status EngGetResultSetState(SessionNumber sn, SetHandle set, uint8_t& final)
{
    return Run(sn, [&](Session& s) {
        s.SetOf(set);
        final = 1;
    });
}

Status EngCountRecords(SessionNumber sn, SetHandle set, uint32_t& count)
{
    return Run(sn, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        Complete(s, found);
        count = static_cast<uint32_t>(found.ids.size());
    });
}

}  // namespace eng
