// A guard that holds a drawing port on a window for the length of a block,
// for measuring and drawing outside the window's own painting.
#pragma once

#include "platform/ksscl/Port.h"
#include "platform/kssel/AllocGuard.h"

class cView;

class cWindowDC : public cObjectBase {
public:
    explicit cWindowDC(cView& window) : window_(window), port_(window) {}
    cWindowDC(const cWindowDC&) = delete;
    cWindowDC& operator=(const cWindowDC&) = delete;

    cView& GetWindow() const { return window_; }
    cPort& GetPort() { return port_; }

private:
    cView& window_;
    cPort port_;
};
