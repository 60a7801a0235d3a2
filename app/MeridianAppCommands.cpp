// The application's commands and the database operations they share with
// its chores. The new, open, close and recent-file commands only post a
// chore; copy, export, import and recover work inside the command. Every
// database operation goes through the documents provider; without one the
// commands say that they are not available.
#include "app/MeridianApp.h"

#include "app/AboutBox.h"
#include "app/AppChores.h"
#include "app/Constants.h"
#include "app/MeridianFrame.h"
#include "app/PreferencesDialog.h"
#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/IniProfile.h"
#include "core/Length.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "core/Preferences.h"
#include "core/PrefsDatabase.h"
#include "core/ProgramModule.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Help.h"
#include "platform/kssclutl/File.h"
#include "platform/kssel/CatchFrame.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint32_t kImportDialogFlags = 0xC022;
// The engine makes a missing index file again, so the file dialogs ask for
// the data file alone (no index check).
constexpr uint16_t kDataFileOnly = 0;

// The help modes of the help commands.
constexpr uint16_t kHelpContentsMode = 0;
constexpr uint16_t kHelpUsingMode = 1;
constexpr uint16_t kHelpSearchMode = 5;

// What the recovery's engine status shows: the message of group 6500 and
// whether the path fills its parameter 1.
constexpr uint16_t kPartlyRecoveredMessage = 110;

// One row of the table below. RecoverDatabase looks the engine's status up in it after a recovery
// that neither succeeded nor was cancelled.
struct cRecoveryMessage {
    uint16_t status;
    uint16_t message;
    bool withPath;
};

// A status without a row here keeps the general failure message, with the path filled in. The
// status for a database in use has no row because its message depends on the user names. The row
// for a partial recovery supplies a message that DescribeLosses then replaces.
constexpr cRecoveryMessage kRecoveryMessages[] = {
    {eng::status::kDiskFull, 7, false},
    {eng::status::kIncompatible, 30, true},
    {eng::status::kNotRecoverable, 40, true},
    {eng::status::kPartlyRecovered, kPartlyRecoveredMessage, true},
    {eng::status::kOpenRefused, 150, true},
};
constexpr uint16_t kRecoveryFailedMessage = 60;
// Which of these two is shown depends on whether the session can name the users who hold the
// database.
constexpr uint16_t kRecoveryInUseMessage = 50;
constexpr uint16_t kRecoveryInUseByUnknownMessage = 140;
constexpr uint16_t kPartlyRecoveredUncountedMessage = 111;
constexpr uint16_t kPartlyRecoveredListMessage = 112;

// The lines of group 6500 that name what a recovery could not bring back,
// by the figure each tells (%1).
struct cLossLine {
    // A pointer to member, so that one loop can test and print any figure of the losses.
    uint32_t eng::RecoveryLosses::*figure;
    uint16_t message;
};
// The records must stay the first entry: DescribeLosses skips exactly that one when it asks
// whether anything else was lost. The other entries may change places, which changes the order of
// the lines shown.
constexpr cLossLine kLossLines[] = {
    {&eng::RecoveryLosses::records, 170},          {&eng::RecoveryLosses::fieldDefinitions, 172},
    {&eng::RecoveryLosses::indexes, 173},          {&eng::RecoveryLosses::pictures, 174},
    {&eng::RecoveryLosses::forms, 175},            {&eng::RecoveryLosses::reports, 176},
    {&eng::RecoveryLosses::specs, 177},            {&eng::RecoveryLosses::otherItems, 178},
    {&eng::RecoveryLosses::suspectRecords, 182},
};
// These lines are chosen by a flag or by the lack of a figure, so they stand outside the table and
// are added by hand in DescribeLosses.
constexpr uint16_t kRecordsUncountedLine = 171;
constexpr uint16_t kItemsUncountedLine = 179;
constexpr uint16_t kEveryRecordLine = 180;
constexpr uint16_t kOtherPartsLine = 181;

// The message of a partial recovery, and in `list` what it fills in: the
// records lost alone are told in one sentence; anything else lost besides is
// listed line by line, whatever the records came to.
uint16_t DescribeLosses(const eng::RecoveryLosses& lost, cString& list)
{
    // Each line brings its own line break in front, so the list starts on a new line wherever the
    // message puts it.
    auto line = [&](uint16_t number, uint32_t figure) {
        cString text(int16_t(kDatabaseMessageGroup), number);
        text.SubstituteParam(1, cString(std::to_string(figure)));
        list.Append("\n");
        list.Append(text);
    };
    // The first entry, the records, is left out of the test. Suspect records count as something
    // else lost, so they lead to the list.
    const bool onlyRecords = std::none_of(std::begin(kLossLines) + 1, std::end(kLossLines),
                                          [&](const cLossLine& l) { return lost.*l.figure != 0; }) &&
                             !lost.itemsUncounted;
    // With 12 records lost and nothing else, `list` becomes "12" and the answer is 110. If the
    // engine also could not count all of them, the text is the same "12" but the answer is 111.
    if (onlyRecords && (lost.records || lost.recordsUncounted)) {
        list = cString(std::to_string(lost.records));
        return lost.recordsUncounted ? kPartlyRecoveredUncountedMessage : kPartlyRecoveredMessage;
    }
    // The list says something about the records in each case: not counted, all there, or, through
    // the table's first entry, how many were lost. With 3 records and 2 forms lost, the lines are
    // 170 with 3 and 175 with 2, and the answer is 112. If records were lost uncounted besides a
    // known number, both 171 and 170 appear.
    if (lost.recordsUncounted)
        line(kRecordsUncountedLine, 0);
    else if (!lost.records)
        line(kEveryRecordLine, 0);
    for (const cLossLine& l : kLossLines)
        if (lost.*l.figure)
            line(l.message, lost.*l.figure);
    if (lost.itemsUncounted)
        line(kItemsUncountedLine, 0);
    // Reached with this flag set only when no loss at all was reported, since lost records alone
    // have returned above. The list then holds the line about every record and this one.
    if (onlyRecords)
        line(kOtherPartsLine, 0);
    return kPartlyRecoveredListMessage;
}

// The separator goes between names only: two names give "A; B" with "; ", one name stands alone,
// and no names give an empty text.
cString Joined(const std::vector<cString>& names, const char* separator)
{
    cString text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            text.Append(separator);
        text.Append(names[i]);
    }
    return text;
}

}  // namespace

// The outermost guard of the commands: an exception from a handler is reported here and the
// command still answers 1, as handled. Handlers can therefore let exceptions through, but must not
// count on code after the throwing call being run.
uint16_t cMeridianApp::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        cCatchFrame frame;
        return DoApplicationCommand(command, source, value);
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
        return 1;
    }
}

uint16_t cMeridianApp::DoApplicationCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdNewDatabase: CmdNewDatabase(); return 1;
    case kCmdOpenDatabase: CmdOpenDatabase(); return 1;
    case kCmdCloseDatabase: CmdCloseDatabase(); return 1;
    case kCmdImport: CmdImport(); return 1;
    case kCmdExport: CmdExport(); return 1;
    case kCmdCopyDatabase: CmdCopyDatabase(); return 1;
    case kCmdPreferences: CmdPreferences(); return 1;
    case kCmdRecoverDatabase: CmdRecoverDatabase(); return 1;
    case kCmdAbout: ShowAboutBox(*this, *program_); return 1;
    // The help commands pass on the help system's own answer instead of a fixed 1.
    case kCmdHelpSearch: return GetHelp().Help(0, kHelpSearchMode);
    case kCmdHelpUsing: return GetHelp().Help(0, kHelpUsingMode);
    case kCmdHelpContents: return GetHelp().Help(0, kHelpContentsMode);
    case kCmdTutorial: helpers_.StartTutorial(); return 1;
    case kCmdWordProcessor: helpers_.StartWordProcessor(); return 1;
    default: break;
    }
    // The recent-file commands are numbered in one run, so the distance from the first is the
    // index into the list: kCmdRecentFile1 + 2 opens entry 2, the third. A command past
    // kRecentFileCount falls through to the framework.
    if (command >= kCmdRecentFile1 && command < kCmdRecentFile1 + kRecentFileCount) {
        CmdOpenRecent(uint16_t(command - kCmdRecentFile1));
        return 1;
    }
    return cApplication::DoCommand(command, source, value);
}

// The framework greys every entry that no handler enables, so the entries
// that always work (about, help, tutorial) are enabled here too.
void cMeridianApp::UpdateCommands(cCommandState& target)
{
    // The framework's part runs first, so that the settings made below come after it.
    cApplication::UpdateCommands(target);
    if (helpers_.WordProcessorExists())
        target.Enable(kCmdWordProcessor, 1);
    // The recent-file entries are enabled without a look at the list's length; OpenMruEntry
    // answers none for an index past its end.
    for (uint16_t command : {uint16_t(kCmdQuit), uint16_t(kCmdPreferences), uint16_t(kCmdRecentFile1),
                             uint16_t(kCmdRecentFile1 + 1), uint16_t(kCmdRecentFile1 + 2), uint16_t(kCmdNewDatabase),
                             uint16_t(kCmdOpenDatabase), uint16_t(kCmdImport), uint16_t(kCmdAbout),
                             uint16_t(kCmdHelpContents), uint16_t(kCmdHelpSearch), uint16_t(kCmdHelpUsing),
                             uint16_t(kCmdTutorial)})
        target.Enable(command, 1);
    // Recovery is offered only while no database is open. The commands below the return are its
    // counterpart and need one.
    if (databases_.empty()) {
        target.Enable(kCmdRecoverDatabase, 1);
        return;
    }
    target.Enable(kCmdCopyDatabase, 1);
    target.Enable(kCmdExport, 1);
    target.Disable(kCmdRecoverDatabase);
    target.Enable(kCmdWithOpenDatabase, 1);
    target.Enable(kCmdCloseDatabase, 1);
}

// Handlers call this before they use the documents provider's pointer, which may be null. It has
// already told the user when it answers false, so the caller just returns.
bool cMeridianApp::DatabasesAvailable()
{
    if (GetDocumentsProvider())
        return true;
    ShowNotAvailable();
    return false;
}

void cMeridianApp::ShowNotAvailable()
{
    cInfoBox box(GetActiveWindow(), program_->Text(kOwnNotAvailable).Text(),
                 cString(kProgramCaptionString, GetResourceLibrary()).Text(), kBoxOk);
    box.Run();
}

// AskFileName, the new-database command and the import share this one flag. It is cleared before
// the dialog runs, so a cancelled dialog counts as the first one too.
void cMeridianApp::ApplyFirstFileDialog(cFileDialog& dialog)
{
    if (!firstFileDialog_)
        return;
    dialog.SetInitialDirectory(StartDirectory().Text());
    firstFileDialog_ = false;
}

// With "abc" as the extension, both the filter's pattern and the path become "*.abc". A text that
// fails to load is reported here and the caller goes on with whatever was filled in by then.
void cMeridianApp::BuildDatabaseFilter(cFilePath& path, std::vector<cFileType>& filter)
{
    try {
        cCatchFrame frame;
        const cString description(kFileDialogTextGroup, kDatabaseFilterText, GetResourceLibrary());
        const cString extension(kDatabaseExtensionString, GetResourceLibrary());
        cString pattern("*.");
        pattern.Append(extension);
        filter.push_back({description, pattern});
        path.SetFromText(pattern.Text());
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
    }
}

// Without a documents provider the framework's plain open dialog is used, so this works for
// callers that need no database. `path` goes in as the starting pattern and is overwritten only
// when a file is chosen; after a cancel it still holds what the caller put there.
uint16_t cMeridianApp::AskFileName(cFilePath& path, const std::vector<cFileType>& filter, const char* title,
                                   uint16_t flag)
{
    cDocumentsProvider* documents = GetDocumentsProvider();
    std::unique_ptr<cFileDialog> dialog =
        documents ? documents->OpenFileDialog(*this, path, filter, 1, flag)
                  : std::make_unique<cOpenFileDialog>(GetActiveWindow(), path, filter, 1, flag);
    if (title)
        dialog->SetTitle(title);
    ApplyFirstFileDialog(*dialog);
    if (dialog->Run() != cFileDialog::kChosen)
        return 0;
    path = dialog->GetPath();
    return 1;
}

void cMeridianApp::CmdNewDatabase()
{
    if (!DatabasesAvailable())
        return;
    cFilePath path;
    std::vector<cFileType> filter;
    BuildDatabaseFilter(path, filter);
    // The provider can be used without a test here because DatabasesAvailable has just found it.
    // The dialog runs inside the command; creating the database is left to the chore, which gets
    // the chosen path.
    std::unique_ptr<cFileDialog> dialog = GetDocumentsProvider()->NewFileDialog(*this, path, filter);
    ApplyFirstFileDialog(*dialog);
    if (dialog->Run() == cFileDialog::kChosen)
        PostChore(std::make_unique<cCreateDatabaseChore>(*this, dialog->GetPath()));
}

void cMeridianApp::CmdOpenDatabase()
{
    if (!DatabasesAvailable())
        return;
    cFilePath path;
    std::vector<cFileType> filter;
    BuildDatabaseFilter(path, filter);
    if (AskFileName(path, filter, nullptr, kDataFileOnly))
        PostChore(std::make_unique<cOpenDatabaseChore>(*this, path));
}

void cMeridianApp::CmdCloseDatabase()
{
    // The chore is given the document that is current now, which may be none.
    PostChore(std::make_unique<cCloseDatabaseChore>(*this, current_));
}

// Opens directly instead of posting a chore, because the copy or export has to go on with the
// database in the same command. The answer is read from `current_`, which Adopt sets on success,
// so a cancelled dialog and a failed open both come out as false.
bool cMeridianApp::EnsureCurrentDatabase()
{
    if (!current_) {
        cFilePath path;
        std::vector<cFileType> filter;
        BuildDatabaseFilter(path, filter);
        if (AskFileName(path, filter, nullptr, kDataFileOnly))
            OpenDatabase(path, 0);
    }
    return current_ != nullptr;
}

void cMeridianApp::CmdCopyDatabase()
{
    if (DatabasesAvailable() && EnsureCurrentDatabase())
        current_->CopyDatabase();
}

void cMeridianApp::CmdExport()
{
    if (DatabasesAvailable() && EnsureCurrentDatabase())
        current_->ExportData(0);
}

// Imports into the current database, or else into one chosen in the dialog: an existing file is
// opened, and a name without a file is created for the import. Only a database created here gets
// the steps after the import, which reopen it on success and remove it on failure.
void cMeridianApp::CmdImport()
{
    if (!DatabasesAvailable())
        return;
    bool isNew = false;
    if (!current_) {
        cFilePath path;
        std::vector<cFileType> filter;
        BuildDatabaseFilter(path, filter);
        std::unique_ptr<cFileDialog> dialog =
            GetDocumentsProvider()->OpenFileDialog(*this, path, filter, 0, kDataFileOnly);
        dialog->SetFlags(kImportDialogFlags);
        dialog->SetTitle(cString(kImportTextGroup, kImportTitleText, GetResourceLibrary()).Text());
        ApplyFirstFileDialog(*dialog);
        if (dialog->Run() != cFileDialog::kChosen)
            return;
        if (dialog->ChoseExistingFile()) {
            OpenDatabase(dialog->GetPath(), 0);
        } else {
            CreateDatabase(1, dialog->GetPath());
            // Set even if the creation failed; the test of `current_` below then ends the command
            // before the flag is used.
            isNew = true;
        }
    }
    if (!current_)
        return;
    const uint16_t imported = current_->ImportData(isNew ? 1 : 0);
    if (!isNew)
        return;
    // Copied now because closing or deleting the database destroys the document that knows these
    // paths.
    const cString databaseFile = current_->GetDataPath();
    const cString indexFile = current_->GetIndexPath();
    // The database was made through CreateForImport; closing it and opening the file again takes
    // it through OpenExisting like any other.
    if (imported) {
        CloseDatabase(current_);
        OpenDatabase(cFilePath(databaseFile.Text()), 0);
        return;
    }
    // The import into the new database failed: the database goes again,
    // both its files, and the recent files are as they were.
    current_->GetDocument().CanClose(0, 0);
    // The document goes before its files are deleted. DeleteDatabase leaves the menus alone, hence
    // the UpdateMenus at the end.
    DeleteDatabase(current_);
    if (!databaseFile.IsEmpty()) {
        cFile(databaseFile.Text()).Delete();
        cFile(indexFile.Text()).Delete();
    }
    // CreateDatabase took this snapshot before it added the new path. The list must be put back
    // before UpdateMenus, which fills the recent files into the menu.
    recentFiles_.RestoreSnapshot();
    UpdateMenus(0);
}

void cMeridianApp::CmdRecoverDatabase()
{
    if (!DatabasesAvailable())
        return;
    cFilePath path;
    std::vector<cFileType> filter;
    BuildDatabaseFilter(path, filter);
    const cString title(kFileDialogTextGroup, kRecoverTitleText, GetResourceLibrary());
    if (AskFileName(path, filter, title.Text(), kDataFileOnly))
        RecoverDatabase(path);
}

// With a database current the dialog reaches its user's settings there.
void cMeridianApp::CmdPreferences()
{
    if (!preferences_)
        return;
    // Null when no database is current. Declared ahead of the dialog so that it outlives the
    // dialog, which holds a plain pointer to it.
    const std::unique_ptr<cPrefsDatabase> database = current_ ? current_->NewPrefsDatabase() : nullptr;
    cPreferencesDialog dialog(nullptr, *preferences_, database.get());
    if (dialog.Run() == kCmdOk)
        ApplyPreferences();
}

void cMeridianApp::CmdOpenRecent(uint16_t index)
{
    PostChore(std::make_unique<cOpenMruChore>(*this, index));
}

// Both sides are compared as full paths, so a relative name finds a database opened by its full
// one. A document without a data path matches nothing.
cAppDatabaseDoc* cMeridianApp::FindOpenDatabase(const cFilePath& path) const
{
    const cString wanted = path.GetFullPath();
    for (const auto& database : databases_) {
        const cString kept = database->GetDataPath();
        if (!kept.IsEmpty() && cFilePath(kept.Text()).GetFullPath().Compare(wanted) == 0)
            return database.get();
    }
    return nullptr;
}

cAppDatabaseDoc* cMeridianApp::OpenDatabase(const cFilePath& path, uint16_t)
{
    if (!DatabasesAvailable())
        return nullptr;
    // A file that is already open is closed and opened afresh, not handed back as it is. If the
    // user refuses, nothing has changed yet, the recent files included.
    if (cAppDatabaseDoc* open = FindOpenDatabase(path); open && !CloseDatabase(open))
        return nullptr;
    // Any other open database has to go as well, which keeps at most one open. After a successful
    // close just above, the list is empty and this is passed over.
    if (databases_.size() == 1 && !CloseCurrentDatabase())
        return nullptr;
    // Both are declared outside the try block so that Adopt can clean up after an exception:
    // `opened` is then still 0, which counts as a failure.
    std::unique_ptr<cAppDatabaseDoc> document;
    uint16_t opened = 0;
    try {
        cCatchFrame frame;
        document = GetDocumentsProvider()->NewDatabaseDoc(*this);
        // The snapshot has to come before Add, or restoring it would keep the path of a database
        // that failed to open.
        recentFiles_.TakeSnapshot();
        recentFiles_.Add(path);
        opened = document->OpenExisting(path);
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
    }
    return Adopt(std::move(document), opened);
}

cAppDatabaseDoc* cMeridianApp::CreateDatabase(uint16_t mode, const cFilePath& path)
{
    if (!DatabasesAvailable())
        return nullptr;
    if (databases_.size() == 1 && !CloseCurrentDatabase())
        return nullptr;
    recentFiles_.TakeSnapshot();
    recentFiles_.Add(path);
    std::unique_ptr<cAppDatabaseDoc> document;
    uint16_t opened = 0;
    try {
        cCatchFrame frame;
        document = GetDocumentsProvider()->NewDatabaseDoc(*this);
        // Modes other than 1 create an ordinary new database.
        opened = mode == 1 ? document->CreateForImport(path) : document->CreateNew(path);
    } catch (const cExceptionObject& failure) {
        ReportException(failure, 0);
    }
    return Adopt(std::move(document), opened);
}

// The common end of opening and creating. A null document or an `opened` of 0 is a failure; the
// reason has been reported by then if it was an exception.
cAppDatabaseDoc* cMeridianApp::Adopt(std::unique_ptr<cAppDatabaseDoc> document, uint16_t opened)
{
    if (!document || !opened) {
        // The list is restored first, since UpdateMenus shows it.
        recentFiles_.RestoreSnapshot();
        document.reset();
        UpdateMenus(0);
        return nullptr;
    }
    // Taken before the move, after which `document` is null. From here on `databases_` owns the
    // document and `current_` merely points at it.
    current_ = document.get();
    databases_.push_back(std::move(document));
    UpdateTitle();
    if (iniFile_)
        recentFiles_.Save(*iniFile_);
    return current_;
}

uint16_t cMeridianApp::CloseDatabase(cAppDatabaseDoc* document)
{
    // The pointer is only compared, not followed, until it is found among the open databases, so
    // one that was closed earlier just answers 0.
    const auto open = std::find_if(databases_.begin(), databases_.end(),
                                   [document](const auto& database) { return database.get() == document; });
    if (!document || open == databases_.end())
        return 0;
    if (!document->GetDocument().CanClose(0, 1))
        return 0;
    // This destroys the document; the caller's pointer must not be used after an answer of 1.
    DeleteDatabase(document);
    if (databases_.empty())
        UpdateMenus(0);
    return 1;
}

void cMeridianApp::MakeCurrentDatabase(cAppDatabaseDoc* document)
{
    for (const auto& database : databases_)
        if (database.get() == document && current_ != document) {
            current_ = document;
            UpdateTitle();
        }
}

uint16_t cMeridianApp::CloseCurrentDatabase()
{
    // With no current database this passes null and answers 0, the same as a refusal, so
    // OpenDatabase and CreateDatabase check first that one is open.
    return CloseDatabase(current_);
}

// Removes without asking; whether the document may close is the caller's business. `current_` is
// cleared before the erase destroys the document, so it does not point at a dead one, and the
// title is renewed last because it reads `current_`.
void cMeridianApp::DeleteDatabase(cAppDatabaseDoc* document)
{
    if (current_ == document)
        current_ = nullptr;
    databases_.erase(std::remove_if(databases_.begin(), databases_.end(),
                                    [document](const auto& database) { return database.get() == document; }),
                     databases_.end());
    UpdateTitle();
}

void cMeridianApp::UpdateTitle()
{
    // Without a main window there is no title to set, and the call does nothing.
    cFrameWindow* frame = GetMainWindow();
    if (!frame)
        return;
    cString title(kProgramCaptionString, GetResourceLibrary());
    const cString data = current_ ? current_->GetDataPath() : cString();
    if (!data.IsEmpty()) {
        // The resource text joins the two parts: parameter 1 takes the program's name, parameter 2
        // the database file's name without its directory.
        cString named(kTitleWithDatabaseString, GetResourceLibrary());
        named.SubstituteParam(1, title);
        named.SubstituteParam(2, cFilePath(data.Text()).GetName());
        title = named;
    }
    frame->SetTitle(title.Text());
}

cAppDatabaseDoc* cMeridianApp::OpenMruEntry(uint16_t index)
{
    if (index >= recentFiles_.Count())
        return nullptr;
    // A copy, not a reference into the list, because OpenDatabase changes the recent files while
    // it still uses the path.
    const cFilePath entry = recentFiles_.At(index);
    if (entry.Exists())
        return OpenDatabase(entry, 1);
    // The entry stays in the list; only the message is shown.
    ShowMissingDatabase(entry.GetFullPath());
    return nullptr;
}

void cMeridianApp::ShowMissingDatabase(const cString& path)
{
    cStopBox missing(GetActiveWindow(), kMissingDatabaseText, kRecentFileTextGroup, kProgramCaptionString,
                     kPlainStringGroup, kBoxOk);
    missing.GetText().SubstituteParam(1, path);
    missing.Run();
}

// Repairs the file and reports the outcome, but does not open the database. A cancelled recovery
// ends without a message.
void cMeridianApp::RecoverDatabase(const cFilePath& path)
{
    cDocumentsProvider* documents = GetDocumentsProvider();
    if (!documents) {
        ShowNotAvailable();
        return;
    }
    std::unique_ptr<cRecoverySession> session = documents->NewRecoverySession(*this, path);
    cString networkId;
    if (preferences_)
        preferences_->GetNetworkID(networkId);
    // Handed to the engine before Recover, so that the recovery runs with the preferences' network
    // ID.
    eng::EngSetNetworkId(networkId.Text());
    const uint16_t status = session->Recover();
    const cString where = path.GetFullPath();
    if (status == eng::status::kOk) {
        cInfoBox done(GetActiveWindow(), kRecoveredText, kDatabaseInfoGroup, kProgramCaptionString,
                      kPlainStringGroup, kBoxOk);
        done.GetText().SubstituteParam(1, where);
        done.Run();
        recentFiles_.Add(path);
        UpdateMenus(0);
        return;
    }
    if (status == eng::status::kCancelled)
        return;
    // The defaults for a status that neither the in-use test nor the table knows.
    uint16_t message = kRecoveryFailedMessage;
    bool withPath = true;
    cString second;  // the users, or the records a recovery lost
    if (status == eng::status::kLockedByOther) {
        const std::vector<cString> names = session->GetUserNames();
        message = names.empty() ? kRecoveryInUseByUnknownMessage : kRecoveryInUseMessage;
        second = Joined(names, "; ");
    }
    for (const cRecoveryMessage& entry : kRecoveryMessages)
        if (entry.status == status) {
            message = entry.message;
            withPath = entry.withPath;
        }
    // Replaces the message just taken from the table and fills `second` with the number of lost
    // records or the list of losses.
    if (status == eng::status::kPartlyRecovered)
        message = DescribeLosses(session->GetLosses(), second);
    cStopBox failed(GetActiveWindow(), message, kDatabaseMessageGroup, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    if (withPath)
        failed.GetText().SubstituteParam(1, where);
    // Parameter 2 has a text for a database in use by known users and for a partial recovery; for
    // the other statuses `second` is empty.
    failed.GetText().SubstituteParam(2, second);
    failed.Run();
}

// The engine's work directory and the length unit are set before the open databases are told, so
// that their own ApplyPreferences already finds the new values. The status bar and the frame are
// each skipped when not there.
void cMeridianApp::ApplyPreferences()
{
    if (!preferences_)
        return;
    eng::EngSetWorkDirectory(StartDirectory().Text());
    if (statusBar_) {
        if (preferences_->ShowStatusBar)
            statusBar_->Show();
        else
            statusBar_->Hide();
    }
    SetCurrentUnit(uint16_t(preferences_->Units));
    if (cMeridianFrame* frame = GetFrame())
        frame->ReadAcceleratorSetting();
    for (const auto& database : databases_)
        database->ApplyPreferences();
}
