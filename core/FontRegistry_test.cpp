/*
 * Checks how descriptors and a registry share fonts, keys, colours and reference counts, first
 * through direct calls and then through streams compared byte for byte. The stream tests build on
 * two byte tables, one for a registry and one for two descriptors of its single entry, and damage
 * or renumber copies of them. Registries are declared before their descriptors, so that they are
 * destroyed after them and a descriptor can still release its entry. The tables count on 32 layout
 * units per pixel, so the test that changes the screen resolution sets it back to 96.
 */
#include "core/FontRegistry.h"

#include "core/Constants.h"
#include "core/Length.h"
#include "core/StreamTesting.h"
#include "platform/kssclutl/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace streamtesting;

const cRegisteredFont kArial("Arial", 13);
const cRegisteredFont kHelvBold("Helv", 16, 1);
// Red is in the low byte, so in a little-endian body red reads FF 00 00 00 and blue 00 00 FF 00.
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

// Gives 0 both for a missing entry and for one with no references. Tests that must tell these
// apart ask FindEntry or Count.
uint16_t CountOf(const cFontRegistry& registry, uint32_t key)
{
    const cFontRegistryEntry* entry = registry.FindEntry(key);
    return entry ? entry->referenceCount : 0;
}

// Follows the counts through construction, copying, font changes and destruction. Key 0 goes to
// bold Helv and key 1 to the other style; the later Arial entry gets key 2 although key 0 is free
// by then, because keys are handed out from the running next key.
TEST(FontDescriptors, EqualFontsShareOneCountedEntry)
{
    cFontRegistry registry(kArial, kDefaultFontColor);
    auto first = std::make_unique<cFontDescriptor>(kHelvBold, &registry);
    auto second = std::make_unique<cFontDescriptor>(cRegisteredFont("Helv", 16, 1), kRed, &registry);
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(first->key, 0u);
    EXPECT_EQ(second->key, 0u);
    EXPECT_EQ(CountOf(registry, 0), 2);
    EXPECT_EQ(second->GetColor(), kRed);

    // Same face and size, another style: another entry.
    const cFontDescriptor italic(cRegisteredFont("Helv", 16, 2), &registry);
    EXPECT_EQ(italic.key, 1u);
    EXPECT_EQ(registry.Count(), 2);

    {
        // The copy joins the entry of the original, so the count goes from 2 to 3 and falls back
        // to 2 at the end of the block.
        const cFontDescriptor copy(*first);
        EXPECT_EQ(CountOf(registry, 0), 3);
    }
    first.reset();
    EXPECT_EQ(CountOf(registry, 0), 1);
    // The registry's default font is also kArial, but it is not an entry, so SetFont still makes
    // one.
    second->SetFont(kArial);  // moving to another font releases the old entry
    EXPECT_EQ(registry.FindEntry(0), nullptr);
    EXPECT_EQ(second->key, 2u);
    EXPECT_EQ(second->GetColor(), kRed);
    EXPECT_EQ(CompareFonts(*second->GetFont(), kArial), 0);
    // Removes the entry with key 2. The one left is key 1, which the italic descriptor still
    // holds.
    second.reset();
    EXPECT_EQ(registry.Count(), 1);
}

TEST(FontDescriptors, WithoutAFontTheRegistryDefaultsShowUntilAColourIsSet)
{
    cFontRegistry registry(kArial, kBlue);
    cFontDescriptor descriptor(&registry);
    EXPECT_FALSE(descriptor.HasOwnFont());
    EXPECT_EQ(descriptor.GetColor(), kBlue);
    // Compares addresses: without a font of its own the descriptor hands out the registry's
    // default font object itself, not an equal copy.
    EXPECT_EQ(descriptor.GetFont(), &registry.GetDefaultFont());
    EXPECT_EQ(registry.Count(), 0);

    // A colour can only be a descriptor's own together with a font, so this call also registers
    // the default font as an entry with count 1.
    descriptor.SetColor(kRed);
    EXPECT_TRUE(descriptor.HasOwnFont());
    EXPECT_EQ(descriptor.GetColor(), kRed);
    EXPECT_EQ(CompareFonts(*descriptor.GetFont(), kArial), 0);
    EXPECT_EQ(CountOf(registry, descriptor.key), 1);
    EXPECT_EQ(cFontDescriptor(nullptr).GetFont(), nullptr);
}

TEST(FontDescriptors, AssignTakesTheEntryAndTheColourInEffect)
{
    cFontRegistry registry(kArial, kBlue);
    cFontDescriptor source(kHelvBold, kRed, &registry);
    cFontDescriptor target(&registry);
    target.Assign(source);
    EXPECT_EQ(target.key, source.key);
    EXPECT_EQ(target.GetColor(), kRed);
    EXPECT_EQ(CountOf(registry, source.key), 2);

    // Already on the same entry, the colour still follows.
    source.SetColor(kBlue);
    // Colours belong to descriptors, not to entries, so the target stayed red when the source
    // turned blue. Assigning within the same entry must copy the colour and leave the count at 2.
    target = source;
    EXPECT_EQ(target.GetColor(), kBlue);
    EXPECT_EQ(CountOf(registry, source.key), 2);

    const cFontDescriptor plain(&registry);
    // Assigning from a descriptor without a font gives up the target's reference, which leaves the
    // source as the only user.
    target.Assign(plain);
    EXPECT_FALSE(target.HasOwnFont());
    EXPECT_EQ(CountOf(registry, source.key), 1);
}

TEST(FontDescriptors, SetRegistryRegistersTheFontInTheOtherRegistry)
{
    cFontRegistry from(kArial, kBlue);
    // The new registry's default font equals the font that moves in. The descriptor must still get
    // a counted entry there, not fall back to the default.
    cFontRegistry to(kHelvBold, kDefaultFontColor);
    cFontDescriptor descriptor(kHelvBold, kRed, &from);
    descriptor.SetRegistry(&to);
    EXPECT_EQ(from.Count(), 0);
    ASSERT_EQ(to.Count(), 1);
    EXPECT_EQ(descriptor.GetRegistry(), &to);
    EXPECT_EQ(CountOf(to, descriptor.key), 1);
    EXPECT_EQ(descriptor.GetColor(), kRed);

    // With no font of its own there is nothing to register. The descriptor just shows the defaults
    // of the registry it moves to, here blue.
    cFontDescriptor plain(&to);
    plain.SetRegistry(&from);
    EXPECT_EQ(from.Count(), 0);
    EXPECT_EQ(plain.GetColor(), kBlue);
}

TEST(FontCompare, OrdersBySizeThenStyleThenFaceTheSameWayRound)
{
    struct Case {
        cRegisteredFont first;
        cRegisteredFont second;
        int16_t order;
    };
    // The signs differ by criterion: a larger size or style in the second font gives 1, but a
    // later face name in the second gives -1. In the Zapf row the face alone would give 1, yet the
    // size 13 against 12 decides first and gives -1. The last row shows that letter case counts in
    // face names.
    const Case cases[] = {
        {{"Arial", 13, 0}, {"Arial", 13, 0}, 0},
        {{"Arial", 13, 0}, {"Arial", 16, 0}, 1},
        {{"Zapf", 13, 3}, {"Arial", 12, 0}, -1},
        {{"Arial", 13, 0}, {"Arial", 13, 1}, 1},
        {{"Arial", 13, 3}, {"Arial", 13, 1}, -1},
        {{"Arial", 13, 1}, {"Times", 13, 1}, -1},
        {{"arial", 13, 1}, {"Arial", 13, 1}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareFonts(c.first, c.second), c.order) << c.first.GetFace().Text();
        // Swapping the fonts must flip the sign, or the comparison could not serve as an ordering.
        EXPECT_EQ(CompareFonts(c.second, c.first), -c.order) << c.first.GetFace().Text();
    }
}

TEST(FontRegistry, FindKeyTellsNoneFromKeyZero)
{
    cFontRegistry registry(kArial, kDefaultFontColor);
    EXPECT_EQ(registry.FindKey(kHelvBold), std::nullopt);
    const cFontDescriptor descriptor(kHelvBold, &registry);
    // Key 0 is a valid key, which is why the result is an optional and not a number with 0 for
    // none.
    EXPECT_EQ(registry.FindKey(kHelvBold), std::optional<uint32_t>(0));
    EXPECT_EQ(registry.FindKey(kArial), std::nullopt);
}

TEST(FontRegistry, CopiesHaveTheirOwnFontsUnderTheSameKeysAndNoReferences)
{
    cFontRegistry registry(kArial, kRed);
    const cFontDescriptor a(kHelvBold, &registry);
    const cFontDescriptor b(kArial, &registry);
    // The descriptors a and b stay with the original registry, so nothing refers to the copy's
    // entries and their counts must be 0, while keys 0 and 1 and the next key 2 carry over.
    const cFontRegistry copy(registry);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetNextKey(), 2u);
    EXPECT_EQ(copy.GetDefaultColor(), kRed);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy.EntryAt(i)->key, registry.EntryAt(i)->key);
        EXPECT_EQ(copy.EntryAt(i)->referenceCount, 0);
        EXPECT_NE(copy.EntryAt(i)->font.get(), registry.EntryAt(i)->font.get());
        EXPECT_EQ(CompareFonts(*copy.EntryAt(i)->font, *registry.EntryAt(i)->font), 0);
    }
}

// The registry with two descriptors of one entry, written as a layout does:
// the registry with its body first, then the descriptors.
struct cLayoutFonts {
    // Declared first so that it is destroyed last, after the two descriptors have released their
    // entry.
    std::unique_ptr<cFontRegistry> registry;
    std::unique_ptr<cFontDescriptor> first;
    std::unique_ptr<cFontDescriptor> second;
};

const Bytes kRegistryBody = {
    0xF8, 0x24, 0x01, 0x00, 0x80, 0x02,                                 // registry, number 1, version 2
    0x08, 0x00, 0x00, 0x01,                                             // default colour
    0x01, 0x00, 0x00, 0x00,                                             // next key
    0x01, 0x00, 0x00, 0x00,                                             // one entry
    0xF8, 0x26, 0x02, 0x00, 0x80, 0x01, 0x04, 0x00, 0x00, 0x00,         //   its font, number 2
    'H',  'e',  'l',  'v',  0x00, 0x02, 0x01, 0x00,                     //   16 pixels are 512 units; bold
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00,                                 //   key 0, two references
    0xF8, 0x26, 0x03, 0x00, 0x80, 0x01, 0x05, 0x00, 0x00, 0x00,         // default font, number 3
    'A',  'r',  'i',  'a',  'l',  0xA0, 0x01, 0x00, 0x00,               //   13 pixels are 416 units
};
const Bytes kDescriptorBodies = {
    0xF8, 0x25, 0x04, 0x00, 0xA0, 0x02, 0x00, 0x00, 0x00, 0x00,  // descriptor, key 0
    0xFF, 0x00, 0x00, 0x00, 0xF8, 0x24, 0x01, 0x00, 0x00,        //   red, the registry
    0xF8, 0x25, 0x05, 0x00, 0xA0, 0x02, 0x00, 0x00, 0x00, 0x00,  // descriptor, key 0
    0x00, 0x00, 0xFF, 0x00, 0xF8, 0x24, 0x01, 0x00, 0x00,        //   blue, the registry
};

cLayoutFonts ReadLayoutFonts(const Bytes& bytes, bool registryFirst)
{
    const auto stream = StreamOf(bytes);
    cStreamContext context(*stream);
    cLayoutFonts fonts;
    if (registryFirst)
        context.ReadObject(fonts.registry);
    context.ReadObject(fonts.first);
    context.ReadObject(fonts.second);
    if (!registryFirst)
        context.ReadObject(fonts.registry);
    // Each body must be read to its exact end; a field too many or too few would leave the
    // position off the stream's length.
    EXPECT_EQ(stream->GetPosition(), stream->GetLength());
    return fonts;
}

TEST(FontRegistry, BodiesOfTheRegistryItsFontsAndDescriptors)
{
    cFontRegistry registry(kArial, kDefaultFontColor);
    const cFontDescriptor first(kHelvBold, kRed, &registry);
    const cFontDescriptor second(kHelvBold, kBlue, &registry);
    const auto write = [&](cStreamContext& c) {
        // The registry is written registered so that the descriptors can refer back to it by
        // number. Writing it first gives it number 1, its two fonts 2 and 3, and the descriptors 4
        // and 5.
        c.WriteObject(&registry, cObjectBody::Written, cObjectNumbering::Registered);
        c.WriteObject(&first, cObjectBody::Written, cObjectNumbering::Anonymous);
        c.WriteObject(&second, cObjectBody::Written, cObjectNumbering::Anonymous);
    };
    const Bytes bytes = Written(write);
    EXPECT_EQ(bytes, Joined({kRegistryBody, kDescriptorBodies}));

    const cLayoutFonts read = ReadLayoutFonts(bytes, true);
    ASSERT_TRUE(read.registry && read.first && read.second);
    EXPECT_EQ(read.first->GetRegistry(), read.registry.get());
    EXPECT_EQ(read.second->GetRegistry(), read.registry.get());
    // The 2 comes from the registry's body. If reading a descriptor added a reference, the count
    // would be 4 here and the entry would outlive its users.
    EXPECT_EQ(CountOf(*read.registry, 0), 2);
    EXPECT_EQ(read.first->GetColor(), kRed);
    EXPECT_EQ(read.second->GetColor(), kBlue);
    EXPECT_EQ(CompareFonts(*read.first->GetFont(), kHelvBold), 0);
    EXPECT_EQ(CompareFonts(read.registry->GetDefaultFont(), kArial), 0);
    EXPECT_EQ(read.registry->GetNextKey(), 1u);
    // Writing the objects just read must give the same bytes, so no field is lost or changed on
    // the way in.
    EXPECT_EQ(Written([&](cStreamContext& c) {
                  c.WriteObject(read.registry.get(), cObjectBody::Written, cObjectNumbering::Registered);
                  c.WriteObject(read.first.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
                  c.WriteObject(read.second.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
              }),
              bytes);
}

TEST(FontRegistry, DescriptorsReadBeforeTheRegistryFindItWhenItComes)
{
    // The same objects, the registry's body after the descriptors.
    Bytes descriptors = kDescriptorBodies;
    // Numbers follow the order in the stream, so with the descriptors in front the registry
    // becomes 3 and its fonts 4 and 5. A descriptor takes 19 bytes, which puts the second one's
    // number at 19 + 2 = 21 and its registry reference at 19 + 16 = 35.
    descriptors[2] = 0x01;  // the descriptors become numbers 1 and 2
    descriptors[21] = 0x02;
    descriptors[16] = descriptors[35] = 0x03;  // they refer to number 3
    Bytes registry = kRegistryBody;
    registry[2] = 0x03;
    registry[20] = 0x04;
    registry[44] = 0x05;
    const cLayoutFonts read = ReadLayoutFonts(Joined({descriptors, registry}), false);
    ASSERT_TRUE(read.registry);
    EXPECT_EQ(read.first->GetRegistry(), read.registry.get());
    EXPECT_EQ(read.second->GetRegistry(), read.registry.get());
    EXPECT_EQ(CompareFonts(*read.second->GetFont(), kHelvBold), 0);
}

TEST(FontRegistry, AVersionOneBodyHasNoColourAndKeepsTheConstructedOne)
{
    const Bytes body = {0xF8, 0x24, 0x01, 0x00, 0x80, 0x01, 0x07, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    const auto read = ReadRoot<cFontRegistry>(body);
    EXPECT_EQ(read->GetDefaultColor(), kDefaultFontColor);
    // The 7 follows the version directly. Reading a colour from a version 1 body would swallow it.
    EXPECT_EQ(read->GetNextKey(), 7u);
    EXPECT_EQ(read->Count(), 0);
    EXPECT_EQ(CompareFonts(read->GetDefaultFont(), cFont()), 0);  // a null default font keeps the framework's
}

TEST(FontRegistry, DamagedRegistryBodies)
{
    ExpectEveryTruncationRefused<cFontRegistry>(kRegistryBody);
    // An entry whose font reference is null.
    const Bytes noFont = {0xF8, 0x24, 0x01, 0x00, 0x80, 0x02, 0, 0, 0, 0, 0, 0, 0, 0,
                          0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_THROW(ReadRoot<cFontRegistry>(noFont), cStreamException);
    // A face name longer than the stream.
    const Bytes longName = {0xF8, 0x26, 0x01, 0x00, 0x80, 0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'A'};
    EXPECT_THROW(ReadRoot<cRegisteredFont>(longName), cStreamException);
    // A descriptor holding its registry's body, which nothing would own.
    const Bytes inlineRegistry = Joined({Bytes(kDescriptorBodies.begin(), kDescriptorBodies.begin() + 14), kRegistryBody});
    // The first 14 bytes end after the colour, so the registry's body stands where the plain
    // reference should be.
    EXPECT_THROW(ReadRoot<cFontDescriptor>(inlineRegistry), cStreamException);
}

TEST(FontRegistry, NewEntriesSkipKeysADamagedBodyLeftInUse)
{
    Bytes body = kRegistryBody;
    body[10] = 0x00;  // the next key says 0, which the entry holds
    auto registry = ReadRoot<cFontRegistry>(body);
    const cFontDescriptor descriptor(kArial, registry.get());
    // The next key 0 is taken by the entry that was read, so the new entry moves on to 1.
    EXPECT_EQ(descriptor.key, 1u);
    EXPECT_EQ(registry->Count(), 2);
}

TEST(FontRegistry, SizesAreStoredInLayoutUnitsOfTheHorizontalAxis)
{
    // The axes differ so that the result shows which one is used: at 120 dots 13 pixels are 13 *
    // 3072 / 120 = 332.8, stored as 333, while the vertical 96 would give 416.
    SetScreenResolution(120, 96);
    const Bytes bytes = WrittenRoot(cRegisteredFont("Arial", 13));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end() - 2), Le16(333));
    EXPECT_EQ(ReadRoot<cRegisteredFont>(bytes)->GetPixelHeight(), 13);
    SetScreenResolution(96, 96);
    EXPECT_EQ(ReadRoot<cRegisteredFont>(bytes)->GetPixelHeight(), 10);  // 333 / 32
}

}  // namespace
