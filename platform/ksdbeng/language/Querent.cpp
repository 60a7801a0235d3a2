// The query dialogue's operations.
#include "platform/ksdbeng/language/Querent.h"

#include "platform/ksdbeng/language/Grammar.h"
#include "platform/ksdbeng/language/Parser.h"
#include "platform/ksdbeng/store/Database.h"
#include "platform/ksdbeng/store/Session.h"
#include "platform/ksdbeng/values/Resources.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace eng {

namespace {

constexpr uint16_t kDefaultRows = 12;
constexpr uint16_t kAdvanceStep = 2;

// The request that completed last, and on which database.
struct Completed {
    SessionNumber session = 0;
    std::string database;
    QueryContext context;
};

struct Query {
    SessionNumber session = 0;
    std::string database;
    QueryGrammar grammar;
    bool alphabetical = false;
    uint16_t rows = kDefaultRows;
    std::vector<Reply> replies;
    QueryContext start;
    bool started = false;
    bool ended = false;  // its record stays readable until the next call
    uint16_t result = queryresult::kTypeRequest;
    ParseOutcome outcome;
    std::vector<uint8_t> packed;
    // What the answer record points to.
    std::string question, alert, prompt, inputTemplate;
    std::vector<std::string> values, descriptions, scripts;
    std::vector<const char*> valueTexts, descriptionTexts, scriptTexts;
    QueryAnswerRecord record;
};

std::optional<Query>& Current()
{
    static std::optional<Query> query;
    return query;
}

Completed& LastCompleted()
{
    static Completed completed;
    return completed;
}

Session* SessionOf(const Query& query)
{
    Session* session = Engine().Find(query.session);
    if (!session || !session->HasDatabase() || session->Db().Paths().data != query.database)
        return nullptr;
    return session;
}

QueryContext ContextFor(const Query& query)
{
    const Completed& last = LastCompleted();
    if (last.session == query.session && last.database == query.database)
        return last.context;
    return {};
}

void Point(std::vector<std::string>& texts, std::vector<const char*>& pointers)
{
    pointers.clear();
    for (const std::string& text : texts)
        pointers.push_back(text.c_str());
}

// Fills the query's record for a result; `discarded` replies were dropped.
void Fill(Query& query, uint16_t result, size_t discarded)
{
    query.result = result;
    QueryAnswerRecord record;
    record.discarded = static_cast<uint16_t>(discarded);
    query.values.clear();
    query.descriptions.clear();
    query.scripts.clear();
    query.alert.clear();
    query.inputTemplate.clear();
    const ParseOutcome& outcome = query.outcome;
    if (result == queryresult::kComplete) {
        query.question = query.grammar.Text(QueryText::kGoQuestion);
        query.prompt = outcome.paraphrase;
        record.count = static_cast<uint16_t>(query.packed.size());
        record.advance = kAdvanceStep;
    } else if (result == queryresult::kTypeRequest) {
        if (query.replies.empty()) {
            query.question = outcome.kind == ParseOutcome::Kind::kRefused
                                 ? outcome.explanation
                                 : query.grammar.Text(QueryText::kStartQuestion);
            Session* session = SessionOf(query);
            query.prompt = query.grammar.Say(QueryText::kStartPrompt,
                                             session ? ExampleRequest(*session, query.grammar)
                                                     : query.grammar.Say(QueryText::kSayFind,
                                                                         query.grammar.Say(QueryText::kSayAllRecords)));
        }
    } else if (result != queryresult::kEnded) {
        const QueryQuestion& q = outcome.question;
        query.question = q.question;
        query.prompt = query.replies.empty() ? std::string() : query.replies.front().text;
        query.inputTemplate = q.inputTemplate;
        for (const QueryChoice& choice : q.choices) {
            query.values.push_back(choice.value);
            query.descriptions.push_back(choice.description);
            query.scripts.push_back(choice.script);
        }
        record.count = static_cast<uint16_t>(q.choices.size());
        record.defaultChoice = q.defaultChoice;
        record.typeAhead = q.typeAhead;
        record.tokenFlag = q.fieldChoices;
        // The default choice, if any, is in sight.
        uint16_t wanted = q.defaultChoice ? q.defaultChoice : 1;
        record.topRow = wanted > query.rows ? static_cast<uint16_t>(wanted - query.rows) : 0;
        record.selection = record.count ? static_cast<uint16_t>(wanted - record.topRow) : 0;
    }
    Point(query.values, query.valueTexts);
    Point(query.descriptions, query.descriptionTexts);
    Point(query.scripts, query.scriptTexts);
    record.question = query.question.c_str();
    record.alert = query.alert.c_str();
    record.prompt = query.prompt.c_str();
    record.values = query.valueTexts.empty() ? nullptr : query.valueTexts.data();
    record.descriptions = query.descriptionTexts.empty() ? nullptr : query.descriptionTexts.data();
    record.scriptTexts = query.scriptTexts.empty() ? nullptr : query.scriptTexts.data();
    record.inputTemplate = query.inputTemplate.c_str();
    query.record = record;
}

void StartRequest(Query& query)
{
    query.replies.clear();
    query.outcome = {};
    query.outcome.kind = ParseOutcome::Kind::kQuestion;
    Fill(query, queryresult::kTypeRequest, 0);
}

// Reads the replies again; the result of the step.
uint16_t Evaluate(Query& query)
{
    Session* session = SessionOf(query);
    if (!session)
        return queryresult::kEnded;
    ParseOutcome outcome;
    Status failed = Run(session->Number(), [&](Session& s) {
        outcome = ParseRequest(s, query.grammar, query.replies, query.start, query.alphabetical);
    });
    if (failed)
        return queryresult::kEnded;
    switch (outcome.kind) {
    case ParseOutcome::Kind::kBadReply:
        return queryresult::kNotAccepted;
    case ParseOutcome::Kind::kEnded:
        query.outcome = std::move(outcome);
        Fill(query, queryresult::kEnded, 0);
        return queryresult::kEnded;
    case ParseOutcome::Kind::kRefused: {
        size_t dropped = query.replies.size();
        query.replies.clear();
        query.outcome = std::move(outcome);
        Fill(query, queryresult::kTypeRequest, dropped);
        return queryresult::kTypeRequest;
    }
    case ParseOutcome::Kind::kComplete: {
        query.packed = PackRequest(outcome.request);
        QueryContext context;
        context.present = true;
        context.kind = outcome.request.kind;
        context.hasRecords = outcome.hasRecords;
        context.retrieve = outcome.retrieve;
        LastCompleted() = {query.session, query.database, std::move(context)};
        query.outcome = std::move(outcome);
        Fill(query, queryresult::kComplete, 0);
        return queryresult::kComplete;
    }
    default: {
        uint16_t result = outcome.question.result;
        query.outcome = std::move(outcome);
        Fill(query, result, 0);
        return result;
    }
    }
}

bool Expected(const Query& query, int16_t code, const char* text)
{
    bool typing = query.result >= queryresult::kTypeValue;
    if (query.result == queryresult::kComplete || query.result == queryresult::kEnded)
        return false;
    if (!typing)
        return code >= 1 && code <= static_cast<int>(query.values.size());
    size_t limit = query.result == queryresult::kTypeRequest || query.result == queryresult::kTypeContinuation
                       ? kLongTypedText
                       : kShortTypedText;
    return code == querycode::kTyped && text && std::strlen(text) <= limit;
}

}  // namespace

Status EngQueryOpen(SessionNumber sn, QueryOpenRecord& record, uint16_t, uint16_t flag)
{
    return RunEngine([&] {
        // A query whose database has closed has ended with it.
        if (Current() && !Current()->ended && SessionOf(*Current()))
            Fail(status::kQueryUnavailable);
        Session* session = Engine().Find(sn ? sn : Engine().current);
        if (!session || !session->HasDatabase() || !record.grammar)
            Fail(status::kQueryUnavailable);
        std::optional<QueryGrammar> grammar = QueryGrammar::Read({record.grammar, record.size});
        if (!grammar || grammar->VocabularyVersion() != Resources().VocabularyVersion())
            Fail(status::kQueryUnavailable);
        record.identityA = grammar->Version();
        record.identityB = grammar->VocabularyVersion();
        Query query;
        query.session = session->Number();
        query.database = session->Db().Paths().data;
        query.grammar = std::move(*grammar);
        query.alphabetical = flag == 1;
        Current() = std::move(query);
        StartRequest(*Current());
    });
}

Status EngQuerySetOption(uint16_t, uint16_t option, uint16_t value)
{
    return RunEngine([&] {
        if (!Current())
            Fail(status::kFatal);
        if (option == kQueryRowsOption)
            Current()->rows = std::max<uint16_t>(value, 1);
    });
}

uint16_t EngQueryAnswer(uint16_t, QueryAnswerRecord& answer, int16_t code, uint16_t, const char* text)
{
    std::optional<Query>& current = Current();
    if (!current || current->ended) {
        static const QueryAnswerRecord kNothing{0, 0, 0, 0, "", "", "", nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, ""};
        answer = kNothing;
        return queryresult::kEnded;
    }
    Query& query = *current;
    uint16_t result = query.result;
    switch (code) {
    case querycode::kFetchAgain:
        break;
    case querycode::kStart:
    case querycode::kRestart:
        if (code == querycode::kStart || !query.started)
            query.start = ContextFor(query);
        query.started = true;
        StartRequest(query);
        result = query.result;
        break;
    case querycode::kBack:
        if (!query.replies.empty())
            query.replies.pop_back();
        if (query.replies.empty()) {
            StartRequest(query);
            result = query.result;
        } else {
            result = Evaluate(query);
        }
        break;
    default:
        if (!Expected(query, code, text)) {
            result = queryresult::kNotAccepted;
            break;
        }
        query.replies.push_back({code, text && query.result >= queryresult::kTypeValue ? text : ""});
        result = Evaluate(query);
        if (result == queryresult::kNotAccepted)
            query.replies.pop_back();
    }
    answer = query.record;
    query.ended = result == queryresult::kEnded;
    return result;
}

Status EngQueryTakeRequest(uint16_t, std::span<uint8_t> buffer)
{
    bool confirm = false;
    Status failed = RunEngine([&] {
        std::optional<Query>& current = Current();
        if (!current || current->ended || current->result != queryresult::kComplete)
            Fail(status::kFatal);
        if (buffer.size() < current->packed.size())
            Fail(status::kNoMemory);
        std::copy(current->packed.begin(), current->packed.end(), buffer.begin());
        uint16_t kind = current->outcome.request.kind;
        confirm = current->outcome.guessed || kind == requestkind::kDelete || kind == requestkind::kUpdate;
        current->ended = true;
    });
    return failed ? failed : confirm ? status::kConfirmRequest : status::kOk;
}

Status EngQueryClose(uint16_t)
{
    Current().reset();
    return status::kOk;
}

}  // namespace eng
