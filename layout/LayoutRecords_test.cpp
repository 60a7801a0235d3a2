// The stored records of every layout object kind: golden bytes, byte for
// byte round trips, records of other versions, a layout stored in the test
// data, and damaged layouts refused with the stream exception.
#include "core/Length.h"
#include "core/PersistentValues.h"
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "layout/PictureObjects.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace layouttest {
namespace {

// The base record 0xFC16 of an object, the rectangle given in pixels of a
// 96 per inch screen (32 layout units each).
Bytes Base(uint32_t penColour, uint16_t penStyle, uint16_t penWidth, uint32_t fillColour, uint16_t fillPattern,
           const cRect& pixels, uint16_t flags, uint16_t kind)
{
    // The record is 35 bytes: the version, 14 bytes of pen and fill, 16 of rectangle and 4 of
    // flags and kind. A left edge at 10 pixels is stored as 320. Tests that index into written
    // bytes rely on this length.
    return Joined({{1}, Le32(penColour), Le16(penStyle), Le16(penWidth), Le32(fillColour), Le16(fillPattern),
                   Le32(uint32_t(pixels.left * 32)), Le32(uint32_t(pixels.top * 32)), Le32(uint32_t(pixels.right * 32)),
                   Le32(uint32_t(pixels.bottom * 32)), Le16(flags), Le16(kind)});
}

Bytes String(const std::string& text)
{
    // The stored length is a 16-bit word, so a text here may have at most 65535 bytes. "Amount"
    // becomes the version, 6 as a word, then six characters.
    return Joined({{1}, Le16(uint16_t(text.size())), Bytes(text.begin(), text.end())});
}

// The text part of a text kind written as the root's body: its text is
// object 2, the registry object 3.
Bytes TextPart(const cRect& rect, uint16_t kind, const std::string& text, uint16_t format)
{
    // The fixed numbers 2 and 3 hold only when the text kind is the root, which takes number 1.
    // The registry is named without its body, so the next bytes already belong to the text part.
    return Joined({{1}, Base(kColourBlack, 0, 0, kColourWhite, 0, rect, kFlagMark0100, kind),
                   Reference(kStreamIdString, 2, true, true), String(text), {2}, Le32(kNoFontKey), Le32(kColourBlack),
                   Reference(kStreamIdFontRegistry, 3, false, false), Le32(kColourBlack), Le16(format), {3, 3, 3, 3}});
}

std::string Hex(const Bytes& bytes)
{
    // Comparing text instead of raw bytes makes a failed test print both records readably, two
    // digits and a space for each byte: 0xAD becomes "ad ".
    std::string text;
    for (const uint8_t byte : bytes) {
        static const char digits[] = "0123456789abcdef";
        text += digits[byte >> 4];
        text += digits[byte & 15];
        text += ' ';
    }
    return text;
}

// Golden bytes, and a layout holding the object that reads and writes back
// byte for byte (a text's font names the layout's registry).
void ExpectRecord(const cGraphicObject& object, const Bytes& golden, const char* name)
{
    // The object is first written alone against the golden bytes. Reading back needs a list around
    // it, so a duplicate goes into the holder and the caller's object stays with its own list.
    EXPECT_EQ(Hex(WrittenRoot(object)), Hex(golden)) << name;
    cGraphicList holder;
    holder.Append(object.Duplicate());
    const Bytes layout = WrittenRoot(holder);
    const std::unique_ptr<cGraphicList> read = ReadRoot<cGraphicList>(layout);
    // A failed assertion leaves only this helper, not the calling test, so the remaining kinds are
    // still checked.
    ASSERT_NE(read, nullptr) << name;
    EXPECT_EQ(read->GetHead()->GetStreamId(), object.GetStreamId()) << name;
    EXPECT_EQ(Hex(WrittenRoot(*read)), Hex(layout)) << name;
}

class Records : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // The value classes must be known to the stream before a record with a string in it is
        // read.
        RegisterValueStreamClasses();
        // Base multiplies pixels by 32, which is right only at 96 pixels per inch; at another
        // resolution each stored rectangle would differ from the golden bytes.
        SetScreenResolution(96, 96);
    }
    cGraphicList list;
};

TEST_F(Records, TheShapesWriteTheBaseRecordOrTheirPoints)
{
    const cRect r{10, 20, 110, 60};
    const cDrawAttributes a;
    // Boxes, rounded boxes and ovals have no version byte of their own: the base record follows
    // the reference at once, and apart from the class reference only the kind word, 0, 1 or 2,
    // tells them apart.
    ExpectRecord(cBoxObject(&list, a, r),
                 Joined({Reference(kStreamIdBox, 1, true, false), Base(kColourBlack, 2, 1, kColourWhite, 2, r, 0x100, 0)}),
                 "box");
    ExpectRecord(cRoundBoxObject(&list, a, r),
                 Joined({Reference(kStreamIdRoundBox, 1, true, false), Base(kColourBlack, 2, 1, kColourWhite, 2, r, 0x100, 1)}),
                 "rounded box");
    ExpectRecord(cOvalObject(&list, a, r),
                 Joined({Reference(kStreamIdOval, 1, true, false), Base(kColourBlack, 2, 1, kColourWhite, 2, r, 0x100, 2)}),
                 "oval");
    // The line is drawn from right to left. Its base record holds the ordered bounds, left 10 and
    // right 110, while the points after it keep their direction, 110 before 10. Ordering the
    // points too would turn the line into the other diagonal.
    ExpectRecord(cLineObject(&list, a, {110, 20}, {10, 60}),
                 Joined({Reference(kStreamIdLine, 1, true, false), {1}, Base(kColourBlack, 2, 1, kColourWhite, 2, r, 0x100, 3),
                         Le32(110 * 32), Le32(20 * 32), Le32(10 * 32), Le32(60 * 32)}),
                 "line");
}

TEST_F(Records, TextKindsWriteTheirTextFontAndMargins)
{
    const cRect r{10, 20, 110, 60};
    ExpectRecord(cTextObject(&list, cDrawAttributes(), r, cString("words")),
                 Joined({Reference(kStreamIdTextObject, 1, true, false), TextPart(r, 6, "words", 0x10)}), "text");

    cFieldLabelObject label(&list, cDrawAttributes(), r, cString("Name"));
    cDisplayField field(&list, cDrawAttributes(), r, 7);
    // The label stores the number of the field it refers to, so the 7 in its record comes from
    // this call.
    label.SetFieldReference(&field);
    ExpectRecord(label,
                 Joined({Reference(kStreamIdFieldLabel, 1, true, false), {1}, TextPart(r, 11, "Name", 0x10), Le16(7),
                         Le16(0), Le16(0)}),
                 "field label");
}

TEST_F(Records, ADisplayFieldWritesItsBlockItsPictureFormatAndItsTexts)
{
    const cRect r{10, 20, 110, 60};
    cDisplayField field(&list, cDrawAttributes(), r, 7);
    // The numbers set here differ from one another, so two members written in exchanged places
    // would change the bytes and not pass unseen.
    field.SetFieldIdentifier(9);
    field.SetFirstValue(0x01020304);
    field.SetSequenceNumber(3);
    field.SetFormatMode(1);
    field.SetFieldFormatWord(0x8001);
    field.SetSecondValue(5);
    field.SetByteOption(6);
    const cString name("Amount"), first("not stored"), third("third");
    field.SetNameText(&name);
    field.SetFirstExtraText(&first);
    field.SetThirdExtraText(&third);
    // The display field's text part: kind 8, no text of its own, automatic
    // alignment, a solid white fill.
    const Bytes textPart =
        Joined({{1}, Base(kColourBlack, 0, 0, kColourWhite, 2, r, kFlagMark0100, 8), NullReference(), {2},
                Le32(kNoFontKey), Le32(kColourBlack), Reference(kStreamIdFontRegistry, 2, false, false),
                Le32(kColourBlack), Le16(0x13), {3, 3, 3, 3}});
    // Null references take no object number. The field is 1 and its registry 2 although the null
    // text comes before it, so the two stored strings are 3 and 4 despite the null between them.
    ExpectRecord(field,
                 Joined({Reference(kStreamIdDisplayField, 1, true, false), {1}, textPart, Le16(7), Le16(0), Le16(9),
                         Le32(0x01020304), Le16(3), Le16(1), Le16(0x8001), Le32(5), {6}, {1, 1, 0, 1, 0, 1, 0, 0, 0},
                         Reference(kStreamIdString, 3, true, true), String("Amount"), NullReference(),
                         Reference(kStreamIdString, 4, true, true), String("third")}),
                 "display field");
    const std::unique_ptr<cDisplayField> read = RoundTrip<cDisplayField>(field);
    EXPECT_EQ(read->GetFirstExtraText(), nullptr) << "the first extra text is not stored";
    EXPECT_EQ(read->IsAutoSize(), 1);
}

TEST_F(Records, PicturesAndButtonsWriteTheirOwnedObjects)
{
    const cRect r{0, 0, 80, 25};
    // The two picture kinds start with different fills: the metafile picture stores fill pattern
    // 0, the bitmap picture 2. Both store pen style 0 with width 1, and a missing picture is a
    // null reference.
    ExpectRecord(cMetafilePictureObject(&list, cDrawAttributes(), r),
                 Joined({Reference(kStreamIdMetafilePicture, 1, true, false), {1},
                         Base(kColourBlack, 0, 1, kColourWhite, 0, r, 0x100, 10), NullReference()}),
                 "metafile picture without a picture");
    ExpectRecord(cBitmapPictureObject(&list, cDrawAttributes(), r),
                 Joined({Reference(kStreamIdBitmapPicture, 1, true, false), {1},
                         Base(kColourBlack, 0, 1, kColourWhite, 2, r, 0x100, 7), NullReference()}),
                 "bitmap picture without a picture");
    cButtonObject button(&list, cDrawAttributes(), r);
    button.SetScriptName("Monthly");
    ExpectRecord(button,
                 Joined({Reference(kStreamIdButton, 1, true, false), {1}, Base(kColourBlack, 2, 1, kColourWhite, 2, r, 0x100, 12),
                         Reference(kStreamIdString, 2, true, true), String("Monthly"), NullReference()}),
                 "button");
}

TEST_F(Records, AGroupAndALayoutRoundTripByteForByte)
{
    cGraphicList layout;
    auto group = std::make_unique<cGroupObject>(&layout, cDrawAttributes(), cRect{0, 0, 90, 90});
    group->GetMembers()->Append(std::make_unique<cOvalObject>(&layout, cDrawAttributes(), cRect{0, 0, 40, 40}));
    group->GetMembers()->Append(
        std::make_unique<cTextObject>(&layout, cDrawAttributes(), cRect{50, 50, 90, 90}, cString("in a group")));
    group->SetOwner(&layout);
    // The bytes are taken while the test still owns the group, since the move into the layout
    // below empties the pointer.
    const Bytes groupBytes = WrittenRoot(*group);
    // 41 is 5 bytes of reference, 1 of the group's version and 35 of base record. The next 5 bytes
    // must be the reference to the member list, which is object 2 because the group itself is 1.
    EXPECT_EQ(Bytes(groupBytes.begin(), groupBytes.begin() + 41),
              Joined({Reference(kStreamIdGroup, 1, true, false), {1},
                      Base(kColourBlack, 2, 1, kColourWhite, 2, {0, 0, 90, 90}, 0x100, 13)}));
    EXPECT_EQ(Bytes(groupBytes.begin() + 41, groupBytes.begin() + 46), Reference(kStreamIdGraphicList, 2, true, false));
    layout.Append(std::move(group));
    layout.Append(std::make_unique<cButtonObject>(&layout, cDrawAttributes(), cRect{0, 100, 80, 125}));
    const Bytes written = WrittenRoot(layout);
    const std::unique_ptr<cGraphicList> read = ReadRoot<cGraphicList>(written);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(WrittenRoot(*read), written);
}

TEST_F(Records, RecordsOfAnotherVersionReadTheSameFields)
{
    cLineObject line(&list, cDrawAttributes(), {1, 2}, {30, 40});
    Bytes bytes = WrittenRoot(line);
    // The root's reference fills bytes 0 to 4, so the two versions follow at 5 and 6. The values 0
    // and 9 lie on either side of the 1 that is written.
    bytes[5] = 0;  // the line's version
    bytes[6] = 9;  // the base record's
    const std::unique_ptr<cLineObject> read = ReadRoot<cLineObject>(bytes);
    // The end point is the last thing in the record, so a wrong number of bytes read for either
    // version would shift it and show here.
    EXPECT_EQ(read->GetEndPoint(), (cPoint{30, 40}));
}

// A layout with one object of most kinds, for the damaged-input checks.
std::unique_ptr<cGraphicList> Sample()
{
    // The bytes of this layout are compared with a stored file, so a change to an object, its
    // order or its text here calls for a new file as well.
    auto layout = std::make_unique<cGraphicList>();
    cGraphicList* l = layout.get();
    layout->Append(std::make_unique<cLineObject>(l, cDrawAttributes(), cPoint{0, 0}, cPoint{30, 40}));
    layout->Append(std::make_unique<cTextObject>(l, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("t")));
    auto group = std::make_unique<cGroupObject>(l, cDrawAttributes(), cRect{0, 0, 9, 9});
    group->GetMembers()->Append(std::make_unique<cBoxObject>(l, cDrawAttributes(), cRect{0, 0, 9, 9}));
    layout->Append(std::move(group));
    layout->Append(std::make_unique<cDisplayField>(l, cDrawAttributes(), cRect{0, 0, 40, 20}, 3));
    return layout;
}

TEST_F(Records, TheStoredSampleLayoutReadsAndIsWrittenAsStored)
{
    std::ifstream file(KESTREL_LAYOUT_TESTDATA "/sample-layout.bin", std::ios::binary);
    ASSERT_TRUE(file) << "the stored layout";
    const Bytes stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(WrittenRoot(*Sample()), stored) << "the sample is written as it was stored";
    const std::unique_ptr<cGraphicList> read = ReadRoot<cGraphicList>(stored);
    ASSERT_NE(read, nullptr);
    std::vector<uint16_t> kinds;
    for (cListNode* node : read->Elements())
        kinds.push_back(static_cast<cGraphicObject*>(node)->GetKind());
    // The kinds are line, text, group and display field. The box is a member of the group, so it
    // does not appear among the layout's own elements.
    EXPECT_EQ(kinds, (std::vector<uint16_t>{3, 6, 13, 8}));
    EXPECT_EQ(WrittenRoot(*read), stored);
}

TEST_F(Records, AFailedReadDeletesObjectsWhoseFontsAreInAnotherListsRegistry)
{
    // A text after a group whose font is in the group's own registry, as a
    // damaged stream can have it; the layout's record is cut at its end.
    cGraphicList layout;
    auto group = std::make_unique<cGroupObject>(&layout, cDrawAttributes(), cRect{0, 0, 9, 9});
    // This pointer is needed after the group has moved into the layout; the list stays where it is
    // because the group still owns it.
    cGraphicList* members = group->GetMembers();
    layout.Append(std::move(group));
    auto text = std::make_unique<cTextObject>(&layout, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("t"));
    cTextObject* stray = text.get();
    layout.Append(std::move(text));
    // SetFont works with the registry of the object's owner, so naming the member list as owner
    // for a moment puts the font there while the text stays an element of the layout.
    stray->SetOwner(members);
    stray->SetFont(cFont("Liberation Serif", 20));
    Bytes bytes = WrittenRoot(layout);
    // The bytes are already written, so the true owner comes back before the layout and its
    // objects are destroyed.
    stray->SetOwner(&layout);
    // Only the 2 bytes of the end word go, so the group and the text have both been read when the
    // failure comes. Deleting them must then work although the group, whose registry holds the
    // text's font, stands first.
    bytes.resize(bytes.size() - 2);
    EXPECT_THROW(ReadRoot<cGraphicList>(bytes), cStreamException);
}

TEST_F(Records, ACutLayoutIsRefusedAtEveryLength)
{
    ExpectEveryTruncationRefused<cGraphicList>(WrittenRoot(*Sample()));
}

TEST_F(Records, DamagedLayoutsAreRefusedWithTheStreamException)
{
    const Bytes good = WrittenRoot(*Sample());
    // Where the first element's reference sits: after the list's own
    // reference, version, the registry with its body and the sentinels.
    const std::unique_ptr<cGraphicList> sample = Sample();
    // This repeats by hand what the list writes ahead of its elements, with the same numbering,
    // and so has to follow any change to that part of the format.
    const Bytes prefix = Written([&](cStreamContext& c) {
        c.WriteObject(sample.get(), cObjectBody::Omitted, cObjectNumbering::Registered);
        c.WriteByte(2);
        c.WriteObject(sample->GetFontRegistry(), cObjectBody::Written, cObjectNumbering::Registered);
        c.WriteByte(1);
        c.WriteObject(sample->GetHeadSentinel(), cObjectBody::Written, cObjectNumbering::Registered);
        c.WriteObject(sample->GetTailSentinel(), cObjectBody::Written, cObjectNumbering::Registered);
    });
    const size_t count = prefix.size();
    // The prefix ends where the 4-byte element count begins, and the first element's class follows
    // at count + 4. Finding the sample's 4 elements here proves the offset before the cases below
    // rely on it.
    ASSERT_EQ(Bytes(good.begin() + ptrdiff_t(count), good.begin() + ptrdiff_t(count) + 4), Le32(4));
    struct Case {
        const char* name;
        size_t at;
        Bytes bytes;
    };
    // The first two cases overwrite the class of the first element, the others the count. With a
    // count of 5 the reader looks for one more element where only the end word is left.
    const Case cases[] = {
        {"an unknown class", count + 4, {0x7E, 0x01}},
        {"a class that is no graphic object", count + 4, {0xF8, 0x2D}},
        {"a count beyond the bytes", count, Le32(0x00FFFFFF)},
        {"a count one beyond the elements", count, Le32(5)},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy and overwrites bytes in place, so the length stays the
        // same and one case cannot affect the next.
        Bytes damaged = good;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + ptrdiff_t(c.at));
        EXPECT_THROW(ReadRoot<cGraphicList>(damaged), cStreamException) << c.name;
    }
}

}  // namespace
}  // namespace layouttest
