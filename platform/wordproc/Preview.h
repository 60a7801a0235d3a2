// A filter's output as a picture to look at: a BMP file decoded, or a
// placeable metafile played at 96 pixels to the inch, with a pixel of
// margin all round, onto a white surface through the framework's
// metafile player, and either written as
// PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cRgbPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Drawing text needs the window system's application object; a session
// makes one when there is none and removes it again at its end.
class cPreviewSession {
public:
    cPreviewSession();
    cPreviewSession(const cPreviewSession&) = delete;
    cPreviewSession& operator=(const cPreviewSession&) = delete;
    ~cPreviewSession();

private:
    bool made_ = false;
};

// Within a session (one is made for the call when none is open). False,
// with the reason in `why`, when the bytes are neither a BMP file
// nor a placeable metafile the player draws.
bool RenderPicture(const std::vector<uint8_t>& file, cRgbPicture& picture, std::string& why);
std::vector<uint8_t> ToPng(const cRgbPicture& picture);
