// cTableEditDoc: record entry's table view. The records of the record set
// show one a row, the form's fields one a column, in the record grid
// (cTableEditGrid); everything about the record itself is the record
// layer's (cRecordEditDoc), which this view keeps the grid in step with.
//
// The column layout (widths, order, fonts) lives with the form in its saved
// layout: a form without one gets a column per field of the form, width 80,
// in the form's order, numbers right-aligned as the form aligns them. The
// grid works on a copy, which goes back to the saved layout when the view
// closes or switches, and into the catalog with Save Table Layout. A
// column drag or a new font can be undone once, until the next record
// command.
//
// Cell texts come from a cursor of the view's own, so that painting never
// moves the record being edited; that record's row shows its unsaved
// values from the record set's cursor. The painting cursor's record is
// forgotten whenever a record is written or the list changes, so that no
// row shows a record as it was, or one of another list.
#pragma once

#include "records/RecordEditDoc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cBrowseCursor;
class cEngineDatabase;
class cEngineRecord;
class cGraphicList;
class cPictureFieldPane;
class cSavedLayout;
class cTableColumnList;
class cTableEditGrid;
class cTableEditPrintPane;
class cTableViewInfo;

class cTableEditDoc : public cRecordEditDoc {
public:
    static constexpr uint32_t kHelpContext = 10045;

    cTableEditDoc(cRecordSetDoc* records, cEngineSession* session);
    ~cTableEditDoc() override;

    KS_CLASS_IDENTITY(cTableEditDoc, cRecordEditDoc)

    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint16_t ActivateWindow() override;
    void CloseDocument() override;
    uint32_t GetHelpContext() override { return kHelpContext; }
    void GetDocName(cString& name) override;
    uint16_t GetToolBarSet() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // Format 5 is the grid's column descriptions (TableView.h), written
    // only when they fit the block.
    uint16_t RenderClipboardFormat(uint16_t format, HGLOBAL handle) override;

    cTableEditGrid* GetGrid() const { return grid_; }

    // ---- Records, kept in step with the grid ------------------------------------

    uint16_t MoveFirst() override;
    uint16_t MoveLast() override;
    uint16_t MoveNext() override;
    uint16_t MovePrevious() override;
    uint16_t NewRecord() override;
    uint16_t DeleteRecord(int32_t position) override;
    uint16_t CancelChanges() override;
    uint16_t GoToRecordNumber(int32_t position) override;
    // The field moves work in the current row: the next and previous
    // fields as Tab and Shift+Tab in a cell, the first and last the ends
    // of the field order.
    uint16_t DoRecordCommand(uint16_t command, uint32_t argument) override;

    // ---- What the grid asks ---------------------------------------------------------

    // The field's text in the record at the row; the record being edited
    // shows its unsaved values.
    void GetRecordFieldText(int32_t row, uint32_t field, cString& text);
    // The open editor's text, when changed, stored into the field with the
    // engine's checks: 0, or 15 when it was refused.
    uint16_t TakeEditorValue(uint32_t field);
    // A cell's text stored into the field of the row's record, which must
    // be the current one: a text typed in another row is dropped.
    void StoreCellText(int32_t row, uint32_t field, const cString& text);
    // The edit of a cell given up: no field is current, its help goes.
    void GiveUpCellEdit();
    // Leaving the current record's row for another: the open editor's value
    // and then the record are written, and the row's record becomes the
    // current one. 0, or the reported status that keeps the user there.
    uint16_t LeaveForRow(int32_t row);
    // Entering a cell for editing: the row's record becomes current and is
    // entered (locked, its programs run) when no edit has begun on it.
    uint16_t EnterCellField(int32_t row, uint32_t field);
    // Tab or Shift+Tab in a cell editor: its value is stored, then the
    // editor opens on the next or previous field of the form's order in
    // the same row, or where the field programs send the caret. 1 when it
    // moved; a refusal is reported and keeps the editor where it is.
    uint16_t TabFromCell(bool backwards);
    // The editor goes to the field in the current row, the open editor's
    // value stored and the field programs run first: 0, or the status
    // that kept it where it was.
    uint16_t EnterFieldInRow(uint32_t field);
    // A column drag or a font change can be undone, until cleared.
    void SetLayoutUndoable(bool undoable) { layoutUndoable_ = undoable; }
    bool IsLayoutUndoable() const { return layoutUndoable_; }

    // ---- The column layout -------------------------------------------------------------

    // The grid's layout into the saved layout's description.
    void CopyLayoutToSavedLayout();
    // The layout into the catalog with the form: 0, or 1 after the refusal
    // was shown.
    uint16_t SaveTableLayout();
    // The font dialog on the cells' font: the chosen one becomes the
    // header's and the cells' (widths scaled with it), undoable once. 1
    // when the user chose one.
    uint16_t ChooseTableFont();
    // The rows again from the record set (after it changed its records).
    void RebuildRows();

    // ---- Printing ---------------------------------------------------------------------

    // The table as the screen shows it: its columns across the pages, its
    // rows down them, the titles on every page. Refuses (0) while the
    // field in edit cannot be stored.
    uint16_t BeginPrinting(uint16_t preview, const cRect& page) override;
    uint16_t GetPageCount(const cRect& page, int32_t& across, int32_t& down) override;
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override;
    void EndPrinting() override;

    // ---- The view side of the record layer --------------------------------------------

    uint16_t AcceptCurrentEdit() override;
    uint16_t CloseFieldEditor() override;
    uint16_t OpenFieldEditor(uint32_t field) override;
    uint16_t HasFieldEditor() override;
    uint16_t EditorHasText() override;
    uint16_t IsEditorModified() override;
    cPictureEdit* GetPictureEditor() override;
    void InsertEditorText(const char* text) override;
    uint16_t InsertEditorPicture(cPictureValue picture) override;
    void PaintCurrentField() override;
    void RedisplayRecord() override;
    uint16_t IsFieldShown(uint32_t field) override;
    // The form's order of the fields that have columns, then the columns
    // the form lacks.
    std::vector<uint32_t> GetFieldOrder() override;

protected:
    // The grid's layout goes back to the form left; the new form's columns
    // come in, its field in edit again when it has a column.
    void LeaveShownForm() override;
    void ShowNewForm(uint32_t field) override;

private:
    cSavedLayout* SavedLayout() const;
    // A copy of the saved layout's description for the grid to work on.
    std::unique_ptr<cTableViewInfo> WorkingViewInfo();
    // The saved layout's description, made from the form's fields when it
    // has none.
    cTableViewInfo* SavedViewInfo();
    // Rows the grid should have: the records, and the new record's row.
    int32_t WantedRows() const;
    // After a record command: the grid's rows and current row follow the
    // record set.
    uint16_t FollowRecordSet(uint16_t status);
    // The layer's record command, the editor closed first, the grid
    // following.
    uint16_t AfterClosingEditor(const std::function<uint16_t()>& move);
    void MoveGridToPosition();
    // The rows painted are read again from the records: after a record was
    // written, or the list changed.
    void ForgetPaintedRecords();
    // The field Tab or Shift+Tab goes to from the field, its programs
    // run; 0 after a refusal, which is reported.
    uint32_t TabTarget(uint32_t field, bool backwards);
    // The open picture cell editor, or none.
    cPictureFieldPane* PicturePane() const;
    // Cut, copy, paste, clear and undo in the open picture cell editor.
    uint16_t PictureCommand(cPictureFieldPane& pane, uint16_t command);

    cTableEditGrid* grid_ = nullptr;  // a child of the window
    cTableEditPrintPane* printPane_ = nullptr;  // a child of the window, made for the first print
    cRect printRect_;
    std::unique_ptr<cBrowseCursor> painting_;
    bool layoutUndoable_ = false;
};

// Each column whose field the form shows takes the form field's alignment
// (automatic: right for numbers); 5 for an empty list.
uint16_t ApplyColumnAlignments(cTableColumnList& columns, cEngineDatabase& database, const cGraphicList* form);
