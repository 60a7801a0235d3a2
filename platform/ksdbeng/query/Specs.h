// Specification texts. A spec is a record of kind 24 with one entry per
// field; these are the forms its entries travel in.
//
// Spec-text form (retrieve, update, export, copy):
//   [option bytes] { token(field) entry 0 }... 0 0
// (the last zero a pad, so that a reader counting three bytes past the
// first zero that another follows within two takes exactly the text)
// Sort-text form:
//   { u16 field id, letters 0 }... u16 0
// where the letters are a direction A or D (or M/Y for a month or year
// break, read as ascending) and option letters.
// A sort entry inside the record: u16 level, the direction, any option
// letters, 0. Level 0 reads as level 1 ascending.
// Saved body (EngSaveSpec / EngLoadSpec), self-delimiting:
//   [version 1][u16 count] { u16 field id, u16 length, bytes }...
#pragma once

#include "platform/ksdbeng/store/Session.h"

#include <cstdint>
#include <span>

namespace eng {

class FieldCatalogue;

// Each parse answers the entries in text order; status::kFieldRefused for a
// field that does not exist or a text that does not end inside its block.
SpecEntries ParseSpecText(const FieldCatalogue& fields, std::span<const uint8_t> text, size_t optionCount);
SpecEntries ParseSortText(const FieldCatalogue& fields, std::span<const uint8_t> text);

// A sort entry of the record as (level, letters).
struct SortEntry {
    uint16_t level = 1;
    std::string letters = "A";
};
SortEntry ReadSortEntry(std::string_view entry);

// A retrieve and sort text (their forms as EngRunRetrieve takes them) name
// no hidden field, as an entry or inside one: status::kFieldRefused.
void RequireVisibleSpec(Session& session, std::span<const uint8_t> retrieveText, std::span<const uint8_t> sortText);

}  // namespace eng
