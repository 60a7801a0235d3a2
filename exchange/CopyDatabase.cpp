// The design copy, the record copy and the copy command.
#include "exchange/CopyDatabase.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/DocumentsProvider.h"
#include "core/ErrorReporter.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DatabaseSession.h"
#include "engine/SavedLayout.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "exchange/Constants.h"
#include "exchange/FieldMapDlg.h"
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

eng::Status CopyOne(eng::SessionNumber from, eng::RecordHandle record, eng::SessionNumber to,
                    const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields)
{
    eng::RecordHandle copy = 0;
    if (eng::Status status = eng::EngNewRecord(to, copy, 0))
        return status;
    eng::Status status = 0;
    std::string text;
    for (size_t i = 0; status == 0 && i < fields.size(); ++i) {
        status = ReadValue(from, record, fields[i].first, text);
        if (status == 0 && !text.empty())
            status = eng::EngPutFieldText(to, copy, fields[i].second, text);
    }
    if (status == 0)
        status = eng::EngAddRecord(to, copy, 1);
    eng::EngFreeRecord(to, copy);
    return status;
}

}  // namespace

uint16_t CopyRecords(cEngineSession& source, cEngineSession& target,
                     const std::vector<std::pair<eng::FieldId, eng::FieldId>>& fields, cProgress* progress,
                     uint32_t& copied)
{
    copied = 0;
    const eng::SessionNumber from = source.GetSessionNumber();
    const eng::SessionNumber to = target.GetSessionNumber();
    eng::SetHandle set = 0;
    CheckEngineStatus(from, eng::EngNewFullResultSet(from, set));
    uint32_t count = 0;
    eng::Status status = eng::EngCountRecords(from, set, count);
    uint16_t result = 0;
    for (uint32_t n = 0; status == 0 && n < count; ++n) {
        eng::RecordHandle record = 0;
        status = eng::EngFetchNext(from, set, record);
        if (status)
            break;
        status = CopyOne(from, record, to, fields);
        eng::EngFreeRecord(from, record);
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
    eng::EngFreeResultSet(from, set);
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

// The user links the fields (all of their names linked already where the
// design is the source's), then the records are copied.
uint16_t CopyInto(cEngineSession& source, cEngineSession& target, bool sameDesign)
{
    cFieldMapDlg links(nullptr, source, target);
    if (sameDesign)
        links.MatchByName();
    if (links.Run() != kDialogImported)
        return 0;
    uint32_t copied = 0, total = 0;
    eng::EngCountAllRecords(source.GetSessionNumber(), total);
    uint16_t result = 0;
    {
        cImpExpThermometer thermometer(nullptr, kTemplateCopyThermometer, total);
        thermometer.Execute();
        result = CopyRecords(source, target, links.Pairs(), &thermometer, copied);
    }
    Say(result == kStoppedByUser ? kTextCopyStopped : kTextCopied, std::to_string(copied));
    return 1;
}

}  // namespace

uint16_t RunCopyCommand(cDatabaseDocBase&, cEngineSession& session)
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
            return CopyInto(session, session, true);
        std::error_code error;
        const bool exists = fs::exists(path, error);
        cEngineSession target(path.c_str());
        CheckEngineStatus(0, exists ? target.Open() : target.CreateNewDatabase());
        const bool design = !exists || Ask(kTextCopyChoice) == kBoxAnswerYes;
        if (design) {
            CopyDesign(session, target);
            if (!exists)
                CreateDefaultFormLayout(target);
        }
        const uint16_t copied = CopyInto(session, target, design);
        target.Close();
        return copied;
    } catch (const cExceptionObject& exception) {
        ReportException(exception);
        return 0;
    }
}

}  // namespace exchange
