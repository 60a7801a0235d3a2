// The database document: creating, opening and closing a database, its
// objects, its modes, its commands and its window.
#include "documents/DatabaseDoc.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/ControlsProvider.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "core/WaitCursor.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocWindow.h"
#include "documents/DatabaseSession.h"
#include "documents/DocumentServices.h"
#include "documents/LayoutList.h"
#include "documents/MeridianViewDoc.h"
#include "documents/Protected.h"
#include "documents/UserSettings.h"
#include "engine/CatalogItem.h"
#include "engine/EngineError.h"
#include "engine/EngineSpec.h"
#include "engine/NamedBlock.h"
#include "engine/SavedLayout.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/AcceleratorTable.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/File.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssel/CatchFrame.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Gives null when the application carries no program services, so callers test the result before
// asking for a setting.
const cPreferences* PreferencesOf(cApplication* application)
{
    const auto* program = ProgramServicesOf(application);
    return program ? program->GetPreferences() : nullptr;
}

// The engine is given an id on each call: without preferences it gets the string in its initial
// state, not a skipped call.
void SendNetworkId(cApplication* application)
{
    cString networkId;
    if (const cPreferences* preferences = PreferencesOf(application))
        preferences->GetNetworkID(networkId);
    eng::EngSetNetworkId(networkId.Text());
}

cWindow* BoxOwner(cApplication* application)
{
    return application ? application->GetActiveWindow() : nullptr;
}

// A stop box of group 6500 with its two parameters.
void ShowStop(cApplication* application, uint16_t message, const cString& first = cString(),
              const cString& second = cString())
{
    // Both parameters are put into the box's text before it runs. A message that needs fewer
    // leaves the arguments at their empty defaults.
    cStopBox box(BoxOwner(application), message, kGroupDocumentMessages, kProgramCaptionString, kPlainStringGroup,
                 kBoxOk);
    box.GetText().SubstituteParam(1, first);
    box.GetText().SubstituteParam(2, second);
    box.Run();
}

// The separator is added only once the text holds something, so "A" and "B" with "; " give "A; B",
// and one name stands alone.
cString Joined(const cStringList& names, const char* separator)
{
    cString text;
    for (const cString* name : names) {
        if (!text.IsEmpty())
            text.Append(separator);
        text.Append(*name);
    }
    return text;
}

// A field already filled is kept and counts as success, so a repeated preparation makes only what
// is absent. Otherwise the maker gets up to kPrepareAttempts tries while it raises framework
// exceptions.
template <class T, class Make>
bool MakeMissing(std::unique_ptr<T>& field, Make make)
{
    return field || RunWithRetries<cException>(kPrepareAttempts, [&] { field = make(); });
}

// Reads the word low byte first, from bytes 24 and 25: 0x2C followed by 0x01 gives 0x012C, layout
// 300.
uint16_t LayoutNumberOf(const std::array<uint8_t, kUserSettingsSize>& settings)
{
    return uint16_t(settings[kUserSettingsLayoutAt] | settings[kUserSettingsLayoutAt + 1] << 8);
}

// Tells whether a document still exists by looking for its address among the application's
// documents. The pointer is compared and not followed, so a chore may ask about a document deleted
// since it was posted.
bool IsLive(const cDocument* document)
{
    const cApplication* application = GetApplication();
    if (!application)
        return false;
    const std::vector<cDocument*>& documents = application->GetDocuments();
    return std::find(documents.begin(), documents.end(), document) != documents.end();
}

// A marker outside the real masks: ModeRights answers it for modes open to everyone, and
// BuildModeDocument then skips the access check.
constexpr uint16_t kNoRightsNeeded = 0xFFFF;

}  // namespace

// Chooses the message of a failed open. No value means that no box is to be shown, either because
// the user has already been told or because the status has no text here.
std::optional<uint16_t> OpenFailureMessage(eng::Status status, const cDatabaseSession::cOpenNotes& notes,
                                           bool othersListed)
{
    // The user either refused a question or saw an alert while the open was running; a second box
    // about the same failure would repeat it.
    const bool explained = notes.declined || notes.alerted;
    switch (status) {
    case eng::status::kIndexReadOnly: return kMessageIndexReadOnly;
    case eng::status::kIndexFileUnusable: return kMessageIndexUnusable;
    case eng::status::kIncompatible:
        // Only alert 3 silences this status. After another alert the newer-version message is
        // still shown.
        if (notes.lastAlert == 3 && notes.alerted)
            return std::nullopt;
        return kMessageNewerVersion;
    case eng::status::kLockedByOther: return kMessageHeldBy;
    case eng::status::kSharingConflict: return uint16_t(othersListed ? kMessageInUseBy : kMessageInUse);
    case eng::status::kCannotOpen:
        if (explained)
            return std::nullopt;
        return kMessageCannotOpen;
    case eng::status::kNotDatabase:
        if (explained)
            return std::nullopt;
        return kMessageNotOurs;
    case eng::status::kDiskFull:
        // A full disk is reported as a database not closed properly when a question was declined
        // or the last alert was 9; otherwise the disk space itself is named.
        return uint16_t(notes.declined || notes.lastAlert == 9 ? kMessageNotClosed : kMessageNoDiskSpace);
    case eng::status::kNotClosedProperly: return kMessageNotClosed;
    case eng::status::kOpenRefused: return kMessageBeingRecovered;
    default: return std::nullopt;
    }
}

cDatabaseDoc::cDatabaseDoc(cApplication* application) : cDatabaseDocBase(nullptr, 0, 1), application_(application)
{
    // Both scripts come from the document services and are held as plain pointers, so the
    // destructor has to hand them back through DeleteScript.
    lastScript_ = DocumentServices().NewScript();
    secondScript_ = DocumentServices().NewScript();
}

// The printer information is made on the first request, even though the method is const.
// printerInfoOwner_ keeps the object alive, and callers get the plain pointer printerInfo_, which
// they must not delete.
cPrinterInfo* cDatabaseDoc::GetPrinterInfo() const
{
    if (!printerInfoOwner_)
        printerInfoOwner_.reset(DocumentServices().NewPrinterInfo(printerInfo_));
    return printerInfo_;
}

cDatabaseDoc::~cDatabaseDoc()
{
    // The mode document and the window go first, while the session they work with still exists.
    // The layout, specs and lists were built on the session too, so they are released before it
    // closes.
    ReleaseModeDocument();
    DeleteWindow();
    if (session_) {
        eng::EngActivityBoundary(session_->GetSessionNumber());
        ReleaseDatabaseObjects();
        session_->Close();
        session_.reset();
    }
    scriptNames_.clear();
    DocumentServices().DeleteScript(secondScript_);
    DocumentServices().DeleteScript(lastScript_);
}

cEngineSession* cDatabaseDoc::GetSession() const
{
    return session_.get();
}

uint16_t cDatabaseDoc::GetSessionNumber() const
{
    return session_ ? session_->GetSessionNumber() : 0;
}

cString cDatabaseDoc::GetDataPath() const
{
    return session_ ? session_->DataPath() : cString();
}

cString cDatabaseDoc::GetIndexPath() const
{
    return session_ ? session_->IndexPath() : cString();
}

uint16_t cDatabaseDoc::TranslateViewAccelerator(const cMessage& key, bool dosKeys)
{
    const cMeridianViewDoc* view = GetCurrentView();
    // A view without a claim to its keys takes part only while the DOS keys are on. The answer 0
    // means that no command was found, and the same holds for a missing table.
    if (!view || (!dosKeys && !view->KeepsKeysWithoutDosKeys()))
        return 0;
    const cApplication* application = GetApplication();
    const cAcceleratorTable* table =
        application ? application->FindAccelerators(view->GetAcceleratorTable()) : nullptr;
    return table ? table->Translate(key) : 0;
}

// ---- Sessions ------------------------------------------------------------------

cDatabaseSession* cDatabaseDoc::CreateSession(const cString& fullPath)
{
    // Returns a session the caller owns, or null once the failure has been shown. On each
    // exception path the local unique pointer destroys the unfinished session.
    try {
        cCatchFrame frame;
        auto session = std::make_unique<cDatabaseSession>(fullPath.Text(), application_, this);
        SendNetworkId(application_);
        session->CreateNewDatabase();
        return session.release();
    } catch (const cEngineError& failure) {
        if (failure.GetStatus() == eng::status::kDiskFull) {
            ShowStop(application_, kMessageNoDiskSpace);
            return nullptr;
        }
        if (failure.GetStatus() == eng::status::kCreateFailed) {
            ShowStop(application_, kMessageCannotCreate, fullPath);
            return nullptr;
        }
        // Other engine errors go on to the caller. The handler below does not see this rethrow,
        // since handlers of one try block do not cover each other.
        throw;
    } catch (const cException& failure) {
        // A session whose database was not made is of no use: it goes too.
        ReportException(failure);
        return nullptr;
    }
}

// Returns an open session that the caller owns, or null after the failure was reported or
// deliberately left without a box. Unlike creation, an engine refusal arrives here as a status,
// and only exceptions take the catch path.
cDatabaseSession* cDatabaseDoc::OpenSession(const cString& fullPath)
{
    // Declared outside the try block because a refused session is still needed below, to name the
    // lock holder, the users or the index file.
    std::unique_ptr<cDatabaseSession> session;
    eng::Status status = eng::status::kOk;
    cDatabaseSession::cOpenNotes notes;
    try {
        cCatchFrame frame;
        session = std::make_unique<cDatabaseSession>(fullPath.Text(), application_, this);
        SendNetworkId(application_);
        status = session->Open();
        notes = session->TakeOpenNotes();
    } catch (const cException& failure) {
        session.reset();
        ReportException(failure);
        return nullptr;
    }
    if (status == eng::status::kOk)
        return session.release();
    // Asking the session for names can itself fail. The protection keeps such an exception from
    // leaving the method, which then still returns null.
    RunProtected([&] {
        cString second;
        if (status == eng::status::kLockedByOther)
            session->GetLockHolderName(second);
        // Only a sharing conflict fills the second parameter with the list of users. If that list
        // comes out empty, OpenFailureMessage picks the wording without names.
        if (status == eng::status::kSharingConflict)
            second = Joined(*session->GetUserList(0, nullptr), "; ");
        const std::optional<uint16_t> message = OpenFailureMessage(status, notes, !second.IsEmpty());
        if (!message)
            return;
        // A read-only index is reported under the index file's path, the other failures under the
        // path the user chose. The disk space message gets no path at all.
        const cString first = status == eng::status::kIndexReadOnly ? session->IndexPath() : fullPath;
        ShowStop(application_, *message, *message == kMessageNoDiskSpace ? cString() : first, second);
    });
    return nullptr;
}

// ---- Creating and opening ----------------------------------------------------------

// The path stays a file path from the command to the session, which takes
// its full text.
uint16_t cDatabaseDoc::CreateNew(const char* path)
{
    return CreateNew(cFilePath(path));
}

uint16_t cDatabaseDoc::CreateForImport(const char* path)
{
    // Null is turned away here, before a file path is built from it.
    return path ? CreateForImport(cFilePath(path)) : 0;
}

uint16_t cDatabaseDoc::OpenExisting(const char* path)
{
    return OpenExisting(cFilePath(path));
}

uint16_t cDatabaseDoc::CreateNew(const cFilePath& path)
{
    cWaitCursor wait;
    // A failure has already been shown by CreateSession, so a null session ends the method without
    // another message or any cleaning up.
    session_.reset(CreateSession(path.GetFullPath()));
    if (!session_)
        return 0;
    cDocumentServices& services = DocumentServices();
    // Kept outside the try block and filled by reference in StartRecordEntry, so that the failure
    // paths can dispose of a manager that was made but not installed.
    cMeridianDoc* manager = nullptr;
    bool success = false;
    try {
        cCatchFrame frame;
        std::unique_ptr<cMeridianDoc> structure(services.NewStructureDoc(*this, *session_, 1));
        // The structure must be saved before the database objects are made; if it is not, the &&
        // skips PrepareDatabase and the new database is abandoned. The structure document itself
        // lives only for this block.
        if (services.SaveStructure(*structure) && PrepareDatabase()) {
            SelectFormLayout();
            // A database just created holds no scripts, so no catalog look-up is made as it is in
            // OpenExisting.
            scripts_ = 0;
            if (StartRecordEntry(manager, path.GetFileName())) {
                services.StartAddingRecord(*manager);
                success = true;
            }
        }
    } catch (const cException&) {
        // Cleans up before passing the exception on. The flag true stands for a created database,
        // whose files are deleted as well.
        AbandonOpening(manager, true);
        throw;
    }
    if (!success)
        AbandonOpening(manager, true);
    return success ? 1 : 0;
}

uint16_t cDatabaseDoc::CreateForImport(const cFilePath& path)
{
    // Makes the database and its objects but neither a window nor a mode document. The importer
    // therefore gets an open session without a view on it.
    session_.reset(CreateSession(path.GetFullPath()));
    if (!session_)
        return 0;
    bool prepared = false;
    // Exceptions end here and leave prepared at false, so they lead to the same cleaning up as a
    // plain refusal.
    RunProtected<cException>([&] { prepared = PrepareDatabase(); });
    if (!prepared)
        AbandonOpening(nullptr, true);
    return prepared ? 1 : 0;
}

uint16_t cDatabaseDoc::OpenExisting(const cFilePath& path)
{
    cWaitCursor wait;
    session_.reset(OpenSession(path.GetFullPath()));
    if (!session_)
        return 0;
    cMeridianDoc* manager = nullptr;
    bool success = false;
    try {
        cCatchFrame frame;
        if (PrepareDatabase()) {
            // Must come before SelectFormLayout, which takes the number of the user's layout from
            // these settings.
            ReadUserSettings();
            // Only whether a script entry was found is kept. UpdateCommands enables the script
            // preferences command by it.
            scripts_ = cCatalogItem::FindEntry(*session_, eng::catalogkind::kAssistantScript, nullptr,
                                               eng::findmode::kPlain) == eng::status::kOk
                           ? 1
                           : 0;
            SelectFormLayout();
            success = StartRecordEntry(manager, path.GetFileName()) != nullptr;
        }
    } catch (const cException&) {
        // The flag false keeps the files: they existed before this open and are only closed.
        AbandonOpening(manager, false);
        throw;
    }
    if (!success)
        AbandonOpening(manager, false);
    return success ? 1 : 0;
}

cMeridianDoc* cDatabaseDoc::StartRecordEntry(cMeridianDoc*& manager, const cString& windowName)
{
    // The manager is stored in the caller's variable before anything can fail. The steps then run
    // strictly in order, each only if the one before succeeded: open the document, make the
    // window, install the document as the current mode.
    manager = DocumentServices().NewModeDocument(cDatabaseMode::kRecordEntry, *this, *session_, tableView_);
    if (!manager || !manager->OpenDocument() || !CreateDatabaseWindow(windowName) ||
        !InstallModeDoc(manager, kModeRecordEntry, 1))
        return nullptr;
    return manager;
}

// What a failed create or open made goes again; a failed create leaves no
// files behind.
void cDatabaseDoc::AbandonOpening(cMeridianDoc* manager, bool created)
{
    ReleaseDatabaseObjects();
    // Once installed, the manager belongs to the mode handling and must go through
    // ReleaseModeDocument. One that never got that far is closed and deleted here; doing both
    // would delete it twice.
    if (manager && manager == GetModeDocument()) {
        ReleaseModeDocument();
    } else if (manager) {
        manager->CloseDocument();
        delete manager;
    }
    DeleteWindow();
    if (!session_)
        return;
    // The paths are copied now because the session that knows them is destroyed before the files
    // are deleted. For a database that was only opened they stay empty, which also skips the
    // deletion below.
    const cString dataPath = created ? session_->DataPath() : cString();
    const cString indexPath = created ? session_->IndexPath() : cString();
    if (session_->IsOpen()) {
        // The exclusive use of a database being created is ended while its session is still open;
        // after Close there would be no open session to end it on.
        if (created)
            session_->EndExclusiveUse();
        session_->Close();
    }
    if (created)
        eng::EngReset();
    session_.reset();
    // Deletion waits until the session is closed and gone, so that the files are no longer held by
    // it. The index goes before the data file.
    if (!dataPath.IsEmpty()) {
        cFile(indexPath.Text()).Delete();
        cFile(dataPath.Text()).Delete();
    }
}

bool cDatabaseDoc::PrepareDatabase()
{
    cEngineSession* session = session_.get();
    // The chain stops at the first object that cannot be made, and the objects made so far stay in
    // their fields until ReleaseDatabaseObjects. Callers answer false with AbandonOpening.
    const bool made =
        MakeMissing(formLayout_, [&] { return std::make_unique<cSavedLayout>(*session); }) &&
        MakeMissing(retrieveSpec_, [&] { return std::make_unique<cRetrieveSpec>(session); }) &&
        MakeMissing(sortSpec_, [&] { return std::make_unique<cSortSpec>(session); }) &&
        MakeMissing(layoutList_, [&] {
            return std::make_unique<cFormLayoutList>(session, DocumentServices().GetToolBarList(kToolLayoutBox));
        });
    if (!made)
        return false;
    // Runs outside the retries, so an exception from loading the names reaches the caller
    // directly.
    ReloadScriptNames();
    return true;
}

void cDatabaseDoc::ReloadScriptNames()
{
    scriptNames_ = DocumentServices().LoadScriptNames(*session_);
}

// The settings are those of the user the engine let in; a database without
// members has no login, and takes the preferences' user.
cString cDatabaseDoc::GetSettingsUser() const
{
    // The logged-in user takes precedence; the preferences are asked only when that name is
    // missing. The result may still be empty if there are no preferences.
    cString user = session_ ? session_->GetLoggedInUser() : cString();
    if (user.IsEmpty())
        if (const cPreferences* preferences = PreferencesOf(application_))
            preferences->GetDefaultUserID(user);
    return user;
}

void cDatabaseDoc::ReadUserSettings()
{
    cNamedBlock block(kBlockUserSettings, *session_);
    std::vector<uint8_t> entry = ReadNamedBlockEntry(GetSettingsUser().Bytes(), 0, block);
    std::array<uint8_t, kUserSettingsSize> settings{};
    // Copies at most 46 bytes. A shorter entry leaves the rest at zero, so an entry of 20 bytes
    // reads as layout number 0, while a longer one is cut off.
    std::copy_n(entry.begin(), std::min(entry.size(), settings.size()), settings.begin());
    // Layout number 0 counts as no settings of the user's own, and a second, general entry
    // replaces the whole block, not just the number.
    if (LayoutNumberOf(settings) == 0) {
        entry = ReadNamedBlockEntry("", 0, block);
        // Clears the bytes of the first entry, which would otherwise show through behind a shorter
        // second one.
        settings.fill(0);
        std::copy_n(entry.begin(), std::min(entry.size(), settings.size()), settings.begin());
    }
    // Assigned last, so an exception while reading leaves the earlier settings as they were.
    userSettings_ = settings;
}

std::unique_ptr<cPrefsDatabase> cDatabaseDoc::NewPrefsDatabase()
{
    if (!session_)
        return nullptr;
    return std::make_unique<cUserSettings>(*session_, GetSettingsUser().Text());
}

uint16_t cDatabaseDoc::SelectFormLayout()
{
    // Tries four sources in turn: a form converted while the session was opened, the user's own
    // layout, catalog entry 1, and a newly made default layout. The answer is 0 when none could be
    // had; the create and open paths here go on regardless.
    if (std::unique_ptr<cSavedLayout> converted = session_->TakeConvertedForm()) {
        SetCurrentLayout(converted.release());
        return 1;
    }
    const uint16_t number = LayoutNumberOf(userSettings_);
    // A number of 0 is not looked up. If the user's layout cannot be read, for instance because it
    // was deleted, the search goes on with entry 1.
    if (number && formLayout_->ReadFromCatalog(nullptr, number, eng::findmode::kPlain) == eng::status::kOk)
        return 1;
    const eng::Status status = formLayout_->ReadFromCatalog(nullptr, 1, eng::findmode::kPlain);
    if (status == eng::status::kOk)
        return 1;
    // Only a missing entry 1 calls for a default layout. Any other failure, such as an entry in
    // use, ends the search, so no second default is made beside an existing one.
    if (status != eng::status::kNoCatalogEntry)
        return 0;
    std::unique_ptr<cSavedLayout> first = CreateDefaultFormLayout(*session_);
    if (!first)
        return 0;
    SetCurrentLayout(first.release());
    return 1;
}

void cDatabaseDoc::ReleaseDatabaseObjects()
{
    // The objects are dropped while the session still exists. Both the destructor and
    // AbandonOpening come here, and a second call finds nothing left to release.
    formLayout_.reset();
    layoutList_.reset();
    retrieveSpec_.reset();
    sortSpec_.reset();
    scriptNames_.clear();
}

void cDatabaseDoc::SetCurrentLayout(cSavedLayout* layout)
{
    // Takes over the layout, so the caller must not delete it. The two spec setters below follow
    // the same rule.
    ReplaceOwned(formLayout_, std::unique_ptr<cSavedLayout>(layout));
}

void cDatabaseDoc::SetRetrieveSpec(cRetrieveSpec* spec)
{
    ReplaceOwned(retrieveSpec_, std::unique_ptr<cRetrieveSpec>(spec));
}

void cDatabaseDoc::SetSortSpec(cSortSpec* spec)
{
    ReplaceOwned(sortSpec_, std::unique_ptr<cSortSpec>(spec));
}

// ---- Closing -------------------------------------------------------------------------

uint16_t cDatabaseDoc::CanClose(uint16_t reason, uint16_t ask)
{
    // An open preview swallows the request: it is ended and the answer is 0, so the database
    // itself stays open and a further request is needed to close it.
    if (cMeridianViewDoc* preview = GetPreviewDocument()) {
        DocumentServices().EndPreview(*preview, reason ? 3 : 2);
        return 0;
    }
    // With ask at 0 the question about unsaved changes is skipped, but the mode document may still
    // refuse below.
    if (ask && !QuerySaveChanges(reason))
        return 0;
    if (cMeridianDoc* mode = GetModeDocument()) {
        if (!mode->CanClose(1, 1))
            return 0;
        // A positive answer is more than a query: the mode has been left by the time 1 is
        // returned.
        LeaveMode();
    }
    return 1;
}

// ---- Modes -----------------------------------------------------------------------------

uint16_t cDatabaseDoc::CheckAccess(uint16_t mask)
{
    // The engine's status is turned into 1 or 0. Without a session no right is granted.
    return session_ && session_->HasItemsOfKind(mask) == eng::status::kOk ? 1 : 0;
}

// Maps a mode to the mask CheckAccess needs. The form design case reads from the session without
// testing it, so a session must exist; SwitchMode makes sure of that.
uint16_t cDatabaseDoc::ModeRights(cDatabaseMode mode)
{
    switch (mode) {
    case cDatabaseMode::kFormDesign: {
        cString text;
        uint32_t attributes = 0;
        session_->GetKeyedText(text, &attributes);
        // The mask for form design depends on the database: one marked as protected asks for a
        // mask of its own.
        return (attributes & eng::kProtectedDatabase) ? eng::rightsmask::kProtectedFormDesign
                                                      : eng::rightsmask::kDesign;
    }
    case cDatabaseMode::kReportDesign: return eng::rightsmask::kDesign;
    case cDatabaseMode::kStructure: return eng::rightsmask::kStructureMode;
    case cDatabaseMode::kMassUpdate: return eng::rightsmask::kMassUpdate;
    case cDatabaseMode::kMassDelete: return eng::rightsmask::kMassDelete;
    default: return kNoRightsNeeded;
    }
}

cMeridianDoc* cDatabaseDoc::BuildModeDocument(cDatabaseMode mode)
{
    const uint16_t rights = ModeRights(mode);
    // A missing right gives null, the same answer as a document that could not be made, so the
    // caller cannot tell the two apart.
    if (rights != kNoRightsNeeded && !CheckAccess(rights))
        return nullptr;
    cDocumentServices& services = DocumentServices();
    switch (mode) {
    case cDatabaseMode::kReportDesign: return services.NewReportDesignManager(*this, *session_);
    case cDatabaseMode::kStructure: return services.NewStructureDoc(*this, *session_, 0);
    // The remaining modes share one maker. It gets the table view choice noted by InstallModeDoc,
    // so record entry can come back in the form it was left in.
    default: return services.NewModeDocument(mode, *this, *session_, tableView_);
    }
}

uint16_t cDatabaseDoc::SwitchMode(uint16_t number)
{
    cWaitCursor wait;
    const cDatabaseMode mode = ModeOf(number);
    // Asking for the current mode succeeds without rebuilding anything, and a missing session
    // fails before the callback below can use it.
    if (InMode(mode) || !session_)
        return InMode(mode) ? 1 : 0;
    const uint16_t result = SwitchTo(mode, [&](bool mayBuild) -> cMeridianDoc* {
        // The engine is told of the boundary on each call of this function, including those where
        // nothing may be built.
        eng::EngActivityBoundary(session_->GetSessionNumber());
        return mayBuild ? BuildModeDocument(mode) : nullptr;
    });
    // After a refusal the mode is not the one asked for, so the tool bar's buttons are set again
    // from the mode that really holds.
    if (!result)
        ShowModeInToolBar();
    return result;
}

void cDatabaseDoc::ShowModeInToolBar()
{
    cAppToolDirector* director = DocumentServices().GetToolDirector();
    cToolBarItem* group = director ? director->FindItem(kToolModeGroup) : nullptr;
    if (!group)
        return;
    const uint16_t mode = GetMode();
    // Only modes 1 to 3 have a button. Form design, 2, selects 0x3202; mass update, 5, selects -1,
    // and no button stays pressed.
    const bool hasButton = mode >= kModeRecordEntry && mode <= kModeReportDesign;
    group->SetSelection(hasButton ? int16_t(kCmdModeBase + mode) : int16_t(-1));
}

uint16_t cDatabaseDoc::InstallModeDoc(cMeridianDoc* document, uint16_t mode, uint16_t show)
{
    // Noted before the base class installs the new document, since afterwards the record entry
    // manager can no longer be asked. Installing over another mode leaves the earlier choice
    // alone.
    if (cMeridianDoc* records = GetModeDocumentIn(cDatabaseMode::kRecordEntry))
        tableView_ = DocumentServices().IsShowingTableView(*records) ? 1 : 0;
    return cDatabaseDocBase::InstallModeDoc(document, mode, show);
}

cRetrieveSpec* cDatabaseDoc::SuspendRecordEntry(uint16_t& refused)
{
    // Null has several meanings, so refused must be read too: it is 1 only when the view may not
    // be left. With refused at 0, null means no record entry or no spec to put aside.
    refused = 0;
    cMeridianDoc* manager = GetModeDocumentIn(cDatabaseMode::kRecordEntry);
    if (!manager)
        return nullptr;
    cDocumentServices& services = DocumentServices();
    // The view is asked only while a spec is being entered, and a nonzero answer keeps it open.
    if (services.IsEnteringSpec(*manager))
        if (cMeridianViewDoc* view = GetCurrentView(); view && view->ReservedQuery(kQueryMayLeaveView)) {
            refused = 1;
            return nullptr;
        }
    // The spec is fetched before the manager is loaded with null. From then on the caller owns it
    // and gives it back through ResumeRecordEntry.
    cRetrieveSpec* spec = services.GetRecordEntrySpec(*manager);
    services.LoadRecordEntrySpec(*manager, nullptr);
    return spec;
}

void cDatabaseDoc::ResumeRecordEntry(cRetrieveSpec* spec)
{
    cMeridianDoc* manager = GetModeDocumentIn(cDatabaseMode::kRecordEntry);
    if (!manager) {
        // Record entry has gone meanwhile: nothing takes the retrieve spec back.
        delete spec;
        return;
    }
    // Without a spec the manager is reset, not loaded with null, so record entry starts afresh.
    if (spec)
        DocumentServices().LoadRecordEntrySpec(*manager, spec);
    else
        DocumentServices().ResetRecordEntrySpec(*manager);
}

uint16_t cDatabaseDoc::IsAddingRecords()
{
    cMeridianDoc* manager = GetModeDocumentIn(cDatabaseMode::kRecordEntry);
    return manager && DocumentServices().IsAddingRecords(*manager) ? 1 : 0;
}

uint16_t cDatabaseDoc::IsUpdatingRecords()
{
    // Mass update counts at once, whereas record entry counts only while it is not adding records.
    if (InMode(cDatabaseMode::kMassUpdate))
        return 1;
    return InMode(cDatabaseMode::kRecordEntry) && !IsAddingRecords() ? 1 : 0;
}

// ---- Preferences and rights ------------------------------------------------------------

void cDatabaseDoc::ApplyPreferences()
{
    // A failed reading of the settings is dealt with here, so the network id and the mode document
    // are still brought up to date. Both of these steps also work without an open database.
    if (session_)
        RunProtected<cException>([&] { ReadUserSettings(); });
    SendNetworkId(application_);
    if (cMeridianDoc* mode = GetModeDocument())
        mode->PreferencesChanged();
}

void cDatabaseDoc::Refresh()
{
    // A spec that no longer fits is emptied, not removed, so retrieveSpec_ and sortSpec_ stay set
    // for those who use them.
    if (retrieveSpec_ && !retrieveSpec_->IsUsable())
        retrieveSpec_->Clear();
    if (sortSpec_ && !sortSpec_->IsUsable())
        sortSpec_->Clear();
    if (formLayout_)
        formLayout_->RefreshDerived();
    if (cMeridianDoc* mode = GetModeDocument())
        mode->Redraw();
}

// ---- Database commands -------------------------------------------------------------------

namespace {

// Runs a command that leaves record entry for its time: record entry's retrieve spec
// is put aside and given back afterwards, unless the command ran (nonzero),
// after which record entry starts without it. Exceptions are reported. None
// when record entry may not be left now and nothing ran.
template <class Command>
std::optional<uint16_t> WithRecordEntrySuspended(cDatabaseDoc& database, Command command)
{
    uint16_t refused = 0;
    // Owned here while the command runs. If record entry is not the current mode the pointer is
    // null, and the command runs all the same.
    std::unique_ptr<cRetrieveSpec> spec(database.SuspendRecordEntry(refused));
    if (refused)
        return std::nullopt;
    uint16_t result = 0;
    // An exception leaves result at 0, so a failed command is treated like one that did not run
    // and the spec is given back.
    RunProtected([&] { result = command(); });
    // Dropping the spec makes the release below yield null, which ResumeRecordEntry takes as the
    // request to reset record entry.
    if (result)
        spec.reset();
    database.ResumeRecordEntry(spec.release());
    return result;
}

}  // namespace

// Copying the design hands over the field definitions, so it needs the
// structure right; importing adds records.
void cDatabaseDoc::CopyDatabase()
{
    WithRecordEntrySuspended(*this, [&]() -> uint16_t {
        // The right is checked inside the command, so a refusal returns 0 and record entry gets
        // its spec back.
        if (!CheckAccess(eng::rightsmask::kStructure))
            return 0;
        return DocumentServices().CopyDatabase(*this, *session_);
    });
}

// The engine keeps the fields hidden from the user out of every record it
// hands the export.
uint16_t cDatabaseDoc::ExportData(const char* savedExport)
{
    const auto ran =
        WithRecordEntrySuspended(*this, [&] { return DocumentServices().ExportData(*this, *session_, savedExport); });
    // The answer 1 says only that record entry could be left and the export was called, not that
    // it succeeded.
    return ran ? 1 : 0;
}

void cDatabaseDoc::ExportData(uint16_t)
{
    ExportData(static_cast<const char*>(nullptr));
}

uint16_t cDatabaseDoc::ImportData(uint16_t newDatabase)
{
    // Unlike export, the import's own result is handed on; a refusal to leave record entry becomes
    // 0.
    return WithRecordEntrySuspended(*this, [&]() -> uint16_t {
               if (!CheckAccess(eng::rightsmask::kEditRecords))
                   return 0;
               return DocumentServices().ImportData(*this, newDatabase);
           })
        .value_or(0);
}

uint16_t cDatabaseDoc::PrintReport()
{
    const auto ran = WithRecordEntrySuspended(*this, [&]() -> uint16_t {
        cDocumentServices& services = DocumentServices();
        // In report design the manager already open offers the choice. In other modes a temporary
        // one is made for it and deleted at the end of the block.
        if (cMeridianDoc* reports = GetModeDocumentIn(cDatabaseMode::kReportDesign)) {
            services.RunReportChoice(*reports);
        } else {
            std::unique_ptr<cMeridianDoc> manager(services.NewReportDesignManager(*this, *session_));
            services.RunReportChoice(*manager);
        }
        // Reports 0 on purpose of the spec: printing changes nothing for record entry, which
        // therefore gets its retrieve spec back.
        return 0;
    });
    return ran ? 1 : 0;
}

uint16_t cDatabaseDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // Covers 0x3201 to 0x3206, so 0x3203 asks for mode 3, report design. The base value itself is
    // left out, as mode 0 cannot be chosen.
    if (command > kCmdModeBase && command <= kCmdModeBase + kModeMassDelete) {
        // The switch is posted as a chore, so the mode document is not replaced while this command
        // is still being handled. The command counts as handled even if the switch later fails.
        if (cApplication* application = GetApplication())
            application->PostChore(std::make_unique<cSwitchModeChore>(*this, uint16_t(command - kCmdModeBase)));
        return 1;
    }
    // Ten commands, 0x4620 to 0x4629; the full command number is passed on to pick the script.
    if (command >= kCmdListedScript && command < kCmdListedScript + kListedScripts) {
        RunProtected([&] { RunListedScript(command); });
        return 1;
    }
    switch (command) {
    case kCmdPrintReport:
        PrintReport();
        return 1;
    case kCmdAskAssistant:
        // The second call is made only when the first one answers nonzero.
        if (OpenAssistant(0))
            OpenAssistant(1);
        return 1;
    case kCmdScripts:
        if (CheckAccess(eng::rightsmask::kScripts))
            OpenAssistant(1);
        return 1;
    case kCmdScriptPreferences:
        EditAssistantPreferences();
        return 1;
    default:
        return cDatabaseDocBase::DoCommand(command, source, value);
    }
}

void cDatabaseDoc::UpdateCommands(cCommandState& target)
{
    cDatabaseDocBase::UpdateCommands(target);
    // The mode commands are enabled without regard to rights; a missing right shows only when
    // BuildModeDocument refuses the switch.
    for (uint16_t mode = kModeRecordEntry; mode <= kModeMassDelete; ++mode)
        target.Enable(uint16_t(kCmdModeBase + mode));
    for (uint16_t command : {kCmdPrintReport, kCmdAskAssistant, kCmdScripts, uint16_t(kCmdCopyDatabase),
                             uint16_t(kCmdImport), uint16_t(kCmdExport)})
        target.Enable(command);
    if (scripts_)
        target.Enable(kCmdScriptPreferences);
    for (uint16_t i = 0; i < kListedScripts; ++i)
        target.Enable(uint16_t(kCmdListedScript + i));
    if (GetMode() != kModeNone)
        target.SetChecked(uint16_t(kCmdModeBase + GetMode()), true);
}

// ---- The window ------------------------------------------------------------------------

uint16_t cDatabaseDoc::CreateDatabaseWindow(const cString& name)
{
    // A window already there is kept, so a repeated call succeeds without a second one and without
    // changing the title.
    if (window_)
        return 1;
    cWindow* frame = application_ ? application_->GetMainWindow() : nullptr;
    RunWithRetries<cException>(kWindowBuildAttempts, [&] {
        // The window stays in a local owner until it is titled and shown. An attempt that throws
        // before that destroys it, and the next attempt starts with window_ still null.
        auto window = std::make_unique<cDatabaseDocWindow>(frame, *this, kWindowFillsFrame);
        window->SetTitle(name.Text());
        window->Show(uint16_t(1));
        window_ = window.release();
        windowId_ = window_->GetWindowId();
        SetDatabaseWindow(window_);
    });
    return window_ ? 1 : 0;
}

// The frame may have taken the window along already.
void cDatabaseDoc::DeleteWindow()
{
    // The id noted at creation is looked up instead of asking the window, whose memory may be
    // gone. Only if the id still leads to this same object is it deleted.
    if (window_ && LookupWindowObject(windowId_) == window_)
        delete window_;
    window_ = nullptr;
    windowId_ = 0;
    SetDatabaseWindow(nullptr);
}

void cDatabaseDoc::MakeCurrentDatabase()
{
    if (cMeridianViewDoc* view = GetCurrentView())
        InstallDocumentUI(view);
    if (auto* program = ProgramServicesOf(application_))
        program->MakeCurrentDatabase(this);
}

// ---- Chores ----------------------------------------------------------------------------

int cSwitchModeChore::Do()
{
    // The database may have been closed between posting and running; its pointer is then not
    // followed and the chore does nothing.
    if (!IsLive(database_))
        return 0;
    return database_->SwitchMode(mode_);
}

cRunScriptChore::~cRunScriptChore()
{
    // The chore owns the dialog and gives it up here, whether the script ran or not.
    DocumentServices().DeleteAssistantDialog(dialog_);
}

int cRunScriptChore::Do()
{
    // The same test for a closed database as above. A missing dialog also ends the chore, since
    // RunScript takes it by reference.
    if (!IsLive(database_) || !dialog_)
        return 0;
    return database_->RunScript(*dialog_);
}
