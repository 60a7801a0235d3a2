// Checking retrieve entries and specs, compiling retrieve specs into SQL,
// and the sets a retrieve makes.
#include "platform/ksdbeng/query/Retrieve.h"

#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/access/Rights.h"
#include "platform/ksdbeng/query/Entries.h"
#include "platform/ksdbeng/query/Sort.h"
#include "platform/ksdbeng/query/Specs.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Fields.h"
#include "platform/ksdbeng/store/Language.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/ResultSets.h"
#include "platform/ksdbeng/values/Values.h"

namespace eng {

namespace {

constexpr uint32_t kAbortPollRows = 4096;
// A retrieve whose records an index finds is read at once when it finds
// fewer than these; more are read in record order as fetched.
constexpr size_t kFewMatches = 4096;

// A pattern's weights as the matching function takes them.
SqlValue Blob(const std::vector<uint16_t>& weights)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(2 * weights.size());
    for (uint16_t w : weights) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

Sql Compared(const std::string& subject, std::string_view op, const Sql& value)
{
    Sql sql = SqlWords(subject + " " + std::string(op) + " ");
    sql += value;
    return sql;
}

Sql CompareSql(const std::string& subject, Relation relation, const Interval& value)
{
    switch (relation) {
    case Relation::kLess: return Compared(subject, "<", value.low);
    case Relation::kLessEqual: return Compared(subject, "<=", value.high);
    case Relation::kGreater: return Compared(subject, ">", value.high);
    case Relation::kGreaterEqual: return Compared(subject, ">=", value.low);
    default:
        if (value.single)
            return Compared(subject, "=", value.low);
        Sql sql = Compared(subject, "BETWEEN", value.low);
        sql += " AND ";
        sql += value.high;
        return sql;
    }
}

Sql RangeSql(const std::string& subject, const Test& test)
{
    std::vector<Sql> parts;
    if (test.lowSide != Side::kOpen)
        parts.push_back(test.lowSide == Side::kStrict ? Compared(subject, ">", test.low.high)
                                                      : Compared(subject, ">=", test.low.low));
    if (test.highSide != Side::kOpen)
        parts.push_back(test.highSide == Side::kStrict ? Compared(subject, "<", test.high.low)
                                                       : Compared(subject, "<=", test.high.high));
    return Joined(parts, " AND ");
}

// A test on one value: the column, or a keyword row's word.
Sql ValueTestSql(const std::string& value, bool text, const Test& test)
{
    std::string subject = text ? value + " COLLATE " + kCollationName : value;
    switch (test.kind) {
    case Test::Kind::kCompare: return CompareSql(subject, test.relation, test.value);
    case Test::Kind::kRange: return RangeSql(subject, test);
    case Test::Kind::kPattern: {
        Sql sql = SqlWords("ks_match(" + value + ", ");
        sql.Parameter(Blob(test.pattern));
        sql += ")";
        return sql;
    }
    case Test::Kind::kSounds: return Compared("ks_sx(" + value + ")", "=", SqlParameter(test.sound));
    default: return Compared("ks_month(" + value + ")", "=", SqlParameter(int64_t(test.month)));
    }
}

Sql Negated(const Sql& test)
{
    Sql sql = SqlWords("NOT coalesce(");
    sql += test;
    sql += ", 0)";
    return sql;
}

Sql TestSql(const Field& field, const Test& test)
{
    std::string column = ColumnOf(field.id);
    if (KindOf(field) != ValueKind::kKeyword) {
        if (test.kind == Test::Kind::kEmpty)
            return SqlWords(column + (test.negated ? " IS NOT NULL" : " IS NULL"));
        Sql sql = ValueTestSql(column, IsTextKind(KindOf(field)), test);
        return test.negated ? Negated(sql) : sql;
    }
    // Some keyword of the record meets the test; "=" means none is there.
    bool wanted = test.kind == Test::Kind::kEmpty ? test.negated : !test.negated;
    Sql sql = SqlWords(std::string(wanted ? "id IN" : "id NOT IN") +
                    " (SELECT record FROM keywords WHERE field = " + std::to_string(field.id));
    if (test.kind != Test::Kind::kEmpty) {
        sql += " AND ";
        sql += ValueTestSql("word", true, test);
    }
    sql += ")";
    return sql;
}

// A test an index answers in the order of its values, not of record ids.
bool OrdersByValue(const Test& test)
{
    return test.kind == Test::Kind::kRange ||
           (test.kind == Test::Kind::kCompare && (test.relation != Relation::kEqual || !test.value.single));
}

Sql EntrySql(const Field& field, const ParsedEntry& entry)
{
    std::vector<Sql> alternatives;
    for (const std::vector<Test>& tests : entry.alternatives) {
        std::vector<Sql> parts;
        for (const Test& test : tests)
            parts.push_back(TestSql(field, test));
        alternatives.push_back(Joined(parts, " AND "));
    }
    return Joined(alternatives, " OR ");
}

Sql TopSql(const Field& field, const TopN& top, const Sql& others)
{
    std::string column = ColumnOf(field.id);
    std::string order = IsTextKind(KindOf(field)) ? column + " COLLATE " + kCollationName : column;
    Sql sql = SqlWords("id IN (SELECT id FROM records WHERE ");
    sql += Parenthesised(others);
    sql += " AND " + column + " IS NOT NULL ORDER BY " + order + (top.highest ? " DESC" : "") + ", id LIMIT ";
    sql.Parameter(top.count);
    sql += ")";
    return sql;
}

// How SQLite would find every record of a retrieve in database order.
struct Plan {
    bool index = false;   // through a field's index
    bool sorted = false;  // and then sorted by record id
};

Plan PlanOf(sql::Connection& db, const Sql& select)
{
    auto& steps = db.Cached("EXPLAIN QUERY PLAN " + select.text);
    BindParameters(steps, select.parameters);
    Plan plan;
    while (steps.Step()) {
        std::string_view detail = steps.Text(3);
        plan.index = plan.index || detail.find(" INDEX ix") != std::string_view::npos;
        plan.sorted = plan.sorted || detail.find("TEMP B-TREE FOR ORDER BY") != std::string_view::npos;
    }
    steps.Reset();
    return plan;
}

// Whether fewer than kFewMatches records meet the condition, counted
// through the index without reading further.
bool FewMatches(sql::Connection& db, const Sql& condition)
{
    Sql probe = SqlWords("SELECT count(*) FROM (SELECT 1 FROM records WHERE (");
    probe += condition;
    probe += ") LIMIT " + std::to_string(kFewMatches) + ")";
    auto& count = db.Cached(probe.text);
    BindParameters(count, probe.parameters);
    bool few = count.Step() && count.Int(0) < int64_t(kFewMatches);
    count.Reset();
    return few;
}

std::vector<int64_t> AllIds(Session& session, const Sql& select)
{
    auto& rows = session.Db().Sql().Cached(select.text);
    BindParameters(rows, select.parameters);
    std::vector<int64_t> ids;
    try {
        for (uint32_t count = 1; rows.Step(); ++count) {
            if (count % kAbortPollRows == 0)
                session.CheckForAbort();
            ids.push_back(rows.Int(0));
        }
    } catch (const Failure&) {
        rows.Reset();
        throw;
    }
    rows.Reset();
    return ids;
}

// The ids of a retrieve in database order, read a run at a time.
class RetrieveSource : public SetSource {
public:
    explicit RetrieveSource(Sql condition)
        : condition_(std::move(condition)),
          text_("SELECT id FROM records WHERE (" + condition_.text + ") AND id > ? ORDER BY id LIMIT ?")
    {
    }

    std::vector<int64_t> IdsAfter(Session& session, int64_t after, size_t limit) override
    {
        // A run of ids comes with its records, which the fetches take next.
        if (limit) {
            return session.Db().Records().ReadAheadWhere(condition_.text, [&](sql::Statement& rows) {
                BindParameters(rows, condition_.parameters);
                return static_cast<int>(condition_.parameters.size()) + 1;
            }, after, limit);
        }
        auto& rows = session.Db().Sql().Cached(text_);
        BindParameters(rows, condition_.parameters);
        int next = static_cast<int>(condition_.parameters.size()) + 1;
        rows.Bind(next, after).Bind(next + 1, limit ? int64_t(limit) : int64_t(-1));
        std::vector<int64_t> ids;
        while (rows.Step())
            ids.push_back(rows.Int(0));
        rows.Reset();
        return ids;
    }

private:
    Sql condition_;
    std::string text_;
};

}  // namespace

uint16_t CheckEntry(Session& session, const Field& field, std::string_view entry)
{
    if (entry.size() > kDefaultEntryLimit)
        return static_cast<uint16_t>(kDefaultEntryLimit + 1);
    try {
        ReadEntry(session, field, entry);
    } catch (const EntryFault& fault) {
        return static_cast<uint16_t>(fault.at + 1);
    }
    return 0;
}

SpecCheck CheckRetrieveSpec(Session& session, const SpecEntries& entries, uint8_t options)
{
    size_t tests = 0;
    const Field* topField = nullptr;
    for (const auto& [id, text] : entries) {
        const Field* field = session.Db().Fields().Find(id);
        if (!field)
            return {speccode::kUnreadable, id, 0};
        if (HiddenFrom(session, id))
            return {speccode::kHidden, id, 0};
        ParsedEntry entry;
        try {
            entry = ReadEntry(session, *field, text);
        } catch (const EntryFault& fault) {
            return {fault.code, id, 0};
        }
        tests += entry.tests;
        if (tests > kMaxTests)
            return {speccode::kTooManyTests, id, kMaxTests};
        if (entry.top && (topField || (options & retrieveoption::kAnyField)))
            return {speccode::kTopTwice, id, 0};
        if (entry.top)
            topField = field;
    }
    return {};
}

Sql CompileRetrieve(Session& session, const SpecEntries& entries, uint8_t options, RetrieveShape* shape)
{
    RetrieveShape found;
    if (CheckRetrieveSpec(session, entries, options).code)
        Fail(status::kMalformedSpec);
    std::vector<Sql> parts;
    const Field* topField = nullptr;
    TopN top;
    for (const auto& [id, text] : entries) {
        const Field& field = session.Db().Fields().Require(id);
        ParsedEntry entry = ReadEntry(session, field, text);
        if (entry.top) {
            topField = &field;
            top = *entry.top;
        } else if (!entry.alternatives.empty()) {
            parts.push_back(EntrySql(field, entry));
        }
        found.subqueries = found.subqueries || entry.top || KindOf(field) == ValueKind::kKeyword;
        for (const auto& tests : entry.alternatives)
            for (const Test& test : tests)
                found.indexedRange = found.indexedRange || (field.choice && OrdersByValue(test));
    }
    if (shape)
        *shape = found;
    bool any = options & retrieveoption::kAnyField;
    Sql condition = parts.empty() ? SqlWords("1") : Joined(parts, any ? " OR " : " AND ");
    if (topField) {
        Sql limited = TopSql(*topField, top, condition);
        condition = parts.empty() ? limited : Joined({condition, limited}, " AND ");
    }
    return options & retrieveoption::kInvert ? Negated(Parenthesised(condition)) : condition;
}

std::unique_ptr<ResultSet> RetrieveSet(Session& session, std::span<const uint8_t> retrieveText,
                                       std::span<const uint8_t> sortText)
{
    Database& db = session.Db();
    SpecEntries entries;
    uint8_t options = 0;
    if (!retrieveText.empty()) {
        options = retrieveText[0];
        try {
            entries = ParseSpecText(db.Fields(), retrieveText, 1);
        } catch (const Failure& failure) {
            Fail(status::kMalformedSpec, failure.detailA);
        }
    }
    RetrieveShape shape;
    Sql condition = CompileRetrieve(session, entries, options, &shape);
    SortOrder order = sortText.empty() ? SortOrder{} : ReadSortOrder(db.Fields(), sortText);
    auto set = std::make_unique<ResultSet>();
    if (order.levels.empty()) {
        // A walk in record order goes only as far as the fetches need. What
        // subqueries select, and what an index finds few of in another
        // order, is read at once.
        Sql select = SqlWords("SELECT id FROM records WHERE (");
        select += condition;
        select += ") ORDER BY id";
        bool atOnce = shape.subqueries;
        if (!atOnce && shape.indexedRange) {
            Plan plan = PlanOf(db.Sql(), select);
            atOnce = plan.index && plan.sorted && FewMatches(db.Sql(), condition);
        }
        if (atOnce) {
            set->ids = AllIds(session, select);
        } else {
            set->complete = false;
            set->source = std::make_unique<RetrieveSource>(std::move(condition));
        }
        return set;
    }
    ProgressScope<&SessionCallbacks::percentSort> progress(session);
    Sql select = SortedSelect(db.Fields(), order, condition);
    sql::Statement rows(db.Sql().Handle(), select.text);
    BindParameters(rows, select.parameters);
    for (uint32_t count = 1; rows.Step(); ++count) {
        if (count % kAbortPollRows == 0)
            session.CheckForAbort();
        set->ids.push_back(rows.Int(0));
        if (order.keywordRows)
            set->keywords.emplace_back(rows.Text(1));
    }
    set->ascending = false;
    set->order = std::make_shared<SortOrder>(order);
    progress.Report(100);
    return set;
}

}  // namespace eng
