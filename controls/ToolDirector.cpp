// The tool director: the tool bar's building, layouts, command routing and
// the combo boxes' unconfirmed choices.
#include "controls/ToolDirector.h"

#include "controls/Constants.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "controls/ToolBarButtons.h"
#include "core/DocumentsProvider.h"
#include "core/ErrorReporter.h"
#include "core/MeridianStatusBar.h"
#include "core/ProgramServices.h"
#include "core/WaitCursor.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/win/Constants.h"

namespace {

// Reads a layout resource into records, applies them to a bar the director builds and deletes, and
// sends the bar's commands to the target or the framework. Reading finishes before the bar is
// touched, so a refused layout leaves the bar as it was. Without a main window there is no bar,
// and the calls that would change it do nothing. The focus notices and the choice command share
// remembered_, savedSelection_ and confirmed_, so they must come in order: focus gained, choice,
// focus lost.
constexpr uint16_t kLayoutEnd = 0xFFFF;
constexpr size_t kRecordBytes = 12;
constexpr uint32_t kButtonCommandWord = 1;  // the word a picture button's command goes with

// Suppresses the status bar's drawing while it lives.
class cQuietStatusBar {
public:
    // Keeps the earlier value, so nested suppression works: if drawing was already suppressed, the
    // destructor puts back that value and does not switch drawing on. The status bar must outlive
    // this object, which writes to it again at the end.
    cQuietStatusBar()
    {
        if (cProgramServices* services = GetProgramServices())
            bar_ = services->GetStatusBar();
        if (bar_)
            old_ = bar_->GetSuppress(), bar_->SetSuppress(1);
    }
    ~cQuietStatusBar()
    {
        if (bar_)
            bar_->SetSuppress(old_);
    }
    // A copy would restore the old value a second time, possibly while another object still needs
    // the bar quiet.
    cQuietStatusBar(const cQuietStatusBar&) = delete;
    cQuietStatusBar& operator=(const cQuietStatusBar&) = delete;

private:
    cMeridianStatusBar* bar_ = nullptr;
    uint16_t old_ = 0;
};

cMeridianStatusBar* StatusBar()
{
    cProgramServices* services = GetProgramServices();
    return services ? services->GetStatusBar() : nullptr;
}

// Goes through int16_t so that the sign survives the widening: 0xFFFC becomes -4, not 65532.
int32_t Signed(uint16_t word)
{
    return int16_t(word);
}

}  // namespace

cToolBarLayout ReadToolBarLayout(const cModule& module, uint16_t number)
{
    const cResourceBlock block(module, ResourceType::kToolLayout, number);
    cToolBarLayout layout;
    for (size_t at = 0;; at += kRecordBytes) {
        // The id is read alone, before the record's size is checked, because the end record is a
        // single word and the resource may stop right after it.
        const uint16_t id = block.Word(at, "its end record");
        if (id == kLayoutEnd)
            return layout;
        // Eight bytes {18482, 0, 2, 2} have an id, but 0 + 12 exceeds 8, so record 0 is refused
        // here before its fields are read.
        if (at + kRecordBytes > block.Size())
            block.Refuse("record " + std::to_string(layout.size()) + " is cut short");
        ToolBarLayoutItem item;
        item.id = id;
        // A kLayoutKept bit set in the resource must not reach the bar; flags of 0x8001 come out
        // as kLayoutSelected alone.
        item.flags = uint16_t(block.Word(at + 2, "a record") & ~kLayoutKept);
        item.x = Signed(block.Word(at + 4, "a record"));
        item.y = Signed(block.Word(at + 6, "a record"));
        item.width = Signed(block.Word(at + 8, "a record"));
        item.height = Signed(block.Word(at + 10, "a record"));
        // A negative width counts as damage only beside a positive height: -16 by 26 is refused,
        // while -1 by 0 passes.
        if (item.height > 0 && item.width < 0)
            block.Refuse("record " + std::to_string(layout.size()) + " gives control " + std::to_string(id) +
                         " a negative width");
        layout.push_back(item);
    }
}

void ActivateDatabaseWindow()
{
    cProgramServices* services = GetProgramServices();
    cAppDatabaseDoc* database = services ? services->GetCurrentDatabase() : nullptr;
    if (cWindow* window = database ? database->GetWindow() : nullptr)
        window->Activate();
}

void ShowToolStatusText(const char* text)
{
    if (cMeridianStatusBar* bar = StatusBar())
        bar->SetPane1Text(cString(text));
}

uint16_t PassToDocument(cHandler* handler, uint16_t command, cObject* source, uint32_t value)
{
    // The database is looked up after the command has run, so a command that changes the current
    // database gives the focus to the new one's window. A null handler still leads to the
    // activation.
    const uint16_t answer = handler ? handler->DoCommand(command, source, value) : 0;
    ActivateDatabaseWindow();
    return answer;
}

// ---- The director ---------------------------------------------------------------

cToolDirector::cToolDirector(cApplication& application, const cModule& resources, uint16_t toolBarId,
                             cFrameWindow* mainWindow)
    : application_(application),
      mainWindow_(mainWindow ? mainWindow : application.GetMainWindow()),
      resources_(resources),
      toolBarId_(toolBarId)
{
    // Comes last because it uses the members set above. If it throws, this class's destructor does
    // not run, so CreateToolBar has to delete what it built itself.
    CreateToolBar();
}

cToolDirector::~cToolDirector()
{
    // With no box remembered, a focus notice that arrives while the bar is being deleted cannot
    // set the selection of a box in it.
    remembered_ = nullptr;
    delete toolBar_;
}

// The bar docks along the top of the main window's client area.
void cToolDirector::CreateToolBar()
{
    cFrameWindow* frame = mainWindow_;
    // mainWindow_ is set once, in the constructor, so a director made without a window stays
    // without a bar.
    if (!frame)
        return;
    cWaitCursor wait;
    cView* built = BuildViewTemplate(*frame, *this, &resources_, toolBarId_);
    toolBar_ = dynamic_cast<cToolBar*>(built);
    if (!toolBar_) {
        delete built;
        throw cWindowCreationException();
    }
    toolBar_->SetId(toolBarId_);
    toolBar_->SetToolDirector(this);
    toolBar_->SetSizing(kSizeStretch, kSizeDockNear);
    HideAllControls();
    frame->ArrangeClient();
}

void cToolDirector::ShowToolBar(uint16_t)
{
    if (toolBar_)
        toolBar_->Show();
}

void cToolDirector::ApplyLayout(cToolBarLayout layout)
{
    if (!toolBar_)
        return;
    // Lasts until the function returns, so drawing is also restored when SetLayout throws.
    cQuietStatusBar quiet;
    toolBar_->SetLayout(std::move(layout));
}

void cToolDirector::ClearToolBar()
{
    if (toolBar_)
        toolBar_->Clear();
}

void cToolDirector::HideControl(uint16_t id)
{
    if (toolBar_)
        toolBar_->HideControl(id);
}

void cToolDirector::HideAllControls()
{
    if (toolBar_)
        toolBar_->HideAllControls();
    // Zero stands for no loaded layout. Without it, cAppToolBar::SetLayout would skip a request
    // for the layout that was in force before the controls were hidden.
    layoutNumber_ = 0;
}

void cToolDirector::SetToolBarFrame(const cRect& frame, bool redraw)
{
    if (toolBar_)
        toolBar_->SetFrame(frame, redraw);
}

void cToolDirector::MoveToolBar(int32_t x, int32_t y, bool redraw)
{
    if (toolBar_)
        toolBar_->Move(x, y, redraw);
}

void cToolDirector::EnableControl(uint16_t id, uint16_t enable)
{
    cQuietStatusBar quiet;
    if (cView* control = FindControl(id))
        control->Enable(enable != 0);
}

void cToolDirector::LoadLayout(uint16_t number)
{
    // Comes before the number is stored: if the reading throws, layoutNumber_ still names the
    // earlier layout.
    ApplyLayout(ReadToolBarLayout(resources_, number));
    layoutNumber_ = number;
}

void cToolDirector::SetControlValue(uint16_t id, int16_t value)
{
    if (auto* item = dynamic_cast<cToolBarItem*>(FindControl(id)))
        item->SetSelection(value);
}

cView* cToolDirector::FindControl(uint16_t id) const
{
    return toolBar_ ? toolBar_->GetChild(id) : nullptr;
}

// ---- Commands -------------------------------------------------------------------

uint16_t cToolDirector::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdControlChoice) {
        auto* box = dynamic_cast<cToolBarComboBox*>(source);
        if (!box)
            return 1;
        if (box->IsEscapePending()) {
            // A flag left pending would make the box's next real choice count as an Escape too.
            // NoteFocusLost is called by hand to put the selection back, and it also forgets the
            // box, so a later focus notice finds nothing to undo.
            box->ClearEscape();
            box->ShowDropDown(false);
            NoteFocusLost(box);
            ActivateDatabaseWindow();
            return 1;
        }
        command = box->GetCommand();
        // Must be set before the command goes out: passing it on activates the database window,
        // and the focus loss that follows would otherwise undo the choice.
        if (box == remembered_)
            confirmed_ = true;
    } else if (command == kCmdControlActivity) {
        return 1;
    }
    // With a target, 0x0200 goes to the framework, while 0x0102 and 0x4807 go to the target.
    // Without one, all three go to the framework.
    if ((command < kFirstDocumentCommand && command != kCmdClose) || !target_)
        return cDirector::DoCommand(command, source, value);
    ClearStatusText();
    return PassToDocument(target_, command, source, value);
}

void cToolDirector::UpdateCommands(cCommandState& target)
{
    // There is no split by command number here: a target is asked about the framework's commands
    // as well.
    if (target_)
        target_->UpdateCommands(target);
    else
        cDirector::UpdateCommands(target);
}

void cToolDirector::ButtonPressed(cView* control)
{
    if (auto* picture = dynamic_cast<cBitmapButton*>(control))
        DoCommand(picture->GetCommand(), this, kButtonCommandWord);
}

void cToolDirector::NoteFocusGained(cView* view)
{
    // When the focus moves from one box to another, the first box's loss must be noted before
    // this, because its saved selection is overwritten here.
    if (auto* box = dynamic_cast<cToolBarComboBox*>(view)) {
        remembered_ = box;
        savedSelection_ = box->GetSelection();
        confirmed_ = false;
    } else {
        PutBackUnconfirmedChoice();
    }
    cDirector::NoteFocusGained(view);
}

void cToolDirector::NoteFocusLost(cView* view)
{
    if (view && view == remembered_)
        PutBackUnconfirmedChoice();
    cDirector::NoteFocusLost(view);
}

void cToolDirector::PutBackUnconfirmedChoice()
{
    if (remembered_ && !confirmed_)
        remembered_->SetSelection(savedSelection_);
    // Forgotten whether or not it was put back, so the second notice of the same focus change does
    // nothing.
    remembered_ = nullptr;
}

void cToolDirector::ShowStatusText(const char* text)
{
    ShowToolStatusText(text);
}

void cToolDirector::ClearStatusText()
{
    if (cMeridianStatusBar* bar = StatusBar())
        bar->ClearPane1();
}

void cToolDirector::ShowControlHelp(const cView& control)
{
    std::string text;
    // A control without a string leaves the status line's text as it is.
    if (resources_.FindString(int16_t(toolBarId_), control.GetId(), text))
        ShowStatusText(text.c_str());
}

// ---- The application's side ------------------------------------------------------

cToolBarItem* cAppToolBar::FindItem(uint16_t id)
{
    return dynamic_cast<cToolBarItem*>(director_->FindControl(id));
}

// A damaged layout is reported and the bar keeps the one it shows.
void cAppToolBar::SetLayout(uint16_t layout)
{
    if (layout == director_->GetLayoutNumber())
        return;
    // A refusal leaves the layout number unchanged, so asking for the same damaged layout again
    // tries and reports it again.
    try {
        director_->LoadLayout(layout);
    } catch (const cException& failure) {
        ReportException(failure);
    }
}
