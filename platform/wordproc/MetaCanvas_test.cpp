// The recording canvas: its header and object slots, the picture the
// framework's player draws from it, and an outside reader's acceptance.
#include "platform/wordproc/MetaCanvas.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/GuiTest.h"
#include "platform/wordproc/Preview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Records a small picture and checks it from several sides: the header words, the pixels
// RenderPicture draws and the output of the external program wmf2svg. Those three tests share
// Sample, so a change to its calls shifts the counts, colours and text they expect; the others
// build their own canvas to check slots, pen width and closing. Word reads the bits low byte
// first, as Close writes them.
uint16_t Word(const std::vector<uint8_t>& bits, size_t at)
{
    return uint16_t(bits[at] | bits[at + 1] << 8);
}

// Draws a red square at the upper left and a green one at the lower right of a 100 by 100 window,
// without outlines because the pen is null. Colours hold red in the low byte, so 0x0000FF is red.
cMetafile Sample()
{
    cMetaCanvas canvas;
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    canvas.SetWindowOrg(0, 0);
    canvas.SetWindowExt(100, 100);
    const uint16_t brush = canvas.CreateBrush(CanvasStyle::kBrushSolid, 0x0000FF);
    const uint16_t pen = canvas.CreatePen(CanvasStyle::kPenNull, 0, 0);
    canvas.SelectObject(brush);
    canvas.SelectObject(pen);
    canvas.Rectangle({0, 0, 50, 50});
    // Frees slot 0 while the pen keeps 1, so the green brush gets 0 and the table stays at two.
    canvas.DeleteObject(brush);
    const uint16_t green = canvas.CreateBrush(CanvasStyle::kBrushSolid, 0x00FF00);
    canvas.SelectObject(green);
    canvas.Polygon({{50, 50}, {100, 50}, {100, 100}, {50, 100}});
    // Three letters, so the record needs a padding byte.
    canvas.TextOut(10, 60, "odd");
    return canvas.Close();
}

TEST(MetaCanvas, HeaderCountsWordsSlotsAndTheLargestRecord)
{
    const cMetafile metafile = Sample();
    const std::vector<uint8_t>& bits = metafile.GetBits();
    ASSERT_TRUE(metafile.IsValid());
    EXPECT_EQ(Word(bits, 0), 1);
    EXPECT_EQ(Word(bits, 2), 9);
    EXPECT_EQ(Word(bits, 4), 0x0300);
    // The header gives the file's size in words, hence half the bytes.
    EXPECT_EQ(Word(bits, 6) | Word(bits, 8) << 16, bits.size() / 2);
    // The green brush took the slot the red one gave back.
    EXPECT_EQ(metafile.GetObjectCount(), 2);
    // The polygon: 3 + 1 + 4 points of 2 words.
    EXPECT_EQ(Word(bits, 12) | Word(bits, 14) << 16, 12u);
    // The end record.
    EXPECT_EQ(Word(bits, bits.size() - 6), 3);
    EXPECT_EQ(Word(bits, bits.size() - 2), 0);
}

TEST(MetaCanvas, SlotsAreTheLowestFreeOnes)
{
    cMetaCanvas canvas;
    EXPECT_EQ(canvas.CreatePen(0, 1, 0), 0);
    EXPECT_EQ(canvas.CreatePen(0, 1, 0), 1);
    EXPECT_EQ(canvas.CreateBrush(0, 0), 2);
    // Leaves a hole at 0, which the font fills; with no hole left, the next brush extends the
    // table to 3.
    canvas.DeleteObject(0);
    EXPECT_EQ(canvas.CreateFont({}), 0);
    EXPECT_EQ(canvas.CreateBrush(0, 0), 3);
    // A pen made in place of the one held takes a new slot and frees the
    // old one.
    uint16_t held = 1;
    // The pen is created before SelectInstead runs, while slot 1 is still taken, so it gets 4.
    canvas.SelectInstead(held, canvas.CreatePen(0, 1, 0));
    EXPECT_EQ(held, 4);
    EXPECT_EQ(canvas.CreatePen(0, 1, 0), 1);
}

TEST(MetaCanvas, TheFrameworksPlayerDrawsWhatWasRecorded)
{
    const std::vector<uint8_t> file = Sample().ToPlaceable({0, 0, 100, 100}, 96);
    cRgbPicture picture;
    std::string why;
    ASSERT_TRUE(RenderPicture(file, picture, why)) << why;
    ASSERT_EQ(picture.width, 102);
    ASSERT_EQ(picture.height, 102);
    // The picture holds red in the high byte, the reverse of the canvas's colours.
    EXPECT_EQ(picture.At(21, 21), 0xFF0000u);
    EXPECT_EQ(picture.At(81, 81), 0x00FF00u);
    // The upper right corner lies in neither shape and stays white.
    EXPECT_EQ(picture.At(81, 21), 0xFFFFFFu);
    EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);
    const std::vector<uint8_t> png = ToPng(picture);
    std::ofstream(testkit::OutputFolder() + "/metacanvas.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// A pen's width is in the picture's units, scaled with it.
TEST(MetaCanvas, PenWidthsAreScaledWithThePicture)
{
    cMetaCanvas canvas;
    canvas.SetMapMode(CanvasMode::kAnisotropic);
    canvas.SetWindowExt(1000, 1000);
    canvas.SelectObject(canvas.CreatePen(CanvasStyle::kPenSolid, 100, 0));
    canvas.MoveTo(100, 500);
    canvas.LineTo(900, 500);
    cRgbPicture picture;
    std::string why;
    ASSERT_TRUE(RenderPicture(canvas.Close().ToPlaceable({0, 0, 1000, 1000}, 1000), picture, why)) << why;
    // 96 pixels for 1000 units: the line is about 10 pixels thick.
    EXPECT_EQ(picture.At(49, 49), 0u);
    // The centre, 500 units, falls near row 48 and half the thickness is 4.8 pixels, so rows 45
    // and 53 lie close inside the edges while 40 and 58 lie clearly outside.
    EXPECT_EQ(picture.At(49, 45), 0u);
    EXPECT_EQ(picture.At(49, 53), 0u);
    EXPECT_EQ(picture.At(49, 40), 0xFFFFFFu);
    EXPECT_EQ(picture.At(49, 58), 0xFFFFFFu);
}

TEST(MetaCanvas, AnOutsideReaderAcceptsThePlaceableFile)
{
    cTestDirectory folder;
    const std::string wmf = (folder.path() / "sample.wmf").string();
    const std::string svg = (folder.path() / "sample.svg").string();
    const std::vector<uint8_t> file = Sample().ToPlaceable({0, 0, 100, 100}, 96);
    std::ofstream(wmf, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Needs wmf2svg on the search path; without it the command's status is not 0 and the test
    // fails.
    ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + wmf + "' 2>/dev/null").c_str()), 0);
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("odd"), std::string::npos);
}

TEST(MetaCanvas, NothingIsRecordedAfterClose)
{
    cMetaCanvas canvas;
    canvas.LineTo(1, 1);
    const cMetafile metafile = canvas.Close();
    canvas.LineTo(2, 2);
    EXPECT_TRUE(canvas.Close().IsEmpty());
    // The header, one LineTo of five words and the end record of three; the later LineTo adds
    // nothing.
    EXPECT_EQ(metafile.GetBits().size(), 18u + 10 + 6);
}

}  // namespace
