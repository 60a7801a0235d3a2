// The flat part block: the report designer's clipboard form of a report's
// parts, put beside the copied objects so that a paste into another report
// can find the part each object came from. For every part in list order:
// kind (16-bit), break mode (16-bit), the label with its terminating zero
// byte, the label box and the rectangle (four 32-bit values each, left,
// top, right, bottom, in pixels); then the 16-bit word 0xFFFF. Little-
// endian. The reader takes only a whole block: bytes after the end mark, a
// label without its zero byte or a block cut short are refused.
#pragma once

#include "core/Length.h"
#include "platform/kssclutl/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class cFFPartList;

struct cPartBlockEntry {
    uint16_t kind = 0;
    uint16_t breakMode = 0;
    cString label;
    cPixelRect labelBox;
    cPixelRect rect;
};

// The label box of the part at an index of the list.
using cLabelBoxOf = std::function<cPixelRect(int32_t index)>;

std::vector<uint8_t> WritePartBlock(const cFFPartList& parts, const cLabelBoxOf& labelBox);
std::optional<std::vector<cPartBlockEntry>> ReadPartBlock(const uint8_t* data, size_t size);
