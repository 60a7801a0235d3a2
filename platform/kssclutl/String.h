// The framework's strings of 8-bit Windows-1252 text: `cString` on the heap,
// and `cShortString` (48 bytes) and `cLongString` (271 bytes), whose fixed
// capacities (the bytes less the terminating zero) cut every text they are
// given. Strings come from text, from the resource library by plain string
// identifier or by (group, number), and from numbers; message templates get
// their numbered parameters ("%1", "%2", ...) filled in place.
//
// Positions count from 0. Operations given a position outside the text
// clamp it to the text; reading outside the text answers 0.
#pragma once

#include "platform/kssclutl/Object.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class cModule;

class cString : public cObject {
public:
    static constexpr int32_t kNotFound = -1;
    static constexpr int32_t kUnlimited = 0x7FFFFFFF;

    cString() = default;
    cString(const char* text);  // none stands for the empty text
    explicit cString(const std::string& text);
    // From the strings of the module, or of the default module when none is
    // given. Throws cResourceException when there is no module or no such
    // string.
    explicit cString(uint16_t resourceId, const cModule* module = nullptr);
    cString(int16_t group, uint16_t number, const cModule* module = nullptr);
    static cString cStringFromResourceOffset(const cModule* module, int16_t group, uint16_t number);

    // Copies take the text; a string keeps its own capacity.
    cString(const cString& other);
    cString& operator=(const cString& other);
    cString& operator=(const char* text);
    ~cString() override = default;

    KS_CLASS_IDENTITY(cString, cObject)
    // Orders strings alphabetically without regard to case, and strings that
    // differ only in case by their exact characters.
    int16_t Compare(const cObject& other) const override;

    int32_t Length() const { return int32_t(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    const char* Text() const { return text_.c_str(); }
    const std::string& Bytes() const { return text_; }
    int32_t Capacity() const { return capacity_; }
    char CharAt(int32_t index) const;

    cString& Assign(const char* text);
    cString& Assign(const char* text, int32_t length);
    cString& Assign(const cString& other);
    cString& Append(const char* text);
    cString& Append(const cString& other);
    cString& Append(char character);
    cString& Insert(int32_t position, const char* text);
    // Deletes `count` characters from the position; -1 deletes to the end.
    cString& Delete(int32_t position, int32_t count = -1);
    void SetCharAt(int32_t index, char character);
    void Clear() { text_.clear(); }
    cString& ToUpper();
    cString& ToLower();
    // Removes blanks, tabs and line breaks at both ends.
    cString& Trim();

    // The position of the character or text at or after `from`, or -1.
    int32_t Find(char character, int32_t from = 0) const;
    int32_t Find(const char* text, int32_t from = 0) const;
    // `count` characters from the position; -1 takes the rest.
    cString SubString(int32_t position, int32_t count = -1) const;
    // The parts between the separators (one part for a text without any).
    std::vector<cString> Split(char separator) const;
    // The lines of a text, ended by CR LF, LF or CR; a final break ends the
    // last line without starting another.
    std::vector<cString> SplitLines() const;

    // 0 when equal; mode 0 compares exactly, mode 1 ignores case.
    int16_t Compare(const cString& other, uint16_t mode = kCompareExact) const;
    int16_t Compare(const char* text, uint16_t mode = kCompareExact) const;
    bool operator==(const cString& other) const { return text_ == other.text_; }
    bool operator==(const char* text) const { return text_ == (text ? text : ""); }
    // The key under which keyed collections file this string; equal for
    // texts that differ only in case.
    uint32_t Key() const;

    cString& LoadResource(uint16_t resourceId, const cModule* module = nullptr);
    cString& LoadResource(int16_t group, uint16_t number, const cModule* module = nullptr);
    // Replaces every "%n" of the template with the value (none: nothing);
    // a template without "%n" stays as it is.
    cString& SubstituteParam(uint16_t n, const char* value);
    cString& SubstituteParam(uint16_t n, const cString& value);

    // Each replaces the text with the number's text.
    cString& FormatInt(int16_t value);
    cString& FormatLong(int32_t value);
    // printf-style; the format must be the program's own text.
    cString& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A real number: right-aligned in `width` characters (0: as wide as it
    // is); rounded to `maxDecimals` places, and with `trimZeros` trailing
    // zeros dropped down to `minDecimals`; with `thousands` grouped by the
    // international thousands separator; with `exponent` in scientific form;
    // `decimalChar` the decimal separator, or -1 for the international one.
    cString& FormatReal(double value, int16_t width, int16_t trimZeros, int16_t thousands, int16_t exponent,
                        int16_t minDecimals, int16_t maxDecimals, int16_t decimalChar);
    // The number in the form of an international number format record.
    cString& FormatNumber(double value, const UtilNumberFormat& format);

    // Never fail: a text that is not a number gives the value of the number
    // it begins with, or 0.
    int16_t ToInt() const;
    int32_t ToLong() const;
    double ToReal() const;
    // Whether the whole text is a number, or a whole number (an empty text
    // is neither).
    bool IsNumeric() const;
    bool IsWholeNumber() const;

protected:
    struct Limit {
        int32_t characters;
    };
    explicit cString(Limit limit) : capacity_(limit.characters) {}

private:
    // Cuts the text to the capacity.
    void Fit();

    std::string text_;
    int32_t capacity_ = kUnlimited;
};

// A string of fixed capacity: `SizeInBytes` with the terminating zero.
template <int32_t SizeInBytes>
class cFixedString : public cString {
public:
    static constexpr int32_t kCharacters = SizeInBytes - 1;

    cFixedString() : cString(Limit{kCharacters}) {}
    cFixedString(const char* text) : cFixedString() { Assign(text); }
    explicit cFixedString(const std::string& text) : cFixedString() { Assign(text.c_str(), int32_t(text.size())); }
    cFixedString(const cString& other) : cFixedString() { Assign(other); }
    cFixedString(const cFixedString& other) : cFixedString() { Assign(other); }
    explicit cFixedString(uint16_t resourceId, const cModule* module = nullptr) : cFixedString()
    {
        LoadResource(resourceId, module);
    }
    cFixedString(int16_t group, uint16_t number, const cModule* module = nullptr) : cFixedString()
    {
        LoadResource(group, number, module);
    }
    cFixedString& operator=(const cFixedString& other)
    {
        Assign(other);
        return *this;
    }
    using cString::operator=;
};

class cShortString final : public cFixedString<48> {
public:
    using cFixedString::cFixedString;
    using cFixedString::operator=;
    KS_CLASS_IDENTITY(cShortString, cString)
};

class cLongString final : public cFixedString<271> {
public:
    using cFixedString::cFixedString;
    using cFixedString::operator=;
    KS_CLASS_IDENTITY(cLongString, cString)
};
