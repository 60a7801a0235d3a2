// cColumnListOwner: what the derived column dialog asks of a columnar
// report, answered from its column list. The dialog edits display fields,
// so the owner keeps a scratch layout with one derived field per derived
// column (the one being edited among them, or a new one); column numbers
// are the list's, and a formula names a field column by its number as it
// names a derived one.
#pragma once

#include "reports/ReportColumnOwner.h"

#include <memory>

class cColumnList;
class cColumnSpec;

class cColumnListOwner : public cReportColumnOwner {
public:
    // `editing` is the derived column the dialog edits; none for a new
    // column, whose scratch field takes the list's next number.
    cColumnListOwner(cEngineSession& session, cColumnList& list, const cColumnSpec* editing);
    ~cColumnListOwner() override;

    // The field the dialog edits.
    cDisplayField& EditedField() const { return *edited_; }

    cEngineSession& GetSession() const override { return session_; }
    cGraphicList& GetLayout() const override { return *layout_; }
    bool IsColumnNumberTaken(uint16_t number) const override;
    uint16_t NextColumnNumber() const override;
    uint16_t FindDataFieldColumn(uint16_t fieldId) const override;
    cDisplayField* FindColumnField(uint16_t number) const override;
    std::vector<cDisplayField*> DerivedColumns() const override;
    // The designer renumbers the column itself once the dialog ends.
    void RenumberColumn(uint16_t, uint16_t, uint16_t) override {}
    uint16_t DerivedColumnType(uint16_t number) const override;
    void SetLabelsWithNewFields(bool) override {}

private:
    cDisplayField& AddField(uint16_t number, const cString& formula);

    cEngineSession& session_;
    cColumnList& list_;
    std::unique_ptr<cGraphicList> layout_;
    std::vector<cDisplayField*> derived_;
    cDisplayField* edited_ = nullptr;
};
