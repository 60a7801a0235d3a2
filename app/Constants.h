// Numbers with meaning in the application core: the stream class
// identifiers of its persistent classes, the messages its readers raise,
// and the length units.
#pragma once

#include <cstdint>

// Stream class identifiers: the 16-bit number by which a persistent class is
// known in an object stream. These are part of the stored format.
enum : uint16_t {
    kStreamIdPersistentObject = 0xFFFE,  // the root class: no body
    kStreamIdNullReference = 0xFFFF,     // not a class: the null object reference
    kStreamIdPoint = 0xF830,
    kStreamIdRect = 0xF82F,
    kStreamIdString = 0xF82D,
    kStreamIdMetafile = 0xF82C,
    kStreamIdBitmap = 0xF82B,
    kStreamIdRegisteredFont = 0xF826,
    kStreamIdFontDescriptor = 0xF825,
    kStreamIdFontRegistry = 0xF824,
};

// Messages (group 5500 of the resource library) raised by the readers.
enum : uint16_t {
    kMessageOldBitmapBody = 1042,  // a stored bitmap too old to be read
};

// Length units, as the preferences' Units word selects them.
enum : uint16_t {
    kUnitInch = 0,
    kUnitCentimetre = 1,
};

// Axes of coordinates and lengths: 0 horizontal, any other value vertical.
enum : uint16_t {
    kAxisHorizontal = 0,
    kAxisVertical = 1,
};

// What a picture value holds.
enum : uint16_t {
    kPictureEmpty = 0,
    kPictureBitmap = 2,
    kPictureMetafile = 3,
};

// How a picture is sized and placed in its frame.
enum : uint16_t {
    kPictureOwnSize = 0,
    kPictureScaledToFit = 1,  // shrunk to fit, never enlarged
    kPictureStretched = 2,    // any other value stretches too
    kPlacementNear = 0,       // left or top
    kPlacementCentre = 1,
    kPlacementFar = 2,        // right or bottom
};

// The mapping mode of a metafile picture whose extent is in 0.01 mm, and
// that unit's count per inch.
enum : uint16_t {
    kMapModeAnisotropic = 8,
    kHundredthsOfMillimetrePerInch = 2540,
};

// Font descriptors: the key of a descriptor that has no font of its own,
// and the colour of such descriptors in a new registry (entry 8, black, of
// the framework's palette).
enum : uint32_t {
    kNoFontKey = 0x80000000,
    kDefaultFontColor = 0x01000008,
};
