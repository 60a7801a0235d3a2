// The request dialogue's recorded items and scripts.
#include "query/QRScript.h"

#include <algorithm>

namespace {
constexpr unsigned char kTokenLead = 0xFF;
constexpr unsigned char kTokenMark = 0xFD;
constexpr int kTokenBias = 257;
}  // namespace

void cQRScriptItem::DropLast(size_t count)
{
    strings_.resize(strings_.size() - std::min(count, strings_.size()));
}

void cQRScriptItem::CutTo(size_t count)
{
    if (count < strings_.size())
        strings_.resize(count);
}

void cQRScript::CopyFrom(const cQRScript& other)
{
    if (&other == this)
        return;
    items_.clear();
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<cQRScriptItem>(*item));
}

std::string FieldToken(int16_t field)
{
    const auto word = static_cast<uint16_t>(2 * field + kTokenBias);
    return {char(kTokenLead), char(kTokenMark), char(word & 0xFF), char(word >> 8)};
}

bool ReadFieldToken(const std::string& text, int16_t& field)
{
    if (text.size() != 4 || uint8_t(text[0]) != kTokenLead || uint8_t(text[1]) != kTokenMark)
        return false;
    const int word = uint8_t(text[2]) | (uint8_t(text[3]) << 8);
    field = static_cast<int16_t>((word - kTokenBias) / 2);
    return true;
}
