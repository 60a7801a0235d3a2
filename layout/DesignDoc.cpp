// The form design document.
#include "layout/DesignDoc.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "controls/ToolDirector.h"
#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "core/Constants.h"
#include "core/FontDescChooser.h"
#include "core/ErrorReporter.h"
#include "core/MenuManager.h"
#include "core/MeridianStatusBar.h"
#include "core/MessageBox.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/SavedLayout.h"
#include "engine/StringList.h"
#include "engine/Task.h"
#include "layout/ButtonObject.h"
#include "layout/Constants.h"
#include "layout/DesignClipboard.h"
#include "layout/DesignFieldDlg.h"
#include "layout/DesignGrid.h"
#include "layout/DesignGridDialog.h"
#include "layout/DesignPanorama.h"
#include "layout/DesignRulers.h"
#include "layout/DesignToolPane.h"
#include "layout/DisplayField.h"
#include "layout/FieldSelectDlg.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/LayoutServices.h"
#include "layout/PictureFormatDlg.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Cursor.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"
#include "platform/win/Keyboard.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// New objects: black pen and text, no pen width, and no fill, so that a
// box drawn around fields leaves them in sight (a fill colour chosen for
// new objects brings the fill back).
cDrawAttributes NewObjectAttributes()
{
    cDrawAttributes attributes;
    attributes.fillColour = kColourWhite;
    attributes.fillPattern = kPatternHollow;
    attributes.penColour = kColourBlack;
    attributes.textColour = kColourBlack;
    attributes.penWidth = 0;
    return attributes;
}

// Null when there is no program service to ask; the callers then go on with defaults and store
// nothing.
cPreferences* Preferences()
{
    cProgramServices* program = ProgramServicesOf(GetApplication());
    return program ? program->GetPreferences() : nullptr;
}

// Null for no item and also for an item whose layout is not a graphic list. LoadByName relies on
// the second case to turn such an entry down.
cGraphicList* ListOf(const cSavedLayout* item)
{
    return item ? dynamic_cast<cGraphicList*>(item->GetLayout()) : nullptr;
}

std::unique_ptr<cGraphicTool> ToolFor(uint16_t command, cToolOwner* owner)
{
    switch (command) {
    case kCmdTextTool: return std::make_unique<cTextTool>(owner);
    case kCmdFieldTool: return std::make_unique<cDisplayFieldTool>(owner);
    case kCmdButtonTool: return std::make_unique<cButtonTool>(owner);
    case kCmdLineTool: return std::make_unique<cLineTool>(owner);
    case kCmdRectTool: return std::make_unique<cRectTool>(owner);
    case kCmdOvalTool: return std::make_unique<cOvalTool>(owner);
    case kCmdRoundRectTool: return std::make_unique<cRoundRectTool>(owner);
    // A command without a tool of its own gives the select tool, so the result is never null.
    default: return std::make_unique<cSelectTool>(owner);
    }
}

// The tool's cursor resource; 0 for the arrow.
uint16_t CursorFor(uint16_t command)
{
    switch (command) {
    case kCmdFieldTool: return 600;
    case kCmdRectTool: return 601;
    case kCmdRoundRectTool: return 602;
    case kCmdOvalTool: return 603;
    case kCmdTextTool: return 604;
    case kCmdLineTool: return 605;
    case kCmdButtonTool: return 606;
    default: return 0;
    }
}

constexpr int32_t kRulerThickness = 18;
constexpr int32_t kScrollStep = 72;

// Empty when there is no session or the engine returns an error. Copy then puts no identity on the
// clipboard, and Paste treats the clip's fields as another database's.
std::optional<eng::DatabaseIdentity> IdentityOf(const cEngineSession* session)
{
    eng::DatabaseIdentity identity{};
    if (!session || eng::EngGetDatabaseIdentity(session->GetSessionNumber(), identity) != 0)
        return std::nullopt;
    return identity;
}

cClipboard* Clipboard()
{
    cApplication* application = GetApplication();
    return application ? application->GetClipboard() : nullptr;
}

// Takes a text number of kLayoutTextGroup. The refusals that the list's methods return are such
// numbers, which is why DeleteSelection and Arrange can pass them straight on.
void Warn(uint16_t text)
{
    cWarningBox box(nullptr, text, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
}

// Every field is another database's.
class cForeignFields : public cFieldQuestions {
public:
    bool FieldExists(uint16_t) override { return false; }
    bool IsFieldHidden(uint16_t) override { return false; }
};

void LoadGridSettings()
{
    if (const cPreferences* preferences = Preferences())
        DesignGridSettings().Load(*preferences);
}

size_t BoundFieldCount(const cGraphicList& list)
{
    return size_t(list.CollectDisplayFields(true, false)->Count());
}

// The texts of the field programs' check and of the button tool.
enum : uint16_t {
    kTextProgramRefused = 215,         // %1 the field, %2 the reason
    kTextProgramTableRefused = 217,    // a record-entry number or a picture assigned
    kTextNoProgramFields = 224,
    kTextProgramsNotChecked = 231,
    kTextHiddenProgramFields = 232,
    kTextStayForUncheckedFields = 233,  // asked when the designer is left
    kTextProgramReasons = 2150,        // + the engine's check status
    kTextNoScriptsForButton = 37,      // of group kDesignMessageGroup
};
constexpr int16_t kDesignMessageGroup = 2004;
// The engine's check statuses that are no one field's fault.
constexpr uint16_t kCheckNoRecordProgram = 4;
constexpr uint16_t kCheckAssignsPicture = 6;

void WarnWithField(uint16_t text, const char* field, uint16_t reason)
{
    cWarningBox box(nullptr, text, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.GetText().SubstituteParam(1, field);
    // The reasons are stored as consecutive texts, so the status is simply added to the first
    // number: status 3 shows text 2153.
    box.GetText().SubstituteParam(
        2, cString(kLayoutTextGroup, uint16_t(kTextProgramReasons + reason), GetAppResourceModule()).Text());
    box.Run();
}

// A control of the tool bar, when it shows one of that id.
cToolBarItem* ToolBarItem(uint16_t id)
{
    cAppToolDirector* director = DocumentServices().GetToolDirector();
    return director ? director->FindItem(id) : nullptr;
}

// Without preferences the font stays as its constructor made it.
cFont DefaultFont()
{
    cFont font;
    if (const cPreferences* preferences = Preferences())
        preferences->GetDefaultFont(font);
    return font;
}

bool IsPictureField(cEngineDatabase& database, const cDisplayField& field)
{
    // The engine is asked only about fields that show a database field. The type is a word of
    // bits, so the picture bit is masked out rather than the whole value compared.
    return field.ShowsDatabaseField() &&
           (database.GetFieldType(eng::FieldId(field.GetFieldNumber())) & eng::fieldtype::kPicture) != 0;
}

}  // namespace

cDesignDoc::cDesignDoc(cDatabaseDocBase* database, cEngineSession* session)
    : cModeDocument(database, session), tool_(std::make_unique<cSelectTool>(this)), attributes_(NewObjectAttributes()),
      currentFont_(DefaultFont())
{
    // The settings are read before the first layout is shown, because SetLayoutList applies them
    // to each list it takes.
    LoadGridSettings();
}

cDesignDoc::cDesignDoc(cMeridianDoc* parent, cEngineSession* session)
    : cModeDocument(parent, session), tool_(std::make_unique<cSelectTool>(this)), attributes_(NewObjectAttributes()),
      currentFont_(DefaultFont())
{
    LoadGridSettings();
}

cDesignDoc::~cDesignDoc()
{
    // The surface may still draw while the window goes: it finds no layout.
    list_ = nullptr;
    // list_ is a borrowed pointer; the layout itself belongs to item_, which goes with the members
    // once this body has ended. The edit target has to be taken back before that.
    AssignEditObject(nullptr);
}

// ---- Opening ---------------------------------------------------------------------

uint16_t cDesignDoc::OpenDocument()
{
    cEngineSession* session = GetSession();
    if (!session)
        return 0;
    const cString defaultName(kStringDefaultLayoutName, GetAppResourceModule());
    // The database's current form, not the layout shown (one just deleted).
    const cCatalogItem* current = cModeDocument::GetFormCatalogItem();
    // Without a current form, or with one that has no name, the default layout's name is tried
    // instead.
    cString name = current ? cString(current->GetName()) : cString();
    if (name.IsEmpty())
        name = defaultName;
    const uint16_t status = LoadByName(0, name.Text());
    if (status == 0)
        return 1;
    // Another user's layout: a new one, or another chosen from the list.
    if (status == eng::status::kLockedByOther)
        return AskAboutLockedLayout() ? NewLayout() : RunLayoutChooser(1, 1);
    // The default form once more, then one made of the fields: never a loop.
    if (name.Compare(defaultName.Text()) != 0 && LoadByName(0, defaultName.Text()) == 0)
        return 1;
    if (NewLayout())
        return 1;
    cWarningBox box(nullptr, kTextLayoutNotOpened, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.GetText().SubstituteParam(1, name.Text());
    box.Run();
    return 0;
}

// True means the user wants a new layout in place of the locked one; false sends OpenDocument to
// the chooser.
bool cDesignDoc::AskAboutLockedLayout()
{
    std::array<char, 256> reason{};
    // The reason is the session's last error text, so it is fetched straight after the failed
    // load, before other engine calls are made. Without a session or a text, a general explanation
    // takes its place.
    if (cEngineSession* session = GetSession())
        session->GetLastErrorText(reason);
    cString why(reason.data());
    if (why.IsEmpty())
        why = cString(kLayoutTextGroup, kTextLayoutLockedUnexplained, GetAppResourceModule());
    cQuestionBox ask(nullptr, kTextLayoutLocked, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup, kBoxYesNo);
    ask.GetText().SubstituteParam(1, why.Text());
    return ask.Run() == kBoxAnswerYes;
}

// Builds a layout from all fields of the database, in the engine's order and with labels, without
// asking the user. Returns 0 when no database is open.
uint16_t cDesignDoc::NewLayout()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return 0;
    std::vector<int16_t> fields;
    for (uint16_t index = 0, count = database->GetFieldCount(); index < count; ++index)
        fields.push_back(int16_t(database->GetFieldIdAt(index)));
    return ShowNewLayout(fields, true);
}

uint16_t cDesignDoc::ChooseNewLayout()
{
    cEngineSession* session = GetSession();
    if (!session)
        return 0;
    // A changed layout is saved or given up first; Cancel keeps it, and
    // the text being typed comes back.
    cSuspendedEditing suspended(list_);
    // This comes before the dialog, so that a user who cancels the question is not asked for
    // fields first.
    if (!QuerySaveChanges(0))
        return 0;
    cLayoutFieldDialog dialog(GetWindow(), session, kTemplateNewLayoutFields, 1);
    if (dialog.Run() != kDialogConfirmed)
        return 0;
    // The guard was made for the old list, which ShowNewLayout is about to replace. It is dropped
    // first so that it does not bring editing back in a list that is gone. The returns above leave
    // it in force.
    suspended.Drop();
    std::vector<int16_t> fields;
    for (const int32_t field : dialog.GetChosenFieldIds())
        fields.push_back(int16_t(field));
    return ShowNewLayout(fields, dialog.GetOptionState() == cLayoutFieldDialog::kOptionChecked);
}

// The new layout is named as new layouts are until it is saved, and the
// layout list shows it under that name at its top meanwhile.
uint16_t cDesignDoc::ShowNewLayout(const std::vector<int16_t>& fields, bool labels)
{
    // The session is used without a test here, so callers must have made sure there is one, as
    // NewLayout and ChooseNewLayout do.
    std::unique_ptr<cGraphicList> layout = BuildDefaultFormLayout(*GetSession(), fields, DefaultFont(), labels);
    if (!layout)
        return 0;
    auto item = std::make_unique<cSavedLayout>(*GetSession());
    item->SetName(cString(kGroupTaskTexts, kTextNewLayoutName, GetAppResourceModule()).Text());
    item->SetLayout(std::move(layout));
    // ShowLayout clears kDocModified, so the flag that marks this layout as unsaved can only be
    // set after it. The layout list is filled in after it too, since it takes the item now shown.
    ShowLayout(std::move(item));
    AddCurrentToLayoutList();
    // Not stored yet: a layout to save.
    SetFlags(GetFlags() | kDocModified);
    return 1;
}

// Answers with the layout on show, and with the base class' form only before one is shown.
// OpenDocument therefore calls the base version by name when it needs the database's current form.
cCatalogItem* cDesignDoc::GetFormCatalogItem()
{
    return item_ ? item_.get() : cModeDocument::GetFormCatalogItem();
}

uint16_t cDesignDoc::CanClose(uint16_t reason, uint16_t ask)
{
    {
        // The guard lives in a scope of its own: if the base class refuses the close, it brings
        // the text being typed back, and if the close goes on, it is dropped.
        cSuspendedEditing suspended(list_);
        if (!cModeDocument::CanClose(reason, ask))
            return 0;
        suspended.Drop();
    }
    // Ends editing before the check below, so that the layout is checked as it stands with the
    // typed text taken in.
    if (list_)
        list_->EndEditing();
    // A form whose programs do not check is left only when the user says so.
    if (!ask || IsFormDesigner() != 1 || CheckLayoutFields())
        return 1;
    cQuestionBox stay(nullptr, kTextStayForUncheckedFields, kLayoutTextGroup, kProgramCaptionString,
                      kPlainStringGroup, kBoxYesNo);
    // The question is whether to stay, so Yes gives 0, which refuses the close, and No lets the
    // document go with its programs unchecked.
    return stay.Run() == kBoxAnswerYes ? 0 : 1;
}

// Returns 0 on success, kLoadCancelled when the user keeps the changed layout, and otherwise the
// engine's status. The layout on show is replaced only after the new one has been read and found
// usable.
uint16_t cDesignDoc::LoadByName(uint16_t key, const char* name)
{
    cEngineSession* session = GetSession();
    if (!session || !name)
        return eng::status::kNoCatalogEntry;
    // A changed layout is saved or given up first; Cancel keeps it.
    if (!QuerySaveChanges(0))
        return kLoadCancelled;
    // Reads into a new item, so a failed read leaves item_ and list_ as they were.
    auto item = std::make_unique<cSavedLayout>(*session);
    const eng::Status status = item->ReadFromCatalog(name, key, 0);
    if (status != 0)
        return status;
    // An entry that holds no graphic list is reported as if it did not exist.
    if (!ListOf(item.get()))
        return eng::status::kNoCatalogEntry;
    ShowLayout(std::move(item));
    return 0;
}

// The one way a loaded or new layout comes on show. It replaces the item and everything derived
// from it: name, task, list, undo record and the field flags. The item must not be null.
void cDesignDoc::ShowLayout(std::unique_ptr<cSavedLayout> item)
{
    // This lets go of the former item and its layout, while list_ and task_ still refer to them
    // until replaced below. Code added in between must not use either.
    item_ = std::move(item);
    layoutName_ = cString(item_->GetName().c_str());
    task_ = std::make_unique<cDesignTask>(nullptr, *GetSession(), *item_);
    SetLayoutList(ListOf(item_.get()));
    // The undo record starts again with the layout as loaded, so undoing cannot lead back into the
    // layout shown before.
    undo_.Clear();
    if (list_)
        undo_.TakeList(*list_);
    pastePoint_ = {-1, -1};
    // A layout just read has nothing to save. ShowNewLayout sets the flag again for one that is
    // not stored yet.
    SetFlags(GetFlags() & ~kDocModified);
    // The first flag makes the next program dialog or check resolve the engine texts anew; the
    // second makes the next save check the programs.
    fieldsBound_ = false;
    fieldsChecked_ = false;
    if (list_)
        ShowProgramViewOf(*list_);
}

// Connects the list with the grid, the document and the surface. It runs for a new layout, after
// an undo, and once more from BuildWindow with the same list, because a layout may be loaded
// before there is a surface to attach. It does not take ownership.
void cDesignDoc::SetLayoutList(cGraphicList* list)
{
    list_ = list;
    AssignEditObject(list);
    if (!list)
        return;
    DesignGridSettings().ApplyTo(*list);
    list->SetDocument(this);
    // The undo record keeps the layout without the text that went.
    list->SetEmptiedTextNotice([this] { SelectionChanged(); });
    if (surface_) {
        list->AttachPane(surface_);
        list->Recompute();
        surface_->Invalidate();
    }
}

// ---- The window ------------------------------------------------------------------

cWindow* cDesignDoc::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    surface_ = MakeSurface(*window, window->GetBounds());
    surface_->SetSizing(kSizeStretch, kSizeStretch);
    surface_->SetAxisStep(kScrollStep, 0);
    surface_->SetAxisStep(kScrollStep, 1);
    SetModePanorama(surface_);
    // Without a resource module there is no tool pane, and LayoutRulers and SelectTool both allow
    // for that.
    if (const cModule* resources = GetAppResourceModule())
        toolPane_ = std::make_unique<cDesignToolPane>(*window, *this, *resources);
    // Needs the tool pane in place, since the rulers and the surface start to the right of it.
    LayoutRulers(*window);
    // The list was set before the surface existed, so it is set again here to be attached and
    // measured.
    SetLayoutList(list_);
    return window;
}

cDesignPanorama* cDesignDoc::MakeSurface(cWindow& window, const cRect& frame)
{
    return new cDesignPanorama(&window, frame, *this);
}

// Divides the window between tool pane, rulers and surface, and creates or removes the rulers as
// the settings ask. With a pane 60 wide and rulers shown, the surface starts 78 from the left and
// 18 from the top; without rulers it starts at 60 and 0.
void cDesignDoc::LayoutRulers(cWindow& window)
{
    if (!surface_)
        return;
    cRect bounds = window.GetBounds();
    if (toolPane_)
        bounds.left += toolPane_->GetWidth();
    const bool show = DesignGridSettings().showRulers != 0;
    const int32_t inset = show ? kRulerThickness : 0;
    // Both rulers are made and deleted together, so testing the horizontal one answers for the
    // pair.
    if (show && !horizontalRuler_) {
        horizontalRuler_ = new cRulerPane(&window, {bounds.left + inset, bounds.top, bounds.right, bounds.top + inset},
                                          *surface_, false);
        horizontalRuler_->SetSizing(kSizeStretch, kSizeFixed);
        verticalRuler_ = new cRulerPane(&window, {bounds.left, bounds.top + inset, bounds.left + inset, bounds.bottom},
                                        *surface_, true);
        verticalRuler_->SetSizing(kSizeFixed, kSizeStretch);
    } else if (!show && horizontalRuler_) {
        // The exchange clears the member before the ruler is deleted, so nothing that runs during
        // the deletion finds a pointer to it.
        delete std::exchange(horizontalRuler_, nullptr);
        delete std::exchange(verticalRuler_, nullptr);
    }
    surface_->SetFrame({bounds.left + inset, bounds.top + inset, bounds.right, bounds.bottom});
}

uint16_t cDesignDoc::RunRulersAndGridsDialog()
{
    cRulersAndGridsDialog dialog(GetWindow(), DesignGridSettings());
    if (dialog.Run() != kDialogConfirmed)
        return 0;
    // The settings are one shared record. Assigning to it changes what later SetLayoutList calls
    // apply, while the open layout and the rulers have to be told separately below.
    DesignGridSettings() = dialog.GetValues();
    if (cPreferences* preferences = Preferences())
        DesignGridSettings().Store(*preferences);
    if (list_)
        DesignGridSettings().ApplyTo(*list_);
    if (cWindow* window = GetWindow())
        LayoutRulers(*window);
    InvalidateRulers();
    if (surface_)
        surface_->Invalidate();
    return 1;
}

cPanorama* cDesignDoc::GetDesignSurface()
{
    return surface_;
}

void cDesignDoc::GetNameString(cString& name) const
{
    name = layoutName_;
}

// ---- Changes ---------------------------------------------------------------------

void cDesignDoc::LayoutChanged()
{
    // Call this after a change has been made, not before: Record is given the list as it now is.
    SetFlags(GetFlags() | kDocModified);
    // A passed check holds only for the layout it was made on, so each change makes the next save
    // check again.
    fieldsChecked_ = false;
    if (list_)
        undo_.Record(*list_);
}

// Renews the undo record's view of the list without marking the document modified or asking for a
// new check, since a selection is not a change to save.
void cDesignDoc::SelectionChanged()
{
    if (list_)
        undo_.TakeList(*list_);
}

void cDesignDoc::InvalidateRulers()
{
    for (cRulerPane* ruler : {horizontalRuler_, verticalRuler_})
        if (ruler)
            ruler->Invalidate();
}

// Brings the tool bar's font controls, the attributes and the surface in line with the selection.
// It records nothing, so callers that changed objects call LayoutChanged as well.
void cDesignDoc::ShowSelectionState()
{
    ShowSelectionFont();
    ShowAttributes();
    if (surface_)
        surface_->Invalidate();
}

void cDesignDoc::DeleteSelection()
{
    // With nothing selected it returns early, so no empty step reaches the undo record.
    if (!list_ || list_->CountSelected() == 0)
        return;
    // A nonzero result is the number of the text that explains the refusal. It ends the method
    // before LayoutChanged, so a refused deletion does not mark the document.
    if (const uint16_t refusal = list_->DeleteSelection(IsRestrictedForm())) {
        Warn(refusal);
        return;
    }
    list_->DeleteAuxiliary();
    LayoutChanged();
}

// Uses a display field tool made for this one call, so the tool in hand stays selected. It needs a
// shown layout, as list_ is not tested.
bool cDesignDoc::ChangeField(cGraphicObject& field)
{
    cDisplayFieldTool tool(this);
    if (!tool.CompleteObject(field, 1))
        return false;
    list_->DeleteAuxiliary();
    return true;
}

void cDesignDoc::SelectTool(uint16_t command)
{
    // Taking a drawing tool drops the selection, but going back to the select tool keeps it.
    // SelectAll depends on this, as it switches to the select tool after selecting.
    if (list_ && command != kCmdSelectTool)
        list_->DeselectAll();
    tool_ = MakeTool(command);
    if (toolPane_)
        toolPane_->SelectTool(command);
    if (!surface_)
        return;
    const cModule* resources = GetAppResourceModule();
    // Tools without a cursor of their own have number 0 and get the arrow, and so does each tool
    // when the resources are missing.
    if (const uint16_t cursor = CursorFor(command); cursor && resources)
        surface_->SetPaneCursor(cCursor(*resources, cursor));
    else
        surface_->SetCursorKind(kCursorArrow);
    surface_->Invalidate();
}

std::unique_ptr<cGraphicList> cDesignDoc::ReleaseLayout()
{
    if (!item_)
        return nullptr;
    // From here on the returned pointer owns the layout, so the item has to let go of it on the
    // next line, or it would have two owners. list_ still points to it until SetLayoutList sets
    // another.
    std::unique_ptr<cGraphicList> live(list_);
    item_->AttachLayout(nullptr);
    return live;
}

void cDesignDoc::AdoptLayout(std::unique_ptr<cGraphicList> list)
{
    // Needs an item. Undo gets here only after ReleaseLayout has returned a layout, which it does
    // only when there is one.
    item_->AttachLayout(std::move(list));
}

std::unique_ptr<cGraphicTool> cDesignDoc::MakeTool(uint16_t command)
{
    return ToolFor(command, this);
}

void cDesignDoc::Undo()
{
    if (!list_)
        return;
    // Editing ends first, so that the layout handed to the undo record is not in the middle of a
    // typed text.
    list_->EndEditing();
    // The owner gives the live layout to the undo record, which hands back
    // the one to show.
    std::unique_ptr<cGraphicList> live = ReleaseLayout();
    if (!live)
        return;
    std::unique_ptr<cGraphicList> shown = undo_.Undo(std::move(live));
    // The plain pointer is taken before ownership moves on, because the list still has to be set
    // afterwards.
    cGraphicList* now = shown.get();
    AdoptLayout(std::move(shown));
    // The list handed back is a different object from the one before, so it needs the grid,
    // document and surface connected again.
    SetLayoutList(now);
    SetFlags(GetFlags() | kDocModified);
}

void cDesignDoc::SelectAll()
{
    if (!list_)
        return;
    // The tool in hand says what kind of object is meant; Shift adds them
    // to what is selected.
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    // Having no tool counts as having the select tool, which selects everything.
    switch (tool_ ? tool_->GetToolKind() : uint16_t(kToolKindSelect)) {
    case kToolKindSelect: list_->SelectAll(); break;
    case kToolKindText:
        list_->SelectKind(cObjectKind::Text, extend);
        // Extends in either case: without Shift the first call has replaced the selection with the
        // texts, and the labels must be added to those.
        list_->SelectKind(cObjectKind::FieldLabel, true);
        break;
    case kToolKindDisplayField:
        // SelectDisplayFields has no parameter for extending, so the old selection is dropped here
        // unless Shift is held.
        if (!extend)
            list_->DeselectAll();
        list_->SelectDisplayFields();
        break;
    case kToolKindButton: list_->SelectKind(cObjectKind::Button, extend); break;
    // The remaining tool kinds, such as the shapes, all select the graphics.
    default: list_->SelectGraphics(); break;
    }
    SelectTool(kCmdSelectTool);
    SelectionChanged();
    ShowSelectionState();
}

// Returns whether the command is one of these, not whether it succeeded. A refused command has
// shown its warning and gives true, so that DoCommand does not offer it elsewhere; false lets
// DoCommand try DoArrangeCommand.
bool cDesignDoc::Arrange(uint16_t command)
{
    if (!list_)
        return false;
    // The command may move objects, so the area they covered is kept here for the redraw at the
    // end.
    const cRect before = list_->GetSelectionBounds();
    uint16_t refusal = 0;
    switch (command) {
    case kCmdBringToFront: list_->BringToFront(); break;
    case kCmdSendToBack: list_->SendToBack(); break;
    case kCmdBringForward: list_->BringForward(); break;
    case kCmdSendBackward: list_->SendBackward(); break;
    case kCmdSnapToGrid: list_->SnapSelectionToGrid(); break;
    case kCmdGroup: refusal = list_->GroupSelection(); break;
    case kCmdUngroup: list_->UngroupSelection(); break;
    case kCmdLock: list_->LockSelection(); break;
    case kCmdUnlock: list_->UnlockSelection(); break;
    case kCmdDuplicate: refusal = list_->DuplicateSelection(IsRestrictedForm()); break;
    default: return false;
    }
    if (refusal) {
        Warn(refusal);
        return true;
    }
    LayoutChanged();
    ShowSelectionFont();
    ShowAttributes();
    RedrawSelectionArea(before);
    return true;
}

void cDesignDoc::Copy()
{
    cClipboard* clipboard = Clipboard();
    if (!list_ || !clipboard || list_->CountSelected() == 0)
        return;
    // Locked objects are copied too, and their copies are free to move.
    const uint16_t lockedSelectable = list_->GetLockedSelectable();
    // The list's own setting is changed only around the clone and put back straight after, since
    // it also governs what the user can select.
    list_->SetLockedSelectable(1);
    const std::unique_ptr<cGraphicList> copy = list_->CloneSelection();
    list_->SetLockedSelectable(lockedSelectable);
    // Unlocks the copies only; the originals in the layout keep their locks.
    copy->UnlockSelection();
    // CopyFormats adds the caller's own formats, which travel in the same single transfer as the
    // layout.
    CopyLayoutToClipboard(*clipboard, *copy, IdentityOf(GetSession()), CopyFormats(*clipboard));
}

void cDesignDoc::Paste()
{
    cClipboard* clipboard = Clipboard();
    if (!list_ || !clipboard)
        return;
    // The layout format wins over all others. Text and pictures are looked at only when it is
    // absent, so a copy made by a designer, which carries those too, is pasted as objects.
    if (!clipboard->IsAvailable(LayoutClipFormat(*clipboard))) {
        PasteForeign(*clipboard);
        return;
    }
    cPastedLayout pasted = PasteLayoutFromClipboard(*clipboard, IdentityOf(GetSession()));
    if (pasted.refused)
        Warn(kTextClipRefused);
    if (!pasted.list)
        return;
    // There are three cases: a restricted form takes no display fields at all, fields from another
    // or an unknown database are validated as foreign, and those of this database are validated
    // against its present fields.
    if (IsRestrictedForm()) {
        if (pasted.list->DropDisplayFields())
            Warn(kMessageNoFieldCopies);
    } else if (!pasted.sameDatabase) {
        // The count is taken before and after the validation, so the warning appears only if
        // something was lost: a clip of plain boxes has 0 both times and is pasted without a word.
        const size_t fields = BoundFieldCount(*pasted.list);
        cForeignFields foreign;
        pasted.list->ValidateDisplayFields(foreign);
        if (BoundFieldCount(*pasted.list) != fields)
            Warn(kTextForeignFieldsLeftOut);
    } else if (cEngineDatabase* database = GetSession()->GetDatabase()) {
        // The session needs no test on this path: sameDatabase is true only when IdentityOf
        // returned an identity, and that takes a session.
        cDatabaseFields fields(*database);
        pasted.list->ValidateDisplayFields(fields);
    }
    // Leaving out the fields may have emptied the clip. Its head is then null or the tail
    // sentinel, and the paste ends before the layout or the undo record is touched.
    if (!pasted.list->GetHead() || pasted.list->GetHead() == pasted.list->GetTailSentinel())
        return;
    list_->EndEditing();
    list_->PasteList(std::move(pasted.list));
    PlacePastedObjects();
    list_->Recompute();
    LayoutChanged();
    ShowSelectionState();
}

void cDesignDoc::PasteForeign(cClipboard& clipboard)
{
    std::unique_ptr<cGraphicObject> object = PasteForeignObject(clipboard, *list_, currentFont_);
    if (!object)
        return;
    list_->EndEditing();
    // The new object ends up as the only one selected, as after other pastes, before it is placed.
    list_->DeselectAll();
    // Append takes the ownership away, so the plain pointer is kept to select the object
    // afterwards.
    cGraphicObject* added = object.get();
    list_->Append(std::move(object));
    added->Select();
    PlacePastedObjects();
    list_->Recompute();
    LayoutChanged();
    ShowSelectionState();
}

void cDesignDoc::RunFontDialog()
{
    if (!list_)
        return;
    cFont font = GetShownFont();
    cDrawAttributes selection;
    // The dialog starts with the selection's text colour if the list can name one, and otherwise
    // with the colour that new texts take.
    const uint32_t colour = list_->CountSelected() > 0 && list_->GetSelectionAttributesOnly(selection)
                                ? selection.textColour
                                : attributes_.textColour;
    cFontDescChooser chooser(GetWindow(), nullptr, &font);
    chooser.SetColor(colour);
    if (!DocumentServices().ChooseFont(this, chooser))
        return;
    const uint32_t chosen = chooser.GetColor();
    // The font is captured by reference, which works because ChangeFont calls one of the two
    // functions before it returns and keeps neither.
    ChangeFont(
        [&font, chosen](cGraphicList& list) {
            list.SetSelectionFont(font);
            list.SetSelectionTextColor(chosen);
        },
        [this, &font, chosen](cFont& current) {
            current = font;
            attributes_.textColour = chosen;
        });
}

// Fills the tool bar's face and size lists once per document; items already made stop a second
// run. The document owns the items and the lists get plain pointers to them, so CloseDocument must
// empty the lists before the items go.
void cDesignDoc::FillFontBoxes()
{
    cDocumentServices& services = DocumentServices();
    cOwnerDrawItemList* faces = services.GetToolBarList(kCmdFontFaceList);
    cOwnerDrawItemList* sizes = services.GetToolBarList(kCmdFontSizeList);
    if (!faces || !sizes || !faceItems_.empty())
        return;
    const auto fill = [](cOwnerDrawItemList& box, auto& items) {
        box.Empty();
        for (const auto& item : items)
            box.AddItem(item.get());
        box.Redraw(1);
    };
    for (const cString& face : cFont::GetFaceNames())
        faceItems_.push_back(std::make_unique<cOwnerDrawStrObject>(face.Text()));
    // One item for each size without gaps, so that an item's index is its size less 4.
    // ShowSelectionFont counts on that.
    for (int16_t points = kSmallestListedPointSize; points <= kLargestListedPointSize; ++points)
        sizeItems_.push_back(std::make_unique<cOwnerDrawStrObject>(std::to_string(points).c_str()));
    fill(*faces, faceItems_);
    fill(*sizes, sizeItems_);
}

cString cDesignDoc::GetFirstPrinterFace() const
{
    cString face;
    // Empty until FillFontBoxes has run.
    if (!faceItems_.empty())
        faceItems_.front()->GetText(face);
    return face;
}

void cDesignDoc::ShowSelectionFont()
{
    cDocumentServices& services = DocumentServices();
    cOwnerDrawItemList* faces = services.GetToolBarList(kCmdFontFaceList);
    cOwnerDrawItemList* sizes = services.GetToolBarList(kCmdFontSizeList);
    // Empty items mean this document has not filled the boxes, so there is nothing of its own to
    // select in them.
    if (!faces || !sizes || faceItems_.empty())
        return;
    const cFont font = GetShownFont();
    faces->SetSelection(FaceItemFor(*faces, font.GetFace()));
    // Sizes past either end of the list show its nearest end.
    const int32_t points = cFont::PixelsToPoints(font.GetPixelHeight());
    // A size becomes its index: 12 points select item 8, while 2 points would give -2 and are held
    // at item 0. The upper limit cannot fall below 0, since the sizes are filled together with the
    // faces.
    sizes->SetSelection(std::clamp<int32_t>(points - kSmallestListedPointSize, 0, int32_t(sizeItems_.size()) - 1));
    for (const auto& [command, bit] : {std::pair{kCmdStyle1, kFontBold}, std::pair{kCmdStyle2, kFontItalic},
                                       std::pair{kCmdStyle4, kFontUnderline}})
        if (cToolBarItem* button = ToolBarItem(command))
            button->SetState(font.GetStyle() & bit ? 1 : 0);
    // Plain stands pressed while none of the three is on.
    if (cToolBarItem* plain = ToolBarItem(kCmdStylePlain))
        plain->SetState(font.GetStyle() & (kFontBold | kFontItalic | kFontUnderline) ? 0 : 1);
}

// Returns the index of the face in the box and adds a face that is missing, so that a layout using
// a font not installed here still shows its name. An empty face selects nothing.
int32_t cDesignDoc::FaceItemFor(cOwnerDrawItemList& faces, const cString& face)
{
    if (face.IsEmpty())
        return cOwnerDrawItemList::kNone;
    const auto compare = [&face](const auto& item) { return item->Text().Compare(face.Text(), kCompareIgnoreCase); };
    // Looks through all items for an equal name, ignoring case, before anything is inserted, so a
    // face does not appear twice even if the list is not strictly sorted.
    for (size_t i = 0; i < faceItems_.size(); ++i)
        if (compare(faceItems_[i]) == 0)
            return int32_t(i);
    size_t at = 0;
    // Finds the first item that does not sort before the face. Among Arial, Courier and Times,
    // Georgia passes the first two and is inserted at 2.
    while (at < faceItems_.size() && compare(faceItems_[at]) < 0)
        ++at;
    // The item goes into faceItems_ and the box at the same position, because the indexes returned
    // here serve for both.
    faceItems_.insert(faceItems_.begin() + std::ptrdiff_t(at), std::make_unique<cOwnerDrawStrObject>(face.Text()));
    faces.InsertItem(int32_t(at), faceItems_[at].get());
    return int32_t(at);
}

void cDesignDoc::TakeFontFromToolBar()
{
    const cString face = DocumentServices().GetToolBarChoice(kCmdFontFaceList);
    // An empty choice leaves the fonts as they are.
    if (!face.IsEmpty())
        SetSelectionFontFace(face.Text());
}

void cDesignDoc::TakeSizeFromToolBar()
{
    if (const int16_t points = ToolBarPointSize())
        SetSelectionFontPoints(points);
}

// Returns 0 for a choice that cannot be used: atoi gives 0 for text without a number, and sizes
// outside the listed range, such as 3, are turned down too. TakeSizeFromToolBar does nothing on 0.
int16_t ToolBarPointSize()
{
    const int32_t points = std::atoi(DocumentServices().GetToolBarChoice(kCmdFontSizeList).Text());
    return points >= kSmallestListedPointSize && points <= cDesignDoc::kLargestListedPointSize
               ? int16_t(points)
               : 0;
}

cMenuManager* cDesignDoc::UpdateMenus(cMenuManager* menus)
{
    cModeDocument::UpdateMenus(menus);
    if (menus && IsFormDesigner())
        for (const uint16_t group : kFormDesignMenuGroups)
            menus->SetGroupState(group, 1);
    return menus;
}

void cDesignDoc::UpdateToolBar(cAppToolDirector* toolBar)
{
    cModeDocument::UpdateToolBar(toolBar);
    // Filling comes first, since ShowSelectionFont gives up while there are no items.
    FillFontBoxes();
    ShowSelectionFont();
}

void cDesignDoc::CloseDocument()
{
    cDocumentServices& services = DocumentServices();
    // The boxes belong to the tool bar, not to this document, so they are emptied only if this
    // document filled them. That must happen before the items are cleared below, as the boxes
    // still hold pointers to them.
    if (!faceItems_.empty())
        for (const uint16_t box : {kCmdFontFaceList, kCmdFontSizeList})
            if (cOwnerDrawItemList* list = services.GetToolBarList(box))
                list->Empty();
    faceItems_.clear();
    sizeItems_.clear();
    // The pane goes with its director, before the window that holds it.
    toolPane_.reset();
    cModeDocument::CloseDocument();
}

// Each font command comes through here with two versions of its change. With a selection only the
// objects change and the step is recorded; without one only the font for new texts changes.
void cDesignDoc::ChangeFont(const std::function<void(cGraphicList&)>& onSelection,
                            const std::function<void(cFont&)>& onCurrent)
{
    if (!list_)
        return;
    if (list_->CountSelected() > 0) {
        onSelection(*list_);
        LayoutChanged();
        ShowSelectionState();
        return;
    }
    // Only what new texts take changed: nothing to undo.
    onCurrent(currentFont_);
    SetFlags(GetFlags() | kDocModified);
    ShowSelectionFont();
}

void cDesignDoc::SetSelectionFontFace(const char* face)
{
    ChangeFont([face](cGraphicList& list) { list.SetSelectionFontName(face); },
               [face](cFont& font) { font.SetFace(face); });
}

// The list takes points, but a font keeps its height in pixels, so only the second version
// converts.
void cDesignDoc::SetSelectionFontPoints(int16_t points)
{
    ChangeFont([points](cGraphicList& list) { list.SetSelectionFontSize(points); },
               [points](cFont& font) { font.SetPixelHeight(cFont::PointsToPixels(points)); });
}

void cDesignDoc::SetSelectionFontStyle(uint8_t bits, bool on)
{
    ChangeFont([bits, on](cGraphicList& list) { list.SetSelectionFontStyle(bits, on); },
               [bits, on](cFont& font) {
                   // Changes just the given bits: switching bold off in a bold italic font leaves
                   // italic.
                   font.SetStyle(uint8_t(on ? font.GetStyle() | bits : font.GetStyle() & ~bits));
               });
}

void cDesignDoc::ToggleFontStyle(uint16_t command, const cObject* source)
{
    // Any command other than the first two counts as underline, so a new style command needs a
    // case of its own here.
    const uint8_t bit = command == kCmdStyle1 ? kFontBold : command == kCmdStyle2 ? kFontItalic : kFontUnderline;
    const cToolDirector* director = dynamic_cast<const cToolDirector*>(source);
    const cToolBarItem* button = director ? ToolBarItem(command) : nullptr;
    // A tool bar button has already changed its state when the command arrives, so that state is
    // the one wanted. From a menu or key there is no such state, and the style shown now is
    // reversed.
    const bool on = button ? button->GetState() != 0 : (GetShownFont().GetStyle() & bit) == 0;
    SetSelectionFontStyle(bit, on);
}

cFont cDesignDoc::GetShownFont() const
{
    std::unique_ptr<cFont> font;
    // Falls back to the font for new texts when the list gives no font for the selection.
    if (list_ && list_->GetSelectionFont(font) && font)
        return *font;
    return currentFont_;
}

// ---- Commands ----------------------------------------------------------------------

uint16_t cDesignDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // A text being typed takes its own commands first, as a text box does:
    // the Edit menu's cut, copy, paste and undo work on what is typed.
    if (list_ && list_->GetEditedObject() && command != kCmdRedo) {
        // A nonzero result ends the command here. With 0 the editor did not take it, and the
        // layout's own handling below gets its turn.
        if (const uint16_t done = list_->GetEditedObject()->DoEditorCommand(command, source, value))
            return done;
    }
    // Exceptions from the commands in this switch are reported and give 0. The base class' call at
    // the end lies outside, so its exceptions go on to the caller.
    try {
        switch (command) {
        case kCmdButtonTool:
            // A button runs a saved script: with none the tool is refused.
            if (IsFormDesigner() && !HasSavedScripts()) {
                cWarningBox box(nullptr, kTextNoScriptsForButton, kDesignMessageGroup, kProgramCaptionString,
                                kPlainStringGroup, kBoxOk);
                box.Run();
                // The command is changed rather than ended, so the fall-through ends any editing
                // and takes up the select tool.
                command = kCmdSelectTool;
            }
            [[fallthrough]];
        case kCmdSelectTool:
        case kCmdTextTool:
        case kCmdFieldTool:
        case kCmdLineTool:
        case kCmdRectTool:
        case kCmdOvalTool:
        case kCmdRoundRectTool:
            if (list_)
                list_->EndEditing();
            if (command == kCmdFieldTool && IsRestrictedForm()) {
                Warn(kTextNoFieldsOnForm);
                // The select tool replaces whatever was in hand, so the refused field tool does
                // not leave a different drawing tool active.
                SelectTool(kCmdSelectTool);
                return 0;
            }
            SelectTool(command);
            return 1;
        case kCmdKeepTool: keepTool_ = keepTool_ ? 0 : 1; return 1;
        case kCmdFieldPrograms: return IsFormDesigner() ? RunProgramDialog() : 0;
        case kCmdAttachScript: return IsFormDesigner() ? AttachScriptToSelection(0) : 0;
        case kCmdAttachScriptAlone: return IsFormDesigner() ? AttachScriptToSelection(1) : 0;
        case kCmdFormatPictureFields: return FormatPictureFields();
        case kCmdUndo: Undo(); return 1;
        // The undone change done again: the undo record swaps back.
        case kCmdRedo:
            if (undo_.IsUndone())
                Undo();
            return 1;
        case kCmdSelectAll: SelectAll(); return 1;
        case kCmdCopy:
        case kCmdEditCopy: Copy(); return 1;
        case kCmdCut:
        case kCmdEditCut:
            // Copying must come first, as it reads the selection that the next line deletes.
            Copy();
            DeleteSelection();
            ShowSelectionState();
            return 1;
        case kCmdPaste:
        case kCmdEditPaste: Paste(); return 1;
        case kCmdFontDialog: RunFontDialog(); return 1;
        case kCmdRulersAndGrid: return RunRulersAndGridsDialog();
        case kCmdFontFaceList: TakeFontFromToolBar(); return 1;
        case kCmdFontSizeList: TakeSizeFromToolBar(); return 1;
        case kCmdEditClear: DeleteSelection(); ShowSelectionState(); return 1;
        case kCmdNewLayout: return ChooseNewLayout();
        // Plain is no style bit of its own; it clears the three bits in one change and so in one
        // undo step.
        case kCmdStylePlain: SetSelectionFontStyle(kFontBold | kFontItalic | kFontUnderline, false); return 1;
        case kCmdStyle1:
        case kCmdStyle2:
        case kCmdStyle4: ToggleFontStyle(command, source); return 1;
        case kCmdSaveLayout: return SaveLayout();
        case kCmdSaveLayoutAs: return SaveLayoutAs();
        case kCmdDeleteLayout: {
            // If the deletion does not go through, the guard lets the user go on typing in the
            // layout that stays.
            cSuspendedEditing suspended(list_);
            if (!task_ || !task_->Delete())
                return 0;
            suspended.Drop();
            // The flag is cleared before a layout is opened again; otherwise LoadByName would ask
            // whether to save changes to the layout just deleted.
            SetFlags(GetFlags() & ~kDocModified);
            return OpenDocument();
        }
        default:
            // Commands that neither method takes leave the switch and go to the base class.
            if (Arrange(command) || DoArrangeCommand(command))
                return 1;
            break;
        }
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    return cModeDocument::DoCommand(command, source, value);
}

void cDesignDoc::UpdateCommands(cCommandState& target)
{
    cModeDocument::UpdateCommands(target);
    // The loop relies on the tools' commands being consecutive numbers, with the select tool first
    // and the round rectangle tool last.
    for (uint16_t command = kCmdSelectTool; command <= kCmdRoundRectTool; ++command)
        target.Enable(command);
    target.SetChecked(kCmdKeepTool, keepTool_ != 0);
    target.Enable(kCmdKeepTool);
    // A layout that was never stored can be saved even when nothing in it has changed.
    target.Enable(kCmdSaveLayout, IsModified() || (item_ && !item_->IsStored()) ? 1 : 0);
    target.Enable(kCmdSaveLayoutAs);
    target.Enable(kCmdRulersAndGrid);
    target.Enable(kCmdDeleteLayout, item_ && item_->IsStored() ? 1 : 0);
    target.Enable(kCmdUndo, undo_.IsDone() ? 1 : 0);
    target.Enable(kCmdRedo, undo_.IsUndone() ? 1 : 0);
    target.Enable(kCmdSelectAll, list_ && list_->GetHead() ? 1 : 0);
    // Taken once and used for the whole group of commands below that act on selected objects.
    const uint16_t selected = list_ && list_->CountSelected() > 0 ? 1 : 0;
    target.Enable(kCmdNewLayout);
    // With nothing selected these set what new texts take.
    for (const uint16_t command : {kCmdStylePlain, kCmdStyle1, kCmdStyle2, kCmdStyle4, kCmdFontDialog})
        target.Enable(command);
    for (const uint16_t command : std::initializer_list<uint16_t>{
             kCmdEditClear, kCmdCut, kCmdCopy, kCmdEditCut, kCmdEditCopy,
             kCmdDuplicate, kCmdBringToFront, kCmdSendToBack, kCmdBringForward, kCmdSendBackward, kCmdSnapToGrid})
        target.Enable(command, selected);
    // Programs and scripts belong to forms.
    const bool form = IsFormDesigner() != 0;
    target.Enable(kCmdFieldPrograms, form && list_ ? 1 : 0);
    target.Enable(kCmdAttachScript, form && SingleSelectedButton() && HasSavedScripts() ? 1 : 0);
    target.Enable(kCmdAttachScriptAlone, form ? 1 : 0);
    if (!SelectedPictureFields().empty())
        target.Enable(kCmdFormatPictureFields);
    cClipboard* clipboard = Clipboard();
    // Paste is offered for each format that Paste can take, the designer's own as well as text and
    // pictures. A format added to PasteForeignObject has to be added here too.
    const uint16_t pasteable =
        clipboard && clipboard->IsAnyAvailable({LayoutClipFormat(*clipboard), kClipText, kClipMetafile, kClipBitmap})
            ? 1
            : 0;
    target.Enable(kCmdPaste, pasteable);
    target.Enable(kCmdEditPaste, pasteable);
    UpdateArrangeCommands(target);
    // Comes last, so that during text editing the editor's answers override those set above for
    // the same commands.
    if (list_ && list_->GetEditedObject())
        list_->GetEditedObject()->UpdateEditorCommands(target);
}

// ---- Saving ---------------------------------------------------------------------------

uint16_t cDesignDoc::SaveLayout()
{
    if (!item_ || !task_)
        return 0;
    // Ends editing first, so that the text just typed is checked and saved with the rest.
    if (list_)
        list_->EndEditing();
    // A failed check has already told the user why. Nothing has been written at this point, and
    // the document stays modified.
    if (!CheckLayoutFields())
        return 0;
    if (!task_->WriteToCatalog())
        return 0;
    SetFlags(GetFlags() & ~kDocModified);
    layoutName_ = cString(item_->GetName().c_str());
    // Comes after the name is set, because MakeCurrentForm reads the stored entry back by
    // layoutName_.
    MakeCurrentForm();
    ShowSaved();
    return cModeDocument::SaveLayout();
}

// Takes the same steps in the same order as SaveLayout, but lets the task store the layout under
// another name. The name is read from the item again, since the saving may have changed it.
uint16_t cDesignDoc::SaveLayoutAs()
{
    if (!item_ || !task_)
        return 0;
    if (list_)
        list_->EndEditing();
    if (!CheckLayoutFields())
        return 0;
    if (!task_->SaveAs())
        return 0;
    SetFlags(GetFlags() & ~kDocModified);
    layoutName_ = cString(item_->GetName().c_str());
    MakeCurrentForm();
    ShowSaved();
    return cModeDocument::SaveLayoutAs();
}

void cDesignDoc::ShowSaved() const
{
    if (cMeridianStatusBar* bar = DocumentServices().GetStatusBar()) {
        cString text(kLayoutTextGroup, kTextLayoutSaved, GetAppResourceModule());
        text.SubstituteParam(1, layoutName_.Text());
        bar->SetPane1Text(text);
    }
}

// Reads the entry just saved into a second item for the database document, so that this document's
// later edits to its own item do not show there before they are saved.
void cDesignDoc::MakeCurrentForm()
{
    cDatabaseDocBase* database = GetDatabaseDoc();
    cEngineSession* session = GetSession();
    if (!database || !session)
        return;
    auto current = std::make_unique<cSavedLayout>(*session);
    // The database document takes ownership through release. If the entry cannot be read, its
    // current form stays as it was.
    if (current->ReadFromCatalog(layoutName_.Text(), 0, 0) == 0)
        database->SetCurrentLayout(current.release());
}

// Returns 1 when the caller may go on and give up the layout, and 0 when it must stay. Yes depends
// on the save, so a layout that fails its check also gives 0. No leaves the modified flag set, and
// ShowLayout clears it later.
uint16_t cDesignDoc::QuerySaveChanges(uint16_t)
{
    if (!IsModified())
        return 1;
    cQuestionBox ask(nullptr, kTextSaveLayoutChanges, kLayoutTextGroup, kProgramCaptionString, kPlainStringGroup,
                     kBoxYesNoCancel);
    ask.GetText().SubstituteParam(1, layoutName_.Text());
    switch (ask.Run()) {
    case kBoxAnswerYes: return SaveLayout();
    case kBoxAnswerNo: return 1;
    default: return 0;
    }
}

// ---- The tools' dialogs -------------------------------------------------------------

uint16_t cDesignDoc::ChooseField(uint16_t dialogTemplate, uint16_t& field, uint16_t& labelCheck)
{
    cDesignFieldDlg dialog(GetWindow(), GetSession(), FieldsPlacedOnce(), dialogTemplate, field);
    // Only the template for a new field has the label box. With the other, labelCheck is neither
    // shown nor changed.
    const bool asksLabel = dialogTemplate == kTemplateNewField;
    if (asksLabel)
        dialog.SetItemCheck(kFieldDialogLabelCheck, labelCheck);
    // On cancel both reference parameters keep the values they came with; they are written only
    // after a confirmed run.
    if (dialog.Run() != kDialogConfirmed)
        return kDialogCancelled;
    field = dialog.GetChosenField();
    if (asksLabel)
        labelCheck = dialog.IsItemChecked(kFieldDialogLabelCheck) ? 1 : 0;
    return kDialogConfirmed;
}

uint16_t cDesignDoc::AttachScript(cString& scriptName, cString& caption)
{
    cEngineSession* session = GetSession();
    if (!session)
        return kDialogCancelled;
    return DocumentServices().AttachScript(*session, scriptName, caption);
}

// ---- Programs, scripts and pictures ------------------------------------------------

bool cDesignDoc::HasSavedScripts() const
{
    cEngineSession* session = GetSession();
    return session && session->ListCatalogNames(eng::catalogkind::kAssistantScript, 0)->Count() > 0;
}

cGraphicObject* cDesignDoc::SingleSelectedButton() const
{
    if (!list_)
        return nullptr;
    const std::unique_ptr<cGraphicCollection> selected = list_->CollectSelected(false, false);
    // Exactly one object must be selected and it must be a button; a button among other objects
    // does not count.
    if (selected->Count() != 1 || !selected->At(0)->IsKind(cObjectKind::Button))
        return nullptr;
    return selected->At(0);
}

// Empty when nothing fits, and also without a layout or database. The collection goes at the end
// of the method, so the pointers returned refer to the layout's own objects and last only as long
// as those do.
std::vector<cDisplayField*> cDesignDoc::SelectedPictureFields() const
{
    std::vector<cDisplayField*> fields;
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    if (!list_ || !database)
        return fields;
    const std::unique_ptr<cGraphicCollection> selected = list_->CollectSelected(false, false);
    for (cGraphicObject* object : *selected)
        if (auto* field = dynamic_cast<cDisplayField*>(object); field && IsPictureField(*database, *field))
            fields.push_back(field);
    return fields;
}

uint16_t cDesignDoc::FormatPictureFields()
{
    const std::vector<cDisplayField*> fields = SelectedPictureFields();
    if (fields.empty())
        return 0;
    // The dialog opens with the first field's format, and the confirmed one goes to all the
    // selected fields, replacing whatever differences they had.
    cPictureFormat format = fields.front()->GetPictureFormat();
    if (RunPictureFormatDlg(GetWindow(), format, true) != kDialogConfirmed)
        return 0;
    for (cDisplayField* field : fields)
        field->SetPictureFormat(format);
    // Called once after the loop, so that undoing takes back all the fields together.
    LayoutChanged();
    ShowSelectionState();
    return 1;
}

uint16_t cDesignDoc::AttachScriptToSelection(uint16_t alone)
{
    // With alone set, no button is looked for: the dialog runs with empty texts, and the name and
    // caption it gives back are not used.
    cGraphicObject* target = alone ? nullptr : SingleSelectedButton();
    auto* button = dynamic_cast<cButtonObject*>(target);
    if (!alone && !button)
        return 0;
    // A button may have no script name or no caption yet; the dialog then starts with an empty
    // string for it.
    cString name = button && button->GetScriptName() ? *button->GetScriptName() : cString();
    cString caption = button && button->GetCaption() ? *button->GetCaption() : cString();
    try {
        if (AttachScript(name, caption) != kDialogConfirmed)
            return 0;
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    if (!button)
        return 1;
    button->SetScriptName(name.Text());
    button->SetCaption(caption.Text());
    LayoutChanged();
    ShowSelectionState();
    return 1;
}

uint16_t cDesignDoc::RunProgramDialog()
{
    cEngineSession* session = GetSession();
    if (!list_ || !session)
        return 0;
    const std::unique_ptr<cFieldCollection> fields = list_->CollectDisplayFields(true, false);
    if (fields->Count() == 0) {
        Warn(kTextNoProgramFields);
        return 0;
    }
    std::vector<uint16_t> ids;
    // Becomes the first selected field in collection order, with which the dialog opens; 0 means
    // none was selected, and the first of all the fields is taken.
    uint16_t start = 0;
    for (cGraphicObject* object : *fields) {
        const auto& field = static_cast<const cDisplayField&>(*object);
        // A hidden field's program cannot be shown to the user.
        if (field.IsHidden()) {
            Warn(kTextHiddenProgramFields);
            return 0;
        }
        if (!start && field.IsSelected())
            start = field.GetFieldNumber();
        ids.push_back(field.GetFieldNumber());
    }
    // The texts are resolved once and then kept, until a new layout is shown or a passed check
    // clears the flag.
    if (!fieldsBound_) {
        fields->ResolveEngineTexts(*session);
        fieldsBound_ = true;
    }
    // The dialog works on a record built from the fields and on a copy of the entry number. Both
    // go back into the layout only after it is confirmed, so cancelling changes nothing.
    const std::unique_ptr<cEngineRecord> programs = fields->BuildTextRecord(cFieldCollection::kEngineText, *session);
    uint16_t entry = list_->GetRecordEntryNumber();
    if (!DocumentServices().RunLayoutProgramDialog(*session, *programs, ids, start ? start : ids.front(), entry))
        return 0;
    fields->LoadTextsFromRecord(*programs, cFieldCollection::kEngineText);
    list_->SetRecordEntryNumber(entry);
    // Also clears the passed check, so the edited programs are checked at the next save.
    LayoutChanged();
    return 1;
}

// Has the engine check the field programs and returns whether the layout may be saved. Saving and
// closing both call it, and fieldsChecked_ spares a second run while nothing has changed.
bool cDesignDoc::CheckLayoutFields()
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    // An earlier passed check or the lack of a layout gives true, while a layout without a
    // database to check it against gives false.
    if (fieldsChecked_ || !list_ || !database)
        return fieldsChecked_ || !list_;
    // Hidden fields are checked too: no program is saved unchecked.
    const std::unique_ptr<cFieldCollection> fields = list_->CollectDisplayFields(true, false);
    if (!fieldsBound_) {
        fields->ResolveEngineTexts(*session);
        fieldsBound_ = true;
    }
    uint16_t result = 0;
    eng::FieldId failing = 0;
    uint16_t number = 0;
    std::unique_ptr<cEngineRecord> stored;
    try {
        const std::unique_ptr<cEngineRecord> programs =
            fields->BuildTextRecord(cFieldCollection::kEngineText, *session);
        // A returned record means the check passed. Otherwise it is null, and result and failing
        // say what was wrong and in which field.
        stored = database->CheckLayoutPrograms(*programs, list_->GetRecordEntryNumber(), result, failing, number);
    } catch (const cException&) {
        // An exception says nothing about the programs themselves, so it counts as not checked,
        // which stops the save.
        Warn(kTextProgramsNotChecked);
        return false;
    }
    if (stored) {
        // The layout keeps the programs' stored form; their editable form is
        // read from it again when next needed.
        fields->LoadTextsFromRecord(*stored, cFieldCollection::kThirdText);
        fieldsBound_ = false;
        fieldsChecked_ = true;
        return true;
    }
    // These two results point at no particular field, so they get a general text and the selection
    // stays as it is.
    if (result == kCheckNoRecordProgram || result == kCheckAssignsPicture) {
        Warn(kTextProgramTableRefused);
        return false;
    }
    // Selects the failing field alone, so that the user sees which one is meant. If the layout has
    // no such field, the warning below still names it.
    if (cDisplayField* field = fields->FindByField(uint16_t(failing))) {
        list_->DeselectAll();
        field->Select();
        if (surface_)
            surface_->Invalidate();
    }
    WarnWithField(kTextProgramRefused, database->GetFieldNameString(failing).Text(), result);
    return false;
}
