// cRecordEditDoc: the record layer every record view shares. It holds the
// record cycle: which record is current, beginning an edit and locking,
// storing field values with the engine's checks, checking and writing the
// record back, adding, deleting, discarding changes and moving between
// records; the form programs the engine runs on entering and leaving
// records and fields, with the redirections they ask for (FieldMovement);
// and the reporting of the record statuses every operation answers. What
// it works on lives in the record set document (cRecordSetDoc), so that
// every view of the same records sees the same current record, field and
// lock.
//
// The record cycle, with the engine's work in order:
//
//   viewing (no lock) --BeginRecordEdit / EnterRecord: lock, programs-->
//   editing (locked once) --StoreFieldValue: value checks--> editing
//   editing --CommitCurrentRecord: check, exit programs, Store--> viewing
//   editing --CommitCurrentRecord fails--> editing (values and lock kept)
//   editing --CancelChanges: unlock, read again--> viewing
//   any --NewRecord: commit, then a new record--> new (adding)
//   any --DeleteRecord: lock, ask, delete--> the record before
//
// Invariants:
//   1. A record is locked from the first change until it is written,
//      deleted or discarded; a commit that fails keeps the lock and every
//      value the user typed, and says why.
//   2. Every operation answers a record status (RecordStatus.h); an engine
//      error caught inside goes to the record set's MapEngineStatus first.
//   3. Walks over fields that programs redirect never loop: a field seen
//      twice in one walk ends it with status 13.
//
// The view side (the editor, the field order and what is shown) is the
// concrete view's: the operations marked "view" below.
#pragma once

#include "core/PictureValue.h"
#include "documents/MeridianViewDoc.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Constants.h"
#include "records/Constants.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class cBrowseCursor;
class cEngineRecord;
class cInputTemplate;
class cPictureEdit;
class cRecordSetDoc;

class cRecordEditDoc : public cMeridianViewDoc {
public:
    KS_CLASS_IDENTITY(cRecordEditDoc, cMeridianViewDoc)

    cRecordSetDoc& GetRecordSet() const { return records_; }

    // ---- Records ------------------------------------------------------------

    virtual uint16_t LoadRecordAt(int32_t position, uint32_t field);
    uint16_t LoadRecord(int32_t position) { return LoadRecordAt(position, 0); }
    // Commits the current record, then fetches record `to`; a new record
    // with nothing entered is dropped when `to` is a stored record.
    virtual uint16_t MoveToRecord(int32_t from, int32_t to);
    virtual uint16_t MoveFirst();
    virtual uint16_t MoveLast();
    virtual uint16_t MoveNext();
    virtual uint16_t MovePrevious();

    // Locks the record for editing unless it holds a lock, then runs the
    // record step.
    virtual uint16_t BeginRecordEdit(int32_t position);
    // Locks the record and runs its entry program; `field` is the field to
    // start in.
    virtual uint16_t EnterRecord(int32_t position, uint32_t& field);
    // Accepts the open editor, then BeginRecordEdit for the current record.
    virtual uint16_t EditCurrentRecord();
    // Stores one value of the current record with the engine's checks; a
    // check becomes a question or a stop box.
    uint16_t StoreFieldValue(uint32_t field, uint16_t modified, const char* text);
    // The engine's check, the exit programs and the write.
    virtual uint16_t CommitCurrentRecord();
    // A commit that puts the editor on the field a failed check names.
    virtual uint16_t CommitForLeave();
    virtual uint16_t NewRecord();
    virtual uint16_t DeleteRecord(int32_t position);
    virtual uint16_t CancelChanges();
    // The record that was current when the new one began (the record
    // copy) goes into the new one, as far as the user's rights go; the
    // field in edit is in edit again, showing its copied value.
    uint16_t DittoRecord();
    // The open editor takes the record copy's value of the current field,
    // marked as changed; nothing without a record copy or an editor.
    uint16_t DittoField();
    // Every field of the current record the user may change is emptied
    // (pictures too), as an edit of the record: it is entered first, and
    // Cancel Changes brings the values back until it is written.
    uint16_t BlankRecord();
    // The record at the position (counted from 0) becomes current, the
    // open editor's value stored and the record left first.
    virtual uint16_t GoToRecordNumber(int32_t position);
    // The first (or last) field of the field order the user may enter; 0
    // when there is none.
    uint32_t EndEnterableField(bool last);
    // 1 when the view may close: its record written or given up.
    uint16_t CanCloseView();

    // ---- Fields and form programs (FieldMovement.cpp) -------------------------

    virtual uint16_t LeaveCurrentField();
    virtual uint16_t AdvanceField(uint32_t field, uint32_t& next);
    virtual uint16_t GetInitialField(uint32_t& field);
    virtual uint16_t RunRecordExitProgram(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t RunFieldEntryProgram(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t RunFieldEntryChain(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t RunFieldExitPrograms(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t FollowFieldChain(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t NextEnterableField(int32_t position, uint32_t field, uint32_t& next);
    virtual uint16_t LeaveField(int32_t position, uint32_t field, uint32_t& next);
    // A move from a field of a record that may not be edited yet.
    uint16_t EnterRecordAtField(int32_t position, uint32_t field, uint32_t& next);
    // The user moves from the current field to `field` of the current
    // record: the record is entered unless this view holds its lock, the
    // exit programs of the field left and the entry programs of the field
    // reached run, and a field a program names wins. `target` is where the
    // caret lands; a failure is reported and answered.
    uint16_t ReachField(uint32_t field, uint32_t& target);
    // Both views' way into a field: the edit in hand is taken, the user's
    // right to edit records checked, the field reached (ReachField) and its
    // editor opened at `target`; the status of the first step that refuses.
    uint16_t OpenEditorAtField(uint32_t field, uint32_t& target);
    // The enterable field before `field` in the field order, round from the
    // first to the last; 0 when the walk comes back to `field`.
    uint32_t PreviousEnterableField(uint32_t field);

    // ---- Statuses ---------------------------------------------------------------

    // Shows what the code means; answers the code, or 22 / 39 for No / Yes
    // to the two questions.
    virtual uint16_t ReportStatus(uint16_t code);
    virtual void ShowStatusMessage(uint16_t number);
    virtual void ShowStatusText(const cString& text);
    // 1 for the statuses after which the record stays open for correction.
    virtual uint16_t IsRetryStatus(uint16_t code);

    // ---- Commands ---------------------------------------------------------------

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // What a command needs done first: the open editor's value stored
    // before the record is left (its refusal answers 15).
    virtual uint16_t PrepareCommand(uint16_t command);
    // A record command: its status, or 39 when it is none.
    virtual uint16_t DoRecordCommand(uint16_t command, uint32_t argument);
    // Go to Record from the menu: the number asked in its dialog, then the
    // move (a request names the number itself, through ExecuteCommand).
    void AskAndGoToRecord();
    // Go to Field from the menu: the field chosen by name in its dialog.
    void AskAndGoToField();
    // A command other documents and the plain-English requests send: its
    // status, an exception caught and reported (RecordRequests.cpp).
    // `argument` is the field of 0x291E and the position of 0x291F.
    uint16_t ExecuteCommand(uint16_t command, uint32_t argument = 0);
    // The record requests: adding a record with values, changing or
    // deleting the current record, moving between records and fields.
    // 0, 1050 when the request is none of these, 1070 when a step failed.
    uint16_t ExecuteRequest(cParsedRequest* request) override;
    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // The layout box shows the current form, the view buttons the view
    // shown.
    void UpdateToolBar(cAppToolDirector* toolBar) override;
    // The saved form of the name becomes the database's current form, the
    // open editor's value stored first; 1 when it is shown.
    uint16_t SelectLayout(const char* name) override;
    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    uint16_t GetFieldContentMode() override { return 1; }
    uint16_t GetFieldText(eng::FieldId field, cString& text) override;
    // Whether the field takes the character typed into its editor: a number
    // or money field only what a number's text may hold (digits, signs,
    // brackets, separators, an exponent, money's currency symbol).
    bool FieldTakes(uint32_t field, char character) const;
    uint16_t GetAcceleratorId() override { return 120; }
    // The record moves of PgDn, PgUp, Ctrl+Home and Ctrl+End are the
    // views' own keys, which no other use of those keys competes with.
    bool KeepsKeysWithoutDosKeys() const override { return true; }

    // ---- The view side -----------------------------------------------------------

    // Stores the open editor's value (0, or 15 when it was refused).
    virtual uint16_t AcceptCurrentEdit() = 0;
    // 0 when no editor was open.
    virtual uint16_t CloseFieldEditor() = 0;
    // Opens the editor on the field: 0, or nonzero when it cannot.
    virtual uint16_t OpenFieldEditor(uint32_t field) = 0;
    virtual uint16_t HasFieldEditor() = 0;
    virtual uint16_t EditorHasText() = 0;
    // Whether the editor's text differs from the record's.
    virtual uint16_t IsEditorModified() = 0;
    virtual void PaintCurrentField() = 0;
    // The view shows the current record again.
    virtual void RedisplayRecord() = 0;
    virtual uint16_t IsFieldShown(uint32_t field) = 0;
    // The fields in the order the cursor moves through them.
    virtual std::vector<uint32_t> GetFieldOrder() = 0;
    // The open editor's text becomes the text, marked as changed (a value
    // taken from the field's value list); views without an editor of
    // their own take nothing.
    virtual void InsertEditorText(const char*) {}
    // The open picture editor's picture becomes the picture, marked as
    // changed: 0, or the status that refused the change.
    virtual uint16_t InsertEditorPicture(cPictureValue) { return recstatus::kOk; }
    // The open editor of a picture field, or none.
    virtual cPictureEdit* GetPictureEditor() { return nullptr; }

    // ---- Picture fields (RecordPictures.cpp) -------------------------------------------

    bool IsPictureField(uint32_t field);
    // The field's picture in the record; an empty value when it holds none.
    cPictureValue ReadFieldPicture(cEngineRecord& record, uint32_t field);
    // The picture (empty: no picture) becomes the field's value in the
    // record, a metafile or a bitmap by its kind, written when the record
    // is.
    void WriteFieldPicture(cEngineRecord& record, uint32_t field, const cPictureValue& picture);
    // The current record's picture of the field; empty without a record.
    cPictureValue CurrentFieldPicture(uint32_t field);
    // The picture editor's picture, when it changed, goes into the field
    // of the current record: 0. A field that needs a value refuses to be
    // emptied: the stop box says so, the record keeps its picture, the
    // editor stays as it is and the answer is 18.
    uint16_t StoreEditedPicture(uint32_t field, cPictureEdit& edit);
    // The edit command on the picture being edited: copy and cut put it on
    // the clipboard in its own format. True with the picture that cut,
    // paste (the clipboard's picture) and clear leave in the editor;
    // false when the command changes nothing.
    bool PictureAfterCommand(uint16_t command, const cPictureValue& shown, cPictureValue& changed);

    // ---- Input templates ------------------------------------------------------------

    // The field's input template from the database's templates; empty for
    // none.
    cString GetFieldTemplate(uint32_t field);
    // Both views prompt alike as an editor opens on a field with a
    // template: one without template characters cannot shape a value
    // (false, and the status bar says so); otherwise the status bar shows
    // the pattern to type in.
    bool ShowTemplatePrompt(const cInputTemplate& shape);

    // ---- The record entry dialogs (RecordDialogCommands.cpp) ----------------------

    // The value list of the current field; a value taken goes into the
    // open editor.
    void ShowValueList();
    // The record options: the field in edit is stored first, and the
    // session must allow the change; what changed is written.
    void ShowRecordOptions();
    // The field's help text in the field text window, put up when it is
    // not; a nonzero keep word keeps the text when the field is left.
    uint16_t ShowFieldHelp(uint32_t field, uint16_t keep);
    // The views call these as the user enters a field and as its editor
    // closes: an open window follows the field, and goes back to its
    // default text unless the text was asked for.
    void ShowFieldInfo(uint32_t field);
    void ResetFieldInfo();
    // Moving to another record and beginning an edit give a kept text up.
    void ClearTextKeep();

protected:
    cRecordEditDoc(cRecordSetDoc* records, cEngineSession* session);

    cBrowseCursor* Cursor() const;
    // Before the first change to the current record: it is entered
    // (locked, its programs run) unless this view holds it already; a
    // failure is reported and answered.
    virtual uint16_t EnterForChange();
    // Yes to a question of the record texts; the style may make No the
    // default button.
    bool Ask(uint16_t message, std::initializer_list<const char*> params = {}, uint16_t style = kBoxYesNo);
    void Stop(uint16_t message, std::initializer_list<const char*> params = {}, int16_t group = kGroupRecordTexts);
    // The field's validation text, as the structure holds it.
    cString ValidationTextOf(eng::FieldId field) const;
    // A lock for editing or deleting, translated; the stop box shown first
    // (for a record entered, naming who holds it when the engine says).
    uint16_t LockForChange(eng::Status status, bool entering, cEngineRecord* entered = nullptr);
    // Runs the work; an engine error goes to MapEngineStatus (and is reported
    // when it answers 29), any other exception is reported. Answers the
    // work's status, or after an engine error what MapEngineStatus
    // answered, after any other exception `failed`.
    uint16_t Guarded(uint16_t failed, const std::function<uint16_t()>& work);
    // The view lets the form it shows go, before another becomes current.
    virtual void LeaveShownForm() {}
    // The view shows the database's current form, new to it; the field in
    // edit before the switch is `field`.
    virtual void ShowNewForm(uint32_t) { RedisplayRecord(); }
    // The menu command a tool-bar button or a synonym stands for.
    static uint16_t MenuTwinOf(uint16_t command);
    // Presses record entry's tool-bar button again: the view stays.
    void KeepRecordEntryButton();

private:
    uint16_t RunRecordCommand(uint16_t command, uint32_t argument);
    // The fields of the source the user may change go into the current
    // record, entered first; the field in edit is in edit again.
    uint16_t CopyIntoCurrentRecord(const std::function<void(cEngineRecord&)>& copy);
    uint16_t RunRecordAction(const cParsedRequest& request);
    // The request's values go into the current record, through the value
    // checks; false when one is refused.
    bool StoreRequestValues(const cParsedRequest& request);
    // A move by one record; at the end of the set the status bar shows
    // `endMessage` and the move answers `atEndStatus`.
    uint16_t MoveWithin(int32_t target, uint16_t atEndStatus, uint16_t endMessage);
    // Runs the record step of the record, already locked.
    uint16_t RunRecordStepOn(cEngineRecord& record);
    // Codes 23 and 24, which name the field the engine's last error names.
    uint16_t ReportCheckFailure(uint16_t code);
    uint16_t DeleteConfirmed(int32_t position);
    uint16_t StartNewRecord();
    // Puts the editor on the field a failed check names, where it is shown.
    void GoToRefusedField();
    // The field order's answers: whether the field is in it, and the field
    // after it (0 after the last).
    bool HasFieldEntry(uint32_t field);
    uint32_t FieldAfter(uint32_t field);
    uint32_t FirstField();

    cRecordSetDoc& records_;
};
