// The query room's document services.
#include "query/QueryServices.h"

#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/RetrieveMgrDoc.h"
#include "engine/EngineSpec.h"
#include "query/MassDelete.h"
#include "query/MassUpdate.h"
#include "documents/DatabaseDoc.h"
#include "query/QRAttach.h"
#include "query/QRDlgDir.h"
#include "query/QRPrefs.h"
#include "query/QRScriptDlgDir.h"
#include "query/RetSortDoc.h"
#include "query/SortSpecDlg.h"

// Connects the document tree to the query dialogs and documents by making them, passing calls on
// and deleting them. The class adds no fields, so a dialog carries its own state from one call to
// the next. Dialogs and scripts are handed out as raw pointers, and the matching delete method
// here ends their life. A script run by name goes from NewScriptDialog through HasLoadedScript and
// GetScriptItemCount to ParseScriptItem for each index, with DeleteAssistantDialog last.
cMeridianDoc* cQueryServices::NewSpecDocument(cRetrieveMgrDoc& manager)
{
    return new cRetSortDoc(&manager, manager.GetSession());
}

void cQueryServices::LoadSpecDocument(cMeridianDoc& document, cRetrieveSpec* spec)
{
    auto* retrieve = dynamic_cast<cRetSortDoc*>(&document);
    // A document of another class or a null spec leaves everything as it was.
    if (retrieve && spec)
        retrieve->CopySpecFrom(*spec);
}

cRetrieveSpec* cQueryServices::GetSpecDocumentRetrieveSpec(cMeridianDoc& document)
{
    auto* retrieve = dynamic_cast<cRetSortDoc*>(&document);
    return retrieve ? retrieve->GetRetrieveSpec() : nullptr;
}

cMeridianDoc* cQueryServices::NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database,
                                              cEngineSession& session, uint16_t viewChoice)
{
    if (mode == cDatabaseMode::kMassDelete)
        return new cMassDeleteDoc(&database, &session);
    if (mode == cDatabaseMode::kMassUpdate)
        return new cMassUpdateDocMgr(&database, &session);
    // Modes not handled above go to the base class, the only path on which viewChoice is used.
    return cStructureServices::NewModeDocument(mode, database, session, viewChoice);
}

cSortSpecDlg* cQueryServices::NewSortDialog(cRetrieveMgrDoc& manager, cSortSpec* spec)
{
    cEngineSession* session = manager.GetSession();
    // A database document of another class gives null here, and the dialog is then made without a
    // database sort spec.
    auto* database = dynamic_cast<cDatabaseDoc*>(manager.GetDatabaseDoc());
    cSortSpec* databaseSort = database ? database->GetSortSpec() : nullptr;
    // Without a session no dialog is made, so the caller has to be ready for null.
    return session ? new cSortSpecDlg(nullptr, *session, spec, manager.GetSortState(), databaseSort) : nullptr;
}

uint16_t cQueryServices::RunSortDialog(cSortSpecDlg& dialog)
{
    return dialog.Run();
}

void cQueryServices::DeleteSortDialog(cSortSpecDlg* dialog)
{
    delete dialog;
}

void cQueryServices::SetSortDialogAccept(cSortSpecDlg& dialog, const char* caption)
{
    dialog.SetItemText(kCmdOk, caption);
}

cSortSpec* cQueryServices::GetSortDialogSpec(cSortSpecDlg& dialog)
{
    // Points into the dialog, so it must not be used after DeleteSortDialog.
    return &dialog.GetSpec();
}

cQRDlgDir* cQueryServices::NewAssistantDialog(cDatabaseDocBase& database, cEngineSession& session, uint16_t scripts)
{
    if (scripts)
        return new cQRScriptDlgDir(database, session);
    return new cQRDlgDir(database, session);
}

cQRDlgDir* cQueryServices::NewScriptDialog(cDatabaseDocBase& database, cEngineSession& session, const char* name)
{
    return new cQRScriptDlgDir(database, session, name);
}

uint16_t cQueryServices::GetAssistantFollowUp(cQRDlgDir& dialog)
{
    return dialog.ContinuesAsScript() ? 1 : 0;
}

uint16_t cQueryServices::HasLoadedScript(cQRDlgDir& dialog)
{
    // The plain request dialogue fails this cast and answers 0, as does a script dialog whose name
    // could not be loaded.
    auto* script = dynamic_cast<cQRScriptDlgDir*>(&dialog);
    return script && script->IsLoadedByName() ? 1 : 0;
}

void cQueryServices::DeleteAssistantDialog(cQRDlgDir* dialog)
{
    delete dialog;
}

uint16_t cQueryServices::ExecuteAssistantDialog(cQRDlgDir& dialog)
{
    return dialog.Execute();
}

uint16_t cQueryServices::GetScriptItemCount(cQRDlgDir& dialog)
{
    return uint16_t(dialog.GetScript().Count());
}

uint16_t cQueryServices::ParseScriptItem(cQRDlgDir& dialog, uint16_t item, cParsedRequest*& request)
{
    request = nullptr;
    // The index is checked before At is reached; with 2 items, index 2 is refused and request
    // stays null.
    if (item >= dialog.GetScript().Count())
        return kRequestNotApplicable;
    // The script dialog's -1 and -2 both become kRequestNotApplicable, so the caller cannot tell a
    // wrong grammar from strings that ran out.
    return dialog.RunRequest(request, dialog.GetScript().At(item)) == 0 ? 0 : kRequestNotApplicable;
}

cQRScript* cQueryServices::NewScript()
{
    return new cQRScript;
}

void cQueryServices::DeleteScript(cQRScript* script)
{
    delete script;
}

void cQueryServices::CopyScript(cQRScript& script, cQRDlgDir& dialog)
{
    // Copies the steps into the caller's script, so the two are edited and deleted separately.
    script.CopyFrom(dialog.GetScript());
}

void cQueryServices::EditAssistantPreferences(cDatabaseDocBase&, cEngineSession& session)
{
    cQRprefDlg dialog(nullptr, session);
    // Anything but 2, the result for OK, leaves the menus untouched.
    if (dialog.Execute() != 2)
        return;
    if (cMenuManager* menus = GetMenuManager()) {
        // The script names go into the menu manager first, so that InstallMenus puts up menus that
        // already hold them.
        UpdateScriptMenu(*menus, dialog.MenuNames());
        InstallMenus(menus);
    }
}

std::vector<cString> cQueryServices::LoadScriptNames(cEngineSession& session)
{
    return cScriptPreference(session, ScriptMenuUser(session)).LoadScriptNames();
}

void cQueryServices::UpdateScriptItems(cMenuManager& menus, cDatabaseDocBase* database, cEngineSession*)
{
    // A null database also gives null here. The assistant group is then switched off and an empty
    // list clears the script menu.
    const auto* document = dynamic_cast<const cDatabaseDoc*>(database);
    menus.SetGroupState(kGroupAssistant, document ? 1 : 0);
    UpdateScriptMenu(menus, document ? document->GetScriptNames() : std::vector<cString>());
}

uint16_t cQueryServices::AttachScript(cEngineSession& session, cString& scriptName, cString& caption)
{
    cQRAttach dialog(nullptr, session, scriptName.Text(), caption.Text());
    // On any other result both strings keep the values they came with, and the answer is 3.
    if (dialog.Execute() != 2)
        return 3;
    scriptName = dialog.GetScriptName();
    caption = dialog.GetCaption();
    return 2;
}
