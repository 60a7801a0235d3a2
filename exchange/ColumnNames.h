// The names of an import's source columns and their match with the fields
// of the target database: a header row's texts become column names (an
// empty, blank or repeated one becomes "FIELD 00000" with the column's
// index), and a column finds the field of its name whose type can hold the
// column's values. Names compare upper-cased; a dBASE or Paradox column
// also matches with its '_' read as a space, so FIRST_NAME finds the field
// "First Name".
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace exchange {

// One source column: its name and its column type code.
struct SourceColumn {
    std::string name;
    uint8_t type = 0;
};

// One field of the target database.
struct TargetField {
    std::string name;
    eng::FieldId id = 0;
    uint16_t type = 0;
};

// The columns named from the header row and its type codes (a missing type
// code is text).
std::vector<SourceColumn> NameColumns(const std::vector<std::string>& header, const std::vector<uint8_t>& types);

// Whether a column of the type code may fill a field of the engine type.
bool TypesAgree(uint8_t columnType, uint16_t fieldType);

// The index in `targets` of the field the column matches by name, or -1;
// `format` is the source's format code.
int FindTargetByName(const SourceColumn& column, uint16_t format, const std::vector<TargetField>& targets);

// One entry per column: the field linked to it by name (0: none), each
// field linked at most once, columns taken in order.
std::vector<eng::FieldId> MatchByName(const std::vector<SourceColumn>& columns, uint16_t format,
                                      const std::vector<TargetField>& targets);

// Whether a copy takes the source field into the target field: the same
// upper-cased name and the same type.
bool CopyMatches(const TargetField& source, const TargetField& target);

// The upper-cased form the names compare in.
std::string UpperName(std::string name);

// The engine field definition for a new field holding a column of the type.
eng::FieldFormat FieldFormatOf(uint8_t columnType);

// A column's name made fit for a field name: ':', '<' and '>' become
// spaces, control characters are dropped and the length is the engine's.
std::string FieldNameOf(const std::string& columnName);
// "FIELD 00000" with the column's index from 0.
std::string DefaultColumnName(size_t index);

}  // namespace exchange
