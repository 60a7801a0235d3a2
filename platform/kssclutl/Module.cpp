#include "platform/kssclutl/Module.h"

#include "platform/kssclutl/Replaceable.h"

#include <algorithm>

namespace {
constinit cReplaceable<cModule*> defaultModule;
}

uint16_t cTemplateItem::Word(size_t offset) const
{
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
    const bool numeric = !digits.empty() && digits.size() <= 5 &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric && std::stoul(digits) <= 0xFFFF)
        return module->FindData(type, uint16_t(std::stoul(digits)), bytes);
    return module->FindDataByName(type, name, bytes);
}
