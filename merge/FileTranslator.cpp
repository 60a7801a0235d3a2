// The shared rules over a format's field texts.
#include "merge/FileTranslator.h"

#include <cstdio>

using namespace mergerules;

namespace {

// Applies the merge's common rules to the field texts that a concrete translator supplies through
// FieldText. A restriction is first checked for values that fit its field's type, and each record
// is then tested with the field's text and a key made from it. The same field types decide how two
// values compare and how a text is written for the letter. The fields come from the derived class,
// and a restriction names one by its index.
bool IsNumeric(const cMergeField& field)
{
    return field.type == MergeType::kNumber || field.type == MergeType::kMoney;
}

// Whether the test compares the field with the restriction's values.
bool Compares(MergeTest test)
{
    return test != MergeTest::kEmpty && test != MergeTest::kNotEmpty && test != MergeTest::kContains;
}

std::string DateText(const cMergeDate& date)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace

bool cFileTranslator::Understands(const cMergeRestriction& restriction, std::string& why) const
{
    const cMergeField& field = fields_.at(restriction.field);
    // The other three tests compare no typed value, so they are accepted for a field of whatever
    // type.
    if (!Compares(restriction.test))
        return true;
    const bool range = restriction.test == MergeTest::kRange;
    if (IsNumeric(field)) {
        // For a test other than kRange the list names the first value twice, so an unused second
        // value cannot cause a refusal.
        for (const std::string* value : {&restriction.value, range ? &restriction.second : &restriction.value})
            if (!IsDecimalText(Trimmed(*value))) {
                why = "the value '" + *value + "' for " + field.name + " is no number";
                return false;
            }
    } else if (field.type == MergeType::kDate) {
        // FormatDate answers empty for a day the calendar lacks: {2023, 2, 30} becomes 20230230
        // and is refused.
        for (const cMergeDate* date : {&restriction.date, range ? &restriction.secondDate : &restriction.date})
            if (FormatDate(DateText(*date)).empty()) {
                why = "the value for " + field.name + " is no date";
                return false;
            }
    } else if (field.type == MergeType::kYesNo && restriction.test != MergeTest::kEquals) {
        why = "a yes/no field such as " + field.name + " can only be equal to yes or no";
        return false;
    }
    return true;
}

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
    // An empty result means that the formatter had nothing to change or could not read the text,
    // so the field's own text goes out.
    return formatted.empty() ? text : formatted;
}
