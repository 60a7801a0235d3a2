// cLabelContent: what a label run shows, as the label pages see it: how
// many records the run has and how one label of one of them is drawn. The
// pages (cLabelPrintDoc) place the labels and leave their content to it, so
// that a run of records, a preview's sample and a test all draw through the
// same pages.
#pragma once

#include "platform/ksscl/Geometry.h"

#include <cstdint>

class cPort;

class cLabelContent {
public:
    virtual ~cLabelContent() = default;

    virtual uint32_t CountRecords() = 0;
    // Draws the copy (from 0) of the record (from 0) in the cell, the port
    // clipped to it.
    virtual void DrawLabel(cPort& port, const cRect& cell, uint32_t record, uint16_t copy) = 0;
};
