// The memory host's store, palette and patterns.
#include "ole/MemoryHost.h"

#include "platform/ksscl/Constants.h"

namespace {

// Stands in for a document by keeping each object's bytes in a map under its owner and id, and by
// logging what it is told instead of acting on it. Colours and patterns come from two fixed tables
// that serve every owner. An object's block lasts from AllocObject until FreeObject; the notices
// in between change no block.
struct cNamedColour {
    const char* name;
    uint32_t rgb;
};

// The position is the colour number kept in a border spec, so reordering the table would recolour
// existing frames. A new spec's border colour 0 is black and its background 1 white.
constexpr cNamedColour kColours[16] = {
    {"Black", RGB(0, 0, 0)},         {"White", RGB(255, 255, 255)},   {"Red", RGB(255, 0, 0)},
    {"Green", RGB(0, 255, 0)},       {"Blue", RGB(0, 0, 255)},        {"Yellow", RGB(255, 255, 0)},
    {"Magenta", RGB(255, 0, 255)},   {"Cyan", RGB(0, 255, 255)},      {"Dark Red", RGB(128, 0, 0)},
    {"Dark Green", RGB(0, 128, 0)},  {"Dark Blue", RGB(0, 0, 128)},   {"Olive", RGB(128, 128, 0)},
    {"Purple", RGB(128, 0, 128)},    {"Teal", RGB(0, 128, 128)},      {"Grey", RGB(128, 128, 128)},
    {"Light Grey", RGB(192, 192, 192)},
};

struct cNamedPattern {
    const char* name;
    std::array<uint8_t, 8> rows;
};

// Pattern 0 is none and 1 solid; the rest repeat over 2 to 15.
constexpr cNamedPattern kPatterns[16] = {
    {"None", {}},
    {"Solid", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"Horizontal", {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}},
    {"Vertical", {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {"Diagonal", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {"Back Diagonal", {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {"Cross", {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    {"Diagonal Cross", {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
    {"Dots", {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0}},
    {"Dense Dots", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {"Bricks", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
    {"Weave", {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}},
    {"Thin Horizontal", {0xFF, 0, 0, 0, 0, 0, 0, 0}},
    {"Thin Vertical", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {"Sparse Dots", {0x80, 0, 0, 0, 0x08, 0, 0, 0}},
    {"Checks", {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
};

}  // namespace

uint32_t cMemoryOleHost::NewObjectId(uint16_t)
{
    // Counting up before answering makes the first id 1, and one counter serves all owners.
    return ++lastId_;
}

std::vector<uint8_t>* cMemoryOleHost::AllocObject(uint16_t owner, uint32_t id)
{
    // An id already in use gets its old block back, emptied. Map entries do not move, so the
    // pointer stays good until this object is freed, even when others are added.
    std::vector<uint8_t>& block = blocks_[{owner, id}];
    block.clear();
    return &block;
}

std::vector<uint8_t>* cMemoryOleHost::FindObject(uint16_t owner, uint32_t id)
{
    // Looking up with find, not with [], keeps an unknown id from creating an empty object.
    const auto found = blocks_.find({owner, id});
    return found == blocks_.end() ? nullptr : &found->second;
}

void cMemoryOleHost::UnlockObject(uint16_t owner, uint32_t id, uint16_t state)
{
    // Just a log entry: no lock is held, and the state goes into the notice's first number.
    notices_.push_back({cNotice::What::Unlocked, owner, id, state});
}

void cMemoryOleHost::FreeObject(uint16_t owner, uint32_t id)
{
    // Freeing an id that is not there does nothing.
    blocks_.erase({owner, id});
}

uint32_t cMemoryOleHost::NewObjectNumber(uint16_t)
{
    return ++lastNumber_;
}

void cMemoryOleHost::ObjectDeleting(uint16_t owner, uint32_t id)
{
    // The block itself remains until FreeObject is called.
    notices_.push_back({cNotice::What::Deleting, owner, id});
}

void cMemoryOleHost::ObjectChanged(uint16_t owner, uint32_t id)
{
    notices_.push_back({cNotice::What::Changed, owner, id});
}

void cMemoryOleHost::SetFrameSize(uint16_t owner, uint32_t id, int16_t width, int16_t height)
{
    // The size is noted, but the width and height inside the object's record are left alone.
    notices_.push_back({cNotice::What::FrameSize, owner, id, width, height});
}

uint32_t cMemoryOleHost::Colour(uint16_t, uint16_t, uint16_t index)
{
    // Masking keeps the index inside the table: 17 gives colour 1. The use is ignored, so screen
    // and printer get the same colours.
    return kColours[index & 15].rgb;
}

std::array<uint8_t, 8> cMemoryOleHost::PatternRows(uint16_t, uint16_t pattern)
{
    return kPatterns[pattern & 15].rows;
}

std::vector<std::string> cMemoryOleHost::ColourNames(uint16_t)
{
    std::vector<std::string> names;
    // Names go out in table order, so a position in the list is the index that Colour takes.
    for (const cNamedColour& colour : kColours)
        names.push_back(colour.name);
    return names;
}

std::vector<std::string> cMemoryOleHost::PatternNames(uint16_t)
{
    std::vector<std::string> names;
    for (const cNamedPattern& pattern : kPatterns)
        names.push_back(pattern.name);
    return names;
}
