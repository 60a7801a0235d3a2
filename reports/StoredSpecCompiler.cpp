// The column specification compiler: a scanner over the text with its
// attribute state, a first-match keyword matcher over working copies of the
// two tables, and a writer that never stores beyond the caller's list.
//
// Attribute state: taking a character first applies the escapes in front of
// it (on: the bit is set and no longer pending off; off: the bit becomes
// pending off), then takes the off escapes behind it. Pending bits leave the
// current set after each code word written while attributes were active and
// after each character of an argument. Looking ahead applies nothing.
//
// Two passes: the first writes arguments in the canonical escape form; the
// second rewrites the list in place, each argument as its plain characters
// with one attribute word (the or of its characters' sets) in front. The
// plain form is never longer, so the rewrite never overtakes its reading.
#include "reports/StoredSpecCompiler.h"

#include "reports/StoredAttributes.h"

#include <string>
#include <vector>

namespace {

constexpr int kColumnNumberDigitLimit = 5;
constexpr char kGroupMark = '/';
constexpr char kCodeMark = '|';
// Written over the letters of a matched keyword, so that the entry keeps its length and the
// offsets of the entries behind it stay valid.
constexpr char kUsedLetter = char(0xFF);
// The two characters behind a code mark count tens and units from '0', and 10 * 48 + 48 = 528
// takes both zeros off. The tens character may go past '9': ':' gives 100, and "x9" is 1200 + 57 -
// 528 = 729.
constexpr int kCodeBias = 528;

uint16_t Bit(int n)
{
    return uint16_t(1u << n);
}

bool IsSeparator(char c)
{
    return c == ' ' || c == ',';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Codes whose word carries the attributes active when it is written.
bool TakesAttributeWord(uint16_t code)
{
    return (code >= 6 && code <= 12) || (code >= 14 && code <= 16) || (code >= 67 && code <= 102);
}

// Serves one Compile call: the read position, attribute sets and write position run on and are not
// reset. The text and the list belong to the caller and must outlive the object.
class SpecCompiler {
public:
    SpecCompiler(std::string_view text, std::span<uint16_t> list) : text_(text), list_(list) {}

    int Compile();

private:
    // ---- The text -------------------------------------------------------
    bool AtEnd() { return Visible(at_) >= text_.size(); }
    // Where the next visible character stands from `from`, escapes passed.
    size_t Visible(size_t from) const;
    char Peek(size_t ahead = 0) const;
    char Take();
    void TakeOffEscapesBehind();
    bool SkipSeparators();
    void DropPending();

    // ---- Reading ----------------------------------------------------------
    int32_t ReadSpecNumber(int limit);
    uint16_t MatchSpecKeyword(std::string& table);
    void ReadArgument(uint16_t code);
    void ReadFormatList();

    // ---- Writing ----------------------------------------------------------
    void Put(uint16_t word);
    size_t Reserve();
    void EmitSpecCode(uint16_t code, bool columnNumber = false);
    void PutPacked(std::string_view characters);
    size_t Rewrite();

    std::string_view text_;
    size_t at_ = 0;
    uint16_t current_ = 0;
    // Bits leave current_ only in DropPending, so a character or code word whose off escape has
    // already been read still carries the attribute.
    uint16_t pendingOff_ = 0;
    // Set from the opening parenthesis of a keyword until its argument has been read. kHeading has
    // the parenthesis in its keyword and leaves this false.
    bool argument_ = false;

    std::span<uint16_t> list_;
    size_t written_ = 0;
    bool overflow_ = false;
};

size_t SpecCompiler::Visible(size_t from) const
{
    // An escape is two bytes; one cut short by the end of the text counts as the end.
    while (from < text_.size() && uint8_t(text_[from]) == kAttributeEscape)
        from = from + 1 < text_.size() ? from + 2 : text_.size();
    return from;
}

// Steps over visible characters, so a keyword or number matches even with escapes between its
// characters. The 0 past the end cannot be mistaken for text, because CompileColumnSpec cuts the
// text at its first NUL.
char SpecCompiler::Peek(size_t ahead) const
{
    size_t at = Visible(at_);
    for (; ahead > 0 && at < text_.size(); --ahead)
        at = Visible(at + 1);
    return at < text_.size() ? text_[at] : 0;
}

char SpecCompiler::Take()
{
    while (at_ < text_.size() && uint8_t(text_[at_]) == kAttributeEscape) {
        if (at_ + 1 >= text_.size()) {
            at_ = text_.size();
            break;
        }
        const uint8_t second = uint8_t(text_[at_ + 1]);
        if (const std::optional<int> on = AttributeOnBit(second)) {
            current_ |= Bit(*on);
            // Without this, the next DropPending would end the attribute that was just switched
            // on.
            pendingOff_ &= uint16_t(~Bit(*on));
        } else if (const std::optional<int> off = AttributeOffBit(second)) {
            pendingOff_ |= Bit(*off);
        }
        at_ += 2;
    }
    if (at_ >= text_.size())
        return 0;
    const char c = text_[at_++];
    TakeOffEscapesBehind();
    return c;
}

void SpecCompiler::TakeOffEscapesBehind()
{
    // An off escape behind a keyword is read with its last letter, before the code word is
    // written, so the attribute ends right after that word. An on escape stops the loop, since it
    // belongs to the next character.
    while (at_ + 1 < text_.size() && uint8_t(text_[at_]) == kAttributeEscape &&
           !AttributeOnBit(uint8_t(text_[at_ + 1]))) {
        if (const std::optional<int> off = AttributeOffBit(uint8_t(text_[at_ + 1])))
            pendingOff_ |= Bit(*off);
        at_ += 2;
    }
}

bool SpecCompiler::SkipSeparators()
{
    // Goes through Take rather than moving at_, so escapes in front of a separator still change
    // the attribute state.
    while (!AtEnd() && IsSeparator(Peek()))
        Take();
    return !AtEnd();
}

void SpecCompiler::DropPending()
{
    current_ &= uint16_t(~pendingOff_);
    pendingOff_ = 0;
}

// Answers the number negated, and Compile turns the sign back. With limit 5, "1234" gives -1234,
// while "12345" and a text without a number give 0.
int32_t SpecCompiler::ReadSpecNumber(int limit)
{
    SkipSeparators();
    int digits = 0;
    int32_t value = 0;
    while (IsDigit(Peek(size_t(digits)))) {
        // Digits from the limit on are counted but not added, so a long run of them cannot
        // overflow the value.
        if (digits < limit)
            value = value * 10 + (Peek(size_t(digits)) - '0');
        ++digits;
    }
    // For "12345, T" this passes the digits and the comma; for "AS, T" it passes the A, and the S
    // left behind matches no keyword.
    if (digits == 0 || digits >= limit) {
        // The digits read and the character after them are passed over.
        for (int i = 0; i <= digits && !AtEnd(); ++i)
            Take();
        return 0;
    }
    for (int i = 0; i < digits; ++i)
        Take();
    return -value;
}

// Takes the letters of the first entry that matches; when none does, only separators have been
// taken. The match uses up its entry, so the caller keeps one table for as long as uses must
// count. A shorter keyword stays open: in "TL, TL" the second TL gives T, code 14.
uint16_t SpecCompiler::MatchSpecKeyword(std::string& table)
{
    if (!SkipSeparators())
        return 0;
    bool inGroup = false;
    size_t groupStart = 0;
    size_t entry = 0;
    while (entry < table.size()) {
        if (table[entry] == kGroupMark) {
            // The closing mark overwrites groupStart too, but it is read only while inGroup is
            // set, when it holds the opening mark.
            inGroup = !inGroup;
            groupStart = entry;
            ++entry;
            continue;
        }
        const size_t bar = table.find(kCodeMark, entry);
        if (bar == std::string::npos || bar + 2 >= table.size())
            return 0;
        size_t letters = 0;
        while (entry + letters < bar && table[entry + letters] == Peek(letters) && Peek(letters) != 0)
            ++letters;
        if (entry + letters < bar) {
            entry = bar + 3;
            continue;
        }
        const uint16_t code = uint16_t(10 * table[bar + 1] + table[bar + 2] - kCodeBias);
        for (size_t i = 0; i < letters; ++i)
            Take();
        // The erase takes both marks of the group; one left behind would flip inGroup for all the
        // entries after it.
        if (inGroup) {
            const size_t close = table.find(kGroupMark, bar + 3);
            table.erase(groupStart, close == std::string::npos ? std::string::npos : close - groupStart + 1);
        } else {
            table.replace(entry, letters, letters, kUsedLetter);
        }
        return code;
    }
    return 0;
}

void SpecCompiler::ReadArgument(uint16_t code)
{
    // The length is known only once the argument has been read and escaped, so its place is held
    // here and filled in below.
    const size_t lengthWord = Reserve();
    const uint16_t base = current_;
    AttributedText argument;
    while (!AtEnd() && Peek() != ')') {
        const char c = Take();
        // base keeps the attributes active at the start on every character, even after DropPending
        // has taken them out of current_.
        argument.push_back({c, uint16_t(current_ | base)});
        DropPending();
    }
    std::string escaped = EncodeAttributedText(argument);
    if (code == speccode::kHeading)
        escaped = NormalizeHeadingText(escaped);
    if (lengthWord < list_.size() && !overflow_)
        list_[lengthWord] = uint16_t(escaped.size());
    PutPacked(escaped);
    if (Peek() == ')')
        Take();
}

// Uses a table of its own, apart from the column keywords. The closing parenthesis is an entry in
// it and yields kFormatEnd; when nothing matches, Compile goes on from the unmatched character.
void SpecCompiler::ReadFormatList()
{
    std::string table(speccode::kFormatKeywords);
    for (;;) {
        const uint16_t code = MatchSpecKeyword(table);
        if (code == 0)
            return;
        EmitSpecCode(code);
        if (code == speccode::kFormatEnd)
            return;
    }
}

void SpecCompiler::Put(uint16_t word)
{
    if (overflow_ || written_ >= list_.size()) {
        overflow_ = true;
        return;
    }
    list_[written_++] = word;
}

size_t SpecCompiler::Reserve()
{
    const size_t at = written_;
    Put(0);
    return at;
}

void SpecCompiler::EmitSpecCode(uint16_t code, bool columnNumber)
{
    const uint16_t value = uint16_t(code | (argument_ ? speccode::kArgumentFollows : 0));
    // With an argument the attributes are left in place, so that ReadArgument can put them on the
    // characters.
    const bool active = current_ != 0 && !argument_;
    if (active && (columnNumber || TakesAttributeWord(code))) {
        Put(uint16_t(value | speccode::kAttributeFollows));
        Put(current_);
    } else {
        Put(value);
    }
    if (active)
        DropPending();
}

void SpecCompiler::PutPacked(std::string_view characters)
{
    // "Sum" becomes 0x7553 and 0x516D.
    for (size_t i = 0; i < characters.size(); i += 2) {
        const uint8_t low = uint8_t(characters[i]);
        const uint8_t high = i + 1 < characters.size() ? uint8_t(characters[i + 1]) : speccode::kPad;
        Put(uint16_t(low | high << 8));
    }
}

size_t SpecCompiler::Rewrite()
{
    size_t read = 0;
    size_t write = 0;
    const auto copy = [&] { list_[write++] = list_[read++]; };
    const auto item = [&](bool columnNumber) {
        uint16_t word = list_[read++];
        // The first pass writes kHeading without this bit, as argument_ is false for it. A column
        // number is left alone, because 728 is a possible column too.
        if (!columnNumber && (word & speccode::kCodeMask) == speccode::kHeading)
            word |= speccode::kArgumentFollows;
        const size_t codeAt = write;
        list_[write++] = word;
        if (word & speccode::kAttributeFollows)
            copy();
        if (columnNumber || !(word & speccode::kArgumentFollows))
            return;
        const size_t length = list_[read++];
        // The escaped bytes are copied out before the argument is written, because the output may
        // cover the same words.
        std::string escaped;
        for (size_t i = 0; i < length; ++i)
            escaped.push_back(char(i % 2 ? list_[read + i / 2] >> 8 : list_[read + i / 2] & 0xFF));
        read += (length + 1) / 2;
        const AttributedText decoded = DecodeAttributedText(escaped);
        uint16_t attributes = 0;
        for (const cAttributedChar& c : decoded)
            attributes |= c.attributes;
        if (attributes != 0) {
            // The code word is already written, so it is patched: TL around "Sum" with attribute
            // bit 1 becomes 88 | 0x4000 | 0x8000 = 0xC058, then the set 2 and the length 3.
            list_[codeAt] |= speccode::kAttributeFollows;
            list_[write++] = attributes;
        }
        list_[write++] = uint16_t(decoded.size());
        const std::string plain = PlainText(decoded);
        for (size_t i = 0; i < plain.size(); i += 2) {
            const uint8_t high = i + 1 < plain.size() ? uint8_t(plain[i + 1]) : speccode::kPad;
            list_[write++] = uint16_t(uint8_t(plain[i]) | high << 8);
        }
    };
    item(true);
    // No code is 0, so a 0 where an item would start is the end. The words of a format list pass
    // through as items of one word.
    while (list_[read] != 0)
        item(false);
    list_[write++] = 0;
    return write;
}

int SpecCompiler::Compile()
{
    EmitSpecCode(uint16_t(-ReadSpecNumber(kColumnNumberDigitLimit)), true);
    std::string table(speccode::kColumnKeywords);
    while (SkipSeparators()) {
        const uint16_t code = MatchSpecKeyword(table);
        if (code == 0) {
            // An unknown word: passed over, so that the compilation ends.
            Take();
            continue;
        }
        // The parenthesis must follow directly: "TL (x)" gives a plain 88, and "(x)" is then
        // passed over as unknown.
        if (code >= 67 && code <= 99 && Peek() == '(') {
            Take();
            argument_ = true;
        }
        EmitSpecCode(code);
        if (code == speccode::kHeading || argument_)
            ReadArgument(code);
        argument_ = false;
        if (code == speccode::kFormat)
            ReadFormatList();
    }
    Put(0);
    // A list that overflowed may lack the closing 0 on which the loop in Rewrite depends.
    if (overflow_)
        return -1;
    return int(Rewrite());
}

}  // namespace

int CompileColumnSpec(std::string_view text, std::span<uint16_t> list)
{
    if (const size_t end = text.find('\0'); end != std::string_view::npos)
        text = text.substr(0, end);
    return SpecCompiler(text, list).Compile();
}
