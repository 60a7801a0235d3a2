// The filters' shared format records and export reading.
#include "dbfilters/filterkit/FilterKit.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/EngineConstants.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace filterkit {

int16_t CopyFormats(impexp::FormatInfo* records, std::span<const impexp::FormatInfo> formats, bool exporting)
{
    for (size_t i = 0; i < formats.size(); ++i) {
        // Saved first, because assigning the whole record overwrites it.
        uint16_t word = records[i].importWord;
        records[i] = formats[i];
        if (exporting)
            records[i].importWord = word;
    }
    return int16_t(formats.size());
}

bool Serves(std::span<const impexp::FormatInfo> formats, uint16_t code)
{
    return std::any_of(formats.begin(), formats.end(), [&](const impexp::FormatInfo& f) { return f.code == code; });
}

eng::Status cExportRecords::CountAndTypes(bool typeErrorsEnd)
{
    if (eng::Status status = eng::EngCountRecords(context_.session, context_.set, count_))
        return status;
    types_.clear();
    for (eng::FieldId field : context_.fields) {
        // A zero field id closes the list, so types_ may hold fewer entries than the context has
        // fields.
        if (field == 0)
            break;
        uint16_t type = 0;
        eng::Status status = eng::EngGetFieldType(context_.session, field, type);
        types_.push_back(type);
        if (status != 0) {
            if (!typeErrorsEnd)
                return status;
            break;
        }
    }
    return 0;
}

eng::Status cExportRecords::Probe(bool& usable)
{
    eng::RecordHandle record = 0;
    usable = false;
    if (eng::Status status = eng::EngProbeRecord(context_.session, context_.set, record))
        return status;
    if (record == 0)
        return 0;
    // Set before the record is freed: a failing free answers its error with usable already true.
    usable = true;
    return eng::EngFreeRecord(context_.session, record);
}

eng::Status cExportRecords::Fetch(uint32_t number, eng::RecordHandle& record)
{
    // The number is compared only with 1 and never used as a position. Callers must therefore
    // fetch 1, 2, 3 and so on in order; asking for 7 straight after 1 does not jump to record 7.
    return eng::EngFetchById(context_.session, context_.set, number > 1 ? 1 : 0, record);
}

eng::Status cExportRecords::Free(eng::RecordHandle record)
{
    return eng::EngFreeRecord(context_.session, record);
}

eng::Status cExportRecords::DisplayText(eng::RecordHandle record, eng::FieldId field, std::string& text)
{
    if (eng::Status status = eng::EngGetFieldText(context_.session, record, field, buffer_))
        return status;
    uint16_t length = 0;
    if (eng::Status status = eng::EngGetFieldLength(context_.session, record, field, length))
        return status;
    // The text ends at the first NUL, the reported length or the buffer's end, whichever comes
    // first. With a reported length of 5 and a buffer holding AB and a NUL, it is AB. DisplayText
    // and RawText share buffer_, so the result is copied out before the next call overwrites it.
    text.assign(buffer_.data(), strnlen(buffer_.data(), std::min<size_t>(length, buffer_.size())));
    return 0;
}

eng::Status cExportRecords::RawText(eng::RecordHandle record, eng::FieldId field, std::string& text, bool& empty)
{
    eng::Status status = eng::EngGetFieldRawText(context_.session, record, field, buffer_);
    // The engine's empty value arrives as a status but is no error here: it becomes 0 with an
    // empty text, and only other statuses go back to the caller.
    empty = status == eng::status::kEmptyValue;
    text.clear();
    if (empty)
        return 0;
    if (status != 0)
        return status;
    text.assign(buffer_.data(), strnlen(buffer_.data(), buffer_.size()));
    return 0;
}

eng::Status cExportRecords::HasValue(eng::RecordHandle record, eng::FieldId field, bool& has)
{
    uint16_t length = 0;
    eng::Status status = eng::EngGetFieldLength(context_.session, record, field, length);
    // Set whatever the status, so it means something only when the status is 0.
    has = length != 0;
    return status;
}

int16_t RunExport(impexp::ExportContext& context, eng::Status (*run)(impexp::ExportContext&, uint32_t& stoppedAt))
{
    context.stoppedAt = 0;
    // Starts at 1 so that a run failing before it sets the number is reported as stopped at the
    // first record.
    uint32_t stoppedAt = 1;
    eng::Status status = run(context, stoppedAt);
    context.stoppedAt = stoppedAt;
    return int16_t(status);
}

void BlankFormatMarks(std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (uint8_t(text[i]) == 0xFF) {
            text[i] = ' ';
            // The extra step passes over the second byte of the pair, so a 0xFF there does not
            // start a pair of its own: FF FF 41 becomes two spaces and A. The length of the text
            // never changes.
            if (i + 1 < text.size())
                text[++i] = ' ';
        }
}

OutputFile CreateOutput(impexp::ExportContext& context)
{
    // Opening for writing empties a file already at that path.
    OutputFile file(std::fopen(context.output.c_str(), "wb"));
    if (!file)
        context.problem = impexp::Problem(context.output, "cannot be created");
    return file;
}

}  // namespace filterkit
