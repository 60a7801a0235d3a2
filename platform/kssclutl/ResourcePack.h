// The resource pack: the one file into which the resource compiler writes a
// resource library and from which cResourceLibrary reads it. This header is
// the file format, shared by both sides; it uses std types only, so that the
// build-time compiler can take it without the rest of the framework.
//
// A resource is named by (type, name); each is a number or an upper-case
// name, as Windows resources are. Strings are not resources of their own:
// the pack holds one string table keyed by (group, number).
//
// File layout, little-endian:
//   0   8  magic "KSRESPAK"
//   8   4  format version, 1
//  12   4  entry count n
//  16   4  file size
//  20   4  CRC-32 of bytes 24 to the end
//  24      directory, n entries of 20 bytes, sorted by (type, name):
//            type u16, name u16, type name u32, name u32, data offset u32, data size u32
//          a name field is the file offset of a NUL-terminated name, 0 for a number
//          then the names and the data
// The string table is the entry (kStringTable, 1): a u32 count, then per
// string {group i16, number u16, flags u8, length u16, bytes}; flag bit 0
// keeps the string out of the plain-identifier fallback (see cResourceLibrary).
//
// A dialog template (kDialog, number) is a 24-byte header {style u32, x, y, cx,
// cy i16, font size u16, item count u16, caption u32, font name u32}, the
// 80-byte item records, then NUL-terminated texts; the u32 fields are offsets
// of texts from the start of the template.
#pragma once

#include "platform/kssclutl/Module.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ResourceType {
inline constexpr uint16_t kCursor = 1;  // hot spot x, y (u16 each), then PNG bytes
inline constexpr uint16_t kBitmap = 2;  // PNG or BMP bytes
inline constexpr uint16_t kDialog = 5;
inline constexpr uint16_t kAccelerators = 9;
inline constexpr uint16_t kStringTable = 6;
inline constexpr uint16_t kRcData = 10;
inline constexpr uint16_t kCommandMenu = 300;
inline constexpr uint16_t kToolLayout = 600;
inline constexpr uint16_t kColourList = 1024;
inline constexpr uint16_t kPatternList = 1025;
inline constexpr uint16_t kNameList = 1100;
inline constexpr uint16_t kDefaults = 40000;
}  // namespace ResourceType

// The compiled item record of a template: the words the compiler writes and
// the factories read. Offsets 38 to 79 hold a class's extra words; classes
// that never share an item may reuse an offset (picture and flat; the
// minimum, maximum and step of a spin edit and the format words of its
// double kind).
namespace TemplateItemOffset {
inline constexpr size_t kX = 0, kY = 2, kCx = 4, kCy = 6;  // i16, dialog units
inline constexpr size_t kId = 8;                           // u16
inline constexpr size_t kStyle = 10;                       // u32
inline constexpr size_t kClassName = 14;                   // u32 text offset
inline constexpr size_t kText = 18;                        // u32 text offset
inline constexpr size_t kFirstExtra = 38;
inline constexpr size_t kPicture = 38;       // u16
inline constexpr size_t kFlat = 38;          // u16
inline constexpr size_t kFirstCommand = 40;  // u16
inline constexpr size_t kCommand = 40;       // u16: a button's command when it is not its id
inline constexpr size_t kNumberKind = 42;    // u16
inline constexpr size_t kSpinPicture = 44;   // u16
inline constexpr size_t kMinimum = 46;       // u16
inline constexpr size_t kFormat1 = 46;       // u16
inline constexpr size_t kMaximum = 48;       // u16
inline constexpr size_t kFormat2 = 48;       // u16
inline constexpr size_t kStep = 50;          // u16
inline constexpr size_t kNumberFlag = 52;    // u16
inline constexpr size_t kFrame = 54;         // 4 x i16: left, top, right, bottom
inline constexpr size_t kSunken = 62;        // u16
inline constexpr size_t kPenWidth = 64;      // u16
inline constexpr size_t kBarColour = 70;     // u32 colour value
inline constexpr size_t kTextColour = 74;    // u32 colour value
}  // namespace TemplateItemOffset

// Appends little-endian values to a byte vector: the one way pack files and
// the binary layouts inside them are written.
class cByteWriter {
public:
    explicit cByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v)
    {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void Bytes(const void* data, size_t size)
    {
        auto p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    void Text(const std::string& s)  // with its terminating NUL
    {
        Bytes(s.data(), s.size());
        U8(0);
    }
    // Writes v at a position already written.
    void Put16(size_t at, uint16_t v)
    {
        out_[at] = uint8_t(v);
        out_[at + 1] = uint8_t(v >> 8);
    }
    void Put32(size_t at, uint32_t v)
    {
        Put16(at, uint16_t(v));
        Put16(at + 2, uint16_t(v >> 16));
    }
    size_t Size() const { return out_.size(); }

private:
    std::vector<uint8_t>& out_;
};

// A resource type or name: a number, or a name when `name` is not empty.
struct cResourceKey {
    uint16_t number = 0;
    std::string name;

    static cResourceKey Number(uint16_t number) { return {number, {}}; }
    // Names are kept in upper case, as lookups by name ignore case.
    static cResourceKey Name(const std::string& name);
    bool IsNamed() const { return !name.empty(); }
    std::string Text() const;  // "300" or "NL_GRAMMAR"

    friend auto operator<=>(const cResourceKey&, const cResourceKey&) = default;
};

struct cResourceId {
    cResourceKey type;
    cResourceKey name;

    friend auto operator<=>(const cResourceId&, const cResourceId&) = default;
};

struct cPackString {
    int16_t group = -1;
    uint16_t number = 0;
    bool exact = false;  // reached by its pair only, never by the sum fallback
    std::string text;
};

struct cResourcePack {
    std::map<cResourceId, std::vector<uint8_t>> resources;
    std::vector<cPackString> strings;
};

std::vector<uint8_t> EncodePack(const cResourcePack& pack);
// Checks the whole file (magic, version, size, checksum, every offset, the
// string table and every dialog template) and answers false with a reason
// when any of it is wrong; `pack` is then left empty.
bool DecodePack(const std::vector<uint8_t>& bytes, cResourcePack& pack, std::string& error);

// A template's items keep their extra words from `record` (offsets 38 to
// 79); the compiler fills the leading fields from the item's members.
std::vector<uint8_t> EncodeTemplate(const cDialogTemplate& dialog);
bool DecodeTemplate(const std::vector<uint8_t>& bytes, cDialogTemplate& dialog, std::string& error);
