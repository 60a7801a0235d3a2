// ASCII, the text filter for plain DOS text: CONVERTFROM turns text into
// RTF, CONVERTTO turns RTF into text, with the DOS and Windows character
// sets converted on the way. CHECKIT never claims a file.
//
// Into memory the text is always wrapped in an RTF opening and closing,
// with "{", "}" and "\" escaped, characters past ASCII written by their
// Windows codes (\'e9) and a paragraph mark before each carriage return; the block grows 2048 bytes at a time and may not pass the RTF
// memory limit. Into a file the text is copied as it is, unless it starts
// (after white space) like RTF itself, when it is wrapped and escaped so
// that it still reads as the same characters.
//
// RTF to text keeps the body's text, line breaks, tabs, hyphens and
// escaped characters, and leaves out the groups that are no body text
// (font table, information, pictures, headers, ...) and any group the
// reader announces after \*.
#include "platform/ksutil/CodePage.h"
#include "platform/wordproc/HostFile.h"
#include "platform/wordproc/RtfKeywords.h"
#include "platform/wordproc/RtfReader.h"
#include "platform/wordproc/TextFilter.h"
#include "wpfilters/frame/TextConversion.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* kFormatLine = "in ASCII Format";
constexpr const char* kWriteFailed = "Error Writing File - Check Disk Space";
constexpr const char* kReadFailed = "Error Reading File";
constexpr std::string_view kOpening = "{\\rtf1\\ansi\\pard ";
constexpr std::string_view kParagraph = "\\par ";
constexpr size_t kBlock = 2048;
constexpr size_t kFirstBlockSize = 2075;
constexpr size_t kLeastFree = 12;

// A character as RTF: braces and backslashes escaped, a carriage return
// after a paragraph mark, a character past ASCII by its hexadecimal code.
void AppendEscaped(std::string& rtf, char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    if (uint8_t(c) >= 0x80) {
        rtf += "\\'";
        rtf += kHex[uint8_t(c) >> 4];
        rtf += kHex[uint8_t(c) & 15];
        return;
    }
    if (c == '{' || c == '}' || c == '\\')
        rtf += '\\';
    else if (c == '\r')
        rtf += kParagraph;
    rtf += c;
}

// Whether the text, after blanks, tabs and line breaks, opens a group with
// a control word, so that it would read as RTF.
bool LooksLikeRtf(std::string_view text)
{
    const auto skipBlank = [&](size_t at) { return text.find_first_not_of(" \t\r\n", at); };
    const size_t brace = skipBlank(0);
    if (brace == std::string_view::npos || text[brace] != '{')
        return false;
    const size_t slash = skipBlank(brace + 1);
    return slash != std::string_view::npos && text[slash] == '\\';
}

// A block of the source, or false at its end; `failed` on a read error.
bool ReadBlock(int16_t file, std::string& block, bool& failed)
{
    block.resize(kBlock);
    const uint16_t moved = HostRead(file, block.data(), uint16_t(kBlock));
    failed = moved == kHostFileError;
    block.resize(failed ? 0 : moved);
    return !block.empty();
}

int16_t TextIntoFile(int16_t source, char* path)
{
    cTemporaryRtf output("ASC", path);
    if (!output.IsOpen())
        return TextResult::kCannotCreate;
    std::string block;
    bool failed = false;
    bool wrapped = false;
    for (bool first = true; ReadBlock(source, block, failed); first = false) {
        OemToAnsiBuff(block.data(), block.data(), block.size());
        std::string out;
        if (first && LooksLikeRtf(block)) {
            wrapped = true;
            out = kOpening;
        }
        if (wrapped)
            for (const char c : block)
                AppendEscaped(out, c);
        if (!WriteWhole(output.File(), wrapped ? std::string_view(out) : std::string_view(block))) {
            TextMessage(kWriteFailed);
            return TextResult::kCannotWrite;
        }
    }
    if (failed) {
        TextMessage(kReadFailed);
        return TextResult::kCannotOpen;
    }
    if (wrapped && !WriteWhole(output.File(), "}")) {
        TextMessage(kWriteFailed);
        return TextResult::kCannotWrite;
    }
    output.Keep();
    return TextResult::kDone;
}

int16_t TextIntoMemory(int16_t source, std::string& rtf)
{
    std::string text(kOpening);
    size_t capacity = kFirstBlockSize;
    std::string block;
    bool failed = false;
    while (ReadBlock(source, block, failed)) {
        OemToAnsiBuff(block.data(), block.data(), block.size());
        for (const char c : block) {
            AppendEscaped(text, c);
            // The block grows as the old one did, so the limit falls where
            // it always fell.
            if (capacity - text.size() < kLeastFree && (capacity += kBlock) > kRtfMemoryLimit)
                return TextResult::kTooLong;
        }
    }
    if (failed) {
        TextMessage(kReadFailed);
        return TextResult::kCannotOpen;
    }
    text += '}';
    rtf = std::move(text);
    return TextResult::kDone;
}

// The text of the RTF, written as it comes; false on a short write.
class cTextWriter {
public:
    explicit cTextWriter(int16_t file) : file_(file) {}
    void Put(std::string_view ansi)
    {
        const size_t at = pending_.size();
        pending_ += ansi;
        AnsiToOemBuff(pending_.data() + at, pending_.data() + at, ansi.size());
        if (pending_.size() >= kBlock)
            Flush();
    }
    bool Flush()
    {
        ok_ = ok_ && WriteWhole(file_, pending_);
        pending_.clear();
        return ok_;
    }
    bool Ok() const { return ok_; }

private:
    int16_t file_;
    std::string pending_;
    bool ok_ = true;
};

void PutControl(cRtfReader& reader, cTextWriter& out, bool& skipNext)
{
    const cRtfToken& token = reader.Token();
    switch (token.number) {
    case RtfWord::kNonBreakingHyphen:
        out.Put("-");
        break;
    case RtfWord::kPar:
    case RtfWord::kLine:
        out.Put("\r\n");
        break;
    case RtfWord::kTab:
        out.Put("\t");
        break;
    case RtfWord::kBackslash:
        out.Put("\\");
        break;
    case RtfWord::kHexCharacter: {
        const char c = char(token.parameter);
        out.Put(std::string_view(&c, 1));
        break;
    }
    case RtfWord::kIgnorable:
        skipNext = true;
        break;
    case RtfWord::kOpenBrace:
        out.Put("{");
        break;
    case RtfWord::kCloseBrace:
        out.Put("}");
        break;
    default:
        if (RtfIsDestination(token.number))
            reader.SkipGroup();
    }
}

int16_t RtfIntoText(cRtfReader& reader, int16_t target)
{
    cTextWriter out(target);
    bool skipNext = false;
    while (out.Ok() && reader.NextToken()) {
        const cRtfToken& token = reader.Token();
        if (token.flags & RtfToken::kGroupEnds)
            continue;
        if (token.flags & RtfToken::kDestination) {
            if (skipNext)
                reader.SkipGroup();
            skipNext = false;
        } else if (token.flags & RtfToken::kText) {
            skipNext = false;
            out.Put(token.text);
        } else if (token.flags & RtfToken::kControl) {
            PutControl(reader, out, skipNext);
        }
    }
    if (!out.Flush()) {
        TextMessage(kWriteFailed);
        return TextResult::kCannotWrite;
    }
    if (!reader.Failure().empty()) {
        TextMessage("The RTF text is damaged: " + reader.Failure());
        return TextResult::kDamagedRtf;
    }
    return TextResult::kDone;
}

std::span<const uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

KS_TEXT_FILTER_EXPORT int16_t CHECKIT(int16_t)
{
    return 0;
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTFROM(uint16_t flags, const uint16_t* version, const char* source,
                                          const cRtfTarget* target)
{
    static constexpr cFromSteps kSteps{kFormatLine, nullptr, TextIntoFile, TextIntoMemory};
    return ConvertFrom(kSteps, flags, version, source, target);
}

KS_TEXT_FILTER_EXPORT int16_t CONVERTTO(uint16_t flags, const uint16_t* version, const cRtfSource* source,
                                        const char* target)
{
    const cOpenFile output = cOpenFile::Create(target);
    if (!output.IsOpen())
        return TextResult::kCannotCreate;
    const cOpenFile input = source->path ? cOpenFile(source->path, kOpenRead) : cOpenFile();
    if (source->path && !input.IsOpen())
        return TextResult::kCannotOpen;
    if (!source->path && !source->memory)
        return TextResult::kCannotLock;
    const cTextStatus status(flags, false, target, kFormatLine);
    if (!status.Accepts(version))
        return TextResult::kNoStatus;
    if (source->path) {
        cRtfReader reader(input.File());
        return RtfIntoText(reader, output.File());
    }
    cRtfReader reader(BytesOf(UpToZero(*source->memory)));
    return RtfIntoText(reader, output.File());
}
