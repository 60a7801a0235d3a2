// Icons: small pictures of the resources, with see-through parts, drawn
// with their top-left corner at a point. An icon resource holds the bytes
// of an icon or PNG file.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class cModule;
class cPort;

class cIcon {
public:
    static constexpr uint16_t kResourceType = 3;

    // Icon `name` of the module (the default module for none): "#n" and
    // "n" name icon number n, any other text an icon by its name. Throws
    // cResourceException when the module has none, cGraphicsException when
    // the bytes are no picture.
    cIcon(const cModule* module, const char* name);
    // Throws cGraphicsException when the bytes are no picture.
    explicit cIcon(const std::vector<uint8_t>& bytes);
    cIcon(const cIcon& other);
    cIcon& operator=(const cIcon& other);
    ~cIcon();

    int32_t GetWidth() const;
    int32_t GetHeight() const;
    void Draw(cPort& port, cPoint at) const;

private:
    void Decode(const std::vector<uint8_t>& bytes);

    std::unique_ptr<QImage> image_;
};
