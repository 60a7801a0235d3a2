// Test support: a small reader of JSON texts, enough for the request sets
// the accuracy tests load (objects, arrays, strings with their escapes,
// numbers, true, false, null). A text it cannot read gives no value.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::test {

// Parses a JSON text into a tree of Json values by recursive descent. JsonReader::Read starts one
// reader whose position only moves forward; Value looks at the next character, picks the form and
// calls itself for items and members. A failure at any depth comes back through the levels above
// as an empty optional, so the caller gets the whole tree or nothing. In a Json, kind tells which
// of the other fields counts, and the rest keep their defaults.
struct Json {
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

    Kind kind = Kind::kNull;
    bool flag = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    // Kept in the order of the text, duplicates included; a lookup gives the first.
    std::vector<std::pair<std::string, Json>> members;

    // The member named `key`; a null value when there is none.
    const Json& operator[](std::string_view key) const
    {
        // Failed lookups share this one value by reference, so a chain such as json["a"]["b"] can
        // run through a missing "a" and still end in a null value.
        static const Json none;
        for (const auto& [name, value] : members)
            if (name == key)
                return value;
        return none;
    }
    bool IsNull() const { return kind == Kind::kNull; }
    // A string as it stands, a number in its shortest decimal form.
    std::string AsText() const
    {
        if (kind == Kind::kString)
            return text;
        if (kind == Kind::kNumber) {
            // std::to_string writes six decimals, so 2.5 goes from "2.500000" to "2.5", and 3 from
            // "3.000000" to "3." and then, without the point, to "3".
            std::string shown = std::to_string(number);
            shown.erase(shown.find_last_not_of('0') + 1);
            if (!shown.empty() && shown.back() == '.')
                shown.pop_back();
            return shown;
        }
        return {};
    }
};

class JsonReader {
public:
    static std::optional<Json> Read(std::string_view text)
    {
        JsonReader reader(text);
        std::optional<Json> value = reader.Value();
        // Blanks may follow the value but nothing else, so "1 2" is refused.
        reader.Space();
        if (!value || reader.at_ != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    void Space()
    {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    // Skips blanks first, and they stay skipped even when c is not there.
    bool Take(char c)
    {
        Space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Skips no blanks, as Value has already done so. What follows the word is not looked at:
    // "trueish" is taken as true, and the leftover letters then make the reading fail further up.
    bool TakeWord(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    std::optional<std::string> String()
    {
        if (!Take('"'))
            return std::nullopt;
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size())
                return std::nullopt;
            char escaped = text_[at_++];
            switch (escaped) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'u': {
                if (at_ + 4 > text_.size())
                    return std::nullopt;
                // The four digits are copied out because strtoul needs a terminated string. "00e9"
                // becomes the byte 0xE9, while "2019" is above 0xFF and becomes a question mark.
                unsigned code = unsigned(std::strtoul(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
                at_ += 4;
                // The sets' texts are in the program's 8-bit character set.
                out.push_back(code < 0x100 ? char(code) : '?');
                break;
            }
            default: out.push_back(escaped);
            }
        }
        if (!Take('"'))
            return std::nullopt;
        return out;
    }

    std::optional<Json> Value()
    {
        Space();
        if (at_ >= text_.size())
            return std::nullopt;
        Json value;
        char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.kind = Json::Kind::kObject;
            if (Take('}'))
                return value;
            // After a comma another member must follow, so {"a":1,} fails in String.
            do {
                std::optional<std::string> name = String();
                if (!name || !Take(':'))
                    return std::nullopt;
                std::optional<Json> member = Value();
                if (!member)
                    return std::nullopt;
                value.members.emplace_back(std::move(*name), std::move(*member));
            } while (Take(','));
            return Take('}') ? std::optional<Json>(std::move(value)) : std::nullopt;
        }
        if (c == '[') {
            ++at_;
            value.kind = Json::Kind::kArray;
            if (Take(']'))
                return value;
            do {
                std::optional<Json> item = Value();
                if (!item)
                    return std::nullopt;
                value.items.push_back(std::move(*item));
            } while (Take(','));
            return Take(']') ? std::optional<Json>(std::move(value)) : std::nullopt;
        }
        if (c == '"') {
            std::optional<std::string> text = String();
            if (!text)
                return std::nullopt;
            value.kind = Json::Kind::kString;
            value.text = std::move(*text);
            return value;
        }
        if (TakeWord("true") || TakeWord("false")) {
            value.kind = Json::Kind::kBool;
            // Both words end in e, so the letter before it tells them apart: u in true, s in
            // false.
            value.flag = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return value;
        }
        if (TakeWord("null"))
            return value;
        // strtod needs a terminated string and text_ is only a view, so at most 40 characters are
        // copied. end then shows how many of them belonged to the number, and at_ moves on by that
        // much.
        std::string number(text_.substr(at_, std::min<size_t>(40, text_.size() - at_)));
        char* end = nullptr;
        value.number = std::strtod(number.c_str(), &end);
        // Nothing converted means that no value starts here; a stray "]" or "," is refused this
        // way too.
        if (end == number.c_str())
            return std::nullopt;
        at_ += size_t(end - number.c_str());
        value.kind = Json::Kind::kNumber;
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace eng::test
