// Reading plain-English requests: dates and times in the calendar's words
// (a date, a month, a decade, this year, the last 5 years, since October,
// the morning) and the records' age against today.
#include "platform/ksdbeng/language/ParserState.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Formats.h"
#include "platform/ksdbeng/values/Letters.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>

namespace eng {

namespace parse {

namespace {

// Weeks are counted as days through this, so "2 weeks" becomes 14 and takes the same path as a
// count of days.
constexpr int64_t kDaysPerWeek = 7;

}  // namespace

// Tries the readings from the most particular to the plainest: day words, EndOf, Weekday, a span
// ending in "ago", then a written date. The first that fits wins, and the operand's third value
// says how many units it took from i. An empty result means no date starts here.
std::optional<Operand> Reader::DateOperand(const Field&, size_t i)
{
    auto dayOperand = [&](int64_t shift, QueryText said) {
        // The sign is written by hand, so a negative shift is turned positive first: -1 gives
        // "@DATE-1", 1 gives "@DATE+1" and 0 plain "@DATE".
        std::string entry = shift == 0 ? "@DATE" : shift > 0 ? "@DATE+" + std::to_string(shift)
                                                             : "@DATE-" + std::to_string(-shift);
        Operand operand{entry, Say(said), 1, true, false, {}, entry};
        return operand;
    };
    if (Is(i, word::kToday))
        return dayOperand(0, QueryText::kSayToday);
    if (IsAny(i, {word::kYesterday, word::kTomorrow})) {
        Operand operand = dayOperand(Is(i, word::kTomorrow) ? 1 : -1, QueryText::kSayToday);
        // The phrase made by dayOperand says today, so the word as typed replaces it.
        operand.phrase = units_[i].text;
        return operand;
    }
    if (std::optional<Operand> end = EndOf(i))
        return end;
    if (std::optional<Operand> day = Weekday(i))
        return day;
    bool past = false;
    // "3 weeks ago" names one day and can stand as a date. "the last 3 weeks" also gets a result
    // from RelativeDate, but it is a range with ago unset, so it is not taken here.
    if (std::optional<Operand> relative = RelativeDate(i, past); relative && relative->ago)
        return relative;
    // The words of a date: a date, a year, or a month with a day or a year.
    size_t n = 0;
    if (IsKind(i, UnitKind::kDate)) {
        // A whole number of exactly four digits is tried as a year, so 1998 goes on to
        // ParseDatePeriod while 45 does not.
        n = 1;
    } else if (IsKind(i, UnitKind::kNumber) && units_[i].token.number.places == 0 &&
               units_[i].token.number.digits.size() == 4) {
        n = 1;
    } else if (ClassAt(i) == WordClass::kMonth || (IsKind(i, UnitKind::kNumber) && ClassAt(i + 1) == WordClass::kMonth)) {
        n = 1;
        // Four units are enough for "March 5, 2020": month, day, comma, year. A comma joins the
        // run only with a number behind it, so one that merely ends a clause is left alone.
        while (n < 4 && Free(i + n) &&
               (ClassAt(i + n) == WordClass::kMonth || IsKind(i + n, UnitKind::kNumber) ||
                (Is(i + n, word::kComma) && IsKind(i + n + 1, UnitKind::kNumber))))
            ++n;
    }
    std::optional<DatePeriod> period;
    if (n == 1 && units_[i].kind == UnitKind::kDate)
        period = units_[i].token.period;
    // The longest run is tried first and shortened from the right until it parses. The break
    // leaves before n is lowered again, so n is the length that parsed; when nothing parses, n
    // ends at 0.
    for (; n >= 1 && !period; --n)
        if ((period = ParseDatePeriod(TextOf(i, n), OrderOf(EffectiveDateFormat(format_)))))
            break;
    if (!period || n == 0)
        return std::nullopt;
    std::string typed = TextOf(i, n);
    // A month with no year has no first and last day to work from. Its number goes into everyYear,
    // which Dated later reads. The shown name comes from the second dozen of a 24-name list, so
    // March (3) is at index 14; with a list of another length the typed text is used.
    if (period->everyYearMonth) {
        const std::vector<std::string>& months = Resources().MonthNames();
        std::string name = months.size() == 24 ? months[12 + period->everyYearMonth - 1] : typed;
        Operand operand{name, Say(QueryText::kSayEveryYear, name), n, false, false, {}, {}};
        operand.everyYear = period->everyYearMonth;
        return operand;
    }
    CivilDate first = CivilOf(period->first), last = CivilOf(period->last);
    std::string entry;
    std::string value;
    // The entry takes the shortest form that covers the period: a day as its stored date, a
    // calendar year as its number, a period inside one month as the first seven characters of the
    // stored date, and anything else as first..last. A decade starts and ends on year boundaries
    // too, but its years differ, so it becomes a range.
    bool wholeYears = first.month == 1 && first.day == 1 && last.month == 12 && last.day == 31;
    if (period->first == period->last) {
        entry = value = StoredDate(period->first);
    } else if (wholeYears && first.year == last.year) {
        entry = std::to_string(first.year);
    } else if (first.year == last.year && first.month == last.month) {
        entry = StoredDate(period->first).substr(0, 7);
    } else {
        entry = StoredDate(period->first) + ".." + StoredDate(period->last);
    }
    // Only a single day filled value, so only a single day carries an @D(...) expression; for
    // longer periods both last parts stay empty.
    return Operand{entry, typed, n, false, false, value, value.empty() ? "" : "@D(" + Quoted(value) + ")"};
}

// Reads an optional article, a word such as "last" or "next", an optional count and a unit.
// Without such a word the phrase must be a count, a unit and "ago". past is written only when such
// a word is there, so the caller's starting value stands for "5 years ago".
std::optional<Operand> Reader::RelativeDate(size_t i, bool& past)
{
    size_t j = SkipArticles(i);
    bool article = j > i;
    bool next = Is(j, word::kNext);
    bool current = Is(j, word::kThis);
    // "last year" is the calendar year before this one; "the last year",
    // "the past 5 years" run back from today.
    bool calendar = current || (IsAny(j, {word::kLast, word::kPrevious}) && !article);
    if (IsAny(j, {word::kLast, word::kPast, word::kPrevious, word::kNext, word::kThis})) {
        past = !next;
        ++j;
    } else if (!(IsKind(j, UnitKind::kNumber) || ClassAt(j) == WordClass::kNumberWord) ||
               !IsAny(j + 1, {word::kDay, word::kWeek, word::kMonth, word::kYear}) || !Is(j + 2, word::kAgo)) {
        return std::nullopt;
    }
    int64_t count = 1;
    if (IsKind(j, UnitKind::kNumber)) {
        const Decimal& number = units_[j].token.number;
        // Fractions and negative counts are turned down. The four-digit limit keeps the conversion
        // and the later products small: 9999 weeks is 69993 days.
        if (number.places || number.negative || number.digits.size() > 4)
            return std::nullopt;
        count = std::stoll(number.digits);
        // A typed count makes the span run from today: "last year" is a calendar year, "last 1
        // year" is the twelve months up to now.
        calendar = false;
        ++j;
    } else if (ClassAt(j) == WordClass::kNumberWord) {
        count = *NumberWordValue(*units_[j].word);
        calendar = false;
        ++j;
    }
    bool years = Is(j, word::kYear), months = Is(j, word::kMonth);
    int64_t days = Is(j, word::kDay) ? 1 : Is(j, word::kWeek) ? kDaysPerWeek : 0;
    if (!days && !years && !months)
        return std::nullopt;
    if (current && days)
        Refuse(QueryText::kRefuseThisPeriod);
    int64_t today = TodayNumber();
    // Days and weeks never take this path, so "last week" becomes the 7 days back from today and
    // not a calendar week.
    if (calendar && days == 0) {
        // A whole calendar year or month: this one, or the one before.
        CivilDate date = CivilOf(current ? today : ShiftedByMonths(today, years ? -12 : -1));
        // For today in March 2024, "last year" gives 2023 and "last month" the year and month of
        // February 2024. j still stands on the unit here, hence the extra 1 in the length.
        std::string entry = years ? std::to_string(date.year) : StoredDate(DayNumber(date.year, date.month, 1)).substr(0, 7);
        std::string shown = years ? entry : FormatDate(DayNumber(date.year, date.month, 1), EffectiveDateFormat(format_));
        return Operand{entry, Say(QueryText::kIsIn, shown), j + 1 - i, false, false, {}, {}};
    }
    ++j;
    // Years are counted as 12 months, and the cap is applied in 64 bits before the cast to int, so
    // a huge count cannot ask for a shift beyond kLastYear years.
    int monthsBack = static_cast<int>(std::min<int64_t>(count * (years ? 12 : 1), 12 * kLastYear));
    // The two kinds of unit differ in what is kept: "2 weeks ago" stays the expression @DATE-14,
    // while months and years are worked out now into a fixed date.
    if (Is(j, word::kAgo)) {
        if (days) {
            std::string entry = "@DATE-" + std::to_string(count * days);
            return Operand{entry, TextOf(i, j + 1 - i), j + 1 - i, true, true, {}, entry};
        }
        std::string stored = StoredDate(ShiftedByMonths(today, -monthsBack));
        return Operand{stored, TextOf(i, j + 1 - i), j + 1 - i, false, true, stored, "@D(" + Quoted(stored) + ")"};
    }
    if (days) {
        // "next 2 weeks" becomes >=@DATE&<=@DATE+14 and "last 3 days" becomes >=@DATE-3; both are
        // counted from @DATE and not from a date fixed here.
        std::string n = std::to_string(count * days);
        if (next)
            return Operand{">=@DATE&<=@DATE+" + n,
                           Say(QueryText::kIsBetween, Say(QueryText::kSayToday), Say(QueryText::kSayDaysFromToday, n)),
                           j - i, true, false, {}, {}};
        return Operand{">=@DATE-" + n, Say(QueryText::kInLastDays, n), j - i, true, false, {}, {}};
    }
    // Calendar months and years: from the same day that many back, or up
    // to the same day that many on.
    int64_t edge = ShiftedByMonths(today, next ? monthsBack : -monthsBack);
    std::string shown = FormatDate(edge, EffectiveDateFormat(format_));
    if (next)
        return Operand{">=@DATE&<=" + StoredDate(edge),
                       Say(QueryText::kIsBetween, Say(QueryText::kSayToday), shown), j - i, true, false, {}, {}};
    return Operand{">=" + StoredDate(edge), Say(QueryText::kIsOnOrAfter, shown), j - i, true, false, {}, {}};
}

// Settles a month that came without a year, once the field and the comparison are known. Other
// operands, and fields that are not dates, pass through unchanged.
Operand Reader::Dated(const Field& field, const Operand& operand, bool latest)
{
    // "after March" has no year to be after: the date is asked for, in the
    // place of the month.
    if (!operand.everyYear || KindOf(field) != ValueKind::kDate)
        return operand;
    if (!latest) {
        Operand asked = *AskOperand(field);
        // The answer stands in for the typed month, so it must cover as many units as the month
        // did, or the reader would go on from the wrong place.
        asked.units = operand.units;
        return asked;
    }
    // "since October": the first of the latest October up to today.
    CivilDate today = CivilOf(TodayNumber());
    // The current month counts as already begun. In March 2024 "since October" starts on 1 October
    // 2023; in October or November 2024 it starts on 1 October 2024.
    int year = operand.everyYear <= today.month ? today.year : today.year - 1;
    int64_t day = DayNumber(year, operand.everyYear, 1);
    std::string stored = StoredDate(day);
    return Operand{stored, FormatDate(day, EffectiveDateFormat(format_)), operand.units, false, false, stored,
                   "@D(" + Quoted(stored) + ")"};
}

// Reads "older than 40" or "over 5 years old" as a condition on the field a record's age is
// counted from. Returns the number of units used, or 0 when this is no age; no term is added and
// no unit used before the whole phrase has matched.
size_t Reader::Age(size_t i, bool negated)
{
    auto typed = [&](size_t k, const char* text) { return IsUnknownWord(k) && units_[k].upper == text; };
    size_t j = i;
    int older = 0;
    bool comparative = (typed(j, "OLDER") || typed(j, "YOUNGER") || typed(j, "NEWER")) && Is(j + 1, word::kThan);
    if (comparative) {
        older = typed(j, "OLDER") ? 1 : -1;
        j += 2;
    } else if (IsAny(j, {word::kOver, word::kAbove, word::kUnder, word::kBelow})) {
        older = IsAny(j, {word::kOver, word::kAbove}) ? 1 : -1;
        ++j;
    } else if (IsAny(j, {word::kMore, word::kLess}) && Is(j + 1, word::kThan)) {
        older = Is(j, word::kMore) ? 1 : -1;
        j += 2;
    } else {
        return 0;
    }
    int64_t count = 0;
    if (IsKind(j, UnitKind::kNumber) && !units_[j].token.percent && units_[j].token.number.places == 0 &&
        !units_[j].token.number.negative && units_[j].token.number.digits.size() <= 3) {
        count = std::stoll(units_[j].token.number.digits);
        ++j;
    } else if (size_t words = 0; std::optional<int64_t> said = NumberWords(j, words)) {
        count = *said;
        j += words;
    } else {
        return 0;
    }
    // The unit may be left out after "older than", and the count is then in years, as the cutoff
    // below takes 12 months for whatever is not months, weeks or days.
    bool months = Is(j, word::kMonth), weeks = Is(j, word::kWeek), days = Is(j, word::kDay);
    bool unit = months || weeks || days || Is(j, word::kYear);
    // A bool adds 1 or 0, so j steps over the unit only if one was typed; "old" is skipped the
    // same way below.
    j += unit;
    // Without OLDER or YOUNGER only "... old" speaks of age: "over 5 years old".
    bool old = typed(j, "OLD");
    if (!comparative && !(unit && old))
        return 0;
    j += old;
    std::vector<const Field*> fields = AgeFields();
    if (fields.empty())
        return 0;
    // An origin field that is not sure is still used, but the reading is marked as guessed. With
    // no origin at all, the choice among the age fields is put to the user.
    std::optional<Origin> origin = OriginField();
    const Field* field = nullptr;
    if (origin) {
        field = origin->field;
        guessed_ = guessed_ || !origin->sure;
    } else {
        std::string title = units_[i].text;
        title[0] = FoldAZ(title[0]);
        field = AskField(Say(QueryText::kSuperlativeField, title), fields);
    }
    int64_t today = TodayNumber();
    // With today 15 June 2024, "over 5 years old" goes back 60 months to 15 June 2019 and keeps
    // dates before it. Something that is exactly 5 years old today is therefore not over 5.
    int64_t cutoff = weeks || days ? today - count * (weeks ? kDaysPerWeek : 1)
                                   : ShiftedByMonths(today, -static_cast<int>(months ? count : 12 * count));
    // Older than the age: came to be before the day that long ago.
    Rel rel = older > 0 ? Rel::kLess : Rel::kGreater;
    // The opposite of a strict comparison includes the edge: "not over 5 years old" keeps 15 June
    // 2019 and later. The negation is now in the relation itself, so AddTerm below gets false for
    // it.
    if (negated)
        rel = rel == Rel::kLess ? Rel::kGreaterEqual : Rel::kLessEqual;
    bool date = KindOf(*field) == ValueKind::kDate;
    // A field that is not a date is compared by the cutoff's year alone, 2019 in the same example.
    std::string value = date ? StoredDate(cutoff) : std::to_string(CivilOf(cutoff).year);
    std::string shown = date ? FormatDate(cutoff, EffectiveDateFormat(format_)) : value;
    AddTerm(*field, {SignOf(rel) + value, Say(PhraseOf(rel, date, false), shown)}, false, false);
    Use(i, j - i);
    return j - i;
}

namespace {

// The parts of the day, as a time field's entry and their hours.
struct DayPart {
    // The word is in capitals and singular, to match what DayPartOf compares it with. entry is the
    // condition itself; from and to serve the wording shown to the user, with 24 meaning the end
    // of the day. Change them together.
    const char* word;
    const char* entry;
    int from, to;
};
// The parts meet without overlapping: noon belongs to the afternoon, which stops at 17:59:59, and
// 18:00:00 opens the evening.
constexpr DayPart kDayParts[] = {{"MORNING", "<12:00:00", 0, 12},
                                 {"AFTERNOON", "12:00:00..17:59:59", 12, 18},
                                 {"EVENING", ">=18:00:00", 18, 24}};

const DayPart* DayPartOf(const std::string& upper)
{
    // Singular lets "MORNINGS" match as well. The pointer returned is into the constant table, so
    // it stays valid and is not to be freed.
    for (const DayPart& part : kDayParts)
        if (Singular(upper) == part.word)
            return &part;
    return nullptr;
}

}  // namespace

bool IsPartOfDay(const std::string& upper)
{
    return DayPartOf(upper) != nullptr;
}

const Field* Reader::DateNamed(size_t i) const
{
    // A field already recognised at this unit settles the matter: if it is not a date the answer
    // is null, and its words are not tried against other fields.
    if (const Field* field = FieldAt(i))
        return KindOf(*field) == ValueKind::kDate ? field : nullptr;
    if (!IsUnknownWord(i))
        return nullptr;
    const Field* named = nullptr;
    for (size_t f = 0; f < visible_.size(); ++f) {
        if (KindOf(*visible_[f]) != ValueKind::kDate ||
            std::none_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) { return w == units_[i].upper; }))
            continue;
        // A word shared by two date fields names neither of them, so the result is null and not
        // the first match. names_ and visible_ are read by the same index and must stay in step.
        if (named)
            return nullptr;
        named = visible_[f];
    }
    return named;
}

// Reads "less than 5 days after the order date" as a bound on field measured from another date
// field. Returns the units used, or 0 when the words do not fit.
size_t Reader::DateGap(const Field& field, size_t i)
{
    if (KindOf(field) != ValueKind::kDate || !IsAny(i, {word::kLess, word::kMore, word::kFewer}) || !Is(i + 1, word::kThan))
        return 0;
    bool less = !Is(i, word::kMore);
    size_t k = i + 2, words = 0;
    int64_t count = 1;
    if (IsAny(k, {word::kA, word::kAn}) || Is(k, word::kOne)) {
        ++k;
    } else if (std::optional<int64_t> number = NumberWords(k, words)) {
        count = *number;
        k += words;
    } else if (IsKind(k, UnitKind::kNumber) && units_[k].token.number.places == 0 &&
               units_[k].token.number.digits.size() <= 4 && !units_[k].token.number.negative) {
        count = std::stoll(units_[k].token.number.digits);
        ++k;
    } else {
        return 0;
    }
    // Days and weeks only: months and years are no fixed number of days.
    int days = Is(k, word::kDay) ? 1 : Is(k, word::kWeek) ? 7 : 0;
    if (!days)
        return 0;
    ++k;
    bool after = IsAny(k, {word::kAfter, word::kLater});
    bool ahead = Free(k) && (units_[k].upper == "AHEAD" || units_[k].upper == "EARLIER");
    if (!after && !ahead && !Is(k, word::kBefore))
        return 0;
    ++k;
    if (ahead && Is(k, word::kOf))
        ++k;
    // The other date: named, or after AHEAD the only other one there is.
    size_t named = SkipArticles(k);
    const Field* other = DateNamed(named);
    // An article is counted as used only when a field name follows it; otherwise the phrase ends
    // at k.
    size_t end = other ? named + 1 : k;
    if (!other && ahead) {
        std::vector<const Field*> dates = FieldsOf({ValueKind::kDate});
        std::erase(dates, &field);
        other = dates.size() == 1 ? dates.front() : nullptr;
        guessed_ = true;
    }
    // Fields are told apart by address, so field must be the very object held in the reader's
    // list. A date measured against itself is no condition.
    if (!other || other == &field)
        return 0;
    // Less than N days before: the field is later than the other less N.
    bool later = less != after;
    std::string shift = std::to_string(count * days);
    std::string reference = FieldReference(*other) + (after ? "+" : "-") + shift;
    std::string shown = other->name + (after ? " + " : " - ") + shift;
    AddTerm(field, {std::string(later ? ">" : "<") + reference, Say(PhraseOf(later ? Rel::kGreater : Rel::kLess, true, false), shown)},
            false, false);
    Use(i, end - i);
    return end - i;
}

// Turns a part of the day into a condition on a time field: known if given, else the one time
// field there is, else the one the user picks. Returns the units used, counting a leading
// preposition and article, or 0.
size_t Reader::TimeOfDay(size_t i, const Field* known, bool negated)
{
    // "in the morning", "for the afternoon", "evening appointments".
    size_t j = i;
    if (IsAny(j, {word::kIn, word::kFor, word::kDuring}))
        ++j;
    j = SkipArticles(j);
    if (!IsKind(j, UnitKind::kWord))
        return 0;
    const DayPart* part = DayPartOf(units_[j].upper);
    if (!part)
        return 0;
    const Field* field = known;
    if (!field) {
        std::vector<const Field*> times = FieldsOf({ValueKind::kTime});
        if (times.empty())
            return 0;
        field = times.size() == 1 ? times.front() : AskField(Say(QueryText::kWhichFieldFor, units_[j].text), times);
    }
    std::string from = FormatTime(part->from * 3600, EffectiveTimeFormat(format_));
    // FormatTime is given seconds since midnight, and hour 24 is passed as 0 to stay within one
    // day.
    std::string to = FormatTime(part->to == 24 ? 0 : part->to * 3600, EffectiveTimeFormat(format_));
    std::string phrase = part->from == 0    ? Say(negated ? QueryText::kIsNotBefore : QueryText::kIsBefore, to)
                         : part->to == 24   ? Say(QueryText::kIsOnOrAfter, from)
                                            : Say(negated ? QueryText::kIsNotBetween : QueryText::kIsBetween, from, to);
    // A leading slash negates the entry, so "not in the morning" becomes /<12:00:00.
    AddTerm(*field, {(negated ? "/" : "") + std::string(part->entry), phrase}, negated, false);
    ++j;
    Use(i, j - i);
    return j - i;
}

}  // namespace parse

}  // namespace eng
