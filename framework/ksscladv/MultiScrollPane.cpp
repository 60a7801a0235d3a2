// The multi-scroll pane over the framework's multi-panorama.
#include "framework/ksscladv/MultiScrollPane.h"

#include "platform/win/Constants.h"

// Keeps a list of linked panoramas and hands the first to the base class as its main panorama,
// while later ones are set to follow the bars. The list holds plain pointers, and ScrollLinked
// moves every entry by the same amounts.
cMultiScrollPane::cMultiScrollPane(cView* enclosure, const cRect& frame, cHandler* supervisor)
    : cMultiPanorama(enclosure, frame, supervisor)
{
}

cMultiScrollPane::cMultiScrollPane(cView* enclosure, const cTemplateItem& item) : cMultiPanorama(enclosure, item) {}

cMultiScrollPane::~cMultiScrollPane()
{
    linked_.RemoveAll();
}

void cMultiScrollPane::AddLinked(cPanorama* panorama)
{
    // Tested before the panorama is added, since that is what tells the first from the rest.
    if (linked_.IsEmpty())
        SetMainPanorama(panorama);
    else
        FollowScrollBars(panorama, HasScrollBar(SB_HORZ), HasScrollBar(SB_VERT));
    linked_.Add(panorama);
    UpdateScrollBars();
}

void cMultiScrollPane::ScrollLinked(int32_t dx, int32_t dy)
{
    for (cPanorama* panorama : linked_)
        panorama->ScrollBy(dx, dy, true);
}

void cMultiScrollPane::UpdateScrollBars()
{
    cObject* first = linked_.At(0);
    if (first && first->IsA("cPanorama"))
        SetMainPanorama(static_cast<cPanorama*>(first));
}
