// cQueryServices: the query room joins the document tree through the
// document services (DocumentServices.h), over the structure editor's: the
// retrieve spec document of every retrieve manager, the sort dialog, and
// the mode documents of mass update (mode 5) and mass delete (mode 6). The
// program installs it at start-up.
#pragma once

#include "structure/StructureServices.h"

class cQueryServices : public cStructureServices {
public:
    cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc& manager) override;
    void LoadSpecDocument(cMeridianDoc& document, cRetrieveSpec* spec) override;
    cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc& document) override;
    // The sort dialog on a copy of the manager's sort spec; its run answers
    // 2 for OK and 3 for Cancel.
    cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc& manager, cSortSpec* spec) override;
    uint16_t RunSortDialog(cSortSpecDlg& dialog) override;
    void DeleteSortDialog(cSortSpecDlg* dialog) override;
    void SetSortDialogAccept(cSortSpecDlg& dialog, const char* caption) override;
    cSortSpec* GetSortDialogSpec(cSortSpecDlg& dialog) override;
    // Mass update and mass delete; the other modes are the bases'.
    cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t viewChoice) override;
    // The request dialogue, the script dialog, and the run of the requests
    // they recorded; a saved script read by name for the script runner.
    cQRDlgDir* NewAssistantDialog(cDatabaseDocBase& database, cEngineSession& session, uint16_t scripts) override;
    cQRDlgDir* NewScriptDialog(cDatabaseDocBase& database, cEngineSession& session, const char* name) override;
    void DeleteAssistantDialog(cQRDlgDir* dialog) override;
    uint16_t ExecuteAssistantDialog(cQRDlgDir& dialog) override;
    uint16_t GetAssistantFollowUp(cQRDlgDir& dialog) override;
    uint16_t HasLoadedScript(cQRDlgDir& dialog) override;
    uint16_t GetScriptItemCount(cQRDlgDir& dialog) override;
    uint16_t ParseScriptItem(cQRDlgDir& dialog, uint16_t item, cParsedRequest*& request) override;
    cQRScript* NewScript() override;
    void DeleteScript(cQRScript* script) override;
    void CopyScript(cQRScript& script, cQRDlgDir& dialog) override;
    // The user's script menu and the dialog that picks its scripts.
    void EditAssistantPreferences(cDatabaseDocBase& database, cEngineSession& session) override;
    std::vector<cString> LoadScriptNames(cEngineSession& session) override;
    void UpdateScriptItems(cMenuManager& menus, cDatabaseDocBase* database, cEngineSession* session) override;
    // The form designer's button takes a saved script.
    uint16_t AttachScript(cEngineSession& session, cString& scriptName, cString& caption) override;
};
