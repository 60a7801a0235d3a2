// cRecordSetDoc: the data side of record entry, the child document the
// record entry manager makes. It owns the result set of the current
// retrieve, the browse cursor over it, the record view that shows the
// current record, and the handler of the form programs' callbacks; it keeps
// where the user is (current position and field), whether records are
// being added, and whether the set can still be used. Views reach records
// only through it.
//
//   open: result set of the manager's specs, cursor at record 0
//     --RunRetrieve--> a new set (0), or no set and 22 on an engine error
//     --UseWholeDatabase--> every record, adding
//     --MapEngineStatus 0x7100 / 0x7005--> abandoned (no set, state 1)
//     --SetResultSet (a set)--> normal again
//
// Invariants:
//   1. The cursor always exists once the document is open; without a
//      result set it holds no record.
//   2. While the state is not normal, field texts are empty, field stores
//      do nothing and commits write nothing.
//   3. The result set is abandoned at most once: a second abandon leaves
//      state 1 alone.
//   4. The status bar's second and third panes show the position and the
//      database's count unless the bar shows a message across its width.
#pragma once

#include "documents/MeridianDoc.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/String.h"
#include "records/Constants.h"

#include <cstdint>
#include <memory>

class cBrowseCursor;
class cEngineRecord;
class cGraphicList;
class cRecordEditDoc;
class cRecordEditMgrDoc;
class cRecordEntryProgramHandler;
class cResultSet;
class cTextViewWindow;

class cRecordSetDoc : public cMeridianDoc {
public:
    cRecordSetDoc(uint16_t startInTableView, cRecordEditMgrDoc* manager, cEngineSession* session);
    ~cRecordSetDoc() override;

    KS_CLASS_IDENTITY(cRecordSetDoc, cMeridianDoc)

    // ---- The document -------------------------------------------------------

    // Builds the set of the manager's specs, the cursor at record 0, the
    // view and the program handler; 0 (after reporting) when it cannot.
    uint16_t OpenDocument() override;
    void CloseDocument() override;
    cMeridianDoc* GetActiveDocument() override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    void Redraw() override;
    uint16_t ExecuteRequest(cParsedRequest* request) override;

    // ---- The records ----------------------------------------------------------

    // A new set from the manager's specs: 0, or 22 when the engine refused
    // it (reported when `report` is 1 and the error is one to report).
    virtual uint16_t RunRetrieve(uint16_t report);
    // The set (owned from now on; none takes the records away) and a new
    // cursor at record 0, which the view loads.
    virtual void SetResultSet(std::unique_ptr<cResultSet> set);
    // Every record of the database, with a cursor on a new record, for
    // adding. The new set and cursor are built before the old ones go, so
    // that a failure (thrown) leaves the records as they were.
    virtual void UseWholeDatabase();
    // The other view (the table or the form) takes over the window, on
    // the same record; 0, or the status that kept the view (the open
    // editor's value refused).
    virtual uint16_t ShowTableView(bool table);
    // The view shows the current record again, with the status bar and the
    // movement commands.
    virtual uint16_t RefreshView();
    virtual uint16_t ShowCurrentField();
    virtual void UpdateNavigationCommands();

    // What an engine error caught in record entry does to the set: 28 when
    // it is handled, 29 when the caller must report it.
    uint16_t MapEngineStatus(eng::Status status);

    // The engine runs the programs of the database's current form: its own
    // for the fields it gives one, the structure's for the others, moving
    // the cursor in the form's order. A form the engine refuses is reported
    // (42 or 43) and the structure's programs run alone.
    void RegisterFormFields();

    // ---- Fields of the current record -----------------------------------------

    // The field's text at the position (a blank without a set); the
    // status of the move there when it fails.
    virtual uint16_t GetFieldText(int32_t position, uint32_t field, cString& text);
    virtual uint16_t GetCurrentFieldText(uint32_t field, cString& text);
    // The field's text in the record, as the views show it.
    void GetRecordFieldText(cEngineRecord& record, uint32_t field, cString& text);
    // The field's value set by a form program (the view's editor, when the
    // field is current).
    void AssignFieldFromProgram(uint32_t field, const char* text);

    // ---- Status bar -----------------------------------------------------------

    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;
    void UpdateStatusBar();
    // The texts of panes 2 and 3 as they stand now.
    cString PositionText();
    cString DatabaseCountText();

    // ---- State the views share ---------------------------------------------------

    cRecordEditMgrDoc* GetManager() const { return manager_; }
    cRecordEditDoc* GetView() const { return view_.get(); }
    cResultSet* GetResultSet() const { return set_.get(); }
    cBrowseCursor* GetCursor() const { return cursor_.get(); }
    int32_t GetCurrentPosition() const { return position_; }
    void SetCurrentPosition(int32_t position) { position_ = position; }
    uint32_t GetCurrentField() const { return field_; }
    void SetCurrentField(uint32_t field) { field_ = field; }
    cCursorMode GetCurrentRecordMode() const;
    cEngineRecord* GetRecordCopy() const { return recordCopy_.get(); }
    void SetRecordCopy(std::unique_ptr<cEngineRecord> copy);
    bool IsAdding() const { return adding_; }
    void SetAdding(bool adding) { adding_ = adding; }
    cRecordSetState GetState() const { return state_; }
    bool IsUsable() const { return state_ == cRecordSetState::kNormal; }
    uint16_t GetModifiedFlag() const { return modified_; }
    void SetModifiedFlag(uint16_t flag) { modified_ = flag; }
    uint16_t GetValueQuestionFlag() const { return valueQuestion_; }
    void SetValueQuestionFlag(uint16_t flag) { valueQuestion_ = flag; }
    bool IsTableViewCurrent() const { return tableView_; }
    uint32_t CountRecords() const;

    // ---- The field text window -------------------------------------------------

    // The window while it is up; none otherwise.
    cTextViewWindow* GetTextWindow() const { return textWindow_.get(); }
    // Puts the window up unless it is; answers it.
    cTextViewWindow& OpenTextWindow();
    void CloseTextWindow();

private:
    std::unique_ptr<cResultSet> NewSetForSpecs();
    // The records of the whole database.
    uint32_t DatabaseCount();
    std::unique_ptr<cRecordEditDoc> NewView();
    // The database's current form as a layout; none without one.
    const cGraphicList* ShownLayout();
    void AbandonResultSet();
    // The window closed itself: forgotten now, deleted once its closing has
    // finished.
    void ForgetTextWindow();

    cRecordEditMgrDoc* manager_;
    std::unique_ptr<cResultSet> set_;
    std::unique_ptr<cBrowseCursor> cursor_;
    std::unique_ptr<cEngineRecord> recordCopy_;
    std::unique_ptr<cRecordEditDoc> view_;
    // The view left by the last switch, kept until the command that left it
    // has returned.
    std::unique_ptr<cRecordEditDoc> retired_;
    std::unique_ptr<cRecordEntryProgramHandler> handler_;
    std::unique_ptr<cTextViewWindow> textWindow_;
    std::unique_ptr<cTextViewWindow> closedTextWindow_;
    int32_t position_ = 0;
    uint32_t field_ = 0;
    uint16_t modified_ = 0;
    uint16_t valueQuestion_ = 0;
    cRecordSetState state_ = cRecordSetState::kNormal;
    const cResultSet* countedSet_ = nullptr;  // the set shown when the database was counted
    uint32_t countedShown_ = 0;                // and its count then
    uint32_t databaseCount_ = 0;
    bool tableView_ = false;
    bool adding_ = false;
};
