// Writing and reading the frame's RTF group, with a tokenizer of our own
// that knows only what the group holds.
#include "ole/ObjectRtf.h"

#include "platform/ole1/OleObject.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// Keyword numbers.
enum : uint16_t {
    // These numbers tie the tables, the writer and the reader together; the text itself holds just
    // the words. Locations 0 to 4 are the five numbers from kLocationFirst on, so 440 is location
    // 2.
    kBox = 12, kBorderBottom = 13, kBorderLeft = 19, kBorderRight = 20, kBorderTop = 23,
    kBackgroundColour = 29, kMarginLeft = 401, kMarginTop = 402, kMarginRight = 403, kMarginBottom = 404,
    kLocationFirst = 438, kBorderColour = 471, kWidth = 472, kHeight = 473, kFit = 481, kPattern = 488,
    kPatternColour = 489, kObject = 497, kClass = 498, kDescription = 499,
};

struct cKeyword {
    uint16_t number;
    const char* word;
};

// Searched in both directions, by number when writing and by word when reading, so no number or
// word may appear twice. Every number in kStyleWords needs an entry here, or the writer would find
// no word for that style.
constexpr cKeyword kKeywords[] = {
    {kBox, "kobox"}, {kBorderBottom, "kobrdrb"}, {kBorderLeft, "kobrdrl"}, {kBorderRight, "kobrdrr"},
    {kBorderTop, "kobrdrt"}, {kBackgroundColour, "kobgcolor"}, {kMarginLeft, "komargl"}, {kMarginTop, "komargt"},
    {kMarginRight, "komargr"}, {kMarginBottom, "komargb"}, {438, "koinside"}, {439, "konearinside"},
    {440, "komiddle"}, {441, "konearoutside"}, {442, "kooutside"}, {kBorderColour, "kobrdrcolor"},
    {kWidth, "kowidth"}, {kHeight, "koheight"}, {kFit, "kofit"}, {kPattern, "kopattern"},
    {kPatternColour, "kopatcolor"}, {kObject, "koobject"}, {kClass, "koclass"}, {kDescription, "kodesc"},
    {18, "kohair"}, {21, "kothin"}, {24, "komedium"}, {443, "kothick"}, {444, "koheavy"}, {445, "kowide"},
    {446, "kodouble"}, {495, "kodoublewide"}, {447, "kothickthin"}, {448, "kowidethin"}, {490, "koround"},
    {491, "koroundthick"}, {492, "koroundwide"}, {493, "koshadow"}, {22, "koshadowthick"}, {494, "koshadowwide"},
};

// The word of each style, and what reading it does to the margins (0: nothing).
struct cStyleWord {
    uint16_t number;
    int16_t margins;
};
// The position is the style in a border spec: 1, the default, is "kothin" and 13 is "koshadow".
constexpr cStyleWord kStyleWords[16] = {{18, 15},  {21, 30},  {24, 45},  {443, 0}, {444, 0}, {445, 0},
                                        {446, 0},  {495, 0},  {447, 0},  {448, 0}, {490, 0}, {491, 0},
                                        {492, 0},  {493, 0},  {22, 0},   {494, 0}};

constexpr size_t kMaxName = cOleFrameRecord::kNameSize - 1;

void AppendWord(std::string& out, uint16_t number)
{
    out += '\\';
    // The number must be in kKeywords, because ObjectRtfWord answers null for others and a null
    // cannot be appended.
    out += ObjectRtfWord(number);
}

void AppendWord(std::string& out, uint16_t number, int32_t value)
{
    AppendWord(out, number);
    // The value follows without a space, as in "\komargl180"; the backslash of the next word ends
    // it.
    out += std::to_string(value);
}

void AppendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        // Braces and backslashes would otherwise be read as structure. "a;b" becomes "a\;b", and
        // the tokenizer gives back the bare character.
        if (c == '{' || c == '\\' || c == ';' || c == '}')
            out += '\\';
        out += c;
    }
}

// One token of the group.
struct cToken {
    enum class Kind { GroupBegin, GroupEnd, Word, Text, End } kind = Kind::End;
    uint16_t number = 0;    // Word: our number, 0 for a word we do not know
    bool announced = false; // Word: came after "\*"
    int32_t parameter = 0;
    bool hasParameter = false;
    char text = 0;          // Text: one character
};

// Cuts the text into tokens, one for each call of Next. It holds a view and not a copy, so the
// text must outlive it. At the end it keeps answering End without moving.
class cTokenizer {
public:
    cTokenizer(std::string_view text, size_t position) : text_(text), at_(position) {}
    size_t Position() const { return at_; }

    cToken Next()
    {
        // Line breaks carry no meaning in RTF, so the hex data may be wrapped at any point.
        while (at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
        if (at_ >= text_.size())
            return {};
        const char c = text_[at_++];
        if (c == '{')
            return {cToken::Kind::GroupBegin};
        if (c == '}')
            return {cToken::Kind::GroupEnd};
        if (c != '\\')
            return Text(c);
        if (at_ >= text_.size())
            return {};
        const char next = text_[at_];
        if (next == '*') {
            ++at_;
            // The star marks the word right behind it as a destination that a reader may skip if
            // it does not know it. A star with no word after it is dropped.
            if (at_ < text_.size() && text_[at_] == '\\') {
                ++at_;
                cToken word = Word();
                word.announced = true;
                return word;
            }
            return Next();
        }
        if (std::isalpha(static_cast<unsigned char>(next)))
            return Word();
        ++at_;
        // "\'41" gives the character A. With fewer than two characters left the apostrophe counts
        // as text.
        if (next == '\'' && at_ + 2 <= text_.size())
            return HexEscape();
        return Text(next);
    }

private:
    static cToken Text(char c)
    {
        cToken token{cToken::Kind::Text};
        token.text = c;
        return token;
    }

    cToken Word()
    {
        const size_t start = at_;
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])) && at_ - start < 32)
            ++at_;
        cToken token{cToken::Kind::Word};
        token.number = ObjectRtfNumber(text_.substr(start, at_ - start));
        // The minus is taken as a sign when a digit follows; otherwise it is left for the next
        // token.
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        size_t digits = at_ + (negative ? 1 : 0);
        int64_t value = 0;
        // The loop stops once the value reaches a million, so the result is at most 9999999 and
        // fits the int32_t.
        while (digits < text_.size() && std::isdigit(static_cast<unsigned char>(text_[digits])) && value < 1000000)
            value = value * 10 + (text_[digits++] - '0');
        if (digits > at_ + (negative ? 1 : 0)) {
            token.hasParameter = true;
            token.parameter = static_cast<int32_t>(negative ? -value : value);
            at_ = digits;
        }
        // One space ends a word and belongs to it. Without this step the name after "\koclass "
        // would begin with a space.
        if (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        return token;
    }

    cToken HexEscape()
    {
        const std::string hex(text_.substr(at_, 2));
        at_ += 2;
        return Text(static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)));
    }

    std::string_view text_;
    size_t at_;
};

std::optional<uint8_t> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

// The reader's state while it goes through the group.
struct cGroupReader {
    // Both references are the caller's own objects, so whatever was read before a failure stays in
    // them.
    cOleFrameRecord& record;
    std::vector<uint8_t>& stream;
    std::string* target = nullptr;  // a name being read, or the data
    bool pendingDigit = false;
    uint8_t high = 0;
    bool failed = false;

    void Word(const cToken& t)
    {
        cBorderSpec& b = record.border;
        // A word without a number counts as 0. Colours and patterns are cut to four bits below, so
        // 17 becomes 1.
        const int16_t p = static_cast<int16_t>(t.parameter);
        switch (t.number) {
        case kBox: b.sides = cBorderSpec::kAllSides; return;
        // Sides are added to those already set, so their words may come in any order.
        case kBorderLeft: b.sides |= cBorderSpec::kLeft; return;
        case kBorderTop: b.sides |= cBorderSpec::kTop; return;
        case kBorderRight: b.sides |= cBorderSpec::kRight; return;
        case kBorderBottom: b.sides |= cBorderSpec::kBottom; return;
        case kBorderColour: b.borderColour = p & 15; return;
        // A background colour alone means a solid fill. A pattern word must therefore come after
        // it to win: "\kobgcolor5\kopattern9" ends with pattern 9, the reverse order with 1.
        case kBackgroundColour: b.backgroundColour = p & 15; b.pattern = 1; return;
        case kPattern: b.pattern = p & 15; return;
        case kPatternColour: b.patternColour = p & 15; return;
        case kMarginLeft: record.marginLeft = p; return;
        case kMarginTop: record.marginTop = p; return;
        case kMarginRight: record.marginRight = p; return;
        case kMarginBottom: record.marginBottom = p; return;
        case kWidth: record.frameWidth = p; return;
        case kHeight: record.frameHeight = p; return;
        case kFit: record.frameFlags = static_cast<uint16_t>((record.frameFlags & ~kFrameFit) | (p & 1)); return;
        default: break;
        }
        if (t.number >= kLocationFirst && t.number < kLocationFirst + 5) {
            b.location = static_cast<uint8_t>(t.number - kLocationFirst);
            return;
        }
        // Words unknown to the tokenizer carry number 0, match no style and are passed over.
        for (uint8_t style = 0; style < 16; ++style)
            if (kStyleWords[style].number == t.number) {
                b.style = style;
                // "kothin" sets all four margins to 30. Margin words that come later replace this,
                // which is why the writer puts them after the style.
                if (const int16_t m = kStyleWords[style].margins)
                    record.marginLeft = record.marginTop = record.marginRight = record.marginBottom = m;
            }
    }

    void Text(char c)
    {
        if (target) {
            // Characters past the limit are dropped without failing the read.
            if (target->size() < kMaxName)
                *target += c;
            return;
        }
        if (c == ' ' || c == '\t')
            return;
        const std::optional<uint8_t> digit = HexDigit(c);
        if (!digit || stream.size() >= cOleObject::kMaxNative) {
            failed = true;
            return;
        }
        // Digits arrive one by one: for "4f" the 4 waits in high, then 0x4F is added. A last digit
        // without a partner adds no byte.
        if (pendingDigit)
            stream.push_back(static_cast<uint8_t>(high << 4 | *digit));
        else
            high = *digit;
        pendingDigit = !pendingDigit;
    }
};

// Skips the rest of the group the tokenizer is in.
void SkipGroup(cTokenizer& tokens)
{
    // The depth counts groups opened since the call, so a closing brace at depth 0 is the skipped
    // group's own, and it is consumed.
    for (int depth = 0;;) {
        const cToken t = tokens.Next();
        if (t.kind == cToken::Kind::End || (t.kind == cToken::Kind::GroupEnd && depth-- == 0))
            return;
        if (t.kind == cToken::Kind::GroupBegin)
            ++depth;
    }
}

}  // namespace

const char* ObjectRtfWord(uint16_t number)
{
    for (const cKeyword& k : kKeywords)
        if (k.number == number)
            return k.word;
    // A number with no keyword gives null, so callers must pass one from the table.
    return nullptr;
}

uint16_t ObjectRtfNumber(std::string_view word)
{
    for (const cKeyword& k : kKeywords)
        if (word == k.word)
            return k.number;
    // 0 stands for an unknown word, so no keyword may use that number.
    return 0;
}

std::string WriteObjectRtf(const cOleFrameRecord& r, const std::vector<uint8_t>& stream)
{
    const cBorderSpec& b = r.border;
    std::string out = "{\\*";
    AppendWord(out, kObject);
    out += ' ';
    // Pattern 0 writes nothing, and pattern 1 is implied by the background colour, so just the
    // others need a pattern word and its colour.
    if (b.pattern) {
        AppendWord(out, kBackgroundColour, b.backgroundColour);
        if (b.pattern != 1) {
            AppendWord(out, kPattern, b.pattern);
            AppendWord(out, kPatternColour, b.patternColour);
        }
    }
    // Without sides the border's colour, style and location are left out, and a reader keeps the
    // values its record started with.
    if (b.sides) {
        AppendWord(out, kBorderColour, b.borderColour);
        if (b.sides == cBorderSpec::kAllSides)
            AppendWord(out, kBox);
        else
            for (const auto& [side, word] : {std::pair{cBorderSpec::kTop, kBorderTop}, {cBorderSpec::kLeft, kBorderLeft},
                                             {cBorderSpec::kRight, kBorderRight}, {cBorderSpec::kBottom, kBorderBottom}})
                if (b.sides & side)
                    AppendWord(out, word);
        AppendWord(out, kStyleWords[b.style & 15].number);
        // A location above 4 from a damaged record is written as 4, since the numbers behind the
        // five locations belong to styles.
        AppendWord(out, static_cast<uint16_t>(kLocationFirst + std::min<uint8_t>(b.location, 4)));
    }
    AppendWord(out, kMarginLeft, r.marginLeft);
    AppendWord(out, kMarginTop, r.marginTop);
    AppendWord(out, kMarginRight, r.marginRight);
    AppendWord(out, kMarginBottom, r.marginBottom);
    AppendWord(out, kWidth, r.frameWidth);
    AppendWord(out, kHeight, r.frameHeight);
    // Fit is on in a new record, so it is mentioned just when it is off.
    if (!(r.frameFlags & kFrameFit))
        AppendWord(out, kFit, 0);
    out += " {\\*";
    AppendWord(out, kClass);
    out += ' ';
    AppendEscaped(out, r.className);
    out += "}{\\*";
    AppendWord(out, kDescription);
    out += ' ';
    AppendEscaped(out, r.classDescription);
    out += '}';
    static constexpr char kHex[] = "0123456789abcdef";
    // Two digits for each byte and the closing brace.
    out.reserve(out.size() + 2 * stream.size() + 1);
    for (uint8_t byte : stream) {
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    out += '}';
    return out;
}

bool ReadObjectRtf(std::string_view text, size_t& position, cOleFrameRecord& record, std::vector<uint8_t>& stream)
{
    // The record should come in with its defaults, as words missing from the group leave its
    // fields untouched.
    cTokenizer tokens(text, position);
    const cToken open = tokens.Next();
    const cToken head = tokens.Next();
    if (open.kind != cToken::Kind::GroupBegin || head.kind != cToken::Kind::Word || head.number != kObject) {
        // The position moves on even when this is not our group, past the two tokens looked at.
        position = tokens.Position();
        return false;
    }
    stream.clear();
    cGroupReader reader{record, stream};
    std::vector<uint16_t> groups;  // the destinations of the groups inside
    bool newGroup = false;
    for (cToken t = tokens.Next(); t.kind != cToken::Kind::End && !reader.failed; t = tokens.Next()) {
        if (t.kind == cToken::Kind::GroupBegin) {
            groups.push_back(0);
            newGroup = true;
            continue;
        }
        if (t.kind == cToken::Kind::GroupEnd) {
            // With no inner group open, this brace closes the object's own group and ends the
            // reading.
            if (groups.empty())
                break;
            groups.pop_back();
            // Text after an inner group is hex data again.
            reader.target = nullptr;
            newGroup = false;  // an empty group names no destination
            continue;
        }
        if (t.kind == cToken::Kind::Text) {
            reader.Text(t.text);
        } else if (newGroup && t.announced && (t.number == kClass || t.number == kDescription)) {
            groups.back() = t.number;
            reader.target = t.number == kClass ? &record.className : &record.classDescription;
            // The name replaces whatever the record held before.
            reader.target->clear();
        } else if (t.announced && newGroup) {
            // SkipGroup consumes the closing brace, so the loop will not see it and the group has
            // to be taken off here.
            groups.pop_back();
            SkipGroup(tokens);
        } else {
            reader.Word(t);
        }
        // A destination counts when it is the first token after the opening brace, and that chance
        // has now passed.
        newGroup = false;
    }
    position = tokens.Position();
    // Data and both names are required; an empty one makes the read fail even if every token was
    // good.
    return !reader.failed && !stream.empty() && !record.className.empty() && !record.classDescription.empty();
}
