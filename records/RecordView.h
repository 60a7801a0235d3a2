// cRecordView: the least view of record entry, until the form and table
// views show records in their layouts. It lists the current record's
// fields, one a line with its name and value, and keeps one line editor on
// the current field: what the user types goes into the editor, and
// accepting the editor stores it through the record layer with the
// engine's checks. A click on a line enters that field; keys typed go into
// the editor. Everything else (locking, programs, writing, the commands) is
// the record layer's.
//
// Printing offers two choices, the current record and all records; each
// record prints on a page of its own, its lines as the view shows them.
// The records are read for printing without being edited, and the view is
// back on its record when printing ends.
#pragma once

#include "documents/Constants.h"
#include "platform/kssclutl/String.h"
#include "records/RecordEditDoc.h"

#include <cstdint>
#include <utility>
#include <vector>

class cRecordView : public cRecordEditDoc {
public:
    cRecordView(cRecordSetDoc* records, cEngineSession* session);

    KS_CLASS_IDENTITY(cRecordView, cRecordEditDoc)

    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint32_t GetHelpContext() override { return 0; }
    // The record views' tool bar: the mode buttons and the layout box.
    uint16_t GetToolBarSet() override { return kToolFormViewLayout; }

    // The user enters the field of the current record (a click or Tab): the
    // record is entered for editing first when it holds no lock, and the
    // editor opens on the field the programs leave the cursor on. Answers
    // the record status, reported already.
    uint16_t EnterField(uint32_t field);
    // What the user typed replaces the editor's text.
    void TypeText(const char* text);
    // The keys of the editor: a character typed at its end (entering the
    // current or first field when no editor is open), Backspace, and Tab
    // or Enter, which store the value and go on to the next field.
    uint16_t TypeCharacter(char character);
    void EraseCharacter();
    uint16_t AdvanceFromEditor();
    uint32_t GetEditorField() const { return editorField_; }
    const cString& GetEditorText() const { return editorText_; }

    // The lines the view shows: each field's name and its value (the
    // editor's text on the editor's field).
    std::vector<std::pair<cString, cString>> GetShownLines();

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
    uint16_t EditorHasText() override { return editorText_.Length() ? 1 : 0; }
    uint16_t IsEditorModified() override { return editorModified_ ? 1 : 0; }
    void PaintCurrentField() override;
    void RedisplayRecord() override;
    uint16_t IsFieldShown(uint32_t field) override;
    std::vector<uint32_t> GetFieldOrder() override;

private:
    // Each field's name with the value the function gives it.
    template <class ValueOf>
    std::vector<std::pair<cString, cString>> LinesWith(ValueOf valueOf);

    uint32_t editorField_ = 0;
    cString editorText_;
    bool editorModified_ = false;
    cPrintChoice printChoice_ = cPrintChoice::kCurrentRecord;
    int32_t printFrom_ = 0;  // the current record when printing began
    int32_t printWidth_ = 0;
};
