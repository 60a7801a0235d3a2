// cSortedReportSource: the records of another source in an order of the
// program's own making, for a report sorted on values the engine cannot
// sort by (derived columns, computed for each record by their formulas).
// It reads every record once, keeps the value and text of each sort column,
// sorts the positions (stably, so records equal on every column keep the
// order they came in) and from then on answers by the sorted position; the
// break levels compare the kept values of a record and the one before it.
#pragma once

#include "reports/ReportSource.h"

#include <cstdint>
#include <string>
#include <vector>

class cSortedReportSource : public cReportRecordSource {
public:
    struct cKey {
        uint16_t field = 0;
        uint16_t type = 0;
        bool ascending = true;
        // Compared by the keyword the record was placed by.
        bool keyword = false;
    };

    // `keys` outer first.
    cSortedReportSource(cReportRecordSource& source, std::vector<cKey> keys);

    int32_t Count() override { return int32_t(order_.size()); }
    void Fetch(int32_t index) override;
    cString FieldText(uint16_t field) override { return source_.FieldText(field); }
    double FieldValue(uint16_t field, bool& empty) override { return source_.FieldValue(field, empty); }
    // A sort column's change from the record before (by day, month and
    // year for dates); another field's as the source says.
    uint16_t BreakLevel(uint16_t field) override;
    cString FormatValue(uint16_t field, double value, uint16_t type, int16_t decimals) override
    {
        return source_.FormatValue(field, value, type, decimals);
    }
    cString FormatNamed(uint16_t field, double value, uint16_t type, uint16_t code) override
    {
        return source_.FormatNamed(field, value, type, code);
    }
    cString KeywordText(uint16_t field) override { return source_.KeywordText(field); }
    bool FieldPicture(uint16_t field, cPictureValue& picture) override { return source_.FieldPicture(field, picture); }
    void Rewind() override { source_.Rewind(); }
    void PutFieldText(uint16_t field, const cString& text) override { source_.PutFieldText(field, text); }

    // The source's position of each sorted position.
    const std::vector<int32_t>& GetOrder() const { return order_; }

private:
    struct cValue {
        bool empty = true;
        double number = 0;
        std::string text;
    };
    bool Before(int32_t a, int32_t b) const;
    const cValue& ValueOf(int32_t position, size_t key) const { return values_[size_t(position) * keys_.size() + key]; }

    cReportRecordSource& source_;
    std::vector<cKey> keys_;
    // Per source position, one value per key.
    std::vector<cValue> values_;
    std::vector<int32_t> order_;
    int32_t current_ = -1;
};
