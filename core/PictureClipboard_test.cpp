// Stored pictures through the clipboard: a bitmap picture goes out as the
// clipboard's bitmap and comes back as a packed bitmap of the same pixels,
// a metafile picture keeps its records and extent, and a clipboard without
// a picture gives none.
#include "core/PictureClipboard.h"

#include "core/Constants.h"
#include "core/StreamTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/kssclutl/Exception.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

using namespace streamtesting;

std::vector<uint32_t> PixelsOf(const cPersistentBitmap& picture)
{
    return testkit::PixelsOf(picture.MakeDrawable());
}

// A packed bitmap of 3 x 2 pixels at 8 bits with a colour table of four
// entries, rows stored bottom up: the pixels start after the table.
cPersistentBitmap PalettedBitmap()
{
    const Bytes table = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};  // red, green, blue, white
    const Bytes rows = {2, 3, 0, 0, 0, 1, 2, 0};  // bottom row: blue white red; top row: red green blue
    return cPersistentBitmap(Joined({Le32(40), Le32(3), Le32(2), Le16(1), Le16(8), Le32(0), Le32(8), Le32(0),
                                     Le32(0), Le32(4), Le32(0), table, rows}),
                             {}, cPixelRect{});
}

TEST(PictureClipboard, ABitmapPictureComesBackAsAPackedBitmapOfTheSamePixels)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    const cPersistentBitmap original = PalettedBitmap();
    ASSERT_EQ(PixelsOf(original), (std::vector<uint32_t>{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                          RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 0, 0)}));
    PutClipboardPicture(clipboard, cPictureValue(std::make_unique<cPersistentBitmap>(original)));
    EXPECT_TRUE(clipboard.IsAvailable(kClipBitmap));
    EXPECT_FALSE(clipboard.IsAvailable(kClipMetafile));
    EXPECT_TRUE(HasClipboardPicture(clipboard));

    const cPictureValue pasted = GetClipboardPicture(clipboard);
    ASSERT_EQ(pasted.GetKind(), kPictureBitmap);
    EXPECT_EQ(PixelsOf(*pasted.GetBitmap()), PixelsOf(original));
    EXPECT_EQ(pasted.GetSize(), (cPixelRect{0, 0, 3, 2}));
    // The stored form is a packed bitmap the picture's own checks take.
    const cPersistentBitmap reread(pasted.GetBitmap()->GetPackedBitmap(), {}, cPixelRect{});
    EXPECT_EQ(reread.GetWidth(), 3);
    EXPECT_EQ(reread.GetHeight(), 2);
}

TEST(PictureClipboard, AMetafilePictureKeepsItsRecordsAndExtentAndComesFirst)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    const cMetafile drawn = testkit::MetafileBuilder().SetWindowExt(100, 50).Rectangle(5, 5, 95, 45).Build();
    auto stored = std::make_unique<cPersistentMetafile>(cPixelRect{0, 0, 40, 20}, drawn.GetBits());
    stored->SetMetafilePict({2000, 1000}, 8);
    PutClipboardPicture(clipboard, cPictureValue(std::move(stored)));
    // The clipboard renders a bitmap beside it; the metafile is read first.
    EXPECT_TRUE(clipboard.IsAvailable(kClipBitmap));
    const cPictureValue pasted = GetClipboardPicture(clipboard);
    ASSERT_EQ(pasted.GetKind(), kPictureMetafile);
    EXPECT_EQ(pasted.GetMetafile()->GetBits(), drawn.GetBits());
    uint16_t mode = 0;
    cPoint extent;
    pasted.GetMetafile()->GetMetafilePict(mode, extent);
    EXPECT_EQ(mode, 8);
    EXPECT_EQ(extent, (cPoint{2000, 1000}));
    EXPECT_EQ(pasted.GetSize().Width(), HimetricToPixels(2000));
}

TEST(PictureClipboard, WithoutAPictureThereIsNothingToPasteAndAnEmptyValueChangesNothing)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    clipboard.PutText("words");
    PutClipboardPicture(clipboard, cPictureValue());
    EXPECT_EQ(clipboard.GetText().Bytes(), "words");
    EXPECT_FALSE(HasClipboardPicture(clipboard));
    EXPECT_EQ(GetClipboardPicture(clipboard).GetKind(), kPictureEmpty);
    // Bytes under the bitmap's type that are no picture are refused.
    clipboard.PutData(kClipBitmap, {1, 2, 3});
    EXPECT_THROW(GetClipboardPicture(clipboard), cGraphicsException);
}

}  // namespace
