// EXPWKS, the worksheet export filter: the records of the context's set as
// a Lotus 1-2-3 WKS (format 10) or WK3 (11) or an Excel 2.1, 3 or 4 (12 to
// 14) worksheet, one record a row from row 0 and one field a column from
// column 0, without a row of names. Number and money fields become number
// cells, date fields date cells, the others label cells.
//
// A worksheet holds 256 columns and the writers 65535 rows: an export of
// more fields or records writes the first ones and says what it left out
// in the context's notice, as it does for texts cut to 255 characters.
// The context counts the WK3 labels in which the DOS page lacked a
// character and has '?'.
// A run that fails leaves what it wrote in the file.
#include "dbfilters/EXPWKS/SheetWriters.h"
#include "dbfilters/filterkit/FilterKit.h"
#include "dbfilters/filterkit/SheetDays.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksimpexp/FilterExports.h"

#include <array>
#include <cmath>
#include <cstdlib>

KS_EXPORT_FILTER_EXPORTS

namespace {

using namespace impexp;

const std::array<FormatInfo, 5> kFormats = {{
    {"Lotus123 2.1  (*.wks)", format::kWks, 0, false, {"WKS"}},
    {"Lotus123 3.x  (*.wk3)", format::kWk3, 0, false, {"WK3"}},
    {"Excel 2.1  (*.xls)", format::kExcel2, 0, false, {"XLS"}},
    {"Excel 3    (*.xls)", format::kExcel3, 0, false, {"XLS"}},
    {"Excel 4    (*.xls)", format::kExcel4, 0, false, {"XLS"}},
}};

constexpr uint32_t kMaxRows = 65535;
constexpr uint16_t kNumeric = fieldtype::kNumber | fieldtype::kMoney;

struct Run {
    ExportContext& context;
    filterkit::cExportRecords records;
    expwks::cSheetWriter& writer;
    std::vector<uint16_t> types;  // of the fields written
    bool cut = false;             // a text was cut
};

eng::Status Cell(Run& run, eng::RecordHandle record, size_t i)
{
    const uint16_t type = run.types[i];
    const eng::FieldId field = run.context.fields[i];
    std::string text;
    if (type & (kNumeric | fieldtype::kDate)) {
        bool empty = false;
        if (eng::Status status = run.records.RawText(record, field, text, empty))
            return status;
    } else if (eng::Status status = run.records.DisplayText(record, field, text)) {
        return status;
    }
    if (type & kNumeric) {
        const double value = std::strtod(text.c_str(), nullptr);
        run.writer.Number(std::isfinite(value) ? value : 0, type);
        return 0;
    }
    double day = 0;
    if ((type & fieldtype::kDate) && !text.empty() &&
        eng::EngParseFieldValue(run.context.session, field, text.c_str(), day) == 0) {
        run.writer.Date(filterkit::SerialOfDay(int64_t(day)));
        return 0;
    }
    run.cut = run.cut || text.size() > expwks::kMaxText;
    if (!run.writer.Text(text))
        ++run.context.replacedValues;
    return 0;
}

eng::Status WriteRecords(Run& run, uint32_t count, uint32_t& k)
{
    for (k = 1; k <= count; ++k) {
        if (run.context.progress && run.context.progress(k))
            return 0;
        eng::RecordHandle record = 0;
        if (eng::Status status = run.records.Fetch(k, record))
            return status;
        for (size_t i = 0; i < run.types.size(); ++i, run.writer.NextField()) {
            eng::Status status = Cell(run, record, i);
            if (status == 0 && run.writer.Failed()) {
                run.context.problem = Problem(run.context.output, "cannot be written");
                status = eng::Status(result::kBadFile);
            }
            if (status) {
                run.records.Free(record);
                return status;
            }
        }
        run.records.Free(record);
        run.writer.NextRecord();
    }
    return 0;
}

std::string LeftOut(size_t fields, uint32_t records, bool cut)
{
    std::string notice;
    if (fields > expwks::kMaxColumns)
        notice += "only the first 256 of " + std::to_string(fields) + " fields were written; ";
    if (records > kMaxRows)
        notice += "only the first 65535 of " + std::to_string(records) + " records were written; ";
    if (cut)
        notice += "texts longer than 255 characters were cut; ";
    return notice.empty() ? notice : notice.substr(0, notice.size() - 2);
}

eng::Status Export(ExportContext& context, uint32_t& k)
{
    std::unique_ptr<expwks::cSheetWriter> writer = expwks::cSheetWriter::Make(context.format);
    if (!writer) {
        context.problem = Problem(context.output, "format " + std::to_string(context.format) + " is not written here");
        return eng::Status(result::kNoMemory);
    }
    Run run{context, filterkit::cExportRecords(context), *writer, {}};
    if (eng::Status status = run.records.CountAndTypes(false))
        return status;
    const std::vector<uint16_t>& all = run.records.Types();
    run.types.assign(all.begin(), all.begin() + std::min(all.size(), expwks::kMaxColumns));
    const uint32_t count = std::min(run.records.Count(), kMaxRows);
    if (!writer->Create(context.output)) {
        context.problem = Problem(context.output, "cannot be created");
        return eng::Status(result::kBadFile);
    }
    bool usable = false;
    if (eng::Status status = run.records.Probe(usable))
        return status;
    writer->Header(run.types, usable ? count : 0);
    if (usable)
        if (eng::Status status = WriteRecords(run, count, k))
            return status;
    writer->End();
    if (writer->Failed()) {
        context.problem = Problem(context.output, "cannot be written");
        return eng::Status(result::kBadFile);
    }
    context.notice = LeftOut(all.size(), run.records.Count(), run.cut);
    return 0;
}

}  // namespace

KS_SILENT_FILTER_EXPORTS(kFormats, ExportContext, 0)

int16_t EXFILTERFILE(ExportContext* context)
{
    return filterkit::RunExport(*context, Export);
}

int16_t WEP(int16_t)
{
    return 1;
}
