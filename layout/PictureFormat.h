// cPictureFormat: how a picture is laid into its frame: at its own size,
// shrunk to fit (never enlarged) or stretched over the frame (sizing 0, 1,
// anything else), and where it sits when it does not fill the frame
// (placements 0 near, 1 centred, 2 far, others near). The option flag is
// the picture-format dialog's and not used in placing. A new format shrinks
// to fit and centres.
//
// Record 0xEC7D: version byte (1), then sizing, horizontal placement,
// vertical placement and option flag (16-bit each). A display field writes
// the same body inline in its own record.
#pragma once

#include "core/PictureValue.h"
#include "core/StreamContext.h"
#include "layout/LinkedList.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>

class cPictureFormat : public cObject, public cPersistentObject {
public:
    cPictureFormat() = default;
    explicit cPictureFormat(cStreamBlank) {}

    KS_CLASS_IDENTITY(cPictureFormat, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // The placement the picture painter takes.
    cPictureFit ToFit() const { return {sizing, horizontal, vertical}; }

    bool operator==(const cPictureFormat& other) const
    {
        return sizing == other.sizing && horizontal == other.horizontal && vertical == other.vertical &&
               option == other.option;
    }

    uint16_t sizing = kPictureScaledToFit;
    uint16_t horizontal = kPlacementCentre;
    uint16_t vertical = kPlacementCentre;
    uint16_t option = 0;
};

// Where a picture of the picture rectangle's size goes in the frame by the
// format (FitPictureInFrame of the picture painter).
cRect FitPictureInFrame(const cRect& frame, const cRect& picture, const cPictureFormat& format);
