// cEngineReportSource: the records of a report from the engine's result set
// (a retrieve with the report's sort), fetched by position; the break
// levels come from the engine, by date parts for date fields and by the
// whole value otherwise. Figures are formatted by the engine as the field
// shows its values.
#pragma once

#include "reports/ReportSource.h"

#include <map>
#include <memory>

class cEngineRecord;
class cEngineSession;
class cResultSet;

class cEngineReportSource : public cReportRecordSource {
public:
    cEngineReportSource(cEngineSession& session, cResultSet& set);
    ~cEngineReportSource() override;

    int32_t Count() override;
    void Fetch(int32_t index) override;
    cString FieldText(uint16_t field) override;
    double FieldValue(uint16_t field, bool& empty) override;
    uint16_t BreakLevel(uint16_t field) override;
    // In the field's format (a derived column's in the database's), with
    // the decimals given.
    cString FormatValue(uint16_t field, double value, uint16_t type, int16_t decimals) override;
    cString FormatNamed(uint16_t field, double value, uint16_t type, uint16_t code) override;
    cString KeywordText(uint16_t field) override;
    bool FieldPicture(uint16_t field, cPictureValue& picture) override;
    // Derived values are computed anew.
    void Rewind() override;
    void PutFieldText(uint16_t field, const cString& text) override;

private:
    uint16_t FieldType(uint16_t field);

    cEngineSession& session_;
    cResultSet& set_;
    int32_t count_ = -1;
    std::unique_ptr<cEngineRecord> record_;
    std::map<uint16_t, uint16_t> types_;
};
