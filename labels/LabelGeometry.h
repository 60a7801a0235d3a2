// cLabelGeometry: how the labels of a definition lie on the sheet (label
// size, gaps, shape, fill order, copies), saved as stream record 59536 of
// 43 bytes, little-endian:
//   version byte (2; not tested on reading), label width, label height,
//   vertical gap, horizontal gap (IEEE doubles in inches), then the words
//   reserved 1, reserved 2, shape, fill order and copies.
// The lengths' axes are not stored; each keeps its member's axis.
//
// cLabelPrintSettings: the label of the first sheet, counted in fill order
// from 1, at which a print run starts.
#pragma once

#include "core/Length.h"
#include "core/StreamContext.h"
#include "labels/Constants.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>

class cLabelInfo;

class cLabelGeometry : public cObject, public cPersistentObject {
public:
    struct cBlank {};

    // 4.0 x 2.0 inches, no gaps, rectangular, filled across, one copy.
    cLabelGeometry();
    // All lengths 0.0, for the stream factory's read to fill.
    explicit cLabelGeometry(cBlank);
    // The label size, gaps and shape of the type; across, one copy.
    explicit cLabelGeometry(const cLabelInfo& info);
    cLabelGeometry(const cLabelGeometry& other);
    cLabelGeometry& operator=(const cLabelGeometry& other);

    KS_CLASS_IDENTITY(cLabelGeometry, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    void Assign(const cLabelGeometry& source);
    // Takes the label size, gaps and shape; fill order, copies and the
    // reserved words stay.
    void SetFromLabelInfo(const cLabelInfo& info);

    // x the width (or horizontal gap), y the height (or vertical gap).
    cPixelPoint GetPixelSize() const;
    cPixelPoint GetPixelGaps() const;
    void SetPixelSize(const cPixelPoint& size);
    void SetPixelGaps(const cPixelPoint& gaps);

    const cLength& GetWidth() const { return width_; }
    const cLength& GetHeight() const { return height_; }
    const cLength& GetVerticalGap() const { return verticalGap_; }
    const cLength& GetHorizontalGap() const { return horizontalGap_; }
    void SetSize(double widthInches, double heightInches);
    void SetGaps(double verticalInches, double horizontalInches);

    uint16_t GetShape() const { return shape_; }
    void SetShape(uint16_t shape) { shape_ = shape; }
    bool IsOval() const { return shape_ == kLabelShapeOval; }
    uint16_t GetFillOrder() const { return fillOrder_; }
    void SetFillOrder(uint16_t order) { fillOrder_ = order; }
    // At least 1: no copies would leave nothing to lay out pages by.
    uint16_t GetCopies() const { return copies_; }
    void SetCopies(uint16_t copies);
    uint16_t GetReserved1() const { return reserved1_; }
    uint16_t GetReserved2() const { return reserved2_; }

private:
    cLength width_{4.0, kAxisHorizontal};
    cLength height_{2.0, kAxisVertical};
    cLength verticalGap_{0.0, kAxisVertical};
    cLength horizontalGap_{0.0, kAxisHorizontal};
    uint16_t reserved1_ = 0;
    uint16_t reserved2_ = 0;
    uint16_t shape_ = kLabelShapeRectangle;
    uint16_t fillOrder_ = kLabelFillAcross;
    uint16_t copies_ = 1;
};

// Files the geometry's factory under its identifier; done once, also when
// called again.
void RegisterLabelGeometryStreamClass();

struct cLabelPrintSettings {
    uint16_t startPosition = 1;
};
