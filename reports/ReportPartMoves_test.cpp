// Parts put in and taken out with the objects of the bands below them.
#include "reports/ReportPartMoves.h"

#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/ShapeObjects.h"
#include "reports/FFPart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Tops(const cGraphicList& layout)
{
    std::vector<int32_t> tops;
    ForEachObject(layout, [&tops](cGraphicObject& object) { tops.push_back(object.GetRect().top); });
    return tops;
}

TEST(ReportPartMoves, ObjectsMoveWithTheBandsBelowAPartPutInOrTakenOut)
{
    // Page header 0-48, record part 48-120, page footer 120-168; an object
    // in each band.
    cFFPartList parts;
    BuildDefaultParts(parts, 24);
    cGraphicList layout;
    for (int32_t top : {10, 48, 130})
        layout.Append(std::make_unique<cBoxObject>(&layout, cDrawAttributes{}, cRect::FromSize(8, top, 40, 10)));

    auto group = std::make_unique<cFFPart>(kPartGroupHeader, cPixelRect{{0, 0, kPartWidth, 40}});
    InsertPartWithObjects(parts, parts.GetInsertPosition(kPartGroupHeader), std::move(group), layout);
    EXPECT_EQ(Tops(layout), (std::vector<int32_t>{10, 88, 170}));
    EXPECT_EQ(parts.At(2)->GetRect().top, 88);

    const std::unique_ptr<cFFPart> removed = RemovePartWithObjects(parts, 1, layout);
    EXPECT_EQ(removed->GetRecord().kind, kPartGroupHeader);
    EXPECT_EQ(Tops(layout), (std::vector<int32_t>{10, 48, 130}));
    EXPECT_EQ(parts.At(1)->GetRect().top, 48);

    // The last part goes and comes without moving anything.
    std::unique_ptr<cFFPart> footer = RemovePartWithObjects(parts, parts.Count() - 1, layout);
    EXPECT_EQ(Tops(layout), (std::vector<int32_t>{10, 48, 130}));
    InsertPartWithObjects(parts, parts.GetInsertPosition(kPartPageFooter), std::move(footer), layout);
    EXPECT_EQ(Tops(layout), (std::vector<int32_t>{10, 48, 130}));
}

}  // namespace
