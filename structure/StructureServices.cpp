// The structure editor's part of the document services.
#include "structure/StructureServices.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "structure/Constants.h"
#include "structure/DesignProgramDlg.h"
#include "structure/StructureDoc.h"

// Connects the document layer to the structure editor: it makes structure documents, starts the
// field definition of a new database and runs the program dialog. NewStructureDoc passes true to
// the document only once BeginExclusiveUse has succeeded, so that flag tells the document whether
// exclusive use was taken for it.
cMeridianDoc* cStructureServices::NewStructureDoc(cDatabaseDocBase& database, cEngineSession& session,
                                                  uint16_t newDatabase)
{
    if (newDatabase)
        return new cStructureDoc(&database, &session, false);
    // On refusal nothing has been taken, so this path returns null without calling
    // EndExclusiveUse.
    if (session.BeginExclusiveUse() != eng::status::kOk) {
        cWarningBox box(nullptr, structure::msg::kEditorInUse, structure::kGroupFieldMessages, kProgramCaptionString,
                        kPlainStringGroup, kBoxOk);
        box.Run();
        return nullptr;
    }
    try {
        return new cStructureDoc(&database, &session, true);
    } catch (...) {
        // No document exists to give the claim back when its constructor throws, so it is released
        // here before the exception goes on.
        session.EndExclusiveUse();
        throw;
    }
}

uint16_t cStructureServices::SaveStructure(cMeridianDoc& structure)
{
    // Any other kind of document answers 0, the same as a definition that gave no fields.
    auto* editor = dynamic_cast<cStructureDoc*>(&structure);
    return editor ? editor->DefineNewDatabase() : 0;
}

uint16_t cStructureServices::RunLayoutProgramDialog(cEngineSession& session, cEngineRecord& programs,
                                                    const std::vector<uint16_t>& fields, uint16_t start,
                                                    uint16_t& recordEntryNumber)
{
    cEngineDatabase* database = session.GetDatabase();
    if (!database)
        return 0;
    cDesignProgramDlg dialog(nullptr, *database, programs, fields, recordEntryNumber);
    if (!dialog.RunFrom(start))
        return 0;
    // The caller's number changes only after the dialog is accepted; a cancelled run leaves it as
    // it was.
    recordEntryNumber = dialog.GetRecordEntryNumber();
    return 1;
}
