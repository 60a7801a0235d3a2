// The documents the application asks for, and the recovery of a database
// through a session of its own.
#include "documents/ProgramDocuments.h"

#include "documents/DatabaseDoc.h"
#include "documents/DatabaseSession.h"
#include "documents/NewFileDlg.h"
#include "engine/StringList.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"

namespace {

// A session without a database document, for the time of one recovery.
class cDatabaseRecovery : public cRecoverySession {
public:
    // The session is made here, from the absolute path, before Recover is called. It lasts as long
    // as this object, and all three calls work on its session number.
    cDatabaseRecovery(cApplication& application, const cFilePath& path)
        : session_(path.GetFullPath().Text(), &application)
    {
    }

    uint16_t Recover() override { return eng::EngRecoverDatabase(session_.GetSessionNumber()); }
    std::vector<cString> GetUserNames() override
    {
        // The names are copied because the list belongs to this function and goes away when it
        // returns.
        std::vector<cString> names;
        const std::unique_ptr<cStringList> users = session_.GetUserList(0, nullptr);
        for (const cString* name : *users)
            names.push_back(*name);
        return names;
    }
    eng::RecoveryLosses GetLosses() override
    {
        eng::RecoveryLosses losses;
        // When the engine can't report, the losses keep their initial values and are marked as
        // uncounted, so that the caller doesn't take them for a real count.
        if (eng::EngGetRecoveryLosses(session_.GetSessionNumber(), losses) != eng::status::kOk)
            losses.recordsUncounted = true;
        return losses;
    }

private:
    cDatabaseSession session_;
};

}  // namespace

std::unique_ptr<cAppDatabaseDoc> cProgramDocuments::NewDatabaseDoc(cApplication& application)
{
    return std::make_unique<cDatabaseDoc>(&application);
}

std::unique_ptr<cFileDialog> cProgramDocuments::NewFileDialog(cApplication& application, const cFilePath& path,
                                                              std::vector<cFileType> filter)
{
    // No default extension is passed, which makes the dialog fall back on the database extension.
    return std::make_unique<cNewFileDlg>(application.GetActiveWindow(), path, std::move(filter), nullptr);
}

std::unique_ptr<cFileDialog> cProgramDocuments::OpenFileDialog(cApplication& application, const cFilePath& path,
                                                               std::vector<cFileType> filter, uint16_t kind,
                                                               uint16_t flag)
{
    // `kind` becomes the dialog's mustExist and `flag` its indexCheck. With `kind` 0 a missing
    // database leads to a question instead of a refusal, and with `flag` 0 an absent index file
    // goes unmentioned.
    return std::make_unique<cOpenFileDlg>(application.GetActiveWindow(), path, std::move(filter), kind, flag);
}

std::unique_ptr<cRecoverySession> cProgramDocuments::NewRecoverySession(cApplication& application,
                                                                        const cFilePath& path)
{
    return std::make_unique<cDatabaseRecovery>(application, path);
}
