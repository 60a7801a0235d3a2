// cMeridianDoc: the abstract base of every document of the program. It ties
// a document to its database document and the database's engine session,
// gives every document the same print commands, and declares the virtual
// operations through which the database document, the print manager, the
// tool bar, the status bar, the menus and the natural-language assistant
// talk to whatever document is current. Documents without a window of their
// own (the manager documents) derive from it directly or through
// cRetrieveMgrDoc; documents with one through cMeridianViewDoc.
//
// Life cycle: the creator constructs a document and calls OpenDocument
// once; 0 makes the creator delete it (without CloseDocument). Before a
// document is deleted its owner calls CloseDocument.
//
// A document made with a database document has it in its own field; a
// child document (made under another document) finds it through its
// parents.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksscl/Document.h"
#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Collection.h"

#include <cstdint>

class cAppToolDirector;
class cCatalogItem;
class cDatabaseDocBase;
class cEngineSession;
class cMenuManager;
class cMeridianDoc;
class cMeridianStatusBar;
class cOwnerDrawStrObject;
class cParsedRequest;
class cPort;
class cPrinterInfo;
class cSavedLayout;

// An item of the lists that ProcessItemList works through.
class cDocumentListItem : public cObject {
public:
    virtual void PerformListOperation(cMeridianDoc& document) = 0;
};

class cMeridianDoc : public cDocument {
public:
    ~cMeridianDoc() override;

    KS_CLASS_IDENTITY(cMeridianDoc, cDocument)

    // The database document: its own field, else the parents'.
    cDatabaseDocBase* GetDatabaseDoc() const;
    // Has the database document show this document's active view; 0 when
    // it could not.
    uint16_t ShowInDatabaseWindow();
    // Makes the saved layout the database document's current layout.
    void SetCurrentLayout(cSavedLayout* layout);

    // 0x0102 goes to the application, the four print commands to the print
    // operations, the rest to the framework.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The print record: the first field of GetPrinterInfo.
    void* GetPrintRecord() const override;

    // ---- The tree's operations, in the order the Parts give -----------------

    virtual void Redraw() {}
    virtual uint16_t ReservedCheck() { return 1; }
    virtual void ReservedNotice(void*) {}
    // A subordinate document or dialog reports its end.
    virtual void ChildDone(cObject*, uint16_t) {}
    virtual void CloseDocument() = 0;
    virtual void PageSetup();
    virtual void PageLayoutChanged() {}
    // Another printer was chosen: what is measured for it is out of date.
    virtual void ResetFontsHook() {}
    virtual void PrintPreview(cCollection<cObject>* extraCommands);
    virtual void Print(uint16_t first, uint16_t second);
    virtual void PrintSetup();
    virtual void ProcessItemList(cCollection<cDocumentListItem>& list);
    // The document whose view the database window shows for this one.
    virtual cMeridianDoc* GetActiveDocument() { return this; }
    // The database document's current layout item.
    virtual cCatalogItem* GetFormCatalogItem();
    virtual cEngineSession* GetSession() const { return session_; }
    // Pages across and down for the page rectangle; answers the pages down.
    virtual uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down);
    // A new item for the layout box, or none (after a report).
    virtual cOwnerDrawStrObject* CreateLayoutListItem();
    virtual cPrinterInfo* GetPrinterInfo() const;
    virtual void AddPrintChoices(cCollection<cObject>&) {}
    // 1 when the document is ready; called once after construction.
    virtual uint16_t OpenDocument() { return 1; }
    virtual void PreparePage(uint16_t, uint16_t, uint16_t, uint16_t&, uint16_t&) {}
    virtual cMeridianDoc* GetPrintDocument(uint16_t) { return this; }
    virtual void PreferencesChanged() {}
    virtual void EndPrinting() {}
    // 0 refuses printing.
    virtual uint16_t BeginPrinting(uint16_t, const cRect&) { return 1; }
    virtual uint16_t ReservedPrintHook(uint32_t, uint32_t, uint32_t, uint32_t) { return 1; }
    // Columns and rows count from 1.
    virtual void PrintPage(cPort&, uint16_t, uint16_t) {}
    // Spec documents of the mass operations run their operation.
    virtual void RunOperation() {}
    virtual uint16_t ReservedQuery(uint16_t) { return 0; }
    // 0 or a program status; kRequestNotApplicable here.
    virtual uint16_t ExecuteRequest(cParsedRequest* request);
    // None when the document has a database document, else its parent.
    virtual cMeridianDoc* GetParentDocument() const;
    // 0: the default tool-bar layout.
    virtual uint16_t GetToolBarSet() { return 0; }
    // Disables every item; answers the menus.
    virtual cMenuManager* UpdateMenus(cMenuManager* menus);
    virtual void MenusInstalled(cMenuManager*) {}
    // Both go to the parent document when there is one.
    virtual void UpdateStatusBar(cMeridianStatusBar* statusBar);
    virtual void UpdateToolBar(cAppToolDirector* toolBar);
    // The document stays current after a failed or refused switch.
    virtual void ValidateState() {}

protected:
    cMeridianDoc(cDatabaseDocBase* database, cEngineSession* session);
    // A child document.
    cMeridianDoc(cMeridianDoc* parent, cEngineSession* session);

private:
    cDatabaseDocBase* database_;
    cEngineSession* session_;
};
