// The frame's RTF group: what the writer writes, and that the reader gives
// back every setting, name and byte, refusing data that is not hex.
#include "ole/ObjectRtf.h"

#include <gtest/gtest.h>

namespace {

// Names and size are set here; margins, border and flags keep a new record's defaults, such as the
// margins of 180 that the first test expects.
cOleFrameRecord Frame()
{
    cOleFrameRecord r;
    r.className = "TextDocument";
    r.classDescription = "Plain Text Document";
    r.frameWidth = 3240;
    r.frameHeight = 2520;
    return r;
}

// A record as a paste starts it, then what the group says.
bool Read(const std::string& rtf, cOleFrameRecord& record, std::vector<uint8_t>& stream)
{
    // Starting from a new record lets nothing of an earlier read survive: what the group leaves
    // out comes back as a default or, for the two sizes, as the paste marker.
    record = cOleFrameRecord();
    record.frameWidth = record.frameHeight = cOleFrameRecord::kSizeUnknownDuringPaste;
    size_t position = 0;
    const bool read = ReadObjectRtf(rtf, position, record, stream);
    EXPECT_EQ(position, rtf.size()) << "the reader stops after the group";
    return read;
}

}  // namespace

TEST(ObjectRtf, AFrameWithoutBorderOrPatternWritesItsMarginsSizeNamesAndData)
{
    cOleFrameRecord r = Frame();
    // Without sides the whole border part is left out, its colour, style and location included.
    // With no flag set the text carries \kofit0.
    r.border.sides = 0;
    r.frameFlags = 0;
    // A byte is written as two lower-case digits, so 0x00 becomes "00" and 0xAB becomes "ab".
    EXPECT_EQ(WriteObjectRtf(r, {0x00, 0xAB, 0x7f}),
              "{\\*\\koobject \\komargl180\\komargt180\\komargr180\\komargb180\\kowidth3240\\koheight2520\\kofit0"
              " {\\*\\koclass TextDocument}{\\*\\kodesc Plain Text Document}00ab7f}");
}

TEST(ObjectRtf, AllFourSidesAreOneWordAndSingleSidesKeepTheirOrder)
{
    cOleFrameRecord r = Frame();
    r.border.sides = cBorderSpec::kAllSides;
    const std::string all = WriteObjectRtf(r, {1});
    EXPECT_NE(all.find("\\kobrdrcolor0\\kobox\\kothin\\komiddle"), std::string::npos) << all;
    EXPECT_EQ(all.find("\\kobrdrt"), std::string::npos);
    // The sides are combined here as bottom, left, top but come out as top, left, bottom: the
    // writer's order is fixed and does not depend on the caller.
    r.border.sides = cBorderSpec::kBottom | cBorderSpec::kLeft | cBorderSpec::kTop;
    EXPECT_NE(WriteObjectRtf(r, {1}).find("\\kobrdrt\\kobrdrl\\kobrdrb\\kothin"), std::string::npos);
}

TEST(ObjectRtf, EveryStyleLocationAndPatternSurvivesARoundTrip)
{
    // 16 styles, 5 locations and 3 patterns make 240 round trips.
    for (uint8_t style = 0; style < 16; ++style)
        for (uint8_t location = 0; location < 5; ++location)
            for (uint8_t pattern : {0, 1, 7}) {
                cOleFrameRecord r = Frame();
                // The second and the last value change with the pattern: 0 and 1 for pattern 0, 0
                // and 6 for pattern 1, 5 and 6 for pattern 7.
                r.border = {3, pattern == 7 ? uint8_t(5) : uint8_t(0), 9, location, style, pattern,
                            pattern ? uint8_t(6) : uint8_t(1)};
                // Four different margins, so that two swapped control words would show in the
                // comparison.
                r.marginLeft = 90;
                r.marginTop = 100;
                r.marginRight = 110;
                r.marginBottom = 120;
                cOleFrameRecord back;
                std::vector<uint8_t> stream;
                ASSERT_TRUE(Read(WriteObjectRtf(r, {1, 2}), back, stream));
                EXPECT_EQ(back, r) << "style " << int(style) << ", location " << int(location) << ", pattern "
                                   << int(pattern);
            }
}

TEST(ObjectRtf, NamesWithRtfCharactersAreEscapedAndReadBackWhole)
{
    cOleFrameRecord r = Frame();
    r.classDescription = "Chart {draft}; C:\\work";
    const std::string rtf = WriteObjectRtf(r, {0xFF});
    // Unescaped for C++, the text sought is Chart \{draft\}\; C:\\work, in which the colon stays
    // bare.
    EXPECT_NE(rtf.find("Chart \\{draft\\}\\; C:\\\\work"), std::string::npos) << rtf;
    cOleFrameRecord back;
    std::vector<uint8_t> stream;
    ASSERT_TRUE(Read(rtf, back, stream));
    EXPECT_EQ(back.classDescription, r.classDescription);
    EXPECT_EQ(stream, (std::vector<uint8_t>{0xFF}));
}

TEST(ObjectRtf, TheReaderTakesWhatOtherWritersMayWrite)
{
    // Each case is one group, the expected answer and the expected bytes. In "0a1" the pair "0a"
    // gives 0x0A and the lone "1" is dropped without refusing the group.
    struct Case {
        const char* what;
        std::string rtf;
        bool read;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"upper-case hex and line breaks", "{\\*\\koobject {\\*\\koclass A}{\\*\\kodesc B}0A\r\nFf}", true, {0x0A, 0xFF}},
        {"an odd last digit", "{\\*\\koobject {\\*\\koclass A}{\\*\\kodesc B}0a1}", true, {0x0A}},
        {"an unknown announced group", "{\\*\\koobject {\\*\\future {x}y}{\\*\\koclass A}{\\*\\kodesc B}01}", true, {1}},
        {"an unknown plain word", "{\\*\\koobject \\unknown5 {\\*\\koclass A}{\\*\\kodesc B}01}", true, {1}},
        {"no data", "{\\*\\koobject {\\*\\koclass A}{\\*\\kodesc B}}", false, {}},
        {"no class", "{\\*\\koobject {\\*\\kodesc B}01}", false, {1}},
        {"no description", "{\\*\\koobject {\\*\\koclass A}01}", false, {1}},
        {"text that is not hex", "{\\*\\koobject {\\*\\koclass A}{\\*\\kodesc B}01zz}", false, {1}},
        {"a destination word after an empty group", "{\\*\\koobject {}\\*\\koclass A}01}", false, {1}},
        {"another group", "{\\rtf1 hello}", false, {}},
    };
    for (const Case& c : cases) {
        cOleFrameRecord back;
        std::vector<uint8_t> stream;
        size_t position = 0;
        // Called directly and not through Read, which would also demand that a refused group is
        // passed to its end.
        EXPECT_EQ(ReadObjectRtf(c.rtf, position, back, stream), c.read) << c.what;
        if (c.read) {
            // Bytes are compared after an accepted read only, so the stream given for a refused
            // case does not affect the result.
            EXPECT_EQ(stream, c.stream) << c.what;
        }
    }
}

TEST(ObjectRtf, LongNamesStopAtTheirFieldAndSizesReplaceThePasteMarkers)
{
    // 400 characters meet the limit of 299, and \koheight is left out on purpose so that the
    // height's marker has to stay.
    const std::string rtf = "{\\*\\koobject \\kowidth500 {\\*\\koclass " + std::string(400, 'c') +
                            "}{\\*\\kodesc d}01}";
    cOleFrameRecord back;
    std::vector<uint8_t> stream;
    ASSERT_TRUE(Read(rtf, back, stream));
    EXPECT_EQ(back.className, std::string(299, 'c'));
    EXPECT_EQ(back.frameWidth, 500);
    EXPECT_EQ(back.frameHeight, cOleFrameRecord::kSizeUnknownDuringPaste);
}

TEST(ObjectRtf, EveryNumberHasItsOwnWord)
{
    // Numbers without a word are skipped. Two numbers sharing a word would fail here, since the
    // word can lead back to only one of them. The loop starts at 1 because 0 is the answer for an
    // unknown word.
    for (uint16_t number = 1; number < 600; ++number)
        if (const char* word = ObjectRtfWord(number)) {
            EXPECT_EQ(ObjectRtfNumber(word), number) << word;
        }
    EXPECT_EQ(ObjectRtfNumber("nothing"), 0);
}
