// Cursor resources: read within their bytes, refused with the cursor and
// the fault named, and shown over the pane that asks for one.
#include "platform/ksscl/Cursor.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// A cursor resource: the hot spot, then a PNG of the size.
std::vector<uint8_t> CursorBytes(int hotX, int hotY, int width = 32, int height = 32)
{
    // The marked pixel is wrapped into the picture, so a hot spot outside it still makes a valid
    // PNG: 40 in a height of 32 marks row 8, and only the bytes written in front carry the 40.
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(hotX % width, hotY % height, qRgb(0, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Each coordinate takes two bytes, low byte first: 7, 9 becomes 7, 0, 9, 0, and the PNG starts
    // at byte 4.
    std::vector<uint8_t> bytes{uint8_t(hotX), uint8_t(hotX >> 8), uint8_t(hotY), uint8_t(hotY >> 8)};
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

TEST(Cursor, AResourceCursorKeepsItsPictureAndHotSpotAndShowsOverThePane)
{
    cMemoryModule module;
    module.AddData(cCursor::kResourceType, 601, CursorBytes(7, 9, 32, 24));
    cApplication app(&module, &module);
    const cCursor cursor(module, 601);
    EXPECT_EQ(cursor.GetNumber(), 601);
    EXPECT_EQ(cursor.GetHotSpot(), (cPoint{7, 9}));
    EXPECT_EQ(cursor.GetWidth(), 32);
    EXPECT_EQ(cursor.GetHeight(), 24);

    cWindow window;
    auto* pane = new cPane(&window, cRect{0, 0, 60, 40});
    pane->SetPaneCursor(cCursor(cursor));
    const QCursor shown = pane->GetWidget()->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.hotSpot(), QPoint(7, 9));
    EXPECT_EQ(shown.pixmap().size(), QSize(32, 24));
    pane->SetCursorKind(kCursorIBeam);
    EXPECT_EQ(pane->GetWidget()->cursor().shape(), Qt::IBeamCursor) << "a kind replaces the picture";
}

TEST(Cursor, ADamagedCursorIsRefusedNamingItAndTheFault)
{
    const std::vector<uint8_t> good = CursorBytes(3, 3);
    // In the first case x has both its bytes, but y needs bytes 2 and 3 and only byte 2 is there.
    // In the other two the picture is whole and one coordinate lies past the last index, 31.
    const struct {
        std::vector<uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {{7, 0, 9}, "it ends before the hot spot's y (byte 2 of 3)"},
        {CursorBytes(32, 4), "the hot spot 32, 4 lies outside the picture of 32 by 32"},
        {CursorBytes(4, 40), "the hot spot 4, 40 lies outside the picture of 32 by 32"},
    };
    for (const auto& c : cases) {
        cMemoryModule module;
        module.AddData(cCursor::kResourceType, 605, c.bytes);
        try {
            cCursor cursor(module, 605);
            // A cursor that loads is recorded as a failure without ending the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << c.fault << " was taken";
        } catch (const cDamagedResourceException& refused) {
            EXPECT_EQ(refused.What(), std::string("resource 605 of type 1: ") + c.fault);
        }
    }
    // A resource that is missing altogether raises the same exception as a damaged one.
    cMemoryModule empty;
    EXPECT_THROW(cCursor(empty, 605), cDamagedResourceException);
    cMemoryModule noPicture;
    // The hot spot 1, 1 is complete here, so reading gets as far as the picture, and bytes that do
    // not decode raise a different exception.
    noPicture.AddData(cCursor::kResourceType, 605, {1, 0, 1, 0, 'B', 'M'});
    EXPECT_THROW(cCursor(noPicture, 605), cGraphicsException);
}

}  // namespace
