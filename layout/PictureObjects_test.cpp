// The picture objects: what they own, what a copy owns, and a frame without
// a picture.
#include "layout/PictureObjects.h"

#include "core/PictureValue.h"
#include "layout/LayoutTesting.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"

#include <gtest/gtest.h>

namespace layouttest {
namespace {

// Checks what the two picture kinds set up at construction, who owns a picture after SetPicture
// and Duplicate, and what reaches the surface when they draw. RedBitmap supplies a picture of one
// colour, two pixels wide, so any pixel sampled inside the stretched area must be red. The drawing
// tests share a fixture with a small bitmap and a port on it, and tell frame from content by
// sampling one pixel of each.
cPictureBytes RedBitmap()
{
    const uint32_t red = RGB(255, 0, 0);
    return PackedBitmap(red, red, red, red);
}

TEST(PictureObjects, TheKindsStartWithoutPenAndTheMetafileWithoutFill)
{
    const cMetafilePictureObject metafile(nullptr, cDrawAttributes(), {0, 0, 10, 10});
    const cBitmapPictureObject bitmap(nullptr, cDrawAttributes(), {0, 0, 10, 10});
    EXPECT_TRUE(metafile.IsKind(cObjectKind::MetafilePicture));
    EXPECT_TRUE(bitmap.IsKind(cObjectKind::BitmapPicture));
    EXPECT_EQ(metafile.GetPenStyle(), 0);
    EXPECT_EQ(metafile.GetFillPattern(), 0);
    EXPECT_EQ(bitmap.GetPenStyle(), 0);
    // The bitmap kind clears only its pen, so the fill is still the one from the attributes.
    EXPECT_EQ(bitmap.GetFillPattern(), cDrawAttributes().fillPattern);
    EXPECT_EQ(metafile.GetPicture(), nullptr);
}

TEST(PictureObjects, SettingAPictureGivesBackTheOldOne)
{
    cBitmapPictureObject object(nullptr, cDrawAttributes(), {0, 0, 10, 10});
    auto first = std::make_unique<cPersistentBitmap>(RedBitmap(), std::vector<cPaletteEntry>{}, cPixelRect{});
    // Keeps the bare address, since first is empty after the move; it is used for comparison only.
    const cPersistentBitmap* held = first.get();
    EXPECT_EQ(object.SetPicture(std::move(first)), nullptr);
    EXPECT_EQ(object.GetPicture(), held);
    const std::unique_ptr<cPersistentBitmap> old = object.SetPicture(nullptr);
    EXPECT_EQ(old.get(), held);
    EXPECT_EQ(object.GetPicture(), nullptr);
}

TEST(PictureObjects, ADuplicateOwnsACopyOfThePicture)
{
    // Declared before the object so that the owner outlives it.
    cGraphicList list;
    cBitmapPictureObject object(&list, cDrawAttributes(), {0, 0, 10, 10});
    object.SetPicture(std::make_unique<cPersistentBitmap>(RedBitmap(), std::vector<cPaletteEntry>{}, cPixelRect{}));
    std::unique_ptr<cGraphicObject> copy = object.Duplicate();
    const auto* copied = dynamic_cast<const cBitmapPictureObject*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetPicture(), nullptr);
    // Different addresses with equal bytes show a real copy and not a shared picture.
    EXPECT_NE(copied->GetPicture(), object.GetPicture());
    EXPECT_EQ(copied->GetPicture()->GetPackedBitmap(), object.GetPicture()->GetPackedBitmap());
    // The copy goes first; if it shared its picture with the original, the width below would be
    // read from a destroyed one.
    copy.reset();
    EXPECT_EQ(object.GetPicture()->GetWidth(), 2);
}

class PictureDrawing : public LayoutTest {
protected:
    // The surface comes before the port because members are built in order and destroyed in
    // reverse, so the port never outlives its bitmap.
    cBitmap surface{100, 80};
    cPort port{surface};
};

TEST_F(PictureDrawing, ABitmapIsStretchedOverItsFrame)
{
    cDrawAttributes attributes;
    attributes.penStyle = kPenSolid;
    cBitmapPictureObject object(nullptr, attributes, {10, 10, 90, 70});
    // Needed although the attributes already ask for a solid pen: the constructor resets the pen
    // style to none.
    object.SetPenStyle(kPenSolid);
    object.SetPicture(std::make_unique<cPersistentBitmap>(RedBitmap(), std::vector<cPaletteEntry>{}, cPixelRect{}));
    object.Draw(port);
    // (50, 40) is the centre of the frame, while x = 10 is its left edge, where the outline lies
    // over the picture.
    EXPECT_EQ(port.GetPixel(50, 40), RGB(255, 0, 0));
    EXPECT_EQ(port.GetPixel(10, 40), RGB(0, 0, 0)) << "framed by its pen";
}

TEST_F(PictureDrawing, AReadPictureObjectWithoutAPictureDrawsOnlyItsFrame)
{
    RegisterLayoutStreamClasses();
    cMetafilePictureObject object(nullptr, cDrawAttributes(), {10, 10, 90, 70});
    object.SetPenStyle(kPenSolid);
    const std::unique_ptr<cGraphicObject> read = RoundTrip<cGraphicObject>(object);
    ASSERT_NE(read, nullptr);
    // The null picture was written as a null reference and must come back as null, not as an empty
    // picture.
    EXPECT_EQ(static_cast<cMetafilePictureObject*>(read.get())->GetPicture(), nullptr);
    read->Draw(port);
    EXPECT_EQ(port.GetPixel(10, 40), RGB(0, 0, 0));
    // The metafile kind has no fill pattern, so the middle keeps the white of the surface.
    EXPECT_EQ(port.GetPixel(50, 40), RGB(255, 255, 255));
}

}  // namespace
}  // namespace layouttest
