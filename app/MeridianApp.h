// cMeridianApp: the one application object of the program, which the
// framework's run drives. It owns the INI file, the preferences, the menu
// manager, the tool director, the recent-file list and the open database
// documents; the frame window owns the status bar.
//
// Start-up, in the order the framework calls it (cApplication::Run):
//   RegisterClasses          the 46 user-interface class names
//   InitApplication          INI file, preferences, engine work directory,
//                            recent files, menu manager, wait cursor owner,
//                            length unit, keywords; the framework's part makes
//                            the main window (CreateMainWindow: frame, tool
//                            director, status bar); then UpdateMenus(1)
//   RegisterClipboardFormat  the clipboard with "&Kestrel Layout"
//   ParseCommandLine         engine buffer sizes and a database to open
//   MessageLoop              says which named databases are not there,
//                            posts the pending open, then runs the loop
//   QueryClose, Exit         when the quit command ends the loop; Exit keeps
//                            the main window's place for the next start
// An exception inside one of these steps is shown through ReportException
// and ends that step only.
//
// Invariants:
//  1. At most one database is open; the current database is one of the
//     open documents, or none.
//  2. While the busy count is above 0, the program does not close and the
//     frame turns no keys into commands.
//  3. The recent-file list changes before an open or create is tried; a
//     failure puts the snapshot back, and the INI keys are written only
//     after a success.
#pragma once

#include "app/AppChores.h"
#include "app/HelperPrograms.h"
#include "app/RecentFiles.h"
#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "core/DocumentsProvider.h"
#include "core/ProgramServices.h"
#include "core/WaitCursor.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/FileDialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cIniProfile;
class cMenuManager;
class cMeridianFrame;
class cMeridianStatusBar;
class cPreferences;
class cProgramModule;

// The command line taken apart: the four engine buffer sizes (-BCIT, -BIDX,
// -BSEQ and -BMAP followed by a number, in any case; those not given 0),
// whether any of those switches came, and the other words, which name
// databases. Other switches are ignored.
struct cCommandLine {
    std::array<uint16_t, 4> bufferSizes{};
    bool bufferSwitchSeen = false;
    std::vector<cString> files;
};
cCommandLine SplitCommandLine(const cString& line);

class cMeridianApp : public cApplication, public cAppServices, public cProgramServices, public cWaitCursorOwner {
public:
    // Starts the database engine and the memory reserve. Neither module is
    // owned.
    cMeridianApp(cProgramModule* program, cModule* resourceLibrary);
    ~cMeridianApp() override;

    KS_CLASS_IDENTITY(cMeridianApp, cApplication)

    // Commands (MeridianAppCommands.cpp): 1 when handled or reported.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // Straight to the handler's own key operation.
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;

    bool IsBusy() const override { return busy_ != 0; }
    void WaitCursorStep() override;
    void RegisterClasses() override;
    void InitApplication() override;
    std::unique_ptr<cFrameWindow> CreateMainWindow() override;
    cClipboard* RegisterClipboardFormat() override;
    void ParseCommandLine() override;
    void MessageLoop() override;
    // Refused while busy (message 113); otherwise every open database is
    // asked.
    uint16_t QueryClose() override;
    // Closes every database, keeps the main window's place in the
    // preferences and writes them.
    void Exit() override;
    // The text in the status bar's first pane; answers 1.
    uint16_t SetStatusText(const cString& text) override;
    // The current database's view text group first, then the framework's.
    uint16_t LoadText(int16_t group, uint16_t number, cString& text) override;
    // The module's answer, or 0xC147 for none.
    uint32_t ModuleQueryWithDefault(uint32_t question) override;

    virtual void BeginBusy() { ++busy_; }
    virtual void EndBusy() { --busy_; }
    // The open-file dialog; 1 when a file was chosen (into `path`). The
    // first file dialog starts in the preferences' start directory.
    virtual uint16_t AskFileName(cFilePath& path, const std::vector<cFileType>& filter, const char* title,
                                 uint16_t flag);
    // 1 when the text was found; a failed load answers 0.
    virtual uint16_t TryLoadText(int16_t group, uint16_t number, cString& text);

    // cAppServices.
    const cModule* GetResourceModule() const override { return GetResourceLibrary(); }
    void DisableAppWindows() override;
    void EnableAppWindows(uint16_t redraw) override;
    // cWaitCursorOwner.
    HCURSOR GetWaitCursor() const override;

    cProgramModule& GetProgram() const override { return *program_; }
    cPreferences* GetPreferences() const override { return preferences_.get(); }
    cIniProfile* GetIniFile() const { return iniFile_.get(); }
    cMenuManager* GetMenuManager() const override { return menuManager_.get(); }
    void UpdateMruMenu(cMenuManager& menus) const override;
    cAppToolDirector* GetToolDirector() const override { return toolDirector_.get(); }
    cMeridianStatusBar* GetStatusBar() const override { return statusBar_; }
    cMeridianFrame* GetFrame() const;
    cRecentFiles& GetRecentFiles() { return recentFiles_; }
    cHelperPrograms& GetHelperPrograms() { return helpers_; }
    uint16_t GetBusyCount() const { return busy_; }
    // The number of the private clipboard format "&Kestrel Layout".
    uint16_t GetLayoutClipFormat() const { return layoutFormat_; }
    // The preferences' default user and password.
    void GetLoginDefaults(cString& user, cString& password) const override;
    // Texts 10, 20, 30 and 40 of group 4540: the lead-in and the date, time
    // and page keywords of layout texts.
    const cString& GetLayoutKeyword(uint16_t number) const;

    // Rebuilds the menus and command states for no document: the status
    // bar cleared, group 0x2000 alone shown, the recent files filled in.
    // With the flag set, a menu the frame hands back is deleted.
    void UpdateMenus(uint16_t flag);
    // The document whose menus are installed (none after UpdateMenus).
    void SetMenuDocument(cDocument* document) override { menuDocument_ = document; }
    cDocument* GetMenuDocument() const override { return menuDocument_; }

    // Databases (MeridianAppCommands.cpp). Every one of them closes the
    // open database first; the user may refuse, which answers none.
    cAppDatabaseDoc* GetCurrentDatabase() const { return current_; }
    // The open database becomes the current one (nothing for another).
    void MakeCurrentDatabase(cAppDatabaseDoc* document) override;
    const std::vector<std::unique_ptr<cAppDatabaseDoc>>& GetDatabases() const { return databases_; }
    // `mode` 1 creates it for an import.
    cAppDatabaseDoc* CreateDatabase(uint16_t mode, const cFilePath& path);
    cAppDatabaseDoc* OpenDatabase(const cFilePath& path, uint16_t flag);
    // 1 closed, 0 refused (or no such open database).
    uint16_t CloseDatabase(cAppDatabaseDoc* document);
    uint16_t CloseCurrentDatabase();
    // The open database of the file, or none.
    cAppDatabaseDoc* FindOpenDatabase(const cFilePath& path) const;
    cAppDatabaseDoc* OpenMruEntry(uint16_t index);
    void RecoverDatabase(const cFilePath& path);
    // The changed preferences to the engine, the status bar, the length
    // unit, the frame's accelerators and every open database.
    void ApplyPreferences();
    // The filter entry of database files; the path takes its wild card.
    void BuildDatabaseFilter(cFilePath& path, std::vector<cFileType>& filter);
    // A database named on the command line: 1 when its data file exists
    // and its open is now pending (the engine makes a missing index file
    // again); a database that is not there is reported once the loop runs.
    uint16_t OpenFromCommandLine(const cString& word);
    // The open that the message loop posts first, or none.
    const cOpenDatabaseChore* GetPendingOpen() const { return pendingChore_.get(); }

private:
    // The database commands' handlers.
    void CmdNewDatabase();
    void CmdOpenDatabase();
    void CmdCloseDatabase();
    void CmdCopyDatabase();
    void CmdExport();
    void CmdImport();
    void CmdRecoverDatabase();
    void CmdPreferences();
    void CmdOpenRecent(uint16_t index);
    uint16_t DoApplicationCommand(uint16_t command, cObject* source, uint32_t value);
    // False, after saying so, when the documents subsystem is not there.
    bool DatabasesAvailable();
    void ShowNotAvailable();
    // Asks for a database when none is open and opens it; true when one is
    // current afterwards.
    bool EnsureCurrentDatabase();
    // The start directory of the next file dialog: the preferences' for
    // the first, none after that.
    void ApplyFirstFileDialog(cFileDialog& dialog);
    cString StartDirectory() const;
    // Takes the document in as the current database, or puts the recent
    // files back and drops it.
    cAppDatabaseDoc* Adopt(std::unique_ptr<cAppDatabaseDoc> document, uint16_t opened);
    void DeleteDatabase(cAppDatabaseDoc* document);
    // Says that the database of the path cannot be found.
    void ShowMissingDatabase(const cString& path);
    // The main window's title: the program's name, with the current
    // database's after it.
    void UpdateTitle();
    // The message loop's clean-up: every session dropped, every database
    // deleted.
    void DropAllDatabases();
    void InitMenus();
    void CollectItemTexts(uint16_t first, uint16_t count, std::vector<cString>& texts) const;

    cProgramModule* program_;
    uint16_t busy_ = 0;
    cAppDatabaseDoc* current_ = nullptr;
    std::vector<std::unique_ptr<cAppDatabaseDoc>> databases_;
    std::unique_ptr<cAppToolDirector> toolDirector_;
    cMeridianStatusBar* statusBar_ = nullptr;  // the frame's child
    std::unique_ptr<cMenuManager> menuManager_;
    cDocument* menuDocument_ = nullptr;
    cRecentFiles recentFiles_;
    std::vector<cString> recentFileTexts_;
    std::vector<cString> scriptItemTexts_;
    std::vector<uint32_t> disabledWindows_;
    std::unique_ptr<cIniProfile> iniFile_;
    std::unique_ptr<cPreferences> preferences_;
    bool firstFileDialog_ = true;
    std::unique_ptr<cOpenDatabaseChore> pendingChore_;
    std::vector<cString> missingOnCommandLine_;
    std::unique_ptr<cClipboard> clipboard_;
    uint16_t layoutFormat_ = 0;
    std::array<cString, 4> keywords_;
    cHelperPrograms helpers_;
    bool controlsStarted_ = false;
};

// The application object as cMeridianApp, or none.
cMeridianApp* GetMeridianApp();
