// The largest single block a test program asks of operator new while a test
// watches (largest::Watch ... largest::Stop). It replaces the program's
// operator new, so only one source file of a test program includes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace largest {

inline std::atomic<bool> watching{false};
inline std::atomic<size_t> block{0};

inline void Watch()
{
    block = 0;
    watching = true;
}

// The largest block asked for since Watch.
inline size_t Stop()
{
    watching = false;
    return block.load();
}

}  // namespace largest

void* operator new(size_t size)
{
    if (largest::watching && size > largest::block)
        largest::block = size;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
