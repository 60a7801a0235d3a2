// The millisecond tick counter. It wraps past 2^32, so callers compare
// differences taken as unsigned 32-bit values. Tests put in their own clock.
#pragma once

#include <cstdint>

class cTickSource {
public:
    virtual ~cTickSource() = default;
    virtual uint32_t Now() const = 0;
};

// Milliseconds since some fixed moment of this process.
uint32_t GetTickCount();

// Installs the clock that GetTickCount answers from and answers the one it
// replaces; none restores the system's steady clock.
cTickSource* SetTickSource(cTickSource* source);
