// What the document tree asks of the application and of the program's
// rooms that are not built yet: the application's menu manager, status bar
// and tool director and what it keeps about them, accelerator tables,
// printing, the query documents and dialogs, the parsed natural-language
// requests, the assistant's scripts and the table view's description.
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

#include "platform/ksscl/kssclutl/Collection.h"
#include "platform/ksscl/kssclutl/String.h"

#include <cstdint>

class cAppToolDirector;
class cDatabaseDocBase;
class cDocument;
class cEngineSession;
class cFontDescriptor;
class cMenuManager;
class cMeridianDoc;
class cMeridianStatusBar;
class cObject;
class cParsedRequest;
class cRegisteredFont;
class cRetrieveMgrDoc;
class cRetrieveSpec;
class cSortSpec;
class cSortSpecDlg;
class cTableColumnList;
class cTableViewInfo;

class cDocumentServices {
public:
    virtual ~cDocumentServices() = default;

    // ---- The application's menus, status bar and tool bar ---------------------

    virtual cMenuManager* GetMenuManager();
    // Rebuilds the menus from their states and hands them to the frame.
    virtual void InstallMenus(cMenuManager* menus);
    // The recent-file items and the assistant's script items.
    virtual void UpdateRecentFileItems(cMenuManager&) {}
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

    // The handle of the accelerator table with the id, 0 when none is loaded.
    virtual uint16_t LoadAcceleratorTable(uint16_t) { return 0; }

    // ---- Printing (a print manager for the document, for one call) ------------

    virtual void PageSetup(cMeridianDoc& document);
    virtual void PrintPreview(cMeridianDoc& document, cCollection<cObject>* extraCommands);
    virtual void Print(cMeridianDoc& document, uint16_t first, uint16_t second);
    virtual void PrintSetup(cMeridianDoc& document);

    // ---- Query documents and dialogs --------------------------------------------

    // The retrieve and sort spec document of a manager, or none.
    virtual cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc&) { return nullptr; }
    virtual void LoadSpecDocument(cMeridianDoc&, cRetrieveSpec*) {}
    // The retrieve spec entered in the specification document, or none.
    virtual cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc&) { return nullptr; }
    virtual cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc& manager, cSortSpec* spec);
    virtual uint16_t RunSortDialog(cSortSpecDlg&) { return 0; }
    virtual void DeleteSortDialog(cSortSpecDlg*) {}
    // The sort spec the dialog holds, or none.
    virtual cSortSpec* GetSortDialogSpec(cSortSpecDlg&) { return nullptr; }

    // ---- Parsed natural-language requests -----------------------------------

    virtual uint16_t GetRequestKind(const cParsedRequest&) { return 0; }
    virtual uint16_t GetRequestActionCode(const cParsedRequest&) { return 0; }
    virtual uint16_t GetRequestActionFlag(const cParsedRequest&) { return 0; }
    virtual cString GetRequestFormName(const cParsedRequest&) { return cString(); }
    // The field its first field specification names, 0 when none.
    virtual uint32_t GetRequestTargetField(const cParsedRequest&) { return 0; }

    // ---- Assistant scripts ------------------------------------------------------

    // Loads the saved script of the name and posts its run; 1 when a run was
    // posted, 0 when the script cannot be run.
    virtual uint16_t StartNamedScript(cDatabaseDocBase&, cEngineSession&, const char*) { return 0; }

    // ---- The table view's description ----------------------------------------

    virtual cTableViewInfo* NewTableViewInfo();
    virtual void DeleteTableViewInfo(cTableViewInfo*) {}
    // A column list of that many new columns.
    virtual cTableColumnList* NewTableColumnList(int32_t columns);
    // Deletes the list together with its columns.
    virtual void DeleteTableColumnList(cTableColumnList*) {}
    virtual int32_t GetColumnCount(const cTableColumnList&) { return 0; }
    virtual cTableColumnList* GetColumnList(const cTableViewInfo&) { return nullptr; }
    // The info takes the list, deleting the one it had unless it is the same.
    virtual void SetColumnList(cTableViewInfo&, cTableColumnList*) {}
    // Fonts, colour and column contents.
    virtual void CopyViewInfo(cTableViewInfo&, const cTableViewInfo&) {}
    virtual void ColumnOperation(cTableColumnList&, uint16_t, uint16_t) {}
    virtual void SetViewColour(cTableViewInfo&, uint32_t) {}
    virtual uint32_t GetViewColour(const cTableViewInfo&) { return 0; }
    // Font 0 or 1 of the description.
    virtual void SetViewFont(cTableViewInfo&, uint16_t, const cFontDescriptor&) {}
    virtual const cRegisteredFont* GetViewFont(const cTableViewInfo&, uint16_t) { return nullptr; }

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
