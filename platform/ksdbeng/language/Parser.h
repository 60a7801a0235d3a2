// The rule-based reading of plain-English requests.
//
// A request is read again from the start at every step of the dialogue:
// the typed request and every reply given since, in order, go in, and what
// comes out is either the complete request, the next question, a refusal,
// or the verdict that the last reply does not answer its question. The
// same replies over the same database always give the same outcome; the
// reading has no other memory. This is what makes going back a step and
// replaying a recorded script exact.
//
// The reading asks instead of guessing. Every word is taken by a rule, is
// filler, or becomes a question; a word is never dropped silently. Where a
// rule has to guess (a noun taken as the name of the records, a value
// placed in the one field that holds it, a plural field name), the
// outcome says so, so that the user confirms the request before it runs.
// Fields hidden from the user are never matched, and a field the user may
// not change is never the target of an added or changed record.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/language/Grammar.h"
#include "platform/ksdbeng/language/QueryRequest.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Session;

// One step of the dialogue: a choice (1-based) or, with code 1 where text
// is expected, a typed text. The first reply is the typed request.
struct Reply {
    int16_t code = 1;
    std::string text;
};

struct QueryChoice {
    std::string value;        // as shown
    std::string description;
    std::string script;       // what a script records for it
};

struct QueryQuestion {
    uint16_t result = queryresult::kChoose;
    std::string question;
    std::vector<QueryChoice> choices;
    uint16_t defaultChoice = 0;  // 1-based, 0 = none
    bool fieldChoices = false;   // every choice is a field, recorded as its token
    bool typeAhead = false;
    std::string inputTemplate;
};

// A retrieve as the reading keeps it: per field, alternatives (OR) of
// tests (AND), each a retrieve entry's condition with its wording.
struct ReadTest {
    std::string entry;
    std::string phrase;
    bool top = false;  // MAX or MIN, which stands alone
};
using ReadAlternatives = std::vector<std::vector<ReadTest>>;
struct ReadRetrieve {
    uint8_t options = 0;
    std::map<FieldId, ReadAlternatives> fields;
    std::vector<FieldId> order;  // fields in the order first named
    bool Empty() const { return fields.empty(); }
};

// The request completed last, whose records THEM and THOSE stand for.
struct QueryContext {
    bool present = false;
    uint16_t kind = 0;
    bool hasRecords = false;
    ReadRetrieve retrieve;
};

struct ParseOutcome {
    enum class Kind { kComplete, kQuestion, kRefused, kBadReply, kEnded } kind = Kind::kRefused;
    QueryQuestion question;   // kQuestion
    std::string explanation;  // kRefused
    QueryRequest request;     // kComplete
    ReadRetrieve retrieve;    // kComplete: the records it works on
    bool hasRecords = false;  // kComplete: it names records THEM can stand for
    std::string paraphrase;   // kComplete
    bool guessed = false;     // kComplete: some step was a guess
};

// A request the open database can carry out, for the dialogue's opening
// prompt: records whose text field holds the first record's value, sorted
// by another field, in the words of the paraphrases.
std::string ExampleRequest(Session& session, const QueryGrammar& grammar);

// `alphabetical` offers fields in name order rather than field order.
ParseOutcome ParseRequest(Session& session, const QueryGrammar& grammar, const std::vector<Reply>& replies,
                          const QueryContext& context, bool alphabetical);

}  // namespace eng
