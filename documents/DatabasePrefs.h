// cDatabasePrefs: what the preferences dialog reaches of the open database
// (cPrefsDatabase): the names of its form layouts and the start layout in
// the settings entry of block 30 that belongs to the database document's
// user. The key is fixed when the object is made, so the dialog can neither
// read nor change another user's entry.
#pragma once

#include "app/PrefsDatabase.h"

class cEngineSession;

class cDatabasePrefs : public cPrefsDatabase {
public:
    // `user` is the key of the settings entry (cDatabaseDoc::GetSettingsUser).
    cDatabasePrefs(cEngineSession& session, const cString& user);

    std::vector<cString> ListFormLayouts() override;
    uint16_t FindFormLayoutId(const char* name) override;
    cString FindFormLayoutName(uint16_t entryNumber) override;
    uint16_t ReadStartLayout() override;
    void WriteStartLayout(uint16_t entryNumber) override;

private:
    cEngineSession& session_;
    const cString user_;
};
