// The user's settings entry of named block 30, and the names of the saved
// form layouts a start layout is chosen from.
#include "documents/UserSettings.h"

#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "engine/CatalogItem.h"
#include "platform/ksutil/LittleEndian.h"
#include "engine/NamedBlock.h"
#include "engine/StringList.h"

#include <vector>

cUserSettings::cUserSettings(cEngineSession& session, const char* user) : session_(session), user_(user) {}

cUserSettings::~cUserSettings() = default;

cNamedBlock& cUserSettings::Block()
{
    if (!block_)
        block_ = std::make_unique<cNamedBlock>(kBlockUserSettings, session_);
    return *block_;
}

std::vector<cString> cUserSettings::ListFormLayouts()
{
    std::vector<cString> names;
    const std::unique_ptr<cStringList> listed = ListCatalogNames(session_, eng::catalogkind::kFormLayout);
    for (const cString* name : *listed)
        if (name)
            names.push_back(*name);
    return names;
}

uint16_t cUserSettings::FindFormLayoutId(const char* name)
{
    return cCatalogItem::FindEntryId(session_, eng::catalogkind::kFormLayout, name);
}

cString cUserSettings::FindFormLayoutName(uint16_t entryNumber)
{
    cString name;
    if (cCatalogItem::FindEntryName(session_, eng::catalogkind::kFormLayout, entryNumber, name) != eng::status::kOk)
        name.Clear();
    return name;
}

uint16_t cUserSettings::ReadStartLayout()
{
    const std::vector<uint8_t> entry = ReadNamedBlockEntry(user_.Bytes(), 0, Block());
    return WordAt(entry.data(), kUserSettingsLayoutAt);
}

// Read again with selector 1 first: another session may have changed the
// block since, and the write hands back what this read took.
void cUserSettings::WriteStartLayout(uint16_t entryNumber)
{
    std::vector<uint8_t> entry = ReadNamedBlockEntry(user_.Bytes(), 1, Block());
    PutWordAt(entry.data(), kUserSettingsLayoutAt, entryNumber);
    WriteNamedBlockEntry(entry, Block());
}
