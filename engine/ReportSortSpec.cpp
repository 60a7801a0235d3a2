// Report sort entries and the report's sort text.
#include "engine/ReportSortSpec.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <string>
#include <vector>

cReportSortSpec::cReportSortSpec(cEngineSession* session) : cSortSpec(session) {}

// Expects a negative id, which callers check first. The complement turns -1 into slot 0 and -160
// into slot 159; a field of 0 or more would index far outside the table.
std::unique_ptr<cString>& cReportSortSpec::DerivedSlot(eng::FieldId field)
{
    if (field < -eng::kDerivedFieldCount)
        CheckEngineStatus(GetSessionNumber(), eng::status::kNoMemory);
    return derived_[size_t(~field)];
}

eng::Status cReportSortSpec::SetFieldText(eng::FieldId field, std::string_view text)
{
    // Cuts at the first zero byte, because a zero ends each entry in the sort text. Without one,
    // find gives npos and min keeps the full size.
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (field >= 0)
        return cEngineRecord::SetFieldText(field, text);
    // Once made, a slot's string stays allocated; setting an empty text leaves length 0, which
    // counts as no entry.
    std::unique_ptr<cString>& slot = DerivedSlot(field);
    if (!slot)
        slot = std::make_unique<cString>();
    slot->Assign(text.data(), int32_t(text.size()));
    return 0;
}

cString cReportSortSpec::GetFieldText(eng::FieldId field)
{
    cString text;
    if (field >= 0)
        return GetFieldText(field, text);
    if (const std::unique_ptr<cString>& slot = DerivedSlot(field))
        text = *slot;
    return text;
}

uint16_t cReportSortSpec::GetFieldLength(eng::FieldId field)
{
    if (field < 0) {
        const std::unique_ptr<cString>& slot = DerivedSlot(field);
        return slot ? uint16_t(slot->Length()) : 0;
    }
    uint16_t length = 0;
    eng::EngGetFieldLength(GetSessionNumber(), GetHandle(), field, length);
    return length;
}

// The level must not be 0: as the first byte it would make SetFieldText cut the text to nothing
// and so clear the entry. Level 3, descending, option 'K' gives the bytes 03, 'D', 'K'.
void cReportSortSpec::SetEntry(eng::FieldId field, uint8_t level, uint16_t ascending, char option)
{
    std::string text(1, char(level));
    if (option == eng::sortletter::kByMonth || option == eng::sortletter::kByYear) {
        text.push_back(option);
    } else {
        text.push_back(ascending ? eng::sortletter::kAscending : eng::sortletter::kDescending);
        if (option)
            text.push_back(option);
    }
    SetFieldText(field, text);
}

uint16_t cReportSortSpec::HasEntry(eng::FieldId field)
{
    return GetFieldLength(field) != 0 ? 1 : 0;
}

eng::Buffer cReportSortSpec::GetTextHandle()
{
    struct Entry {
        uint32_t order;  // level in the high half, the 16-bit field id in the low
        eng::FieldId field;
        std::string text;
    };
    try {
        std::vector<Entry> entries;
        const auto take = [&](eng::FieldId field) {
            const cString text = GetFieldText(field);
            // Level 2 on field 7 gives 0x20007, and level 1 on field -1 gives 0x1FFFF, which sorts
            // before it. Within a level, derived ids come after database ids because their 16-bit
            // form is larger. The uint8_t cast keeps levels above 127 from turning negative.
            if (!text.IsEmpty())
                entries.push_back({uint32_t(uint8_t(text.CharAt(0))) << 16 | uint16_t(field), field, text.Bytes()});
        };
        cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
        if (!database)
            CheckEngineStatus(GetSessionNumber(), eng::status::kFatal);
        const uint16_t count = database->GetFieldCount();
        for (uint16_t index = 0; index < count; ++index)
            take(database->GetFieldIdAt(index));
        for (int field = -1; field >= -eng::kDerivedFieldCount; --field)
            take(eng::FieldId(field));
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
        std::vector<uint8_t> bytes;
        // Low byte first, whatever the machine's own byte order.
        const auto putWord = [&](uint16_t word) {
            bytes.push_back(uint8_t(word));
            bytes.push_back(uint8_t(word >> 8));
        };
        for (const Entry& entry : entries) {
            putWord(uint16_t(entry.field));
            // Skips the level byte, which the order of entries already expresses; take admits no
            // empty text, so begin() + 1 is valid. Field 7 with level 2 and 'D' becomes 07 00 44
            // 00.
            bytes.insert(bytes.end(), entry.text.begin() + 1, entry.text.end());
            bytes.push_back(0);
        }
        // Written without entries too, so an empty specification gives two zero bytes.
        putWord(0);
        eng::Buffer text(bytes.size());
        std::copy(bytes.begin(), bytes.end(), text.Data());
        return text;
    } catch (const cEngineFatalError&) {
        // Must come before the cException handler, so that a fatal error passes on unchanged while
        // other exceptions become kNoMemory.
        throw;
    } catch (const cException&) {
        CheckEngineStatus(GetSessionNumber(), eng::status::kNoMemory);
        throw;
    }
}
