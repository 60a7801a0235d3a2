// What the word processor gives the object driver: its store of object
// data (one frame record's bytes per object, found by owner window and
// object id) and the answers the driver asks it for. The host installs one
// with cOleDriver::Start; the command-line host and the tests have their
// own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// How the host is told about a record given back (the unlock state).
enum : uint16_t {
    kObjectUnchanged = 0,  // nothing the host must know
    kObjectChanged = 1,    // redraw it, the document changed
    kObjectLoaded = 3,     // it was just loaded
};

// Colour uses, as the host's colour table distinguishes them.
enum : uint16_t {
    kColourForPrinting = 0,
    kColourForScreenLines = 1,
    kColourForScreenBackground = 2,
};

class cOleHost {
public:
    virtual ~cOleHost() = default;

    // The object store. A new id per call; AllocObject makes an empty data
    // block; FindObject answers none for an object the host does not hold.
    virtual uint32_t NewObjectId(uint16_t owner) = 0;
    virtual std::vector<uint8_t>* AllocObject(uint16_t owner, uint32_t id) = 0;
    virtual std::vector<uint8_t>* FindObject(uint16_t owner, uint32_t id) = 0;
    virtual void UnlockObject(uint16_t owner, uint32_t id, uint16_t state) = 0;
    virtual void FreeObject(uint16_t owner, uint32_t id) = 0;

    // A number naming a new object in the owner's document.
    virtual uint32_t NewObjectNumber(uint16_t owner) = 0;
    // The object is about to be deleted.
    virtual void ObjectDeleting(uint16_t owner, uint32_t id) = 0;
    // The object changed: redraw it.
    virtual void ObjectChanged(uint16_t owner, uint32_t id) = 0;
    // Set the frame to this size (twips).
    virtual void SetFrameSize(uint16_t owner, uint32_t id, int16_t width, int16_t height) = 0;

    // The colour (COLORREF) of a colour index for a use, and the rows of a
    // background pattern (2 to 15; bit 7 of a row is its left pixel).
    virtual uint32_t Colour(uint16_t owner, uint16_t use, uint16_t index) = 0;
    virtual std::array<uint8_t, 8> PatternRows(uint16_t owner, uint16_t pattern) = 0;
    // The names the dialogs list for colour indexes and patterns.
    virtual std::vector<std::string> ColourNames(uint16_t owner) = 0;
    virtual std::vector<std::string> PatternNames(uint16_t owner) = 0;
};
