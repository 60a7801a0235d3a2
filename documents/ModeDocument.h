// cModeDocument: the view document of a working mode that shows a layout (a
// form, a label sheet, a report design) or a spec entered on one, in a
// scrolling cModePanorama. It knows the database's list of named form
// layouts, keeps the tool bar's layout box in step with the current layout,
// lets the user pick another layout from the box or the chooser, loads a
// named layout from the catalog, prints its edited object page by page, and
// renders two more clipboard formats.
//
// The layout list may hold one temporary entry at its top for the current
// layout while it is not stored: AddCurrentToLayoutList puts it in;
// SaveLayout, SaveLayoutAs, a successful SwitchToLayout and a form
// designer's destruction take it out. After SwitchToLayout,
// SyncLayoutItem(1) and SelectLayoutInToolBar the layout box shows the
// current layout's name.
//
// Opening a layout by name: the layout box (0x4846) or the chooser (0x3209)
// -> SelectLayout / RunLayoutChooser -> SwitchToLayout -> LoadByName ->
// ReadNamedItem -> AdoptLoadedObject, AttachSpec, SetCurrentLayout -> list
// clean-up -> layout box update.
#pragma once

#include "documents/MeridianViewDoc.h"

#include <cstdint>

class cCatalogItem;
class cOwnerDrawItemList;
class cFormLayoutList;
class cLayoutList;
class cLayoutObject;
class cModePanorama;
class cPanorama;
class cSavedLayout;
class cToolBarItem;

class cModeDocument : public cMeridianViewDoc {
public:
    // Deletes the attached object.
    ~cModeDocument() override;

    KS_CLASS_IDENTITY(cModeDocument, cMeridianViewDoc)

    // The database document's list of form layouts, or none.
    cFormLayoutList* GetLayoutList() const;
    // Refreshes the layout list and adds the current layout's name when it
    // is missing; with `show` the layout box then shows it.
    void SyncLayoutItem(uint16_t show);
    // Runs the layout chooser; 1 when a layout was chosen and switched to.
    uint16_t RunLayoutChooser(uint16_t designerFlag, uint16_t extra);
    // Loads the named layout and tidies the layout list; the status of
    // LoadByName (a name not in the catalog is reported here).
    uint16_t SwitchToLayout(uint16_t key, const char* name, uint16_t refresh);
    // A saved layout read from the catalog into `item` (see the source);
    // 0, or the catalog's status.
    uint16_t ReadNamedItem(cSavedLayout*& item, const char* name, uint16_t key, uint16_t key2,
                           uint16_t reuseCurrent);
    // The box (none: the list's own control, the tool bar's layout box) is
    // emptied and shows every item of the list in list order.
    void FillLayoutBox(cLayoutList& list, cOwnerDrawItemList* box);
    // The layout box's choice: 0 when there is no choice to take.
    uint16_t PickLayoutFromToolBar();
    void SelectLayoutInToolBar(cAppToolDirector* toolBar);
    // Selects the current layout's entry in the box (none: the tool bar's
    // layout box), or nothing when the list does not hold it.
    void ShowLayoutNameInToolBar(cToolBarItem* box);
    // The standard LoadByName of documents that take a layout as it is.
    uint16_t LoadLayoutByName(uint16_t key, const char* name);

    // 0x4846 and 0x3209; the rest to the view document.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The view document's states, then 0x3209 and the print commands.
    void UpdateCommands(cCommandState& target) override;
    // The base's, then the layout box's selection.
    void UpdateToolBar(cAppToolDirector* toolBar) override;
    cPanorama* GetPanorama() const override;
    void Redraw() override;
    // The base's, then a form designer takes the layout list's temporary
    // entry out.
    void CloseDocument() override;
    // Pages of the edited object's bounds (1 x 1 when they are empty).
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    // A form layout item of the current layout's name.
    cOwnerDrawStrObject* CreateLayoutListItem() override;
    uint16_t BeginPrinting(uint16_t preview, const cRect& page) override;
    void EndPrinting() override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    // 1 when the layout was switched to.
    uint16_t SelectLayout(const char* name) override;
    // Format 2 the edited object, format 8 the panorama's origin.
    uint16_t RenderClipboardFormat(uint16_t format, HGLOBAL handle) override;

    // ---- The mode document's operations ---------------------------------------

    virtual void ChooseLayout();
    // Makes the item's object the edited object and shows it.
    virtual void AttachSpec(cCatalogItem* item);
    virtual uint16_t LoadByName(uint16_t key, const char* name) = 0;
    virtual uint16_t AddCurrentToLayoutList();
    virtual uint16_t SaveLayout();
    virtual uint16_t SaveLayoutAs();
    // The item to use for a loaded one; none leaves everything as it is.
    virtual cCatalogItem* AdoptLoadedObject(cCatalogItem* item) { return item; }
    virtual cRect GetViewRect() const { return viewRect_; }
    virtual cObject* GetAttachedObject() const { return attached_; }
    virtual uint16_t* GetPrintOptionsAddress() { return &printOptions_; }
    virtual cLayoutObject* GetEditObject() const { return editObject_; }
    virtual uint16_t ReservedModeCheck() { return 1; }
    virtual const cRect& SetViewRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The document owns the object from now on; the previous one stays
    // with the caller.
    virtual cObject* SetAttachedObject(cObject* object);

    const cRect& GetPrintRect() const { return printRect_; }
    cModePanorama* GetModePanorama() const { return panorama_; }

protected:
    cModeDocument(cDatabaseDocBase* database, cEngineSession* session);
    cModeDocument(cMeridianDoc* parent, cEngineSession* session);

    // The concrete document sets its panorama when it builds its window,
    // and the edited object where it has one of its own.
    void SetModePanorama(cModePanorama* panorama) { panorama_ = panorama; }
    void AssignEditObject(cLayoutObject* object) { editObject_ = object; }
    // The current layout's catalog name, empty when there is none.
    cString CurrentLayoutName();
    // The database document's current layout, or none.
    cSavedLayout* GetCurrentLayout() const;

private:
    // The director's layout box while it is in use (none: the
    // application's director), else none.
    cToolBarItem* LayoutBox(cAppToolDirector* toolBar);
    // Adds the current layout's name when the list lacks it; true when it
    // did.
    bool ListCurrentLayout(cFormLayoutList& list);

    cModePanorama* panorama_ = nullptr;
    cObject* attached_ = nullptr;
    cRect viewRect_;
    cLayoutObject* editObject_ = nullptr;
    uint16_t printOptions_ = 0;
    cRect printRect_;
};
