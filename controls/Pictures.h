// The controls' pictures: the resource library they come from, a picture
// of several images side by side loaded by number, and a view sized to one
// of its images.
#pragma once

#include "platform/ksscl/Bitmap.h"

#include <cstdint>
#include <memory>

class cModule;
class cView;

// The application's resource library; throws cResourceException when none
// is open.
const cModule& ControlsResources();
// Bitmap `number` of the resource library, or none for 0; throws as cBitmap
// when it is missing.
std::unique_ptr<cBitmap> LoadControlPicture(uint16_t number, uint16_t images = 1);
// The view takes the size of one image, keeping its top-left corner
// (nothing without a picture).
void SizeToImage(cView& view, const cBitmap* picture);
