// The long values of a record: reading them from the engine into streams,
// keeping changed ones pending with the record, writing the pending ones
// before the record is stored, and dropping the streams the record holds.
// The engine keeps the stream pointers in the information of each field;
// the record owns the streams they point to.
#include "engine/EngineRecord.h"

#include "core/Constants.h"
#include "core/PictureValue.h"
#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/LongValueStream.h"
#include "platform/ksdbeng/Engine.h"

namespace {

// The engine keeps the pointer untyped, so it is cast back here; ownership does not pass with it.
cLongValueStream* HeldStream(const eng::LongValueInfo& info)
{
    return static_cast<cLongValueStream*>(info.heldStream);
}

}  // namespace

// Gates storing and discarding: with no record handle, session or database, or with a zero rights
// word, both return before they call the engine.
bool cEngineRecord::KeepsLongValues() const
{
    const cEngineDatabase* database = session_ ? session_->GetDatabase() : nullptr;
    return handle_ != 0 && database && database->GetRightsWordA() != 0;
}

void cEngineRecord::GetLongValueInfo(eng::FieldId field, eng::LongValueInfo& info)
{
    CheckEngineStatus(sessionNumber_, eng::EngGetLongValueInfo(sessionNumber_, handle_, field, info));
}

void cEngineRecord::SetLongValueInfo(eng::FieldId field, const eng::LongValueInfo& info)
{
    CheckEngineStatus(sessionNumber_, eng::EngSetLongValueInfo(sessionNumber_, handle_, field, info));
}

// Stores the new information first and deletes the previous stream afterwards, so when the engine
// refuses and the check raises, the information still points to a live stream. If previous is the
// stream in info, it is kept, which is how a pending value is marked as stored without losing it.
void cEngineRecord::SetLongValueInfoDropping(eng::FieldId field, const eng::LongValueInfo& info,
                                             cLongValueStream* previous)
{
    SetLongValueInfo(field, info);
    if (previous != info.heldStream)
        std::unique_ptr<cLongValueStream> dropped(previous);
}

// Lends the caller a stream that the record goes on owning; a later read, set or discard of the
// field may delete it. A null stream with status 0 means there is nothing to read. A failed body
// read is returned as a status, while a failure to get or set the information is raised.
eng::Status cEngineRecord::ReadLongValue(eng::FieldId field, cLongValueStream*& stream, uint16_t mode)
{
    stream = nullptr;
    const bool bounded = mode == longvalue::kReadBounded;
    eng::LongValueInfo info;
    GetLongValueInfo(field, info);
    cLongValueStream* previous = HeldStream(info);
    // A stream held in part serves another bounded read but not a whole one. After a bounded read,
    // a call with kReadWhole skips this branch, reads the body again and replaces the partial
    // stream at the end.
    if (previous && info.valueState != eng::valuestate::kNone &&
        (bounded || info.valueState != eng::valuestate::kHeldInPart)) {
        stream = previous;
        // Callers share the held stream, so the position an earlier one left must be reset.
        stream->Rewind();
        return 0;
    }
    // A value emptied and not stored yet has nothing to read.
    if (!previous && info.valueState == eng::valuestate::kNew)
        return 0;
    // Changes the local copy alone; the engine keeps the old pointer until the information is set
    // again.
    info.heldStream = nullptr;
    // The information must never point to a stream that is gone.
    const auto dropPrevious = [&] {
        if (!previous)
            return;
        // Back to kNone, so that HasLongValue answers from storedRef again.
        info.valueState = eng::valuestate::kNone;
        SetLongValueInfoDropping(field, info, previous);
    };
    if (info.storedRef == 0) {
        dropPrevious();
        return 0;
    }
    auto read = std::make_unique<cLongValueStream>(sessionNumber_);
    const eng::Status status = read->ReadCatalogBody(eng::catalogkind::kLongValue, info.storedRef, bounded);
    if (status != eng::status::kOk) {
        dropPrevious();
        return status;
    }
    info.valueState = bounded ? eng::valuestate::kHeldInPart : eng::valuestate::kHeld;
    // The new stream stays owned by read until the engine has accepted the information. If that
    // call raises, the new stream is freed and the old one stays in place.
    info.heldStream = read.get();
    SetLongValueInfoDropping(field, info, previous);
    stream = read.release();
    return 0;
}

// A state other than kNone outranks the stored reference. A field with storedRef 12 that was set
// to a null stream is kNew without a stream and answers 0, although 12 is still recorded until the
// record's values are stored.
uint16_t cEngineRecord::HasLongValue(eng::FieldId field)
{
    eng::LongValueInfo info;
    GetLongValueInfo(field, info);
    if (info.valueState != eng::valuestate::kNone)
        return info.heldStream ? 1 : 0;
    return info.storedRef != 0 ? 1 : 0;
}

// Takes ownership of the stream; a null one empties the value. Either way the field becomes kNew,
// the state StorePendingLongValues looks for, and storedRef is left alone until then.
eng::Status cEngineRecord::SetLongValueStream(eng::FieldId field, std::unique_ptr<cLongValueStream> stream)
{
    eng::LongValueInfo info;
    GetLongValueInfo(field, info);
    cLongValueStream* previous = HeldStream(info);
    // The stream may be a clone from a record of another session, so it is moved to this record's
    // session.
    if (stream)
        stream->SetSessionNumber(sessionNumber_);
    info.heldStream = stream.get();
    info.valueState = eng::valuestate::kNew;
    // Released only after this succeeds, so a raised error frees the stream instead of leaking it.
    SetLongValueInfoDropping(field, info, previous);
    (void)stream.release();
    return 0;
}

// Clears the engine's pointer before handing the stream over, so that record and caller do not
// both own it. The state stays: a kHeld value can be read again from storedRef, while a kNew one
// now reads as empty.
std::unique_ptr<cLongValueStream> cEngineRecord::TakeLongValueStream(eng::FieldId field)
{
    eng::LongValueInfo info;
    GetLongValueInfo(field, info);
    cLongValueStream* held = HeldStream(info);
    info.heldStream = nullptr;
    SetLongValueInfo(field, info);
    return std::unique_ptr<cLongValueStream>(held);
}

// The picture is emptied first, so a field without a picture part, or a failed read, does not
// leave the caller's old picture behind. The stream stays with the record.
eng::Status cEngineRecord::ReadLongValuePicture(eng::FieldId field, cPictureValue& picture)
{
    picture = cPictureValue();
    cLongValueStream* stream = nullptr;
    const eng::Status status = ReadLongValue(field, stream, longvalue::kReadWhole);
    if (!stream || stream->GetPartSize(longvalue::kPicturePart) == 0)
        return status;
    const bool metafile = stream->GetPartFormat(longvalue::kPicturePart) == kPictureMetafile;
    // ReadLongValue hands a held stream back rewound to its start, not placed at the picture.
    stream->SeekToPart(longvalue::kPicturePart);
    cStreamContext context(*stream);
    if (metafile) {
        auto read = std::make_unique<cPersistentMetafile>();
        read->Read(context);
        picture = cPictureValue(std::move(read));
    } else {
        auto read = std::make_unique<cPersistentBitmap>();
        read->Read(context);
        picture = cPictureValue(std::move(read));
    }
    return status;
}

// Reads the picture part as a metafile without looking at its format, so the caller must know that
// it is one; ReadLongValuePicture chooses by format.
eng::Status cEngineRecord::ReadLongValueMetafile(eng::FieldId field, std::unique_ptr<cPersistentMetafile>& picture)
{
    picture.reset();
    cLongValueStream* stream = nullptr;
    const eng::Status status = ReadLongValue(field, stream, longvalue::kReadWhole);
    if (stream && stream->GetPartSize(longvalue::kPicturePart) != 0) {
        auto metafile = std::make_unique<cPersistentMetafile>();
        stream->SeekToPart(longvalue::kPicturePart);
        cStreamContext context(*stream);
        metafile->Read(context);
        picture = std::move(metafile);
    }
    return status;
}

// Field 0 asks the engine for the next field of the walk, and a fieldId of 0 marks the end. The
// status is not checked but ends the loop, so the guard's destructor can call this without
// raising.
void cEngineRecord::FinishLongValueWalk()
{
    eng::LongValueInfo info;
    while (eng::EngGetLongValueInfo(sessionNumber_, handle_, 0, info) == eng::status::kOk && info.fieldId != 0) {
    }
}

eng::Status cEngineRecord::StorePendingLongValues()
{
    if (!KeepsLongValues())
        return 0;
    // However the walk ends, the next one must start from the first field.
    bool walkEnded = false;
    // Covers the early return on a failed write as well as raised errors. It refers to walkEnded
    // rather than copying it, so it sees the value at the time of leaving.
    struct WalkGuard {
        cEngineRecord& record;
        const bool& ended;
        ~WalkGuard()
        {
            if (!ended)
                record.FinishLongValueWalk();
        }
    } guard{*this, walkEnded};
    eng::LongValueInfo info;
    for (GetLongValueInfo(0, info); info.fieldId != 0; GetLongValueInfo(0, info)) {
        cLongValueStream* previous = HeldStream(info);
        // A stream in state kNone is dropped unwritten. kHeld and kHeldInPart match neither
        // branch: their information goes back unchanged and their stream is kept.
        if (info.valueState == eng::valuestate::kNone) {
            info.heldStream = nullptr;
        } else if (info.valueState == eng::valuestate::kNew) {
            // Stays 0 for an emptied value, which clears storedRef.
            uint32_t reference = 0;
            if (previous) {
                const eng::Status status = previous->WriteCatalogBody(eng::catalogkind::kLongValue, reference);
                // Leaves this field kNew, so a later call tries it again; fields stored earlier in
                // the walk are already kHeld and are not written twice.
                if (status != eng::status::kOk)
                    return status;
            }
            info.storedRef = reference;
            info.valueState = eng::valuestate::kHeld;
        }
        SetLongValueInfoDropping(info.fieldId, info, previous);
    }
    walkEnded = true;
    return 0;
}

// Drops the held streams of every state, read ones as well as changed ones.
void cEngineRecord::DiscardPendingLongValues()
{
    if (!KeepsLongValues())
        return;
    // Unchecked: destructors drop their streams this way too.
    eng::LongValueInfo info;
    while (eng::EngGetLongValueInfo(sessionNumber_, handle_, 0, info) == eng::status::kOk && info.fieldId != 0) {
        // Deleted when the iteration ends, after the engine's pointer has been cleared.
        std::unique_ptr<cLongValueStream> held(HeldStream(info));
        if (!held)
            continue;
        info.heldStream = nullptr;
        if (eng::EngSetLongValueInfo(sessionNumber_, handle_, info.fieldId, info) != eng::status::kOk)
            (void)held.release();  // still the engine's to point to
    }
}

// A source without a value leaves this record's field as it was. The source keeps its own stream
// and this record gets a clone, pending as kNew, so neither depends on the other's lifetime.
void cEngineRecord::CopyLongValueFrom(cEngineRecord& source, eng::FieldId field)
{
    if (!source.HasLongValue(field))
        return;
    cLongValueStream* value = nullptr;
    CheckEngineStatus(sessionNumber_, source.ReadLongValue(field, value, longvalue::kReadBounded));
    SetLongValueStream(field, value ? value->Clone() : nullptr);
}
