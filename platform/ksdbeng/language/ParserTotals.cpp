// Reading plain-English requests: the field a total or an average is of,
// named by any word of its name ("total deposits" of Dep Held, "sum of
// labor charges" of Labor Chg), in the singular or the plural.
//
// Only numbers and money are added up, so a word after TOTAL, SUM or
// AVERAGE that a word of one such field's name is names that field, even
// where elsewhere it would only qualify the name; among several it is asked.
#include "platform/ksdbeng/language/ParserState.h"

#include <algorithm>

namespace eng {

namespace parse {

bool Reader::AggregatedField(size_t m)
{
    // Not a word that qualifies the noun after it ("batch" of "batch size").
    if (!IsUnknownWord(m) || IsUnknownWord(m + 1))
        return false;
    std::string singular = Singular(units_[m].upper);
    std::vector<const Field*> named;
    for (size_t f = 0; f < visible_.size(); ++f) {
        ValueKind kind = KindOf(*visible_[f]);
        if (kind != ValueKind::kNumber && kind != ValueKind::kMoney)
            continue;
        // A number that tells records apart is never added up.
        if (names_[f].empty() || IsIdentifier(names_[f][HeadIndex(names_[f])]))
            continue;
        if (std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
                return SameNameWord(w, units_[m].upper) || SameNameWord(w, singular);
            }))
            named.push_back(visible_[f]);
    }
    if (named.empty())
        return false;
    const Field* field = named.size() == 1 ? named.front() : AskField(Say(QueryText::kFieldOfWord, units_[m].text), named);
    BecomeField(m, *field, singular != units_[m].upper, false);
    return true;
}

size_t Reader::RepeatedField(size_t m)
{
    // "total deposits we're holding" of Dep Held: after the field added
    // up, its own verb with its subject names it again and says nothing
    // more; the units taken, 0 for none.
    const Field* field = Has(m) && units_[m].kind == UnitKind::kField ? units_[m].field : nullptr;
    size_t k = m + 1;
    while (IsAny(k, {word::kWe, word::kI, word::kYou, word::kThey, word::kWeHave, word::kIHave, word::kAre,
                     word::kHave, word::kThat, word::kWhich}) ||
           (Free(k) && (units_[k].upper == "WE'RE" || units_[k].upper == "WERE" || units_[k].upper == "THEY'RE")))
        ++k;
    if (!field || k == m + 1 || !Free(k))
        return 0;
    size_t f = size_t(std::find(visible_.begin(), visible_.end(), field) - visible_.begin());
    bool own = FieldAt(k) == field ||
               (IsUnknownWord(k) && std::any_of(names_[f].begin(), names_[f].end(), [&](const std::string& w) {
                    return w == units_[k].upper || meanings_.SameVerb(w, units_[k].upper);
                }));
    if (!own)
        return 0;
    Use(m + 1, k - m);
    return k - m;
}

}  // namespace parse

}  // namespace eng
