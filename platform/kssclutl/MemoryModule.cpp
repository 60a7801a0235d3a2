/*
 * Keeps resources in one map per kind of key; each Add method fills the map that its matching Find
 * method reads. Adding under a key already in use replaces the earlier entry. Finds hand out
 * copies, so a caller may change its result without touching the module.
 */
#include "platform/kssclutl/MemoryModule.h"

#include <cctype>

namespace {

// On a miss the output keeps whatever it held, so callers must go by the result and not by the
// value.
template <class Map, class Key, class Value>
bool Lookup(const Map& map, const Key& key, Value& out)
{
    const auto found = map.find(key);
    if (found == map.end())
        return false;
    out = found->second;
    return true;
}

std::string UpperCased(std::string name)
{
    for (char& c : name)
        c = char(std::toupper(uint8_t(c)));
    return name;
}

}  // namespace

void cMemoryModule::AddString(int16_t group, uint16_t number, std::string text)
{
    strings_[{group, number}] = std::move(text);
}

void cMemoryModule::AddData(uint16_t type, uint16_t number, std::vector<uint8_t> bytes)
{
    data_[{type, number}] = std::move(bytes);
}

void cMemoryModule::AddNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t> bytes)
{
    // The type name is stored as given, so finding it again depends on its letter case.
    namedData_[{typeName, number}] = std::move(bytes);
}

void cMemoryModule::AddDataByName(uint16_t type, const std::string& name, std::vector<uint8_t> bytes)
{
    // Names are upper-cased here and again in FindDataByName, so data added as "Logo" is found as
    // "logo". Changing only one side would lose the entries.
    dataByName_[{type, UpperCased(name)}] = std::move(bytes);
}

bool cMemoryModule::FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const
{
    return Lookup(dataByName_, std::make_pair(type, UpperCased(name)), bytes);
}

void cMemoryModule::AddTemplate(cDialogTemplate dialog)
{
    // The key is read before the dialog is moved away.
    const uint16_t number = dialog.number;
    templates_[number] = std::move(dialog);
}

bool cMemoryModule::FindString(int16_t group, uint16_t number, std::string& text) const
{
    return Lookup(strings_, std::make_pair(group, number), text);
}

bool cMemoryModule::FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return Lookup(data_, std::make_pair(type, number), bytes);
}

bool cMemoryModule::FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return Lookup(namedData_, std::make_pair(typeName, number), bytes);
}

bool cMemoryModule::FindTemplate(uint16_t number, cDialogTemplate& dialog) const
{
    return Lookup(templates_, number, dialog);
}
