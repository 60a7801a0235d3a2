// The program's engine session: its answers to the engine's callbacks, the
// database object, the field-name lists, the first form layout and the
// lock conflict.
#include "documents/DatabaseSession.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "core/MessageException.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "core/StatusDialog.h"
#include "documents/Constants.h"
#include "documents/DatabaseDoc.h"
#include "documents/DocumentServices.h"
#include "documents/LockStatusDlg.h"
#include "documents/LoginDlg.h"
#include "documents/Protected.h"
#include "documents/RecoverDlg.h"
#include "engine/EngineError.h"
#include "engine/SavedLayout.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Font.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint16_t kLoginOk = 2;
constexpr uint16_t kStop = eng::kStopAnswer;
constexpr uint16_t kKeyDownOrPressed = 0x8001;

// The status bar's first text while an alert of kind 1 or 11 has the pane.
cLongString& SavedStatusText()
{
    static cLongString saved;
    return saved;
}

cMeridianStatusBar* StatusBar()
{
    return DocumentServices().GetStatusBar();
}

void SetStatusText(const cString& text)
{
    if (cMeridianStatusBar* bar = StatusBar())
        bar->SetPane1Text(text);
}

cString Text(int16_t group, uint16_t number)
{
    return cString(group, number, GetAppResourceModule());
}

const cPreferences* PreferencesOf(cApplication* application)
{
    const auto* program = ProgramServicesOf(application);
    return program ? program->GetPreferences() : nullptr;
}

bool SortsFieldNames(cApplication* application)
{
    const cPreferences* preferences = PreferencesOf(application);
    return !preferences || preferences->FieldSortOrder == 0;
}

cWindow* BoxOwner(cApplication* application)
{
    return application ? application->GetActiveWindow() : nullptr;
}

// Overwrites the characters before letting the text go.
void Wipe(cString& text)
{
    for (int32_t i = 0; i < text.Length(); ++i)
        text.SetCharAt(i, '\0');
    text.Clear();
}

// Copies at most `limit` characters and the terminator into the engine's
// buffer.
void HandOver(const cString& text, char* buffer, size_t limit)
{
    if (!buffer)
        return;
    const size_t length = std::min(size_t(text.Length()), limit);
    std::memcpy(buffer, text.Text(), length);
    buffer[length] = '\0';
}

// Names and passwords go to the engine upper-cased, as older databases
// keep them; the engine compares them without case itself.
void HandOverUpper(cString& text, char* buffer, size_t limit)
{
    text.ToUpper();
    HandOver(text, buffer, limit);
    Wipe(text);
}

// The warnings of the engine's alerts: (group, number) and whether the
// database path fills parameter 1.
struct cAlertWarning {
    uint16_t kind;
    int16_t group;
    uint16_t number;
    bool withPath;
};

constexpr cAlertWarning kAlertWarnings[] = {
    {0, kGroupDatabaseInfo, kInfoIndexRebuilding, true},
    {2, kGroupDocumentMessages, kMessageIndexReadOnly, true},
    {3, kGroupDocumentMessages, kMessageNewerVersion, true},
    {4, kGroupDocumentMessages, kMessageIndexRebuilt, true},
    {5, kGroupDocumentMessages, kMessageCannotOpen, true},
    {6, kGroupDocumentMessages, kMessageNotADatabase, true},
    {8, kGroupDocumentMessages, kMessageDamaged, false},
    {9, kGroupDocumentMessages, kMessageNoDiskSpace, false},
    {10, kGroupDocumentMessages, kMessageNoMemory, false},
    {13, kGroupDocumentMessages, kMessageNotPermitted, false},
};

// Alerts that lend the status bar's first pane, and those that give it back.
constexpr uint16_t kAlertWorking = 1;
constexpr uint16_t kAlertWaiting = 11;
constexpr uint16_t kAlertDone = 12;
constexpr uint16_t kAlertDoneToo = 14;

// The names of the saved items' kinds in the texts of group 6000.
struct cKindName {
    uint16_t kind;
    uint16_t text;
};

constexpr cKindName kKindNames[] = {
    {eng::catalogkind::kRetrieve, kTextKindRetrieve},     {eng::catalogkind::kSort, kTextKindSort},
    {eng::catalogkind::kMassUpdate, kTextKindMassUpdate}, {eng::catalogkind::kExport, kTextKindExport},
    {eng::catalogkind::kMailingLabel, kTextKindLabels},   {eng::catalogkind::kFreeFormReport, kTextKindFreeForm},
    {eng::catalogkind::kColumnarReport, kTextKindColumnar},
};

int16_t ByName(const cFieldNameItem& a, const cFieldNameItem& b)
{
    return static_cast<const cString&>(a).Compare(static_cast<const cObject&>(b));
}

}  // namespace

cDatabaseSession::cDatabaseSession(const char* databasePath, cApplication* application, cDatabaseDoc* database)
    : cEngineSession(databasePath), application_(application), database_(database)
{
}

cDatabaseSession::cDatabaseSession(const char* databasePath, cApplication* application)
    : cDatabaseSession(databasePath, application, nullptr)
{
}

cDatabaseSession::~cDatabaseSession() = default;

cDatabaseSession::cOpenNotes cDatabaseSession::TakeOpenNotes()
{
    return std::exchange(notes_, cOpenNotes());
}

eng::Status cDatabaseSession::Open()
{
    loggedInUser_.Clear();
    eng::Status status = eng::status::kCannotOpen;
    try {
        status = cEngineSession::Open();
    } catch (...) {
        ForgetLogin();
        throw;
    }
    if (status != eng::status::kOk)
        ForgetLogin();
    return status;
}

// After a failed open no user is logged in and no prompt stays.
void cDatabaseSession::ForgetLogin()
{
    loggedInUser_.Clear();
    OnRemovePasswordPrompt();
}

// ---- Progress --------------------------------------------------------------

void cDatabaseSession::ShowProgress(int16_t percent, uint16_t templateNumber)
{
    switch (percent) {
    case kProgressOpen:
        if (progress_ || !templateNumber)
            return;
        progress_ = std::make_unique<cStatusDialog>(nullptr, templateNumber, 0, kProgressShowDelay,
                                                    kProgressPumpInterval);
        progress_->Execute();
        return;
    case kProgressClose:
        if (!progress_)
            return;
        progress_->SetProgress(100);
        progress_.reset();
        return;
    default:
        if (progress_)
            progress_->SetProgress(uint16_t(percent));
    }
}

uint16_t cDatabaseSession::OnPercent(int16_t percent, uint16_t templateNumber)
{
    ShowProgress(percent, templateNumber);
    return 0;
}

uint16_t cDatabaseSession::OnCheckForUserAbort(uint16_t allow)
{
    if (progress_) {
        // The engine asks while it works, also where it has no count.
        progress_->ShowActivity();
        if (!progress_->IsCancelled())
            return 0;
        ShowProgress(kProgressClose, 0);
        return kStop;
    }
    if (uint16_t(GetAsyncKeyState(VK_ESCAPE)) & kKeyDownOrPressed)
        return allow ? kStop : 0;
    return 0;
}

uint16_t cDatabaseSession::OnRecoverPhase(uint16_t phase)
{
    if (!progress_)
        return 0;
    if (phase > 1)
        progress_->SetProgress(100);
    if (auto* recovery = dynamic_cast<cRecoverDlg*>(progress_.get()))
        recovery->SetPhase(phase);
    return 0;
}

uint16_t cDatabaseSession::OnRecoverWarning(uint16_t phases, uint16_t ask)
{
    if (ask & 0xFF) {
        cWarningBox box(BoxOwner(application_), kTextRecoverAsk, kGroupSessionTexts, kProgramCaptionString,
                        kPlainStringGroup, kBoxYesNo);
        if (box.Run() != kBoxAnswerYes)
            return kStop;
    }
    progress_ = std::make_unique<cRecoverDlg>(application_, kTemplateRecovery, phases);
    progress_->Execute();
    return 0;
}

uint16_t cDatabaseSession::OnCopyDesignPhase(int16_t phase)
{
    switch (phase) {
    case 0:
        progress_.reset(DocumentServices().NewCopyStatusDialog(BoxOwner(application_)));
        if (progress_)
            progress_->Execute();
        return 0;
    case kProgressOpen:
    case kProgressClose:
        progress_.reset();
        return 0;
    default:
        if (progress_)
            DocumentServices().StepCopyStatus(*progress_, phase);
        return 0;
    }
}

// ---- Login -------------------------------------------------------------------

uint16_t cDatabaseSession::Decline()
{
    if (!IsOpen())
        notes_.declined = 1;
    return kStop;
}

void cDatabaseSession::ShowLoginRefused()
{
    cStopBox box(BoxOwner(application_), kTextLoginRefused, kGroupLoginTexts, kStringLoginCaption,
                 kPlainStringGroup, kBoxOk);
    box.Run();
}

uint16_t cDatabaseSession::KnowsGuest()
{
    cString guest = Text(kGroupSessionTexts, kTextGuestUser);
    guest.ToUpper();
    return KnowsEntry(guest.Bytes()) ? 1 : 0;
}

uint16_t cDatabaseSession::RunLogin(uint16_t focus, cString& user, cString& password, uint16_t& change)
{
    if (login_->RunLogin(focus) != kLoginOk)
        return Decline();
    if (login_->WantsNewPassword()) {
        change = 1;
        return 0;
    }
    login_->GetUserName(user);
    login_->GetPassword(password);
    change = 0;
    return 0;
}

uint16_t cDatabaseSession::OnGetPassword(char* user, char* password, uint16_t attempt, uint16_t* change)
{
    uint16_t changeFlag = 0;
    cString name;
    cString secret;
    uint16_t answer = 0;
    if (login_) {
        // Only a refused answer brings the prompt back while the dialog is
        // up; anything else is not the engine's way, and is cancelled.
        if (attempt != 1)
            return kStop;
        ShowLoginRefused();
        answer = RunLogin(1, name, secret, changeFlag);
    } else if (attempt == 0) {
        // A password goes along only when the user keeps one in the
        // preferences; the engine checks it like any other answer.
        if (const auto* program = ProgramServicesOf(application_))
            program->GetLoginDefaults(name, secret);
        defaultsTried_ = 1;
    } else {
        if (rightsCheck_ || !defaultsTried_) {
            cQuestionBox ask(BoxOwner(application_), kTextLoginAsk, kGroupLoginTexts, kProgramCaptionString,
                             kPlainStringGroup, kBoxYesNo);
            if (ask.Run() != kBoxAnswerYes)
                return Decline();
        }
        login_ = std::make_unique<cLoginDlg>(BoxOwner(application_), KnowsGuest());
        answer = RunLogin(0, name, secret, changeFlag);
    }
    if (change)
        *change = changeFlag;
    if (answer == 0 && changeFlag == 0) {
        loggedInUser_ = name;
        loggedInUser_.ToUpper();
        HandOverUpper(name, user, eng::entries::kMaxNameLength);
        HandOverUpper(secret, password, eng::entries::kMaxPasswordLength);
    }
    Wipe(secret);
    return answer;
}

uint16_t cDatabaseSession::RunNewPassword(uint16_t focus)
{
    return login_->RunLogin(focus) == kLoginOk ? 0 : Decline();
}

uint16_t cDatabaseSession::OnGetNewPassword(char* user, char* oldPassword, char* newPassword, uint16_t attempt,
                                            uint16_t* flag)
{
    if (!login_)
        return Decline();
    if (attempt == 0) {
        if (login_->GetResult() != kLoginOk && RunNewPassword(0) != 0)
            return kStop;
    } else {
        ShowLoginRefused();
        if (RunNewPassword(1) != 0)
            return kStop;
    }
    // The answer is taken once: the next prompt runs the dialog again.
    login_->SetResult(0);
    cString name;
    cString old;
    cString fresh;
    login_->GetUserName(name);
    login_->GetPassword(old);
    if (!login_->GetNewPassword(fresh))
        fresh = old;
    if (flag)
        *flag = 0;
    loggedInUser_ = name;
    loggedInUser_.ToUpper();
    HandOverUpper(name, user, eng::entries::kMaxNameLength);
    HandOverUpper(old, oldPassword, eng::entries::kMaxPasswordLength);
    HandOverUpper(fresh, newPassword, eng::entries::kMaxPasswordLength);
    return 0;
}

uint16_t cDatabaseSession::OnRemovePasswordPrompt()
{
    if (login_) {
        login_.reset();
        defaultsTried_ = 0;
    }
    return 0;
}

// ---- Questions, alerts and notes --------------------------------------------

void cDatabaseSession::ShowWarning(int16_t group, uint16_t number, const cString& path)
{
    cWarningBox box(BoxOwner(application_), number, group, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.GetText().SubstituteParam(1, path);
    box.Run();
}

uint16_t cDatabaseSession::OnUpgradePrompt(uint8_t* upgrade)
{
    cQuestionBox ask(BoxOwner(application_), kTextUpgradeAsk, kGroupSessionTexts, kProgramCaptionString,
                     kPlainStringGroup, kBoxYesNo | kBoxDefaultButton2);
    ask.GetText().SubstituteParam(1, DataPath());
    const bool yes = ask.Run() == kBoxAnswerYes;
    if (upgrade)
        *upgrade = yes ? 1 : 0;
    if (!yes)
        Decline();
    return 0;
}

uint16_t cDatabaseSession::OnFatalError(uint16_t code)
{
    cStopBox box(BoxOwner(application_), kTextFatalEngine, kGroupLoginTexts, kStringLoginCaption,
                 kPlainStringGroup, kBoxOk);
    cShortString number;
    number.FormatLong(code);
    box.GetText().SubstituteParam(1, number);
    box.Run();
    throw cFatalErrorException(code);
}

uint16_t cDatabaseSession::OnAlertMessage(uint16_t kind)
{
    notes_.lastAlert = kind;
    const cString path = DataPath();
    for (const cAlertWarning& warning : kAlertWarnings)
        if (warning.kind == kind) {
            notes_.alerted = 1;
            ShowWarning(warning.group, warning.number, warning.withPath ? path : cString());
            return 0;
        }
    cMeridianStatusBar* bar = StatusBar();
    if (!bar)
        return 0;
    switch (kind) {
    case kAlertWorking: {
        SavedStatusText() = bar->GetPaneText(1);
        cString note = Text(kGroupDatabaseInfo, kInfoDatabaseWorking);
        note.SubstituteParam(1, cFilePath(path.Text()).GetFileName());
        bar->SetPane1Text(note);
        break;
    }
    case kAlertWaiting:
        SavedStatusText() = bar->GetPaneText(1);
        bar->SetPane1Text(Text(kGroupDatabaseInfo, kInfoDatabaseWaiting));
        break;
    case kAlertDone:
    case kAlertDoneToo:
        bar->SetPane1Text(SavedStatusText());
        break;
    default:
        break;
    }
    return 0;
}

uint16_t cDatabaseSession::OnXLookupErrMsg(const char* text, uint16_t flag)
{
    if (flag) {
        cStopBox box(BoxOwner(application_), text, cString(kProgramCaptionString, GetAppResourceModule()).Text(),
                     kBoxOk);
        box.Run();
    } else {
        SetStatusText(cString(text));
    }
    return 0;
}

void cDatabaseSession::ReportItemError(uint16_t catalogKind, const char* name)
{
    cString kindName;
    for (const cKindName& entry : kKindNames)
        if (entry.kind == catalogKind)
            kindName = Text(kGroupTaskTexts, entry.text);
    cWarningBox box(BoxOwner(application_), kMessageItemNotConverted, kGroupDocumentMessages,
                    kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.GetText().SubstituteParam(1, kindName);
    box.GetText().SubstituteParam(2, name);
    box.Run();
}

// ---- What the user is doing, and rights ---------------------------------------

uint16_t cDatabaseSession::OnChangedRights()
{
    RefreshUserRights();
    if (database_)
        database_->Refresh();
    return 0;
}

uint16_t cDatabaseSession::OnInAdd()
{
    return database_ ? database_->IsAddingRecords() : 0;
}

uint16_t cDatabaseSession::OnInUpdate()
{
    return database_ ? database_->IsUpdatingRecords() : 0;
}

eng::Status cDatabaseSession::HasItemsOfKind(uint16_t mask)
{
    rightsCheck_ = 1;
    eng::Status status = eng::status::kOk;
    try {
        status = cEngineSession::HasItemsOfKind(mask);
    } catch (...) {
        rightsCheck_ = 0;
        throw;
    }
    rightsCheck_ = 0;
    if (status == eng::status::kRightsRefused)
        ShowWarning(kGroupDocumentMessages, kMessageReadOnlyRights, cString());
    else if (status == eng::status::kNotPermitted)
        ShowWarning(kGroupDocumentMessages, kMessageNotPermitted, cString());
    return status;
}

uint16_t cDatabaseSession::HandleLockConflict(uint16_t queryFlag)
{
    const eng::Status status = BeginExclusiveUse();
    if (status != eng::status::kLockedByOther)
        return status;
    if (queryFlag) {
        cLockQueryDlg dialog(BoxOwner(application_), this);
        return dialog.RunLockDialog();
    }
    cLockStatusDlg dialog(BoxOwner(application_), this);
    return dialog.RunLockDialog();
}

std::unique_ptr<cEngineDatabase> cDatabaseSession::CreateDatabaseObject()
{
    return std::make_unique<cDatabaseObject>(*this, application_);
}

// ---- Forms of older databases -------------------------------------------------

void cDatabaseSession::ConvertOlderForm(uint16_t kind, uint16_t statusText)
{
    RunProtected([&] {
        SetStatusText(Text(kGroupSessionTexts, statusText));
        std::unique_ptr<cPersistentObject> layout = DocumentServices().ConvertOlderForm(*this, kind);
        if (!layout)
            return;
        auto item = std::make_unique<cSavedLayout>(*this);
        item->SetLayout(std::move(layout));
        // A file we may only read keeps its older form; the converted one
        // lives for this session.
        if (IsReadOnly())
            convertedForm_ = std::move(item);
        else
            CheckEngineStatus(GetSessionNumber(),
                              item->WriteToCatalog(cString(kStringDefaultLayoutName, GetAppResourceModule()).Text(),
                                                   1, 0));
    });
    SetStatusText(cString());
}

std::unique_ptr<cSavedLayout> cDatabaseSession::TakeConvertedForm()
{
    return std::move(convertedForm_);
}

uint16_t cDatabaseSession::OnOpenedKind1(uint8_t)
{
    ConvertOlderForm(eng::openedkind::kOlderKind1, kTextConvertingLayout);
    return 0;
}

uint16_t cDatabaseSession::OnOpenedKind2(uint8_t)
{
    ConvertOlderForm(eng::openedkind::kOlderKind2, kTextConvertingForm);
    return 0;
}

// ---- The database object and the field lists -----------------------------------

cDatabaseObject::cDatabaseObject(cEngineSession& session, cApplication* application)
    : cEngineDatabase(session), application_(application)
{
}

std::unique_ptr<cStringList> cDatabaseObject::GetFieldNamesOfType(uint16_t mask)
{
    std::unique_ptr<cStringList> names =
        SortsFieldNames(application_) ? std::make_unique<cStringList>() : cStringList::InAddedOrder();
    const std::unique_ptr<cFieldNameList> fields = ListFieldsOfType(mask, *this);
    for (const cFieldNameItem* field : *fields)
        names->AddText(field->Bytes());
    return names;
}

std::unique_ptr<cFieldNameList> ListFieldsOfType(uint16_t mask, cEngineDatabase& database)
{
    auto fields = std::make_unique<cFieldNameList>();
    const uint16_t count = database.GetFieldCount();
    for (uint16_t index = 0; index < count; ++index) {
        const eng::FieldId id = database.GetFieldIdAt(index);
        if (database.IsFieldHidden(id) || !(database.GetFieldType(id) & mask))
            continue;
        auto item = std::make_unique<cFieldNameItem>(database.GetFieldNameString(id), id);
        fields->Add(item.get());
        item.release();
    }
    if (SortsFieldNames(GetApplication()))
        fields->Sort(ByName);
    return fields;
}

std::unique_ptr<cSavedLayout> CreateDefaultFormLayout(cEngineSession& session)
{
    std::vector<eng::FieldId> fields;
    if (cEngineDatabase* database = session.GetDatabase())
        for (uint16_t index = 0, count = database->GetFieldCount(); index < count; ++index)
            fields.push_back(database->GetFieldIdAt(index));
    cFont font;
    if (const cPreferences* preferences = PreferencesOf(GetApplication()))
        preferences->GetDefaultFont(font);
    std::unique_ptr<cPersistentObject> layout = DocumentServices().NewFieldLayout(session, fields, font);
    if (!layout)
        return nullptr;
    auto item = std::make_unique<cSavedLayout>(session);
    item->SetLayout(std::move(layout));
    const cString name(kStringDefaultLayoutName, GetAppResourceModule());
    CheckEngineStatus(session.GetSessionNumber(), item->WriteToCatalog(name.Text(), 0, 0));
    return item;
}
