// Result sets: building, fetching, state and text.
#include "engine/ResultSet.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <optional>

namespace {

// Points to the set built last without owning it. The building constructors set it and the
// destructor clears it; a set made by FromHandle leaves it alone.
cResultSet* currentResultSet = nullptr;

// Runs before the delegated constructor, which needs a session reference. Without a session there
// is no number to report under, so 0 is used.
cEngineSession& SessionOf(const cEngineRecord& spec)
{
    if (!spec.GetSession())
        CheckEngineStatus(0, eng::status::kFatal);
    return *spec.GetSession();
}

// A view into the buffer, which must outlive its use.
std::span<const uint8_t> BytesOf(const eng::Buffer& text)
{
    return {text.Data(), text.Size()};
}

// Holds a specification record locked while its text is in use; unlocks it
// however the work ends.
class SpecLock {
public:
    explicit SpecLock(cEngineRecord& spec) : spec_(spec) { spec_.Lock(); }
    ~SpecLock() { spec_.Unlock(); }
    SpecLock(const SpecLock&) = delete;
    SpecLock& operator=(const SpecLock&) = delete;

private:
    cEngineRecord& spec_;
};

}  // namespace

cResultSet* CurrentResultSet()
{
    return currentResultSet;
}

// Takes over the handle, which the destructor frees unless it is 0. The building constructors
// delegate here with 0 and fill the handle in afterwards.
cResultSet::cResultSet(cEngineSession& session, eng::SetHandle handle, uint16_t mode)
    : session_(session), sessionNumber_(session.GetSessionNumber()), handle_(handle), mode_(mode)
{
}

// Once the delegated constructor has finished, an error raised in this body still runs the
// destructor, which finds handle_ at 0 if no set was made.
cResultSet::cResultSet(cEngineRecord& retrieveSpec, cEngineRecord* sortSpec)
    : cResultSet(SessionOf(retrieveSpec), 0, kRetrieved)
{
    SpecLock retrieveLock(retrieveSpec);
    // Optional, because there may be no sort specification to lock.
    std::optional<SpecLock> sortLock;
    if (sortSpec)
        sortLock.emplace(*sortSpec);
    // Declared after the locks, so both texts are destroyed before the specifications are
    // unlocked.
    const eng::Buffer retrieveText = retrieveSpec.GetTextHandle();
    const eng::Buffer sortText = sortSpec ? sortSpec->GetTextHandle() : eng::Buffer();
    CheckEngineStatus(sessionNumber_,
                      eng::EngRunRetrieve(sessionNumber_, BytesOf(retrieveText), BytesOf(sortText), handle_));
    // Comes last, so a failed build leaves the earlier current set in place.
    currentResultSet = this;
}

cResultSet::cResultSet(cEngineRecord& spec) : cResultSet(SessionOf(spec), 0, kFromSpec)
{
    SpecLock lock(spec);
    const eng::Buffer text = spec.GetTextHandle();
    CheckEngineStatus(sessionNumber_, eng::EngNewResultSetFromSpec(sessionNumber_, BytesOf(text), handle_));
    currentResultSet = this;
}

cResultSet::cResultSet(cEngineSession& session) : cResultSet(session, 0, kWholeDatabase)
{
    CheckEngineStatus(sessionNumber_, eng::EngNewFullResultSet(sessionNumber_, handle_));
    currentResultSet = this;
}

// The returned set owns the handle and frees it in the end. It takes the mode kWholeDatabase, so
// GetState answers 0 for it without asking the engine.
std::unique_ptr<cResultSet> cResultSet::FromHandle(cEngineSession& session, eng::SetHandle handle)
{
    return std::unique_ptr<cResultSet>(new cResultSet(session, handle, kWholeDatabase));
}

cResultSet::~cResultSet()
{
    // The engine's status is ignored, since a destructor must not raise.
    if (handle_ != 0)
        eng::EngFreeResultSet(sessionNumber_, handle_);
    // Another set built later stays the current one.
    if (currentResultSet == this)
        currentResultSet = nullptr;
}

// ---- Fetching -------------------------------------------------------------

template <class Fetch>
std::unique_ptr<cEngineRecord> cResultSet::FetchWith(eng::Status* status, Fetch&& fetch)
{
    eng::RecordHandle record = 0;
    const eng::Status result = fetch(record);
    // Handed out before anything is raised, so the caller has the status even when the check below
    // throws.
    if (status)
        *status = result;
    // Running out of records is an ordinary result: it gives null, and other failures are raised.
    if (result == eng::status::kNoRecord)
        return nullptr;
    CheckEngineStatus(sessionNumber_, result);
    return std::make_unique<cEngineRecord>(record, &session_, eng::recordkind::kData);
}

std::unique_ptr<cEngineRecord> cResultSet::FetchNext(eng::Status* status)
{
    return FetchWith(status, [&](eng::RecordHandle& h) { return eng::EngFetchNext(sessionNumber_, handle_, h); });
}

std::unique_ptr<cEngineRecord> cResultSet::FetchPrevious(eng::Status* status)
{
    return FetchWith(status,
                     [&](eng::RecordHandle& h) { return eng::EngFetchPrevious(sessionNumber_, handle_, h); });
}

std::unique_ptr<cEngineRecord> cResultSet::FetchOther(eng::Status* status)
{
    return FetchWith(status, [&](eng::RecordHandle& h) { return eng::EngFetchOther(sessionNumber_, handle_, h); });
}

std::unique_ptr<cEngineRecord> cResultSet::FetchById(uint32_t id, eng::Status* status)
{
    return FetchWith(status,
                     [&](eng::RecordHandle& h) { return eng::EngFetchById(sessionNumber_, handle_, id, h); });
}

std::unique_ptr<cEngineRecord> cResultSet::FetchAt(uint32_t position, eng::Status* status)
{
    return FetchWith(status,
                     [&](eng::RecordHandle& h) { return eng::EngFetchAt(sessionNumber_, handle_, position, h); });
}

// ---- State and text -------------------------------------------------------

uint16_t cResultSet::GetState()
{
    // Once a retrieved set has answered 1, the later calls end here.
    if (final_)
        return 1;
    switch (mode_) {
    case kRetrieved:
        final_ = true;
        return 1;
    // Asked anew on each call and not remembered in final_, so the answer can change between
    // calls.
    case kFromSpec: {
        uint8_t state = 0;
        CheckEngineStatus(sessionNumber_, eng::EngGetResultSetState(sessionNumber_, handle_, state));
        return state;
    }
    case kWholeDatabase:
        return 0;
    default:
        return mode_;
    }
}

namespace {

// The set's text; the engine's text of "no set" when the handle is 0.
eng::Buffer SetText(eng::SessionNumber sn, eng::SetHandle handle)
{
    // The engine is given 1 in place of a zero handle.
    constexpr eng::SetHandle kNoSet = 1;
    eng::Buffer text(kSetTextBuffer);
    CheckEngineStatus(sn, eng::EngReadSetText(sn, handle != 0 ? handle : kNoSet, text));
    return text;
}

}  // namespace

cString& cResultSet::ReadSetText(cString& text)
{
    // Must stay alive while found is in use, because the view points into it.
    const eng::Buffer block = SetText(sessionNumber_, handle_);
    const std::string_view found = block.Text();
    return text.Assign(found.data(), int32_t(found.size()));
}

// Cuts the text to fit and terminates it: with a buffer of 5, "Orders" becomes "Orde" and a zero.
// An empty buffer has no room for the terminator, and size() - 1 would wrap around, hence the
// early return.
void cResultSet::ReadSetTextInto(std::span<char> buffer)
{
    if (buffer.empty())
        return;
    const eng::Buffer block = SetText(sessionNumber_, handle_);
    const std::string_view found = block.Text().substr(0, buffer.size() - 1);
    std::copy(found.begin(), found.end(), buffer.begin());
    buffer[found.size()] = 0;
}

// ---- The session's factories ----------------------------------------------

std::unique_ptr<cResultSet> cEngineSession::NewResultSet(cEngineRecord& retrieveSpec, cEngineRecord* sortSpec)
{
    return std::make_unique<cResultSet>(retrieveSpec, sortSpec);
}

std::unique_ptr<cResultSet> cEngineSession::NewWholeDatabaseResultSet()
{
    return std::make_unique<cResultSet>(*this);
}

// An empty sort specification selects the constructor that takes one specification. That also
// changes the mode: GetState then asks the engine, whereas a set built with a sort answers 1 at
// once.
std::unique_ptr<cResultSet> cEngineSession::NewResultSetForSpecs(cEngineRecord& retrieveSpec, cEngineRecord& sortSpec)
{
    if (sortSpec.IsEmpty())
        return std::make_unique<cResultSet>(retrieveSpec);
    return std::make_unique<cResultSet>(retrieveSpec, &sortSpec);
}
