// cDesignProgramDlg: the programs of a form's fields, as the form designer
// edits them: the list of the form's fields (list 201, each row the
// field's name and its program), the selected field's program on the
// formula helper, "clear all" (150) and the record-entry statement number
// (160). Each field's program is read from and written straight into the
// record the designer hands over, one text per field; leaving a field, and
// OK, first have the engine check its program as a form's, and a refusal
// keeps the field with the caret where the engine stopped.
#pragma once

#include "structure/ProgHelperDlg.h"

#include <cstdint>
#include <vector>

class cEngineDatabase;
class cEngineRecord;

class cDesignProgramDlg : public cProgHelperDlg {
public:
    enum : uint16_t { kTemplate = 31110, kFieldList = 201, kClearAll = 150, kRecordEntry = 160 };

    cDesignProgramDlg(cWindow* owner, cEngineDatabase& database, cEngineRecord& programs,
                      std::vector<uint16_t> fields, uint16_t recordEntryNumber);

    KS_CLASS_IDENTITY(cDesignProgramDlg, cProgHelperDlg)

    // Runs on the field's program (none of the list: the first); 1 after OK,
    // when the record and the number hold the edits.
    uint16_t RunFrom(uint16_t field);
    uint16_t GetRecordEntryNumber() const { return entry_; }
    uint16_t SelectedField() const { return selected_; }
    // Moves to the field as a choice in list 201 does: the program shown
    // must check first. True when the field is selected.
    bool ChooseField(uint16_t field);

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    // A form's programs have their own summaries, dates and other items;
    // an index past the categories is its own list number.
    uint16_t CategoryItemListId(int32_t category) const override;

protected:
    uint16_t CheckOnOk() override;
    bool Accept() override;

private:
    void FillList();
    void Show(uint16_t field);
    void Store(uint16_t field);
    cString RowText(uint16_t field);
    int32_t IndexOf(uint16_t field) const;
    void ClearAll();

    cEngineDatabase& database_;
    cEngineRecord& programs_;
    std::vector<uint16_t> fields_;
    uint16_t entry_;
    uint16_t selected_ = 0;
    int updating_ = 0;
};
