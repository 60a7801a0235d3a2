/*
 * Checks stored pictures at three levels: the bytes of their bodies, the arithmetic that places
 * them, and the pixels they paint. The body tests write a picture, compare it with bytes spelled
 * out by hand, expect shortened bodies to be refused, then read the bytes back and write them
 * again. Damaged bodies are made by changing a byte or a count in a good one. The painting tests
 * draw on a small bitmap and probe single pixels on both sides of each edge that matters. The
 * screen resolution is shared by the tests, so the fixture puts it back after each one.
 */
#include "core/PictureValue.h"

#include "core/Constants.h"
#include "core/MessageException.h"
#include "core/StreamTesting.h"
#include "platform/kssclutl/Exception.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace streamtesting;

// The smallest metafile: its header (memory type, 9 header words, version
// 0x300, 12 words in all, no objects, largest record 3 words) and the end
// record.
const Bytes kMetafile = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

// A packed bitmap at 24 bits per pixel, by default 3 x 2 pixels; `colour`
// gives each pixel's COLORREF, rows counted from the top. A positive height
// stores the rows bottom up.
Bytes PackedBitmap(int32_t width = 3, int32_t height = 2,
                   const std::function<uint32_t(int32_t, int32_t)>& colour = [](int32_t x, int32_t y) {
                       // Red grows with x and green with y, so swapped rows or columns show up:
                       // the pixel at (2, 1) has red 80 and green 7.
                       return uint32_t(x * 40 + y * 0x0700);
                   })
{
    // Three pixels take 9 bytes and are padded to 12. A width of 0 gives a stride of 0 and no
    // pixel bytes, which the damaged-body test uses.
    const uint32_t stride = (uint32_t(width) * 24 + 31) / 32 * 4;
    const int32_t rows = height < 0 ? -height : height;
    Bytes pixels(stride * uint32_t(rows));
    for (int32_t row = 0; row < rows; ++row) {
        // For two rows stored bottom up, the first row in memory is y = 1.
        const int32_t y = height > 0 ? rows - 1 - row : row;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* pixel = &pixels[size_t(row) * stride + size_t(x) * 3];
            // A COLORREF has red in its low byte, while the bitmap stores blue first, so the bytes
            // are turned round here.
            pixel[0] = uint8_t(c >> 16);
            pixel[1] = uint8_t(c >> 8);
            pixel[2] = uint8_t(c);
        }
    }
    return Joined({Le32(40), Le32(uint32_t(width)), Le32(uint32_t(height)), Le16(1), Le16(24), Le32(0),
                   Le32(uint32_t(pixels.size())), Le32(2835), Le32(2835), Le32(0), Le32(0), pixels});
}

// Resets the display after each test.
class Pictures : public testing::Test {
protected:
    // The resolution outlives a test that sets it, and later extents would be worked out from the
    // wrong value.
    void TearDown() override { SetScreenResolution(96, 96); }
};

TEST_F(Pictures, MetafileBodyHoldsTheFrameInLayoutUnitsAndTheBits)
{
    cPersistentMetafile metafile({10, 20, 106, 68}, kMetafile);
    metafile.SetMetafilePict({2540, 1270}, kMapModeAnisotropic);
    // The sixth byte is the version that Write puts first in the body. The frame follows at 32
    // layout units a pixel: 10 becomes 320 and 106 becomes 3392.
    const Bytes bytes = WrittenRoot(metafile);
    EXPECT_EQ(bytes, Joined({{0xF8, 0x2C, 0x01, 0x00, 0x80, 0x02},
                             Le32(320), Le32(640), Le32(3392), Le32(2176),  // the frame
                             Le16(8), Le32(2540), Le32(1270),               // mapping mode and extent
                             Le32(24), kMetafile}));
    ExpectEveryTruncationRefused<cPersistentMetafile>(bytes);

    const auto read = ReadRoot<cPersistentMetafile>(bytes);
    EXPECT_EQ(read->GetFrame(), (cPixelRect{10, 20, 106, 68}));
    EXPECT_EQ(read->GetBits(), kMetafile);
    uint16_t mode = 0;
    cPoint extent;
    read->GetMetafilePict(mode, extent);
    EXPECT_EQ(mode, kMapModeAnisotropic);
    EXPECT_EQ(extent, (cPoint{2540, 1270}));
    // Writing what was read must give the same bytes, so the way from layout units to pixels and
    // back may not lose anything.
    EXPECT_EQ(WrittenRoot(*read), bytes);
}

TEST_F(Pictures, AMetafileWithoutMappingModeTakesItsFrameInHundredthsOfAMillimetre)
{
    // A body of version 1 ends its header after the frame.
    const Bytes version1 = Joined({{0xF8, 0x2C, 0x01, 0x00, 0x80, 0x01},
                                   Le32(0), Le32(0), Le32(3200), Le32(1536), Le32(24), kMetafile});
    // 3200 and 1536 layout units are 100 and 48 pixels. The mode stays 0, so the extents below are
    // derived from the frame.
    const auto read = ReadRoot<cPersistentMetafile>(version1);
    EXPECT_EQ(read->GetFrame(), (cPixelRect{0, 0, 100, 48}));
    struct Case {
        int32_t ppi;
        cPixelRect frame;
        cPoint extent;
    };
    // The second case shows that only the frame's size counts, not its corner: 125 - 5 = 120
    // pixels at 120 per inch are one inch, 2540. An empty frame gives an empty extent.
    const Case cases[] = {
        {96, {0, 0, 100, 48}, {2645, 1270}},  // 100 x 2540 / 96 = 2645.8
        {120, {5, 5, 125, 65}, {2540, 1270}},
        {96, {0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SetScreenResolution(c.ppi, c.ppi);
        cPersistentMetafile metafile(*read);
        metafile.SetFrame(c.frame);
        uint16_t mode = 0;
        cPoint extent;
        metafile.GetMetafilePict(mode, extent);
        EXPECT_EQ(mode, kMapModeAnisotropic);
        EXPECT_EQ(extent, c.extent) << c.ppi;
    }
}

TEST_F(Pictures, BitmapBodyHoldsBothRectanglesTheBitmapAndThePalette)
{
    const Bytes packed = PackedBitmap();
    // The palette is stored beside the packed bitmap and does not have to match it: this one has
    // 24-bit pixels and no colour table.
    cPersistentBitmap bitmap(packed, {{1, 2, 3, 0}, {250, 251, 252, 4}}, {0, 0, 3, 2});
    bitmap.SetSecondRect({-1, -2, 1, 2});
    EXPECT_EQ(bitmap.GetWidth(), 3);
    EXPECT_EQ(bitmap.GetHeight(), 2);
    const Bytes bytes = WrittenRoot(bitmap);
    EXPECT_EQ(bytes, Joined({{0xF8, 0x2B, 0x01, 0x00, 0x80, 0x04},
                             Le32(0), Le32(0), Le32(96), Le32(64),                          // first
                             Le32(uint32_t(-32)), Le32(uint32_t(-64)), Le32(32), Le32(64),  // second
                             Le32(uint32_t(packed.size())), packed,
                             Le32(2), {1, 2, 3, 0, 250, 251, 252, 4}}));
    ExpectEveryTruncationRefused<cPersistentBitmap>(bytes);

    const auto read = ReadRoot<cPersistentBitmap>(bytes);
    EXPECT_EQ(read->GetPackedBitmap(), packed);
    EXPECT_EQ(read->GetPalette(), (std::vector<cPaletteEntry>{{1, 2, 3, 0}, {250, 251, 252, 4}}));
    EXPECT_EQ(read->GetFirstRect(), (cPixelRect{0, 0, 3, 2}));
    EXPECT_EQ(read->GetSecondRect(), (cPixelRect{-1, -2, 1, 2}));
    EXPECT_EQ(WrittenRoot(*read), bytes);

    // The second rectangle is the one part checked here that a copy does not take over.
    const cPersistentBitmap copy(*read);
    EXPECT_EQ(copy.GetFirstRect(), read->GetFirstRect());
    EXPECT_EQ(copy.GetSecondRect(), cPixelRect{});
    EXPECT_EQ(copy.GetPackedBitmap(), packed);
}

TEST_F(Pictures, ABitmapWithoutPaletteWritesCountZeroAndReadsBackWithout)
{
    // The negative height is stored in the header, but the picture reports 1, as the measuring
    // drops the sign.
    const Bytes packed = PackedBitmap(1, -1);  // a top-down bitmap
    const cPersistentBitmap bitmap(packed, {}, {0, 0, 1, 1});
    const Bytes bytes = WrittenRoot(bitmap);
    // With no palette the body ends in its entry count, so the last four bytes are that zero.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Le32(0));
    const auto read = ReadRoot<cPersistentBitmap>(bytes);
    EXPECT_TRUE(read->GetPalette().empty());
    EXPECT_EQ(read->GetHeight(), 1);
}

TEST_F(Pictures, OlderBitmapBodiesAreRefusedWithTheirMessage)
{
    // These bodies stop right after the version byte. The message can only come if the version is
    // refused before the rectangles are read; any other exception would escape the catch and fail
    // the test.
    for (const uint8_t version : {0, 1, 3}) {
        try {
            ReadRoot<cPersistentBitmap>({0xF8, 0x2B, 0x01, 0x00, 0x80, version});
            ADD_FAILURE() << "version " << int(version) << " was read";
        } catch (const cMessageException& refused) {
            EXPECT_EQ(refused.GetNumber(), kMessageOldBitmapBody);
        }
    }
}

TEST_F(Pictures, DamagedPictureBodiesRaiseTheStreamException)
{
    const Bytes head = {0xF8, 0x2B, 0x01, 0x00, 0x80, 0x04};
    // Two rectangles of four 32-bit zeros.
    const Bytes rects(32, 0);
    // Each fault changes one thing in a bitmap that is otherwise accepted: byte 12 is the low byte
    // of the plane count, byte 16 that of the compression, and the shortened one has 63 of the 64
    // bytes its header asks for.
    Bytes badPlanes = PackedBitmap();
    badPlanes[12] = 2;
    Bytes shortPixels = PackedBitmap();
    shortPixels.pop_back();
    Bytes compressed = PackedBitmap();
    compressed[16] = 4;  // a compression no bitmap of the program uses
    // The palette count is written without entries behind it, so any count above zero asks for
    // more than the stream holds.
    const auto bitmapBody = [&](const Bytes& packed, uint32_t paletteCount) {
        return Joined({head, rects, Le32(uint32_t(packed.size())), packed, Le32(paletteCount)});
    };
    Bytes notAMetafile = kMetafile;
    // The header size in words becomes 10 instead of 9.
    notAMetafile[2] = 0x0A;
    struct Case {
        const char* fault;
        Bytes bytes;
    };
    const Case cases[] = {
        {"bitmap with two planes", bitmapBody(badPlanes, 0)},
        {"bitmap short of its pixels", bitmapBody(shortPixels, 0)},
        {"bitmap of unknown compression", bitmapBody(compressed, 0)},
        {"bitmap of no width", bitmapBody(PackedBitmap(0, 2), 0)},
        {"bitmap count beyond the stream", Joined({head, rects, Le32(0xFFFFFFF0)})},
        {"palette beyond 65535 entries", bitmapBody(PackedBitmap(), 0x10000)},
        {"palette beyond the stream", bitmapBody(PackedBitmap(), 0xFFFF)},
        {"metafile of another header size",
         Joined({{0xF8, 0x2C, 0x01, 0x00, 0x80, 0x01}, Bytes(16, 0), Le32(24), notAMetafile})},
        {"metafile count beyond the stream", Joined({{0xF8, 0x2C, 0x01, 0x00, 0x80, 0x01}, Bytes(16, 0), Le32(99)})},
    };
    // Reading through the common base lets one loop take both kinds of picture.
    for (const Case& c : cases)
        EXPECT_THROW(ReadRoot<cPersistentObject>(c.bytes), cStreamException) << c.fault;
    // The same damaged bytes raise a different exception when they come from a caller instead of a
    // stream.
    EXPECT_THROW(cPersistentMetafile({}, notAMetafile), cGraphicsException);
    EXPECT_THROW(cPersistentBitmap(badPlanes, {}, {}), cGraphicsException);
}

// A byte count of zero skips the header checks, so an empty picture is a valid body and not a
// damaged one.
TEST_F(Pictures, EmptyPicturesRoundTrip)
{
    const auto metafile = ReadRoot<cPersistentMetafile>(WrittenRoot(cPersistentMetafile()));
    EXPECT_TRUE(metafile->GetBits().empty());
    const auto bitmap = ReadRoot<cPersistentBitmap>(WrittenRoot(cPersistentBitmap()));
    EXPECT_TRUE(bitmap->GetPackedBitmap().empty());
    EXPECT_EQ(bitmap->GetWidth(), 0);
}

TEST(PictureFit, SizingAndPlacement)
{
    struct Case {
        cPixelRect frame;
        int32_t width;
        int32_t height;
        cPictureFit fit;
        cPixelRect result;
    };
    // A fit lists sizing, horizontal and vertical placement. In the first case the factors are 4
    // and 8, so the picture keeps 100 x 50 and is moved by (400 - 100) / 2 = 150 and (400 - 50) /
    // 2 = 175. A picture larger than its frame gets negative offsets: (100 - 200) / 2 = -50 when
    // centred, -100 at the far side.
    const Case cases[] = {
        {{0, 0, 400, 400}, 100, 50, {1, 1, 1}, {150, 175, 250, 225}},   // fits: own size, centred
        {{0, 0, 200, 200}, 400, 100, {1, 0, 0}, {0, 0, 200, 50}},       // halved by the width
        {{0, 0, 200, 200}, 100, 400, {1, 0, 0}, {0, 0, 50, 200}},       // halved by the height
        {{0, 0, 100, 200}, 100, 50, {1, 0, 0}, {0, 0, 100, 50}},        // as wide as the frame
        {{10, 10, 110, 60}, 0, 30, {1, 1, 1}, {10, 10, 110, 60}},       // no picture: the frame
        {{10, 10, 110, 60}, 30, 30, {2, 2, 2}, {10, 10, 110, 60}},      // stretched
        {{10, 10, 110, 60}, 30, 30, {9, 1, 1}, {10, 10, 110, 60}},      // any other sizing stretches
        {{0, 0, 100, 100}, 200, 150, {0, 1, 1}, {-50, -25, 150, 125}},  // own size overhangs
        {{0, 0, 100, 100}, 200, 150, {0, 2, 2}, {-100, -50, 100, 100}},
        {{0, 0, 10, 10}, 3, 3, {0, 1, 7}, {3, 0, 6, 3}},  // half of 7 is 3; other placements are near
        {{5, 5, 305, 105}, 90, 30, {1, 2, 1}, {215, 40, 305, 70}},
    };
    // The picture starts at (7, 7) in every case, which shows that its position has no influence
    // on the result.
    for (const Case& c : cases)
        EXPECT_EQ(FitPictureInFrame(c.frame, {7, 7, 7 + c.width, 7 + c.height}, c.fit), c.result)
            << c.width << " x " << c.height << " sizing " << c.fit.sizing;
}

TEST_F(Pictures, ThePictureValueOwnsOnePictureAndPlacesItBySize)
{
    const cPictureValue empty;
    EXPECT_EQ(empty.GetKind(), kPictureEmpty);
    EXPECT_EQ(empty.GetSize(), cPixelRect{});

    // The stored rectangle is 4 x 4 on purpose: the size must come from the 40 x 20 pixels.
    const cPictureValue bitmap(std::make_unique<cPersistentBitmap>(PackedBitmap(40, 20), std::vector<cPaletteEntry>{},
                                                                   cPixelRect{5, 5, 9, 9}));
    EXPECT_EQ(bitmap.GetKind(), kPictureBitmap);
    EXPECT_EQ(bitmap.GetSize(), (cPixelRect{0, 0, 40, 20}));
    EXPECT_EQ(bitmap.Place({0, 0, 100, 100}, {}), (cPixelRect{30, 40, 70, 60}));

    cPictureValue metafile(std::make_unique<cPersistentMetafile>(cPixelRect{0, 0, 200, 100}, kMetafile));
    EXPECT_EQ(metafile.GetKind(), kPictureMetafile);
    EXPECT_EQ(metafile.GetSize(), (cPixelRect{0, 0, 200, 100}));
    // The factors are 0.5 and 1, so the picture becomes 100 x 50 and is centred 25 pixels down.
    EXPECT_EQ(metafile.Place({0, 0, 100, 100}, {}), (cPixelRect{0, 25, 100, 75}));

    // A lender takes its picture back before the value goes.
    cPersistentMetafile lent({0, 0, 1, 1}, {});
    // The picture lives on the stack, so Release must run before borrowing is destroyed; otherwise
    // its unique_ptr would delete an object that never came from new.
    cPictureValue borrowing{std::unique_ptr<cPersistentMetafile>(&lent)};
    borrowing.Release();
    EXPECT_EQ(borrowing.GetKind(), kPictureEmpty);
}

TEST_F(Pictures, PaintingCopiesTheBitmapWherePlacedAndNowhereOutsideTheFrame)
{
    constexpr uint32_t kWhite = RGB(255, 255, 255);
    const uint32_t quarters[2][2] = {{RGB(0, 255, 0), RGB(255, 255, 0)}, {RGB(255, 0, 0), RGB(0, 0, 255)}};
    const cPictureValue quartered(std::make_unique<cPersistentBitmap>(
        PackedBitmap(2, 2, [&](int32_t x, int32_t y) { return quarters[y][x]; }), std::vector<cPaletteEntry>{},
        cPixelRect{}));
    cBitmap surface(60, 40);
    cPort port(surface);
    quartered.Paint(port, {10, 10, 30, 30}, {kPictureStretched, kPlacementNear, kPlacementNear});
    struct Probe {
        int32_t x;
        int32_t y;
        uint32_t colour;
    };
    // Each of the 2 x 2 pixels covers 10 x 10 here. The frame's right and bottom edges are
    // exclusive, so 28 still lies in the picture and 30 is outside.
    const Probe stretched[] = {
        {11, 11, quarters[0][0]}, {28, 11, quarters[0][1]}, {11, 28, quarters[1][0]}, {28, 28, quarters[1][1]},
        {9, 9, kWhite},           {30, 30, kWhite},         {30, 11, kWhite},
    };
    for (const Probe& p : stretched)
        EXPECT_EQ(port.GetPixel(p.x, p.y), p.colour) << p.x << ", " << p.y;

    // At its own size and centred, a picture larger than the frame is cut
    // at the frame; the port's clip is back afterwards.
    const cPictureValue red(std::make_unique<cPersistentBitmap>(
        PackedBitmap(40, 40, [](int32_t, int32_t) { return RGB(255, 0, 0); }), std::vector<cPaletteEntry>{},
        cPixelRect{}));
    // Centring 40 pixels in 10 gives an offset of -15, so the picture is placed from (25, 5) to
    // (65, 45), and only the clip keeps it inside the frame.
    red.Paint(port, {40, 20, 50, 30}, {kPictureOwnSize, kPlacementCentre, kPlacementCentre});
    const Probe clipped[] = {{40, 20, RGB(255, 0, 0)}, {49, 29, RGB(255, 0, 0)}, {39, 25, kWhite}, {50, 25, kWhite},
                             {45, 19, kWhite},         {45, 30, kWhite}};
    for (const Probe& p : clipped)
        EXPECT_EQ(port.GetPixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
    // The point (0, 0) lies outside both frames painted so far, so it takes this colour only if
    // the clip was put back.
    port.FillRect({0, 0, 60, 40}, cColor(RGB(1, 2, 3)));
    EXPECT_EQ(port.GetPixel(0, 0), RGB(1, 2, 3));

    // Nothing to draw: an empty value, a metafile without records.
    cPictureValue().Paint(port, {0, 0, 60, 40}, {});
    // This metafile has bytes, so it is really played, but its end record draws nothing.
    cPictureValue(std::make_unique<cPersistentMetafile>(cPixelRect{0, 0, 60, 40}, kMetafile)).Paint(port, {0, 0, 60, 40}, {});
    EXPECT_EQ(port.GetPixel(30, 20), RGB(1, 2, 3));
}

TEST_F(Pictures, PaintingPlaysTheMetafileIntoItsPlace)
{
    // A 100 x 50 picture whose left half is blue, stretched over a 40 x 20
    // frame: the blue ends in the middle, and nothing lands outside.
    const cMetafile drawing = testkit::MetafileBuilder()
                                  .SetMapMode(MM_ANISOTROPIC)
                                  .SetWindowExt(100, 50)
                                  .CreatePen(5, 0, 0)
                                  .SelectObject(0)
                                  .CreateBrush(0, RGB(0, 0, 255))
                                  .SelectObject(1)
                                  .Rectangle(0, 0, 51, 51)
                                  .Build();
    const cPictureValue picture(std::make_unique<cPersistentMetafile>(cPixelRect{0, 0, 100, 50}, drawing.GetBits()));
    cBitmap surface(60, 40);
    cPort port(surface);
    port.FillRect({0, 0, 60, 40}, cColor(RGB(255, 255, 255)));
    // 100 units go onto 40 pixels, so the blue ends at 51 x 0.4 = 20.4 pixels from the left, near
    // x = 30. The probes at 12 and 28 lie before that edge and the one at 40 beyond it.
    picture.Paint(port, {10, 10, 50, 30}, {kPictureStretched, kPlacementNear, kPlacementNear});
    EXPECT_EQ(port.GetPixel(12, 12), RGB(0, 0, 255));
    EXPECT_EQ(port.GetPixel(28, 28), RGB(0, 0, 255));
    EXPECT_EQ(port.GetPixel(40, 20), RGB(255, 255, 255));
    EXPECT_EQ(port.GetPixel(5, 5), RGB(255, 255, 255));
}

}  // namespace
