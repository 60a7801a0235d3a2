/*
 * Checks the order of layout items and the life of their shared pictures. The order test needs no
 * application, while the picture tests install a test application whose resource module they
 * exchange: first one with strings but no bitmaps, then the real resource library. Since the
 * bitmaps are shared by the whole process, the fixture frees them before and after each test.
 */
#include "documents/LayoutItem.h"

#include "core/AppTesting.h"
#include "core/Constants.h"
#include "documents/Constants.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LayoutItem, OrdersByNameWithoutCaseThenByKindPlusKey)
{
    struct Case {
        const char* a;
        uint16_t kindA, keyA;
        const char* b;
        uint16_t kindB, keyB;
        int order;  // the sign of a compared with b
    } cases[] = {
        {"Apple", eng::catalogkind::kFormLayout, 0, "banana", eng::catalogkind::kFormLayout, 0, -1},
        // Case does not count.
        {"apple", eng::catalogkind::kFormLayout, 0, "Apple", eng::catalogkind::kFormLayout, 0, 0},
        {"Sales", eng::catalogkind::kMailingLabel, 0, "Sales", eng::catalogkind::kFreeFormReport, 0, -1},
        // 23 + 0 = 22 + 1
        {"Sales", eng::catalogkind::kColumnarReport, 0, "Sales", eng::catalogkind::kFreeFormReport, 1, 0},
        {"Sales", kKindStoredTextReport, 0, "Sales", eng::catalogkind::kMailingLabel, 40000, -1},  // no 16-bit wrap
        {"Sales", eng::catalogkind::kMailingLabel, 40000, "Sales", kKindStoredTextReport, 0, 1},
    };
    for (const Case& c : cases) {
        const cLayoutItem a(c.a, c.kindA, c.keyA, cOwnerDrawObject::kOwnText, 1);
        const cLayoutItem b(c.b, c.kindB, c.keyB, cOwnerDrawObject::kOwnText, 1);
        // Only the sign is compared, since a name comparison may answer with any positive or
        // negative number.
        const int16_t order = a.Compare(b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << "/" << c.kindA << " vs " << c.b << "/" << c.kindB;
    }
}

// The shared pictures come from the application's resource module.
class LayoutIcons : public testing::Test {
protected:
    void SetUp() override
    {
        // An item made by an earlier test may have left a bitmap, or the given-up state, behind;
        // either would keep this test from trying to load.
        FreeLayoutIcon();
        FreeReportIcon();
        empty.AddString(kDetailGroup, kDetailErrorCaption, "Caption");
        empty.AddString(kDetailGroup, kDetailEmergencyText, "Emergency");
        // This string is what the message box shows when a bitmap is not found, and the test
        // expects its exact text.
        empty.AddString(kMessageGroup, kMessageResourceMissing, "A resource is missing.");
        services.resources = &empty;
        CreateMemoryReserve(&services);
    }
    void TearDown() override
    {
        FreeMemoryReserve();
        FreeLayoutIcon();
        FreeReportIcon();
    }

    cMemoryModule empty;
    cTestApp services;
};

TEST_F(LayoutIcons, AMissingPictureIsReportedOnceAndItemsGoWithoutUntilItIsFreed)
{
    cBoxRecorder boxes(&services);
    const cLayoutItem first("One", 0, 1);
    // The first item has used up both attempts, so this one gets no picture without trying again
    // and adds no second box.
    const cLayoutItem second("Two", 0, 1);
    EXPECT_EQ(first.GetPicture(), nullptr);
    EXPECT_EQ(second.GetPicture(), nullptr);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"A resource is missing."});

    std::string error;
    const auto library = cResourceLibrary::Load("KSWinRes.dll", error);
    ASSERT_TRUE(library) << error;
    services.resources = library.get();
    // A module that holds the bitmap is now in place, but the given-up state still blocks the
    // loading.
    const cLayoutItem stillWithout("Three", 0, 1);
    EXPECT_EQ(stillWithout.GetPicture(), nullptr) << "given up until freed";
    FreeLayoutIcon();
    const cLayoutItem with("Four", 0, 1);
    ASSERT_NE(with.GetPicture(), nullptr);
    EXPECT_EQ(with.GetPicture(), CreateLayoutIcon()) << "one bitmap for all form items";
    EXPECT_EQ(with.GetPicture()->GetImageCount(), 1);
    EXPECT_EQ(with.GetPicture()->GetWidth(), 16);
    // Still the one box from the start: neither the item without a picture nor the successful load
    // added another.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // The library is a local of this test and is gone before TearDown runs, so the application is
    // pointed back at the fixture's module and the bitmap is freed here.
    services.resources = &empty;
    FreeLayoutIcon();
}

}  // namespace
