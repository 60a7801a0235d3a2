// Test helpers of mailing labels: the program's shipped texts and dialog
// templates as the default module, screen pixels of 96 to the inch, and a
// label layout's objects made for a test.
#pragma once

#include "core/Length.h"
#include "core/ProgramTesting.h"
#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "layout/ShapeObjects.h"
#include "platform/kssclutl/Module.h"

#include <gtest/gtest.h>

#include <memory>

namespace labeltest {

class LabelDialogTest : public testing::Test {
protected:
    LabelDialogTest()
    {
        SetScreenResolution(96, 96);
        previousModule_ = SetDefaultModule(resources_.get());
    }
    ~LabelDialogTest() override { SetDefaultModule(previousModule_); }

    // A box on the layout with the slide flags.
    static cGraphicObject* AddBox(cGraphicList& layout, const cRect& rect, uint16_t slide = 0)
    {
        auto box = std::make_unique<cBoxObject>(&layout, cDrawAttributes(), rect);
        box->SetMarker(slide);
        cGraphicObject* added = box.get();
        layout.Append(std::move(box));
        return added;
    }

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
};

}  // namespace labeltest
