// The pending field store: entries loaded from the engine, staged and
// pending edits, name checks, and the ordered, transactional apply.
#include "structure/PendingFieldStore.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "structure/Constants.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool SameTypeBlock(const eng::FieldFormat& a, const eng::FieldFormat& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A name no user can type (DEL is no key of the name edit), unique by the
// field's id, that a renamed field holds between the two rename passes.
cString PlaceholderName(eng::FieldId field)
{
    cString name;
    name.FormatLong(field);
    name.Insert(0, "\x7F");
    return name;
}

}  // namespace

cPendingFieldStore::cPendingFieldStore(cEngineSession& session) : cEngineDatabase(session)
{
    ReloadAll();
}

cPendingFieldStore::~cPendingFieldStore() = default;

// ---- Field questions ------------------------------------------------------

uint16_t cPendingFieldStore::GetFieldType(eng::FieldId field)
{
    return Require(field).typeBlock.type;
}

eng::Status cPendingFieldStore::GetFieldName(eng::FieldId field, std::span<char> buffer)
{
    if (buffer.empty())
        return eng::status::kNoMemory;
    const std::string& name = Require(field).name.Bytes();
    const size_t length = std::min(name.size(), buffer.size() - 1);
    std::copy_n(name.data(), length, buffer.data());
    buffer[length] = 0;
    return eng::status::kOk;
}

eng::Status cPendingFieldStore::AssignFieldName(eng::FieldId field, cString& name)
{
    name = Require(field).name;
    return eng::status::kOk;
}

cString cPendingFieldStore::GetFieldNameString(eng::FieldId field)
{
    return Require(field).name;
}

eng::FieldId cPendingFieldStore::GetFieldIdAt(uint16_t index)
{
    if (index >= entries_.size())
        CheckEngineStatus(GetSession().GetSessionNumber(), eng::status::kFieldRefused);
    return entries_[index]->fieldId;
}

// ---- Entries --------------------------------------------------------------

uint16_t cPendingFieldStore::PendingCount() const
{
    return uint16_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->deleted; }));
}

cPendingFieldEntry* cPendingFieldStore::FindEntry(eng::FieldId field) const
{
    for (const auto& entry : entries_)
        if (entry->fieldId == field)
            return entry.get();
    return nullptr;
}

cPendingFieldEntry& cPendingFieldStore::Require(eng::FieldId field) const
{
    cPendingFieldEntry* entry = FindEntry(field);
    if (!entry)
        CheckEngineStatus(GetSession().GetSessionNumber(), eng::status::kFieldRefused);
    return *entry;
}

void cPendingFieldStore::LoadEntry(cPendingFieldEntry& entry)
{
    // The engine's name, not the entry's: the base's string forms ask the
    // store again.
    std::array<char, kFieldNameBuffer> name{};
    cEngineDatabase::GetFieldName(entry.fieldId, name);
    entry.committedName = name.data();
    cEngineDatabase::GetFieldFormat(entry.fieldId, entry.committedType);
    entry.name = entry.committedName;
    entry.typeBlock = entry.committedType;
    entry.choice = GetFieldChoice(entry.fieldId);
}

void cPendingFieldStore::ReloadAll()
{
    entries_.clear();
    try {
        const uint16_t count = GetFieldCount();
        for (uint16_t index = 0; index < count; ++index) {
            auto entry = std::make_unique<cPendingFieldEntry>();
            entry->fieldId = cEngineDatabase::GetFieldIdAt(index);
            entry->position = index;
            LoadEntry(*entry);
            entries_.push_back(std::move(entry));
        }
    } catch (...) {
        entries_.clear();
        throw;
    }
}

void cPendingFieldStore::AddPendingField(eng::FieldId field, const cString& name, const eng::FieldFormat& typeBlock,
                                         uint16_t choice)
{
    auto entry = std::make_unique<cPendingFieldEntry>();
    entry->fieldId = field;
    entry->name = name;
    entry->typeBlock = typeBlock;
    entry->choice = choice;
    entry->isNew = true;
    entry->position = uint16_t(entries_.size());
    entries_.push_back(std::move(entry));
}

void cPendingFieldStore::MarkDeleted(eng::FieldId field)
{
    Require(field).deleted = true;
}

void cPendingFieldStore::DiscardFieldChanges()
{
    std::erase_if(entries_, [](const auto& entry) { return entry->isNew; });
    for (const auto& entry : entries_)
        entry->deleted = false;
}

// ---- Staged values --------------------------------------------------------

void cPendingFieldStore::StageName(eng::FieldId field, const cString& name)
{
    Require(field).stagedName = name;
}

void cPendingFieldStore::StageType(eng::FieldId field, uint16_t type)
{
    eng::FieldFormat block = StagedTypeBlock(field);
    if (!(block.type & eng::fieldtype::kNumber) && (type & eng::fieldtype::kNumber))
        block.decimals = -1;
    block.type = type;
    Require(field).stagedType = block;
}

const cString& cPendingFieldStore::StagedName(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    return entry.stagedName ? *entry.stagedName : entry.name;
}

eng::FieldFormat cPendingFieldStore::StagedTypeBlock(eng::FieldId field) const
{
    const cPendingFieldEntry& entry = Require(field);
    return entry.stagedType ? *entry.stagedType : entry.typeBlock;
}

void cPendingFieldStore::CommitStaged()
{
    for (const auto& entry : entries_) {
        if (entry->stagedName)
            entry->name = *entry->stagedName;
        if (entry->stagedType)
            entry->typeBlock = *entry->stagedType;
    }
    DiscardStaged();
}

void cPendingFieldStore::DiscardStaged()
{
    for (const auto& entry : entries_) {
        entry->stagedName.reset();
        entry->stagedType.reset();
    }
}

// ---- Names ----------------------------------------------------------------

cString cPendingFieldStore::CleanName(const char* typed)
{
    std::string cleaned;
    for (const char* c = typed ? typed : ""; *c; ++c) {
        if (*c == ' ' && (cleaned.empty() || cleaned.back() == ' '))
            continue;
        cleaned.push_back(*c);
    }
    if (!cleaned.empty() && cleaned.back() == ' ')
        cleaned.pop_back();
    return cString(cleaned);
}

eng::FieldId cPendingFieldStore::FindPendingName(const cString& name, eng::FieldId except) const
{
    for (const auto& entry : entries_)
        if (!entry->deleted && entry->fieldId != except && SameNameIgnoringCase(entry->name.Bytes(), name.Bytes()))
            return entry->fieldId;
    return 0;
}

uint16_t cPendingFieldStore::RefuseName(eng::FieldId field, const cString& name)
{
    using namespace structure::msg;
    if (name.IsEmpty())
        return kNameEmpty;
    if (name.Length() > structure::kNameEditLimit)
        return kNameRefused;
    if (FindPendingName(name, field))
        return kNameInUse;
    // The pending names decide what is in use: the engine's own names may be
    // given up by this apply, so only its refusal of the text itself counts.
    const eng::FieldId known = field < structure::kFirstNewFieldId ? field : 0;
    if (CheckFieldName(known, name.Text()) == eng::status::kNameInvalid)
        return kNameRefused;
    return 0;
}

// ---- Applying -------------------------------------------------------------

bool cPendingFieldStore::HasChanges() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) {
        return e->isNew || e->deleted || !(e->name == e->committedName) ||
               !SameTypeBlock(e->typeBlock, e->committedType);
    });
}

bool cPendingFieldStore::Apply()
{
    const bool structureChanged =
        std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->isNew != e->deleted; });
    BeginDesignChanges();
    std::vector<eng::FieldId> createdIds;
    try {
        RemoveDeleted();
        RenameChanged();
        RetypeChanged();
        createdIds = CreateNew();
        CommitDesignChanges();
    } catch (...) {
        AbandonDesignChanges();
        throw;
    }
    TakeCommitted(createdIds);
    return structureChanged;
}

void cPendingFieldStore::RemoveDeleted()
{
    for (const auto& entry : entries_)
        if (entry->deleted && !entry->isNew)
            CheckEngineStatus(GetSession().GetSessionNumber(), SetStructureWord(entry->fieldId));
}

void cPendingFieldStore::RenameChanged()
{
    std::vector<cPendingFieldEntry*> renamed;
    for (const auto& entry : entries_)
        if (!entry->deleted && !entry->isNew && !(entry->name == entry->committedName))
            renamed.push_back(entry.get());
    for (cPendingFieldEntry* entry : renamed)
        RenameField(entry->fieldId, PlaceholderName(entry->fieldId).Text());
    for (cPendingFieldEntry* entry : renamed)
        RenameField(entry->fieldId, entry->name.Text());
}

void cPendingFieldStore::RetypeChanged()
{
    for (const auto& entry : entries_)
        if (!entry->deleted && !entry->isNew && !SameTypeBlock(entry->typeBlock, entry->committedType))
            SetFieldTypeBlock(entry->fieldId, entry->typeBlock);
}

std::vector<eng::FieldId> cPendingFieldStore::CreateNew()
{
    std::vector<eng::FieldId> created;
    for (const auto& entry : entries_) {
        if (!entry->isNew || entry->deleted)
            continue;
        eng::FieldId id = 0;
        CheckEngineStatus(GetSession().GetSessionNumber(),
                          CopyStructure(entry->name.Text(), entry->fieldId, entry->typeBlock, id));
        created.push_back(id);
    }
    return created;
}

void cPendingFieldStore::TakeCommitted(const std::vector<eng::FieldId>& createdIds)
{
    std::erase_if(entries_, [](const auto& entry) { return entry->deleted; });
    auto created = createdIds.begin();
    for (const auto& entry : entries_) {
        if (entry->isNew) {
            entry->fieldId = *created++;
            entry->isNew = false;
        }
        entry->committedName = entry->name;
        entry->committedType = entry->typeBlock;
    }
}
