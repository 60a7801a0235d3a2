// A multi-panorama whose scroll bars move several panoramas together. The
// first panorama linked is the main one, which the bars follow; the others
// scroll with the bars. The linked panoramas are not owned: destroying the
// pane leaves them alive.
#pragma once

#include "platform/ksscl/Panorama.h"
#include "platform/kssclutl/Collection.h"

#include <cstdint>

class cMultiScrollPane : public cMultiPanorama {
public:
    cMultiScrollPane(cView* enclosure, const cRect& frame, cHandler* supervisor = nullptr);
    cMultiScrollPane(cView* enclosure, const cTemplateItem& item);
    ~cMultiScrollPane() override;

    KS_CLASS_IDENTITY(cMultiScrollPane, cMultiPanorama)

    void AddLinked(cPanorama* panorama);
    const cCollection<cPanorama>& GetLinked() const { return linked_; }
    // Scrolls every linked panorama by the amounts, drawing them again.
    void ScrollLinked(int32_t dx, int32_t dy);
    // Connects the bars to the first linked panorama.
    void UpdateScrollBars();

private:
    cCollection<cPanorama> linked_;
};
