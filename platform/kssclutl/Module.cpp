/*
 * Reads little-endian words from template item records and finds resources in a module, turning to
 * the default module when the caller passes none. That default sits in one slot filled by
 * SetDefaultModule; while it is empty, a look-up without a module answers false. A name list is
 * decoded completely before the caller's vector is replaced.
 */
#include "platform/kssclutl/Module.h"

#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/ResourcePack.h"

#include <algorithm>

namespace {
constinit cReplaceable<cModule*> defaultModule;
}

uint16_t cTemplateItem::Word(size_t offset) const
{
    // With 80-byte records, 78 is the last offset that yields a word; Long(78) therefore has a
    // zero upper half.
    if (offset + 2 > kRecordSize)
        return 0;
    return uint16_t(record[offset] | record[offset + 1] << 8);
}

uint32_t cTemplateItem::Long(size_t offset) const
{
    return uint32_t(Word(offset)) | uint32_t(Word(offset + 2)) << 16;
}

cModule* GetDefaultModule()
{
    return defaultModule.Get();
}

cModule* SetDefaultModule(cModule* module)
{
    return defaultModule.Replace(module);
}

bool FindNamedResource(const cModule* module, uint16_t type, const std::string& name, std::vector<uint8_t>& bytes)
{
    if (!module)
        module = GetDefaultModule();
    if (!module || name.empty())
        return false;
    const std::string digits = name[0] == '#' ? name.substr(1) : name;
    // Five digits at most keep stoul within range. "#123" asks for number 123, while "70000"
    // exceeds 0xFFFF and is looked up as a name.
    const bool numeric = !digits.empty() && digits.size() <= 5 &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric && std::stoul(digits) <= 0xFFFF)
        return module->FindData(type, uint16_t(std::stoul(digits)), bytes);
    return module->FindDataByName(type, name, bytes);
}

bool FindNameList(const cModule* module, uint16_t number, std::vector<std::string>& names)
{
    if (!module)
        module = GetDefaultModule();
    std::vector<uint8_t> bytes;
    if (!module || !module->FindData(ResourceType::kNameList, number, bytes) || bytes.size() < 4)
        return false;
    const uint32_t count =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    std::vector<std::string> found;
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // If count promises more names than there are, at reaches the size, nothing is found and
        // names stays untouched.
        const auto end = std::find(bytes.begin() + std::ptrdiff_t(at), bytes.end(), uint8_t(0));
        if (end == bytes.end())
            return false;
        found.emplace_back(bytes.begin() + std::ptrdiff_t(at), end);
        at = size_t(end - bytes.begin()) + 1;
    }
    names = std::move(found);
    return true;
}
