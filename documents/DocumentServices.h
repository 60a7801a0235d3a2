// What the document tree asks of the program's other rooms that are not
// built yet: the application's menus, status bar and tool bar, printing,
// the catalog items and saved specs, the named layout lists and their
// chooser, the query documents and dialogs, the assistant's scripts and the
// table view's description.
//
// The tree reaches all of them through one object, installed by the
// application (tests install their own). This base class is what the tree
// finds until one is installed, and what an installed object falls back to
// for every room it does not provide: operations that only decorate (menu
// states, status texts, tool-bar boxes) do nothing; queries answer none or
// empty; operations that would make or run a room's object throw
// cMessageException(kMessageNotAvailable), which the central reporter shows
// as "not available".
//
// The neighbours' types appear here by name only; an object the tree is
// handed through one of them goes back through the same object's operations
// (deleting it included).
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/kssclutl/Collection.h"
#include "platform/ksscl/kssclutl/String.h"

#include <cstdint>

class cCatalogItem;
class cCommandState;
class cDatabaseDocBase;
class cEngineSession;
class cFontDescriptor;
class cFormLayoutList;
class cLayoutObject;
class cMenuManager;
class cMeridianDoc;
class cMeridianStatusBar;
class cModeDocument;
class cObject;
class cParsedRequest;
class cRegisteredFont;
class cRetrieveMgrDoc;
class cRetrieveSpec;
class cSortSpec;
class cSortSpecDlg;
class cTableColumnList;
class cTableViewInfo;
class cToolDirector;
class cView;

class cDocumentServices {
public:
    virtual ~cDocumentServices() = default;

    // ---- Menus (the application's menu manager) ------------------------------

    virtual cMenuManager* GetMenuManager() { return nullptr; }
    virtual void SetAllMenuStates(cMenuManager&, uint16_t) {}
    virtual void SetMenuGroupState(cMenuManager&, uint16_t, uint16_t) {}
    virtual void SetMenuCommandState(cMenuManager&, uint16_t, uint16_t) {}
    // Enables (flag nonzero) or disables a whole group in the command
    // states, when the target is a menu manager.
    virtual void EnableCommandGroup(cCommandState&, uint16_t, uint16_t) {}
    // Rebuilds the menus from the states and hands them to the frame.
    virtual void InstallMenus(cMenuManager*) {}
    // The recent-file items and the assistant's script items.
    virtual void UpdateRecentFileItems(cMenuManager&) {}
    virtual void UpdateScriptItems(cMenuManager&, cDatabaseDocBase*, cEngineSession*) {}
    // The document whose menus the menu bar shows, or none.
    virtual cMeridianDoc* GetMenuDocument() { return menuDocument_; }
    virtual void SetMenuDocument(cMeridianDoc* document) { menuDocument_ = document; }

    // ---- Status bar ------------------------------------------------------------

    virtual cMeridianStatusBar* GetStatusBar() { return nullptr; }
    virtual void ClearStatusPanes(cMeridianStatusBar&) {}
    virtual void SetStatusText(cMeridianStatusBar&, const cString&) {}
    // Across the whole bar.
    virtual void ShowStatusMessage(cMeridianStatusBar&, const cString&) {}
    // Pane 1, 2 or 3.
    virtual cString GetStatusPaneText(cMeridianStatusBar&, uint16_t) { return cString(); }

    // ---- Tool bar ----------------------------------------------------------------

    virtual cToolDirector* GetToolDirector() { return nullptr; }
    // The director's control with the id (none for none: the application's
    // director), or none.
    virtual cView* FindToolItem(cToolDirector*, uint16_t) { return nullptr; }
    // Selects the tool-bar layout unless it is selected already.
    virtual void SelectToolBarLayout(uint16_t) {}
    virtual cMeridianDoc* GetToolBarDocument() { return toolBarDocument_; }
    virtual void SetToolBarDocument(cMeridianDoc* document) { toolBarDocument_ = document; }

    // ---- Accelerators --------------------------------------------------------------

    // The handle of the accelerator table with the id, 0 when none is loaded.
    virtual uint16_t LoadAcceleratorTable(uint16_t) { return 0; }

    // ---- Printing (a print manager for the document, for one call) ------------

    virtual void PageSetup(cMeridianDoc& document);
    virtual void PrintPreview(cMeridianDoc& document, cCollection<cObject>* extraCommands);
    virtual void Print(cMeridianDoc& document, uint16_t first, uint16_t second);
    virtual void PrintSetup(cMeridianDoc& document);

    // ---- List items of the layout lists and their boxes ----------------------

    // A new owner-drawn text item, or none.
    virtual cObject* NewListItem(const char*, uint16_t) { return nullptr; }
    // A new layout item for a form layout, or none.
    virtual cObject* NewFormLayoutItem(const char*, uint16_t, uint32_t) { return nullptr; }

    // ---- The database's list of form layouts ---------------------------------

    virtual void RefreshLayoutList(cFormLayoutList&) {}
    virtual bool HasFormLayout(cFormLayoutList&, const cString&) { return false; }
    // The index of the form layout's item, -1 when none.
    virtual int32_t IndexOfFormLayout(cFormLayoutList&, const cString&) { return -1; }
    virtual void AddFormLayout(cFormLayoutList&, const cString&) {}
    virtual void InsertTemporaryLayout(cFormLayoutList&, const cString&) {}
    virtual bool HasTemporaryLayout(cFormLayoutList&) { return false; }
    virtual void RemoveTemporaryLayout(cFormLayoutList&) {}
    virtual void RemoveUnsavedLayouts(cFormLayoutList&) {}
    virtual void CompactLayoutList(cFormLayoutList&) {}
    virtual int32_t GetLayoutCount(cFormLayoutList&) { return 0; }
    virtual cString GetLayoutNameAt(cFormLayoutList&, int32_t) { return cString(); }
    // Runs the layout chooser on the list; kChooserOpen with the chosen
    // item's name and key word, or kCmdCancel.
    virtual uint16_t RunLayoutChooser(cModeDocument& document, cFormLayoutList& list, const cString& currentName,
                                      uint16_t designer, uint16_t extra, cString& chosenName, uint16_t& chosenKey);

    // ---- Catalog items and saved specs ----------------------------------------

    virtual cCatalogItem* NewSavedLayout(cEngineSession& session);
    virtual cCatalogItem* NewSavedSortSpec(cEngineSession& session);
    virtual cCatalogItem* NewSavedRetrieveSpec(cEngineSession& session);
    virtual void DeleteCatalogItem(cCatalogItem*) {}
    virtual eng::Status ReadFromCatalog(cCatalogItem& item, const char* name, uint16_t key, uint16_t key2);
    virtual cString GetCatalogName(const cCatalogItem&) { return cString(); }
    virtual void SetCatalogName(cCatalogItem&, const cString&) {}
    virtual bool IsStored(const cCatalogItem&) { return false; }
    // The layout object a saved layout (or spec) holds, or none.
    virtual cLayoutObject* GetLayoutObject(const cCatalogItem&) { return nullptr; }
    // The saved item copies another's contents and catalog fields.
    virtual void CopyCatalogItem(cCatalogItem&, cCatalogItem&, uint16_t) {}
    virtual cSortSpec* GetSortSpecOf(cCatalogItem&) { return nullptr; }
    virtual cRetrieveSpec* GetRetrieveSpecOf(cCatalogItem&) { return nullptr; }
    // Record contents and the spec's own fields.
    virtual void CopySortSpec(cSortSpec&, cSortSpec&) {}
    virtual void CopyRetrieveSpec(cRetrieveSpec&, cRetrieveSpec&) {}

    // ---- Query documents and dialogs --------------------------------------------

    // The retrieve and sort spec document of a manager, or none.
    virtual cMeridianDoc* NewSpecDocument(cRetrieveMgrDoc&) { return nullptr; }
    virtual void LoadSpecDocument(cMeridianDoc&, cRetrieveSpec*) {}
    // The retrieve spec entered in the spec document, or none.
    virtual cRetrieveSpec* GetSpecDocumentRetrieveSpec(cMeridianDoc&) { return nullptr; }
    virtual cSortSpecDlg* NewSortDialog(cRetrieveMgrDoc& manager, cSortSpec* spec);
    virtual uint16_t RunSortDialog(cSortSpecDlg&) { return 0; }
    virtual void DeleteSortDialog(cSortSpecDlg*) {}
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
    cMeridianDoc* menuDocument_ = nullptr;
    cMeridianDoc* toolBarDocument_ = nullptr;
};

// The installed services, or the base class's answers.
cDocumentServices& DocumentServices();
// Installs the services (none puts the base class back) and answers the
// ones installed before.
cDocumentServices* SetDocumentServices(cDocumentServices* services);

// Throws cMessageException(kMessageNotAvailable).
[[noreturn]] void ThrowNotAvailable();
