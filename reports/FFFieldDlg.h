// The data field dialogs of the free-form designer: the database field a
// placed field shows and its column number (spin edit 158 over the
// report's column numbers). cFFFieldDlg (template 31880) edits a placed
// field; cFFNewFieldDlg (31870) comes up for a field just placed, proposes
// the column the layout already gives the chosen database field (else the
// next free one), may add a label (box 201), and may instead turn the
// field into a derived column (202) or a summary (203), ending at once
// with that command for the caller to act on.
//
// OK refuses a column number that is missing (1005) or that another column
// uses (1006), unless it is the one proposed, which the field then shares.
// Choosing another database field resets the field's format to the
// database's.
#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class cDisplayField;
class cReportColumnOwner;

class cFFFieldDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 31880;
    enum : uint16_t { kNumberEdit = 158, kFieldList = 200, kLabelBox = 201, kMakeDerived = 202, kMakeSummary = 203 };
    static constexpr int32_t kNumberDigits = 4;

    cFFFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field, uint16_t templateNumber = kTemplate);

    KS_CLASS_IDENTITY(cFFFieldDlg, cReportDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;
    uint16_t GetProposedNumber() const { return proposed_; }

protected:
    void Prepare() override;
    bool Accept() override;
    virtual void SaveField();
    // Shows the number in the spin edit, whose own number it becomes.
    void Propose(uint16_t number);
    uint16_t SelectedFieldId();

    cReportColumnOwner& owner_;
    cDisplayField& field_;

private:
    std::vector<reports::cFieldChoice> fields_;
    uint16_t proposed_ = 0;
};

class cFFNewFieldDlg : public cFFFieldDlg {
public:
    static constexpr uint16_t kTemplate = 31870;

    cFFNewFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);

    KS_CLASS_IDENTITY(cFFNewFieldDlg, cFFFieldDlg)

protected:
    void Prepare() override;
    bool Command(uint16_t command, cObject* source) override;
    void SaveField() override;
};

// The dialogs on the field: 2 after OK, 3 after Cancel; the new-field
// dialog also 202 (make it a derived column) or 203 (a summary), leaving
// the field as it was.
uint16_t RunFFFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
uint16_t RunFFNewFieldDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
