// The plain shapes of a layout: the box (kind 0), the rounded box (kind 1,
// corners 15 x 15), the oval (kind 2) and the line (kind 3). The box is also
// the base of the text, field label, picture and button kinds.
//
// A line keeps its two end points; its defining rectangle is always their
// normalised rectangle, so each point sits on one corner of it, and resizing
// keeps each point on the corner (the diagonal) it had. A line is hit
// within 7 pixels of it: its region is a six-cornered band around it.
//
// Records: the box, rounded box and oval write the base record 0xFC16
// unchanged under 0xFC14, 0xFC13 and 0xFC12; the line (0xFC11) writes its
// version byte, the base record, then its start and end point in layout
// units (x, y, 32-bit each).
#pragma once

#include "layout/GraphicObject.h"

class cBoxObject : public cGraphicObject {
public:
    cBoxObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cBoxObject(cStreamBlank blank) : cGraphicObject(blank) {}

    KS_CLASS_IDENTITY(cBoxObject, cGraphicObject)
    uint16_t GetStreamId() const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    std::unique_ptr<cRegion> GetRegion() const override;
    void DrawShape(cPort& port) override;
    // The second corner goes to the point; EndCreateDrag normalises.
    void SetEndPoint(cPoint point) override;
};

class cRoundBoxObject : public cBoxObject {
public:
    cRoundBoxObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cRoundBoxObject(cStreamBlank blank) : cBoxObject(blank) {}

    KS_CLASS_IDENTITY(cRoundBoxObject, cBoxObject)
    uint16_t GetStreamId() const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    std::unique_ptr<cRegion> GetRegion() const override;
    void DrawShape(cPort& port) override;
};

class cOvalObject : public cBoxObject {
public:
    cOvalObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cOvalObject(cStreamBlank blank) : cBoxObject(blank) {}

    KS_CLASS_IDENTITY(cOvalObject, cBoxObject)
    uint16_t GetStreamId() const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    std::unique_ptr<cRegion> GetRegion() const override;
    void DrawShape(cPort& port) override;
};

class cLineObject : public cGraphicObject {
public:
    cLineObject(cGraphicList* owner, const cDrawAttributes& attributes, cPoint start, cPoint end);
    explicit cLineObject(cStreamBlank blank) : cGraphicObject(blank) {}

    KS_CLASS_IDENTITY(cLineObject, cGraphicObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    // Also saves both points.
    void SaveRect() override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    std::unique_ptr<cRegion> GetRegion() const override;
    // Whether the band around the line meets the rectangle; the band
    // reaches past the line's bounds.
    bool IntersectsRect(const cRect& rect) const override;
    void DrawShape(cPort& port) override;
    // One handle on each end point.
    void DrawHandles(cPort& port) override;
    void MoveBy(cPoint delta) override;
    void Rotate(bool counterClockwise, cPoint centre = kDefaultCentre) override;
    void ScaleFromHandle(double xFactor, double yFactor, uint16_t handle) override;
    // The number of the corner the end point in whose square the point
    // lies occupies, 0 for none.
    uint16_t HitHandle(cPoint point) const override;
    // The end point goes to the point.
    void SetEndPoint(cPoint point) override;
    // The points go to the new rectangle's corners on their diagonal.
    void SetRectAndUpdate(const cRect& rect, uint16_t handle) override;
    // Swaps the ends when the drag starts at the start point, so the
    // dragged end is always the end point.
    void BeginScaleDrag(cPort& port, cPoint point) override;

    cPoint GetStartPoint() const { return start_; }
    cPoint GetEndPoint() const { return end_; }
    // Stores the start point; nothing is recomputed.
    void SetStartPoint(cPoint point) { start_ = point; }

private:
    // The rectangle of the two points, normalised.
    void FitRectToPoints();
    // The corner (1 to 4) of the defining rectangle that one end of the
    // line is on, the rectangle being the ends' own: tested in the order 1,
    // 3, 4, 2, so a flat line's ends lie on 1 and 3.
    static uint16_t CornerOf(cPoint point, cPoint other);

    cPoint start_;
    cPoint end_;
    cPoint savedStart_;
    cPoint savedEnd_;
};
