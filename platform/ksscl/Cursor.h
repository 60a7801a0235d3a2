// Cursor resources: pointer shapes of the resource library, shown over a
// pane that asks for one (a designer's drawing tools, say). The framework's
// own shapes are cursor kinds (Pane.h); these are the program's pictures.
//
// Resource layout (type 1): the hot spot, x and y as u16 in the picture's
// pixels, then the bytes of a PNG picture with its see-through parts.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <memory>

class QCursor;
class cModule;

class cCursor {
public:
    static constexpr uint16_t kResourceType = 1;

    // Cursor `number` of the module. Throws cDamagedResourceException, which
    // names the cursor and the fault, when it is missing, too short or its
    // hot spot lies outside the picture, and cGraphicsException when its
    // bytes are no picture.
    cCursor(const cModule& module, uint16_t number);
    cCursor(const cCursor& other);
    cCursor& operator=(const cCursor& other);
    ~cCursor();

    uint16_t GetNumber() const { return number_; }
    cPoint GetHotSpot() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    // For the framework's own use.
    const QCursor& GetQCursor() const { return *cursor_; }

private:
    uint16_t number_;
    std::unique_ptr<QCursor> cursor_;
};
