// Metafiles: the port's mapping modes, playback of recorded pictures into
// pixels at one and at other scales, damaged bits, record filters and the
// object table, placeable files and metafile pictures on the clipboard.
#include "platform/ksscl/Metafile.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using testkit::MetafileBuilder;

// RGB keeps red in the lowest byte, while QRgb keeps it above green and blue, so these constants
// compare with port pixels or PixelAt, and raw QImage pixels need qRgb.
constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kBlue = RGB(0, 0, 255);
constexpr uint32_t kBlack = RGB(0, 0, 0);
constexpr uint32_t kGreen = RGB(0, 255, 0);

// Each row maps one point as (logical - windowOrg) * viewportExt / windowExt + viewportOrg, per
// axis.
TEST(PortMapping, LogicalPointsAndHeightsFollowTheWindowAndViewport)
{
    cBitmap bitmap(200, 200);
    cPort port(bitmap);
    struct Case {
        uint16_t mode;
        cPoint windowOrg, windowExt, viewportOrg, viewportExt;
        cPoint logical, device;
        int32_t height, deviceHeight;
    };
    // MM_TEXT uses the origins but not the extents: 20 - 10 + 3 = 13. The isotropic row has scales
    // 2 and 4 and takes the smaller for both axes, so 12 becomes 24 and not 48. In the last row
    // the negative window extent turns y upwards, 100 - 30 = 70, yet the height stays positive.
    const Case cases[] = {
        {MM_TEXT, {10, 5}, {7, 7}, {3, 4}, {9, 9}, {20, 20}, {13, 19}, 12, 12},
        {MM_ANISOTROPIC, {0, 0}, {100, 50}, {0, 0}, {200, 200}, {10, 10}, {20, 40}, 12, 48},
        {MM_ANISOTROPIC, {50, 20}, {200, 100}, {10, 0}, {100, 100}, {150, 70}, {60, 50}, 10, 10},
        {MM_ISOTROPIC, {0, 0}, {100, 50}, {0, 0}, {200, 200}, {10, 10}, {20, 20}, 12, 24},
        {MM_ANISOTROPIC, {0, 0}, {100, -100}, {0, 100}, {100, 100}, {10, 30}, {10, 70}, 5, 5},
    };
    for (const Case& c : cases) {
        port.SaveState();
        port.SetMapMode(c.mode);
        port.SetWindowOrg(c.windowOrg);
        port.SetWindowExt(c.windowExt);
        port.SetViewportOrg(c.viewportOrg);
        port.SetViewportExt(c.viewportExt);
        EXPECT_EQ(port.LogicalToDevice(c.logical), c.device) << "mode " << c.mode;
        EXPECT_EQ(port.HeightToDevice(c.height), c.deviceHeight) << "mode " << c.mode;
        // Heights must survive the way back as well, for example 48 / 4 = 12 in the second row.
        EXPECT_EQ(port.HeightFromDevice(c.deviceHeight), c.height) << "mode " << c.mode;
        port.RestoreState();
        // Restoring has to bring back the mode and both origins, or the next row would start from
        // this row's mapping.
        EXPECT_EQ(port.GetMapMode(), MM_TEXT);
        EXPECT_EQ(port.LogicalToDevice({7, 8}), (cPoint{7, 8}));
    }
}

TEST(PortMapping, DrawingLandsOnTheMappedPixels)
{
    cBitmap bitmap(100, 100);
    cPort port(bitmap);
    port.SetMapMode(MM_ANISOTROPIC);
    port.SetWindowExt({10, 10});
    port.SetViewportExt({40, 40});
    // The shift is in device pixels and comes after the mapping. With a scale of 4 the unit square
    // at (1,1) covers x from 1 * 4 + 5 = 9 to 12 and y from 4 to 7; a shift in logical units would
    // have moved it by 20.
    port.MoveOrigin(5, 0);
    port.FillRect(cRect{1, 1, 2, 2}, cColor(kRed));
    // The port reads through the same mapping that it draws with, so logical (1,1) finds device
    // pixel (9,4).
    EXPECT_EQ(port.GetPixel(1, 1), kRed);
    const QImage& image = bitmap.GetQImage();
    EXPECT_EQ(image.pixel(9, 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(12, 7), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(13, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(8, 4), qRgb(255, 255, 255));
}

// A picture with a frame, a filled box, an ellipse, a line and a bitmap in
// a logical space of 100 x 50 units.
cMetafile Sample()
{
    // Objects are selected by slot number, and slots fill in order of creation, so inserting a
    // Create call here renumbers those after it. Several tests below rely on these coordinates and
    // on the box being drawn before the line, the ellipse and the bitmap.
    return MetafileBuilder()
        .SetWindowOrg(0, 0)
        .SetWindowExt(100, 50)
        .CreatePen(5, 0, 0)           // 0: no pen
        .CreateBrush(0, kRed)         // 1
        .SelectObject(0)
        .SelectObject(1)
        .Rectangle(10, 10, 30, 20)
        .CreatePen(0, 1, kBlue)       // 2
        .SelectObject(2)
        .MoveTo(0, 40)
        .LineTo(50, 40)
        .CreateBrush(1, 0)            // 3: hollow
        .SelectObject(3)
        .Ellipse(60, 5, 90, 45)
        .StretchDib(40, 5, 10, 10, {{kGreen, kBlack}, {kBlack, kGreen}})
        .Build();
}

// Takes device pixels of the bitmap, not logical units, and repacks the colour so that it compares
// with the constants above.
uint32_t PixelAt(const cBitmap& bitmap, int x, int y)
{
    const QRgb rgb = bitmap.GetQImage().pixel(x, y);
    return RGB(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

TEST(MetafilePlayback, RecordsDrawWithThePixelRulesAtEveryScale)
{
    struct Expect {
        int x, y;
        uint32_t color;
    };
    struct Case {
        const char* name;
        cRect destination;
        std::vector<Expect> pixels;
    };
    // In the second case a unit is two pixels: the box's corner (10,10) lands on 10 + 20 = 30 and
    // 20 + 20 = 40. Its edges map to 70 and 60, and without a pen the fill ends at 68 and 58. The
    // 2 x 2 bitmap covers 10 units, so each of its pixels is 5 wide in the first case and 10 in
    // the second.
    const Case cases[] = {
        {"one to one",
         {0, 0, 100, 50},
         {{10, 10, kRed}, {28, 18, kRed}, {29, 19, kWhite}, {9, 10, kWhite},  // a pen-less box loses its last row
          {0, 40, kBlue}, {49, 40, kBlue}, {50, 40, kWhite},                   // the line leaves out its end
          {75, 25, kWhite},                                                    // inside the hollow ellipse
          {40, 5, kGreen}, {45, 5, kBlack}, {40, 10, kBlack}, {45, 10, kGreen}, {50, 15, kWhite}}},
        {"twice the size, moved",
         {10, 20, 210, 120},
         {{30, 40, kRed}, {68, 58, kRed}, {70, 60, kWhite}, {29, 40, kWhite}, {60, 100, kBlue}, {60, 110, kWhite},
          {90, 30, kGreen}, {100, 30, kBlack}, {109, 49, kGreen}, {110, 50, kWhite}, {160, 70, kWhite}}},
    };
    for (const Case& c : cases) {
        cBitmap bitmap(220, 130);
        {
            cPort port(bitmap);
            PlayMetafile(port, Sample(), c.destination);
            EXPECT_EQ(port.GetMapMode(), MM_TEXT) << c.name;  // the port's state is kept
        }
        for (const Expect& e : c.pixels)
            EXPECT_EQ(PixelAt(bitmap, e.x, e.y), e.color) << c.name << " at " << e.x << "," << e.y;
        // The ellipse's outline crosses its left edge and its top.
        const cPoint origin = c.destination.TopLeft();
        const int scale = c.destination.Width() / 100;
        // Looks for one blue pixel along a run of 12 units instead of at a fixed spot, so the test
        // doesn't depend on how the curve is rounded.
        const auto inked = [&](int x0, int y0, int dx, int dy) {
            for (int i = 0; i < 12 * scale; ++i)
                if (PixelAt(bitmap, origin.x + x0 * scale + i * dx, origin.y + y0 * scale + i * dy) == kBlue)
                    return true;
            return false;
        };
        // The ellipse spans 60 to 90 and 5 to 45, so its centre is (75,25). The run down x = 60
        // covers rows 19 to 30 and the run along y = 5 covers columns 69 to 80, each around the
        // point where the curve touches its bounds.
        EXPECT_TRUE(inked(60, 19, 0, 1)) << c.name;
        EXPECT_TRUE(inked(69, 5, 1, 0)) << c.name;
        bitmap.GetQImage().save(QString::fromStdString(testkit::OutputFolder() + "/metafile-" +
                                                       (c.destination.left ? "scaled" : "plain") + ".png"));
    }
}

TEST(MetafilePlayback, TextIsDrawnInTheFontAndColourOfTheRecords)
{
    const cMetafile picture = MetafileBuilder()
                                  .CreateFont(-20, "Liberation Sans", 700)
                                  .SelectObject(0)
                                  .SetTextColor(kBlue)
                                  .SetBkMode(TRANSPARENT)
                                  .TextOut(5, 5, "Kestrel")
                                  .Build();
    cBitmap bitmap(120, 40);
    cPort port(bitmap);
    PlayMetafile(port, picture, {0, 0, 120, 40});
    int blue = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb pixel = bitmap.GetQImage().pixel(x, y);
            // Any trace of ink counts here, even a faint smoothed edge, whereas the blue count
            // below takes only nearly solid pixels.
            if (pixel != qRgb(255, 255, 255) && (y < 5 || y > 27 || x < 5))
                ++outside;
            if (qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100)
                ++blue;
        }
    EXPECT_GT(blue, 50);
    EXPECT_EQ(outside, 0);
}

TEST(MetafilePlayback, DamagedBitsAreRefusedAfterWhatCameBefore)
{
    const std::vector<uint8_t> good = Sample().GetBits();
    // The cut takes the end record and the tail of the bitmap record before it, and leaves the
    // drawing records ahead of them whole.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 40);
    std::vector<uint8_t> badHeader = good;
    // Bytes 2 and 3 hold the header's size in 16-bit words, which is 9 for 18 bytes.
    badHeader[2] = 7;
    std::vector<uint8_t> hugeRecord = good;
    // This is the third byte of a little-endian 32-bit size, so it adds 0x7F0000, over eight
    // million words.
    hugeRecord[cMetafile::kHeaderSize + 2] = 0x7F;  // the first record's size reaches far past the end
    EXPECT_TRUE(Sample().IsValid());
    for (const auto& bits : {truncated, badHeader, hugeRecord, std::vector<uint8_t>{1, 2, 3}}) {
        const cMetafile damaged(bits);
        EXPECT_FALSE(damaged.IsValid());
        cBitmap bitmap(100, 50);
        cPort port(bitmap);
        EXPECT_THROW(PlayMetafile(port, damaged, {0, 0, 100, 50}), cGraphicsException);
    }
    cBitmap bitmap(100, 50);
    cPort port(bitmap);
    // Enumerate reports damage by its result, where PlayMetafile throws. Played directly, the port
    // stays in MM_TEXT, so the picture's units are pixels.
    cMetafilePlayback playback(port, {0, 0, 100, 50});
    EXPECT_FALSE(playback.Enumerate(cMetafile(truncated)));
    EXPECT_EQ(PixelAt(bitmap, 10, 10), kRed);  // the box came before the damage
}

TEST(MetafilePlayback, AFilterSeesEveryRecordAndDecidesWhatIsPlayed)
{
    cBitmap bitmap(100, 50);
    cPort port(bitmap);
    cMetafilePlayback playback(port, {0, 0, 100, 50});
    std::vector<uint16_t> seen;
    EXPECT_TRUE(playback.Enumerate(Sample(), [&](cMetafilePlayback& context, const cMetaRecord& record) {
        seen.push_back(record.function);
        // The record keeps its parameters in reverse, y before x, so word 1 is the width and word
        // 0 the height.
        if (record.function == MetaRecord::kSetWindowExt)
            context.SetKeptExtent({record.Int(1), record.Int(0)});
        if (record.function != MetaRecord::kRectangle)
            context.PlayRecord(record);
        // The line is played before the filter says stop, so it shows in the bitmap. Stopping this
        // way is no damage, and Enumerate still answers true.
        return record.function != MetaRecord::kLineTo;
    }));
    EXPECT_EQ(seen.front(), MetaRecord::kSetWindowOrg);
    EXPECT_EQ(seen.back(), MetaRecord::kLineTo);
    EXPECT_EQ(playback.GetKeptExtent(), (cPoint{100, 50}));
    EXPECT_EQ(PixelAt(bitmap, 15, 15), kWhite);  // the box was held back
    EXPECT_EQ(PixelAt(bitmap, 10, 40), kBlue);
    EXPECT_EQ(PixelAt(bitmap, 75, 5), kWhite);  // nothing after the line
}

// Three objects are made but no more than two live at once, so a table of two is enough. The red
// brush must keep slot 1 throughout.
TEST(MetafilePlayback, DeletedObjectsFreeTheirSlotsForTheNextOnes)
{
    // The pen in slot 0 goes; the green brush made next takes its slot.
    const cMetafile picture = MetafileBuilder()
                                  .CreatePen(5, 0, 0)
                                  .CreateBrush(0, kRed)
                                  .SelectObject(0)
                                  .DeleteObject(0)
                                  .CreateBrush(0, kGreen)
                                  .SelectObject(0)
                                  .Rectangle(0, 0, 11, 11)
                                  .SelectObject(1)
                                  .Rectangle(20, 0, 31, 11)
                                  .Build(2);
    cBitmap bitmap(40, 20);
    cPort port(bitmap);
    PlayMetafile(port, picture, {0, 0, 40, 20});
    EXPECT_EQ(PixelAt(bitmap, 5, 5), kGreen);
    EXPECT_EQ(PixelAt(bitmap, 25, 5), kRed);
}

// The palette takes a slot like any other object, which puts the brush in slot 1 and the pen in
// slot 2. Entry 1 is green; blue would mean that the index was read as 0.
TEST(MetafilePlayback, PaletteIndexColoursComeFromTheSelectedPalette)
{
    const cMetafile picture = MetafileBuilder()
                                  .CreatePalette({kBlue, kGreen})
                                  .SelectPalette(0)
                                  .CreateBrush(0, PALETTEINDEX(1))
                                  .CreatePen(5, 0, 0)
                                  .SelectObject(1)
                                  .SelectObject(2)
                                  .Rectangle(0, 0, 11, 11)
                                  .Build();
    cBitmap bitmap(20, 20);
    cPort port(bitmap);
    PlayMetafile(port, picture, {0, 0, 20, 20});
    EXPECT_EQ(PixelAt(bitmap, 5, 5), kGreen);
}

TEST(Metafile, APlaceableFileKeepsItsBoundsAndUnits)
{
    const cMetafile picture = Sample();
    const std::vector<uint8_t> file = picture.ToPlaceable({0, 0, 5292, 2646}, 2540);
    ASSERT_EQ(file.size(), picture.GetBits().size() + cMetafile::kPlaceableHeaderSize);
    // The cast matters: 0x9A shifted by 24 doesn't fit a signed int.
    EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | uint32_t(file[3]) << 24, cMetafile::kPlaceableKey);
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, and is stored in the
    // last two of the 22 bytes.
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= uint16_t(file[i] | file[i + 1] << 8);
    EXPECT_EQ(checksum, uint16_t(file[20] | file[21] << 8));

    cMetafile read;
    cRect bounds;
    uint16_t units = 0;
    ASSERT_TRUE(cMetafile::FromFile(file, read, bounds, units));
    EXPECT_EQ(read, picture);
    EXPECT_EQ(bounds, (cRect{0, 0, 5292, 2646}));
    EXPECT_EQ(units, 2540);
    // units still holds 2540 from the read above, so the zero shows that a plain file resets it.
    ASSERT_TRUE(cMetafile::FromFile(picture.GetBits(), read, bounds, units));
    EXPECT_EQ(units, 0);
    // The right key alone is not enough: these six bytes are shorter than the placeable header.
    EXPECT_FALSE(cMetafile::FromFile({0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, read, bounds, units));
}

TEST(Metafile, APictureOnTheClipboardComesBackWithItsSizeAndABitmapBeside)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    cMetafilePicture picture;
    // 200 * 2540 / 96 is 5291.67, which must round to 5292.
    picture.xExt = PixelsToHimetric(200);
    picture.yExt = PixelsToHimetric(100);
    picture.metafile = Sample();
    clipboard.PutMetafilePicture(picture);
    EXPECT_TRUE(clipboard.IsAvailable(kClipMetafile));
    EXPECT_TRUE(clipboard.IsAvailable(kClipBitmap));

    cMetafilePicture read;
    ASSERT_TRUE(clipboard.GetMetafilePicture(read));
    // The test never sets the mode, so this is what a picture carries unless told otherwise.
    EXPECT_EQ(read.mapMode, MM_ANISOTROPIC);
    EXPECT_EQ(read.xExt, 5292);
    EXPECT_EQ(read.yExt, 2646);
    EXPECT_EQ(read.metafile, picture.metafile);

    cClipBytes png;
    ASSERT_TRUE(clipboard.GetData(kClipBitmap, png));
    const QImage rendering = QImage::fromData(png.data(), int(png.size()), "PNG");
    ASSERT_EQ(rendering.size(), QSize(200, 100));
    // The sample's 100 units fill 200 pixels, so this pixel is logical (15,15), inside the box.
    EXPECT_EQ(rendering.pixel(30, 30), qRgb(255, 0, 0));  // the box at twice the size

    // Two bytes can't hold a header, and the clipboard must refuse such a picture when it is put,
    // not when it is read.
    picture.metafile = cMetafile({1, 0});
    EXPECT_THROW(clipboard.PutMetafilePicture(picture), cGraphicsException);
    // Both ways round to the nearest: 123 pixels give 3254, which is 122.99 pixels, and cutting
    // off the fraction would lose one.
    EXPECT_EQ(HimetricToPixels(PixelsToHimetric(123)), 123);
}

}  // namespace
