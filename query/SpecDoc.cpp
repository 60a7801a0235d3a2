// The specification document and its panorama: entries typed on the form,
// checked by the engine field by field and as a whole, and the form kept
// showing every field with an entry.
#include "query/SpecDoc.h"

#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/MenuManager.h"
#include "core/MessageBox.h"
#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "documents/DatabaseDocBase.h"
#include "documents/DocumentServices.h"
#include "documents/EditAccessEditField.h"
#include "documents/LayoutObject.h"
#include "documents/Protected.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/EngineSpec.h"
#include "engine/SavedLayout.h"
#include "engine/StringList.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"
#include "query/Constants.h"
#include "query/MissingFieldsDlg.h"
#include "query/QueryTexts.h"
#include "query/RetrieveProgHelper.h"

#include <array>
#include <memory>
#include <utility>

using namespace query;

namespace {

// The box of the whole-spec check's code, and whether it shows the number.
struct cCheckMessage {
    // The value matched against cWholeSpecCheck::code. The table need not be in order, since
    // CheckSpec walks it from the top until the codes agree.
    uint16_t code;
    uint16_t message;
    bool withNumber;
};
// A check that answers code 3 with number 40 shows the kCheckTooMany box, with the kind of spec as
// parameter 1 and "40" as parameter 2. A code with no row here shows no box, though CheckSpec
// still answers with the check's field.
constexpr std::array<cCheckMessage, 6> kCheckMessages = {{
    {1, msg::kCheckHidden, false},
    {2, msg::kCheckUnreadable, false},
    {3, msg::kCheckTooMany, true},
    {5, msg::kCheckExtremes, false},
    {7, msg::kCheckFieldGone, false},
    {10, msg::kCheckFunction, false},
}};

// The base form every database has.
constexpr uint16_t kBaseFormEntry = 1;

// The edit commands a spec entry has no use for.
constexpr std::array<uint16_t, 5> kSpecDisabledCommands = {0x2114, 0x210B, 0x210C, 0x210D, 0x2112};

}  // namespace

cSpecDoc::cSpecDoc(cMeridianDoc* parent, cEngineSession* session) : cEditAccessDocument(parent, session) {}

cSpecDoc::cSpecDoc(cDatabaseDocBase* database, cEngineSession* session) : cEditAccessDocument(database, session) {}

cSpecDoc::~cSpecDoc()
{
    // The graphic list may outlive this document, so it gets its earlier document back here;
    // otherwise it would go on pointing at a destroyed one.
    ReleaseShownList();
}

cSpecPanorama* cSpecDoc::GetSpecPanorama() const
{
    // Null when there is no panorama or it is of another class, so callers test the result before
    // they use it.
    return dynamic_cast<cSpecPanorama*>(GetEditAccessPanorama());
}

uint16_t cSpecDoc::IsFieldRestricted(eng::FieldId field)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    // Without a session or a database no field counts as restricted.
    return database && database->IsFieldHidden(field) ? 1 : 0;
}

// ---- Entries ------------------------------------------------------------------

eng::Status cSpecDoc::SetFieldEntry(eng::FieldId field, const cString& text)
{
    cEngineSpec* spec = GetSpec();
    if (!spec)
        return 0;
    // Cleared before the check, because zero is how CommitFieldEntry tells an accepted entry from
    // a refused one; a position left from an earlier entry would make a good one look wrong.
    entryError_ = 0;
    uint16_t position = 0;
    const eng::Status status = spec->CheckText(field, text.Text(), &position);
    if (status)
        return status;
    // A wrong entry is not an engine failure: the answer is still 0 and only the position tells.
    // With position 5, entryError_ becomes 5, the spec keeps its former text and the document is
    // not marked as modified.
    if (position) {
        entryError_ = int16_t(position);
        return 0;
    }
    // Only a checked text gets this far. The modified flag and EntryStored come after the engine's
    // status has been looked at, so they follow the store and not the attempt.
    CheckEngineStatus(spec->GetSessionNumber(), spec->SetFieldText(field, text.Text()));
    SetFlags(GetFlags() | kDocModified);
    EntryStored();
    return 0;
}

// Answers 0 when the spec passes, -1 when the check itself could not be carried out, and otherwise
// the field the check complained about. The user has been told by the time a field from the
// table's codes is returned.
int32_t cSpecDoc::CheckSpec(cEngineSpec& spec, uint16_t mode)
{
    // Any mode other than kCheckRetrieve is worded as an update.
    const cString kind(kGroupSpecKinds, mode == kCheckRetrieve ? msg::kRetrieveKind : msg::kUpdateKind,
                       GetAppResourceModule());
    cWholeSpecCheck check;
    if (!RunProtected([&] { check = spec.CheckWhole(mode); }))
        return -1;
    if (check.code == 0)
        return 0;
    for (const cCheckMessage& entry : kCheckMessages) {
        if (entry.code != check.code)
            continue;
        cWarningBox box(GetWindow(), entry.message, kGroupSpecChecks, kProgramCaptionString, kPlainStringGroup,
                        kBoxOk);
        box.GetText().SubstituteParam(1, kind);
        if (entry.withNumber)
            box.GetText().SubstituteParam(2, DecimalText(check.number));
        box.Run();
    }
    return int32_t(check.field);
}

bool cSpecDoc::CheckSpecAndShow(cEngineSpec& spec, uint16_t mode)
{
    const int32_t result = CheckSpec(spec, mode);
    cSpecPanorama* panorama = GetSpecPanorama();
    // Only a positive result names a field to go to. After -1 the panorama stays where it is, but
    // the answer is still false, so the caller does not go on to save.
    if (result > 0 && panorama)
        panorama->GoToFieldById(eng::FieldId(result));
    return result == 0;
}

uint16_t cSpecDoc::SaveThroughTask(cTask& task, uint16_t mode, bool asks)
{
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama) {
        // Remembered before the commit and the check, because going to a faulty field closes the
        // editor and sets editorField_ to 0. DoCommand uses the remembered field to reopen the
        // editor after a save.
        panorama->RememberCurrentField();
        if (!panorama->CommitFieldEntry())
            return 0;
    }
    // The spec is taken only after the pending entry is committed, so the check and the save cover
    // what the user typed last. Callers must have a spec by now.
    cEngineSpec& spec = *GetSpec();
    if (!CheckSpecAndShow(spec, mode))
        return 0;
    cDatabaseDocBase* database = GetDatabaseDoc();
    cSavedLayout* form = database ? database->GetCurrentLayout() : nullptr;
    // The spec carries the entry id of the form it was saved on, or 0 for none. FormShowingEntries
    // reads this word to find that form again, so it has to be set before the task writes the
    // spec.
    spec.SetCatalogWord(form ? form->GetEntry().EntryId() : 0);
    const uint16_t saved = asks ? task.SaveAs() : task.WriteToCatalog();
    // A save that was cancelled or failed answers 0 and leaves the flag set, so QuerySaveChanges
    // will still ask about the changes.
    if (saved)
        SetFlags(GetFlags() & uint16_t(~kDocModified));
    return saved;
}

// Goes through the fields in database order and stops at the first entry the engine no longer
// accepts, so one call reports at most one entry. Fields without text are passed over.
void cSpecDoc::RecheckEntries(cEngineSpec& spec)
{
    cEngineDatabase& database = *GetSession()->GetDatabase();
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        cString entry;
        spec.GetFieldText(field, entry);
        if (!entry.Length())
            continue;
        uint16_t position = 0;
        if (spec.CheckText(field, entry.Text(), &position) == 0 && position == 0)
            continue;
        entryError_ = int16_t(position);
        if (cSpecPanorama* panorama = GetSpecPanorama()) {
            // The move comes first: it opens the editor on the field, and ReportEntryError then
            // selects the wrong part in that editor. If the form does not show the field there is
            // no editor, and only the box appears.
            panorama->GoToFieldById(field);
            panorama->ReportEntryError(int16_t(position));
        }
        return;
    }
}

// Names the fields that have an entry but no place on the layout, in database order. An absent or
// empty spec gives an empty list, which callers read as "this layout will do".
std::vector<cString> cSpecDoc::CollectMissingFields(cLayoutObject& layout)
{
    std::vector<cString> missing;
    cEngineSpec* spec = GetSpec();
    if (!spec || spec->IsEmpty())
        return missing;
    std::unique_ptr<cFieldNavigator> navigator = layout.CreateFieldNavigator();
    cEngineDatabase& database = *GetSession()->GetDatabase();
    const uint16_t count = database.GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database.GetFieldIdAt(i);
        // A layout that yields no navigator can show nothing, so each field with text then counts
        // as missing.
        if (spec->FieldHasText(field) && !(navigator && navigator->PositionAt(field)))
            missing.push_back(database.GetFieldNameString(field));
    }
    return missing;
}

// Answers 1 only when another form was put up. ActivateWindow relies on that to decide whether the
// remembered field may be opened again.
uint16_t cSpecDoc::SyncFormToSpec()
{
    cDatabaseDocBase* database = GetDatabaseDoc();
    cEngineSpec* spec = GetSpec();
    cLayoutObject* shown = GetEditObject();
    if (!database || !spec || !shown)
        return 0;
    const std::vector<cString> missing = CollectMissingFields(*shown);
    if (missing.empty())
        return 0;
    cMissingFieldsDlg ask(GetWindow(), missing);
    if (ask.Run() != missingdlg::kShowThem)
        return 0;
    std::unique_ptr<cSavedLayout> layout = FormShowingEntries(database->GetCurrentLayout());
    if (!layout)
        return 0;
    // The form shown goes to the new layout before the old one is deleted
    // with its place as the current layout.
    cSavedLayout* showing = layout.release();
    // The layout was released from its unique_ptr just above because the database document takes
    // it over as its current layout two steps on.
    AttachSpec(showing);
    database->SetCurrentLayout(showing);
    SyncLayoutItem(1);
    return 1;
}

std::unique_ptr<cSavedLayout> cSpecDoc::FormShowingEntries(cSavedLayout* current)
{
    auto layout = std::make_unique<cSavedLayout>(*GetSession());
    // The form the spec was saved on is tried first, unless it is the current one, which the
    // callers have already found wanting. With a saved word of 7 and entry 7 as the current form,
    // the read is skipped and the base form is taken.
    const uint16_t savedOn = GetSpec()->GetCatalogWord();
    bool taken = false;
    if (savedOn && (!current || current->GetEntry().EntryId() != savedOn) &&
        layout->ReadFromCatalog(nullptr, savedOn, 0) == 0) {
        cLayoutObject* object = LayoutObjectOf(layout.get());
        // The saved form may have changed since, so it is accepted only if it still shows each
        // field with an entry.
        taken = object && CollectMissingFields(*object).empty();
    }
    // The same layout object is read a second time, now with the base form, which is taken without
    // another look for missing fields. Null means that this read failed too.
    if (!taken && layout->ReadFromCatalog(nullptr, kBaseFormEntry, 0) != 0)
        return nullptr;
    return layout;
}

// Answers the layout to use in place of the one just loaded: the item itself, the current layout,
// or a new one. Items that are not layouts, and layouts loaded while there is no spec, pass
// through unchanged.
cCatalogItem* cSpecDoc::AdoptLoadedObject(cCatalogItem* item)
{
    auto* picked = dynamic_cast<cSavedLayout*>(item);
    cLayoutObject* object = picked ? LayoutObjectOf(picked) : nullptr;
    if (!object || !GetSpec())
        return item;
    const std::vector<cString> missing = CollectMissingFields(*object);
    if (missing.empty())
        return item;
    cMissingFieldsFromFormDlg ask(GetWindow(), missing);
    const uint16_t answer = ask.Run();
    cSavedLayout* current = GetCurrentLayout();
    // Keeping the form means the one on screen. The picked layout is the fallback when nothing is
    // current.
    if (answer == missingdlg::kKeepForm)
        return current ? current : item;
    if (answer != missingdlg::kShowThem)
        return item;
    cLayoutObject* shown = current ? LayoutObjectOf(current) : nullptr;
    // The current form may already show all the entries; then it stays, and no other form has to
    // be read from the catalog.
    if (shown && CollectMissingFields(*shown).empty())
        return current;
    std::unique_ptr<cSavedLayout> showing = FormShowingEntries(current);
    if (!showing)
        return current ? current : item;
    // A newly built layout leaves its unique_ptr here, so from now on the receiver is responsible
    // for it.
    return showing.release();
}

uint16_t cSpecDoc::QuerySaveChanges(uint16_t ask)
{
    cSpecPanorama* panorama = GetSpecPanorama();
    if (panorama && panorama->IsEntryModified()) {
        // A refused entry counts as Cancel, which leaves the user in the editor to correct it
        // before the document can go.
        if (!panorama->CommitFieldEntry())
            return kBoxAnswerCancel;
    }
    // With `ask` at 0, pending changes are dropped without a question: the flag is cleared and the
    // answer is No, just as for an unmodified document.
    if (!IsModified() || !ask) {
        SetFlags(GetFlags() & uint16_t(~kDocModified));
        return kBoxAnswerNo;
    }
    cString name;
    GetDocName(name);
    cQuestionBox question(GetWindow(), kTextSaveChanges, kTreeTextGroup, kProgramCaptionString, kPlainStringGroup,
                          kBoxYesNoCancel);
    question.GetText().SubstituteParam(1, name);
    const uint16_t answer = question.Run();
    // Yes is passed on only if the spec was really stored. A save that failed or was cancelled
    // turns into Cancel, so the caller does not go on and lose the changes.
    if (answer == kBoxAnswerYes)
        return SaveSpec(kCmdSaveSpec) ? kBoxAnswerYes : kBoxAnswerCancel;
    if (answer == kBoxAnswerNo)
        SetFlags(GetFlags() & uint16_t(~kDocModified));
    return answer == kBoxAnswerNo ? kBoxAnswerNo : kBoxAnswerCancel;
}

// ---- The document tree's side --------------------------------------------------

uint16_t cSpecDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kCmdNewSpec:
        RunProtected([this] { NewSpec(); });
        return 1;
    case kCmdLoadSpec:
        RunProtected([this] { LoadSpec(); });
        return 1;
    case kCmdSaveSpec:
    case kCmdSaveSpecAs:
        RunProtected([&] {
            cSpecPanorama* panorama = GetSpecPanorama();
            // The field is reopened only if the save went through and left no editor open. After a
            // failed check the panorama is already on the faulty field and must stay there.
            if (SaveSpec(command) && panorama && panorama->GetRememberedField() && !panorama->GetFieldEditor())
                panorama->GoToFieldById(panorama->GetRememberedField());
        });
        return 1;
    case kCmdDeleteSpec:
        RunProtected([this] { DeleteSpec(); });
        return 1;
    case kCmdProgramHelper:
        RunProtected([this] { RunProgramHelper(); });
        return 1;
    case kCmdChooseLayout:
    case kCmdLayoutBox: {
        const uint16_t handled = cEditAccessDocument::DoCommand(command, source, value);
        // The base class has changed the form by now, so the editor has to be placed afresh on a
        // field of the new one.
        if (cSpecPanorama* panorama = GetSpecPanorama())
            RunProtected([panorama] { panorama->GoToFirstEditableField(); });
        return handled;
    }
    default:
        return cEditAccessDocument::DoCommand(command, source, value);
    }
}

// ---- The tool bar's saved-spec list ---------------------------------------------

void cSpecDoc::EmptySpecList()
{
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    // Another document may have filled it since.
    if (list && !listItems_.empty() && list->IndexOf(listItems_.front().get()) >= 0)
        list->Empty();
    // The list on the tool bar refers to these items by pointer, so it is emptied above before
    // they are destroyed. The first item serves as the mark that the list is still filled by this
    // document.
    listItems_.clear();
    listed_.clear();
}

bool cSpecDoc::ShowSpecList(std::vector<std::string> entries)
{
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    if (!list)
        return false;
    EmptySpecList();
    // EmptySpecList leaves the list alone when another document filled it, so those entries are
    // removed here.
    list->Empty();
    // The names and the items are built in the same order, so a row number of the list is also an
    // index into listed_.
    listed_ = std::move(entries);
    for (const std::string& entry : listed_) {
        listItems_.push_back(std::make_unique<cOwnerDrawStrObject>(entry.c_str()));
        list->AddItem(listItems_.back().get());
    }
    return true;
}

void cSpecDoc::SelectSpecListEntry(int32_t index)
{
    if (cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList)) {
        list->SetSelection(index);
        list->Redraw(1);
    }
}

int32_t cSpecDoc::ChosenSpecListEntry() const
{
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    const int32_t chosen = list ? list->GetSelection() : cOwnerDrawItemList::kNone;
    // The tool bar list is shared, so its selection need not belong to this document's names. With
    // five names, 0 to 4 are accepted; a selection of 7 answers kNone.
    return chosen >= 0 && size_t(chosen) < listed_.size() ? chosen : cOwnerDrawItemList::kNone;
}

void cSpecDoc::EnableMenuGroup(cCommandState& target, uint16_t group)
{
    // Command states that are not a menu manager have no groups and are left as they are.
    if (auto* menus = dynamic_cast<cMenuManager*>(&target))
        menus->EnableGroup(group, 1);
}

cMenuManager* cSpecDoc::ShowMenuGroup(cMenuManager* menus, uint16_t group)
{
    if (menus)
        menus->SetGroupState(group, 1);
    return menus;
}

void cSpecDoc::RunProgramHelper()
{
    cSpecPanorama* panorama = GetSpecPanorama();
    cEditAccessEditField* editor = panorama ? panorama->GetFieldEditor() : nullptr;
    cEngineSpec* spec = GetSpec();
    // The helper edits the entry in the open field editor, so without an editor there is nothing
    // to start from or write back to.
    if (!editor || !spec) {
        cWarningBox box(GetWindow(), msg::kNoFieldForHelper, kGroupSpecTexts, kProgramCaptionString,
                        kPlainStringGroup, kBoxOk);
        box.Run();
        return;
    }
    const eng::FieldId field = panorama->GetEditorField();
    cString text;
    // The text comes from the editor and not from the spec, so typing that has not been committed
    // yet is kept.
    editor->GetText(text);
    std::unique_ptr<cRetrieveProgHelper> helper =
        MakeProgramHelper(*spec, field, GetSession()->GetDatabase()->GetFieldNameString(field), text);
    if (std::unique_ptr<cStringList> names = GetSession()->GetDatabase()->GetFieldNamesOfType(kAllButPictures)) {
        std::vector<cString> shown;
        for (int32_t i = 0; i < names->Count(); ++i)
            shown.push_back(*names->At(i));
        helper->SetNameList(std::move(shown));
    }
    if (helper->Run() != kCmdOk)
        return;
    editor->SetText(helper->GetProgramText().Text());
    // The program goes only into the editor. Marking it modified makes CommitFieldEntry check and
    // store it later, like typed text.
    editor->SetModify(true);
}

std::unique_ptr<cRetrieveProgHelper> cSpecDoc::MakeProgramHelper(cEngineSpec& spec, eng::FieldId field,
                                                                  const cString& fieldName, const cString& text)
{
    return std::make_unique<cRetrieveProgHelper>(GetWindow(), spec, field, fieldName, text);
}

uint16_t cSpecDoc::GetFieldText(eng::FieldId field, cString& text)
{
    text.Clear();
    if (cEngineSpec* spec = GetSpec())
        spec->GetFieldText(field, text);
    return 0;
}

void cSpecDoc::GetDocName(cString& name)
{
    cCatalogItem* saved = GetSavedSpec();
    name.Assign(saved ? saved->GetName().c_str() : "");
}

cSpecPanorama* cSpecDoc::MakePanorama(cView* enclosure, const cRect& frame)
{
    return new cSpecPanorama(enclosure, frame, this);
}

cWindow* cSpecDoc::BuildWindow(cWindow* parent, uint16_t)
{
    const cRect frame = parent ? parent->GetBounds() : cRect::FromSize(0, 0, 600, 400);
    auto* window = new cDocWindow(parent, this);
    window->Create(0, frame);
    SetModePanorama(MakePanorama(window, cRect::FromSize(0, 0, frame.Width(), frame.Height())));
    return window;
}

uint16_t cSpecDoc::ActivateWindow()
{
    const uint16_t result = cEditAccessDocument::ActivateWindow();
    // Record entry may have shown the form in between.
    SetEditObject(GetEditObject());
    RunProtected([this] {
        const uint16_t changed = SyncFormToSpec();
        cSpecPanorama* panorama = GetSpecPanorama();
        if (!panorama)
            return;
        // The remembered field is opened only on an unchanged form. If that form no longer shows
        // it, or it may not be edited, the first editable field is taken instead.
        if (!changed && panorama->GetRememberedField() && panorama->GoToFieldById(panorama->GetRememberedField()))
            return;
        panorama->GoToFirstEditableField();
    });
    return result;
}

void cSpecDoc::UpdateCommands(cCommandState& target)
{
    cEditAccessDocument::UpdateCommands(target);
    // Runs after the base class, so that these commands end up disabled even if it enabled them.
    for (uint16_t command : kSpecDisabledCommands)
        target.Disable(command);
    target.Enable(kCmdProgramHelper);
}

cLayoutObject* cSpecDoc::SetEditObject(cLayoutObject* object)
{
    auto* list = dynamic_cast<cGraphicList*>(object);
    // The list shown so far gets its document back before the edit object changes. Setting the
    // same list again skips this, so its recorded earlier document is kept.
    if (list != shownList_)
        ReleaseShownList();
    AssignEditObject(object);
    // A list that already has this document is left alone; otherwise this document would be
    // recorded as its own predecessor and ReleaseShownList would have nothing to give back.
    if (list && list->GetGivenDocument() != this) {
        shownList_ = list;
        listDocumentBefore_ = cViewDocLink(list->GetGivenDocument());
        list->SetDocument(this);
    }
    return object;
}

// Another document may have taken the layout since; it keeps it then.
void cSpecDoc::ReleaseShownList()
{
    if (shownList_ && shownList_->GetGivenDocument() == this)
        shownList_->SetDocument(listDocumentBefore_.Get());
    shownList_ = nullptr;
    listDocumentBefore_ = cViewDocLink();
}

void cSpecDoc::AttachSpec(cCatalogItem* item)
{
    cEditAccessDocument::AttachSpec(item);
    // Attaching may have brought in another layout, so the edit object is set once more to give
    // its graphic list this document.
    SetEditObject(GetEditObject());
}

void cSpecDoc::CloseDocument()
{
    ReleaseShownList();
    cEditAccessDocument::CloseDocument();
}

uint16_t cSpecDoc::RedrawView(uint16_t)
{
    Redraw();
    return 1;
}

// ---- The panorama ------------------------------------------------------------

cSpecPanorama::cSpecPanorama(cView* enclosure, const cRect& frame, cSpecDoc* document)
    : cEditAccessPanorama(enclosure, frame, document)
{
}

cSpecDoc* cSpecPanorama::GetSpecDoc() const
{
    return static_cast<cSpecDoc*>(GetDocument());
}

void cSpecPanorama::EditField(cFieldObject* field)
{
    // A restricted field gets no editor. MoveSkippingRestricted takes the missing editor as the
    // sign to step on.
    if (field && GetSpecDoc()->IsFieldRestricted(field->GetFieldId())) {
        CloseFieldEditor();
        return;
    }
    cEditAccessPanorama::EditField(field);
    cEditAccessEditField* editor = GetFieldEditor();
    // Zero whenever no editor is open, so that the id never names a field that is not being
    // edited.
    editorField_ = editor && field ? field->GetFieldId() : 0;
    if (!editor)
        return;
    cSpecDoc& document = *GetSpecDoc();
    document.SetCurrentField(uint16_t(editorField_));
    cString entry;
    document.GetFieldText(editorField_, entry);
    editor->SetText(entry.Text());
    // Text loaded from the spec is not the user's typing. Without this reset, leaving an untouched
    // field would check and store its entry again.
    editor->SetModify(false);
    editor->SetSel(0, 0);
}

uint16_t cSpecPanorama::CloseFieldEditor()
{
    editorField_ = 0;
    return cEditAccessPanorama::CloseFieldEditor();
}

uint16_t cSpecPanorama::IsEntryModified()
{
    cEditAccessEditField* editor = GetFieldEditor();
    return editor && editor->GetModify() ? 1 : 0;
}

void cSpecPanorama::TypeText(const char* text)
{
    if (cEditAccessEditField* editor = GetFieldEditor()) {
        editor->SetText(text);
        editor->SetModify(true);
    }
}

uint16_t cSpecPanorama::CommitFieldEntry()
{
    cEditAccessEditField* editor = GetFieldEditor();
    // An untouched entry counts as committed without a call to the engine, so moving between
    // fields does not mark the document as modified.
    if (!editor || !editor->GetModify())
        return 1;
    cString text;
    editor->GetText(text);
    cSpecDoc& document = *GetSpecDoc();
    if (document.SetFieldEntry(editorField_, text))
        return 1;
    // The editor keeps both its text and its modified mark, and the 0 makes the move, save or
    // print that asked for the commit stop.
    if (const int16_t position = document.GetEntryErrorPosition()) {
        ReportEntryError(position);
        return 0;
    }
    editor->SetModify(false);
    errorShown_ = 0;
    PaintCurrentField();
    return 1;
}

uint16_t cSpecPanorama::ReportEntryError(int16_t position)
{
    MessageBeep();
    cWarningBox box(GetWindow(), msg::kEntryWrongAt, kGroupSpecTexts, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    box.GetText().Append(DecimalText(position));
    box.GetText().Append(".");
    box.Run();
    if (cEditAccessEditField* editor = GetFieldEditor()) {
        // Positions count from 1 and the selection from 0: for position 5 the text is selected
        // from offset 4 to the end. Position 0 selects from the start.
        editor->SetSel(position > 0 ? position - 1 : 0, kSelectAllEnd);
        editor->Activate();
    }
    return 0;
}

uint16_t cSpecPanorama::GoToFieldById(eng::FieldId field)
{
    errorShown_ = 1;
    CloseFieldEditor();
    cFieldNavigator* navigator = GetNavigator();
    cFieldObject* object = navigator ? navigator->PositionAt(field) : nullptr;
    if (!object)
        return 0;
    EditField(object);
    return GetFieldEditor() ? 1 : 0;
}

eng::FieldId cSpecPanorama::RememberCurrentField()
{
    remembered_ = editorField_;
    return remembered_;
}

// Repeats the step until an editor opens or the step itself answers non-zero. If all fields are
// restricted, the walk comes back to where it began and ends with kNoSuchField; without that test
// it would never end.
template <class Step>
uint16_t cSpecPanorama::MoveSkippingRestricted(Step&& step)
{
    cFieldNavigator* navigator = GetNavigator();
    if (!navigator)
        return kNoSuchField;
    const cFieldObject* start = navigator->Current();
    for (;;) {
        if (const uint16_t result = step())
            return result;
        if (GetFieldEditor())
            return 0;
        const cFieldObject* reached = navigator->Current();
        if (!reached || reached == start)
            return kNoSuchField;
        // With no current field to begin with, the first one reached becomes the mark that ends
        // the round.
        if (!start)
            start = reached;
    }
}

uint16_t cSpecPanorama::GoToFirstEditableField()
{
    // Closes the editor without committing, so callers with a pending entry, such as FirstField,
    // must commit it beforehand.
    CloseFieldEditor();
    cFieldNavigator* navigator = GetNavigator();
    if (!navigator)
        return kNoSuchField;
    navigator->Reset();
    cEditAccessPanorama::FirstField();
    if (GetFieldEditor())
        return 0;
    // The first field did not open an editor, so the search goes on from there.
    return MoveSkippingRestricted([this] { return cEditAccessPanorama::NextField(); });
}

uint16_t cSpecPanorama::NextField()
{
    if (!CommitFieldEntry())
        return kNoSuchField;
    return MoveSkippingRestricted([this] { return cEditAccessPanorama::NextField(); });
}

uint16_t cSpecPanorama::PreviousField()
{
    if (!CommitFieldEntry())
        return kNoSuchField;
    return MoveSkippingRestricted([this] { return cEditAccessPanorama::PreviousField(); });
}

uint16_t cSpecPanorama::FirstField()
{
    if (!CommitFieldEntry())
        return kNoSuchField;
    return GoToFirstEditableField();
}

uint16_t cSpecPanorama::LastField()
{
    if (!CommitFieldEntry())
        return kNoSuchField;
    return cEditAccessPanorama::LastField();
}

uint16_t cSpecPanorama::PrepareForPrinting()
{
    RememberCurrentField();
    // The sense is the reverse of CommitFieldEntry: 0 means printing may go on, 1 that an entry
    // was refused.
    return CommitFieldEntry() ? 0 : 1;
}

void cSpecPanorama::DoMouseDown(cPoint point, uint16_t flags)
{
    cFieldNavigator* navigator = GetNavigator();
    if (navigator && GetFieldEditor()) {
        // Read before the hit test, so that the navigator can be put back on this field if the
        // entry is refused.
        const cFieldObject* current = navigator->Current();
        cFieldObject* hit = navigator->FieldAt(PointToPanorama(point));
        if (hit && !CommitFieldEntry()) {
            // The refused entry keeps the editor: back where it was.
            if (current)
                navigator->PositionAt(current->GetFieldId());
            return;
        }
    }
    // Reached when no editor is open, when the click hit no field, or when the entry was
    // committed. A click beside the fields does not commit anything here.
    cEditAccessPanorama::DoMouseDown(point, flags);
}
