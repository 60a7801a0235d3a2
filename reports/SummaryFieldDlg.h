// The summary field dialogs of the free-form designer: the summary kind
// (list 101: total, average, count, largest, smallest, variance, standard
// deviation) and what it summarises (list 100: the database fields but
// pictures, then the layout's derived columns). cFFSummaryDlg (template
// 31892) edits a placed summary; cFFNewSummaryDlg (31891) comes up for one
// just placed and also asks for a heading (103), the kind's name until the
// user chooses another kind, placed as a label when not empty.
//
// OK is enabled only while both lists have a choice. A database field is
// kept as its id, a derived column as id 0 and its column number.
#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class cDisplayField;
class cReportColumnOwner;

class cFFSummaryDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 31892;
    enum : uint16_t { kFieldList = 100, kKindList = 101, kHeading = 103 };
    static constexpr int32_t kKinds = 7;

    cFFSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field,
                  uint16_t templateNumber = kTemplate);

    KS_CLASS_IDENTITY(cFFSummaryDlg, cReportDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

protected:
    void Prepare() override;
    bool Accept() override;
    virtual void SaveSummary();
    void UpdateOk();
    bool HasBothChoices();

    cReportColumnOwner& owner_;
    cDisplayField& field_;

private:
    std::vector<reports::cFieldChoice> fields_;
    std::vector<cDisplayField*> derived_;
};

class cFFNewSummaryDlg : public cFFSummaryDlg {
public:
    static constexpr uint16_t kTemplate = 31891;

    cFFNewSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);

    KS_CLASS_IDENTITY(cFFNewSummaryDlg, cFFSummaryDlg)

    void OnListNotify(cView* list) override;

protected:
    void Prepare() override;
    void SaveSummary() override;
};

// The dialogs on the field: true after OK.
bool RunFFSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
bool RunFFNewSummaryDlg(cWindow* parent, cReportColumnOwner& owner, cDisplayField& field);
