// Report records from an engine result set.
#include "reports/EngineReportSource.h"

#include "core/Constants.h"
#include "core/PictureValue.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/Exception.h"
#include "reports/ReportAccumulator.h"

#include <array>

namespace {

// Passed to EngGetBreakLevel as its mode: by date parts for a date field, by the whole value for
// other types.
constexpr uint16_t kBreakByDate = 1;
constexpr uint16_t kBreakByValue = 2;
// EngFormatValue's variant that takes the format code.
constexpr uint16_t kByFormatCode = 1;
constexpr int16_t kNoDecimalsOverride = -1;

}  // namespace

cEngineReportSource::cEngineReportSource(cEngineSession& session, cResultSet& set) : session_(session), set_(set) {}

cEngineReportSource::~cEngineReportSource() = default;

int32_t cEngineReportSource::Count()
{
    // The engine counts once: -1 marks a count not yet asked for. A failed count is kept as 0, so
    // the report then has no records and the engine is not asked again.
    if (count_ < 0) {
        uint32_t count = 0;
        if (eng::EngCountRecords(session_.GetSessionNumber(), set_.GetHandle(), count))
            count = 0;
        count_ = int32_t(count);
    }
    return count_;
}

void cEngineReportSource::Fetch(int32_t index)
{
    // Assigning to the unique_ptr frees the record fetched before, so nothing may hold on to it
    // across a Fetch.
    record_ = set_.FetchAt(uint32_t(index));
}

cString cEngineReportSource::FieldText(uint16_t field)
{
    cString text;
    if (record_)
        record_->GetFieldText(eng::FieldId(field), text);
    return text;
}

// Reads the value by way of the field's text. No record or an empty text sets empty and gives 0; a
// text the engine can't convert also gives 0, but with empty false.
double cEngineReportSource::FieldValue(uint16_t field, bool& empty)
{
    const cString text = FieldText(field);
    empty = text.IsEmpty();
    double value = 0;
    if (!empty && eng::EngTextToReal(session_.GetSessionNumber(), eng::FieldId(field), text.Text(), value))
        value = 0;
    return value;
}

uint16_t cEngineReportSource::FieldType(uint16_t field)
{
    // Types are kept by field number, since BreakLevel needs one on each call.
    const auto found = types_.find(field);
    if (found != types_.end())
        return found->second;
    uint16_t type = 0;
    eng::EngGetFieldType(session_.GetSessionNumber(), eng::FieldId(field), type);
    return types_[field] = type;
}

uint16_t cEngineReportSource::BreakLevel(uint16_t field)
{
    const uint16_t mode = FieldType(field) == eng::fieldtype::kDate ? kBreakByDate : kBreakByValue;
    uint8_t level = 0;
    // An engine failure counts as level 0.
    if (eng::EngGetBreakLevel(session_.GetSessionNumber(), set_.GetHandle(), mode, 0, level, eng::FieldId(field)))
        return 0;
    return level;
}

cString cEngineReportSource::FormatValue(uint16_t field, double value, uint16_t type, int16_t decimals)
{
    // Types without figures of their own print as numbers.
    const bool typed = type == kTypeMoney || type == kTypeDate || type == kTypeTime;
    // An id of 0 or below is passed to the engine as 0, because the parameter is unsigned and a
    // negative id would turn into a large number.
    const auto id = eng::FieldId(field);
    std::array<char, 256> text{};
    // When the engine can't format the value, the base class formats it, with the caller's own
    // type and not the number type put in its place.
    if (eng::EngFormatValue(session_.GetSessionNumber(), uint16_t(id > 0 ? id : 0), value, typed ? type : kTypeNumber,
                            0, 0, decimals, text) != 0)
        return cReportRecordSource::FormatValue(field, value, type, decimals);
    return cString(text.data());
}

cString cEngineReportSource::FormatNamed(uint16_t field, double value, uint16_t type, uint16_t code)
{
    std::array<char, 256> text{};
    // The field is not passed on here: type and code alone decide the format. On failure the
    // result is the current record's own text of the field, not the value given.
    if (eng::EngFormatValue(session_.GetSessionNumber(), 0, value, type, code, kByFormatCode, kNoDecimalsOverride,
                            text) != 0)
        return FieldText(field);
    return cString(text.data());
}

cString cEngineReportSource::KeywordText(uint16_t)
{
    cString text;
    // The text comes from the set, but only once a record has been fetched; the field number plays
    // no part.
    if (record_)
        set_.ReadSetText(text);
    return text;
}

bool cEngineReportSource::FieldPicture(uint16_t field, cPictureValue& picture)
{
    if (!record_)
        return false;
    // Only a stream exception is taken as a damaged picture; other exceptions go on to the caller.
    // The reset drops what was read before the failure, so the kind test below answers false.
    try {
        record_->ReadLongValuePicture(eng::FieldId(field), picture);
    } catch (const cStreamException&) {
        // A damaged stored value prints as no picture.
        picture = cPictureValue();
    }
    return picture.GetKind() != kPictureEmpty;
}

void cEngineReportSource::Rewind()
{
    // Only the engine is told. The count, the field types and the record at hand stay as they are
    // until the next Fetch.
    eng::EngRewindReport(session_.GetSessionNumber());
}

void cEngineReportSource::PutFieldText(uint16_t field, const cString& text)
{
    if (record_)
        record_->SetFieldString(eng::FieldId(field), text.Text());
}
