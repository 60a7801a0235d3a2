// Column naming, name matching and the definitions of new fields.
#include "exchange/ColumnNames.h"

#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksutil/Text.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace exchange {

namespace {

// The duplicate test of header names applies to names of this length.
constexpr size_t kLongestComparedName = 79;

// Takes off at most one space: "City " becomes "City", while a text ending in two spaces keeps one
// and stays distinct from "City".
std::string WithoutTrailingSpace(std::string text)
{
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Empty text counts as blank, since all_of holds over no characters; a tab or other control
// character does not.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string DefaultName(size_t index)
{
    // "FIELD ", five digits and the zero take 12 bytes; the precision is only a minimum, so index
    // 100000 prints six digits.
    char name[16];
    std::snprintf(name, sizeof name, "FIELD %.5u", unsigned(index));
    return name;
}

bool IsTableFormat(uint16_t format)
{
    // Relies on the table formats' codes being numbered in one run: a code added between these two
    // counts as a table too.
    return format >= impexp::format::kDbase2 && format <= impexp::format::kParadoxAlso;
}

int FindUpper(const std::string& upper, const SourceColumn& column, const std::vector<TargetField>& targets)
{
    // A field of the right name but the wrong type is passed over, not taken as the end of the
    // search; `upper` must arrive upper-cased.
    for (size_t i = 0; i < targets.size(); ++i)
        if (UpperName(targets[i].name) == upper && TypesAgree(column.type, targets[i].type))
            return int(i);
    return -1;
}

}  // namespace

std::string UpperName(std::string name)
{
    // The cast to uint8_t keeps bytes from 0x80 up from reaching the conversion as negative
    // values.
    for (char& c : name)
        c = char(UtilToUpper(uint8_t(c)));
    return name;
}

std::vector<SourceColumn> NameColumns(const std::vector<std::string>& header, const std::vector<uint8_t>& types)
{
    std::vector<SourceColumn> columns;
    std::set<std::string> taken;
    for (size_t i = 0; i < header.size(); ++i) {
        std::string name = WithoutTrailingSpace(header[i]);
        const std::string upper = UpperName(name);
        // The length is that of the raw header text, trailing space included, while the comparison
        // uses the trimmed, upper-cased name.
        const bool repeated = header[i].size() >= 1 && header[i].size() <= kLongestComparedName && taken.count(upper);
        if (header[i].empty() || IsBlank(header[i]) || repeated)
            name = DefaultName(i);
        // Default names are recorded too, so a later header text "FIELD 00001" counts as repeated
        // once column 1 was given that name.
        taken.insert(UpperName(name));
        columns.push_back({name, i < types.size() ? types[i] : impexp::column::kText});
    }
    return columns;
}

bool TypesAgree(uint8_t columnType, uint16_t fieldType)
{
    // A numeric code carries its decimals in bits 5 to 7; numbers and
    // money go into fields of either kind.
    const uint16_t bits = columnType == impexp::column::kMoney ? uint16_t(eng::fieldtype::kNumber | eng::fieldtype::kMoney)
                          : (columnType & 1)                   ? uint16_t(columnType & 0x1F)
                                                               : columnType;
    // One shared bit is enough, so a code with several bits fits several field types; a code of
    // zero fits none.
    return (bits & fieldType) != 0;
}

int FindTargetByName(const SourceColumn& column, uint16_t format, const std::vector<TargetField>& targets)
{
    std::string upper = UpperName(column.name);
    // The name as it stands goes first, so a field really called "A_B" wins over one called "A B".
    if (int found = FindUpper(upper, column, targets); found >= 0)
        return found;
    for (char& c : upper)
        if (c == ':' || (c == '_' && IsTableFormat(format)))
            c = ' ';
    return FindUpper(upper, column, targets);
}

std::vector<eng::FieldId> MatchByName(const std::vector<SourceColumn>& columns, uint16_t format,
                                      const std::vector<TargetField>& targets)
{
    std::vector<eng::FieldId> mapping(columns.size(), 0);
    std::vector<bool> linked(targets.size(), false);
    for (size_t i = 0; i < columns.size(); ++i) {
        // Only fields not yet linked may take the column.
        std::vector<TargetField> free;
        // Positions in `free` shift as fields are linked; `where` leads back to `targets`. With
        // target 0 linked, free[0] is target 1 and where[0] is 1.
        std::vector<size_t> where;
        for (size_t t = 0; t < targets.size(); ++t)
            if (!linked[t]) {
                free.push_back(targets[t]);
                where.push_back(t);
            }
        // Searching only the free fields lets a second column of the same name reach a second
        // field of that name.
        const int found = FindTargetByName(columns[i], format, free);
        if (found < 0)
            continue;
        linked[where[size_t(found)]] = true;
        mapping[i] = free[size_t(found)].id;
    }
    return mapping;
}

bool CopyMatches(const TargetField& source, const TargetField& target)
{
    // The types must be equal as a whole; TypesAgree would accept a single shared bit.
    return source.type == target.type && UpperName(source.name) == UpperName(target.name);
}

eng::FieldFormat FieldFormatOf(uint8_t columnType)
{
    if (columnType == impexp::column::kMoney) {
        eng::FieldFormat money;
        money.type = eng::fieldtype::kMoney;
        return money;
    }
    uint16_t type = columnType;
    // Read before `type` is overwritten below: 0x61 >> 5 gives 3 decimals.
    int decimals = type >> 5;
    if (type & 0x10)
        type = eng::fieldtype::kText;
    if (type & 1)
        type = eng::fieldtype::kNumber;
    else
        decimals = 0;
    if (type == 0)
        type = eng::fieldtype::kText;
    eng::FieldFormat format;
    // A code that none of the tests above changed passes through as the engine type, so the two
    // sets of codes must agree there.
    format.type = type;
    // A plain number column keeps the general format; a numeric one its decimals.
    format.decimals = type == eng::fieldtype::kNumber && columnType != impexp::column::kNumber ? int8_t(decimals)
                                                                                              : int8_t(-1);
    return format;
}

std::string FieldNameOf(const std::string& columnName)
{
    std::string name;
    for (char c : columnName) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented letters would be dropped.
        if (uint8_t(c) < 0x20)
            continue;
        name += (c == ':' || c == '<' || c == '>') ? ' ' : c;
    }
    // The engine's longest name, less its terminating zero.
    if (name.size() >= eng::kMaxFieldNameLength)
        name.resize(eng::kMaxFieldNameLength - 1);
    return name;
}

std::string DefaultColumnName(size_t index)
{
    return DefaultName(index);
}

}  // namespace exchange
