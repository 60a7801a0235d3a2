// Catalog items: their entries, and their bodies read from and written to
// the engine.
#include "engine/CatalogItem.h"

#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "engine/TransferStream.h"
#include "platform/ksdbeng/Engine.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsFatal(eng::Status status)
{
    return status == eng::status::kDamaged || status == eng::status::kFatalSecurity;
}

// CheckEngineStatus leaves by an exception for the two fatal statuses; kOk and every other status
// pass through unchanged. That lets the read and the store use this as their return expression.
eng::Status RaiseFatal(eng::SessionNumber sn, eng::Status status)
{
    return IsFatal(status) ? CheckEngineStatus(sn, status) : status;
}

// Null and the empty name stay distinct, since a lookup without a name goes by entry number. Being
// a copy, the result also stays valid if the caller's pointer leads into the entry that the lookup
// fills.
std::optional<std::string> NameOf(const char* name)
{
    if (!name)
        return std::nullopt;
    return std::string(name);
}

// A name fits the entry with its terminator.
bool FitsEntry(std::string_view name)
{
    return name.size() <= eng::kMaxCatalogNameLength;
}

std::string NameInEntry(const eng::CatalogEntry& entry)
{
    return std::string(FieldText(entry.Name(), eng::CatalogEntry::kNameSize));
}

}  // namespace

// The session must outlive the item: body reads and writes use the reference, and the destructor
// may still have to close an entry under the session's number.
cCatalogItem::cCatalogItem(cEngineSession& session, uint16_t kind)
    : session_(session), sessionNumber_(session.GetSessionNumber())
{
    entry_.SetKind(kind);
}

cCatalogItem::~cCatalogItem()
{
    EndSearch();
}

std::string cCatalogItem::GetName() const
{
    return NameInEntry(entry_);
}

eng::Status cCatalogItem::SetName(const char* name)
{
    // Null counts as the empty name, so it clears the field and succeeds.
    const std::string_view text = name ? name : "";
    if (!FitsEntry(text))
        return eng::status::kCatalogNameInvalid;
    // Zeroing the whole field supplies the terminator, which copy does not write, and removes the
    // tail of a longer earlier name.
    std::memset(entry_.Name(), 0, eng::CatalogEntry::kNameSize);
    text.copy(entry_.Name(), text.size());
    return 0;
}

uint8_t cCatalogItem::GetDependencyFlags()
{
    return 0;
}

void cCatalogItem::Reset()
{
    // The entry is closed before its fields are cleared, because the engine is handed the whole
    // entry when it closes it.
    EndSearch();
    entry_.SetEntryId(0);
    entry_.SetSecondId(0);
    entry_.SetDependencyFlags(0);
    entry_.SetEngineWord(0);
    std::memset(entry_.Name(), 0, eng::CatalogEntry::kNameSize);
    entry_.SetStoredPosition(0);
}

void cCatalogItem::OnBodyRead() {}

void cCatalogItem::RefreshDerived() {}

void cCatalogItem::WriteBody(cCatalogStreamContext& context)
{
    // An override writes its objects first and calls this last; a body without the end byte cannot
    // be read back.
    context.WriteByte(kCatalogBodyEnd);
}

void cCatalogItem::ReadBody(uint16_t, std::unique_ptr<cPersistentObject>&) {}

void cCatalogItem::CopyEntry(const cCatalogItem& other)
{
    // The assignment takes every field, so this item's own body size is saved before it and put
    // back after it.
    const uint16_t bodySize = entry_.BodySize();
    entry_ = other.entry_;
    entry_.SetBodySize(bodySize);
}

void cCatalogItem::EndSearch()
{
    // Handle 0 means nothing is open, so repeated calls are harmless, as when the destructor
    // follows Reset. The handle is zeroed whatever the engine answers.
    if (entry_.OpenHandle() != 0)
        eng::EngEndCatalogSearch(sessionNumber_, entry_);
    entry_.SetOpenHandle(0);
}

size_t cCatalogItem::ReadBodyFrom(cStream& body)
{
    std::vector<std::pair<uint16_t, std::unique_ptr<cPersistentObject>>> objects;
    {
        cCatalogStreamContext context(body, &session_);
        std::unique_ptr<cPersistentObject> object;
        // A null reference gives true without an object and is not counted, so a body of nothing
        // but null references yields 0, like an empty one.
        while (context.ReadBodyObject(object))
            if (object) {
                // The id is taken before the move, which leaves `object` empty.
                const uint16_t classId = object->GetStreamId();
                objects.emplace_back(classId, std::move(object));
            }
    }
    // Objects the item does not keep live until every object was handed
    // over, since objects of one body may refer to one another.
    for (auto& [classId, object] : objects)
        ReadBody(classId, object);
    if (!objects.empty())
        OnBodyRead();
    return objects.size();
}

eng::Status cCatalogItem::ReadFromCatalog(const char* name, uint16_t entryNumber, uint16_t mode)
{
    const std::optional<std::string> wanted = NameOf(name);
    cTransferStream stream(sessionNumber_);
    eng::Status status =
        eng::EngFindCatalogEntry(sessionNumber_, wanted ? wanted->c_str() : nullptr, entry_.Kind(), entry_.SubKind(),
                                 entryNumber, mode, &entry_, &stream.GetTransferBlock());
    // The lookup was given this stream's transfer block, so the body is fetched through the same
    // stream and only after the lookup succeeded.
    if (status == eng::status::kOk)
        status = stream.ReadCatalogBody(0, 0, false);
    if (status != eng::status::kOk)
        return RaiseFatal(sessionNumber_, status);
    size_t read = 0;
    try {
        read = ReadBodyFrom(stream);
    } catch (...) {
        // In a mode that holds the entry open, the handle is already in entry_ when the body
        // proves damaged; it is given back before the exception goes on.
        EndSearch();
        throw;
    }
    if (read == 0) {
        // Closing comes first because the next call leaves by an exception.
        EndSearch();
        CheckEngineStatus(sessionNumber_, eng::status::kNoObject);
    }
    // An item that shows or chooses by a field hidden from the user is not
    // the user's to use.
    uint8_t unusable = 0;
    // The flags come from the virtual hook, not from the stored entry, so the check has to wait
    // until ReadBody has received the objects. A refusal therefore closes the entry but leaves
    // those objects in the item.
    CheckEngineStatus(sessionNumber_, eng::EngCheckSpecDependencies(sessionNumber_, GetDependencyFlags(), unusable));
    if (unusable) {
        EndSearch();
        return eng::status::kNotPermitted;
    }
    return 0;
}

eng::Status cCatalogItem::WriteToCatalog(const char* name, uint16_t replace, uint16_t keepOpen)
{
    const std::string newName = name ? name : "";
    if (!FitsEntry(newName))
        return eng::status::kCatalogNameInvalid;
    // The snapshot serves both outcomes: a failure restores it, and a success compares its name
    // and handle with the new ones.
    const eng::CatalogEntry kept = entry_;
    cTransferStream stream(sessionNumber_);
    {
        // The body is built completely in the stream before the engine sees any of it, so an
        // exception from WriteBody reaches the caller with nothing stored.
        cCatalogStreamContext context(stream, &session_);
        WriteBody(context);
    }
    uint32_t size = 0;
    eng::Status status = stream.WriteCatalogBody(entry_.Kind(), size);
    if (status == eng::status::kOk) {
        entry_.SetDependencyFlags(GetDependencyFlags());
        if (entry_.Kind() >= eng::catalogkind::kFirstSized && entry_.Kind() <= eng::catalogkind::kLastSized) {
            // The handle field carries the caller's wish into the store; the test reads a nonzero
            // handle from it after a store with keepOpen 1.
            entry_.SetOpenHandle(keepOpen);
            entry_.SetBodySize(uint16_t(stream.GetLength()));
        }
        // The status can be ignored, as the length was checked at the top.
        SetName(newName.c_str());
        status = eng::EngStoreCatalogEntry(sessionNumber_, entry_, size, replace);
    }
    if (status != eng::status::kOk) {
        entry_ = kept;
    } else if (kept.OpenHandle() != 0 && NameInEntry(kept) != newName) {
        // After an open "Draft" is stored as "Final", entry_ describes "Final", so "Draft" is
        // closed through a copy of the snapshot. Storing under the same name skips this.
        eng::CatalogEntry old = kept;
        eng::EngEndCatalogSearch(sessionNumber_, old);
    }
    return RaiseFatal(sessionNumber_, status);
}

eng::Status cCatalogItem::FindEntry(cEngineSession& session, uint16_t kind, const char* name, uint16_t mode)
{
    // Kind 2003, for example, is looked up as kind 2000 with sub-kind 3.
    const eng::catalogkind::EngineKind engineKind = eng::catalogkind::EngineKindOf(kind);
    eng::CatalogEntry scratch;
    const eng::Status status = eng::EngFindCatalogEntry(session.GetSessionNumber(), name, engineKind.kind,
                                                        engineKind.subKind, 0, mode, &scratch, nullptr);
    if (status == eng::status::kOk && scratch.OpenHandle())
        eng::EngEndCatalogSearch(session.GetSessionNumber(), scratch);
    return status;
}

uint16_t cCatalogItem::FindEntryId(cEngineSession& session, uint16_t kind, const char* name)
{
    eng::CatalogEntry scratch;
    // The status is not examined: the answer rests on the id in the new entry staying 0 when the
    // lookup fails. The kind goes to the engine as given, without the split that FindEntry makes.
    eng::EngFindCatalogEntry(session.GetSessionNumber(), name, kind, 0, 0, eng::findmode::kPlain, &scratch, nullptr);
    return scratch.EntryId();
}

eng::Status cCatalogItem::FindEntryName(cEngineSession& session, uint16_t kind, uint16_t entryNumber, cString& name)
{
    eng::CatalogEntry scratch;
    const eng::Status status = eng::EngFindCatalogEntry(session.GetSessionNumber(), nullptr, kind, 0, entryNumber,
                                                        eng::findmode::kPlain, &scratch, nullptr);
    // On failure the caller's string keeps its former text, so the status has to be checked before
    // the name is used.
    if (status == eng::status::kOk)
        name.Assign(NameInEntry(scratch).c_str());
    return status;
}

eng::Status cCatalogItem::DeleteEntry(cEngineSession& session, uint16_t kind, const char* name)
{
    return eng::EngDeleteCatalogEntry(session.GetSessionNumber(), kind, name);
}

eng::Status cCatalogItem::DeleteOwnEntry()
{
    // The deletion goes by kind and name, not by entry number, and entry_ itself is not changed.
    return DeleteEntry(session_, entry_.Kind(), GetName().c_str());
}
