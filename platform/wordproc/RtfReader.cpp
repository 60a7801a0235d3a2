// RTF tokens from memory or a host file, read through a 2048-byte window
// so that a file is never held whole.
#include "platform/wordproc/RtfReader.h"

#include "platform/wordproc/HostFile.h"
#include "platform/wordproc/RtfKeywords.h"

#include <algorithm>

namespace {

// Cuts RTF into tokens one call at a time, from a memory block or a file, with the same parsing
// code for both. NextToken takes one byte and hands over to the text or control readers, which
// look ahead with Peek and advance at_ themselves. Peek refills the window when it is used up, so
// a token may straddle two reads. All of them write into the one token_, whose text views its own
// buffer and holds only until the next call. The first failure is kept and ends the reading for
// good.
constexpr size_t kLongestWord = 32;
// INT32_MAX has ten digits, and ten digits always fit the int64_t they are gathered in, so the
// range check can wait until after the loop.
constexpr size_t kLongestParameter = 10;

bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

int HexValue(int c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Also the answer for -1, the end of the input, so callers need no separate test for it.
    return -1;
}

}  // namespace

// A memory block is one full window with nothing behind it: exhausted_ keeps Fill from reading,
// and file_ stays at -1, by which Peek picks memory_.
cRtfReader::cRtfReader(std::span<const uint8_t> text) : memory_(text), end_(text.size()), exhausted_(true) {}

// at_ and end_ both start at 0, so the first Peek fills the window.
cRtfReader::cRtfReader(int16_t file) : file_(file) {}

bool cRtfReader::Fill()
{
    if (exhausted_)
        return false;
    const uint16_t moved = HostRead(file_, chunk_, sizeof chunk_);
    if (moved == kHostFileError) {
        exhausted_ = true;
        Fail("the file cannot be read");
        return false;
    }
    at_ = 0;
    end_ = moved;
    // Only a read of no bytes means the end; a short one is followed by another.
    exhausted_ = moved == 0;
    return moved > 0;
}

int cRtfReader::Peek()
{
    if (at_ == end_ && !Fill())
        return -1;
    // Bytes come back as 0 to 255, so a 0xFF byte is never taken for the end, -1.
    return file_ < 0 ? memory_[at_] : chunk_[at_];
}

int cRtfReader::Get()
{
    const int c = Peek();
    if (c >= 0)
        ++at_;
    return c;
}

bool cRtfReader::Fail(std::string why)
{
    // The first reason stays, so a read error inside \bin data is not replaced by the complaint
    // about missing bytes.
    if (failure_.empty())
        failure_ = std::move(why);
    // With the window emptied and no refill allowed, each later Peek answers -1, and loops that
    // look ahead come to an end.
    exhausted_ = true;
    at_ = end_;
    return false;
}

bool cRtfReader::NextToken()
{
    if (!failure_.empty())
        return false;
    token_.flags = 0;
    token_.number = 0;
    token_.parameter = 0;
    token_.hasParameter = false;
    token_.text = {};
    for (;;) {
        const int c = Get();
        // A read error also makes Get answer -1; leaving here keeps it from being taken for the
        // end of the text.
        if (!failure_.empty())
            return false;
        switch (c) {
        case -1:
            if (depth_ > 0)
                return Fail(std::to_string(depth_) + " group(s) are not closed at the end");
            return false;
        case '\r':
        case '\n':
            // Line breaks leave afterIgnorable_ alone, so \* and its word may stand on two lines.
            continue;
        case '{':
            if (++depth_ > kRtfDeepestGroup)
                return Fail("groups are nested deeper than " + std::to_string(kRtfDeepestGroup));
            token_.flags = RtfToken::kGroupBegins;
            afterIgnorable_ = false;
            return true;
        case '}':
            if (--depth_ < 0)
                return Fail("a group is closed that was never opened");
            token_.flags = RtfToken::kGroupEnds;
            afterIgnorable_ = false;
            return true;
        case '\\':
            return ReadControl();
        default:
            afterIgnorable_ = false;
            return ReadText(c);
        }
    }
}

bool cRtfReader::ReadText(int first)
{
    size_t length = 0;
    token_.buffer[length++] = char(first);
    // A full buffer ends the run and the next call goes on from there. Dropped line breaks take no
    // room in it, so "a\r\nb" is the one run "ab".
    for (int c = Peek(); c >= 0 && length < sizeof token_.buffer; c = Peek()) {
        if (c == '{' || c == '}' || c == '\\')
            break;
        ++at_;
        if (c != '\r' && c != '\n')
            token_.buffer[length++] = char(c);
    }
    token_.flags = RtfToken::kText;
    token_.text = std::string_view(token_.buffer, length);
    return failure_.empty();
}

bool cRtfReader::ReadControl()
{
    const int c = Peek();
    if (c < 0)
        return Fail("the text ends inside a control word");
    token_.flags = RtfToken::kControl;
    if (IsLetter(c))
        return ReadWord();
    ++at_;
    if (c == '\'')
        return ReadHex();
    token_.buffer[0] = char(c);
    token_.text = std::string_view(token_.buffer, 1);
    // A backslash before a line break is a paragraph mark.
    token_.number = c == '\r' || c == '\n' ? RtfWord::kPar : RtfKeywordNumber(token_.text);
    afterIgnorable_ = token_.number == RtfWord::kIgnorable;
    return true;
}

bool cRtfReader::ReadWord()
{
    size_t length = 0;
    for (int c = Peek(); IsLetter(c); c = Peek()) {
        if (length == kLongestWord)
            return Fail("a control word is longer than " + std::to_string(kLongestWord) + " letters");
        token_.buffer[length++] = char(c);
        ++at_;
    }
    token_.text = std::string_view(token_.buffer, length);
    token_.number = RtfKeywordNumber(token_.text);
    // Set for unknown words as well, which is how a caller learns that it may skip the group.
    if (afterIgnorable_)
        token_.flags |= RtfToken::kDestination;
    afterIgnorable_ = false;
    const bool negative = Peek() == '-';
    if (negative)
        ++at_;
    size_t digits = 0;
    int64_t value = 0;
    for (int c = Peek(); IsDigit(c); c = Peek()) {
        if (++digits > kLongestParameter)
            return Fail("the parameter of \\" + std::string(token_.text) + " is too long");
        value = value * 10 + (c - '0');
        ++at_;
    }
    if (negative && digits == 0)
        return Fail("\\" + std::string(token_.text) + " has a minus sign without a number");
    // Tested before the sign is applied, so negating cannot overflow; -2147483648 is refused as
    // well.
    if (value > INT32_MAX)
        return Fail("the parameter of \\" + std::string(token_.text) + " is out of range");
    token_.hasParameter = digits > 0;
    token_.parameter = int32_t(negative ? -value : value);
    // One space belongs to the control word as its delimiter; a second one would be text.
    if (Peek() == ' ')
        ++at_;
    if (token_.number == RtfWord::kBin)
        return SkipBinary(token_.parameter);
    return failure_.empty();
}

bool cRtfReader::ReadHex()
{
    // Two statements fix the order of the two reads. "e9" gives 14 * 16 + 9 = 233.
    const int high = HexValue(Get());
    const int low = HexValue(Get());
    if (high < 0 || low < 0)
        return Fail("\\' is not followed by two hexadecimal digits");
    token_.number = RtfWord::kHexCharacter;
    token_.parameter = high * 16 + low;
    token_.hasParameter = true;
    token_.buffer[0] = '\'';
    token_.text = std::string_view(token_.buffer, 1);
    afterIgnorable_ = false;
    return true;
}

bool cRtfReader::SkipBinary(int32_t count)
{
    if (count < 0)
        return Fail("\\bin has a negative length");
    // Goes window by window, as the data may be longer than one. Braces in it never reach depth_.
    for (int32_t left = count; left > 0;) {
        if (at_ == end_ && !Fill())
            return Fail("\\bin" + std::to_string(count) + " runs past the end of the text");
        const auto step = int32_t(std::min<size_t>(end_ - at_, size_t(left)));
        at_ += size_t(step);
        left -= step;
    }
    return true;
}

void cRtfReader::SkipGroup()
{
    // The group's opening brace is already counted, so the loop ends once its closing brace takes
    // depth_ below this value. At depth 0 it runs to the end of the text.
    const int depth = depth_;
    while (depth_ >= depth && NextToken()) {
    }
}
