// The sort specification of a free-form report. Database fields keep their
// entries in the engine record as in any sort spec; the report's derived
// fields, ids -1 to -160, keep theirs in a table of their own (slot ~id).
// An entry is a text: the sort level as one byte (1 for the first level),
// then 'M' or 'Y' alone (a break by month or year), or 'A' or 'D' followed
// by an option letter when there is one.
//
// The sort text the report hands the engine walks the database fields in
// field order, then the derived ids -1 down to -160, orders the entries by
// level (and by the 16-bit field id within a level), and writes for each its
// field id (16-bit) and its text after the level byte with the terminator,
// ended by a 16-bit 0.
//
// A derived id outside -1 to -160, and any failure while building the sort
// text, raises the engine error 0x7502.
#pragma once

#include "engine/EngineSpec.h"
#include "engine/Constants.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class cReportSortSpec : public cSortSpec {
public:
    explicit cReportSortSpec(cEngineSession* session);

    virtual eng::Status SetFieldText(eng::FieldId field, std::string_view text);
    virtual cString GetFieldText(eng::FieldId field);
    using cEngineRecord::GetFieldText;
    virtual uint16_t GetFieldLength(eng::FieldId field);

    // `option` 0 for none; 'M' and 'Y' carry no direction.
    void SetEntry(eng::FieldId field, uint8_t level, uint16_t ascending, char option);
    uint16_t HasEntry(eng::FieldId field);

    eng::Buffer GetTextHandle() override;

private:
    // The table slot of a derived id; refuses other negative ids.
    std::unique_ptr<cString>& DerivedSlot(eng::FieldId field);

    std::array<std::unique_ptr<cString>, eng::kDerivedFieldCount> derived_;
};
