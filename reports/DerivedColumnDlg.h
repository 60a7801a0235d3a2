// The derived column dialogs, on the formula helper: a derived column's
// number (spin edit 18437 over the report's column numbers) and formula.
// cDerivedColumnDlg (template 31112) edits a placed column;
// cNewDerivedColumnDlg (30690) comes up for a column just placed, proposes
// the next free number and a heading ("Column " and the number), placed as
// a label when not empty. The free-form and columnar designers both open
// them through their column owner.
//
// The fields category offers the database fields but pictures, then the
// report's derived columns, inserted as "#" and their number. OK refuses a
// missing number (1005), a number another derived column has (1006), and
// a formula that is empty or that the engine does not accept as a report
// formula (checked in the engine's derived-column mode, which is on only
// for the check), the caret then where the engine stopped. Renumbering a
// column moves everything that names it.
#pragma once

#include "structure/ProgHelperDlg.h"

#include <vector>

class cDisplayField;
class cExceptionObject;
class cReportColumnOwner;

class cDerivedColumnDlg : public cProgHelperDlg {
public:
    static constexpr uint16_t kTemplate = 31112;
    static constexpr uint16_t kNumberEdit = 18437;
    static constexpr uint16_t kHeading = 18434;
    static constexpr int32_t kNumberDigits = 4;

    cDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field,
                      uint16_t templateNumber = kTemplate);

    KS_CLASS_IDENTITY(cDerivedColumnDlg, cProgHelperDlg)
    using cBaseDialog::GetItemText;

    // Shows the field's formula and runs: 2 after OK.
    uint16_t RunWithFormula();
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t GetColumnNumber() const { return columnNumber_; }

protected:
    uint16_t CategoryButtonId(int32_t category) const override;
    void FillCategoryList() override;
    cString LoadCategoryName(int32_t category) override;
    cString GetItemText(int32_t entry) override;
    uint16_t CheckOnOk() override;
    bool Accept() override;
    virtual void SaveColumn();
    virtual uint16_t CaptionText() const;
    // A warning about the number; the focus goes to it.
    void Refuse(uint16_t text);

    cReportColumnOwner& owner_;
    cDisplayField& field_;
    uint16_t columnNumber_;
    size_t databaseNames_ = 0;
};

class cNewDerivedColumnDlg : public cDerivedColumnDlg {
public:
    static constexpr uint16_t kTemplate = 30690;

    cNewDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);

    KS_CLASS_IDENTITY(cNewDerivedColumnDlg, cDerivedColumnDlg)

protected:
    void FillCategoryList() override;
    void SaveColumn() override;
    uint16_t CaptionText() const override;
};

// The dialogs on the derived column: true after OK, with the number and
// the formula written.
bool RunDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
bool RunNewDerivedColumnDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
