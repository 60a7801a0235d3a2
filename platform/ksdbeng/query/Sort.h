// Sorts: the levels a sort text names, the SQL order they make, and the
// break levels a report asks of a sorted set.
//
// Sort text: { u16 field id, letters, 0 } ... u16 0, in level order, where
// the letters are [A|D] [R|M|Y] [K]: the direction (ascending when none is
// given), a grouping (R a break on the value, M by month, Y by year, both
// dates only), K one row per keyword (first level of a text, keyword or
// yes/no field only; elsewhere it is ignored, as M and Y are on fields that
// are not dates).
//
// Order: texts under the collating sequence, other values by value, empty
// values first ascending and last descending; ties go to the next level,
// and at the end to the record id. Under K a record is listed once per
// keyword; one without keywords once, with an empty keyword, first.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

class FieldCatalogue;
struct ResultSet;
struct Sql;

struct SortLevel {
    FieldId field = 0;
    bool descending = false;
    char grouping = 0;  // 0, 'R', 'M' or 'Y'
};

struct SortOrder {
    std::vector<SortLevel> levels;
    bool keywordRows = false;  // the first level lists a row per keyword
    // The level the next break-level question without a field answers,
    // and the row it was asked for.
    size_t nextLevel = 0;
    std::ptrdiff_t askedAt = -2;
};

// status::kMalformedSpec for a field that does not exist or is a picture,
// an unknown letter, or a text that does not end in its block.
SortOrder ReadSortOrder(const FieldCatalogue& fields, std::span<const uint8_t> sortText);

// SELECT id (and the row's keyword under K) of the records meeting the
// condition, in the order.
Sql SortedSelect(const FieldCatalogue& fields, const SortOrder& order, const Sql& condition);

// The keyword of the set's current row on a keyword sort of `fid` (0: of
// the set's keyword sort); empty otherwise.
std::string KeywordOfRow(const ResultSet& set, FieldId fid);

}  // namespace eng
