// What the document tree asks of the application and of the program's
// rooms that are not built yet: the application's menu manager, status bar
// and tool director and what it keeps about them, accelerator tables,
// printing, the query documents and dialogs, the parsed natural-language
// requests, the assistant's scripts and the table view's description; and
// what the database document and its session build of other rooms: the
// structure editor, the mode documents, the record entry manager's state,
// a first form layout, import, export and copy, the assistant's dialogs
// and the report design manager.
//
// The tree reaches all of them through one object (tests install their
// own). This base class answers the application's part from the running
// application object, and the rest as "not available": operations that
// only decorate do nothing; queries answer none or empty; operations that
// would make or run a room's object throw cMessageException
// (kMessageNotAvailable), which the central reporter shows as "not
// available". An installed object overrides what it provides.
//
// The types of rooms not built yet appear here by name only; an object the
// tree is handed through one of them goes back through the same object's
// operations (deleting it included).
#pragma once

#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cAppToolDirector;
class cDatabaseDocBase;
class cDocument;
class cEngineRecord;
class cEngineSession;
class cFont;
class cFontDescChooser;
class cFontDescriptor;
class cOwnerDrawItemList;
class cMenuManager;
class cMeridianDoc;
class cMeridianStatusBar;
class cPrinterInfo;
class cObject;
class cParsedRequest;
class cPersistentObject;
class cQRDlgDir;
class cQRScript;
class cRegisteredFont;
class cRetrieveMgrDoc;
class cRetrieveSpec;
class cSortSpec;
class cSortSpecDlg;
class cStatusDialog;
class cTableColumnList;
class cTableViewInfo;
class cWindow;
enum class cDatabaseMode : uint16_t;

class cDocumentServices {
public:
    virtual ~cDocumentServices() = default;

    // ---- The application's menus, status bar and tool bar ---------------------

    virtual cMenuManager* GetMenuManager();
    // Rebuilds the menus from their states and hands them to the frame.
    virtual void InstallMenus(cMenuManager* menus);
    // The recent-file items and the assistant's script items.
    virtual void UpdateRecentFileItems(cMenuManager& menus);
    virtual void UpdateScriptItems(cMenuManager&, cDatabaseDocBase*, cEngineSession*) {}
    // The document whose menus the menu bar shows, or none.
    virtual cDocument* GetMenuDocument();
    virtual void SetMenuDocument(cDocument* document);

    virtual cMeridianStatusBar* GetStatusBar();

    virtual cAppToolDirector* GetToolDirector();
    // Selects the tool-bar layout unless it is selected already.
    virtual void SelectToolBarLayout(uint16_t layout);
    // The document that receives the tool bar's commands, or none.
    virtual cDocument* GetToolBarDocument() { return toolBarDocument_; }
    virtual void SetToolBarDocument(cDocument* document);
    // The rows of the tool bar's list box with the id (the layout box), or
    // none.
    virtual cOwnerDrawItemList* GetToolBarList(uint16_t id);
    // The text of the row chosen in that list box; empty when none is.
    cString GetToolBarChoice(uint16_t id);

    // The handle of the accelerator table with the id, read from the
    // application's resource library; 0 when there is none.
    virtual uint16_t LoadAcceleratorTable(uint16_t id);

    // ---- Printing (a print manager for the document, for one call) ------------

    virtual void PageSetup(cMeridianDoc& document);
    virtual void PrintPreview(cMeridianDoc& document, cCollection<cObject>* extraCommands);
    virtual void Print(cMeridianDoc& document, uint16_t first, uint16_t second);
    virtual void PrintSetup(cMeridianDoc& document);
    // The font dialog offering the fonts of the document's printer (the
    // default printer's without a document); answers the chooser's result.
    virtual uint16_t ChooseFont(cMeridianDoc* document, cFontDescChooser& chooser);
    // A new printer information for a document to keep, or none: answers
    // its owner (the same object) and puts it in `info`.
    virtual cObject* NewPrinterInfo(cPrinterInfo*& info)
    {
        info = nullptr;
        return nullptr;
    }

    // ---- Query documents and dialogs --------------------------------------------

    // The retrieve and sort spec document of a manager, or none.
    virtual cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc&) { return nullptr; }
    virtual void LoadSpecDocument(cMeridianDoc&, cRetrieveSpec*) {}
    // The retrieve spec entered in the specification document, or none.
    virtual cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc&) { return nullptr; }
    virtual cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc& manager, cSortSpec* spec);
    virtual uint16_t RunSortDialog(cSortSpecDlg&) { return 0; }
    virtual void DeleteSortDialog(cSortSpecDlg*) {}
    // The caption of the dialog's accepting button, before it runs.
    virtual void SetSortDialogAccept(cSortSpecDlg&, const char*) {}
    // The sort spec the dialog holds, or none.
    virtual cSortSpec* GetSortDialogSpec(cSortSpecDlg&) { return nullptr; }

    // ---- Parsed natural-language requests -----------------------------------

    virtual uint16_t GetRequestKind(const cParsedRequest&) { return 0; }
    virtual uint16_t GetRequestActionCode(const cParsedRequest&) { return 0; }
    virtual uint16_t GetRequestActionFlag(const cParsedRequest&) { return 0; }
    virtual cString GetRequestFormName(const cParsedRequest&) { return cString(); }
    // The field its first field specification names, 0 when none.
    virtual uint32_t GetRequestTargetField(const cParsedRequest&) { return 0; }
    // Nonzero when the request acts on the retrieve spec already open.
    virtual uint16_t AppliesToOpenSpec(const cParsedRequest&) { return 0; }
    // The name of the saved item the request runs.
    virtual cString GetRequestActionName(const cParsedRequest&) { return cString(); }
    virtual void DeleteRequest(cParsedRequest*) {}

    // ---- Assistant scripts ------------------------------------------------------

    // Loads the saved script of the name and posts its run; 1 when a run was
    // posted, 0 when the script cannot be run.
    // The database document does it.
    virtual uint16_t StartNamedScript(cDatabaseDocBase& database, cEngineSession& session, const char* name);

    // The assistant's dialog (`scripts` 0) or its script dialog (1).
    virtual cQRDlgDir* NewAssistantDialog(cDatabaseDocBase& database, cEngineSession& session, uint16_t scripts);
    // The script dialog on the saved script of the name; it may have found
    // none (HasLoadedScript).
    virtual cQRDlgDir* NewScriptDialog(cDatabaseDocBase& database, cEngineSession& session, const char* name);
    virtual void DeleteAssistantDialog(cQRDlgDir*) {}
    // The dialog's result: 2 when there is something to run.
    virtual uint16_t ExecuteAssistantDialog(cQRDlgDir&) { return 3; }
    // The assistant dialog's follow-up: nonzero opens the script dialog next.
    virtual uint16_t GetAssistantFollowUp(cQRDlgDir&) { return 0; }
    virtual uint16_t HasLoadedScript(cQRDlgDir&) { return 0; }
    virtual uint16_t GetScriptItemCount(cQRDlgDir&) { return 0; }
    // 0 with a new request, or the engine's status of a text it could not
    // read.
    virtual uint16_t ParseScriptItem(cQRDlgDir&, uint16_t item, cParsedRequest*& request);
    // Asks the user about a text that could not be read; 2 stops the run.
    virtual uint16_t ClarifyScriptItem(cQRDlgDir&, uint16_t, uint16_t, uint16_t) { return 2; }
    // A new empty script, or none.
    virtual cQRScript* NewScript() { return nullptr; }
    virtual void DeleteScript(cQRScript*) {}
    // The script becomes a copy of the dialog's.
    virtual void CopyScript(cQRScript&, cQRDlgDir&) {}
    // Runs the assistant's preferences dialog and saves its choices.
    virtual void EditAssistantPreferences(cDatabaseDocBase& database, cEngineSession& session);
    // The names of the saved scripts the assistant's menu lists (at most
    // ten).
    virtual std::vector<cString> LoadScriptNames(cEngineSession&) { return {}; }
    // The dialog that attaches a saved script to a form's button: the name
    // and caption it starts from, and gives back on OK; 2 for OK, 3 when
    // cancelled or not available.
    virtual uint16_t AttachScript(cEngineSession&, cString&, cString&) { return 3; }
    // The program dialog of a form's fields: one formula text per field of
    // `fields` in `programs`, and the record-entry statement number; the
    // dialog starts on `start`. 1 after OK (the record and number then
    // hold the edits), 0 when cancelled or not available.
    virtual uint16_t RunLayoutProgramDialog(cEngineSession&, cEngineRecord&, const std::vector<uint16_t>&, uint16_t,
                                            uint16_t&)
    {
        return 0;
    }

    // ---- The database document's other rooms ----------------------------------

    // The structure editor, for a new database (`newDatabase` 1) or for the
    // structure mode (0).
    virtual cMeridianDoc* NewStructureDoc(cDatabaseDocBase& database, cEngineSession& session,
                                          uint16_t newDatabase);
    // Nonzero when the user defined and saved the structure.
    virtual uint16_t SaveStructure(cMeridianDoc& structure);
    // The mode document of mode 1 (record entry; `viewChoice` 1 starts in
    // the table view), 2 (form design), 5 (mass update) or 6 (mass delete).
    // The base answers a stand-in for record entry, an empty view that
    // carries the database's menus; record entry's services answer its
    // manager.
    virtual cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                          uint16_t viewChoice);
    // The report design manager, built but not opened (the base builds the
    // documents' own).
    virtual cMeridianDoc* NewReportDesignManager(cDatabaseDocBase& database, cEngineSession& session);
    // The manager's choice and printing of a stored report.
    virtual void RunReportChoice(cMeridianDoc& manager);

    // The record entry manager: whether it shows the retrieve spec
    // document, whether its data document shows the table view or is adding
    // records, and the retrieve spec the data document uses (none).
    virtual uint16_t IsEnteringSpec(cMeridianDoc&) { return 0; }
    virtual uint16_t IsShowingTableView(cMeridianDoc&) { return 0; }
    virtual uint16_t IsAddingRecords(cMeridianDoc&) { return 0; }
    virtual cRetrieveSpec* GetRecordEntrySpec(cMeridianDoc&) { return nullptr; }
    // Hands the retrieve spec to the data document (none detaches the one it has,
    // which its caller keeps).
    virtual void LoadRecordEntrySpec(cMeridianDoc&, cRetrieveSpec*) {}
    // A fresh unnamed retrieve spec.
    virtual void ResetRecordEntrySpec(cMeridianDoc&) {}
    // The view moves to a new, empty record.
    virtual void StartAddingRecord(cMeridianDoc&) {}

    // The database's fields laid out with the font, as the first form
    // layout of a database that has none; none while layouts cannot be
    // built.
    virtual std::unique_ptr<cPersistentObject> NewFieldLayout(cEngineSession& session,
                                                              const std::vector<int16_t>& fields,
                                                              const cFont& font);
    // The form of an older database of the kind (1 or 2) as a layout, or
    // none.
    virtual std::unique_ptr<cPersistentObject> ConvertOlderForm(cEngineSession& session, uint16_t kind);

    // Import, export and copy: each runs interactively and answers nonzero
    // when it ran; the export runs the saved export of the name when one is
    // given.
    virtual uint16_t CopyDatabase(cDatabaseDocBase& database, cEngineSession& session);
    virtual uint16_t ExportData(cDatabaseDocBase& database, cEngineSession& session, const char* savedExport);
    virtual uint16_t ImportData(cDatabaseDocBase& database, uint16_t newDatabase);
    // The copy's progress dialog, or none; a step advances it by the phase.
    virtual cStatusDialog* NewCopyStatusDialog(cWindow*) { return nullptr; }
    virtual void StepCopyStatus(cStatusDialog&, int16_t) {}

    // Tells the print preview to end: 2, or 3 when the database closes.
    virtual void EndPreview(cMeridianDoc&, uint16_t) {}

    // ---- The table view's description ----------------------------------------

    virtual cTableViewInfo* NewTableViewInfo();
    virtual void DeleteTableViewInfo(cTableViewInfo* info);
    // A column list of that many new columns.
    virtual cTableColumnList* NewTableColumnList(int32_t columns);
    // Deletes the list together with its columns.
    virtual void DeleteTableColumnList(cTableColumnList* list);
    virtual int32_t GetColumnCount(const cTableColumnList& list);
    virtual cTableColumnList* GetColumnList(const cTableViewInfo& info);
    // The info takes the list, deleting the one it had unless it is the same.
    virtual void SetColumnList(cTableViewInfo& info, cTableColumnList* list);
    // Fonts, colour and column contents.
    virtual void CopyViewInfo(cTableViewInfo& to, const cTableViewInfo& from);
    virtual void ColumnOperation(cTableColumnList& list, uint16_t to, uint16_t from);
    virtual void SetViewColour(cTableViewInfo& info, uint32_t colour);
    virtual uint32_t GetViewColour(const cTableViewInfo& info);
    // Font 0 (the header's) or 1 (the cells') of the description.
    virtual void SetViewFont(cTableViewInfo& info, uint16_t which, const cFontDescriptor& font);
    virtual const cRegisteredFont* GetViewFont(const cTableViewInfo& info, uint16_t which);

private:
    cDocument* menuDocument_ = nullptr;  // without an application object
    cDocument* toolBarDocument_ = nullptr;
};

// The installed services, or the base class's answers.
cDocumentServices& DocumentServices();
// Installs the services (none puts the base class back) and answers the
// ones installed before.
cDocumentServices* SetDocumentServices(cDocumentServices* services);

// Throws cMessageException(kMessageNotAvailable).
[[noreturn]] void ThrowNotAvailable();
