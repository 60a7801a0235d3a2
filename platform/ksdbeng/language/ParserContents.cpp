// Reading plain-English requests: the everyday verbs of holding a thing
// ("who has a boat in storage", "renters storing furniture", "what
// contains nuts", "jobs that used a chain") beside a value a keyword field
// holds: the field's values are what the records hold, so the verb says
// nothing the value does not.
#include "platform/ksdbeng/language/ParserState.h"

#include <algorithm>

namespace eng {

namespace parse {

namespace {

// The forms of the verbs of keeping a thing, and their nouns, as typed.
constexpr const char* kHoldingWords[] = {
    "STORE",     "STORES",   "STORED",    "STORING",    "STORAGE", "KEEP",    "KEEPS",    "KEEPING",
    "KEPT",      "HOLD",     "HOLDS",     "HOLDING",    "HELD",    "CONTAIN", "CONTAINS", "CONTAINED",
    "CONTAINING", "USE",     "USES",      "USED",       "USING",   "GOT",     "GOTTEN",   "CARRY",
    "CARRIES",   "CARRIED",  "CARRYING",  "FEATURE",    "FEATURES", "FEATURED", "FEATURING"};

}  // namespace

bool Reader::KeywordValueNamed()
{
    auto keyword = [&](const std::string& text) {
        std::vector<const Field*> holding = Holding(text);
        return std::any_of(holding.begin(), holding.end(),
                           [](const Field* field) { return KindOf(*field) == ValueKind::kKeyword; });
    };
    for (size_t i = 0; i < units_.size(); ++i) {
        size_t n = HeldRun(i);
        // "boats" of a keyword boat.
        if ((n && keyword(TextOf(i, n))) || (IsUnknownWord(i) && keyword(Singular(units_[i].text))))
            return true;
    }
    return false;
}

void Reader::HoldingVerbs()
{
    auto holdingWord = [&](size_t i) {
        const Unit& unit = units_[i];
        return Free(i) && unit.kind == UnitKind::kWord && !unit.filler &&
               (!unit.word || unit.word == word::kContain || unit.word == word::kUse) &&
               std::any_of(std::begin(kHoldingWords), std::end(kHoldingWords),
                           [&](const char* w) { return unit.upper == w; });
    };
    bool any = false;
    for (size_t i = 0; i < units_.size() && !any; ++i)
        any = holdingWord(i);
    if (!any || !KeywordValueNamed())
        return;
    for (size_t i = 0; i < units_.size(); ++i)
        if (holdingWord(i)) {
            units_[i].filler = true;
            units_[i].word.reset();
            units_[i].wordClass = WordClass::kNone;
        }
}

}  // namespace parse

}  // namespace eng
