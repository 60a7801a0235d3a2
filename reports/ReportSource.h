// cReportRecordSource: the records a report run reads, by position, with
// the break level of each sort column at each record. The run reads
// records in order while it lays pages out and by position when it prints
// a page again; the engine's result set stands behind it in the program.
#pragma once

#include "platform/kssclutl/String.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

class cPictureValue;

class cReportRecordSource {
public:
    virtual ~cReportRecordSource() = default;

    virtual int32_t Count() = 0;
    // Makes record `index` the current one.
    virtual void Fetch(int32_t index) = 0;
    // The current record's text of the field; empty when it has none.
    virtual cString FieldText(uint16_t field) = 0;
    // The current record's value of the field as a number, and whether the
    // field is empty.
    virtual double FieldValue(uint16_t field, bool& empty) = 0;
    // How strongly the field's value changed from the record before: 0 not
    // at all; 1 day (or any change of a value that is not a date), 2 month,
    // 3 year. The first record answers 3.
    virtual uint16_t BreakLevel(uint16_t field) = 0;
    // A figure of the field (of the type) as the report prints it; plain
    // with the decimals here.
    virtual cString FormatValue(uint16_t, double value, uint16_t, int16_t decimals)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", int(std::clamp<int16_t>(decimals, 0, 15)), value);
        return cString(text);
    }
    // A date (day number) or time (minutes) in the engine's named format.
    virtual cString FormatNamed(uint16_t field, double value, uint16_t type, uint16_t)
    {
        return FormatValue(field, value, type, 0);
    }
    // The keyword of the current record in a keyword sort; the field's
    // text without one.
    virtual cString KeywordText(uint16_t field) { return FieldText(field); }
    // The current record's picture of the field; false without one.
    virtual bool FieldPicture(uint16_t, cPictureValue&) { return false; }
    // Before a pass over the records: values computed from others are
    // computed anew.
    virtual void Rewind() {}
    // Puts a text kept from before in the current record's field.
    virtual void PutFieldText(uint16_t field, const cString& text) = 0;
};
