// The field format dialogs: how a display field on a report or a label
// shows its value, one dialog per field type. Each reads its start from the
// display field (and, for a field that keeps its format in the database,
// from the engine) and on OK writes the format word and the format kind;
// Cancel writes nothing.
//
//   type     dialog                 template
//   number   cFieldFormat1Dlg       31820   custom decimals, separator, money
//   money    cFieldFormat2Dlg       31810   custom decimals, separator
//   date     cFieldFormat4Dlg       31860   a named date format
//   time     cFieldFormat8Dlg       31850   a named time format
//   other    cFieldFormatOtherDlg   31830   all capitals
//
// Format word: bits 0-4 the code (decimals + 1, or the named format + 1),
// bit 11 the separator, bits 12-13 the option of the other types, bit 14
// set when box 156 is clear, bit 15 set when box 157 is checked. Boxes 156
// and 157 belong to the reports (style flag 1); the label designer passes 0
// and they are shown disabled and never written. Choosing "as in the
// database" (151) clears the whole word before the style bits are written.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "reports/ReportDialog.h"

#include <cstdint>

class cDisplayField;
class cEngineDatabase;

class cFieldFormatDlg : public cReportDialog {
public:
    enum : uint16_t {
        kFormatGroup = 150,
        kAsStored = 151,
        kCustom = 152,
        kSeparatorBox = 153,
        kFixedBox = 154,
        kMoneyBox = 155,
        kRepeatBox = 156,
        kNotPrintedBox = 157,
        kDecimalsEdit = 158,
        kDecimalsLabel = 159,
        kFormatList = 160,
    };

    KS_CLASS_IDENTITY(cFieldFormatDlg, cReportDialog)

protected:
    cFieldFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag,
                    uint16_t templateNumber);

    void Prepare() override;
    bool Accept() override;
    void CommandFailed(const cExceptionObject& failure) override;
    // Sets up the type's own controls.
    virtual void PrepareFormat() = 0;
    // Writes the type's choices into the field.
    virtual void SaveFormat() = 0;
    // Whether the engine keeps the field's own format: a database field,
    // or a summary of one.
    bool HasStoredFormat() const;
    // "As in the database": the format word and kind cleared.
    void ClearFormat();

    cEngineDatabase& database_;
    cDisplayField& field_;

private:
    void ShowStyleBoxes();
    void WriteStyleBoxes();

    uint16_t styleFlag_;
};

// The number and money dialogs: custom decimals (box 154 with the digit in
// 158), the separator (153) and, for numbers, the money style (155).
class cFieldFormat1Dlg : public cFieldFormatDlg {
public:
    static constexpr uint16_t kTemplate = 31820;
    cFieldFormat1Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag);
    KS_CLASS_IDENTITY(cFieldFormat1Dlg, cFieldFormatDlg)
    void OnTextChanged(cEditField* field) override;

protected:
    cFieldFormat1Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag,
                     uint16_t templateNumber);
    void PrepareFormat() override;
    void SaveFormat() override;
    bool Command(uint16_t command, cObject* source) override;
    // The decimals to show: -1 for none fixed.
    virtual int16_t StartDecimals();
    // The custom kind written and the one that opens as custom (0: any).
    virtual uint16_t CustomKind();
    virtual bool OpensAsCustom(uint16_t kind) const { return kind != 0; }
    void ShowDecimals(int16_t decimals);
    void EnableDecimals(bool on);
};

class cFieldFormat2Dlg : public cFieldFormat1Dlg {
public:
    static constexpr uint16_t kTemplate = 31810;
    cFieldFormat2Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag);
    KS_CLASS_IDENTITY(cFieldFormat2Dlg, cFieldFormat1Dlg)

protected:
    int16_t StartDecimals() override;
    uint16_t CustomKind() override;
    bool OpensAsCustom(uint16_t kind) const override;
};

// The date and time dialogs: a named format from the list (resource
// string list 201 or 202), remembered while "as in the database" is chosen;
// the database's own default opens the list.
class cFieldFormatNamedDlg : public cFieldFormatDlg {
public:
    KS_CLASS_IDENTITY(cFieldFormatNamedDlg, cFieldFormatDlg)
    void OnListNotify(cView* list) override;

protected:
    // What tells a date from a time dialog.
    struct cNamedKind {
        uint16_t templateNumber;
        uint16_t formatKind;
        int16_t namesGroup;
        // The database's default format (its number, 1 up).
        uint8_t eng::FormatBlock::*defaultFormat;
    };

    cFieldFormatNamedDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag,
                         const cNamedKind& kind);
    void PrepareFormat() override;
    void SaveFormat() override;
    bool Command(uint16_t command, cObject* source) override;

private:
    const cNamedKind& kind_;
    int32_t remembered_ = -1;
};

class cFieldFormat4Dlg : public cFieldFormatNamedDlg {
public:
    static constexpr uint16_t kTemplate = 31860;
    cFieldFormat4Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag);
    KS_CLASS_IDENTITY(cFieldFormat4Dlg, cFieldFormatNamedDlg)

private:
    static const cNamedKind kDateKind;
};

class cFieldFormat8Dlg : public cFieldFormatNamedDlg {
public:
    static constexpr uint16_t kTemplate = 31850;
    cFieldFormat8Dlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag);
    KS_CLASS_IDENTITY(cFieldFormat8Dlg, cFieldFormatNamedDlg)

private:
    static const cNamedKind kTimeKind;
};

class cFieldFormatOtherDlg : public cFieldFormatDlg {
public:
    static constexpr uint16_t kTemplate = 31830;
    cFieldFormatOtherDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t styleFlag);
    KS_CLASS_IDENTITY(cFieldFormatOtherDlg, cFieldFormatDlg)

protected:
    void PrepareFormat() override;
    void SaveFormat() override;
};

// Runs the dialog of the field type's bit on the field: 2 after OK, 3 after
// Cancel, 0 for a picture (its format is the picture format dialog's).
uint16_t RunFieldFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t fieldType,
                           uint16_t styleFlag);
// The format dialog of the type in the report designers: the picture
// format dialog for a picture (its choice going into the field on OK only),
// else RunFieldFormatDlg with the report style boxes. 2 after OK.
uint16_t RunReportFormatDlg(cWindow* parent, cEngineDatabase& database, cDisplayField& field, uint16_t fieldType);
