// The database object: field catalogue, field rights and design commits.
#include "engine/EngineDatabase.h"

#include "engine/Constants.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"

#include <array>

eng::SessionNumber cEngineDatabase::Number() const
{
    return session_.GetSessionNumber();
}

bool cEngineDatabase::IsLongValueType(uint16_t type) const
{
    return rightsWordA_ != 0 && (type & eng::fieldtype::kPicture) != 0;
}

// ---- Field catalogue ------------------------------------------------------

uint16_t cEngineDatabase::GetFieldType(eng::FieldId field)
{
    uint16_t type = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldType(Number(), field, type));
    return type;
}

eng::Status cEngineDatabase::GetFieldName(eng::FieldId field, std::span<char> buffer)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldName(Number(), field, buffer));
}

eng::Status cEngineDatabase::AssignFieldName(eng::FieldId field, cString& name)
{
    std::array<char, kFieldNameBuffer> buffer{};
    const eng::Status status = GetFieldName(field, buffer);
    const std::string_view text = FieldText(buffer.data(), buffer.size());
    name.Assign(text.data(), int32_t(text.size()));
    return status;
}

cString cEngineDatabase::GetFieldNameString(eng::FieldId field)
{
    cString name;
    AssignFieldName(field, name);
    return name;
}

std::unique_ptr<cStringList> cEngineDatabase::GetFieldNamesOfType(uint16_t mask)
{
    auto names = std::make_unique<cStringList>();
    const uint16_t count = GetFieldCount();
    for (uint16_t index = 0; index < count; ++index) {
        const eng::FieldId field = GetFieldIdAt(index);
        if (IsFieldHidden(field))
            continue;
        if (GetFieldType(field) & mask)
            names->AddText(GetFieldNameString(field).Bytes());
    }
    return names;
}

eng::FieldId cEngineDatabase::GetFieldIdAt(uint16_t index)
{
    eng::FieldId field = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldId(Number(), index, field));
    return field;
}

eng::FieldId cEngineDatabase::FindFieldByName(const char* name)
{
    const std::string_view sought = name ? name : "";
    for (uint16_t index = GetFieldCount(); index-- > 0;) {
        const eng::FieldId field = GetFieldIdAt(index);
        if (SameNameIgnoringCase(GetFieldNameString(field).Bytes(), sought))
            return field;
    }
    return 0;
}

uint16_t cEngineDatabase::GetFieldCount()
{
    uint16_t count = 0;
    CheckEngineStatus(Number(), eng::EngCountFields(Number(), count));
    return count;
}

uint8_t cEngineDatabase::GetFieldFlags(eng::FieldId field)
{
    uint8_t flags = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldFlags(Number(), field, flags));
    return flags;
}

uint16_t cEngineDatabase::GetFieldAttribute(eng::FieldId field)
{
    uint16_t word = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldAttribute(Number(), field, word));
    return word;
}

uint16_t cEngineDatabase::HasFieldAttribute(eng::FieldId field)
{
    uint16_t word = 0;
    return eng::EngGetFieldAttribute(Number(), field, word) == eng::status::kOk ? 1 : 0;
}

eng::Status cEngineDatabase::SetFieldAttribute(eng::FieldId field, uint16_t word)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldAttribute(Number(), field, word));
}

eng::Status cEngineDatabase::GetFieldFormat(eng::FieldId field, eng::FieldFormat& format)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldFormat(Number(), field, format));
}

uint16_t cEngineDatabase::GetFieldChoice(eng::FieldId field)
{
    uint16_t word = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldPropertyC(Number(), field, word));
    return word;
}

uint8_t cEngineDatabase::GetFieldFormatByte(eng::FieldId field)
{
    eng::FieldFormat format;
    GetFieldFormat(field, format);
    return format.restriction;
}

uint8_t cEngineDatabase::IsFieldHidden(eng::FieldId field)
{
    if (rightsWordB_ == 0)
        return 0;
    uint8_t hidden = 0;
    CheckEngineStatus(Number(), eng::EngIsFieldHidden(Number(), field, hidden));
    return hidden;
}

uint8_t cEngineDatabase::GetFieldRight(eng::FieldId field)
{
    if (rightsWordB_ == 0)
        return 0;
    uint8_t right = 0;
    CheckEngineStatus(Number(), eng::EngGetFieldRight(Number(), field, right));
    return right;
}

std::unique_ptr<cStringList> cEngineDatabase::GetFieldTextList(eng::FieldId field, uint16_t* single)
{
    eng::Buffer texts(kFieldTextListBuffer);
    uint16_t count = 0;
    CheckEngineStatus(Number(), eng::EngListFieldTexts(Number(), field, count, texts));
    const bool oneValue = count == 0 && texts.Size() > 0 && texts.Data()[0] != 0;
    if (oneValue)
        count = 1;
    if (single)
        *single = oneValue ? 1 : 0;
    auto list = std::make_unique<cStringList>();
    AddTexts(*list, {texts.Data(), texts.Size()}, count);
    return list;
}

std::unique_ptr<cStringList> cEngineDatabase::GetFieldTextListAt(eng::FieldId field)
{
    return GetFieldTextList(field, nullptr);
}

// ---- Design ---------------------------------------------------------------

eng::Status cEngineDatabase::BeginDesignChanges()
{
    return CheckEngineStatus(Number(), eng::EngBeginDesign(Number()));
}

eng::Status cEngineDatabase::AbandonDesignChanges()
{
    return eng::EngAbandonDesign(Number());
}

eng::Status cEngineDatabase::CheckFieldName(eng::FieldId field, const char* name)
{
    return eng::EngCheckFieldName(Number(), field, name);
}

eng::Status cEngineDatabase::RenameField(eng::FieldId field, const char* name)
{
    return CheckEngineStatus(Number(), eng::EngRenameField(Number(), field, name));
}

eng::Status cEngineDatabase::SetFieldTypeBlock(eng::FieldId field, const eng::FieldFormat& typeBlock)
{
    return CheckEngineStatus(Number(), eng::EngSetFieldFormat(Number(), field, typeBlock));
}

eng::Status cEngineDatabase::CommitDesignChanges()
{
    CheckEngineStatus(Number(), eng::EngCommitDesign(Number()));
    session_.RefreshUserRights();
    return 0;
}

eng::Status cEngineDatabase::CopyStructure(const char* name, eng::FieldId pendingId,
                                           const eng::FieldFormat& typeBlock, eng::FieldId& newId)
{
    const eng::Status status = eng::EngCopyStructure(Number(), name, pendingId, typeBlock, newId);
    if (status == eng::status::kFieldNotCreated)
        return status;
    return CheckEngineStatus(Number(), status);
}

eng::Status cEngineDatabase::SetStructureWord(eng::FieldId field)
{
    return eng::EngSetStructureWord(Number(), field);
}

eng::Status cEngineDatabase::CheckFormula(const char* text, uint16_t& position)
{
    return CheckEngineStatus(Number(), eng::EngCheckFormula(Number(), text, eng::checkmode::kStructure, position));
}

eng::Status cEngineDatabase::GetFieldSet(eng::FormatBlock& block)
{
    return CheckEngineStatus(Number(), eng::EngGetFieldSet(Number(), block));
}

eng::Status cEngineDatabase::PutFieldSet(const eng::FormatBlock& block)
{
    return CheckEngineStatus(Number(), eng::EngPutFieldSet(Number(), block));
}
