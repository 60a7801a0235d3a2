// A registry holds few fonts (one per distinct font of a layout), so its
// entries are a plain vector in key order, searched from the front.
#include "core/FontRegistry.h"

#include "core/Length.h"
#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kFontVersion = 1;
constexpr uint8_t kDescriptorVersion = 2;
// The version is the first byte of each body. Only the registry acts on its own: with any value
// but 2, no default colour follows it. The font and the descriptor skip theirs.
constexpr uint8_t kRegistryVersion = 2;
// The count is a 16-bit word in memory and in the stream, so it stops at 65535 instead of wrapping
// to 0.
constexpr uint16_t kMostReferences = 0xFFFF;
static_assert(kDefaultFontColor == PALETTEINDEX(kPaletteBlack));

// Registers the classes while this file's static objects are set up. The flag in the function
// makes further calls do nothing.
const bool fontsRegistered = (RegisterFontStreamClasses(), true);

}  // namespace

void RegisterFontStreamClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStreamClass(kStreamIdFontDescriptor, MakeBlankObject<cFontDescriptor>);
    RegisterStreamClass(kStreamIdRegisteredFont, MakeBlankObject<cRegisteredFont>);
    RegisterStreamClass(kStreamIdFontRegistry, MakeBlankObject<cFontRegistry>);
}

uint16_t cRegisteredFont::GetStreamId() const
{
    return kStreamIdRegisteredFont;
}

void cRegisteredFont::Read(cStreamContext& context)
{
    // The version byte is read only to move past it.
    context.ReadByte();
    const std::vector<uint8_t> face = context.ReadBytes(context.ReadLong());
    // The stream holds the length and the bytes without a closing zero, so the string supplies it.
    SetFace(std::string(face.begin(), face.end()).c_str());
    // The cast brings back the sign that the unsigned word hides: 0xFFEC is read as -20.
    const auto layoutSize = int16_t(context.ReadWord());
    SetPixelHeight(int16_t(LayoutToPixels(layoutSize, kAxisHorizontal).value));
    SetStyle(uint8_t(context.ReadWord()));
}

void cRegisteredFont::Write(cStreamContext& context) const
{
    context.WriteByte(kFontVersion);
    const cString& face = GetFace();
    context.WriteLong(uint32_t(face.Length()));
    context.Write(face.Text(), uint32_t(face.Length()));
    // The size is stored in layout units, and Read converts it back along the same axis; the two
    // must stay a pair.
    context.WriteWord(uint16_t(PixelsToLayout(GetPixelHeight(), kAxisHorizontal).value));
    context.WriteWord(GetStyle());
}

// Sorts larger sizes first, then higher style values, then face names in ascending order. Sizes 20
// and 12 give 12 - 20 = -8 and so -1, putting the 20 first. The difference is taken in int because
// two 16-bit heights can lie further apart than 16 bits hold. FindKey relies only on 0 meaning the
// same size, style and face.
int16_t CompareFonts(const cFont& first, const cFont& second)
{
    const int sizes = int(second.GetPixelHeight()) - int(first.GetPixelHeight());
    if (sizes != 0)
        return sizes > 0 ? 1 : -1;
    if (first.GetStyle() != second.GetStyle())
        return second.GetStyle() > first.GetStyle() ? 1 : -1;
    const int16_t names = first.GetFace().Compare(second.GetFace());
    return names > 0 ? 1 : names < 0 ? -1 : 0;
}

// Starts without a font of its own. In that state GetColor asks the registry, so color_ counts
// only when there is no registry or once a font is set.
cFontDescriptor::cFontDescriptor(cFontRegistry* registry)
    : cKeyedObject(kNoFontKey), registry_(registry),
      color_(registry ? registry->GetDefaultColor() : uint32_t(kDefaultFontColor))
{
}

cFontDescriptor::cFontDescriptor(const cFont& font, cFontRegistry* registry) : cFontDescriptor(registry)
{
    // Does nothing without a registry: the font is then dropped and GetFont answers null.
    SetFont(font);
}

cFontDescriptor::cFontDescriptor(const cFont& font, uint32_t color, cFontRegistry* registry)
    : cFontDescriptor(font, registry)
{
    color_ = color;
}

cFontDescriptor::cFontDescriptor(const cFontDescriptor& other)
    : cKeyedObject(other), cPersistentObject(other), registry_(other.registry_), color_(other.color_)
{
    // The copy shares the entry under the same key and must be counted, or the first of the two to
    // be destroyed would remove the font from under the other.
    AddReference();
}

cFontDescriptor& cFontDescriptor::operator=(const cFontDescriptor& other)
{
    Assign(other);
    return *this;
}

cFontDescriptor::~cFontDescriptor()
{
    // Reaches into the registry when the descriptor has a font of its own, so the registry has to
    // outlive its descriptors.
    ReleaseReference();
}

void cFontDescriptor::AddReference()
{
    if (!HasOwnFont() || !registry_)
        return;
    if (cFontRegistryEntry* entry = registry_->Entry(key); entry && entry->referenceCount < kMostReferences)
        ++entry->referenceCount;
}

void cFontDescriptor::ReleaseReference()
{
    if (!HasOwnFont())
        return;
    if (cFontRegistryEntry* entry = registry_ ? registry_->Entry(key) : nullptr) {
        // The last user takes the entry with it: with two descriptors on one font the first
        // release leaves 1 and the second erases the entry. A count of 0, as a new or copied entry
        // has, is treated the same.
        if (entry->referenceCount <= 1)
            registry_->Remove(key);
        else
            --entry->referenceCount;
    }
    // Cleared even if no entry was found, so a second release does nothing.
    key = kNoFontKey;
}

cFontDescriptor& cFontDescriptor::SetFont(const cFont& font)
{
    if (!registry_)
        return *this;
    // Read before the key changes, because GetColor depends on it: a descriptor on the defaults
    // takes the registry's default colour along as its own.
    const uint32_t color = GetColor();
    const uint32_t entryKey = registry_->EntryFor(font);
    // When the font is already the descriptor's own, nothing may be released: with a count of 1
    // that would erase the very entry just found.
    if (entryKey != key) {
        ReleaseReference();
        key = entryKey;
        AddReference();
    }
    color_ = color;
    return *this;
}

// Null only without a registry; a key with no entry falls back to the default font. The registry
// owns the result, which lasts until the entry is removed or the default font replaced.
const cRegisteredFont* cFontDescriptor::GetFont() const
{
    if (!registry_)
        return nullptr;
    if (const cFontRegistryEntry* entry = HasOwnFont() ? registry_->Entry(key) : nullptr)
        return entry->font.get();
    return &registry_->GetDefaultFont();
}

std::unique_ptr<cFont> cFontDescriptor::MakeFont() const
{
    const cRegisteredFont* font = GetFont();
    return font ? std::make_unique<cFont>(*font) : std::make_unique<cFont>();
}

uint32_t cFontDescriptor::GetColor() const
{
    return HasOwnFont() || !registry_ ? color_ : registry_->GetDefaultColor();
}

void cFontDescriptor::SetColor(uint32_t color)
{
    // As long as the descriptor has no font of its own, GetColor would ignore color_. So the
    // default font is first registered as its own, and later changes of the registry's default no
    // longer reach this descriptor.
    if (!HasOwnFont() && registry_)
        SetFont(registry_->GetDefaultFont());
    color_ = color;
}

void cFontDescriptor::Assign(const cFontDescriptor& other)
{
    // Takes the colour the other one shows, which may be its registry's default, rather than its
    // stored field.
    const uint32_t color = other.GetColor();
    if (registry_ != other.registry_ || key != other.key) {
        // Has to run before the two assignments, since it needs the old registry and key.
        // Assigning a descriptor to itself never gets here.
        ReleaseReference();
        registry_ = other.registry_;
        key = other.key;
        AddReference();
    }
    color_ = color;
}

void cFontDescriptor::SetRegistry(cFontRegistry* registry)
{
    if (registry == registry_)
        return;
    const cRegisteredFont* own = HasOwnFont() ? GetFont() : nullptr;
    if (!own) {
        registry_ = registry;
        return;
    }
    // Copied before the release, which may erase the entry that own points into. The colour is
    // fetched early for a similar reason: it depends on the key. If the new registry is null, the
    // font is lost and only the colour stays.
    const cFont font(*own);
    const uint32_t color = GetColor();
    ReleaseReference();
    registry_ = registry;
    SetFont(font);
    color_ = color;
}

uint16_t cFontDescriptor::GetStreamId() const
{
    return kStreamIdFontDescriptor;
}

void cFontDescriptor::Read(cStreamContext& context)
{
    // Gives back the old entry while the old key and registry are still in place. The key read
    // next is not counted, because the registry stores its reference counts with its entries.
    ReleaseReference();
    context.ReadByte();
    key = context.ReadLong();
    color_ = context.ReadLong();
    // The registry's body is its owner's to write.
    context.ReadObject(cObjectSlot::ReferenceTo(registry_));
}

void cFontDescriptor::Write(cStreamContext& context) const
{
    context.WriteByte(kDescriptorVersion);
    context.WriteLong(key);
    context.WriteLong(color_);
    context.WriteObject(registry_, cObjectBody::Omitted, cObjectNumbering::Registered);
}

namespace {

// The user's default font from the preferences, or the framework's when
// the program has none (a library or a test without the application).
cFont PreferredFont()
{
    cFont font;
    if (const cProgramServices* app = GetProgramServices(); app && app->GetPreferences())
        app->GetPreferences()->GetDefaultFont(font);
    return font;
}

}  // namespace

cFontRegistry::cFontRegistry() : defaultFont_(std::make_unique<cRegisteredFont>(PreferredFont())) {}

cFontRegistry::cFontRegistry(const cFont& defaultFont, uint32_t defaultColor)
    : defaultFont_(std::make_unique<cRegisteredFont>(defaultFont)), defaultColor_(defaultColor)
{
}

cFontRegistry::cFontRegistry(const cFontRegistry& other)
    : cObject(other), cPersistentObject(other), nextKey_(other.nextKey_),
      defaultFont_(std::make_unique<cRegisteredFont>(*other.defaultFont_)), defaultColor_(other.defaultColor_)
{
    // Keys are kept but the counts start at 0, since the existing descriptors still refer to the
    // other registry. Copying in sequence keeps the key order.
    for (const auto& entry : other.entries_)
        entries_.push_back(std::make_unique<cFontRegistryEntry>(
            cFontRegistryEntry{entry->key, 0, std::make_unique<cRegisteredFont>(*entry->font)}));
}

cFontRegistry::~cFontRegistry() = default;

std::optional<uint32_t> cFontRegistry::FindKey(const cFont& font) const
{
    for (const auto& entry : entries_)
        if (CompareFonts(*entry->font, font) == 0)
            return entry->key;
    return std::nullopt;
}

void cFontRegistry::SetDefaultFont(const cFont& font)
{
    // Replaces the object, so a pointer to the former default font obtained earlier is no longer
    // valid.
    defaultFont_ = std::make_unique<cRegisteredFont>(font);
}

const cFontRegistryEntry* cFontRegistry::EntryAt(int32_t index) const
{
    return index >= 0 && index < Count() ? entries_[size_t(index)].get() : nullptr;
}

const cFontRegistryEntry* cFontRegistry::FindEntry(uint32_t key) const
{
    return Entry(key);
}

int32_t cFontRegistry::IndexOf(uint32_t key) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->key == key)
            return int32_t(i);
    return -1;
}

// Hands out a changeable entry from a const method; descriptors adjust the reference count through
// it.
cFontRegistryEntry* cFontRegistry::Entry(uint32_t key) const
{
    const int32_t index = IndexOf(key);
    return index < 0 ? nullptr : entries_[size_t(index)].get();
}

uint32_t cFontRegistry::EntryFor(const cFont& font)
{
    // Equal fonts share one entry and key, which is what makes the count necessary. A new entry
    // starts at 0, and the caller has to add its reference.
    if (const std::optional<uint32_t> found = FindKey(font))
        return *found;
    // A key read from a damaged body may already be taken.
    while (nextKey_ == kNoFontKey || Entry(nextKey_))
        ++nextKey_;
    const uint32_t key = nextKey_++;
    Insert(std::make_unique<cFontRegistryEntry>(cFontRegistryEntry{key, 0, std::make_unique<cRegisteredFont>(font)}));
    return key;
}

void cFontRegistry::Insert(std::unique_ptr<cFontRegistryEntry> entry)
{
    // Keeps the keys ascending whatever order a stream delivers. An equal key goes behind the one
    // already there, so IndexOf keeps finding the earlier entry.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry->key,
                                     [](uint32_t key, const auto& other) { return key < other->key; });
    entries_.insert(at, std::move(entry));
}

void cFontRegistry::Remove(uint32_t key)
{
    if (const int32_t index = IndexOf(key); index >= 0)
        entries_.erase(entries_.begin() + index);
}

uint16_t cFontRegistry::GetStreamId() const
{
    return kStreamIdFontRegistry;
}

void cFontRegistry::Read(cStreamContext& context)
{
    // A body of another version goes straight on to the next key, and the default colour stays as
    // it was.
    if (context.ReadByte() == kRegistryVersion)
        defaultColor_ = context.ReadLong();
    nextKey_ = context.ReadLong();
    const uint32_t count = context.ReadLong();
    entries_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<cRegisteredFont> font;
        context.ReadObject(font);
        if (!font)
            throw cStreamException();  // an entry without its font
        const uint32_t key = context.ReadLong();
        const uint16_t references = context.ReadWord();
        Insert(std::make_unique<cFontRegistryEntry>(cFontRegistryEntry{key, references, std::move(font)}));
    }
    std::unique_ptr<cRegisteredFont> defaultFont;
    context.ReadObject(defaultFont);
    // A body without a default font leaves the present one in place, so defaultFont_ is never
    // null.
    if (defaultFont)
        defaultFont_ = std::move(defaultFont);
}

void cFontRegistry::Write(cStreamContext& context) const
{
    context.WriteByte(kRegistryVersion);
    context.WriteLong(defaultColor_);
    context.WriteLong(nextKey_);
    // Holds the place of the count with 0; PatchLong fills in the real number once the entries are
    // written.
    const uint32_t countField = context.WriteLongField(0);
    for (const auto& entry : entries_) {
        context.WriteObject(entry->font.get(), cObjectBody::Written, cObjectNumbering::Registered);
        context.WriteLong(entry->key);
        context.WriteWord(entry->referenceCount);
    }
    context.PatchLong(uint32_t(entries_.size()), countField);
    context.WriteObject(defaultFont_.get(), cObjectBody::Written, cObjectNumbering::Registered);
}
