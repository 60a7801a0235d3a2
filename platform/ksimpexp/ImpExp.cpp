// The separator table, the options text and the export width rule.
#include "platform/ksimpexp/ImpExp.h"

#include "platform/ksdbeng/Engine.h"

#include <algorithm>
#include <cstdio>

namespace impexp {

namespace separator {

namespace {
// By code, from 1; only the first character is compared when reading.
constexpr std::array<std::string_view, 7> kTexts = {",", "\t", ";", " ", "\r\n", "\n", "|"};
// By control number from 103: comma, tab, return, semicolon, space, pipe.
constexpr std::array<uint16_t, 6> kCodeOfControl = {kComma, kTab, kReturn, kSemicolon, kSpace, kPipe};
}  // namespace

uint16_t CodeOfControl(uint16_t control)
{
    if (control < kFirstControl || control > kLastControl)
        return kComma;
    return kCodeOfControl[control - kFirstControl];
}

uint16_t ControlOfCode(uint16_t code)
{
    auto found = std::find(kCodeOfControl.begin(), kCodeOfControl.end(), code);
    return found == kCodeOfControl.end() ? kFirstControl : uint16_t(kFirstControl + (found - kCodeOfControl.begin()));
}

std::string_view Text(uint16_t code)
{
    return code >= 1 && code <= kTexts.size() ? kTexts[code - 1] : kTexts[0];
}

}  // namespace separator

TextOptions TextOptions::Parse(const std::string& text)
{
    TextOptions options;
    int control = 0, quotes = 0, templates = 0, set = 0;
    if (text.size() < 3)
        return options;
    int read = std::sscanf(text.c_str(), "%d,%d,%d,%d", &control, &quotes, &templates, &set);
    if (read < 2)
        return options;
    options.control = uint16_t(control);
    options.quotes = quotes != 0;
    options.templates = read >= 3 && templates != 0;
    if (read == 4 && (set == charset::kDos || set == charset::kWindows || set == charset::kUtf8))
        options.charset = uint16_t(set);
    return options;
}

std::string TextOptions::ImportText() const
{
    const std::string text = std::to_string(control) + "," + (quotes ? "1" : "0");
    return charset == charset::kAutomatic ? text : text + ",0," + std::to_string(charset);
}

std::string TextOptions::ExportText() const
{
    const std::string text = std::to_string(control) + "," + (quotes ? "1" : "0") + "," + (templates ? "1" : "0");
    return charset == charset::kAutomatic ? text : text + "," + std::to_string(charset);
}

namespace {

constexpr uint16_t kUnknownLength = 80;
constexpr uint16_t kRecordRoom = 4095;

bool IsParadox(uint16_t code)
{
    return code == format::kParadox2 || code == format::kParadox3;
}

// The width a field of this type takes whatever room is left; 0 for the
// types that share what is left.
uint16_t FixedWidth(uint16_t type, uint16_t code)
{
    switch (type) {
    case fieldtype::kDate:
        return IsParadox(code) ? 4 : code == format::kDbase2 ? 20 : 8;
    case fieldtype::kTime:
        return 11;
    case fieldtype::kYesNo:
        return 1;
    case fieldtype::kNumber:
    case fieldtype::kMoney:
        return IsParadox(code) ? 8 : code == format::kDbase2 ? 15 : 19;
    default:
        return 0;
    }
}

}  // namespace

eng::Status ApplyWidthRule(ExportContext& context)
{
    const size_t count = context.fields.size();
    context.widths.assign(count, 0);
    context.offsets.assign(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        uint16_t type = 0;
        if (eng::Status status = eng::EngGetFieldType(context.session, context.fields[i], type))
            return status;
        uint16_t width = FixedWidth(type, context.format);
        if (width == 0) {
            // The engine's texts declare no length: each takes the length a
            // field of unknown length takes, within its share of the room.
            uint16_t used = context.offsets[i];
            uint16_t share = used >= kRecordRoom ? 0 : uint16_t((kRecordRoom - used) / (count - i));
            width = std::min(kUnknownLength, share);
        }
        context.widths[i] = width;
        context.offsets[i + 1] = uint16_t(context.offsets[i] + width);
    }
    return 0;
}

std::string Problem(const std::filesystem::path& file, const std::string& what)
{
    return file.string() + ": " + what;
}

}  // namespace impexp
