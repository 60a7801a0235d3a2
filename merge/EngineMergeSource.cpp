// Connecting, the login, the slots of a merge and the records it hands out.
#include "merge/EngineMergeSource.h"

#include "merge/SourceSyntax.h"
#include "merge/SourceTexts.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Constants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace mergesource {

namespace {

namespace text {
// SourceText looks its texts up by these numbers. Two of them start runs reached by addition:
// kFormulaWords covers 300 to 305 and kFirstPhase covers 4000 to 4004, so a new text must not take
// a number inside either run.
inline constexpr uint16_t kCaption = 40;
inline constexpr uint16_t kFormulaWords = 300;
inline constexpr uint16_t kBadLogin = 3000;
inline constexpr uint16_t kMergeError = 3004;
inline constexpr uint16_t kOpenError = 3006;
inline constexpr uint16_t kNoRecords = 3013;
inline constexpr uint16_t kNoPictures = 3014;
inline constexpr uint16_t kFatal = 3015;
inline constexpr uint16_t kIndexReadOnly = 3016;
inline constexpr uint16_t kIndexUnusable = 3017;
inline constexpr uint16_t kIncompatible = 3018;
inline constexpr uint16_t kInUse = 3019;
inline constexpr uint16_t kSharing = 3020;
inline constexpr uint16_t kCannotOpen = 3021;
inline constexpr uint16_t kDiskFull = 3022;
inline constexpr uint16_t kNotClosed = 3023;
inline constexpr uint16_t kNotClosedMore = 3024;
inline constexpr uint16_t kNotDatabase = 3025;
inline constexpr uint16_t kMissing = 3026;
inline constexpr uint16_t kNoEngine = 3027;
inline constexpr uint16_t kFirstPhase = 4000;
inline constexpr uint16_t kApplication = 4006;
}  // namespace text

constexpr uint16_t kStop = 2;
// Limits in bytes without the terminator; the copies into the engine's buffers pass one more as
// the capacity.
constexpr size_t kUserBytes = 20;
constexpr size_t kPasswordBytes = 10;
// The record buffer the letter's texts share; a text that would reach its
// end is handed out empty.
constexpr size_t kRecordBuffer = 60000;
// Added to the database's field count to get the first id for a formula field: with 8 fields the
// first formula becomes field 18.
constexpr eng::FieldId kFirstProgrammedOffset = 10;

// The engine's callbacks receive a session number but no object, so they find their source through
// this pointer. It is null while no source is connected.
cEngineMergeSource* connected = nullptr;

// The characters are overwritten before the string is emptied, because clear() alone sets the
// length and leaves them in the buffer.
void Wipe(std::string& text)
{
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// The capacity counts the terminator and must be at least 1, since capacity - 1 would wrap at 0. A
// longer text is cut: a capacity of 21 keeps 20 bytes.
void CopyText(char* to, size_t capacity, const std::string& from)
{
    const size_t length = std::min(from.size(), capacity - 1);
    std::memcpy(to, from.data(), length);
    to[length] = '\0';
}

// Passes a percentage on to the connected source; without one it answers 0, which lets the engine
// go on.
uint16_t Phase(uint16_t phase, int16_t percent)
{
    return connected ? connected->OnProgress(phase, percent) : 0;
}

eng::SessionCallbacks Callbacks()
{
    eng::SessionCallbacks callbacks;
    callbacks.percentIndex = [](eng::SessionNumber, int16_t percent) { return Phase(0, percent); };
    callbacks.percentSearch = [](eng::SessionNumber, int16_t percent) { return Phase(1, percent); };
    callbacks.percentSort = [](eng::SessionNumber, int16_t percent) { return Phase(2, percent); };
    callbacks.percentLex = [](eng::SessionNumber, int16_t percent) { return Phase(3, percent); };
    callbacks.percentRecovery = [](eng::SessionNumber, int16_t percent) { return Phase(4, percent); };
    callbacks.checkForUserAbort = [](eng::SessionNumber, uint16_t) -> uint16_t {
        return connected ? connected->OnCheckAbort() : 0;
    };
    // Without a connected source there is nobody to ask, so the login is stopped instead of being
    // tried with whatever the buffers hold.
    callbacks.getPassword = [](eng::SessionNumber, char* user, char* password, uint16_t retry,
                               uint16_t* change) -> uint16_t {
        if (change)
            *change = 0;
        return connected ? connected->OnGetPassword(user, password, retry) : kStop;
    };
    // A merge never sets a new password: the request is stopped and the buffers are left
    // untouched.
    callbacks.getNewPassword = [](eng::SessionNumber, char*, char*, char*, uint16_t, uint16_t* flag) -> uint16_t {
        if (flag)
            *flag = 0;
        return kStop;
    };
    callbacks.inUpdate = [](eng::SessionNumber) -> uint16_t { return 1; };
    // The code is shown in hexadecimal without a prefix, so 26 appears as 1a.
    callbacks.fatalError = [](eng::SessionNumber, uint16_t code) -> uint16_t {
        char number[16];
        std::snprintf(number, sizeof number, "%x", code);
        ShowSourceMessage(FillText(SourceText(text::kFatal), number), kBoxOk);
        return 0;
    };
    // The low byte of the flag decides whether the message is shown; a flag of 0x0100 shows
    // nothing.
    callbacks.xLookupErrMsg = [](eng::SessionNumber, const char* message, uint16_t flag) -> uint16_t {
        if ((flag & 0xFF) && message)
            ShowSourceMessage(message, kBoxOk | kBoxIconInformation);
        return 0;
    };
    // The 31 includes the terminator, so at most 30 bytes of the caption are copied.
    callbacks.atLayout = [](eng::SessionNumber, char* buffer) -> uint16_t {
        if (buffer)
            CopyText(buffer, 31, SourceText(text::kCaption));
        return 0;
    };
    return callbacks;
}

// Failures that still prove the file to be one of our databases: it was recognised but is damaged,
// read-only or held elsewhere. IsDatabase counts them as a yes.
bool CanBeOpenedLater(eng::Status status)
{
    using namespace eng::status;
    return status == kIndexFileUnusable || status == kIndexReadOnly || status == kNotClosedProperly ||
           status == kLockedByOther || status == kSharingConflict;
}

// Starts from the default words and replaces those for which a text exists, each cut to 9 bytes.
// The order of the array must match the text numbers: prompt is 300 and elseWord is 305.
cStatementWords FormulaWords()
{
    cStatementWords words;
    std::string* const order[] = {&words.prompt, &words.set, &words.ifWord, &words.then, &words.endIf, &words.elseWord};
    for (uint16_t i = 0; i < 6; ++i)
        if (std::string word = SourceText(uint16_t(text::kFormulaWords + i)); !word.empty())
            *order[i] = word.substr(0, 9);
    return words;
}

}  // namespace

// Takes the pair from the engine's buffers; strnlen bounds the read even if a buffer is full and
// has no terminator. The pair counts as tried but not yet as valid: Connect makes it valid once
// the database has opened.
void cMergeSourceInfo::Keep(const char* user, const char* password)
{
    Forget();
    user_.assign(user, strnlen(user, kUserBytes));
    password_.assign(password, strnlen(password, kPasswordBytes));
    tried_ = true;
}

void cMergeSourceInfo::Forget()
{
    Wipe(user_);
    Wipe(password_);
    valid_ = tried_ = false;
}

bool GetMergeInfo(uint16_t* first, uint16_t* second, uint16_t* third)
{
    if (!first || !second)
        return false;
    *first = 1;
    *second = 100;
    if (third)
        *third = 7;
    return true;
}

cEngineMergeSource::cEngineMergeSource(cMergeSourceUser& user) : user_(user)
{
    eng::EngStartup();
}

// RetrieveDone comes first because the result set and the derived fields are released through the
// session that Disconnect closes. Disconnect then covers a connection that has no merge running.
cEngineMergeSource::~cEngineMergeSource()
{
    RetrieveDone();
    Disconnect();
}

void cEngineMergeSource::Message(const std::string& message)
{
    if (!probing_ && !message.empty())
        ShowSourceMessage(message, kBoxOk | kBoxIconStop);
}

// Any earlier connection is closed first. The path and the engine's version are checked before a
// session is opened, and a database that fails to open closes its session again, so the answer is
// either a session with an open database or 0. The info is held by pointer until Disconnect and
// must live that long.
eng::SessionNumber cEngineMergeSource::Connect(cMergeSourceInfo* info, const std::string& path,
                                               const std::string& application)
{
    Disconnect();
    info_ = info;
    if (info_)
        info_->tried_ = false;
    loginCancelled_ = false;
    // Set before the engine is called, because the password callback already runs while
    // EngOpenDatabase is at work.
    connected = this;
    eng::EngineParamBlock block;
    CopyText(block.applicationName, sizeof block.applicationName,
             application.empty() ? SourceText(text::kApplication) : application);
    CopyText(block.databasePath, sizeof block.databasePath, path);
    block.callbacks = Callbacks();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        lastOpenStatus_ = eng::status::kCannotOpen;
        Message(FillText(SourceText(text::kMissing), path));
    } else if (eng::EngGetVersion() != eng::kEngineVersion) {
        lastOpenStatus_ = eng::status::kIncompatible;
        Message(SourceText(text::kIncompatible));
    } else if (eng::EngOpenSession(&block, session_, nullptr) != 0) {
        session_ = 0;
        Message(SourceText(text::kNoEngine));
    } else {
        uint16_t kind = 0;
        uint8_t byteA = 0, byteB = 0;
        const eng::Status status = eng::EngOpenDatabase(session_, eng::openmode::kOutsideClient, kind, byteA, byteB);
        if (status != 0) {
            lastOpenStatus_ = status;
            // Reported before the session is closed, since finding the owner of a lock needs the
            // session.
            ReportOpenFailure(status, path);
            eng::EngCloseSession(session_);
            session_ = 0;
        }
    }
    // A pair becomes valid once it was handed over and the database opened. A database that asked
    // for no login leaves an earlier valid pair as it was, while any failure, even a missing file,
    // wipes the pair.
    if (info_ && session_)
        info_->valid_ = info_->valid_ || info_->tried_;
    else if (info_)
        info_->Forget();
    if (!session_) {
        connected = nullptr;
        info_ = nullptr;
    }
    return session_;
}

void cEngineMergeSource::ReportOpenFailure(eng::Status status, const std::string& path)
{
    using namespace eng::status;
    std::string message;
    switch (status) {
    case kIndexReadOnly: message = SourceText(text::kIndexReadOnly); break;
    case kIndexFileUnusable: message = SourceText(text::kIndexUnusable); break;
    case kIncompatible: message = SourceText(text::kIncompatible); break;
    case kNotRecoverable:
    case kNoObject:
    case kNotDatabase: message = SourceText(text::kNotDatabase); break;
    case kDiskFull: message = SourceText(text::kDiskFull); break;
    case kCancelled: break;
    case kCannotOpen:
        // After the user has cancelled the login the open fails too, but a message about it would
        // tell them what they just did.
        if (!loginCancelled_)
            message = SourceText(text::kCannotOpen);
        break;
    case kNotClosedProperly:
        message = FillText(SourceText(text::kNotClosed), path) + SourceText(text::kNotClosedMore);
        break;
    case kLockedByOther:
    case kSharingConflict: {
        eng::Buffer holder(300);
        eng::EngGetLockOwner(session_, holder);
        message = FillText(SourceText(status == kLockedByOther ? text::kInUse : text::kSharing),
                           std::string(holder.Text()));
        break;
    }
    default: {
        char number[16];
        std::snprintf(number, sizeof number, "%x", status);
        message = FillText(SourceText(text::kOpenError), number);
    }
    }
    Message(message);
}

void cEngineMergeSource::Disconnect()
{
    if (session_) {
        eng::EngCloseDatabase(session_);
        eng::EngCloseSession(session_);
    }
    session_ = 0;
    info_ = nullptr;
    // Another source may have connected since; its callbacks must keep reaching it, so the pointer
    // is cleared only when it is our own.
    if (connected == this)
        connected = nullptr;
}

// Runs inside Connect, possibly several times. A valid pair is handed over first; if the engine
// calls again, the pair is wiped and the user asked. When a typed pair is refused, the next call
// with retry set shows the warning, and Cancel there ends the login.
uint16_t cEngineMergeSource::OnGetPassword(char* user, char* password, uint16_t retry)
{
    // A probe must not show a dialog. That a password was asked for at all is the answer it needs,
    // and loginCancelled_ carries it to IsDatabase.
    if (probing_) {
        loginCancelled_ = true;
        return kStop;
    }
    if (info_ && info_->valid_) {
        if (!info_->tried_) {
            CopyText(user, kUserBytes + 1, info_->user_);
            CopyText(password, kPasswordBytes + 1, info_->password_);
            info_->tried_ = true;
            return 0;
        }
        // The kept pair was refused: ask at once, without the warning.
        info_->Forget();
        info_->tried_ = true;
    } else if (retry && (!info_ || info_->tried_) &&
               ShowSourceMessage(SourceText(text::kBadLogin), kBoxOkCancel) != kBoxAnswerOk) {
        loginCancelled_ = true;
        return kStop;
    }
    std::string typedUser, typedPassword;
    if (!user_.AskLogin(typedUser, typedPassword)) {
        loginCancelled_ = true;
        return kStop;
    }
    CopyText(user, kUserBytes + 1, typedUser.substr(0, kUserBytes));
    CopyText(password, kPasswordBytes + 1, typedPassword.substr(0, kPasswordBytes));
    // Kept from the engine's buffers, so the stored pair is exactly the one handed over, already
    // cut to 20 and 10 bytes.
    if (info_)
        info_->Keep(user, password);
    Wipe(typedUser);
    Wipe(typedPassword);
    return 0;
}

// Phase 3 shows text 4003. A negative percentage is shown as 100. Outside RunRetrieve, for example
// while a database is being opened, nothing is shown.
uint16_t cEngineMergeSource::OnProgress(uint16_t phase, int16_t percent)
{
    if (progressShown_)
        user_.ShowProgress(SourceText(uint16_t(text::kFirstPhase + phase)), percent < 0 ? 100 : percent);
    return 0;
}

uint16_t cEngineMergeSource::OnCheckAbort() const
{
    return progressShown_ && user_.Cancelled() ? kStop : 0;
}

// The probe brings its own empty info, so a kept pair is neither used nor wiped. The status is
// reset first, since a Connect that fails without setting one would otherwise be judged by an
// older failure.
bool cEngineMergeSource::IsDatabase(const std::string& path)
{
    cMergeSourceInfo probe;
    probing_ = true;
    lastOpenStatus_ = 0;
    const bool opened = Connect(&probe, path) != 0;
    Disconnect();
    probing_ = false;
    return opened || loginCancelled_ || CanBeOpenedLater(lastOpenStatus_);
}

bool cEngineMergeSource::FieldNames(cMergeSourceInfo& info, std::vector<std::string>& names)
{
    names.clear();
    if (!Connect(&info, info.path))
        return false;
    for (const cSourceField& field : OfferedFields(session_))
        names.push_back(field.name);
    Disconnect();
    return true;
}

// Makes one slot per entry, in the order of the request. An entry that cannot be resolved still
// gets its slot, marked kUnresolved, so that slots and entries stay in step.
void cEngineMergeSource::BuildSlots(const std::vector<cMergeRequest>& request)
{
    slots_.clear();
    uint16_t count = 0;
    eng::EngCountFields(session_, count);
    eng::FieldId next = static_cast<eng::FieldId>(count + kFirstProgrammedOffset);
    const cStatementWords words = FormulaWords();
    bool programmed = false;
    for (const cMergeRequest& entry : request) {
        cMergeSlot slot;
        slot.flags = entry.flags;
        // Stays true once set, so every entry after the first formula is read as a formula too,
        // whatever its own flags say.
        programmed = programmed || (entry.flags & requestflag::kProgrammed);
        bool resolved = false;
        if (!programmed) {
            // Starts as hidden, and a failed query leaves the field unresolved, so a field is
            // merged only after the engine has said that it is visible.
            uint8_t hidden = 1;
            resolved = (entry.flags & requestflag::kWanted) &&
                       eng::EngFindFieldId(session_, entry.text.c_str(), slot.field) == 0 &&
                       eng::EngIsFieldHidden(session_, slot.field, hidden) == 0 && !hidden &&
                       eng::EngGetFieldType(session_, slot.field, slot.type) == 0;
        } else {
            // Begun once, at the first formula; derived_ also tells RetrieveDone that there are
            // derived fields to clear.
            if (!derived_)
                derived_ = eng::EngBeginDerivedFields(session_) == 0;
            const cStatement statement = StatementOf(entry.text, words);
            uint16_t position = 1;
            // A statement with nothing to print, such as SET x = 1, has an empty text. Its slot
            // does not become wanted here, so NextRecord leaves it blank instead of writing the
            // error text.
            if (!statement.text.empty()) {
                slot.flags |= requestflag::kWanted;
                slot.field = next;
                resolved = eng::EngCheckFormula(session_, statement.text.c_str(), 1, position) == 0 &&
                           position == 0 &&
                           eng::EngAddDerivedField(session_, statement.text.c_str(), 0, slot.field) == 0;
                // A formula that fails does not use up its id; the next one takes it.
                if (resolved)
                    ++next;
            }
        }
        if (!resolved)
            slot.flags |= requestflag::kUnresolved;
        slots_.push_back(std::move(slot));
    }
    if (derived_)
        eng::EngEndDerivedFields(session_);
}

bool cEngineMergeSource::RunRetrieve()
{
    cSourceSpecs specs(session_);
    std::vector<uint8_t> retrieve, sort;
    if (!specs.Ready() || !user_.ChooseRecords(specs) || !specs.Texts(retrieve, sort))
        return false;
    if (!user_.BeginProgress())
        return false;
    progressShown_ = true;
    user_.ShowProgress({}, 0);
    const eng::Status status = eng::EngRunRetrieve(session_, retrieve, sort, set_);
    // A Cancel the engine did not stop for still cancels the merge.
    const bool cancelled = user_.Cancelled();
    progressShown_ = false;
    user_.EndProgress();
    // A cancel may come after the engine has finished, in which case a result set exists and must
    // be freed here. Zeroing set_ keeps RetrieveDone from freeing it again.
    if (status != 0 || cancelled) {
        if (status == 0)
            eng::EngFreeResultSet(session_, set_);
        set_ = 0;
        return false;
    }
    eng::EngCountRecords(session_, set_, count_);
    delivered_ = 0;
    return true;
}

bool cEngineMergeSource::Retrieve(cMergeSourceInfo& info, const std::vector<cMergeRequest>& request,
                                  const std::string& application)
{
    RetrieveDone();
    if (!Connect(&info, info.path, application))
        return false;
    BuildSlots(request);
    if (RunRetrieve())
        return true;
    // RetrieveDone disconnects only when there are slots or a result set. With an empty request
    // there are neither, so Disconnect is called as well.
    RetrieveDone();
    Disconnect();
    return false;
}

// The slots are reused: the pointer and the texts hold until the next call or RetrieveDone. At the
// end RetrieveDone clears set_, so further calls answer null without a second message.
const std::vector<cMergeSlot>* cEngineMergeSource::NextRecord()
{
    if (!set_)
        return nullptr;
    eng::RecordHandle record = 0;
    if (eng::EngFetchNext(session_, set_, record) != 0) {
        if (delivered_ == 0)
            ShowSourceMessage(SourceText(text::kNoRecords), kBoxOk);
        RetrieveDone();
        return nullptr;
    }
    size_t used = 0;
    for (cMergeSlot& slot : slots_) {
        slot.text.clear();
        if (!(slot.flags & requestflag::kWanted))
            continue;
        std::string value;
        if (slot.flags & requestflag::kUnresolved) {
            value = SourceText(text::kMergeError);
        } else if (slot.type == eng::fieldtype::kPicture) {
            value = SourceText(text::kNoPictures);
        } else {
            uint16_t length = 0;
            eng::EngGetFieldLength(session_, record, slot.field, length);
            // One byte more than the length leaves room for the terminator; the resize below then
            // cuts the value at its first zero byte.
            value.assign(size_t(length) + 1, '\0');
            eng::EngGetFieldText(session_, record, slot.field, value);
            value.resize(strnlen(value.data(), value.size()));
        }
        // Each text is followed by a separator and a terminator.
        if (used + value.size() + 2 >= kRecordBuffer)
            continue;
        // A text left out adds nothing to the sum, so a shorter one after it can still fit. A
        // first text of 59997 bytes passes (59999 with its two extra bytes), one of 59998 does
        // not.
        used += value.size() + 1;
        slot.text = std::move(value);
    }
    eng::EngFreeRecord(session_, record);
    ++delivered_;
    return &slots_;
}

void cEngineMergeSource::RetrieveDone()
{
    if (session_ && derived_)
        eng::EngClearDerivedFields(session_);
    derived_ = false;
    if (session_ && set_)
        eng::EngFreeResultSet(session_, set_);
    // Read before set_ and slots_ are cleared, since they tell a merge from a plain connection,
    // which stays open. Disconnect comes last because the frees above need the session.
    const bool merging = set_ != 0 || !slots_.empty();
    set_ = 0;
    slots_.clear();
    count_ = delivered_ = 0;
    if (merging)
        Disconnect();
}

// Needs an open session. The formula is checked between beginning and clearing the derived fields,
// so nothing of it stays in the session.
uint16_t cEngineMergeSource::CheckConnected(const std::string& formula)
{
    const cStatement statement = StatementOf(formula, FormulaWords());
    uint16_t position = 0;
    if (eng::EngBeginDerivedFields(session_) == 0) {
        if (eng::EngCheckFormula(session_, statement.text.c_str(), 1, position) != 0)
            position = 1;
        eng::EngClearDerivedFields(session_);
    }
    // The engine counts within the statement picked from the formula. The offset turns that into a
    // place in the whole text: place 4 in a statement that starts 3 characters in gives 7.
    return position == 0 ? 0 : static_cast<uint16_t>(position + statement.offset);
}

// A database that cannot be opened answers 1, a place like any other fault, so the formula is not
// taken as understood.
uint16_t cEngineMergeSource::CheckProgrammedField(cMergeSourceInfo& info, const std::string& formula)
{
    if (!Connect(&info, info.path))
        return 1;
    const uint16_t position = CheckConnected(formula);
    Disconnect();
    return position;
}

bool cEngineMergeSource::EditProgrammedField(cMergeSourceInfo& info, std::string& formula)
{
    if (!Connect(&info, info.path))
        return false;
    std::vector<std::string> names;
    for (const cSourceField& field : OfferedFields(session_))
        names.push_back(field.name);
    // The check works on the open session, so the dialog may call it only until it returns;
    // Disconnect follows at once.
    const bool confirmed = user_.EditProgrammedField(
        names, formula, [this](const std::string& text) { return CheckConnected(text); });
    Disconnect();
    return confirmed;
}

}  // namespace mergesource
