// The shared rules over a format's field texts.
#include "merge/FileTranslator.h"

using namespace mergerules;

namespace {

bool IsNumeric(const cMergeField& field)
{
    return field.type == MergeType::kNumber || field.type == MergeType::kMoney;
}

}  // namespace

std::string cFileTranslator::Key(const cMergeField& field, const std::string& text) const
{
    return IsNumeric(field) && IsDecimalText(text) ? NumberKey(text) : text;
}

int cFileTranslator::Compare(const cMergeField& field, const std::string& a, const std::string& b) const
{
    return TypedCompare(field.type, a, b);
}

bool cFileTranslator::Passes(const cMergeRestriction& restriction)
{
    const cMergeField& field = fields_.at(restriction.field);
    const std::string text = FieldText(field);
    return mergerules::Passes(field, restriction, text, Key(field, text));
}

std::string cFileTranslator::Output(const cMergeField& field, const std::string& text) const
{
    std::string formatted;
    if (text.empty())
        return text;
    if (IsNumeric(field) && IsDecimalText(text))
        formatted = FormatNumber(text, field.type == MergeType::kMoney, settings_);
    else if (field.type == MergeType::kDate)
        formatted = FormatDate(text);
    else if (IsMemo(field))
        formatted = EscapeMemo(text);
    return formatted.empty() ? text : formatted;
}
