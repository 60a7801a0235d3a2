// Test support of the users' paths through form design: the sample
// opened in mode 2, its designer, layout and design surface, and a drag
// with the mouse on the surface.
#pragma once

#include "layout/DesignDoc.h"
#include "layout/DesignPanorama.h"
#include "layout/GraphicList.h"
#include "records/SamplePathTesting.h"

namespace rectest {

class DesignerPathTest : public SamplePathTest {
protected:
    void EnterDesign()
    {
        OpenSample();
        Choose(kCmdModeBase + kModeFormDesign);
        ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
        testkit::Pump();
    }
    cDesignDoc& Designer() const { return dynamic_cast<cDesignDoc&>(*Current()->GetModeDocument()); }
    cGraphicList& Layout() const { return *Designer().GetLayoutList(); }
    const cDesignPanorama& Surface() const { return *Designer().GetSurface(); }
    // A drag on the surface with the button held, in steps.
    void Drag(cPoint from, cPoint to, uint16_t flags = 0) const
    {
        testkit::MousePress(Surface(), from, flags);
        testkit::MouseMove(Surface(), {(from.x + to.x) / 2, (from.y + to.y) / 2}, flags);
        testkit::MouseMove(Surface(), to, flags);
        testkit::MouseRelease(Surface(), to, flags);
        testkit::Pump();
    }
};

}  // namespace rectest
