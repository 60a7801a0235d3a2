// Services that tests, or a layer above, put in place of the standard one:
// the clock, the clipboard, the secret store, the presenter of message
// boxes, the providers the upper layers install. One is in use at a time.
// Replacing it answers the one it replaces, so that whoever replaced it can
// put that back; cReplacement does so at the end of a scope.
//
//   nothing installed --Replace(r)--> r installed --Replace(none)--> nothing installed
//
// Get answers the installed one, else the standard one (none for a service
// without a standard one). A hook is made before the program starts (it can
// be constinit, whatever its handle), so that statics made in any order find
// it there.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

// H is what gets installed: a pointer to the service, a function pointer or
// a std::function. An empty one stands for "nothing installed".
template <class H>
class cReplaceable {
public:
    using cStandard = H (*)();

    constexpr cReplaceable() = default;
    // `standard` is asked only while nothing is installed, so that a
    // standard service made on first use is never made where it is replaced.
    constexpr explicit cReplaceable(cStandard standard) : standard_(standard) {}

    H Get() const
    {
        if (installed_ && *installed_)
            return *installed_;
        return standard_ ? standard_() : H();
    }
    // Installs the replacement (an empty one puts the standard one back) and
    // answers the one installed before.
    H Replace(H replacement)
    {
        H previous = installed_ ? std::move(*installed_) : H();
        installed_ = std::move(replacement);
        return previous;
    }

private:
    // Optional because a std::function cannot be made at compile time, and
    // an empty optional can.
    std::optional<H> installed_;
    cStandard standard_ = nullptr;
};

// The standard service for cReplaceable<T*>: an S made on first use.
template <class T, class S>
T* MadeOnFirstUse()
{
    static S standard;
    return &standard;
}

// Installs a replacement through a setter that answers what it replaced (a
// service's, or SetCursor) for the guard's lifetime, then puts that back.
template <class H>
class cReplacement {
public:
    using cSetter = H (*)(H);

    cReplacement(cSetter set, std::type_identity_t<H> replacement)
        : set_(set), previous_(set(std::move(replacement)))
    {
    }
    cReplacement(const cReplacement&) = delete;
    cReplacement& operator=(const cReplacement&) = delete;
    ~cReplacement() { set_(std::move(previous_)); }

private:
    cSetter set_;
    H previous_;
};
