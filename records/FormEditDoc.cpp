// The form view: its window over the database's form layout, its editor,
// the form's handling around the record layer's moves, and printing.
#include "records/FormEditDoc.h"

#include "core/AppServices.h"
#include "documents/DatabaseDocBase.h"
#include "documents/EditAccessDocument.h"
#include "documents/LayoutObject.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "controls/DropListEditor.h"
#include "engine/InputTemplate.h"
#include "core/Constants.h"
#include "core/Length.h"
#include "controls/PictureFieldPane.h"
#include "core/PictureValue.h"
#include "platform/ksscl/Metafile.h"
#include "engine/SavedLayout.h"
#include "layout/Constants.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/Panorama.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Collection.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "records/BrowseCursor.h"
#include "records/EngineCalls.h"
#include "records/FieldEditors.h"
#include "records/FormEditPanorama.h"
#include "records/RecordSetDoc.h"
#include "records/RecordStatus.h"

#include <algorithm>
#include <set>

namespace {

// The layout's document is the form while the form shows it.
void ShowLayoutFor(cLayoutObject* layout, cFormEditDoc* form, cPane* pane)
{
    // GetNavigator passes on whatever GetLayout returns, so a null layout is an ordinary case here
    // and is left alone.
    if (!layout)
        return;
    if (auto* list = dynamic_cast<cGraphicList*>(layout))
        list->SetDocument(form);
    layout->AttachPane(pane);
    // Recomputing is tied to having a pane, so a detach with a null pane stops after the pointers
    // are cleared.
    if (pane)
        layout->Recompute();
}

// The id of the editor over the field in edit (its drop list takes the next).
constexpr uint16_t kEditorId = 100;

}  // namespace

cFormEditDoc::cFormEditDoc(cRecordSetDoc* records, cEngineSession* session) : cRecordEditDoc(records, session) {}

cFormEditDoc::~cFormEditDoc()
{
    // After CloseDocument shownLayout_ is already null and this does nothing. A form destroyed
    // without it would otherwise leave the layout pointing at a dead document and pane.
    ReleaseShownLayout();
}

// The next mode may have taken the layout's pane already; the layout must
// still forget this form.
void cFormEditDoc::ReleaseShownLayout()
{
    // The pointer is compared with the database's current layout before it is followed. A layout
    // that has since been replaced may be gone, so it is just forgotten below.
    if (shownLayout_ && shownLayout_ == GetLayout()) {
        // With our pane still attached, both document and pane are cleared. Otherwise the pane
        // belongs to someone else and stays, and the document is cleared only while it is still
        // this form.
        if (shownLayout_->GetAttachedPane() == panorama_)
            ShowLayoutFor(shownLayout_, nullptr, nullptr);
        else if (auto* list = dynamic_cast<cGraphicList*>(shownLayout_); list && list->GetDocument() == this)
            list->SetDocument(nullptr);
    }
    shownLayout_ = nullptr;
}

cWindow* cFormEditDoc::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    auto* scroller = new cMultiPanorama(window, window->GetBounds());
    scroller->SetSizing(kSizeStretch, kSizeStretch);
    // The panorama is parented to the scroller and never deleted here; panorama_ is a plain
    // pointer that CloseDocument sets to null.
    panorama_ = new cFormEditPanorama(scroller, scroller->GetPaneArea(), *this);
    // The origin stays on resize and the form scrolls while tracking.
    panorama_->SetFlags(0x02 | 0x04);
    scroller->SetMainPanorama(panorama_);
    // Called for its side effect: it attaches the current layout to the pane just stored in
    // panorama_. It has to come after that assignment and before FitLayout.
    GetNavigator();
    panorama_->FitLayout();
    return window;
}

cPanorama* cFormEditDoc::GetPanorama() const
{
    return panorama_;
}

uint16_t cFormEditDoc::ActivateWindow()
{
    // Another document may have claimed the graphic list while this form was in the background, so
    // it is claimed back. A shownLayout_ that is no longer the database's current layout is not
    // touched.
    if (auto* list = dynamic_cast<cGraphicList*>(shownLayout_); list && shownLayout_ == GetLayout())
        list->SetDocument(this);
    return cRecordEditDoc::ActivateWindow();
}

void cFormEditDoc::CloseDocument()
{
    // The order matters. Closing the editor repaints the field and hands the focus back through
    // panorama_, and ReleaseShownLayout compares the attached pane with it, so panorama_ is
    // cleared after both.
    CloseFieldEditor();
    ReleaseShownLayout();
    navigator_.reset();
    panorama_ = nullptr;
    cRecordEditDoc::CloseDocument();
}

void cFormEditDoc::GetDocName(cString& name)
{
    name = cString(kGroupRecordTexts, recmsg::kFormViewName, GetAppResourceModule());
}

uint16_t cFormEditDoc::GetFieldDrawMode()
{
    // Mode 3 needs a window, an editing word of exactly 1 and no print run. Printed pages
    // therefore get the same mode 1 as a form that is not in edit.
    return panorama_ && editing_ == 1 && !printing_ ? 3 : 1;
}

uint16_t cFormEditDoc::GetFieldText(eng::FieldId field, cString& text)
{
    ++textRequests_;
    // Printing comes before the other sources: the text is read at printPosition_, so a run over
    // all records can fill each page without moving the current record.
    if (printing_)
        return GetRecordSet().GetFieldText(printPosition_, field, text);
    // A picture field shows its picture, drawn by the pane.
    if (panorama_ && IsPictureField(uint32_t(uint16_t(field)))) {
        text.Assign("");
        return recstatus::kOk;
    }
    // While a field is in edit its text comes from the editor, so the form shows what is typed
    // before it is stored. Going through uint16_t keeps the id within 0 to 65535 for the
    // comparison.
    if (editor_ && uint32_t(uint16_t(field)) == editorField_) {
        editor_->GetText(text);
        return recstatus::kOk;
    }
    return cRecordEditDoc::GetFieldText(field, text);
}

// ---- The form ---------------------------------------------------------------------

cLayoutObject* cFormEditDoc::GetLayout() const
{
    // The database is asked on each call and nothing is cached, which is how GetNavigator notices
    // that another layout has become current. The result is null without a database.
    const cDatabaseDocBase* database = GetDatabaseDoc();
    return database ? LayoutObjectOf(database->GetCurrentLayout()) : nullptr;
}

cFieldNavigator* cFormEditDoc::GetNavigator()
{
    cLayoutObject* layout = GetLayout();
    // The navigator belongs to one layout and is rebuilt when the current layout differs from the
    // shown one or when it was reset. With no layout it stays null, so callers have to test the
    // result.
    if (layout != shownLayout_ || !navigator_) {
        shownLayout_ = layout;
        ShowLayoutFor(layout, this, panorama_);
        navigator_ = layout ? layout->CreateFieldNavigator() : nullptr;
    }
    return navigator_.get();
}

void cFormEditDoc::SetEditingWord(uint16_t editing)
{
    if (editing == editing_)
        return;
    // GetFieldDrawMode depends on this word, so a change repaints the whole form; setting the same
    // value again returns above without a repaint.
    editing_ = editing;
    if (panorama_)
        panorama_->Invalidate();
}

uint32_t cFormEditDoc::FieldAt(cPoint point)
{
    // The loop runs over a copied list because GetFieldRect repositions the shared navigator,
    // which would upset a walk in progress. Where fields overlap, the first in field order wins; 0
    // means no field.
    for (uint32_t field : GetFieldOrder())
        if (GetFieldRect(field).Contains(point))
            return field;
    return 0;
}

cRect cFormEditDoc::GetFieldRect(uint32_t field)
{
    cFieldNavigator* navigator = GetNavigator();
    // Field 0 stands for no field and is not looked up. The rectangle is in layout coordinates,
    // and an unknown field gives an empty one; users of the pane convert it with ToPane.
    const cFieldObject* object = navigator && field ? navigator->PositionAt(field) : nullptr;
    return object ? object->GetFieldRect() : cRect{};
}

std::vector<uint32_t> cFormEditDoc::GetFieldOrder()
{
    std::vector<uint32_t> order;
    cFieldNavigator* navigator = GetNavigator();
    if (!navigator)
        return order;
    // A field placed more than once counts at its first place: objects for fields 5, 7, 5, 9 give
    // the order 5, 7, 9.
    std::set<uint32_t> seen;
    // PositionAt calls elsewhere leave the shared navigator at some field, so the walk starts from
    // a reset.
    navigator->Reset();
    for (const cFieldObject* field = navigator->First(); field; field = navigator->Next())
        if (seen.insert(field->GetFieldId()).second)
            order.push_back(field->GetFieldId());
    return order;
}

uint16_t cFormEditDoc::IsFieldShown(uint32_t field)
{
    cFieldNavigator* navigator = GetNavigator();
    return navigator && field && navigator->PositionAt(field) ? 1 : 0;
}

// ---- The user's input ------------------------------------------------------------

uint16_t cFormEditDoc::EnterField(uint32_t field)
{
    cRecordSetDoc& records = GetRecordSet();
    // A record set that cannot be used is not reported as an error; the request is passed over
    // with kOk.
    if (!records.IsUsable())
        return recstatus::kOk;
    uint32_t target = 0;
    if (const uint16_t status = OpenEditorAtField(field, target))
        return status;
    // The current field becomes the target that OpenEditorAtField reported, not the field asked
    // for, and it changes only once the editor has been opened.
    records.SetCurrentField(target);
    records.UpdateStatusBar();
    return recstatus::kOk;
}

cString cFormEditDoc::ScriptButtonAt(cPoint point) const
{
    // The first button containing the point wins. An empty name means no button to ClickAt, so a
    // button without a script name lets the press through to a field beneath it.
    if (cLayoutObject* layout = GetLayout())
        for (const cScriptButton& button : layout->GetScriptButtons())
            if (button.rect.Contains(point))
                return button.scriptName;
    return cString();
}

uint16_t cFormEditDoc::ClickAt(cPoint point)
{
    // Buttons are tried before fields, so a script button lying over a field takes the press.
    if (const cString script = ScriptButtonAt(point); !script.IsEmpty())
        return RunNamedScript(GetDatabaseDoc(), GetSession(), script.Text());
    if (const uint32_t field = FieldAt(point))
        return EnterField(field);
    cRecordSetDoc& records = GetRecordSet();
    const uint32_t current = records.GetCurrentField();
    if (!current)
        return recstatus::kOk;
    // A press outside the fields leaves the field in edit.
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    uint32_t next = 0;
    // Only the status counts here; the field stored in next is not used. A refusal is reported and
    // returns before the editor is closed, so the user stays in the field.
    if (const uint16_t status = AdvanceField(current, next)) {
        ReportStatus(status);
        return status;
    }
    CloseFieldEditor();
    records.SetCurrentField(0);
    SetEditingWord(0);
    return recstatus::kOk;
}

uint16_t cFormEditDoc::TypeCharacter(char character)
{
    if (!editorField_) {
        const std::vector<uint32_t> order = GetFieldOrder();
        const uint32_t current = GetRecordSet().GetCurrentField();
        if (order.empty())
            return recstatus::kNoEnterableField;
        // The first key typed with nothing in edit opens the current field, or the first one on
        // the form, and then goes on to the new editor below, so it is not lost.
        if (const uint16_t status = EnterField(current ? current : order.front()))
            return status;
    }
    // A picture field has no text editor, so a character typed there is dropped and kOk returned.
    // The cast keeps characters above 127 from turning negative.
    if (editor_)
        editor_->HandleChar(uint8_t(character), 1, 0);
    return recstatus::kOk;
}

uint16_t cFormEditDoc::AdvanceFromEditor()
{
    cRecordSetDoc& records = GetRecordSet();
    // The field in edit is the starting point, else the current field. With neither, the form
    // enters its first field instead of advancing.
    const uint32_t field = editorField_ ? editorField_ : records.GetCurrentField();
    if (!field) {
        const std::vector<uint32_t> order = GetFieldOrder();
        return order.empty() ? recstatus::kNoEnterableField : EnterField(order.front());
    }
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    uint32_t next = 0;
    const uint16_t status = AdvanceField(field, next);
    if (status != recstatus::kOk) {
        ReportStatus(status);
        return status;
    }
    // When the next field is the one already in edit, its editor is left as it is; it is reopened
    // only if it was closed on the way. The current field follows only after the editor opened.
    if (next && (next != field || !editorField_) && OpenFieldEditor(next) == 0)
        records.SetCurrentField(next);
    return recstatus::kOk;
}

uint16_t cFormEditDoc::BackFromEditor()
{
    cRecordSetDoc& records = GetRecordSet();
    const uint32_t field = records.GetCurrentField();
    const std::vector<uint32_t> order = GetFieldOrder();
    cEngineSession* session = GetSession();
    if (!records.GetCursor() || records.GetCursor()->GetMode() == cCursorMode::kNone)
        return recstatus::kAtFirst;
    if (order.empty() || !session)
        return recstatus::kNoPreviousField;
    // The edit is accepted before a previous field is looked for, so a refused value keeps the
    // user in place. With no previous field the value is already handed over, and the editor stays
    // open.
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    if (const uint32_t previous = PreviousEnterableField(field))
        return EnterField(previous);
    ReportStatus(recstatus::kNoPreviousField);
    return recstatus::kNoPreviousField;
}

void cFormEditDoc::TypeText(const char* text)
{
    // MayChangeEditor enters the record for change, so no text is replaced while the record
    // refuses to be changed.
    if (!editor_ || !MayChangeEditor())
        return;
    // With everything selected, the replacement below swaps the whole text rather than inserting
    // at the caret.
    editor_->SelectAll();
    if (!editor_->HasTemplate()) {
        editor_->ReplaceSelection(text);
        return;
    }
    // A template takes the text whole when it can shape it, else refuses.
    const cInputTemplate& shape = editor_->GetTemplate();
    std::string shaped;
    // Both calls return 0 on success, so the text is refused only when neither can shape it. The
    // shaped result is just a test; the editor is given the text as it came.
    if (shape.ExtractEntered(shaped, text) != 0 && shape.FormatText(shaped, text) != 0) {
        MessageBeep();
        return;
    }
    editor_->SetTextKeepUndo(text, true);
    // AcceptCurrentEdit passes this flag on to StoreFieldValue, which is how the new text counts
    // as a change.
    editor_->SetModify(true);
}

void cFormEditDoc::InsertEditorText(const char* text)
{
    // The whole text of the editor is replaced, not just the selection.
    TypeText(text);
}

cString cFormEditDoc::GetEditorText() const
{
    cString text;
    // A picture field has no text editor and gives an empty text here; EditorHasText therefore
    // checks the picture first.
    if (editor_)
        editor_->GetText(text);
    return text;
}

bool cFormEditDoc::MayChangeEditor()
{
    return EnterForChange() == recstatus::kOk;
}

uint16_t cFormEditDoc::EnterForChange()
{
    // The field is noted before the record layer runs, because that call may close the editor or
    // open another. The stored value is put back only if the same field is still in edit.
    const uint32_t field = editorField_;
    const uint16_t status = cRecordEditDoc::EnterForChange();
    // kNoRecord and kRefused leave the typed text standing; any other failure falls back to the
    // stored value.
    if (status != recstatus::kOk && status != recstatus::kNoRecord && status != recstatus::kRefused && editor_ &&
        field == editorField_) {
        // The record stays as it is stored (held elsewhere, or its entry
        // refused): the editor shows its value again.
        cString stored;
        // The value is read from the record set directly, since this form's GetFieldText would
        // answer with the editor's own text.
        GetRecordSet().GetCurrentFieldText(field, stored);
        editor_->SetText(stored.Text());
        editor_->SetModify(false);
    }
    return status;
}

// ---- Moving between records ----------------------------------------------------

bool cFormEditDoc::DropsUntouchedNewRecord()
{
    cRecordSetDoc& records = GetRecordSet();
    cBrowseCursor* cursor = records.GetCursor();
    if (!cursor || cursor->GetMode() != cCursorMode::kNew || !records.IsAdding() || EditorHasText())
        return false;
    // EditorHasText sees just the field in edit, so the lock state is checked too: anything but 0
    // keeps the record from being dropped.
    cEngineRecord* record = cursor->GetRecord();
    if (record && record->GetLockState() != 0)
        return false;
    // A true answer has side effects: the editor is closed without storing and no field is current
    // any more.
    CloseFieldEditor();
    records.SetCurrentField(0);
    return true;
}

uint16_t cFormEditDoc::FormMove(const std::function<uint16_t()>& move, bool backwards)
{
    cRecordSetDoc& records = GetRecordSet();
    cBrowseCursor* cursor = records.GetCursor();
    if (!cursor || cursor->GetMode() == cCursorMode::kNone)
        return recstatus::kNoRecord;
    // Read first, because DropsUntouchedNewRecord sets the current field to 0 and FinishMove needs
    // it to open the same field on the new record.
    const uint32_t previous = records.GetCurrentField();
    if (backwards && DropsUntouchedNewRecord()) {
        // The new record goes unstored; the move starts after the last
        // stored record.
        cursor->ReleaseRecord();
    } else {
        // A refused value stops the move before anything has changed, with the editor still open
        // on it.
        if (const uint16_t status = AcceptCurrentEdit())
            return status;
        CloseFieldEditor();
    }
    // The word is set for the duration of the move; FinishMove takes it back to 0 when no field
    // returns to edit.
    SetEditingWord(1);
    const uint16_t status = move();
    return FinishMove(status, previous);
}

uint16_t cFormEditDoc::FinishMove(uint16_t status, uint32_t previous)
{
    cRecordSetDoc& records = GetRecordSet();
    // The status passes through unchanged. What differs is the editor: it reopens on the previous
    // field if that field is on the form, after a successful move and also after a failed one that
    // still has a record.
    if (status == recstatus::kOk && previous && IsFieldShown(previous)) {
        // The field stays in edit; the record is entered with the first
        // change typed into it.
        if (OpenFieldEditor(previous) == 0)
            records.SetCurrentField(previous);
        else
            SetEditingWord(0);
        return status;
    }
    if (status != recstatus::kOk && previous && IsFieldShown(previous) && records.GetCursor() &&
        records.GetCursor()->GetMode() != cCursorMode::kNone) {
        // Still on the record: the field in edit opens again.
        if (OpenFieldEditor(previous) == 0)
            records.SetCurrentField(previous);
        return status;
    }
    SetEditingWord(0);
    return status;
}

uint16_t cFormEditDoc::MoveFirst()
{
    // The qualified call inside the lambda reaches the record layer's move; an unqualified one
    // would come back here without end.
    return FormMove([this] { return cRecordEditDoc::MoveFirst(); }, true);
}

uint16_t cFormEditDoc::MovePrevious()
{
    return FormMove([this] { return cRecordEditDoc::MovePrevious(); }, true);
}

uint16_t cFormEditDoc::MoveNext()
{
    cRecordSetDoc& records = GetRecordSet();
    const int32_t count = int32_t(records.CountRecords());
    const int32_t position = records.GetCurrentPosition();
    // Positions count from 0. While adding with 5 records, both position 4, the last record, and
    // position 5, just past it, lead to a new record instead of a move.
    if (records.IsAdding() && (position == count - 1 || position == count))
        return NewRecord();
    return FormMove([this] { return cRecordEditDoc::MoveNext(); }, false);
}

uint16_t cFormEditDoc::MoveLast()
{
    cBrowseCursor* cursor = GetRecordSet().GetCursor();
    // A new record has nothing after it to go to. The call returns before FormMove, so the edit is
    // neither accepted nor closed.
    if (cursor && cursor->GetMode() == cCursorMode::kNew)
        return recstatus::kNoSuchRecord;
    return FormMove([this] { return cRecordEditDoc::MoveLast(); }, false);
}

uint16_t cFormEditDoc::NewRecord()
{
    if (AcceptCurrentEdit() != recstatus::kOk)
        return recstatus::kEditRefused;
    CloseFieldEditor();
    cEngineSession* session = GetSession();
    if (session && session->HasItemsOfKind(eng::rightsmask::kEditRecords) != 0)
        return recstatus::kRefused;
    // Checked before the record layer adds anything, so a form without fields does not end up on a
    // new record that cannot be filled in.
    if (GetFieldOrder().empty()) {
        Stop(recmsg::kFormWithoutFields);
        return recstatus::kFormWithoutFields;
    }
    const uint16_t status = cRecordEditDoc::NewRecord();
    if (status != recstatus::kOk) {
        // The editor was closed above, so after a failed add neither an editing word nor a current
        // field may remain.
        SetEditingWord(0);
        GetRecordSet().SetCurrentField(0);
        return status;
    }
    // The editor waits on the first field; the new record is entered with
    // the first change typed into it.
    const std::vector<uint32_t> order = GetFieldOrder();
    // The first field that may be entered is taken, not simply the first on the form. If none
    // qualifies, the new record stands without an editor and the result is still kOk.
    const auto first = std::find_if(order.begin(), order.end(),
                                    [&](uint32_t field) { return session && IsFieldEnterable(*session, field); });
    if (first != order.end() && OpenFieldEditor(*first) == 0)
        GetRecordSet().SetCurrentField(*first);
    return recstatus::kOk;
}

uint16_t cFormEditDoc::GoToRecordNumber(int32_t position)
{
    cRecordSetDoc& records = GetRecordSet();
    const uint32_t previous = records.GetCurrentField();
    // Accept, close, move, then FinishMove: the same sequence as FormMove, but without dropping an
    // untouched new record.
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    CloseFieldEditor();
    const uint16_t status = MoveToRecord(records.GetCurrentPosition(), position);
    return FinishMove(status, previous);
}

uint16_t cFormEditDoc::DoRecordCommand(uint16_t command, uint32_t argument)
{
    // Mapped before the switch, so that a command and its menu twin reach the same case.
    command = MenuTwinOf(command);
    switch (command) {
    case kCmdFormView: return recstatus::kOk;
    case kCmdGoToField: return EnterField(argument);
    case kCmdCut:
    case kCmdCopy:
    case kCmdPaste:
    case kCmdEditClear:
    case kCmdUndo:
    case kCmdSelectAll:
    case kCmdInsertDate:
    case kCmdInsertTime: return EditCommand(command);
    case kCmdNextField: return AdvanceFromEditor();
    case kCmdPreviousField: return BackFromEditor();
    case kCmdFirstField: return EnterEndField(false);
    case kCmdLastField: return EnterEndField(true);
    default: break;
    }
    // The layer closes the editor after a move or an add; the form keeps
    // the field its moves entered in edit.
    const uint16_t status = cRecordEditDoc::DoRecordCommand(command, argument);
    // The editor is reopened only after success, when none is open and the record layer left a
    // current field; a command that cleared the field leaves the form out of edit.
    if (status == recstatus::kOk && !editorField_ && GetRecordSet().GetCurrentField())
        OpenFieldEditor(GetRecordSet().GetCurrentField());
    return status;
}

uint16_t cFormEditDoc::PictureCommand(uint16_t command)
{
    if (command == kCmdUndo) {
        // Needs pictureEdit_, which EditCommand checks before calling. With nothing to undo the
        // command goes on with kGoOn, as it does for text.
        if (!pictureEdit_->Undo())
            return recstatus::kGoOn;
        pictureModified_ = true;
        PaintCurrentField();
        return recstatus::kOk;
    }
    cPictureValue changed;
    // False means the command produced no new picture, so the record is not entered for change.
    if (!PictureAfterCommand(command, pictureEdit_->GetPicture(), changed))
        return recstatus::kOk;
    return InsertEditorPicture(std::move(changed));
}

uint16_t cFormEditDoc::InsertEditorPicture(cPictureValue picture)
{
    // The record has to accept a change before the picture is replaced; on a refusal the edited
    // picture stays as it was. Call this with a picture field in edit.
    if (const uint16_t status = EnterForChange())
        return status;
    pictureEdit_->SetPicture(std::move(picture));
    pictureModified_ = true;
    PaintCurrentField();
    return recstatus::kOk;
}

cPictureValue cFormEditDoc::ShownPicture(uint32_t field)
{
    // The picture in edit wins over the stored one, as typed text does in GetFieldText. It is
    // copied so that the edit keeps its own.
    if (pictureEdit_ && field == editorField_)
        return pictureEdit_->GetPicture().Copy();
    return CurrentFieldPicture(field);
}

uint16_t cFormEditDoc::EditCommand(uint16_t command)
{
    if (!editorField_)
        return recstatus::kGoOn;
    if (pictureEdit_)
        return PictureCommand(command);
    if (!editor_)
        return recstatus::kGoOn;
    if (command == kCmdUndo && !editor_->CanUndo())
        return recstatus::kGoOn;
    if (command != kCmdInsertDate && command != kCmdInsertTime) {
        editor_->DoCommand(command, this, 0);
        return recstatus::kOk;
    }
    cString text;
    if (command == kCmdInsertDate)
        GetDateText(text);
    else
        GetTimeText(text);
    // The date or time replaces the selection, or goes in at the caret when nothing is selected.
    editor_->ReplaceSelection(text.Text());
    return recstatus::kOk;
}

uint16_t cFormEditDoc::EnterEndField(bool last)
{
    const uint32_t field = EndEnterableField(last);
    return field ? EnterField(field) : recstatus::kNoEnterableField;
}

void cFormEditDoc::LeaveShownForm()
{
    // The window and panorama_ stay. Since shownLayout_ is now null, the next GetNavigator call
    // attaches the current layout again.
    ReleaseShownLayout();
    navigator_.reset();
}

// ---- Printing -------------------------------------------------------------------

void cFormEditDoc::AddPrintChoices(cCollection<cObject>& list)
{
    for (uint16_t text : {kTextCurrentRecord, kTextAllRecords})
        list.Add(new cString(kPrintTextGroup, text, GetAppResourceModule()));
}

cMeridianDoc* cFormEditDoc::GetPrintDocument(uint16_t choice)
{
    // Any choice other than all records counts as the current record.
    printChoice_ = int16_t(choice) == int16_t(cPrintChoice::kAllRecords) ? cPrintChoice::kAllRecords
                                                                         : cPrintChoice::kCurrentRecord;
    return this;
}

uint16_t cFormEditDoc::BeginPrinting(uint16_t, const cRect& page)
{
    // Printing reads the record set, not the editor, so the edit is accepted and the record
    // committed first. Either refusal returns 0 and no printing starts.
    if (AcceptCurrentEdit() != recstatus::kOk)
        return 0;
    CloseFieldEditor();
    if (CommitCurrentRecord() != recstatus::kOk)
        return 0;
    printFrom_ = GetRecordSet().GetCurrentPosition();
    printPosition_ = printFrom_;
    printRect_ = page;
    // Set after the last refusal, since from here on GetFieldText answers from printPosition_
    // instead of the current record.
    printing_ = true;
    return 1;
}

void cFormEditDoc::PagesOfRecord(const cRect& page, int32_t& across, int32_t& down)
{
    cLayoutObject* layout = GetLayout();
    const cRect bounds = layout ? layout->GetBounds() : cRect{};
    const auto pagesFor = [](int32_t length, int32_t pageLength) {
        // Rounds up: a length of 1000 on pages of 400 gives (1000 + 399) / 400 = 3. An empty
        // length or page still gives 1, which keeps the division in PrintPage from dividing by
        // zero.
        return pageLength > 0 && length > 0 ? std::max(int32_t(1), (length + pageLength - 1) / pageLength) : 1;
    };
    // The right and bottom edges are used rather than width and height, so the empty margin before
    // the first object counts; PrintPage also starts its pages at 0.
    across = pagesFor(bounds.right, page.Width());
    down = pagesFor(bounds.bottom, page.Height());
}

uint16_t cFormEditDoc::GetPageCount(const cRect& page, int32_t& across, int32_t& down)
{
    // PrintPage divides rows by the pagesPerRecord_ stored here, so the count has to be taken
    // before pages are printed.
    PagesOfRecord(page, across, pagesPerRecord_);
    const int32_t records =
        printChoice_ == cPrintChoice::kAllRecords ? std::max(int32_t(1), int32_t(GetRecordSet().CountRecords())) : 1;
    down = pagesPerRecord_ * records;
    // Only the returned count is capped at 65535; down keeps the full number. An empty record set
    // still counts as one record.
    return uint16_t(std::min<int32_t>(down, UINT16_MAX));
}

void cFormEditDoc::PrintPage(cPort& port, uint16_t column, uint16_t row)
{
    cLayoutObject* layout = GetLayout();
    if (!layout)
        return;
    // Rows and columns count from 1. With 3 pages per record, row 8 gives index 7 / 3 = 2 and page
    // 7 % 3 = 1: the second page of the third record.
    const int32_t index = (int32_t(row) - 1) / pagesPerRecord_;
    const int32_t pageInRecord = (int32_t(row) - 1) % pagesPerRecord_;
    // Set before the layout is printed, because GetFieldText reads the position while the fields
    // are drawn.
    printPosition_ = printChoice_ == cPrintChoice::kAllRecords ? index : printFrom_;
    const cPoint origin{printRect_.Width() * (int32_t(column) - 1), printRect_.Height() * pageInRecord};
    PrintLayoutPage(*layout, port, printRect_, origin);
}

void cFormEditDoc::EndPrinting()
{
    // Cleared first, so that the repaint below takes its text from the reloaded record and no
    // longer from the last printed position.
    printing_ = false;
    LoadRecord(printFrom_);
    RedisplayRecord();
}

// ---- The view side of the record layer -------------------------------------------

uint16_t cFormEditDoc::AcceptCurrentEdit()
{
    cRecordSetDoc& records = GetRecordSet();
    // An editor whose field is not the record set's current field has nothing accepted. That is
    // why callers run this before they change the current field.
    if (!editorField_ || records.GetCurrentField() != editorField_)
        return recstatus::kOk;
    if (pictureEdit_) {
        // A picture's refusal is returned as it is, while for text any failure of StoreFieldValue
        // becomes kEditRefused.
        if (const uint16_t refused = StoreEditedPicture(editorField_, *pictureEdit_))
            return refused;
        pictureModified_ = false;
        return recstatus::kOk;
    }
    if (!editor_)
        return recstatus::kOk;
    const uint16_t modified = editor_->GetModify() ? 1 : 0;
    records.SetModifiedFlag(modified);
    // A template with nothing entered is no value.
    cString value;
    if (editor_->HasTemplate())
        editor_->GetFieldText(value);
    else
        editor_->GetText(value);
    const uint16_t status = StoreFieldValue(editorField_, modified, value.Text());
    if (status != recstatus::kOk)
        return recstatus::kEditRefused;
    // The record layer may have put the stored form of the value back.
    if (editor_)
        editor_->SetModify(false);
    return recstatus::kOk;
}

uint16_t cFormEditDoc::CloseFieldEditor()
{
    // Nothing is stored here: what was typed is lost unless AcceptCurrentEdit ran before. Returns
    // 1 when a field was in edit, else 0.
    if (!editorField_)
        return 0;
    ResetFieldInfo();
    // PaintCurrentField finds its area through editorField_, so it runs before the field is
    // cleared.
    PaintCurrentField();
    editorField_ = 0;
    // The keys come back to the form when the editor had them.
    const bool focused = editor_ && editor_->HasFocus();
    // The member is null before the destructor runs, so anything called back during deletion finds
    // no editor.
    delete std::exchange(editor_, nullptr);
    if (focused && panorama_)
        panorama_->Activate();
    pictureEdit_.reset();
    pictureModified_ = false;
    GetRecordSet().SetValueQuestionFlag(0);
    return 1;
}

uint16_t cFormEditDoc::OpenFieldEditor(uint32_t field)
{
    // This is the one failure reported, and it leaves an editor already open on another field
    // untouched.
    if (!IsFieldShown(field))
        return recstatus::kLockFailed;
    CloseFieldEditor();
    editorField_ = field;
    SetEditingWord(1);
    // The field is scrolled into view before the editor is built, because BuildTextEditor works
    // out its frame from the pane position at that moment.
    if (panorama_)
        panorama_->ShowField(GetFieldRect(field));
    // Read before the editor holds the field, so that it comes from the record.
    if (IsPictureField(field))
        pictureEdit_ = std::make_unique<cPictureEdit>(CurrentFieldPicture(field));
    else
        BuildTextEditor(field);
    pictureModified_ = false;
    PaintCurrentField();
    ShowFieldInfo(field);
    // BuildTextEditor may return without an editor, for instance when there is no window, so 0
    // means the field is in edit, not that editor_ is set.
    return 0;
}

void cFormEditDoc::BuildTextEditor(uint32_t field)
{
    cFieldNavigator* navigator = GetNavigator();
    const cFieldObject* object = navigator ? navigator->PositionAt(field) : nullptr;
    cEngineSession* session = GetSession();
    if (!panorama_ || !object || !session)
        return;
    const cRect frame = panorama_->ToPane(object->GetFieldRect());
    const std::unique_ptr<cFont> own = object->MakeFieldFont();
    const cFont font = own ? *own : panorama_->GetFont();
    std::vector<cString> values = FieldValueList(*session, field);
    std::unique_ptr<cCellEditor> editor;
    // A field with a value list gets a drop list editor; the others get a plain one styled by
    // object, type and font, with type 0 when there is no database.
    if (!values.empty()) {
        editor = std::make_unique<cDropListEditor>(panorama_, *panorama_, frame, kEditorId, frame.Height(),
                                                   std::move(values));
    } else {
        const uint16_t type = session->GetDatabase() ? session->GetDatabase()->GetFieldType(eng::FieldId(field)) : 0;
        const uint32_t style = FieldEditStyle(*object, type, font);
        editor = std::make_unique<cCellEditor>(panorama_, *panorama_, frame, kEditorId, style, frame.Width(),
                                               frame.Height());
    }
    editor->SetFont(font);
    cString text;
    GetRecordSet().GetCurrentFieldText(field, text);
    editor->SetText(text.Text());
    // Filling in the stored text is not a change; without this reset a field merely visited could
    // be stored as modified.
    editor->SetModify(false);
    ApplyFieldTemplate(*this, *editor, field);
    // Entered by the keyboard the caret waits after the text (a click puts
    // it where the click was); a template puts it on its first place.
    if (!editor->HasTemplate())
        editor->SetSelection(text.Length(), text.Length());
    // The member is set only once the editor is filled, so until then GetFieldText still answers
    // from the record. From here the form owns it, and CloseFieldEditor deletes it.
    editor_ = editor.release();
    editor_->Show();
    editor_->Activate();
}

void cFormEditDoc::PlaceEditor()
{
    // The editor's frame is in pane coordinates and the field's in layout coordinates, so it has
    // to be worked out again whenever the pane's mapping changes.
    if (editor_ && panorama_)
        editor_->SetFrame(panorama_->ToPane(GetFieldRect(editorField_)));
}

uint16_t cFormEditDoc::EditorHasText()
{
    if (pictureEdit_)
        return pictureEdit_->HasPicture() ? 1 : 0;
    return GetEditorText().Length() ? 1 : 0;
}

uint16_t cFormEditDoc::IsEditorModified()
{
    if (pictureEdit_)
        return pictureModified_ ? 1 : 0;
    return editor_ && editor_->GetModify() ? 1 : 0;
}

void cFormEditDoc::UpdateCommands(cCommandState& target)
{
    // The record layer goes first, so the text editor has the last word on the commands they
    // share.
    cRecordEditDoc::UpdateCommands(target);
    if (!editor_)
        return;
    editor_->UpdateCommands(target);
    target.Enable(kCmdSelectAll, 1);
}

void cFormEditDoc::PaintCurrentField()
{
    if (panorama_ && editorField_)
        panorama_->RepaintArea(GetFieldRect(editorField_));
}

void cFormEditDoc::RedisplayRecord()
{
    if (panorama_) {
        // Picks up a layout that has changed since the last call, so that FitLayout and the
        // repaint work on the current one.
        GetNavigator();
        panorama_->FitLayout();
        panorama_->Invalidate();
    }
}
