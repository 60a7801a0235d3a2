// The program's Edit menu commands, which the controls handle and the
// documents enable and pass on (the framework's 0x200 to 0x204 are handled
// alike).
#pragma once

#include <cstdint>

inline constexpr uint16_t kCmdUndo = 0x2106;
inline constexpr uint16_t kCmdCut = 0x2107;
inline constexpr uint16_t kCmdCopy = 0x2108;
inline constexpr uint16_t kCmdPaste = 0x2109;
inline constexpr uint16_t kCmdSelectAll = 0x2110;
