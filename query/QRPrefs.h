// The user's script menu: up to ten saved scripts, run with one command
// each (0x4620 and on). The choice is kept per user in the database, in the
// user's entry of named block 30: from byte 26, ten 16-bit catalog ids of
// saved scripts in menu order, the first 0 ending the list; the rest of the
// entry is written back as it was.
//
// The entry's key is the user the session logged in as; a database without
// logins has one menu for everyone, under the empty key. Nothing of the
// preferences file is read for it, and no password is held.
//
// cQRprefDlg is the dialog in which the user picks the menu's scripts: all
// saved scripts on the left (those on the menu marked unavailable), the
// menu's in order on the right.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cDatabaseDocBase;
class cEngineSession;
class cMenuManager;

class cScriptPreference : public cObject {
public:
    static constexpr size_t kScripts = 10;

    cScriptPreference(cEngineSession& session, std::string user);

    KS_CLASS_IDENTITY(cScriptPreference, cObject)

    // The names of the listed scripts that still exist, in menu order.
    std::vector<cString> LoadScriptNames();
    // The scripts of the names (those that exist, at most ten) become the
    // menu, and are saved.
    void SetFromNames(const std::vector<cString>& names);
    // Adds the script at the end unless it is listed; saved.
    void AddScript(const char* name);
    void RemoveScript(const char* name);

private:
    std::array<uint16_t, kScripts> ReadIds();
    void WriteIds(const std::array<uint16_t, kScripts>& ids);

    cEngineSession& session_;
    std::string user_;
};

// The key of the session's user's entry.
std::string ScriptMenuUser(cEngineSession& session);

// The menu entries of the names, in order; the other entries go.
void UpdateScriptMenu(cMenuManager& menus, const std::vector<cString>& names);

// Takes a deleted script off the user's menu.
void RemoveFromScriptMenu(cEngineSession& session, const char* name);

class cQRprefDlg : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30430;
    static constexpr uint16_t kAll = 101;
    static constexpr uint16_t kMenu = 102;
    static constexpr uint16_t kAdd = 31;
    static constexpr uint16_t kRemove = 32;
    static constexpr uint16_t kClear = 33;

    cQRprefDlg(cWindow* parent, cEngineSession& session);

    KS_CLASS_IDENTITY(cQRprefDlg, cBaseDialog)

    // Runs the dialog; 2 when the menu changed and was saved.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // The names on the menu list, in order.
    std::vector<cString> MenuNames();

private:
    void Add();
    void Remove();
    void Clear();
    // Add is on for an available entry while the menu has room; a full
    // menu is said in the status line.
    void TestAdd();
    void EnableMenuButtons();
    // Whether the name is on the menu list.
    bool OnMenu(const cString& name);
    void ShowAvailability();

    cEngineSession& session_;
    cScriptPreference preference_;
    std::vector<cString> all_;
    bool changed_ = false;
};
