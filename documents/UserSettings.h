// cUserSettings: the settings a database keeps for one user, as the
// preferences dialog reads and writes them: the user's entry of named block
// 30, and the saved form layouts the start layout is chosen from. The
// database document makes it with the name its session's user logged in
// as, so that the dialog reaches that user's entry and no other.
//
// The block is read when the start layout is read and again, for writing,
// when it is stored; only the start layout word of the entry changes, the
// rest of the entry is written back as the block holds it then.
#pragma once

#include "core/PrefsDatabase.h"

#include <cstdint>
#include <memory>

class cEngineSession;
class cNamedBlock;

class cUserSettings : public cPrefsDatabase {
public:
    // Neither the session nor anything of it is read yet.
    cUserSettings(cEngineSession& session, const char* user);
    ~cUserSettings() override;

    const cString& GetUser() const { return user_; }

    std::vector<cString> ListFormLayouts() override;
    uint16_t FindFormLayoutId(const char* name) override;
    cString FindFormLayoutName(uint16_t entryNumber) override;
    uint16_t ReadStartLayout() override;
    void WriteStartLayout(uint16_t entryNumber) override;

private:
    cNamedBlock& Block();

    cEngineSession& session_;
    cString user_;
    std::unique_ptr<cNamedBlock> block_;
};
