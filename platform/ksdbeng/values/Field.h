// A field of a database as its values need it: its id and name, its type
// block and the options that shape its values (case, input template, value
// list, validation), and the slot its value has in a record.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct Field {
    FieldId id = 0;
    std::string name;
    FieldFormat format;
    uint8_t flags = 0;
    uint16_t attribute = 0;
    uint16_t choice = 0;
    uint16_t valueCount = 0;
    std::string valueList;  // zero-terminated texts end to end
    std::string help;
    std::string pattern;     // the input template
    std::string validation;  // a retrieve entry the value must meet; "!" first = strict
    size_t slot = 0;

    bool IsLongValue() const { return format.type & fieldtype::kPicture; }
};

}  // namespace eng
