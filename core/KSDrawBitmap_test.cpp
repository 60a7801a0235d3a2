// The bitmap item keeps the dialogs' face grey visible through its picture:
// merged in over that grey, laid over any other background.
#include "core/KSDrawBitmap.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr uint32_t kWhite = RGB(255, 255, 255);
constexpr uint32_t kBlack = RGB(0, 0, 0);

// The raster operations explain the expected colours. MERGEPAINT combines the inverted picture
// with the background by OR: black becomes white, and white adds nothing, so the grey stays.
// SRCAND combines the two by AND: black stays black, and white leaves the white background.
TEST(KSDrawBitmap, MergesItsPictureIntoFaceGreyAndLaysItOverAnyOtherBackground)
{
    cMemoryModule module;
    cApplication application(&module, &module);
    cWindow window;
    window.Create(0, cRect::FromSize(0, 0, 100, 100));
    struct Case {
        const char* name;
        uint32_t background;
        uint32_t black;  // where the picture is black
        uint32_t white;  // where it is white
    };
    const uint32_t grey = cColor::PaletteEntry(kPaletteFaceGrey);
    for (const Case& c : {Case{"face grey", PALETTEINDEX(kPaletteFaceGrey), kWhite, grey},
                          Case{"white", PALETTEINDEX(kPaletteWindow), kBlack, kWhite}}) {
        SCOPED_TRACE(c.name);
        auto picture = std::make_unique<cBitmap>(8, 8);
        {
            // Columns 4 to 7 are painted black, columns 0 to 3 are left as they were. The inner
            // scope closes the port before the picture is moved into the item.
            cPort paint(*picture);
            paint.FillRect(cRect::FromSize(4, 0, 4, 8), cColor(kBlack));
        }
        auto* item = new cKSDrawBitmap(&window, cRect::FromSize(10, 10, 20, 20), std::move(picture));
        item->SetBackground(c.background);
        item->Refresh();
        {
            cPort port(*item);
            // Coordinates count from the item's own corner: column 5 is in the black half, column
            // 1 in the other.
            EXPECT_EQ(port.GetPixel(5, 3), c.black);
            EXPECT_EQ(port.GetPixel(1, 3), c.white);
        }
        delete item;
    }
}

}  // namespace
