// The two small dialogs of record entry's commands:
//
// cFieldValueListDlg (template 30250) shows the value list of the current
// field (list 101, its caption 18512 naming the field) and lets the user
// take one value: OK or a double click takes the selected value; with a
// list that is only shown (the field's one text, other values allowed), OK
// acts as Cancel.
//
// cRecordEntryOptionsDlg (template 30257) shows and changes the record
// options: the two engine flags that place the record step around a field
// exit (radio buttons 1000 and 1001 for the first, check box 1005 set when
// the second is 0) and the database's number (caption 1003 shows it, edit
// field 1002 takes a new one of up to 9 digits). A text that is not a
// whole number keeps the dialog open with a stop box and the text selected.
//
// cGoToRecordDlg (template 30258) asks for the number of a record among
// the records shown (edit field 1002, its caption 1003 naming the count):
// OK takes a whole number from 1 to the count; any other text keeps the
// dialog open with a stop box and the text selected.
//
// cGoToFieldDlg (template 30259) lists the fields of the view by name in
// the order the cursor moves through them (list 101): OK or a double click
// takes the selected field; OK with none selected takes none.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cFieldValueListDlg : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30250;
    static constexpr uint16_t kValueList = 101;
    static constexpr uint16_t kCaption = 18512;

    // `choose` 0: the list is only shown.
    cFieldValueListDlg(cWindow* parent, const cString& fieldName, std::vector<cString> values, uint16_t choose);

    KS_CLASS_IDENTITY(cFieldValueListDlg, cBaseDialog)

    void Create();
    // Fills the controls, then runs modally.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListDoubleClick(cView* list) override;
    // The value taken, or none.
    const cString* GetChosenValue() const { return chosen_.get(); }

private:
    cString fieldName_;
    std::vector<cString> values_;
    std::unique_ptr<cString> chosen_;
    uint16_t choose_;
};

class cRecordEntryOptionsDlg : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30257;
    static constexpr uint16_t kFirstOn = 1000;
    static constexpr uint16_t kFirstOff = 1001;
    static constexpr uint16_t kNumberEdit = 1002;
    static constexpr uint16_t kNumberCaption = 1003;
    static constexpr uint16_t kFirstGroup = 1004;
    static constexpr uint16_t kSecondOff = 1005;
    static constexpr int32_t kNumberDigits = 9;

    cRecordEntryOptionsDlg(cWindow* parent, uint16_t second, uint16_t first, uint32_t number);

    KS_CLASS_IDENTITY(cRecordEntryOptionsDlg, cBaseDialog)

    void Create();
    // Fills the controls, then runs modally.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    uint16_t GetFirstOption() const { return first_; }
    uint16_t GetSecondOption() const { return second_; }
    uint32_t GetNumber() const { return number_; }
    bool IsNumberChanged() const { return numberChanged_; }

private:
    uint16_t second_;
    uint16_t first_;
    uint32_t number_;
    bool numberChanged_ = false;
};

class cGoToRecordDlg : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30258;
    static constexpr uint16_t kNumberEdit = 1002;
    static constexpr uint16_t kCaption = 1003;

    cGoToRecordDlg(cWindow* parent, uint32_t count);

    KS_CLASS_IDENTITY(cGoToRecordDlg, cBaseDialog)

    void Create();
    // Fills the caption, then runs modally.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The number taken, counted from 1.
    uint32_t GetNumber() const { return number_; }

private:
    uint32_t count_;
    uint32_t number_ = 0;
};

class cGoToFieldDlg : public cBaseDialog {
public:
    static constexpr uint16_t kTemplate = 30259;
    static constexpr uint16_t kFieldList = 101;

    struct Field {
        cString name;
        uint32_t id = 0;
    };
    // `current` is the field selected at the start (0: the first).
    cGoToFieldDlg(cWindow* parent, std::vector<Field> fields, uint32_t current);

    KS_CLASS_IDENTITY(cGoToFieldDlg, cBaseDialog)

    void Create();
    // Fills the list, then runs modally.
    uint16_t Execute() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListDoubleClick(cView* list) override;
    // The field taken; 0 when none.
    uint32_t GetChosenField() const { return chosen_; }

private:
    std::vector<Field> fields_;
    uint32_t current_;
    uint32_t chosen_ = 0;
};
