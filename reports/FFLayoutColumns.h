// cFFLayoutColumns: the column numbers of a free-form report, over its
// layout, its parts and its saved columns, as the report dialogs ask for
// them (cReportColumnOwner). Renumbering a column moves every field, group
// part and sort entry that names it; derived column types are not known
// here: a report view works them out when first asked (0 without one).
#pragma once

#include "reports/ReportColumnOwner.h"

#include <functional>
#include <map>
#include <optional>

class cFFPartList;
class cFFSavedColumnList;

class cFFLayoutColumns : public cReportColumnOwner {
public:
    // The result type of each derived column, by number.
    using cDerivedTypes = std::function<std::map<uint16_t, uint16_t>()>;

    cFFLayoutColumns(cEngineSession& session, cGraphicList& layout, cFFPartList& parts,
                     cFFSavedColumnList& columns, cDerivedTypes derivedTypes = {});

    cEngineSession& GetSession() const override { return session_; }
    cGraphicList& GetLayout() const override { return layout_; }
    bool IsColumnNumberTaken(uint16_t number) const override;
    uint16_t NextColumnNumber() const override;
    uint16_t FindDataFieldColumn(uint16_t fieldId) const override;
    cDisplayField* FindColumnField(uint16_t number) const override;
    std::vector<cDisplayField*> DerivedColumns() const override;
    void RenumberColumn(uint16_t fieldId, uint16_t from, uint16_t to) override;
    uint16_t DerivedColumnType(uint16_t number) const override;
    void SetLabelsWithNewFields(bool on) override { labelsWithNewFields_ = on; }
    bool GetLabelsWithNewFields() const { return labelsWithNewFields_; }

private:
    // The display fields of the layout at any depth, in layout order.
    std::vector<cDisplayField*> Fields() const;

    cEngineSession& session_;
    cGraphicList& layout_;
    cFFPartList& parts_;
    cFFSavedColumnList& columns_;
    bool labelsWithNewFields_ = true;
    cDerivedTypes derivedTypes_;
    mutable std::optional<std::map<uint16_t, uint16_t>> types_;
};
