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
#include "exchange/CopyMapDlg.h"
#include "exchange/Messages.h"
#include "exchange/Thermometer.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/Exception.h"

#include <filesystem>
#include <memory>

namespace exchange {

namespace fs = std::filesystem;

void CopyDesign(cEngineSession& source, cEngineSession& target)
{
    CheckEngineStatus(target.GetSessionNumber(),
                      eng::EngCopyDesign(source.GetSessionNumber(), target.GetSessionNumber()));
    // The target's rights are read again for the fields it has now.
    target.RefreshUserRights();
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

// Another database takes records only while no one else has it open, and
// only from a user who may add records to it.
bool MayCopyInto(cEngineSession& target, const std::string& path)
{
    const eng::Status held = target.BeginExclusiveUse();
    if (held == eng::status::kLockedByOther) {
        cString holder;
        Refuse(kTextTargetInUse, path, target.GetLockHolderName(holder).Bytes());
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

}  // namespace

uint16_t RunCopyCommand(cDatabaseDocBase& document, cEngineSession& session)
{
    cApplication* application = GetApplication();
    if (!application)
        return 0;
    try {
        cString pattern("*.");
        pattern.Append(cString(kDatabaseExtensionString, GetAppResourceModule()));
        std::vector<cFileType> types = {
            {cString(kDatabaseFilterGroup, kDatabaseFilterText, GetAppResourceModule()), pattern}};
        std::unique_ptr<cFileDialog> chooser =
            GetDocumentsProvider()->OpenFileDialog(*application, cFilePath(pattern.Text()), types, 0, 0);
        chooser->SetTitle(cString(kGroupExchange, kTextCopyTitle, GetAppResourceModule()).Text());
        if (chooser->Run() != cFileDialog::kChosen)
            return 0;
        const std::string path = chooser->GetPath().GetText().Bytes();
        if (SameFile(path, session.DataPath().Bytes()))
            return session.HasItemsOfKind(eng::rightsmask::kEditRecords) == 0 ? CopyInto(document, session, session, true)
                                                                               : 0;
        std::error_code error;
        const bool exists = fs::exists(path, error);
        // A new database takes the design: the source is held before the
        // file is made, so a refusal leaves no file behind.
        cExclusiveSource exclusive(session);
        if (!exists && !exclusive.Take())
            return 0;
        cEngineSession target(path.c_str());
        CheckEngineStatus(0, exists ? target.Open() : target.CreateNewDatabase());
        if (exists && !MayCopyInto(target, path)) {
            target.Close();
            return 0;
        }
        const bool design = !exists || Ask(kTextCopyChoice) == kBoxAnswerYes;
        if (design && !exclusive.Take()) {
            target.Close();
            return 0;
        }
        if (design) {
            CopyDesign(session, target);
            exclusive.Release();
            if (!exists)
                CreateDefaultFormLayout(target);
        }
        const uint16_t copied = CopyInto(document, session, target, design);
        target.Close();
        return copied;
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        return 0;
    }
}

}  // namespace exchange
