// The fonts of one layout (form, report, label design) or table view. Every
// text-bearing object holds a font descriptor: a key into the layout's font
// registry plus a colour. Descriptors that use equal fonts share one
// registry entry, which counts its users; the entry whose last user lets go
// is removed. A descriptor without a font of its own (key kNoFontKey) shows
// the registry's default font in the registry's default colour.
//
// Invariants:
//   1. Entries are kept in key order, and no two entries of a registry made
//      by these operations have the same key or equal fonts.
//   2. A new entry takes the next key that no entry holds; keys are never
//      kNoFontKey.
//   3. An entry's count is the number of descriptors that refer to it,
//      counting those read with the registry (reading a descriptor adds no
//      reference: the count comes from the registry's body).
//   4. The registry always holds a default font.
// Descriptors refer to their registry, so they must go before it.
//
// Bodies, little-endian:
//   registered font  version (1); name length n (32-bit); the n characters
//                    of the face name; the size in layout units along the
//                    horizontal axis (16-bit); the style byte (16-bit)
//   descriptor       version (2); key (32-bit); colour (32-bit); a
//                    reference to the registry (registered, no body)
//   registry         version (2); from version 2 on the default colour
//                    (32-bit); the next key (32-bit); the entry count k
//                    (32-bit); k times a reference with body to the entry's
//                    font, its key (32-bit) and its count (16-bit); a
//                    reference with body to the default font, or the null
//                    reference
#pragma once

#include "core/Constants.h"
#include "core/StreamContext.h"
#include "platform/ksscl/Font.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cFontRegistry;

void RegisterFontStreamClasses();

// A framework font (face name, height in screen pixels, style byte) that
// the registry keeps and saves.
class cRegisteredFont : public cFont, public cPersistentObject {
public:
    // The framework's default font.
    cRegisteredFont() = default;
    explicit cRegisteredFont(const cFont& font) : cFont(font) {}
    cRegisteredFont(const char* face, int16_t pixelHeight, uint8_t style = 0) : cFont(face, pixelHeight, style) {}

    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
};

// Orders fonts by size (the larger second gives 1), then by style byte (the
// larger second gives 1), then by face name (the framework's string compare).
// 0 when the fonts are equal.
int16_t CompareFonts(const cFont& first, const cFont& second);

struct cFontRegistryEntry {
    uint32_t key;
    uint16_t referenceCount;
    std::unique_ptr<cRegisteredFont> font;
};

class cFontDescriptor : public cKeyedObject, public cPersistentObject {
public:
    // No font of its own, the registry's default colour. The blank object
    // that the stream reads into has no registry.
    explicit cFontDescriptor(cFontRegistry* registry = nullptr);
    cFontDescriptor(const cFont& font, cFontRegistry* registry);
    cFontDescriptor(const cFont& font, uint32_t color, cFontRegistry* registry);
    // Refers to the same entry, adding a reference.
    cFontDescriptor(const cFontDescriptor& other);
    cFontDescriptor& operator=(const cFontDescriptor& other);
    // Releases the entry.
    ~cFontDescriptor() override;

    KS_CLASS_IDENTITY(cFontDescriptor, cKeyedObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // Refers to the registry's entry for an equal font, making one when
    // there is none, and keeps the colour in effect as its own.
    cFontDescriptor& SetFont(const cFont& font);
    // The font of its entry, or the registry's default font; none without a
    // registry.
    const cRegisteredFont* GetFont() const;
    // A new font like GetFont's (the framework's default font without a
    // registry), for drawing.
    std::unique_ptr<cFont> MakeFont() const;
    bool HasOwnFont() const { return key != kNoFontKey; }
    // Its own colour when it has a font, else the registry's default colour.
    uint32_t GetColor() const;
    // A descriptor without a font takes the default font first, so the
    // colour is its own from then on.
    void SetColor(uint32_t color);
    // Refers to the other's entry and takes its colour in effect.
    void Assign(const cFontDescriptor& other);
    // Moves to another registry, registering its font there.
    void SetRegistry(cFontRegistry* registry);
    cFontRegistry* GetRegistry() const { return registry_; }

private:
    void AddReference();
    void ReleaseReference();

    cFontRegistry* registry_;
    uint32_t color_;
};

class cFontRegistry : public cObject, public cPersistentObject {
public:
    // No entries, the framework's default font and the default colour: what
    // the stream reads into.
    cFontRegistry();
    cFontRegistry(const cFont& defaultFont, uint32_t defaultColor);
    // The default font and colour, the next key and every entry with its
    // own copy of the font and the same key; the entries' counts start at
    // 0, for the descriptors copied with the registry to add.
    cFontRegistry(const cFontRegistry& other);
    cFontRegistry& operator=(const cFontRegistry&) = delete;
    ~cFontRegistry() override;

    KS_CLASS_IDENTITY(cFontRegistry, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // The key of the first entry, in key order, whose font equals the font;
    // none when there is none.
    std::optional<uint32_t> FindKey(const cFont& font) const;
    void SetDefaultFont(const cFont& font);
    const cRegisteredFont& GetDefaultFont() const { return *defaultFont_; }
    uint32_t GetDefaultColor() const { return defaultColor_; }
    uint32_t GetNextKey() const { return nextKey_; }

    int32_t Count() const { return int32_t(entries_.size()); }
    const cFontRegistryEntry* EntryAt(int32_t index) const;
    const cFontRegistryEntry* FindEntry(uint32_t key) const;

private:
    friend class cFontDescriptor;

    int32_t IndexOf(uint32_t key) const;
    cFontRegistryEntry* Entry(uint32_t key) const;
    // The key of the entry for an equal font, made (with count 0) when
    // there is none.
    uint32_t EntryFor(const cFont& font);
    void Insert(std::unique_ptr<cFontRegistryEntry> entry);
    void Remove(uint32_t key);

    std::vector<std::unique_ptr<cFontRegistryEntry>> entries_;
    uint32_t nextKey_ = 0;
    std::unique_ptr<cRegisteredFont> defaultFont_;
    uint32_t defaultColor_ = kDefaultFontColor;
};
