// The design copy, the record copy and the copy command.
#include "exchange/CopyDatabase.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/DocumentsProvider.h"
#include "core/ErrorReporter.h"
#include "documents/DatabaseDoc.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DatabaseSession.h"
#include "engine/SavedLayout.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/LongValueStream.h"
#include "engine/ResultSet.h"
#include "engine/SavedSpec.h"
#include "engine/Constants.h"
#include "exchange/Constants.h"
#include "exchange/CopyDbDlg.h"
#include "exchange/CopyMapDlg.h"
#include "exchange/Messages.h"
#include "exchange/Thermometer.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/Exception.h"

#include <filesystem>
#include <memory>

namespace exchange {

namespace fs = std::filesystem;

eng::Status CopyDesign(cEngineSession& source, cEngineSession& target, bool withMembers, bool fieldsOnly)
{
    eng::Status status =
        eng::EngCopyDesign(source.GetSessionNumber(), target.GetSessionNumber(), withMembers, fieldsOnly);
    const eng::Status finished = eng::EngFinishWrites(target.GetSessionNumber());
    if (status == 0)
        status = finished;
    // The target's rights are read again for the fields it has now.
    if (status == 0)
        target.RefreshUserRights();
    return status;
}

namespace {

// The field's text as the user sees it, read at its own length.
eng::Status ReadValue(eng::SessionNumber sn, eng::RecordHandle record, eng::FieldId field, std::string& text)
{
    uint16_t length = 0;
    text.clear();
    if (eng::Status status = eng::EngGetFieldLength(sn, record, field, length))
        return status;
    if (length == 0)
        return 0;
    std::vector<char> buffer(size_t(length) + 1);
    const eng::Status status = eng::EngGetFieldText(sn, record, field, buffer);
    if (status == eng::status::kEmptyValue)
        return 0;
    buffer.back() = '\0';
    text.assign(buffer.data());
    return status;
}

bool IsPicture(cEngineSession& session, eng::FieldId field)
{
    return (session.GetDatabase()->GetFieldType(field) & eng::fieldtype::kPicture) != 0;
}

// A picture goes only into a picture field, whole; the long value is the
// target's own copy.
eng::Status CopyPicture(cEngineRecord& from, eng::FieldId field, cEngineRecord& to, eng::FieldId into)
{
    if (!from.HasLongValue(field))
        return 0;
    cLongValueStream* value = nullptr;
    if (eng::Status status = from.ReadLongValue(field, value, longvalue::kReadWhole))
        return status;
    std::unique_ptr<cLongValueStream> copy = value ? value->Clone() : nullptr;
    if (!copy)
        return value ? eng::status::kNoMemory : 0;
    copy->SetSessionNumber(to.GetSessionNumber());
    return to.SetLongValueStream(into, std::move(copy));
}

eng::Status CopyOne(cEngineSession& source, cEngineRecord& record, cEngineSession& target,
                    const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields)
{
    cEngineRecord copy(&target, eng::recordkind::kPlain);
    eng::Status status = 0;
    std::string text;
    for (size_t i = 0; status == 0 && i < fields.size(); ++i) {
        const auto [from, into] = fields[i];
        const bool picture = IsPicture(source, from);
        if (picture != IsPicture(target, into))
            continue;
        if (picture) {
            status = CopyPicture(record, from, copy, into);
            continue;
        }
        status = ReadValue(source.GetSessionNumber(), record.GetHandle(), from, text);
        if (status == 0 && !text.empty())
            status = copy.SetFieldText(into, text);
    }
    if (status == 0)
        status = copy.AddToDatabase(1);
    return status;
}

}  // namespace

uint16_t CopyRecords(cEngineSession& source, cEngineSession& target,
                     const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields, cProgress* progress,
                     uint32_t& copied, cSavedRetrieveSortSpec* records)
{
    copied = 0;
    const eng::SessionNumber from = source.GetSessionNumber();
    const eng::SessionNumber to = target.GetSessionNumber();
    std::unique_ptr<cResultSet> set = records ? source.NewResultSet(records->GetSpec(), &records->GetSortSpec())
                                              : source.NewWholeDatabaseResultSet();
    uint32_t count = 0;
    eng::Status status = eng::EngCountRecords(from, set->GetHandle(), count);
    uint16_t result = 0;
    for (uint32_t n = 0; status == 0 && n < count; ++n) {
        std::unique_ptr<cEngineRecord> record = set->FetchNext(&status);
        if (!record)
            break;
        status = CopyOne(source, *record, target, fields);
        if (status)
            break;
        ++copied;
        if (progress) {
            progress->Update(copied);
            if (progress->StopRequested()) {
                result = kStoppedByUser;
                break;
            }
        }
    }
    set.reset();
    const eng::Status finished = eng::EngFinishWrites(to);
    CheckEngineStatus(to, status ? status : finished);
    return result;
}

namespace {

bool SameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    return fs::exists(first, error) && fs::equivalent(first, second, error);
}

uint32_t CountRecords(cEngineSession& source, cSavedRetrieveSortSpec& records)
{
    const std::unique_ptr<cResultSet> set = source.NewResultSet(records.GetSpec(), &records.GetSortSpec());
    uint32_t count = 0;
    CheckEngineStatus(source.GetSessionNumber(), eng::EngCountRecords(source.GetSessionNumber(), set->GetHandle(), count));
    return count;
}

// The user links the fields (all of their names linked already where the
// design is the source's) and chooses the records and their order, then
// the records are copied.
uint16_t CopyInto(cDatabaseDocBase& document, cEngineSession& source, cEngineSession& target, bool sameDesign)
{
    auto* database = dynamic_cast<cDatabaseDoc*>(&document);
    cCopyMapDlg links(nullptr, source, target, database ? database->GetRetrieveSpec() : nullptr);
    if (sameDesign)
        links.MatchByName();
    if (links.Run() != kDialogImported)
        return 0;
    uint32_t copied = 0;
    uint16_t result = 0;
    {
        cImpExpThermometer thermometer(nullptr, kTemplateCopyThermometer, CountRecords(source, links.Spec()));
        thermometer.Execute();
        result = CopyRecords(source, target, links.Pairs(), &thermometer, copied, &links.Spec());
    }
    Say(result == kStoppedByUser ? kTextCopyStopped : kTextCopied, std::to_string(copied));
    return 1;
}

std::string HexStatus(eng::Status status)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(kDigits[(status >> shift) & 0xF]);
    return text;
}

// A failed step of the copy, in words; with the session, a database
// another user holds names them.
void ShowCopyError(eng::Status status, cEngineSession* session)
{
    switch (status) {
    case eng::status::kNoMemory:
        Warn(kGroupCopy, kTextCopyNoMemory, std::string());
        return;
    case eng::status::kDiskFull:
        Warn(kGroupCopy, kTextCopyDiskFull, std::string());
        return;
    case eng::status::kLockedByOther:
        if (session) {
            cString holder;
            Refuse(kTextTargetInUse, session->DataPath().Bytes(), session->GetLockHolderName(holder).Bytes());
            return;
        }
        break;
    default:
        break;
    }
    Warn(kGroupCopy, kTextCopyFailed, HexStatus(status));
}

// Another database takes records only while no one else has it open, and
// only from a user who may add records to it.
bool MayCopyInto(cEngineSession& target)
{
    const eng::Status held = target.BeginExclusiveUse();
    if (held == eng::status::kLockedByOther) {
        ShowCopyError(held, &target);
        return false;
    }
    if (target.HasItemsOfKind(eng::rightsmask::kEditRecords) != 0) {
        Warn(kTextTargetReadOnly);
        return false;
    }
    return true;
}

// While its design is copied the source is the user's alone; held here
// only when it was not held already, and let go however the copy ends.
class cExclusiveSource {
public:
    explicit cExclusiveSource(cEngineSession& source) : source_(source) {}
    ~cExclusiveSource() { Release(); }
    cExclusiveSource(const cExclusiveSource&) = delete;
    cExclusiveSource& operator=(const cExclusiveSource&) = delete;

    // Others using the database are shown in the lock status dialog, which
    // lets the user try again or give up.
    bool Take()
    {
        if (source_.GetExclusiveUseCount() != 0)
            return true;
        auto* database = dynamic_cast<cDatabaseSession*>(&source_);
        const uint16_t status = database ? database->HandleLockConflict(0) : source_.BeginExclusiveUse();
        held_ = status == 0;
        return held_;
    }
    void Release()
    {
        if (held_)
            source_.EndExclusiveUse();
        held_ = false;
    }

private:
    cEngineSession& source_;
    bool held_ = false;
};

// The target of a copy: a database the command opened or made, closed when
// the command ends; or the source itself, which stays as it is.
class cCopyTarget {
public:
    explicit cCopyTarget(cEngineSession& source) : source_(source) {}
    ~cCopyTarget()
    {
        if (own_)
            own_->Close();
    }
    cCopyTarget(const cCopyTarget&) = delete;
    cCopyTarget& operator=(const cCopyTarget&) = delete;

    bool Chosen() const { return own_ || isSource_; }
    cEngineSession& Session() { return own_ ? *own_ : source_; }
    bool IsSource() const { return isSource_; }
    void BeSource() { isSource_ = true; }
    cEngineSession& Open(const std::string& path)
    {
        own_ = std::make_unique<cEngineSession>(path.c_str());
        return *own_;
    }
    // A new database whose design could not be copied goes again.
    void Discard()
    {
        if (!own_)
            return;
        const std::string data = own_->DataPath().Bytes();
        const std::string index = own_->IndexPath().Bytes();
        own_->Close();
        own_.reset();
        std::error_code error;
        fs::remove(data, error);
        fs::remove(index, error);
    }

private:
    cEngineSession& source_;
    std::unique_ptr<cEngineSession> own_;
    bool isSource_ = false;
};

// The file dialog of the copy's target: a new database for the design, an
// existing one for records alone. An empty path when it was cancelled.
std::string ChooseTargetPath(cApplication& application, bool newFile)
{
    cString pattern("*.");
    pattern.Append(cString(kDatabaseExtensionString, GetAppResourceModule()));
    std::vector<cFileType> types = {
        {cString(kDatabaseFilterGroup, kDatabaseFilterText, GetAppResourceModule()), pattern}};
    cDocumentsProvider& documents = *GetDocumentsProvider();
    std::unique_ptr<cFileDialog> chooser =
        newFile ? documents.NewFileDialog(application, cFilePath(pattern.Text()), types)
                : documents.OpenFileDialog(application, cFilePath(pattern.Text()), types, 1, 0);
    chooser->SetTitle(
        cString(kGroupCopyTitles, newFile ? kTitleCopyNew : kTitleCopyExisting, GetAppResourceModule()).Text());
    if (chooser->Run() != cFileDialog::kChosen)
        return std::string();
    return chooser->GetPath().GetText().Bytes();
}

// The design into a new database of the user's naming; false when nothing
// was copied.
bool CopyDesignInto(cApplication& application, cEngineSession& source, cCopyTarget& target,
                    const CopyChoices& choices)
{
    cExclusiveSource exclusive(source);
    if (!exclusive.Take())
        return false;
    const std::string path = ChooseTargetPath(application, true);
    if (path.empty())
        return false;
    cEngineSession& made = target.Open(path);
    CheckEngineStatus(0, made.CreateNewDatabase());
    if (const eng::Status status = CopyDesign(source, made, choices.withMembers, !choices.wholeDesign)) {
        ShowCopyError(status, nullptr);
        target.Discard();
        return false;
    }
    if (!choices.wholeDesign)
        CreateDefaultFormLayout(made);
    return true;
}

// An existing database to copy records into: the source itself, or another
// one no one else has open.
bool ChooseRecordTarget(cApplication& application, cEngineSession& source, cCopyTarget& target)
{
    const std::string path = ChooseTargetPath(application, false);
    if (path.empty())
        return false;
    if (SameFile(path, source.DataPath().Bytes())) {
        target.BeSource();
        return source.HasItemsOfKind(eng::rightsmask::kEditRecords) == 0;
    }
    cEngineSession& opened = target.Open(path);
    if (const eng::Status status = opened.Open()) {
        ShowCopyError(status, &opened);
        return false;
    }
    return MayCopyInto(opened);
}

}  // namespace

uint16_t RunCopyCommand(cDatabaseDocBase& document, cEngineSession& session)
{
    cApplication* application = GetApplication();
    if (!application)
        return 0;
    try {
        CopyChoices choices;
        {
            cCopyDbDlg dialog(nullptr, choices, session);
            if (dialog.Run() != kCmdOk)
                return 0;
        }
        cCopyTarget target(session);
        if (choices.design && !CopyDesignInto(*application, session, target, choices))
            return 0;
        if (!choices.records)
            return 1;
        if (!target.Chosen() && !ChooseRecordTarget(*application, session, target))
            return choices.design ? 1 : 0;
        const uint16_t copied = CopyInto(document, session, target.Session(), choices.design || target.IsSource());
        return choices.design ? 1 : copied;
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        return 0;
    }
}

}  // namespace exchange
