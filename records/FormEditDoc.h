// cFormEditDoc: the form view of record entry. It shows the current record
// of the record set on the database's current form layout: the layout's
// objects drawn as designed and its display fields filled with the
// record's values, in a scrolling panorama (cFormEditPanorama). One field
// at a time is in edit: what the user types goes into the view's editor
// over that field, and accepting the editor stores the value through the
// record layer with the engine's checks. Tab, Shift+Tab and clicks move
// between the form's fields in its tab order while the record layer runs
// the field programs.
//
// What the form adds to the record layer's moves: a field in edit stays in
// edit on the record moved to (that record is entered at the field, so it
// is locked and its programs run); Next on the last record while adding
// starts a new record; Last on a new record stays; First or Previous from
// a new record nothing was typed into drops it. A form without data fields
// takes no new records.
//
// Printing offers two choices, the current record and all records; a
// record prints on as many pages as the form needs, the records one after
// the other, and the view is back on its record when printing ends.
#pragma once

#include "documents/Constants.h"
#include "platform/kssclutl/String.h"
#include "records/RecordEditDoc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cCellEditor;
class cFieldNavigator;
class cPictureEdit;
class cFormEditPanorama;
class cLayoutObject;

class cFormEditDoc : public cRecordEditDoc {
public:
    cFormEditDoc(cRecordSetDoc* records, cEngineSession* session);
    ~cFormEditDoc() override;

    KS_CLASS_IDENTITY(cFormEditDoc, cRecordEditDoc)

    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    // The form's display fields draw from this document again (a spec
    // document may have shown the same form in between).
    uint16_t ActivateWindow() override;
    void CloseDocument() override;
    uint32_t GetHelpContext() override { return kHelpFormView; }
    // The record views' tool bar: the mode buttons and the layout box.
    uint16_t GetToolBarSet() override { return kToolFormViewLayout; }
    void GetDocName(cString& name) override;
    // The fields are drawn in editing style while a record is edited, and
    // as designed on paper.
    uint16_t GetFieldDrawMode() override;
    // The editor's text on the field in edit; while printing, the printed
    // record's value.
    uint16_t GetFieldText(eng::FieldId field, cString& text) override;
    // How many field texts the form's drawing asked for since the form was
    // made: a key typed into the editor asks none, as the editor draws
    // itself.
    int64_t GetTextRequests() const { return textRequests_; }

    static constexpr uint32_t kHelpFormView = 10040;

    // ---- The form -----------------------------------------------------------------

    // The database's current form layout, or none.
    cLayoutObject* GetLayout() const;
    cFormEditPanorama* GetFormPanorama() const { return panorama_; }
    cPanorama* GetPanorama() const override;
    // The form's fields in tab order, rebuilt when the layout changes.
    cFieldNavigator* GetNavigator();
    // The field whose rectangle holds the point of the form, or 0.
    uint32_t FieldAt(cPoint point);
    // Where the field lies on the form; empty when the form lacks it.
    cRect GetFieldRect(uint32_t field);
    // 1 while a record of the form is edited field by field; the form is
    // drawn again in the style of the word when it changes.
    uint16_t GetEditingWord() const { return editing_; }
    void SetEditingWord(uint16_t editing);

    // ---- The user's input ------------------------------------------------------

    // The user enters the field of the current record (a click or Tab): the
    // record is entered for editing first when it holds no lock, and the
    // editor opens on the field the programs leave the cursor on. Answers
    // the record status, reported already.
    uint16_t EnterField(uint32_t field);
    // The saved script of the form's button at the point; empty for none.
    cString ScriptButtonAt(cPoint point) const;
    // A click at a point of the form (its coordinates): a button there
    // runs its saved script; a field there is entered; outside the fields
    // the field in edit is left.
    uint16_t ClickAt(cPoint point);
    // What the user typed replaces the editor's whole text.
    void TypeText(const char* text);
    // A character typed into the editor at its caret, Backspace included
    // (entering the current or first field when no editor is open).
    uint16_t TypeCharacter(char character);
    // Tab or Enter store the value and go on to the next field; Shift+Tab
    // goes back to the previous enterable one.
    uint16_t AdvanceFromEditor();
    uint16_t BackFromEditor();
    uint32_t GetEditorField() const { return editorField_; }
    // The text editor over the field in edit: a child of the panorama, a
    // drop-list editor for a field with a value list; none while no text
    // field is in edit.
    cCellEditor* GetTextEditor() const { return editor_; }
    cString GetEditorText() const;
    // The editor follows its field when the form scrolls.
    void PlaceEditor();
    // Before the editor's text changes: the record is entered for the
    // change first; false when it cannot be.
    bool MayChangeEditor();
    // The editor's text becomes the text, marked as changed (a value
    // chosen from the field's list).
    void InsertEditorText(const char* text) override;
    // The picture in edit becomes the picture (kept for Undo), the record
    // entered for the change first.
    uint16_t InsertEditorPicture(cPictureValue picture) override;
    // The picture a picture field shows: the editor's while it is in edit,
    // else the current record's; empty for no picture.
    cPictureValue ShownPicture(uint32_t field);
    cPictureEdit* GetPictureEditor() override { return pictureEdit_.get(); }

    // ---- Moving between records ---------------------------------------------------

    uint16_t MoveFirst() override;
    uint16_t MoveLast() override;
    uint16_t MoveNext() override;
    uint16_t MovePrevious() override;
    uint16_t NewRecord() override;
    // Goes to the record at the position (from 0), the field in edit kept.
    uint16_t GoToRecordNumber(int32_t position) override;
    uint16_t DoRecordCommand(uint16_t command, uint32_t argument) override;

    // ---- Printing ---------------------------------------------------------------

    enum class cPrintChoice : int16_t { kCurrentRecord = 0, kAllRecords = 1 };
    void AddPrintChoices(cCollection<cObject>& list) override;
    cMeridianDoc* GetPrintDocument(uint16_t choice) override;
    // Refuses (0) while the current record's changes cannot be stored.
    uint16_t BeginPrinting(uint16_t preview, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

    // ---- The view side of the record layer -------------------------------------

    uint16_t AcceptCurrentEdit() override;
    uint16_t CloseFieldEditor() override;
    uint16_t OpenFieldEditor(uint32_t field) override;
    uint16_t HasFieldEditor() override { return editorField_ ? 1 : 0; }
    uint16_t EditorHasText() override;
    uint16_t IsEditorModified() override;
    void UpdateCommands(cCommandState& target) override;
    void PaintCurrentField() override;
    void RedisplayRecord() override;
    uint16_t IsFieldShown(uint32_t field) override;
    std::vector<uint32_t> GetFieldOrder() override;

protected:
    void LeaveShownForm() override;

private:
    void ReleaseShownLayout();
    // The move, with the form's handling of a new record nothing was typed
    // into and of the field in edit.
    uint16_t FormMove(const std::function<uint16_t()>& move, bool backwards);
    // After a move: the field in edit before it is entered on the record
    // moved to; a failed move puts the editor back where it was.
    uint16_t FinishMove(uint16_t status, uint32_t previous);
    // A refused entry leaves the editor showing the stored value.
    uint16_t EnterForChange() override;
    // A new record with nothing typed into it is dropped.
    bool DropsUntouchedNewRecord();
    // The text editor over the field, holding its value.
    void BuildTextEditor(uint32_t field);
    // Cut, copy, paste, clear and undo of the picture in edit.
    uint16_t PictureCommand(uint16_t command);
    // The edit commands on the editor's selection, and the date or time
    // typed into it; 39 without an editor.
    uint16_t EditCommand(uint16_t command);
    // The first or the last field of the form the user may enter.
    uint16_t EnterEndField(bool last);
    // The layout's pages for one record.
    void PagesOfRecord(const cRect& page, int32_t& across, int32_t& down);

    cFormEditPanorama* panorama_ = nullptr;
    int64_t textRequests_ = 0;
    cLayoutObject* shownLayout_ = nullptr;  // the layout the navigator walks
    std::unique_ptr<cFieldNavigator> navigator_;
    uint16_t editing_ = 0;
    uint32_t editorField_ = 0;
    // Owned here, a child view of the panorama: deleted when it closes.
    cCellEditor* editor_ = nullptr;
    // On a picture field the editor holds the field's picture; paste, cut
    // and clear change it, undo takes the change back, and accepting
    // stores it.
    std::unique_ptr<cPictureEdit> pictureEdit_;
    bool pictureModified_ = false;
    cPrintChoice printChoice_ = cPrintChoice::kCurrentRecord;
    bool printing_ = false;
    int32_t printFrom_ = 0;      // the current record when printing began
    int32_t printPosition_ = 0;  // the record of the page being printed
    int32_t pagesPerRecord_ = 1;
    cRect printRect_;
};
