// cFFPartsDlg: the parts of a free-form report, top to bottom (template
// 30830): add one (the part dialog, for a new part that goes where its
// kind belongs), open one (report header and footer, group parts and the
// record part), delete one with its objects (asked first; refused while
// it holds locked objects), move a group part or the record part up or
// down, the kinds changing to fit the new order. Every change is made on
// the report's parts and layout at once; the dialog only closes (2).
//
// Moving or deleting moves the objects of the parts below with them; a
// part's objects are those whose top lies in its band.
#pragma once

#include "reports/ReportDialog.h"

#include <vector>

class cFFPart;
class cFFPartList;
class cGraphicObject;
class cReportColumnOwner;

class cFFPartsDlg : public cReportDialog {
public:
    static constexpr uint16_t kTemplate = 30830;
    enum : uint16_t {
        kPartList = 140,
        kAdd = 150,
        kOptions = 160,
        kDelete = 170,
        kMoveUp = 172,
        kMoveDown = 174,
    };

    cFFPartsDlg(cWindow* parent, cReportColumnOwner& owner, cFFPartList& parts);

    KS_CLASS_IDENTITY(cFFPartsDlg, cReportDialog)

    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // 0 cannot move, 1 up, 2 down, 3 both ways: group parts and the record
    // part move among each other.
    static uint16_t GroupNesting(const cFFPartList& parts, int32_t index);

protected:
    void Prepare() override;
    bool Command(uint16_t command, cObject* source) override;

private:
    void FillList(int32_t selection);
    void UpdateButtons();
    void AddOrEditPart(bool add);
    void DeletePart();
    void MovePart(uint16_t command);
    int32_t Selected();
    std::vector<cGraphicObject*> PartObjects(const cFFPart& part) const;
    void Insert(int32_t index, std::unique_ptr<cFFPart> part);
    std::unique_ptr<cFFPart> Remove(int32_t index);
    cString Label(const cFFPart& part) const;

    cReportColumnOwner& owner_;
    cFFPartList& parts_;
};

// Runs the parts dialog on the report's parts; its changes are made as
// they are chosen. Answers the result (2 when closed with its button).
uint16_t RunFFPartsDlg(cWindow* parent, cReportColumnOwner& owner, cFFPartList& parts);
