// The text is a std::string of Windows-1252 bytes; a fixed-capacity string
// differs only in its capacity, which every editing operation applies last
// through Fit.
#include "platform/kssclutl/String.h"

#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Module.h"
#include "platform/ksutil/Number.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Brings a position into 0 to length. The std::string calls that take it throw for a start past
// the end, so callers may pass any position.
size_t Clamp(int32_t position, size_t length)
{
    if (position < 0)
        return 0;
    return size_t(position) > length ? length : size_t(position);
}

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// A value that is infinite or not a number is written as 0. std::to_chars uses a point whatever
// the locale, which is then replaced by the wanted separator: 1234.5 with 2 decimals becomes
// 1.23e+03. With 0 decimals there is no point to replace.
std::string Scientific(double value, int decimals, const std::string& decimalSeparator)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                                      std::chars_format::scientific, decimals);
    std::string text(buffer, result.ptr);
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace

cString::cString(const char* text)
{
    Assign(text);
}

cString::cString(const std::string& text) : text_(text) {}

cString::cString(uint16_t resourceId, const cModule* module)
{
    LoadResource(resourceId, module);
}

cString::cString(int16_t group, uint16_t number, const cModule* module)
{
    LoadResource(group, number, module);
}

cString cString::cStringFromResourceOffset(const cModule* module, int16_t group, uint16_t number)
{
    return cString(group, number, module);
}

// Takes over the text but not the other string's capacity.
cString::cString(const cString& other) : cObject(other), text_(other.text_) {}

cString& cString::operator=(const cString& other)
{
    return Assign(other);
}

cString& cString::operator=(const char* text)
{
    return Assign(text);
}

// Orders first without regard to case and lets the exact comparison decide only between texts that
// tie. So "abc" and "ABC" sort next to each other yet do not count as equal. An object that is not
// a string is left to the base class.
int16_t cString::Compare(const cObject& other) const
{
    const auto* text = dynamic_cast<const cString*>(&other);
    if (!text)
        return cObject::Compare(other);
    const int16_t order = Compare(*text, kCompareIgnoreCase);
    return order != 0 ? order : Compare(*text, kCompareExact);
}

// Answers 0 for an index outside the text, so loops may look one past the end.
char cString::CharAt(int32_t index) const
{
    return index >= 0 && index < Length() ? text_[size_t(index)] : 0;
}

// Cuts from the end: with a capacity of 5, "abcdefg" becomes "abcde".
void cString::Fit()
{
    if (Length() > capacity_)
        text_.resize(size_t(capacity_));
}

cString& cString::Assign(const char* text)
{
    text_ = text ? text : "";
    Fit();
    return *this;
}

// Copies exactly `length` bytes, including any NUL among them, so the caller must have that many.
// A negative length gives an empty text; it does not mean "up to the NUL".
cString& cString::Assign(const char* text, int32_t length)
{
    if (!text || length <= 0)
        text_.clear();
    else
        text_.assign(text, size_t(length));
    Fit();
    return *this;
}

cString& cString::Assign(const cString& other)
{
    if (&other != this) {
        text_ = other.text_;
        // Needed even for a copy, as the other string may have a larger capacity.
        Fit();
    }
    return *this;
}

cString& cString::Append(const char* text)
{
    if (text)
        text_ += text;
    Fit();
    return *this;
}

cString& cString::Append(const cString& other)
{
    text_ += other.text_;
    Fit();
    return *this;
}

cString& cString::Append(char character)
{
    text_ += character;
    Fit();
    return *this;
}

// When the result is too long, the old tail is lost and not the inserted part: with a capacity of
// 5, "XY" put at 1 into "abcd" gives "aXYbc".
cString& cString::Insert(int32_t position, const char* text)
{
    if (text)
        text_.insert(Clamp(position, text_.size()), text);
    Fit();
    return *this;
}

// A negative count deletes to the end. Deleting cannot exceed the capacity, so Fit is not needed.
cString& cString::Delete(int32_t position, int32_t count)
{
    const size_t start = Clamp(position, text_.size());
    text_.erase(start, count < 0 ? std::string::npos : size_t(count));
    return *this;
}

void cString::SetCharAt(int32_t index, char character)
{
    if (index >= 0 && index < Length())
        text_[size_t(index)] = character;
}

cString& cString::ToUpper()
{
    for (char& c : text_)
        c = char(UtilToUpper(uint8_t(c)));
    return *this;
}

cString& cString::ToLower()
{
    for (char& c : text_)
        c = char(UtilToLower(uint8_t(c)));
    return *this;
}

cString& cString::Trim()
{
    // The end is trimmed first and then bounds the search for the start, so a text of blanks alone
    // becomes empty.
    size_t end = text_.size();
    while (end > 0 && IsTrimmed(text_[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsTrimmed(text_[start]))
        ++start;
    text_ = text_.substr(start, end - start);
    return *this;
}

int32_t cString::Find(char character, int32_t from) const
{
    const size_t at = text_.find(character, Clamp(from, text_.size()));
    return at == std::string::npos ? kNotFound : int32_t(at);
}

int32_t cString::Find(const char* text, int32_t from) const
{
    // Null is searched for as an empty text, which is found at the clamped start: from 99 in a
    // text of 3 characters the answer is 3.
    const size_t at = text_.find(text ? text : "", Clamp(from, text_.size()));
    return at == std::string::npos ? kNotFound : int32_t(at);
}

cString cString::SubString(int32_t position, int32_t count) const
{
    const size_t start = Clamp(position, text_.size());
    return cString(text_.substr(start, count < 0 ? std::string::npos : size_t(count)));
}

// Gives one part more than there are separators and keeps empty parts: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty part.
std::vector<cString> cString::Split(char separator) const
{
    std::vector<cString> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text_.find(separator, start);
        parts.emplace_back(text_.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Takes CR, LF or the pair CR LF as one line break. Unlike Split, a break at the very end adds no
// empty line: "a\r\n\r\nb\n" gives "a", "" and "b". An empty text still gives one empty line, so
// the result is never empty.
std::vector<cString> cString::SplitLines() const
{
    std::vector<cString> lines;
    size_t start = 0;
    while (start < text_.size()) {
        const size_t end = text_.find_first_of("\r\n", start);
        lines.emplace_back(text_.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (lines.empty())
        lines.emplace_back(std::string());
    return lines;
}

int16_t cString::Compare(const cString& other, uint16_t mode) const
{
    return UtilCompareText(text_.data(), other.text_.data(), Length(), other.Length(), mode);
}

int16_t cString::Compare(const char* text, uint16_t mode) const
{
    return UtilCompareText(text_.data(), text ? text : "", Length(), -1, mode);
}

// Texts that differ only in case share a key, so equal keys do not prove equal texts. The
// multiplication is meant to wrap at 32 bits.
uint32_t cString::Key() const
{
    uint32_t hash = 2166136261u;  // FNV-1a over the upper-case text
    for (const char c : text_) {
        hash ^= UtilToUpper(uint8_t(c));
        hash *= 16777619u;
    }
    return hash;
}

cString& cString::LoadResource(uint16_t resourceId, const cModule* module)
{
    // Group -1 is also the default group of a cPackString.
    return LoadResource(-1, resourceId, module);
}

cString& cString::LoadResource(int16_t group, uint16_t number, const cModule* module)
{
    const cModule* source = module ? module : GetDefaultModule();
    // Looked up into a local, so that the old text survives when the exception is thrown.
    std::string text;
    if (!source || !source->FindString(group, number, text))
        throw cResourceException();
    text_ = std::move(text);
    Fit();
    return *this;
}

// Replaces each % followed by the number n, reading all the digits: with n = 1 and value "3", "%1
// of %10" becomes "3 of %10". A % without a digit after it is copied as it is. Inserted text is
// not scanned again in this call, but a later call does see any % in it. The result is built apart
// from text_, so `value` may point into this string.
cString& cString::SubstituteParam(uint16_t n, const char* value)
{
    std::string result;
    result.reserve(text_.size());
    for (size_t i = 0; i < text_.size();) {
        size_t end = i + 1;
        if (text_[i] != '%' || end >= text_.size() || !IsDigitChar(text_[end])) {
            result += text_[i++];
            continue;
        }
        uint32_t number = 0;
        for (; end < text_.size() && IsDigitChar(text_[end]); ++end)
            number = number > 0xFFFF ? number : number * 10 + uint32_t(text_[end] - '0');
        if (number == n)
            result += value ? value : "";
        else
            result.append(text_, i, end - i);
        i = end;
    }
    text_ = std::move(result);
    Fit();
    return *this;
}

cString& cString::SubstituteParam(uint16_t n, const cString& value)
{
    return SubstituteParam(n, value.Text());
}

cString& cString::FormatInt(int16_t value)
{
    return FormatLong(value);
}

cString& cString::FormatLong(int32_t value)
{
    text_ = std::to_string(value);
    Fit();
    return *this;
}

// Formats twice, first to measure and then to write. The first pass uses up `args`, hence the
// copy. The arguments may point into this string, as text_ is replaced only after the second pass.
// If measuring fails, the old text stays.
cString& cString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length >= 0) {
        // One byte more for the NUL that vsnprintf writes; the resize below drops it again.
        std::string text(size_t(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(size_t(length));
        text_ = std::move(text);
    }
    va_end(again);
    Fit();
    return *this;
}

// A negative decimalChar selects the separator from the international settings. With `exponent`
// set, trimZeros, thousands and minDecimals have no effect. Otherwise trimZeros allows minDecimals
// to maxDecimals places, and without it both limits are maxDecimals.
cString& cString::FormatReal(double value, int16_t width, int16_t trimZeros, int16_t thousands, int16_t exponent,
                             int16_t minDecimals, int16_t maxDecimals, int16_t decimalChar)
{
    const UtilNumberFormat& intl = UtilGetIntlSettings()->number;
    const std::string decimal = decimalChar < 0 ? std::string(intl.decimalSeparator.text)
                                                : std::string(1, char(decimalChar));
    std::string text;
    if (exponent)
        text = Scientific(value, maxDecimals < 0 ? 0 : maxDecimals, decimal);
    else
        text = UtilFormatFixed(value, trimZeros ? minDecimals : maxDecimals, maxDecimals, decimal.c_str(),
                               thousands ? intl.thousandsSeparator.text : "");
    // The width is a minimum: "12.50" at width 8 gets three leading spaces, and a longer text is
    // left whole.
    if (width > 0 && int32_t(text.size()) < width)
        text.insert(0, size_t(width) - text.size(), ' ');
    text_ = std::move(text);
    Fit();
    return *this;
}

cString& cString::FormatNumber(double value, const UtilNumberFormat& format)
{
    // As with the other Format methods, a number too long for the capacity loses its last
    // characters and is not refused.
    text_ = UtilFormatNumber(value, format);
    Fit();
    return *this;
}

int16_t cString::ToInt() const
{
    return UtilTextToInt(Text());
}

int32_t cString::ToLong() const
{
    return UtilTextToLong(Text());
}

double cString::ToReal() const
{
    return UtilTextToReal(Text());
}

bool cString::IsNumeric() const
{
    return UtilIsNumberText(Text(), 0, 1) != 0;
}

bool cString::IsWholeNumber() const
{
    return UtilIsNumberText(Text(), 1, 1) != 0;
}
