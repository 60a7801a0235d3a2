// EXPTEXT, the delimited-text export filter: one line per record of the
// context's set, fields separated by the chosen separator, texts in double
// quotes when asked, lines ended by a carriage return and line feed.
// Formats 1 and 101 write the same file.
//
// Display texts (dates, times, and texts with templates on) come from the
// engine's display form, other values as stored; all are written in the
// character set the options choose (the DOS page unless told), which the
// import filter reads; the context counts the values in which the DOS page
// lacked a character and has '?'. With a decimal comma in use, numbers take
// it in place of their full stop and, with the comma separator, quotes. A
// quote inside a quoted text is written twice, as the import reads it back.
//
// A run leaves, on any failure, the lines written so far in the file.
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksimpexp/FilterExports.h"
#include "platform/ksutil/CodePage.h"
#include "platform/ksutil/Text.h"

#include <array>
#include <cstdio>
#include <memory>

KS_EXPORT_FILTER_EXPORTS

namespace {

using namespace impexp;

const std::array<FormatInfo, 2> kFormats = {{
    {"Text   (*.txt)", format::kText, 0, true, {"TXT", "ASC", "PRN", "CSV"}},
    {"Text Mac  (*.)", format::kMacText, 0, true, {}},
}};

constexpr uint8_t kDecimalComma = 2;
constexpr uint16_t kQuotedTypes = 0x130;  // text and its kinds
constexpr uint32_t kMaxProgressStep = 100;
constexpr uint32_t kProgressParts = 128;

void Settle(ExportContext& context, const TextOptions& options)
{
    context.templates = options.templates;
    context.quotes = options.quotes;
    if (options.control >= separator::kFirstControl && options.control <= separator::kLastControl)
        context.separator = separator::CodeOfControl(options.control);
    context.options = options.ExportText();
}

struct LineRules {
    std::string_view separator;
    bool returnSeparated = false;
    bool decimalComma = false;
    bool quoteNumbers = false;
    uint16_t charset = charset::kDos;
};

// One field's text as it goes into the line.
eng::Status AppendField(ExportContext& context, filterkit::cExportRecords& records, const LineRules& rules,
                        eng::RecordHandle record, size_t i, std::string& line)
{
    const uint16_t type = records.Types()[i];
    const eng::FieldId field = context.fields[i];
    bool quote = context.quotes && int16_t(type) >= 4;
    const bool comma = rules.decimalComma && (type & (fieldtype::kNumber | fieldtype::kMoney)) != 0;
    std::string value;
    if ((context.templates && (type & fieldtype::kText)) || (type & (fieldtype::kDate | fieldtype::kTime))) {
        if (eng::Status status = records.DisplayText(record, field, value))
            return status;
        if (value.empty() && !quote && rules.returnSeparated)
            value = " ";
    } else {
        bool empty = false;
        if (eng::Status status = records.RawText(record, field, value, empty))
            return status;
        quote = quote || empty;
        if (value.empty() && !quote && rules.returnSeparated)
            value = " ";
        else
            filterkit::BlankFormatMarks(value);
    }
    if (rules.charset == charset::kUtf8)
        value = UtilAnsiToUtf8(value);
    else if (rules.charset != charset::kWindows) {
        context.replacedValues += FitsOemPage(value) ? 0 : 1;
        AnsiToOemBuff(value.data(), value.data(), value.size());
    }
    const bool quoted = quote || (rules.quoteNumbers && comma);
    if (quote && (type & kQuotedTypes))
        for (size_t at = 0; (at = value.find('"', at)) != std::string::npos; at += 2)
            value.insert(at, 1, '"');
    if (comma)
        if (size_t stop = value.find('.'); stop != std::string::npos)
            value[stop] = ',';
    if (quoted)
        line.push_back('"');
    line += value;
    if (quoted)
        line.push_back('"');
    if (i + 1 < records.Types().size() || rules.returnSeparated)
        line += rules.separator;
    return 0;
}

eng::Status WriteRecords(ExportContext& context, filterkit::cExportRecords& records, const LineRules& rules,
                         std::FILE* file, uint32_t& k)
{
    const uint32_t step = std::min(records.Count() / kProgressParts, kMaxProgressStep);
    uint32_t sinceReport = 0;
    std::string line;
    for (k = 1; k <= records.Count(); ++k) {
        eng::RecordHandle record = 0;
        if (eng::Status status = records.Fetch(k, record))
            return status;
        line.clear();
        for (size_t i = 0; i < records.Types().size(); ++i)
            if (eng::Status status = AppendField(context, records, rules, record, i, line)) {
                records.Free(record);
                return status;
            }
        records.Free(record);
        line += "\r\n";
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) {
            context.problem = Problem(context.output, "cannot be written");
            return eng::Status(result::kBadFile);
        }
        bool report = sinceReport >= step;
        sinceReport = report ? 0 : sinceReport + 1;
        if (report && context.progress && context.progress(k)) {
            ++k;
            return 0;
        }
    }
    return 0;
}

eng::Status Run(ExportContext& context, uint32_t& k)
{
    const TextOptions options = context.options.size() >= 3 ? TextOptions::Parse(context.options) : TextOptions();
    Settle(context, options);
    filterkit::cExportRecords records(context);
    if (context.set == 0)
        return 0;
    if (eng::Status status = records.CountAndTypes(false))
        return status;
    eng::FormatBlock settings;
    if (eng::Status status = eng::EngGetFieldSet(context.session, settings))
        return status;
    LineRules rules;
    rules.separator = separator::Text(context.separator == separator::kLineFeed ? separator::kComma : context.separator);
    rules.returnSeparated = context.separator == separator::kReturn;
    rules.decimalComma = settings.numberStyle == kDecimalComma;
    rules.quoteNumbers = rules.decimalComma && context.separator == separator::kComma;
    rules.charset = options.charset;
    filterkit::OutputFile file = filterkit::CreateOutput(context);
    if (!file)
        return eng::Status(result::kBadFile);
    bool usable = false;
    if (eng::Status status = records.Probe(usable))
        return status;
    if (!usable)
        return 0;
    return WriteRecords(context, records, rules, file.get(), k);
}

}  // namespace

int16_t IEGETLOCALFORMATINFO(FormatInfo* records)
{
    return filterkit::CopyFormats(records, kFormats, true);
}

int16_t IEPROMPTUSER(ExportContext* context)
{
    TextOptions options = context->options.size() >= 3 ? TextOptions::Parse(context->options) : TextOptions();
    if (context->prompt) {
        TextOptions chosen = options;
        if (context->prompt(chosen, true) == 1)
            options = chosen;
    }
    Settle(*context, options);
    return 0;
}

int16_t EXFILTERFILE(ExportContext* context)
{
    return filterkit::RunExport(*context, Run);
}

int16_t WEP(int16_t)
{
    return 1;
}
