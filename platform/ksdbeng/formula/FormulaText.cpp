// Converting formulas between their editable and stored forms. The scan
// names fields where the reader of formulas would (Formula.h): brackets,
// tokens, and bare names at the start of a word outside quoted text and
// function names, where no keyword at least as long wins.
#include "platform/ksdbeng/formula/FormulaText.h"

#include "platform/ksdbeng/formula/Formula.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>

namespace eng {

namespace {

bool IsWordChar(char c)
{
    return IsLetterAZ(c) || IsDigit(c) || c == '_';
}

char CloseBracket()
{
    std::string text = Resources().String(resid::kCloseBracket);
    return text.size() == 1 ? text[0] : ']';
}

size_t WordEnd(std::string_view text, size_t at)
{
    while (at < text.size() && IsWordChar(text[at]))
        ++at;
    return at;
}

// The field a bare name at text[at] stands for, and its length.
const Field* BareName(const FieldCatalogue& fields, std::string_view text, size_t at, size_t& length)
{
    const Field* field = NameAt(fields, text, at, length);
    size_t word = WordEnd(text, at) - at;
    if (field && IsKeyword(text.substr(at, word)) && length <= word)
        return nullptr;
    return field;
}

// The end of a quoted text from its opening quote (the end of the text when
// it does not close).
size_t QuoteEnd(std::string_view text, size_t at)
{
    for (++at; at < text.size(); ++at) {
        if (text[at] != '"')
            continue;
        if (at + 1 < text.size() && text[at + 1] == '"')
            ++at;
        else
            return at + 1;
    }
    return text.size();
}

// The name inside brackets from the opening one; none when they do not close.
std::optional<std::string> BracketName(std::string_view text, size_t at, size_t& end)
{
    char close = CloseBracket();
    std::string name;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                name.push_back(close);
                ++i;
                continue;
            }
            end = i + 1;
            return name;
        }
        name.push_back(text[i]);
    }
    return std::nullopt;
}

}  // namespace

std::string StoredFormOf(const FieldCatalogue& fields, std::string_view text, std::vector<FieldId>* named)
{
    std::string stored;
    auto name = [&](FieldId id) {
        stored += FieldToken(id);
        if (named && std::find(named->begin(), named->end(), id) == named->end())
            named->push_back(id);
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        size_t end = i + 1;
        if (std::optional<FieldId> id = ReadFieldToken(text.substr(i))) {
            name(*id);
            i += kTokenSize;
            continue;
        }
        if (c == '"') {
            end = QuoteEnd(text, i);
        } else if (c == '[') {
            size_t close = i;
            std::optional<std::string> bracketed = BracketName(text, i, close);
            if (const Field* field = bracketed ? fields.FindByName(*bracketed) : nullptr) {
                name(field->id);
                i = close;
                continue;
            }
        } else if (c == '@') {
            end = std::max(WordEnd(text, i + 1), i + 1);
            while (end < text.size() && text[end] == '$')
                ++end;
        } else if (IsLetterAZ(c) && (i == 0 || !IsWordChar(text[i - 1]))) {
            size_t length = 0;
            if (const Field* field = BareName(fields, text, i, length)) {
                name(field->id);
                i += length;
                continue;
            }
            end = WordEnd(text, i);
        }
        stored.append(text.substr(i, end - i));
        i = end;
    }
    return stored;
}

std::string EditableFormOf(const FieldCatalogue& fields, std::string_view stored)
{
    char close = CloseBracket();
    std::string text;
    for (size_t i = 0; i < stored.size();) {
        std::optional<FieldId> id = ReadFieldToken(stored.substr(i));
        if (!id) {
            text.push_back(stored[i++]);
            continue;
        }
        i += kTokenSize;
        const Field* field = fields.Find(*id);
        if (!field) {
            text += Resources().String(resid::kDeletedField);
            continue;
        }
        // Bare when the name, where it stands, reads back as this field.
        std::string probe = field->name;
        bool tokenNext = i < stored.size() && uint8_t(stored[i]) == kTokenLead;
        if (!tokenNext)
            probe.append(stored.substr(i, std::min<size_t>(stored.size() - i, kMaxFieldNameLength + 1)));
        size_t length = 0;
        bool startsWord = IsLetterAZ(field->name.front()) && (text.empty() || !IsWordChar(text.back()));
        bool bare = startsWord && !tokenNext && BareName(fields, probe, 0, length) == field &&
                    length == field->name.size();
        if (bare) {
            text += field->name;
            continue;
        }
        text.push_back('[');
        for (char c : field->name) {
            text.push_back(c);
            if (c == close)
                text.push_back(close);
        }
        text.push_back(close);
    }
    return text;
}

}  // namespace eng
