// The spec records over the engine's calls.
#include "merge/SourceSpecs.h"

#include "platform/ksdbeng/Engine.h"

#include <cstring>

namespace mergesource {

namespace {

// Holds two spec records of one engine session, one for the retrieve and one for the sort, and
// moves per-field texts between them and the caller. The constructor makes both records and the
// field table; Snapshot and Restore walk that table by position, so a snapshot's order is the
// table's order. LoadSaved replaces a record's content from the catalog, and Texts serialises both
// records. The engine calls return 0 for success, and a failed read comes back as false or as an
// empty result.
constexpr size_t kEntryBytes = 300;
constexpr size_t kSpecBytes = 100;
// Grows as the engine needs.
constexpr size_t kNameListBytes = 256;

}  // namespace

std::vector<cSourceField> OfferedFields(eng::SessionNumber session)
{
    std::vector<cSourceField> fields;
    uint16_t count = 0;
    if (eng::EngCountFields(session, count) != 0)
        return fields;
    for (uint16_t index = 0; index < count; ++index) {
        cSourceField field;
        // Starts as hidden, so a field counts as visible only after the engine has written 0 here.
        uint8_t hidden = 1;
        char name[80] = {};
        // The id comes first because the later calls take it; a field for which one call fails is
        // left out and the loop goes on to the next.
        if (eng::EngGetFieldId(session, index, field.id) != 0 ||
            eng::EngIsFieldHidden(session, field.id, hidden) != 0 || hidden ||
            eng::EngGetFieldType(session, field.id, field.type) != 0 || field.type == eng::fieldtype::kPicture ||
            eng::EngGetFieldName(session, field.id, name) != 0)
            continue;
        field.name = name;
        fields.push_back(field);
    }
    return fields;
}

cSourceSpecs::cSourceSpecs(eng::SessionNumber session) : session_(session)
{
    // If the first record fails, the second is not tried and its handle stays 0, which the
    // destructor skips.
    ready_ = eng::EngNewRecord(session, retrieve_, eng::recordkind::kSpec) == 0 &&
             eng::EngNewRecord(session, sort_, eng::recordkind::kSpec) == 0;
    fields_ = OfferedFields(session);
}

cSourceSpecs::~cSourceSpecs()
{
    for (eng::RecordHandle record : {retrieve_, sort_})
        if (record)
            eng::EngFreeRecord(session_, record);
}

char cSourceSpecs::Escape() const
{
    return eng::EngEntryEscape();
}

std::string cSourceSpecs::Text(SpecKind kind, eng::FieldId field) const
{
    uint16_t length = 0;
    if (eng::EngGetFieldLength(session_, Record(kind), field, length) != 0 || length == 0)
        return {};
    // An entry of 320 bytes is cut to 300; the buffer has one byte more than the text, and the
    // resize drops it.
    std::string text(std::min<size_t>(length, kEntryBytes) + 1, '\0');
    if (eng::EngGetFieldText(session_, Record(kind), field, text) != 0)
        return {};
    text.resize(std::min<size_t>(length, kEntryBytes));
    return text;
}

bool cSourceSpecs::Put(SpecKind kind, eng::FieldId field, std::string_view text)
{
    return eng::EngPutFieldText(session_, Record(kind), field, text) == 0;
}

void cSourceSpecs::Clear(SpecKind kind)
{
    eng::EngClearSpec(session_, Record(kind));
}

std::vector<std::string> cSourceSpecs::Snapshot(SpecKind kind) const
{
    std::vector<std::string> texts;
    for (const cSourceField& field : fields_)
        texts.push_back(Text(kind, field.id));
    return texts;
}

void cSourceSpecs::Restore(SpecKind kind, const std::vector<std::string>& texts)
{
    // Needed because empty texts are skipped below: without it, an entry made after the snapshot
    // would stay.
    Clear(kind);
    for (size_t i = 0; i < fields_.size() && i < texts.size(); ++i)
        if (!texts[i].empty())
            Put(kind, fields_[i].id, texts[i]);
}

bool cSourceSpecs::Texts(std::vector<uint8_t>& retrieve, std::vector<uint8_t>& sort) const
{
    const auto serialise = [&](SpecKind kind, uint16_t specKind, uint16_t options, std::vector<uint8_t>& out) {
        eng::Buffer text(kSpecBytes);
        uint16_t length = 0;
        if (eng::EngGetSpecText(session_, Record(kind), text, specKind, options, length) != 0)
            return false;
        out.assign(text.Data(), text.Data() + std::min<size_t>(length, text.Size()));
        return true;
    };
    // The sort is serialised only after the retrieve succeeds, so on false `retrieve` may already
    // be filled while `sort` is untouched.
    return serialise(SpecKind::kRetrieve, eng::speckind::kRetrieve, 1, retrieve) &&
           serialise(SpecKind::kSort, eng::speckind::kSort, 0, sort);
}

namespace {

uint16_t CatalogKindOf(SpecKind kind)
{
    return kind == SpecKind::kRetrieve ? eng::catalogkind::kRetrieve : eng::catalogkind::kSort;
}

// A saved retrieve's body: its stream id, one option byte, then the
// engine's own body; a saved sort's: its id, then the engine's body.
struct cSavedBodyForm {
    uint8_t streamId;
    uint16_t options;
};

cSavedBodyForm BodyFormOf(SpecKind kind)
{
    return kind == SpecKind::kRetrieve ? cSavedBodyForm{1, 1} : cSavedBodyForm{3, 0};
}

}  // namespace

std::vector<std::string> cSourceSpecs::SavedNames(SpecKind kind) const
{
    std::vector<std::string> names;
    // An empty filter of entry numbers leads the block: every entry.
    eng::Buffer block(kNameListBytes);
    uint16_t count = 0;
    if (eng::EngListCatalogNames(session_, CatalogKindOf(kind), 0, block, count) != 0)
        return names;
    const char* text = reinterpret_cast<const char*>(block.Data());
    // Names lie end to end, each closed by a zero byte: "AB" at 0 puts the next name at 3. The
    // count and the block's size both bound the walk.
    for (size_t at = 0; names.size() < count && at < block.Size();) {
        const size_t length = strnlen(text + at, block.Size() - at);
        names.emplace_back(text + at, length);
        at += length + 1;
    }
    return names;
}

bool cSourceSpecs::LoadSaved(SpecKind kind, const std::string& name)
{
    eng::CatalogEntry entry;
    eng::TransferBlock transfer;
    if (eng::EngFindCatalogEntry(session_, name.c_str(), CatalogKindOf(kind), 0, 0, eng::findmode::kPlain, &entry,
                                 &transfer) != 0)
        return false;
    std::vector<uint8_t> body;
    eng::Status status = 0;
    // A chunk of length 0 ends the body; a failed read also ends the loop, so the status is
    // checked before the body is used.
    while ((status = eng::EngReadEntryChunk(session_, transfer)) == 0 && transfer.chunkLength != 0 &&
           transfer.chunkBuffer)
        body.insert(body.end(), transfer.chunkBuffer, transfer.chunkBuffer + transfer.chunkLength);
    const cSavedBodyForm form = BodyFormOf(kind);
    // A retrieve needs at least 2 bytes and a leading 1, a sort at least 1 byte and a leading 3.
    if (status != 0 || body.size() < 1u + form.options || body[0] != form.streamId)
        return false;
    // Done only after the body has passed its checks, so a missing or unreadable entry leaves the
    // record as it was.
    Clear(kind);
    uint16_t used = 0;
    uint8_t engineByte = 0;
    return eng::EngLoadSpec(session_, Record(kind), std::span<const uint8_t>(body).subspan(1), form.options, used,
                            kind == SpecKind::kRetrieve ? eng::speckind::kRetrieve : eng::speckind::kSort,
                            engineByte) == 0;
}

}  // namespace mergesource
