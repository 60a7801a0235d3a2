// The preferences dialog's view of the open database: its form layouts and
// the user's start layout.
#include "documents/DatabasePrefs.h"

#include "documents/Constants.h"
#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/EngineSession.h"
#include "engine/NamedBlock.h"
#include "engine/StringList.h"

cDatabasePrefs::cDatabasePrefs(cEngineSession& session, const cString& user) : session_(session), user_(user) {}

std::vector<cString> cDatabasePrefs::ListFormLayouts()
{
    std::vector<cString> names;
    const std::unique_ptr<cStringList> listed = session_.ListCatalogNames(catkind::kFormLayout, 0);
    for (const cString* name : *listed)
        names.push_back(*name);
    return names;
}

uint16_t cDatabasePrefs::FindFormLayoutId(const char* name)
{
    return cCatalogItem::FindEntryId(session_, catkind::kFormLayout, name);
}

cString cDatabasePrefs::FindFormLayoutName(uint16_t entryNumber)
{
    cString name;
    if (cCatalogItem::FindEntryName(session_, catkind::kFormLayout, entryNumber, name) != eng::status::kOk)
        name.Clear();
    return name;
}

uint16_t cDatabasePrefs::ReadStartLayout()
{
    cNamedBlock block(kBlockUserSettings, session_);
    const std::vector<uint8_t> entry = ReadNamedBlockEntry(user_.Bytes(), 0, block);
    return uint16_t(entry[kUserSettingsLayoutAt] | entry[kUserSettingsLayoutAt + 1] << 8);
}

void cDatabasePrefs::WriteStartLayout(uint16_t entryNumber)
{
    cNamedBlock block(kBlockUserSettings, session_);
    std::vector<uint8_t> entry = ReadNamedBlockEntry(user_.Bytes(), 0, block);
    entry[kUserSettingsLayoutAt] = uint8_t(entryNumber);
    entry[kUserSettingsLayoutAt + 1] = uint8_t(entryNumber >> 8);
    WriteNamedBlockEntry(entry, block);
}
