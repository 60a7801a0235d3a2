// The two text forms of a formula. The editable form is what users type:
// fields named bare or in brackets. The stored form names every field by
// its field token and keeps every other byte as it is, so spacing, case and
// "#n" survive, and a field keeps being named when it is renamed. Going
// back, a field is written bare when its name reads back as the same field
// where it stands, else in brackets; a field that is gone becomes the
// resource library's text for a deleted field, which reads as nothing, so
// the formula no longer checks.
//
// stored -> editable -> stored gives the same bytes; editable -> stored ->
// editable the same text but for brackets.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FieldCatalogue;

// The fields the stored form names go into `named` when it is given.
std::string StoredFormOf(const FieldCatalogue& fields, std::string_view editable,
                         std::vector<FieldId>* named = nullptr);
std::string EditableFormOf(const FieldCatalogue& fields, std::string_view stored);

}  // namespace eng
