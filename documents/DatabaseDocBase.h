// cDatabaseDocBase: the part of the database document that the document
// tree relies on. The database document derives from it and answers the
// questions below; this class keeps the current mode document and the
// current view and carries out the switch from one mode document to the
// next in the order the tree's documents expect:
//
//   1. the old mode document's CanClose(0, 1); 0 ends the switch (step 7);
//   2. the new document is built and its OpenDocument asked; 0 deletes it
//      and ends the switch (step 7);
//   3. GetActiveDocument of the new document names the view to show;
//   4. that view's GetWindow, and OpenWindow(database window, 1) when it
//      has none;
//   5. on that view UpdateMenus and MenusInstalled unless it owns the menu
//      bar, GetToolBarSet and UpdateToolBar unless it owns the tool bar,
//      UpdateStatusBar, then ActivateWindow;
//   6. the old mode document's CloseDocument and its deletion;
//   7. when the view could not be shown the new document's CloseDocument
//      and deletion; after every failure the old document stays current
//      and receives ValidateState.
// A caller may have the new document do its work between steps 2 and 3
// (a script's request); refusing fails the switch as in step 7.
//
// While a print preview is shown it is the current view; the view it
// replaced is remembered and shown again when the preview ends.
//
// Invariants:
//   1. The mode document is owned; the current view and the view window
//      are not (the view belongs to the mode document).
//   2. The current view is the view whose window the database window shows
//      until HideCurrentView closes that window or DetachViewDoc drops it.
//   3. The views' windows live inside the database window: the mode
//      document is closed (ReleaseModeDocument) before that window goes.
#pragma once

#include "platform/ksscl/Document.h"

#include <cstdint>
#include <functional>

class cEngineSession;
class cFormLayoutList;
class cMeridianDoc;
class cMeridianViewDoc;
class cPrinterInfo;
class cSavedLayout;
class cWindow;

class cDatabaseDocBase : public cDocument {
public:
    // Builds a mode document; `mayBuild` is false when the current one
    // refused to close, and the builder then answers none.
    using cModeBuilder = std::function<cMeridianDoc*(bool mayBuild)>;
    // Works with the opened document before it is shown; false fails the
    // switch.
    using cModePreparation = std::function<bool(cMeridianDoc& document)>;

    // The two words are the framework document's.
    explicit cDatabaseDocBase(cDocument* parent = nullptr, uint16_t word1 = 0, uint16_t word2 = 0);
    // Closes and deletes the mode document still held.
    ~cDatabaseDocBase() override;

    // ---- What the tree asks of the database -------------------------------

    virtual cEngineSession* GetSession() const = 0;
    // The saved form layout in use, or none.
    virtual cSavedLayout* GetCurrentLayout() const = 0;
    // The one held before is deleted unless it is the same.
    virtual void SetCurrentLayout(cSavedLayout* layout) = 0;
    virtual cFormLayoutList* GetLayoutList() const = 0;
    virtual cPrinterInfo* GetPrinterInfo() const = 0;

    // ---- Mode document and views ------------------------------------------

    cWindow* GetDatabaseWindow() const { return window_; }
    void SetDatabaseWindow(cWindow* window) { window_ = window; }
    cMeridianDoc* GetModeDocument() const { return modeDocument_; }
    uint16_t GetMode() const { return mode_; }
    cMeridianViewDoc* GetCurrentView() const { return currentView_; }
    cWindow* GetViewWindow() const { return viewWindow_; }

    // Switches to the mode (steps 1 to 7 above); 1 when the database is in
    // the mode afterwards. The same mode as now answers 1 at once. A
    // framework exception raised by the builder is reported and fails the
    // switch.
    uint16_t SwitchTo(uint16_t mode, const cModeBuilder& build, uint16_t show = 1,
                      const cModePreparation& prepare = nullptr);
    // Shows the document's active view; on success the document becomes
    // the mode document. The previous mode document is left to the caller.
    virtual uint16_t InstallModeDoc(cMeridianDoc* document, uint16_t mode, uint16_t show);
    // Makes the view current, opening its window when it has none; with
    // `install` its menus, tool bar and status text are installed and its
    // window shown and activated. 0 when it has no window. Low memory or
    // resources are first pointed out to the user.
    uint16_t ShowViewDoc(cMeridianViewDoc* view, uint16_t install);
    // Closes the current view's window; answers 1.
    uint16_t HideCurrentView();
    // Hides the current view and shows the document's active view.
    virtual uint16_t ActivateModeView(cMeridianDoc* document);
    // Forgets the view when it is the current one (a closing view calls it).
    virtual void DetachViewDoc(cMeridianViewDoc* view);
    void InstallDocumentUI(cMeridianViewDoc* view);
    // Closes and deletes the mode document (the database is closing).
    void ReleaseModeDocument();

    // The print preview becomes the current view in place of the one shown;
    // 0 (and no preview) when it cannot be shown.
    uint16_t BeginPreview(cMeridianViewDoc* preview);
    // Shows the remembered view again; answers 0.
    uint16_t EndPreview();
    cMeridianViewDoc* GetPreviewDocument() const { return preview_; }

    // Loads the saved script of the name and posts its run: 1 when a run
    // was posted.
    virtual uint16_t StartNamedScript(const char*) { return 0; }

protected:
    // The database is closing: it is in no mode any more, though its mode
    // document stays until the database goes.
    void LeaveMode() { mode_ = 0; }

private:
    // The preparation's answer; an exception is reported and fails it.
    static bool Prepared(cMeridianDoc& document, const cModePreparation& prepare);
    void UpdateMenuBar(cMeridianViewDoc* view);
    void UpdateToolBar(cMeridianViewDoc* view);
    void UpdateStatusBar(cMeridianViewDoc* view);

    cWindow* window_ = nullptr;
    cMeridianDoc* modeDocument_ = nullptr;
    uint16_t mode_ = 0;
    cMeridianViewDoc* currentView_ = nullptr;
    cWindow* viewWindow_ = nullptr;
    cMeridianViewDoc* preview_ = nullptr;
    cMeridianViewDoc* rememberedView_ = nullptr;
};
