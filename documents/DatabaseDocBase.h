// cDatabaseDocBase: the part of the database document that the document
// tree relies on. The database document derives from it and answers the
// questions below; this class keeps the database's mode with its mode
// document and the current view, and carries out the switch from one mode
// document to the next in the order the tree's documents expect.
//
// Mode states and the operations that move them (m, n: modes other than
// none; each "in m" has m's document and, once shown, its view current):
//   no mode, no document  --SwitchTo m, or InstallModeDoc of a document the
//                           caller built and opened--> in m
//   in m                  --SwitchTo m--> in m, at once
//   in m                  --SwitchTo n, steps 1 to 6 below--> in n (m's
//                           document closed and deleted)
//   in m                  --SwitchTo n failing at a step--> in m (step 7)
//   in m                  --LeaveMode (CanClose answering 1)--> closing: no
//                           mode, m's document kept until the database goes
//   in m, or closing      --ReleaseModeDocument--> no mode, no document (the
//                           document closed and deleted)
//
// The switch (SwitchTo; steps 3 to 5 are InstallModeDoc's):
//   1. the old mode document's CanClose(0, 1); 0 ends the switch (step 7);
//   2. the new document is built and its OpenDocument asked; 0 deletes it
//      and ends the switch (step 7);
//   3. GetActiveDocument of the new document names the view to show;
//   4. that view's GetWindow, and OpenWindow(database window, 1) when it
//      has none;
//   5. on that view UpdateMenus and MenusInstalled unless it owns the menu
//      bar, GetToolBarSet and UpdateToolBar unless it owns the tool bar,
//      UpdateStatusBar, then ActivateWindow; the new document and its mode
//      become the database's;
//   6. the old mode document's CloseDocument and its deletion;
//   7. when the view could not be shown the new document's CloseDocument
//      and deletion; after every failure the old document stays current
//      and receives ValidateState.
// A caller may have the new document do its work between steps 2 and 3
// (a script's request); refusing fails the switch as in step 7.
//
// What a failed switch leaves: the mode, the mode document, the current
// view and the view window as they were before step 1, and no new document
// (one that never opened is deleted without CloseDocument). A framework
// exception from the builder or the preparation is reported and fails the
// switch. Any other exception passes to the caller: from steps 2 to 5 with
// the old mode in place and the new document closed and deleted as in step
// 7, from step 6 with the new mode in place and the old document deleted.
//
// While a print preview is shown it is the current view; the view it
// replaced is remembered and shown again when the preview ends (BeginPreview,
// EndPreview); the mode stays as it was.
//
// Invariants:
//   1. The mode document is owned; the current view and the view window
//      are not (the view belongs to the mode document).
//   2. The mode and the mode document change together: InstallModeDoc sets
//      both, ReleaseModeDocument clears both, a failed switch puts both
//      back. Only LeaveMode clears the mode alone, once the database closes.
//   3. In a mode other than none there is a mode document.
//   4. The current view is the view whose window the database window shows
//      until HideCurrentView closes that window or DetachViewDoc drops it.
//   5. The views' windows live inside the database window: the mode
//      document is closed (ReleaseModeDocument) before that window goes.
#pragma once

#include "documents/Constants.h"
#include "platform/ksscl/Document.h"

#include <cstdint>
#include <functional>
#include <memory>

class cEngineSession;
class cFormLayoutList;
class cMeridianDoc;
class cMeridianViewDoc;
class cPrinterInfo;
class cQRScript;
class cSavedLayout;
class cWindow;

// The database's modes; their numbers are the kMode constants, which the
// mode commands (kCmdModeBase + number) and the operations that take a mode
// number count by.
enum class cDatabaseMode : uint16_t {
    kNone = kModeNone,
    kRecordEntry = kModeRecordEntry,
    kFormDesign = kModeFormDesign,
    kReportDesign = kModeReportDesign,
    kStructure = kModeStructure,
    kMassUpdate = kModeMassUpdate,
    kMassDelete = kModeMassDelete,
};

constexpr uint16_t ModeNumber(cDatabaseMode mode) { return uint16_t(mode); }
constexpr cDatabaseMode ModeOf(uint16_t number) { return cDatabaseMode(number); }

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
    cMeridianDoc* GetModeDocument() const { return mode_.document; }
    // The mode's number (kModeNone, kModeRecordEntry, ...).
    uint16_t GetMode() const { return ModeNumber(mode_.mode); }
    bool InMode(cDatabaseMode mode) const { return mode_.mode == mode; }
    // The mode document while the database is in the mode, else none.
    cMeridianDoc* GetModeDocumentIn(cDatabaseMode mode) const { return InMode(mode) ? mode_.document : nullptr; }
    cMeridianViewDoc* GetCurrentView() const { return currentView_; }
    cWindow* GetViewWindow() const { return viewWindow_; }

    // Switches to the mode (steps 1 to 7 above); 1 when the database is in
    // the mode afterwards. The same mode as now answers 1 at once.
    uint16_t SwitchTo(cDatabaseMode mode, const cModeBuilder& build, uint16_t show = 1,
                      const cModePreparation& prepare = nullptr);
    // Shows the document's active view; on success the document becomes
    // the mode document, in the mode of the number. The previous mode
    // document is left to the caller.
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
    // The script the runner last ran, and the request handed on from the
    // request dialogue to the script dialog; none without a database.
    virtual cQRScript* GetLastScript() const { return nullptr; }
    virtual cQRScript* GetPendingScript() const { return nullptr; }

protected:
    // The database is closing: it is in no mode any more, though its mode
    // document stays until the database goes.
    void LeaveMode() { mode_.mode = cDatabaseMode::kNone; }

private:
    // The mode and its document (invariant 2).
    struct cModeState {
        cDatabaseMode mode = cDatabaseMode::kNone;
        cMeridianDoc* document = nullptr;
    };

    // Steps 2 to 7 of the switch for the document built.
    uint16_t Install(std::unique_ptr<cMeridianDoc> document, cDatabaseMode mode, uint16_t show,
                     const cModePreparation& prepare);
    // The preparation's answer; an exception is reported and fails it.
    static bool Prepared(cMeridianDoc& document, const cModePreparation& prepare);
    void UpdateMenuBar(cMeridianViewDoc* view);
    void UpdateToolBar(cMeridianViewDoc* view);
    void UpdateStatusBar(cMeridianViewDoc* view);

    cWindow* window_ = nullptr;
    cModeState mode_;
    cMeridianViewDoc* currentView_ = nullptr;
    cWindow* viewWindow_ = nullptr;
    cMeridianViewDoc* preview_ = nullptr;
    cMeridianViewDoc* rememberedView_ = nullptr;
};
