// cGraphicObject: the base of every object placed on a form, label or
// report layout. It is a node of its owner's object list and holds what all
// kinds share: pen and fill attributes, the defining rectangle with the
// bounds derived from it and the rectangle saved when a move or resize
// begins, a flag word and a kind code. It draws with its attributes, shows
// selection handles and a marker, answers hit tests, moves, turns by
// quarter turns and resizes in proportion, and drives the outline feedback
// of drags. The kinds override what differs.
//
// Geometry is in pixels of the design surface in memory and in layout
// units (Length.h) in the record. The bounds are the defining rectangle
// normalised and grown by half the pen width on every side.
//
// Drawing goes to the port the caller gives: the view's while it paints,
// an off-screen or printer port otherwise. Outline mode (flag 0x0080) draws
// only an exclusive-or outline, so drawing it twice takes it away; a drag
// draws Begin, then each Track erases the last outline and draws the next,
// and End erases it.
//
// Record 0xFC16: version byte (1), then 34 bytes: pen colour (32-bit), pen
// style, pen width, fill colour (32-bit), fill pattern, the rectangle in
// layout units (4 x 32-bit), the flag word and the kind (16-bit each). The
// box, rounded box and oval write exactly this record; kinds with fields of
// their own write their version byte, this whole record, then their fields.
#pragma once

#include "layout/Constants.h"
#include "layout/DrawAttributes.h"
#include "layout/LinkedList.h"
#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/Region.h"

#include <cstdint>
#include <memory>

class cCommandState;
class cFont;
class cFontDescriptor;
class cGraphicList;
class cPort;
class cString;

class cGraphicObject : public cListNode {
public:
    // Kind 14, both colours black, all rectangles zero, unlocked, unmarked,
    // not in outline mode, not selected, with the attributes.
    cGraphicObject(cGraphicList* owner, const cDrawAttributes& attributes);
    explicit cGraphicObject(cStreamBlank blank);

    KS_CLASS_IDENTITY(cGraphicObject, cListNode)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    // The inserted object takes this one's owner first.
    void LinkAfter(cListNode* node) override;

    // ---- Kind and owner ---------------------------------------------------

    bool IsKind(cObjectKind kind) const { return kind_ == uint16_t(kind); }
    uint16_t GetKind() const { return kind_; }
    cGraphicList* GetOwner() const { return owner_; }
    virtual void SetOwner(cGraphicList* owner);
    uint16_t GetOwnerWord() const { return ownerWord_; }
    void SetOwnerWord(uint16_t word) { ownerWord_ = word; }

    // ---- Flags ------------------------------------------------------------

    uint16_t GetFlags() const { return flags_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }
    virtual void SetEditing() { flags_ |= kFlagEditing; }
    virtual void ClearEditing(uint16_t keepSelection = 0);
    bool IsEditing() const { return flags_ & kFlagEditing; }
    bool IsHidden() const { return flags_ & kFlagHidden; }
    void Hide() { flags_ |= kFlagHidden; }
    void Show() { flags_ &= ~kFlagHidden; }
    bool IsLocked() const { return flags_ & kFlagLocked; }
    virtual void Lock() { flags_ |= kFlagLocked; }
    virtual void Unlock() { flags_ &= ~kFlagLocked; }
    bool IsOutlineMode() const { return flags_ & kFlagOutline; }
    virtual void SetOutlineMode() { flags_ |= kFlagOutline; }
    virtual void ClearOutlineMode() { flags_ &= ~kFlagOutline; }
    void SetFlag0010() { flags_ |= kFlagMark0010; }
    void ClearFlag0010() { flags_ &= ~kFlagMark0010; }
    bool HasFlag0010() const { return flags_ & kFlagMark0010; }
    void SetFlag0040() { flags_ |= kFlagMark0040; }
    void SetFlag0100() { flags_ |= kFlagMark0100; }
    void ClearFlag0100() { flags_ &= ~kFlagMark0100; }
    bool HasFlag0100() const { return flags_ & kFlagMark0100; }
    void SetFlag0200() { flags_ |= kFlagMark0200; }
    void ClearFlag0200() { flags_ &= ~kFlagMark0200; }
    bool HasFlag0200() const { return flags_ & kFlagMark0200; }
    // The selection bit of the owner's current mode.
    virtual void Select();
    virtual void Deselect();
    bool IsSelected() const { return flags_ & SelectionBit(); }
    // Deselects a visible selected object, selects any other.
    void ToggleSelection();
    // Bits 0, 1 and 2 of the argument become the marker bits.
    void SetMarker(uint16_t bits);
    uint16_t GetMarkerIndex() const { return uint16_t((flags_ & kFlagMarkers) >> 12); }

    // ---- Geometry ---------------------------------------------------------

    const cRect& GetRect() const { return rect_; }
    // Stores the defining rectangle as it is.
    virtual void SetRect(const cRect& rect) { rect_ = rect; }
    // The area it occupies: the bounds for most kinds.
    virtual cRect GetBounds() const { return bounds_; }
    // Whether the area it occupies meets the rectangle (edges touching
    // count): what is drawn for an area.
    virtual bool MeetsRect(const cRect& rect) const;
    void SetBounds(const cRect& bounds) { bounds_ = bounds; }
    const cRect& GetSavedRect() const { return saved_; }
    virtual void SaveRect() { saved_ = rect_; }
    virtual void ComputeBounds();
    // Left above right and top above bottom.
    void Normalise();
    // SetRect, Normalise, ComputeBounds (the handle is for lines).
    virtual void SetRectAndUpdate(const cRect& rect, uint16_t handle);
    virtual void MoveBy(cPoint delta);
    // A quarter turn about the centre (the middle of the rectangle when
    // both its coordinates are -1), counter-clockwise on the screen when
    // asked, else clockwise.
    static constexpr cPoint kDefaultCentre{-1, -1};
    virtual void Rotate(bool counterClockwise, cPoint centre = kDefaultCentre);
    // Resizes the saved rectangle by the factors keeping the corner
    // opposite the handle (1 top-left, 2 top-right, 3 bottom-right, 4
    // bottom-left) where it is.
    virtual void ScaleFromHandle(double xFactor, double yFactor, uint16_t handle);
    // Moves the second corner while the object is being drawn.
    virtual void SetEndPoint(cPoint) {}
    // 1 to 4 for the handle square that holds the point, 0 for none.
    virtual uint16_t HitHandle(cPoint point) const;
    // Whether the object's region meets the rectangle (grown by one pixel
    // to the right and down).
    virtual bool IntersectsRect(const cRect& rect) const;
    // The region a hit is tested against, or none.
    virtual std::unique_ptr<cRegion> GetRegion() const { return nullptr; }
    // A thin object's rectangle widened to one pixel either side, or none.
    std::unique_ptr<cRegion> GetHitRegion() const;

    // ---- Drawing ----------------------------------------------------------

    // Nothing when hidden; the outline in outline mode; else the shape with
    // the attributes and the marker.
    virtual void Draw(cPort& port);
    // The kind's shape with the pen and brush already chosen.
    virtual void DrawShape(cPort&) {}
    virtual void DrawMarker(cPort& port);
    // The four handles at the bounds' corners, inverted.
    virtual void DrawHandles(cPort& port);
    // Drag feedback, drawn in outline mode (which the caller sets and
    // clears). The move pair offsets by the point less the port's origin.
    void BeginCreateDrag(cPort& port) { DrawDragFeedback(port); }
    void DrawDragFeedback(cPort& port) { Draw(port); }
    void TrackCreateDrag(cPort& port, cPoint point);
    void EndCreateDrag(cPort& port, cPoint point);
    void BeginMoveDrag(cPort& port) { Draw(port); }
    void TrackMoveDrag(cPort& port, cPoint point);
    void EndMoveDrag(cPort& port, cPoint point);
    void BeginSizeDrag(cPort& port);
    void TrackSizeDrag(cPort& port, cPoint point) { TrackCreateDrag(port, point); }
    void EndSizeDrag(cPort& port, cPoint point) { EndCreateDrag(port, point); }
    virtual void BeginScaleDrag(cPort& port, cPoint point);
    void TrackScaleDrag(cPort& port, double xFactor, double yFactor, uint16_t handle);
    virtual void EndScaleDrag(cPort& port, double xFactor, double yFactor, uint16_t handle);

    // ---- Attributes -------------------------------------------------------

    uint32_t GetPenColor() const { return penColour_; }
    uint16_t GetPenStyle() const { return penStyle_; }
    uint16_t GetPenWidth() const { return penWidth_; }
    uint32_t GetFillColor() const { return fillColour_; }
    uint16_t GetFillPattern() const { return fillPattern_; }
    virtual cDrawAttributes GetAttributes() const;
    // Fill and pen; text kinds also take the text colour.
    virtual void SetAttributes(const cDrawAttributes& attributes);
    // A colour given to an object without fill (pattern 0 or 1) gives it
    // the solid pattern; the same for the pen.
    virtual void SetFillColor(uint32_t colour);
    virtual void SetFillPattern(uint16_t pattern) { fillPattern_ = pattern; }
    virtual void SetPenColor(uint32_t colour);
    virtual void SetPenStyle(uint16_t style) { penStyle_ = style; }
    virtual void SetPenWidth(uint16_t width);

    // Text kinds answer and take these; the others draw no text.
    virtual const cFontDescriptor* GetFont() const { return nullptr; }
    virtual void SetFont(const cFont&) {}
    virtual void SetFontName(const char*) {}
    // In points.
    virtual void SetFontSize(int16_t) {}
    virtual void SetFontStyle(uint8_t, bool) {}
    virtual uint32_t GetTextColor() const { return kColourBlack; }
    virtual void SetTextColor(uint32_t) {}
    virtual void SetFormatWord(uint16_t) {}
    virtual cRect GetMargins() const { return {}; }
    virtual void SetMargin(uint16_t, int8_t) {}
    virtual uint16_t IsAutoSize() const { return 1; }
    virtual void SetAutoSize(uint16_t) {}
    // Re-fits a text kind's box to its text.
    virtual void FitToText(uint16_t, uint16_t) {}
    // The in-place editor's commands, their states and its text, while a
    // text kind is edited.
    virtual uint16_t DoEditorCommand(uint16_t, cObject*, uint32_t) { return 0; }
    virtual void UpdateEditorCommands(cCommandState&) {}
    virtual void SyncFromEditor() {}
    // The name of the saved script the object runs; none but the button's.
    virtual const cString* GetScriptName() const { return nullptr; }
    virtual void SetScriptName(const char*) {}

    // ---- Copies -----------------------------------------------------------

    // A new object of the same kind with everything copied; none for the
    // base.
    virtual std::unique_ptr<cGraphicObject> Duplicate() const { return nullptr; }
    virtual std::unique_ptr<cGraphicObject> Clone() const { return Duplicate(); }
    // Owner, attributes, the three rectangles, flags, owner word and kind.
    void CopyFrom(const cGraphicObject& other);

protected:
    void SetKind(cObjectKind kind) { kind_ = uint16_t(kind); }
    // The bit that marks the object selected in the owner's mode.
    uint16_t SelectionBit() const;
    // Whether the handles are drawn hollow (locked, no override).
    bool DrawsLockedHandles() const;
    // Draws the marker cell with its top-left corner at the point.
    void DrawMarkerAt(cPort& port, cPoint at) const;
    // The base record, and the pen and brush of Draw.
    void ReadBase(cStreamContext& context);
    void WriteBase(cStreamContext& context) const;
    // The rectangle's middle (the default centre of turns).
    cPoint Middle() const { return {(rect_.left + rect_.right) >> 1, (rect_.top + rect_.bottom) >> 1}; }

    cRect rect_;
    cRect saved_;

private:
    cGraphicList* owner_ = nullptr;
    uint32_t penColour_ = kColourBlack;
    uint16_t penStyle_ = 0;
    uint16_t penWidth_ = 0;
    uint32_t fillColour_ = kColourBlack;
    uint16_t fillPattern_ = 0;
    cRect bounds_;
    uint16_t flags_ = 0;
    uint16_t ownerWord_ = 0;
    uint16_t kind_ = uint16_t(cObjectKind::Base);
};

// The rectangle's corners turned a quarter about the centre.
cRect RotateRect(const cRect& rect, bool counterClockwise, cPoint centre);
cPoint RotatePoint(cPoint point, bool counterClockwise, cPoint centre);
// The rectangle of the handle square around a point (HandleSquareAt of the
// drawing tools), and a rectangle grown by the handle's half on every side.
cRect HandleSquareAt(cPoint point);
cRect CopyRectInflated(const cRect& rect);
// The handle square of the point, drawn with the port's pen and brush, or
// with a brush of no colour (as locked objects show their handles).
void DrawHandleSquare(cPort& port, cPoint point);
void DrawHandleSquareFilled(cPort& port, cPoint point);
