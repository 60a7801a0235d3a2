// cFFPartDlg: one part of a free-form report (template 30840): its kind
// (radios 151 to 159, one per kind), for a group part the column it breaks
// on (list 260: the database fields but pictures, then the derived
// columns) and how (list 265: each value or each first character, or for a
// date each day, month or year), whether it may split across pages (240)
// and whether a new page follows it (250).
//
// A new part may take any kind the report does not have yet (group parts
// always); the first free of first-page header, page header, report header
// and record part is offered, else a group footer. An existing part keeps
// its kind. OK writes the part; a group part's mode is then also given to
// the other group parts that break on the same column.
#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class cFFPart;
class cFFPartList;
class cReportColumnOwner;

class cFFPartDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 30840;
    static constexpr uint16_t kKindGroup = 140;
    // The radio of kind k is this plus k.
    static constexpr uint16_t kKindRadioBase = 150;
    static constexpr uint16_t kSplitBox = 240;
    static constexpr uint16_t kNewPageBox = 250;
    static constexpr uint16_t kColumnList = 260;
    static constexpr uint16_t kModeList = 265;
    static constexpr uint16_t kModeLabel = 266;

    cFFPartDlg(cWindow* parent, cReportColumnOwner& owner, cFFPart& part, cFFPartList& parts, bool newPart);

    KS_CLASS_IDENTITY(cFFPartDlg, cReportDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // A break column offered in list 260.
    struct cBreakColumn {
        cString name;
        uint16_t type = 0;
        uint16_t source = 0;  // 0 a database field, 1 a derived column
        uint16_t number = 0;  // the field id or the column number
    };
    const std::vector<cBreakColumn>& GetBreakColumns() const { return breakColumns_; }

protected:
    void Prepare() override;
    bool Command(uint16_t command, cObject* source) override;
    bool Accept() override;

private:
    void FillBreakColumns();
    void InitFromPart();
    void SetupPagePart();
    void SetupHeaderFooterPart();
    void SetupGroupPart(int32_t columnEntry, int32_t modeEntry);
    void SetupGroupPartFromPart();
    void FillBreakModes(int32_t modeEntry);
    // No column, no modes; the boxes as the kind allows.
    void ClearBreak(bool boxesOn);
    uint16_t SelectedColumnType();
    int32_t Selection(uint16_t list);
    void SyncGroupBreakModes();

    cReportColumnOwner& owner_;
    cFFPart& part_;
    cFFPartList& parts_;
    bool newPart_;
    std::vector<cBreakColumn> breakColumns_;
    uint16_t modeListKind_ = 0;
};
