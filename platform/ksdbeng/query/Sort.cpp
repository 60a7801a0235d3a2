// Sort texts, the SQL of a sorted set, keyword rows and break levels.
#include "platform/ksdbeng/query/Sort.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/query/Retrieve.h"
#include "platform/ksdbeng/store/Bytes.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Dates.h"
#include "platform/ksdbeng/values/Values.h"

#include <cmath>

namespace eng {

namespace {

// Break levels.
constexpr uint8_t kNoBreak = 0;
// The larger the part of the date that changed, the higher the number, so a caller can compare
// levels by size.
constexpr uint8_t kDayBreak = 1;
constexpr uint8_t kMonthBreak = 2;
constexpr uint8_t kYearBreak = 3;
// The two modes EngGetBreakLevel treats specially. With other values, or the date mode on a field
// that is not a date, whole values are compared.
constexpr uint16_t kModeLeading = 0;
constexpr uint16_t kModeDate = 1;
// Sort kinds of a report's sort entry.
constexpr uint8_t kByMonth = 4;
// With neither of these two kinds, a change of day counts as a break too.
constexpr uint8_t kByYear = 8;

// Grouping by month or year drops the finer part of the date, so records of one month tie and the
// next level decides between them. On fields that are not dates the grouping letter has no effect,
// and 'R' has none here on any field.
std::string LevelTerm(const Field& field, const SortLevel& level)
{
    std::string column = ColumnOf(field.id);
    std::string term;
    ValueKind kind = KindOf(field);
    if (IsTextKind(kind))
        term = column + " COLLATE " + kCollationName;
    else if (kind == ValueKind::kDate && level.grouping == 'M')
        term = "ks_ym(" + column + ")";
    else if (kind == ValueKind::kDate && level.grouping == 'Y')
        term = "ks_year(" + column + ")";
    else
        term = column;
    // DESC has to come last, because SQL takes it after the COLLATE clause.
    return level.descending ? term + " DESC" : term;
}

// A column name cannot be a parameter, so it is part of the statement text, built from the field
// id; the record id is bound. Without such a record the result is an empty string.
std::string StoredValueOf(Session& session, const Field& field, int64_t id)
{
    auto& row = session.Db().Sql().Cached("SELECT " + ColumnOf(field.id) + " FROM records WHERE id = ?1");
    row.Bind(1, id);
    std::string value;
    if (row.Step())
        AppendStored(row, 0, field, value);
    row.Reset();
    return value;
}

uint8_t DateBreak(std::string_view current, std::string_view previous, uint8_t sortKind)
{
    std::optional<double> a = NumericValueOf(ValueKind::kDate, current);
    std::optional<double> b = NumericValueOf(ValueKind::kDate, previous);
    // Two values without a date belong together. Going from a date to none, or back, counts as the
    // largest break.
    if (!a || !b)
        return a.has_value() == b.has_value() ? kNoBreak : kYearBreak;
    CivilDate x = CivilOf(static_cast<int64_t>(*a)), y = CivilOf(static_cast<int64_t>(*b));
    // The largest part is compared first: 12/31/1993 to 1/1/1994 is a year break although one day
    // passed. With kByMonth, 3/5/1994 to 3/28/1994 is no break; with kByYear, neither is 3/28/1994
    // to 4/1/1994.
    if (x.year != y.year)
        return kYearBreak;
    if (x.month != y.month)
        return sortKind == kByYear ? kNoBreak : kMonthBreak;
    if (x.day != y.day)
        return sortKind == kByYear || sortKind == kByMonth ? kNoBreak : kDayBreak;
    return kNoBreak;
}

// 1 when the leading part changed: a text's first weighed character, a
// number's whole part.
uint8_t LeadingBreak(Session& session, const Field& field, std::string_view current, std::string_view previous)
{
    ValueKind kind = KindOf(field);
    if (IsTextKind(kind)) {
        const Collation& order = session.Db().Lang().Order();
        return order.FirstWeight(current) != order.FirstWeight(previous);
    }
    std::optional<double> a = NumericValueOf(kind, current), b = NumericValueOf(kind, previous);
    if (!a || !b)
        return a.has_value() != b.has_value();
    // Truncation goes towards zero, so 12.5 and 12.9 stay together, and so do -0.5 and 0.5.
    return std::trunc(*a) != std::trunc(*b);
}

// Texts that the database's collation holds equal make no break even if their bytes differ. Other
// kinds are compared by their stored bytes.
uint8_t ValueBreak(Session& session, const Field& field, std::string_view current, std::string_view previous)
{
    if (IsTextKind(KindOf(field)))
        return session.Db().Lang().Order().Compare(current, previous) != 0;
    return current != previous;
}

// The field a break-level question is about: the one named, or the next
// sort level after each move of the cursor.
const Field& BreakField(Session& session, ResultSet& set, FieldId fid)
{
    if (fid)
        return session.Db().Fields().Require(fid);
    SortOrder* order = set.order.get();
    if (!order || order->levels.empty())
        Fail(status::kSetUnusable);
    // Asking again at the same position steps to the next level, and a moved cursor starts over at
    // the first. With two levels, a third question at one position gets the second level again.
    if (order->askedAt != set.position) {
        order->askedAt = set.position;
        order->nextLevel = 0;
    }
    size_t level = std::min(order->nextLevel++, order->levels.size() - 1);
    return session.Db().Fields().Require(order->levels[level].field);
}

}  // namespace

// Reads pairs of a field id word and zero-terminated letters until an id of 0. The letters are
// optional but their order is fixed: A or D, then R, M or Y, then K. "DM" sorts months downwards;
// "MD" is refused because D is left over.
SortOrder ReadSortOrder(const FieldCatalogue& fields, std::span<const uint8_t> sortText)
{
    SortOrder order;
    size_t at = 0;
    while (true) {
        if (at + 2 > sortText.size())
            Fail(status::kMalformedSpec);
        FieldId id = static_cast<FieldId>(ReadWord(sortText.data() + at));
        at += 2;
        if (id == 0)
            return order;
        std::string_view rest = AsText(sortText.subspan(at));
        size_t end = rest.find('\0');
        const Field* field = fields.Find(id);
        // Refusals from here on carry the field id, so the caller can tell which level was at
        // fault.
        if (end == std::string_view::npos || !field || KindOf(*field) == ValueKind::kPicture)
            Fail(status::kMalformedSpec, static_cast<uint16_t>(id));
        std::string_view letters = rest.substr(0, end);
        at += end + 1;
        SortLevel level;
        level.field = id;
        size_t i = 0;
        if (i < letters.size() && (letters[i] == 'A' || letters[i] == 'D'))
            level.descending = letters[i++] == 'D';
        if (i < letters.size() && (letters[i] == 'R' || letters[i] == 'M' || letters[i] == 'Y'))
            level.grouping = letters[i++];
        bool keyword = i < letters.size() && letters[i] == 'K';
        i += keyword;
        if (i != letters.size())
            Fail(status::kMalformedSpec, static_cast<uint16_t>(id));
        // K counts only on the first level and only for a text kind. Elsewhere it is accepted and
        // the level sorts by its whole value.
        if (keyword && order.levels.empty() && IsTextKind(KindOf(*field)))
            order.keywordRows = true;
        order.levels.push_back(level);
    }
}

Sql SortedSelect(const FieldCatalogue& fields, const SortOrder& order, const Sql& condition)
{
    Sql select;
    std::string terms;
    // With keyword rows the first level is left out here, since the keyword itself takes its place
    // at the front of the ORDER BY.
    for (size_t i = order.keywordRows ? 1 : 0; i < order.levels.size(); ++i)
        terms += LevelTerm(fields.Require(order.levels[i].field), order.levels[i]) + ", ";
    if (!order.keywordRows) {
        select += "SELECT id FROM records WHERE (";
        select += condition;
        // Every term ends in a comma, so the closing id completes the list even without levels. It
        // also settles ties, which makes the order repeatable.
        select += ") ORDER BY " + terms + "id";
        return select;
    }
    const SortLevel& first = order.levels.front();
    std::string column = ColumnOf(first.field);
    std::string keyword = "ks_keyword(" + column + ", kwn.i)";
    // The recursive part counts from 1 to the largest number of keywords in any record, and the
    // join gives each record one row per keyword: "red; blue" appears twice. max(1, ...) keeps one
    // row for a record without keywords, which would otherwise vanish from the set.
    select += "WITH RECURSIVE kwn(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM kwn WHERE i < "
              "(SELECT max(ks_kwcount(" + column + ")) FROM records)) "
              "SELECT id, " + keyword + " FROM records JOIN kwn ON kwn.i <= max(1, ks_kwcount(" + column +
              ")) WHERE (";
    select += condition;
    select += ") ORDER BY " + keyword + " COLLATE " + kCollationName + (first.descending ? " DESC, " : ", ") +
              terms + "id, kwn.i";
    return select;
}

// Field 0 asks for the sorted keyword whatever its field. The result is empty when the set has no
// keyword rows, when another field is named, or when the cursor stands outside the rows.
std::string KeywordOfRow(const ResultSet& set, FieldId fid)
{
    const SortOrder* order = set.order.get();
    bool keywordSort = order && order->keywordRows && (fid == 0 || fid == order->levels.front().field);
    if (!keywordSort || set.position < 0 || set.position >= std::ptrdiff_t(set.keywords.size()))
        return {};
    return set.keywords[set.position];
}

Status EngGetBreakLevel(SessionNumber sn, SetHandle set, uint16_t mode, uint8_t sortKind, uint8_t& level,
                        FieldId fid)
{
    return Run(sn, [&](Session& s) {
        ResultSet& found = s.SetOf(set);
        // This comes before the position is checked, and with field 0 it also moves on to the next
        // sort level, so it must run exactly once per call.
        const Field& field = BreakField(s, found, fid);
        std::ptrdiff_t at = found.position;
        if (at < 0 || at >= found.Size())
            Fail(status::kNoRecord);
        // The first row has no predecessor and opens every group, so it reports the highest level
        // in any mode.
        if (at == 0) {
            level = kYearBreak;
            return;
        }
        // One record can fill several neighbouring rows under different keywords. Its stored value
        // would be the same on each, so the break has to be judged by the keywords of the rows.
        bool keywordLevel = found.order && found.order->keywordRows && found.order->levels.front().field == field.id;
        std::string current = keywordLevel ? found.keywords[at] : StoredValueOf(s, field, found.ids[at]);
        std::string previous = keywordLevel ? found.keywords[at - 1] : StoredValueOf(s, field, found.ids[at - 1]);
        if (mode == kModeDate && KindOf(field) == ValueKind::kDate)
            level = DateBreak(current, previous, sortKind);
        else if (mode == kModeLeading)
            level = LeadingBreak(s, field, current, previous);
        else
            level = ValueBreak(s, field, current, previous);
    });
}

Status EngReadSetText(SessionNumber sn, SetHandle set, Buffer& text, FieldId fid)
{
    return Run(sn, [&](Session& s) {
        // The program names set 1 when it has none.
        ResultSet* found = s.Sets().Find(set);
        if (found)
            found->Settle();
        if (!found && set != 1)
            Fail(status::kSetUnusable);
        std::string keyword = found ? KeywordOfRow(*found, fid) : std::string();
        // The closing zero is always written, so an absent keyword reaches the caller as an empty
        // string and not as an untouched buffer.
        keyword.push_back(0);
        PutBytes(text, 0, keyword);
    });
}

}  // namespace eng
