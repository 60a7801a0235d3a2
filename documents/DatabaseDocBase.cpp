// The database document's mode document and current view, and the switch
// between mode documents.
#include "documents/DatabaseDocBase.h"

#include "core/ControlsProvider.h"
#include "core/ProgramServices.h"
#include "core/SystemChecks.h"
#include "core/WaitCursor.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/MeridianViewDoc.h"
#include "documents/Protected.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Handler.h"
#include "platform/ksscl/Window.h"

#include <map>
#include <utility>

namespace {

// Command states kept apart from the menu: what the handlers set, read back
// (a command nobody enabled is disabled).
class cCommandStates : public cCommandState {
public:
    // A flag of 0 records the command as disabled, so the last call for a command decides its
    // state.
    void Enable(uint16_t command, uint16_t flag = 1) override { enabled_[command] = flag != 0; }
    void Disable(uint16_t command) override { enabled_[command] = false; }
    void SetChecked(uint16_t command, bool checked) override { checked_[command] = checked; }
    bool IsEnabled(uint16_t command) const override { return Read(enabled_, command); }
    bool IsChecked(uint16_t command) const override { return Read(checked_, command); }

private:
    // Looks up without inserting: a command no handler touched has no entry and reads false, for
    // enabled and checked alike.
    static bool Read(const std::map<uint16_t, bool>& states, uint16_t command)
    {
        const auto found = states.find(command);
        return found != states.end() && found->second;
    }

    std::map<uint16_t, bool> enabled_;
    std::map<uint16_t, bool> checked_;
};

// The tool bar's mode buttons are enabled as the view enables their
// commands on the menu.
void EnableModeButtons(cMeridianViewDoc& view, cAppToolDirector* toolBar)
{
    if (!toolBar)
        return;
    cCommandStates states;
    view.UpdateCommands(states);
    // Relies on the mode numbers being consecutive and on each button's command being kCmdModeBase
    // plus its mode number.
    for (uint16_t mode = kModeRecordEntry; mode <= kModeReportDesign; ++mode) {
        const auto command = uint16_t(kCmdModeBase + mode);
        toolBar->EnableControl(command, states.IsEnabled(command));
    }
}

}  // namespace

cDatabaseDocBase::cDatabaseDocBase(cDocument* parent, uint16_t word1, uint16_t word2)
    : cDocument(parent, nullptr, word1, word2)
{
}

cDatabaseDocBase::~cDatabaseDocBase()
{
    // Does nothing when a derived destructor has already released the document. Derived members
    // are gone by now, so a mode document that uses them must be released earlier.
    ReleaseModeDocument();
}

// The document is closed while it is still the mode document.
void cDatabaseDocBase::ReleaseModeDocument()
{
    cMeridianDoc* document = mode_.document;
    if (!document)
        return;
    document->CloseDocument();
    // The exchange empties mode_ before the delete runs, so nothing reached from the document's
    // destructor finds it as the mode document.
    delete std::exchange(mode_, cModeState()).document;
}

// Answers 1 when the mode is current afterwards. The old document stays in place until Install has
// the new one showing, so a refusal at any step leaves the database in its old mode.
uint16_t cDatabaseDocBase::SwitchTo(cDatabaseMode mode, const cModeBuilder& build, uint16_t show,
                                    const cModePreparation& prepare)
{
    if (InMode(mode) && mode_.document)
        return 1;
    // With no mode document there is nobody to ask. A refusal to close doesn't end the switch
    // here: build is still called, with false, and a switch fails if it returns none.
    const bool mayBuild = !mode_.document || mode_.document->CanClose(0, 1) != 0;
    std::unique_ptr<cMeridianDoc> document;
    RunProtected<cException>([&] { document.reset(build(mayBuild)); });
    const uint16_t result = document ? Install(std::move(document), mode, show, prepare) : 0;
    // The old document was asked to close but remains current, so it checks its state again.
    if (!result && mode_.document)
        mode_.document->ValidateState();
    return result;
}

uint16_t cDatabaseDocBase::Install(std::unique_ptr<cMeridianDoc> document, cDatabaseMode mode, uint16_t show,
                                   const cModePreparation& prepare)
{
    // Copied because InstallModeDoc overwrites mode_ and the view fields; giveUp puts these copies
    // back, and the old document is closed through this one.
    const cModeState previous = mode_;
    cMeridianViewDoc* previousView = currentView_;
    cWindow* previousWindow = viewWindow_;
    bool opened = false;
    // The new document goes again, and the old one stays current, whether
    // a step refuses or throws.
    auto giveUp = [&] {
        mode_ = previous;
        currentView_ = previousView;
        viewWindow_ = previousWindow;
        if (opened)
            document->CloseDocument();
    };
    try {
        opened = document->OpenDocument() != 0;
        // The order matters: preparation needs an opened document and must finish before the view
        // is shown. Until release below, the unique_ptr deletes the new document on every failure.
        if (!opened || !Prepared(*document, prepare) || !InstallModeDoc(document.get(), ModeNumber(mode), show)) {
            giveUp();
            return 0;
        }
    } catch (...) {
        giveUp();
        throw;
    }
    document.release();
    // The old document closes only now, when mode_ and currentView_ name the new one. A
    // DetachViewDoc call for an old view therefore returns early and leaves the new menus and tool
    // bar alone.
    if (const std::unique_ptr<cMeridianDoc> old{previous.document})
        old->CloseDocument();
    return 1;
}

bool cDatabaseDocBase::Prepared(cMeridianDoc& document, const cModePreparation& prepare)
{
    // Without a preparation the answer is true. With one it starts as false, so an exception
    // counts as a refusal.
    bool prepared = !prepare;
    if (prepare)
        RunProtected<cException>([&] { prepared = prepare(document); });
    return prepared;
}

uint16_t cDatabaseDocBase::InstallModeDoc(cMeridianDoc* document, uint16_t mode, uint16_t show)
{
    // A missing active document, or one that is no view document, casts to null and is refused
    // before mode_ changes.
    if (!ShowViewDoc(dynamic_cast<cMeridianViewDoc*>(document->GetActiveDocument()), show))
        return 0;
    mode_ = cModeState{ModeOf(mode), document};
    return 1;
}

uint16_t cDatabaseDocBase::ShowViewDoc(cMeridianViewDoc* view, uint16_t install)
{
    cWaitCursor wait;
    // A shortage is only a warning here: the user decides what to close.
    if (const auto* program = ProgramServicesOf(GetApplication()))
        WarnLowResources(program->GetProgram());
    if (!view)
        return 0;
    cWindow* window = view->GetWindow();
    if (!window)
        window = view->OpenWindow(window_, 1);
    if (!window)
        return 0;
    // Set only once a window exists, so the earlier refusals leave the previous view current.
    viewWindow_ = window;
    currentView_ = view;
    // With install 0 the view becomes current, but menus, command target and window visibility
    // stay as they were.
    if (install) {
        InstallDocumentUI(view);
        if (cApplication* application = GetApplication())
            application->SetCurrentTarget(view);
        window->Show(uint16_t(1));
        view->ActivateWindow();
    }
    return 1;
}

uint16_t cDatabaseDocBase::HideCurrentView()
{
    if (!currentView_)
        return 1;
    if (viewWindow_)
        viewWindow_->Close();
    viewWindow_ = nullptr;
    // Forgetting the menu and tool bar documents makes the next UpdateMenuBar and UpdateToolBar do
    // their work even if the same view returns, as after a preview.
    cDocumentServices& services = DocumentServices();
    services.SetMenuDocument(nullptr);
    services.SetToolBarDocument(nullptr);
    return 1;
}

uint16_t cDatabaseDocBase::ActivateModeView(cMeridianDoc* document)
{
    if (!document || !HideCurrentView())
        return 0;
    return ShowViewDoc(dynamic_cast<cMeridianViewDoc*>(document->GetActiveDocument()), 1);
}

void cDatabaseDocBase::DetachViewDoc(cMeridianViewDoc* view)
{
    // A view that has already been replaced must not clear its successor's target, menus and tool
    // bar.
    if (!view || view != currentView_)
        return;
    currentView_ = nullptr;
    viewWindow_ = nullptr;
    if (cApplication* application = GetApplication())
        application->SetCurrentTarget(nullptr);
    cDocumentServices& services = DocumentServices();
    services.SetMenuDocument(nullptr);
    services.SetToolBarDocument(nullptr);
}

void cDatabaseDocBase::InstallDocumentUI(cMeridianViewDoc* view)
{
    UpdateMenuBar(view);
    UpdateToolBar(view);
    UpdateStatusBar(view);
}

void cDatabaseDocBase::UpdateMenuBar(cMeridianViewDoc* view)
{
    cDocumentServices& services = DocumentServices();
    if (services.GetMenuDocument() == view)
        return;
    cMenuManager* menus = services.GetMenuManager();
    view->UpdateMenus(menus);
    services.InstallMenus(menus);
    services.SetMenuDocument(view);
    view->MenusInstalled(menus);
}

void cDatabaseDocBase::UpdateToolBar(cMeridianViewDoc* view)
{
    cDocumentServices& services = DocumentServices();
    if (services.GetToolBarDocument() == view)
        return;
    // A set of 0 means the view names none and gets the default layout.
    const uint16_t set = view->GetToolBarSet();
    services.SelectToolBarLayout(set ? set : kToolDefaultLayout);
    services.SetToolBarDocument(view);
    view->UpdateToolBar(services.GetToolDirector());
    EnableModeButtons(*view, services.GetToolDirector());
}

void cDatabaseDocBase::UpdateStatusBar(cMeridianViewDoc* view)
{
    view->UpdateStatusBar(DocumentServices().GetStatusBar());
}

uint16_t cDatabaseDocBase::BeginPreview(cMeridianViewDoc* preview)
{
    preview_ = preview;
    // Taken before ShowViewDoc makes the preview the current view; EndPreview returns to it.
    rememberedView_ = currentView_;
    if (HideCurrentView() && ShowViewDoc(preview, 1))
        return 1;
    preview_ = nullptr;
    rememberedView_ = nullptr;
    return 0;
}

// Call only during a preview: otherwise no view is remembered and the current one would be hidden
// without a replacement. The answer is 0 even when the old view shows again.
uint16_t cDatabaseDocBase::EndPreview()
{
    if (HideCurrentView())
        ShowViewDoc(rememberedView_, 1);
    preview_ = nullptr;
    rememberedView_ = nullptr;
    return 0;
}
