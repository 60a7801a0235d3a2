// Cursor handles: the standard shapes by their IDC_ numbers, and 0 for no
// cursor at all. SetCursor shows the shape over every window of the program
// and answers the handle that was shown before. As on the old system, a
// hidden cursor comes back (as the arrow) as soon as the mouse moves, while
// any other shape stays until it is replaced.
#pragma once

#include <cstdint>

using HCURSOR = uint32_t;

// The handle of a standard cursor (instance 0); 0 for an unknown id.
HCURSOR LoadCursor(uint32_t instance, uint16_t cursorId);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
