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

#include <algorithm>

namespace eng {

namespace {

constexpr uint32_t kAbortPollRows = 4096;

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

Sql Between(const std::string& subject, const Sql& low, const Sql& high)
{
    Sql sql = Compared(subject, "BETWEEN", low);
    sql += " AND ";
    sql += high;
    return sql;
}

Sql CompareSql(const std::string& subject, Relation relation, const Interval& value)
{
    switch (relation) {
    case Relation::kLess: return Compared(subject, "<", value.low);
    case Relation::kLessEqual: return Compared(subject, "<=", value.high);
    case Relation::kGreater: return Compared(subject, ">", value.high);
    case Relation::kGreaterEqual: return Compared(subject, ">=", value.low);
    default: return value.single ? Compared(subject, "=", value.low) : Between(subject, value.low, value.high);
    }
}

Sql RangeSql(const std::string& subject, const Test& test)
{
    // One comparison of both sides reads the value once, not twice.
    if (test.lowSide == Side::kInclusive && test.highSide == Side::kInclusive)
        return Between(subject, test.low.low, test.high.high);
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

// Whether the field's index may find the entry's records in the order of
// its values: one test that does, or alternatives, each found apart.
bool InValueOrder(const Field& field, const ParsedEntry& entry)
{
    if (!field.choice)
        return false;
    if (entry.alternatives.size() > 1)
        return true;
    for (const auto& tests : entry.alternatives)
        if (std::any_of(tests.begin(), tests.end(), OrdersByValue))
            return true;
    return false;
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

void ReadAllIds(Session& session, const Sql& select, IdRows& into)
{
    auto& rows = session.Db().Sql().Cached(select.text);
    BindParameters(rows, select.parameters);
    try {
        for (uint32_t count = 1; rows.Step(); ++count) {
            if (count % kAbortPollRows == 0)
                session.CheckForAbort();
            into.push_back(rows.Int(0));
        }
    } catch (const Failure&) {
        rows.Reset();
        throw;
    }
    rows.Reset();
}

// The ids of a retrieve in database order, read a run at a time.
class RetrieveSource : public SetSource {
public:
    explicit RetrieveSource(Sql condition)
        : condition_(std::move(condition)),
          text_("SELECT id FROM records WHERE (" + condition_.text + ") AND id > ? ORDER BY id LIMIT ?")
    {
    }

    size_t AppendIdsAfter(Session& session, int64_t after, size_t limit, IdRows& into) override
    {
        // A run of ids comes with its records, which the fetches take next.
        if (limit) {
            std::span<const int64_t> ids = session.Db().Records().ReadAheadWhere(condition_.text, [&](sql::Statement& rows) {
                BindParameters(rows, condition_.parameters);
                return static_cast<int>(condition_.parameters.size()) + 1;
            }, after, limit);
            into.Append(ids);
            return ids.size();
        }
        auto& rows = session.Db().Sql().Cached(text_);
        BindParameters(rows, condition_.parameters);
        int next = static_cast<int>(condition_.parameters.size()) + 1;
        rows.Bind(next, after).Bind(next + 1, int64_t(-1));
        size_t before = into.size();
        while (rows.Step())
            into.push_back(rows.Int(0));
        rows.Reset();
        return into.size() - before;
    }

private:
    Sql condition_;
    std::string text_;
};

// Leaves a statement reset, however the scope ends.
struct ResetOnExit {
    sql::Statement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

// The ids of a retrieve that an index finds in the order of its values.
//
// Such an index lists every match before it knows which has the lowest id;
// a walk in id order finds the first matches as soon as they come, but
// reads every record that fails on the way. Which is cheaper depends on
// where in the file the matches lie, and nothing tells that in advance. So
// the two take turns within each call: a turn goes to the one that looks
// cheaper to finish from what the walk has seen so far, unless it has
// already spent kLead times as much as the other. A right guess costs about
// 1/kLead more than the cheaper way alone, a wrong one at most about kLead
// times it, and the guess is made again after every turn.
//
// Invariants:
//   1. The walk has found every match in (after, walked], in id order.
//   2. The index reads its matches in its own order; once it has none left,
//      every match is known, those above `walked` follow the walk's in id
//      order, and the source has nothing more to give.
//   3. No statement stays open after a call.
class IndexedSource : public SetSource {
public:
    explicit IndexedSource(Sql condition)
        : condition_(std::move(condition)),
          walkText_("SELECT id FROM records NOT INDEXED WHERE (" + condition_.text +
                    ") AND id > ? AND id <= ? ORDER BY id LIMIT ?"),
          indexText_("SELECT id FROM records WHERE (" + condition_.text + ")")
    {
    }

    size_t AppendIdsAfter(Session& session, int64_t after, size_t limit, IdRows& into) override
    {
        if (listedAll_)
            return 0;
        sql::Connection& db = session.Db().Sql();
        Turns turns{after, LastId(db), limit, into, into.size(), {}};
        auto& index = db.Cached(indexText_);
        BindParameters(index, condition_.parameters);
        ResetOnExit resetIndex{index};
        uint32_t sincePoll = 0;
        while (turns.walked < turns.last && (!limit || turns.Found() < limit)) {
            bool walk = Favoured(turns);
            size_t& spent = walk ? turns.walkSpent : turns.indexSpent;
            size_t turn = std::clamp(spent, kFirstTurn, kLongestTurn);
            spent += turn;
            if (walk) {
                Walk(db, turns, turn);
            } else if (!List(index, turns, turn)) {
                listedAll_ = true;
                AddListed(turns);
                return turns.Found();
            }
            if ((sincePoll += static_cast<uint32_t>(turn)) >= kAbortPollRows) {
                session.CheckForAbort();
                sincePoll = 0;
            }
        }
        return turns.Found();
    }

private:
    static constexpr size_t kFirstTurn = 256;
    static constexpr size_t kLongestTurn = 65536;
    static constexpr size_t kLead = 8;

    struct Turns {
        int64_t walked;
        int64_t last;
        size_t limit;
        IdRows& found;                // by the walk, after the rows before
        size_t before;
        std::vector<int64_t> listed;  // by the index
        size_t walkSpent = 0;
        size_t indexSpent = 0;

        size_t Found() const { return found.size() - before; }
    };

    static int64_t LastId(sql::Connection& db)
    {
        auto& last = db.Cached("SELECT max(id) FROM records");
        int64_t id = last.Step() ? last.Int(0) : 0;
        last.Reset();
        return id;
    }

    // Whether the walk gets the next turn: as if the matches lay as thick
    // everywhere as where it has been, it would finish before the index.
    static bool Favoured(const Turns& t)
    {
        bool walkCheaper = false;
        if (t.Found()) {
            double density = double(t.Found()) / double(t.walkSpent);
            double rowsLeft = double(t.last - t.walked);
            double walkLeft = t.limit ? std::min(rowsLeft, double(t.limit - t.Found()) / density) : rowsLeft;
            double indexLeft = std::max(density * double(t.last) - double(t.indexSpent), double(t.indexSpent));
            walkCheaper = walkLeft < indexLeft;
        }
        size_t leader = walkCheaper ? t.walkSpent : t.indexSpent;
        size_t other = walkCheaper ? t.indexSpent : t.walkSpent;
        return walkCheaper == (leader <= kLead * other);
    }

    // The walk over the next `turn` ids.
    void Walk(sql::Connection& db, Turns& t, size_t turn)
    {
        int64_t end = t.walked + static_cast<int64_t>(turn);
        auto& rows = db.Cached(walkText_);
        BindParameters(rows, condition_.parameters);
        int next = static_cast<int>(condition_.parameters.size()) + 1;
        int64_t wanted = t.limit ? int64_t(t.limit - t.Found()) : -1;
        rows.Bind(next, t.walked).Bind(next + 1, end).Bind(next + 2, wanted);
        ResetOnExit reset{rows};
        size_t before = t.found.size();
        while (rows.Step())
            t.found.push_back(rows.Int(0));
        bool full = wanted >= 0 && t.found.size() - before == size_t(wanted);
        t.walked = full ? t.found.back() : end;
    }

    // The index's next `turn` matches; false when it has no more.
    static bool List(sql::Statement& index, Turns& t, size_t turn)
    {
        for (size_t i = 0; i < turn; ++i) {
            if (!index.Step())
                return false;
            t.listed.push_back(index.Int(0));
        }
        return true;
    }

    // The index's ids above the walk's, after them.
    static void AddListed(Turns& t)
    {
        std::erase_if(t.listed, [&](int64_t id) { return id <= t.walked; });
        std::sort(t.listed.begin(), t.listed.end());
        t.found.Append(t.listed);
    }

    Sql condition_;
    std::string walkText_;
    std::string indexText_;
    bool listedAll_ = false;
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
    bool indexed = false;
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
        indexed = indexed || field.choice;
        found.valueOrder = found.valueOrder || InValueOrder(field, entry);
    }
    bool any = options & retrieveoption::kAnyField;
    found.valueOrder = found.valueOrder || (any && indexed && parts.size() > 1);
    if (shape)
        *shape = found;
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
        // A walk in record order goes only as far as the fetches need; so
        // does an index that finds the records in the order of its values,
        // taking turns with such a walk. What subqueries select is read at
        // once.
        Sql select = SqlWords("SELECT id FROM records WHERE (");
        select += condition;
        select += ") ORDER BY id";
        if (shape.subqueries) {
            ReadAllIds(session, select, set->ids);
            set->ids.Fit();
            return set;
        }
        set->complete = false;
        Plan plan = shape.valueOrder ? PlanOf(db.Sql(), select) : Plan{};
        if (plan.index && plan.sorted)
            set->source = std::make_unique<IndexedSource>(std::move(condition));
        else
            set->source = std::make_unique<RetrieveSource>(std::move(condition));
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
    set->ids.Fit();
    set->ascending = false;
    set->order = std::make_shared<SortOrder>(order);
    progress.Report(100);
    return set;
}

}  // namespace eng
