// Engine specifications: texts, checks, option bytes, sort entries and the
// stream form.
#include "engine/EngineSpec.h"

#include "engine/CatalogStreamContext.h"
#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/PersistentBlock.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Exception.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Turns a flag into its option bit. Any nonzero flag counts as set, not just 1.
uint8_t Bit(uint16_t flag, uint8_t bit)
{
    return flag != 0 ? bit : 0;
}

// The update spec's steps in the order of their bits.
constexpr uint8_t kStepOffBits[] = {eng::updateoption::kNoEntryProgram, eng::updateoption::kNoRecordStep,
                                    eng::updateoption::kNoExitProgram};

}  // namespace

// ---- cEngineSpec ----------------------------------------------------------

cEngineSpec::cEngineSpec(cEngineSession* session) : cEngineRecord(session, eng::recordkind::kSpec) {}

// The plain specification has kind 0 and no flags, so nothing needs setting; Read still calls this
// on every class.
void cEngineSpec::InitSpec() {}

uint16_t cEngineSpec::GetStreamId() const
{
    return kStreamIdEngineSpec;
}

// Asks with the caller's session number, whereas setting the text uses the session of the record
// itself.
eng::Status cEngineSpec::GetText(eng::SessionNumber sn, eng::Buffer& text, uint16_t& length)
{
    return eng::EngGetSpecText(sn, GetHandle(), text, specKind_, OptionByteCount(), length);
}

// SetText and SetTextEx both end here, so a class with its own text format, such as the sort spec,
// replaces only this step.
eng::Status cEngineSpec::SetTextFor(std::span<const uint8_t> text, uint16_t& detail)
{
    return eng::EngSetSpecText(GetSessionNumber(), GetHandle(), text, OptionByteCount(), detail);
}

eng::Status cEngineSpec::SetText(std::span<const uint8_t> text)
{
    uint16_t scratch = 0;
    return SetTextFor(text, scratch);
}

// The place of the fault is handed back whatever the status is, and a null detail is allowed.
eng::Status cEngineSpec::SetTextEx(std::span<const uint8_t> text, uint16_t* detail)
{
    uint16_t found = 0;
    const eng::Status status = SetTextFor(text, found);
    if (detail)
        *detail = found;
    return status;
}

// Accepts every text without asking the engine; the retrieve and update specs put a real check in
// its place.
eng::Status cEngineSpec::CheckText(eng::FieldId, const char*, uint16_t* detail)
{
    if (detail)
        *detail = 0;
    return 0;
}

cWholeSpecCheck cEngineSpec::CheckWhole(uint16_t mode)
{
    // There is room for a single option byte, so a class used with this check must have an
    // OptionByteCount of 0 or 1. Without option bytes the engine receives 0.
    uint8_t options = 0;
    if (OptionByteCount())
        WriteOptions(&options);
    cWholeSpecCheck check;
    // Only a failing engine call throws. A problem found in the spec comes back in the result,
    // with a nonzero code.
    CheckEngineStatus(GetSessionNumber(), eng::EngCheckWholeSpec(GetSessionNumber(), GetHandle(), mode, options,
                                                                  check.code, check.field, check.number));
    return check;
}

uint8_t cEngineSpec::GetDependencies()
{
    uint8_t flags = 0xFF;
    CheckEngineStatus(GetSessionNumber(),
                      eng::EngGetSpecDependencies(GetSessionNumber(), GetHandle(), specKind_, flags));
    return flags;
}

uint16_t cEngineSpec::IsUsable()
{
    uint8_t unusable = 0;
    // The flags come from the virtual GetDependencies, so a class that adds its own is judged by
    // them too, and an engine error there throws from here.
    eng::EngCheckSpecDependencies(GetSessionNumber(), GetDependencies(), unusable);
    return unusable == 0 ? 1 : 0;
}

eng::Status cEngineSpec::LoadStoredSpec(uint32_t reference)
{
    return eng::EngLoadStoredSpec(GetSessionNumber(), GetHandle(), reference);
}

// Copies the record through CopyFrom and then the values kept outside it. Derived classes call
// this first and add their flags afterwards.
void cEngineSpec::CopySpecFrom(cEngineSpec& source)
{
    CopyFrom(source);
    specKind_ = source.specKind_;
    catalogWord_ = source.catalogWord_;
    engineByte_ = source.engineByte_;
}

// Everything that can fail in the engine happens before the first byte goes to the stream, so a
// failed save writes nothing. The engine leaves the first optionCount bytes of the buffer free for
// the options. A retrieve spec whose engine body is 40 bytes has a total of 41 and, with the id
// byte, takes 42 in the stream.
void cEngineSpec::Write(cStreamContext& context) const
{
    const eng::SessionNumber sn = GetSessionNumber();
    const uint16_t optionCount = OptionByteCount();
    eng::Buffer body(kSpecBodyBuffer);
    uint16_t length = 0;
    CheckEngineStatus(sn, eng::EngSaveSpec(sn, GetHandle(), body, specKind_, optionCount, length));
    // Added as size_t because a sum of two 16-bit values could pass 65535 and wrap before the
    // comparison.
    const size_t total = size_t(length) + optionCount;
    // An oversized body is reported as an engine status, so callers meet the same kind of
    // exception as for a failed save.
    if (total > body.Size())
        CheckEngineStatus(sn, eng::status::kNoMemory);
    if (optionCount)
        WriteOptions(body.Data());
    context.WriteByte(uint8_t(GetStreamId()));
    context.Write(body.Data(), uint32_t(total));
}

// Makes the record anew in the context's session and fills it from the stream. The catalog word is
// left alone, as it does not travel in the stream.
void cEngineSpec::Read(cStreamContext& context)
{
    const auto* catalog = dynamic_cast<const cCatalogStreamContext*>(&context);
    if (!catalog || !catalog->GetSession())
        throw cStreamException();
    RecreateRecord(*catalog->GetSession(), eng::recordkind::kSpec);
    // Runs the class's own version, so the kind and flags start fresh even if the object held
    // another specification before.
    InitSpec();
    engineByte_ = 0;
    // Only peeks, so a foreign id byte stays in the stream for whoever reads next, and this spec
    // is left empty.
    if (PeekByte(context) != GetStreamId())
        return;
    context.ReadByte();
    cStream& stream = context.GetStream();
    // Taken after the id byte, so it marks the first option byte, or the engine's body when there
    // is none.
    const uint32_t start = stream.GetPosition();
    // The engine is given every byte left; it says how many were its own.
    const std::vector<uint8_t> rest = context.ReadBytes(stream.GetLength() - start);
    const uint16_t optionCount = OptionByteCount();
    // Checked before ReadOptions, which looks at the first byte without knowing how many there
    // are.
    if (rest.size() < optionCount)
        throw cStreamException();
    if (optionCount)
        ReadOptions(rest.data());
    uint16_t used = 0;
    const eng::SessionNumber sn = GetSessionNumber();
    // The bytes are passed with the options still in front and their count beside them; the engine
    // reports in used only the bytes of its own body.
    CheckEngineStatus(sn, eng::EngLoadSpec(sn, GetHandle(), rest, optionCount, used, specKind_, engineByte_));
    if (size_t(optionCount) + used > rest.size())
        throw cStreamException();
    // ReadBytes has moved the stream to its end, so it is set back to just behind this spec. With
    // start 100, one option byte and 40 used bytes, the next reader begins at 141.
    stream.Seek(start + optionCount + used);
}

// ---- cRetrieveSpec --------------------------------------------------------

cRetrieveSpec::cRetrieveSpec(cEngineSession* session) : cEngineSpec(session)
{
    // Without a session the object stays blank with kind 0 until Read calls InitSpec. The class is
    // named in the call because virtual dispatch does not reach further derived classes from a
    // constructor.
    if (session)
        cRetrieveSpec::InitSpec();
}

void cRetrieveSpec::InitSpec()
{
    SetSpecKind(eng::speckind::kRetrieve);
    inverted_ = 0;
    matchAny_ = 0;
}

uint16_t cRetrieveSpec::GetStreamId() const
{
    return kStreamIdRetrieveSpec;
}

uint16_t cRetrieveSpec::OptionByteCount() const
{
    return 1;
}

void cRetrieveSpec::WriteOptions(uint8_t* options) const
{
    // Inverted alone gives 1, and both flags together give 3.
    options[0] = uint8_t(Bit(inverted_, eng::retrieveoption::kInvert) | Bit(matchAny_, eng::retrieveoption::kAnyField));
}

void cRetrieveSpec::ReadOptions(const uint8_t* options)
{
    // Flags come back as 0 or 1, so one set to 5 is 1 after a save and a load.
    inverted_ = (options[0] & eng::retrieveoption::kInvert) != 0;
    matchAny_ = (options[0] & eng::retrieveoption::kAnyField) != 0;
}

eng::Status cRetrieveSpec::CheckText(eng::FieldId field, const char* text, uint16_t* detail)
{
    uint16_t position = 0;
    // A null text never reaches the engine; it gives status 0 and position 0.
    const eng::Status status = text ? eng::EngCheckRetrieveText(GetSessionNumber(), field, text, position) : 0;
    if (detail)
        *detail = position;
    return status;
}

void cRetrieveSpec::CopySpecFrom(cEngineSpec& source)
{
    cEngineSpec::CopySpecFrom(source);
    // The cast gives null for a source of another class, and this spec then keeps the flags it
    // had.
    if (const auto* retrieve = dynamic_cast<const cRetrieveSpec*>(&source)) {
        inverted_ = retrieve->inverted_;
        matchAny_ = retrieve->matchAny_;
    }
}

void cRetrieveSpec::Clear()
{
    inverted_ = 0;
    matchAny_ = 0;
    cEngineSpec::Clear();
}

// ---- cSortSpec ------------------------------------------------------------

cSortSpec::cSortSpec(cEngineSession* session) : cEngineSpec(session)
{
    if (session)
        cSortSpec::InitSpec();
}

void cSortSpec::InitSpec()
{
    SetSpecKind(eng::speckind::kSort);
}

uint16_t cSortSpec::GetStreamId() const
{
    return kStreamIdSortSpec;
}

eng::Status cSortSpec::SetTextFor(std::span<const uint8_t> text, uint16_t& detail)
{
    // Sort texts have their own engine call, which takes no option byte count.
    return eng::EngSetSortSpecText(GetSessionNumber(), GetHandle(), text, detail);
}

cSortLevel cSortSpec::ReadFieldEntry(eng::FieldId field)
{
    // Zeroed first, so a field without an entry reads as level 0 and falls into the default below.
    std::array<char, kSortEntryBuffer> entry{};
    CheckEngineStatus(GetSessionNumber(), eng::EngGetFieldText(GetSessionNumber(), GetHandle(), field, entry));
    const uint16_t level = WordAt(reinterpret_cast<const uint8_t*>(entry.data()), 0);
    if (level == 0)
        return {};
    // A missing letter counts as ascending; anything else that is not the ascending letter is
    // descending.
    return {level, entry[2] == eng::sortletter::kAscending || entry[2] == 0};
}

void cSortSpec::WriteFieldEntry(const cSortLevel& level, eng::FieldId field)
{
    // Level 3 descending is stored as the word 3, then 'D', then the 0 left by the initialisation.
    std::array<char, 4> entry{};
    PutWordAt(reinterpret_cast<uint8_t*>(entry.data()), 0, level.level);
    entry[2] = level.ascending ? eng::sortletter::kAscending : eng::sortletter::kDescending;
    // The size is passed explicitly because the entry contains zero bytes, at which a plain C
    // string would end.
    SetFieldText(field, {entry.data(), entry.size()});
}

uint16_t cSortSpec::GetFieldLevel(eng::FieldId field)
{
    return ReadFieldEntry(field).level;
}

// Reads the entry first so that the direction survives the new level. Level 0 cannot be read back:
// ReadFieldEntry turns it into level 1 ascending.
void cSortSpec::SetFieldLevel(eng::FieldId field, uint16_t level)
{
    cSortLevel entry = ReadFieldEntry(field);
    entry.level = level;
    WriteFieldEntry(entry, field);
}

uint16_t cSortSpec::GetFieldAscending(eng::FieldId field)
{
    return ReadFieldEntry(field).ascending ? 1 : 0;
}

// On a field without an entry this also creates one: the default level 1 is read and written back
// with the new direction.
void cSortSpec::SetFieldAscending(eng::FieldId field, uint16_t ascending)
{
    cSortLevel entry = ReadFieldEntry(field);
    entry.ascending = ascending != 0;
    WriteFieldEntry(entry, field);
}

// Tells an empty field from a real level 1 ascending, which ReadFieldEntry reports alike.
uint16_t cSortSpec::FieldHasEntry(eng::FieldId field)
{
    uint16_t length = 0;
    eng::EngGetFieldLength(GetSessionNumber(), GetHandle(), field, length);
    return length != 0 ? 1 : 0;
}

// ---- cUpdateSpec ----------------------------------------------------------

cUpdateSpec::cUpdateSpec(cEngineSession* session) : cEngineSpec(session)
{
    if (session)
        cUpdateSpec::InitSpec();
}

void cUpdateSpec::InitSpec()
{
    SetSpecKind(eng::speckind::kUpdate);
    // A fresh update spec runs none of the steps, so its option byte has all three bits set.
    std::fill(std::begin(steps_), std::end(steps_), 0);
}

uint16_t cUpdateSpec::GetStreamId() const
{
    return kStreamIdUpdateSpec;
}

uint16_t cUpdateSpec::OptionByteCount() const
{
    return 1;
}

void cUpdateSpec::WriteOptions(uint8_t* options) const
{
    // Cleared first, because the loop only adds bits and the buffer may hold other data.
    options[0] = 0;
    // The bits mean "step off", so running only the entry program sets bits 1 and 2 and gives 6.
    // The order of steps_ has to match kStepOffBits.
    for (size_t step = 0; step < std::size(steps_); ++step)
        options[0] |= Bit(steps_[step] == 0, kStepOffBits[step]);
}

void cUpdateSpec::ReadOptions(const uint8_t* options)
{
    for (size_t step = 0; step < std::size(steps_); ++step)
        steps_[step] = (options[0] & kStepOffBits[step]) == 0 ? 1 : 0;
}

// The field is unnamed because the formula check does not depend on it.
eng::Status cUpdateSpec::CheckText(eng::FieldId, const char* text, uint16_t* detail)
{
    uint16_t position = 0;
    const eng::Status status =
        text ? eng::EngCheckFormula(GetSessionNumber(), text, eng::checkmode::kUpdate, position) : 0;
    if (detail)
        *detail = position;
    return status;
}

void cUpdateSpec::CopySpecFrom(cEngineSpec& source)
{
    cEngineSpec::CopySpecFrom(source);
    if (const auto* update = dynamic_cast<const cUpdateSpec*>(&source))
        std::copy(std::begin(update->steps_), std::end(update->steps_), std::begin(steps_));
}

void cUpdateSpec::Clear()
{
    // All steps are switched off, as in a new spec; the spec kind stays.
    std::fill(std::begin(steps_), std::end(steps_), 0);
    cEngineSpec::Clear();
}

// ---- Export, kind 18 and copy specs ---------------------------------------

cExportSpec::cExportSpec(cEngineSession* session) : cEngineSpec(session)
{
    if (session)
        cExportSpec::InitSpec();
}

void cExportSpec::InitSpec()
{
    // The export, kind 18 and copy specs take their spec kind from the catalog kinds, unlike the
    // retrieve, sort and update specs.
    SetSpecKind(eng::catalogkind::kExport);
}

uint16_t cExportSpec::GetStreamId() const
{
    return kStreamIdExportSpec;
}

cKind18Spec::cKind18Spec(cEngineSession* session) : cEngineSpec(session)
{
    if (session)
        cKind18Spec::InitSpec();
}

void cKind18Spec::InitSpec()
{
    SetSpecKind(eng::catalogkind::kKind18);
}

uint16_t cKind18Spec::GetStreamId() const
{
    return kStreamIdKind18Spec;
}

cCopySpec::cCopySpec(cEngineSession* session) : cEngineSpec(session)
{
    if (session)
        cCopySpec::InitSpec();
}

void cCopySpec::InitSpec()
{
    SetSpecKind(eng::catalogkind::kCopy);
}

uint16_t cCopySpec::GetStreamId() const
{
    return kStreamIdCopySpec;
}

void cCopySpec::SetFieldNumber(eng::FieldId field, uint16_t value)
{
    // The number is kept as text, so 12 becomes the two characters "12", not a binary word as in a
    // sort entry.
    SetFieldText(field, std::to_string(value));
}

// ---- Registration ---------------------------------------------------------

void RegisterSpecStreamTypes()
{
    // The initialiser of a static local runs once, even with several threads calling, so later
    // calls register nothing again. The factories make objects without a session, which get their
    // record only in Read.
    static const bool registered = [] {
        RegisterStreamClass(kStreamIdEngineSpec, MakeBlankObject<cEngineSpec>);
        RegisterStreamClass(kStreamIdRetrieveSpec, MakeBlankObject<cRetrieveSpec>);
        RegisterStreamClass(kStreamIdSortSpec, MakeBlankObject<cSortSpec>);
        RegisterStreamClass(kStreamIdUpdateSpec, MakeBlankObject<cUpdateSpec>);
        RegisterStreamClass(kStreamIdExportSpec, MakeBlankObject<cExportSpec>);
        RegisterStreamClass(kStreamIdKind18Spec, MakeBlankObject<cKind18Spec>);
        RegisterStreamClass(kStreamIdCopySpec, MakeBlankObject<cCopySpec>);
        RegisterStreamClass(kStreamIdPersistentBlock, MakeBlankObject<cPersistentBlock>);
        return true;
    }();
    (void)registered;
}
