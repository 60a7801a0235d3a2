// What a plain-English request asks for, and the packed block the program
// carries it out from.
//
// Packed block (little-endian):
//   0   11 words   section table: word t-1 = 1 + the offset of section t, 0 = none
//   22  word       the request kind
//   24  sections, in tag order, each beginning with its tag byte:
//     1  retrieve   [1][options]{token entry 0}...0 0     (a spec text with its pad)
//     2  fields     [2]{i16 id, display 0, codes 0}... u16 0
//     3  sort       [3]{u16 id, letters 0}... u16 0
//     4  update     [4][options]{token text 0}...0 0, or [4]"number"0 for record action 6
//     5  headings   [5]{i16 id, heading 0}... u16 0
//     7  form       [7][u16 catalog id][name 0]
//     8  this record [8]
//     9  action     [9][i8 code][flag][name 0]
// Calculation codes of a field, in this order: A average, C count, D
// standard deviation, G greatest, L least, T total, V variance, each after
// an S when it is taken per group.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/store/Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The update options byte a request gives: recalculation on, the rest off.
inline constexpr uint8_t kDefaultUpdateOptions = 0x02;

struct RequestColumn {
    FieldId id = 0;
    std::string display;  // the field's name, or a derived column's formula
    std::string codes;
    std::string heading;  // none when empty
};

struct QueryRequest {
    uint16_t kind = requestkind::kRetrieve;
    bool hasRetrieve = false;
    uint8_t retrieveOptions = 0;
    FieldTexts retrieve;                 // entries in field order
    std::vector<RequestColumn> columns;
    FieldTexts sort;                     // letters by field, in level order
    bool hasUpdate = false;
    uint8_t updateOptions = kDefaultUpdateOptions;
    FieldTexts update;                   // values or programs by field, in field order
    std::string recordNumber;            // record action 6
    bool hasForm = false;
    uint16_t formId = 0;
    std::string formName;
    bool thisRecord = false;             // section 8
    bool hasAction = false;
    int8_t actionCode = 0;
    uint8_t actionFlag = 0;
    std::string actionName;
};

std::vector<uint8_t> PackRequest(const QueryRequest& request);

}  // namespace eng
