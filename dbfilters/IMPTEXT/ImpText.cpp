// IMPTEXT, the delimited-text import filter: text (format 1, lines ended by
// a carriage return and line feed, a lone carriage return or a lone line
// feed) and Macintosh text (format 101, lines ended by a line feed), read
// row by row through the filter protocol, every field as text in the OEM
// character set.
//
// A row is one line, or with the Return separator a group of lines ended
// by an empty line (each line a field). Fields split at the separator
// outside double quotes; a quote that opens a field and the quote that
// closes it become spaces. A last line without its line end is a row.
//
// State: one open source at a time (the library's reader), from
// IMOPENIMPFILE to IMCLOSEIMPFILE. A source holding a NUL byte is no text
// and is refused; so is a row longer than kMaxRow characters.
#include "dbfilters/filterkit/BufferedFile.h"
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/ksimpexp/FilterExports.h"
#include "platform/ksutil/CodePage.h"

#include <array>

KS_IMPORT_FILTER_EXPORTS

namespace {

using namespace impexp;
using filterkit::cBufferedFile;

const std::array<FormatInfo, 2> kFormats = {{
    {"Text   (*.txt)", format::kText, 1, true, {"TXT", "ASC", "PRN", "CSV"}},
    {"Text Macintosh (*.)", format::kMacText, 1, true, {}},
}};

constexpr size_t kMaxRow = 65499;
constexpr char kLineFeed = '\n';
constexpr char kReturn = '\r';
constexpr char kQuote = '"';

enum class Line { kRead, kEnd, kTooLong, kBinary };

class cTextReader {
public:
    explicit cTextReader(std::unique_ptr<cBufferedFile> file) : file_(std::move(file)) {}

    // One row into `row` (replaced): its lines, each ended by a carriage
    // return when `returnSeparated`.
    Line ReadRow(uint16_t format, bool quotes, bool returnSeparated, std::string& row)
    {
        row.clear();
        for (;;) {
            size_t start = row.size();
            Line line = ReadLine(format, quotes, row);
            if (line != Line::kRead)
                return line == Line::kEnd && returnSeparated && start > 0 ? Line::kRead : line;
            if (!returnSeparated || row.size() == start)
                return Line::kRead;
            row.push_back(kReturn);
        }
    }
    cBufferedFile& File() { return *file_; }
    uint64_t BinaryAt() const { return binaryAt_; }

private:
    // Appends one line; kEnd when the file ended before any character.
    Line ReadLine(uint16_t format, bool quotes, std::string& out)
    {
        bool inside = false, any = false;
        uint8_t c = 0;
        while (file_->Get(c)) {
            any = true;
            if (c == 0) {
                binaryAt_ = file_->Tell() - 1;
                return Line::kBinary;
            }
            bool ends = format == format::kMacText ? c == kLineFeed : c == kReturn || c == kLineFeed;
            if (ends) {
                if (c == kReturn) {
                    uint8_t next = 0;
                    uint64_t at = file_->Tell();
                    if (file_->Get(next) && next != kLineFeed)
                        file_->Seek(at);
                }
                if (!inside)
                    return Line::kRead;
                c = ' ';
            }
            if (quotes && c == kQuote)
                inside = !inside;
            if (out.size() >= kMaxRow)
                return Line::kTooLong;
            out.push_back(char(c));
        }
        return any ? Line::kRead : Line::kEnd;
    }

    std::unique_ptr<cBufferedFile> file_;
    uint64_t binaryAt_ = 0;
};

std::unique_ptr<cTextReader> reader;

// Splits the row into the context's fields, each of type text.
void Split(std::string& text, ImportContext& context)
{
    OemToAnsiBuff(text.data(), text.data(), text.size());
    const char separator = separator::Text(context.separator).front();
    context.row.assign(1, std::string());
    bool inside = false, seen = false;
    for (char c : text) {
        if (c == separator && (!inside || !context.quotes)) {
            context.row.emplace_back();
            seen = false;
            continue;
        }
        if (context.quotes && c == kQuote && (inside || !seen)) {
            inside = !inside;
            seen = true;
            c = ' ';
        } else if (!inside && c != ' ') {
            seen = true;
        }
        context.row.back().push_back(c);
    }
    context.types.assign(context.row.size(), column::kText);
}

void Settle(ImportContext& context, const TextOptions& options)
{
    context.quotes = options.quotes;
    context.separator = separator::CodeOfControl(options.control);
    context.options = options.ImportText();
}

}  // namespace

int16_t IEGETLOCALFORMATINFO(FormatInfo* records)
{
    return filterkit::CopyFormats(records, kFormats, false);
}

int16_t IMHANDLESOURCEFILE(ImportContext* context)
{
    context->knownRows = 0;
    std::unique_ptr<cBufferedFile> file = cBufferedFile::Open(context->source);
    if (!file) {
        context->problem = Problem(context->source, "cannot be opened");
        return 0;
    }
    context->sourceSize = file->Size();
    return result::kAccepted;
}

int16_t IEPROMPTUSER(ImportContext* context)
{
    TextOptions options = context->options.empty() ? TextOptions() : TextOptions::Parse(context->options);
    int16_t answer = 1;
    if (context->prompt) {
        TextOptions chosen = options;
        answer = int16_t(context->prompt(chosen, false));
        if (answer == 1)
            options = chosen;
    }
    Settle(*context, options);
    return answer;
}

int16_t IMOPENIMPFILE(ImportContext* context)
{
    std::unique_ptr<cBufferedFile> file = cBufferedFile::Open(context->source);
    if (!file) {
        context->problem = Problem(context->source, "cannot be opened");
        return result::kBadFile;
    }
    reader = std::make_unique<cTextReader>(std::move(file));
    return result::kOk;
}

int16_t IMFILTERFILE(ImportContext* context)
{
    if (!reader)
        return result::kBadFile;
    cBufferedFile& file = reader->File();
    if (context->firstCall) {
        context->currentRow = 0;
        context->resumePosition = 0;
        context->wantedRow = 1;
        file.Seek(0);
    } else if (context->currentRow < context->wantedRow) {
        file.Seek(context->resumePosition);
    } else {
        context->currentRow = 0;
        context->resumePosition = 0;
        file.Seek(0);
    }
    std::string text = "EOF";
    Line line = Line::kRead;
    const bool returnSeparated = context->separator == separator::kReturn;
    while (context->currentRow < context->wantedRow) {
        line = reader->ReadRow(context->format, context->quotes, returnSeparated, text);
        if (line != Line::kRead)
            break;
        ++context->currentRow;
        context->resumePosition = file.Tell();
    }
    switch (line) {
    case Line::kBinary:
        context->problem = Problem(context->source, "is no text: it holds a NUL byte at offset " +
                                                        std::to_string(reader->BinaryAt()));
        context->row.clear();
        return result::kBadFile;
    case Line::kTooLong:
        context->problem = Problem(context->source, "row " + std::to_string(context->currentRow + 1) +
                                                        " is longer than " + std::to_string(kMaxRow) + " characters");
        context->row.clear();
        return result::kRowTooLong;
    case Line::kEnd:
        context->knownRows = context->currentRow;
        text = "EOF";
        Split(text, *context);
        return result::kEndOfData;
    case Line::kRead:
        Split(text, *context);
        return result::kOk;
    }
    return result::kOk;
}

KS_IMPORT_FILTER_CLOSING(reader)
