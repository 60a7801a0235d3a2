// The merge: one pass in file order that keeps the chosen records' offsets
// and sort keys, a stable sort on the keys, and a second pass by offset
// for the letter's texts.
#include "platform/wordproc/MergeDriver.h"

#include <algorithm>

namespace {

// Checks the spec, picks the records, sorts them and fetches their texts. NamesFields has to pass
// first, because Choose and the sort index the field list without checking. Choose walks the
// records from the start and holds just an offset and sort keys for those that pass; RunMerge
// orders these and loads each again by its offset. Both passes work on the translator's one loaded
// record, so its texts are taken before the next load.
struct cChosen {
    int64_t offset;
    std::vector<std::string> keys;
};

bool NamesFields(const cMergeTranslator& translator, const cMergeSpec& spec, std::string& why)
{
    const size_t fields = translator.Fields().size();
    for (const cMergeRestriction& r : spec.restrictions) {
        // Indexes count from 0 but the message from 1: index 5 with five fields is refused as
        // "field 6 of 5".
        if (r.field >= fields) {
            why = "a restriction names field " + std::to_string(r.field + 1) + " of " + std::to_string(fields);
            return false;
        }
        if (!translator.Understands(r, why))
            return false;
    }
    for (const cMergeSort& s : spec.sorts)
        if (s.field >= fields) {
            why = "a sort names field " + std::to_string(s.field + 1) + " of " + std::to_string(fields);
            return false;
        }
    return true;
}

bool Choose(cMergeTranslator& translator, const cMergeSpec& spec, std::vector<cChosen>& chosen, std::string& why,
            const MergeProgress& progress)
{
    const std::vector<cMergeField>& fields = translator.Fields();
    translator.Restart();
    uint32_t done = 0;
    // Both 0 at the end and -1 for an unreadable record leave the loop; Failure then tells whether
    // the stop was an error.
    for (int64_t offset; (offset = translator.LoadRecord(0)) > 0;) {
        // Asked before the restrictions are tested, so rejected records count too.
        if (progress && !progress(++done, translator.TotalRecords())) {
            why = "the merge was cancelled";
            return false;
        }
        const bool passes = std::ranges::all_of(spec.restrictions,
                                                [&](const cMergeRestriction& r) { return translator.Passes(r); });
        if (!passes)
            continue;
        cChosen record{offset, {}};
        for (const cMergeSort& sort : spec.sorts) {
            const cMergeField& field = fields[sort.field];
            // Keys are added in the order of spec.sorts, so keys[i] belongs to sorts[i] in the
            // comparison.
            record.keys.push_back(translator.Key(field, translator.FieldText(field)));
        }
        chosen.push_back(std::move(record));
    }
    why = translator.Failure();
    return why.empty();
}

}  // namespace

bool RunMerge(cMergeTranslator& translator, const cMergeSpec& spec, std::vector<cMergedRecord>& merged,
              std::string& why, const MergeProgress& progress)
{
    merged.clear();
    const std::vector<cMergeField>& fields = translator.Fields();
    std::vector<cChosen> chosen;
    if (!NamesFields(translator, spec, why) || !Choose(translator, spec, chosen, why, progress))
        return false;
    // The first differing key decides. Descending flips the test rather than the result, so
    // records with equal keys stay in file order either way.
    std::ranges::stable_sort(chosen, [&](const cChosen& a, const cChosen& b) {
        for (size_t i = 0; i < spec.sorts.size(); ++i) {
            const int order = translator.Compare(fields[spec.sorts[i].field], a.keys[i], b.keys[i]);
            if (order != 0)
                return spec.sorts[i].descending ? order > 0 : order < 0;
        }
        return false;
    });
    for (const cChosen& record : chosen) {
        if (translator.LoadRecord(record.offset) != record.offset) {
            why = "record at " + std::to_string(record.offset) + " can no longer be read";
            return false;
        }
        cMergedRecord out{record.offset, {}};
        for (const cMergeField& field : fields)
            out.texts.push_back(translator.Output(field, translator.FieldText(field)));
        merged.push_back(std::move(out));
    }
    // A failure reported by the second pass empties the result, even when each load gave the right
    // offset.
    why = translator.Failure();
    if (!why.empty())
        merged.clear();
    return why.empty();
}
