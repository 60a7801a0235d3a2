// IMPTEXT, the delimited-text import filter: text (format 1, lines ended by
// a carriage return and line feed, a lone carriage return or a lone line
// feed) and Macintosh text (format 101, lines ended by a line feed), read
// row by row through the filter protocol, every field as text in the
// program's character set.
//
// The file's characters are UTF-8 when it starts with the UTF-8 mark (which
// is passed over) or when its first bytes are all UTF-8 and hold a
// character past ASCII; otherwise they are in the set the options choose,
// the DOS page unless told.
//
// A row is one line, or with the Return separator a group of lines ended
// by an empty line (each line a field). Fields split at the separator
// outside double quotes; a quote that opens a field and the quote that
// closes it become spaces, and inside them two quotes are one quote and a
// line break is part of the field. A last line without its line end is a
// row; a Ctrl-Z as the file's last byte ends it.
//
// State: one open source at a time (the library's reader), from
// IMOPENIMPFILE to IMCLOSEIMPFILE. A source holding a NUL byte is no text
// and is refused; so is a row longer than kMaxRow characters, and a UTF-8
// file holding a character the program's set lacks (refused on opening).
#include "dbfilters/filterkit/BufferedFile.h"
#include "dbfilters/filterkit/FilterKit.h"
#include "platform/ksimpexp/FilterExports.h"
#include "platform/ksutil/CodePage.h"
#include "platform/ksutil/Text.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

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
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint64_t kCharsetSample = 1u << 22;
constexpr uint8_t kUtf8Mark[3] = {0xEF, 0xBB, 0xBF};

// Whether the first bytes of the file are UTF-8 holding a character past
// ASCII; a sequence the sample cuts short counts as whole.
bool LooksUtf8(cBufferedFile& file)
{
    bool wide = false;
    int following = 0;
    uint8_t c = 0;
    for (uint64_t n = 0; n < kCharsetSample && file.Get(c); ++n) {
        if (following > 0) {
            if ((c & 0xC0) != 0x80)
                return false;
            --following;
        } else if (c >= 0x80) {
            if (c >= 0xC2 && c <= 0xDF)
                following = 1;
            else if (c >= 0xE0 && c <= 0xEF)
                following = 2;
            else if (c >= 0xF0 && c <= 0xF4)
                following = 3;
            else
                return false;
            wide = true;
        }
    }
    return wide;
}

enum class Line { kRead, kEnd, kTooLong, kBinary };

class cTextReader {
public:
    cTextReader(std::unique_ptr<cBufferedFile> file, uint16_t chosen) : file_(std::move(file))
    {
        uint8_t mark[3] = {};
        if (file_->Read(mark, 3) == 3 && std::equal(mark, mark + 3, kUtf8Mark)) {
            start_ = 3;
            charset_ = charset::kUtf8;
            return;
        }
        file_->Seek(0);
        charset_ = chosen != charset::kAutomatic ? chosen : LooksUtf8(*file_) ? charset::kUtf8 : charset::kDos;
    }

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
    // Where the rows begin: past the UTF-8 mark.
    uint64_t Start() const { return start_; }

    // The first line (from 1) holding a character the program's set lacks;
    // 0 when every one has its place. Only UTF-8 can hold such characters.
    uint64_t FirstUnplacedLine()
    {
        if (charset_ != charset::kUtf8)
            return 0;
        std::string line;
        uint64_t found = 0;
        uint8_t c = 0;
        file_->Seek(start_);
        bool more = true;
        for (uint64_t number = 1; more && !found; ++number) {
            line.clear();
            while ((more = file_->Get(c)) && c != kLineFeed)
                line.push_back(char(c));
            bool whole = true;
            UtilUtf8ToAnsi(line, &whole);
            found = whole ? 0 : number;
        }
        file_->Seek(start_);
        return found;
    }

    // Puts the row's text into the program's character set.
    void ToProgram(std::string& text) const
    {
        if (charset_ == charset::kUtf8)
            text = UtilUtf8ToAnsi(text);
        else if (charset_ == charset::kDos)
            OemToAnsiBuff(text.data(), text.data(), text.size());
    }
    // The row read last, kept so its room serves the next.
    std::string& Row() { return row_; }

private:
    // Bytes that may end a line, a field's quotes or the text; a run of any
    // others is taken whole.
    static bool Plain(uint8_t c)
    {
        return c != kLineFeed && c != kReturn && c != kQuote && c != 0 && c != kEndOfFile;
    }

    // Appends one line; kEnd when the file ended before any character.
    Line ReadLine(uint16_t format, bool quotes, std::string& out)
    {
        bool inside = false, any = false;
        uint8_t c = 0;
        for (;;) {
            std::span<const uint8_t> ahead = file_->Ahead();
            const size_t run = size_t(std::find_if_not(ahead.begin(), ahead.end(), Plain) - ahead.begin());
            if (run > 0) {
                any = true;
                if (out.size() + run > kMaxRow)
                    return Line::kTooLong;
                out.append(reinterpret_cast<const char*>(ahead.data()), run);
                file_->Skip(run);
                continue;
            }
            if (!file_->Get(c))
                break;
            if (c == kEndOfFile && file_->Tell() == file_->Size())
                break;
            any = true;
            if (c == 0) {
                binaryAt_ = file_->Tell() - 1;
                return Line::kBinary;
            }
            bool ends = format == format::kMacText ? c == kLineFeed : c == kReturn || c == kLineFeed;
            if (ends) {
                bool pair = false;
                if (c == kReturn) {
                    uint8_t next = 0;
                    uint64_t at = file_->Tell();
                    pair = file_->Get(next) && next == kLineFeed;
                    if (!pair)
                        file_->Seek(at);
                }
                if (!inside)
                    return Line::kRead;
                // A line break inside quotes is the field's, as it stands.
                if (out.size() + 2 > kMaxRow)
                    return Line::kTooLong;
                out.push_back(char(c));
                if (pair)
                    out.push_back(kLineFeed);
                continue;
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
    std::string row_;
    uint64_t binaryAt_ = 0;
    uint64_t start_ = 0;
    uint16_t charset_ = charset::kDos;
};

std::unique_ptr<cTextReader> reader;

// The context's fields, reused row after row so their room serves again.
class cFields {
public:
    explicit cFields(std::vector<std::string>& row) : row_(row) {}
    ~cFields() { row_.resize(count_); }
    std::string& Next()
    {
        if (count_ == row_.size())
            row_.emplace_back();
        std::string& field = row_[count_++];
        field.clear();
        return field;
    }

private:
    std::vector<std::string>& row_;
    size_t count_ = 0;
};

// Splits a row with no quotes to heed at every separator.
void SplitPlain(std::string_view text, char separator, cFields& fields)
{
    for (;;) {
        const size_t end = std::min(text.find(separator), text.size());
        fields.Next().assign(text.substr(0, end));
        if (end == text.size())
            return;
        text.remove_prefix(end + 1);
    }
}

// Splits the row (put into the program's character set) into the
// context's fields, each of type text.
void Split(std::string& text, ImportContext& context)
{
    reader->ToProgram(text);
    const char separator = separator::Text(context.separator).front();
    {
        cFields fields(context.row);
        if (!context.quotes || text.find(kQuote) == std::string::npos) {
            SplitPlain(text, separator, fields);
        } else {
            std::string* field = &fields.Next();
            bool inside = false, seen = false;
            for (size_t i = 0; i < text.size(); ++i) {
                char c = text[i];
                if (c == separator && !inside) {
                    field = &fields.Next();
                    seen = false;
                    continue;
                }
                if (inside && c == kQuote && i + 1 < text.size() && text[i + 1] == kQuote) {
                    field->push_back(kQuote);
                    ++i;
                    continue;
                }
                if (c == kQuote && (inside || !seen)) {
                    inside = !inside;
                    seen = true;
                    c = ' ';
                } else if (!inside && c != ' ') {
                    seen = true;
                }
                field->push_back(c);
            }
        }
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
    const uint16_t chosen = context->options.empty() ? charset::kAutomatic : TextOptions::Parse(context->options).charset;
    reader = std::make_unique<cTextReader>(std::move(file), chosen);
    // A character the program cannot hold is told before any row moves,
    // never changed on the way.
    if (const uint64_t line = reader->FirstUnplacedLine()) {
        context->problem = Problem(context->source, "line " + std::to_string(line) +
                                                        " holds a character that the program's character set lacks");
        reader.reset();
        return result::kBadFile;
    }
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
        file.Seek(reader->Start());
    } else if (context->currentRow < context->wantedRow) {
        file.Seek(std::max(context->resumePosition, reader->Start()));
    } else {
        context->currentRow = 0;
        context->resumePosition = 0;
        file.Seek(reader->Start());
    }
    std::string& text = reader->Row();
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
