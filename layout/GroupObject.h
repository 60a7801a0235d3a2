// cGroupObject (kind 13): several layout objects that behave as one. It owns
// an object list of its own holding its members, answers for them in
// selection, moving, turning, resizing and attribute changes, draws them,
// and is written with its list. Groups may hold groups, up to
// kMaxGroupNesting deep; a stored layout nested deeper is refused.
//
// Invariants:
//   1. The members keep the group's owner (the layout's list) as their
//      owner, so they draw and select as the layout's objects do.
//   2. After every resize the group's rectangle is the union of its
//      members' bounds.
//   3. The group's own attributes stay as it was built: attribute changes
//      go to the members.
//
// Record 0xFC15: version byte (1), the base record 0xFC16, then the member
// list (0xFBB3) as a reference with its body.
#pragma once

#include "layout/GraphicObject.h"

#include <memory>

class cGraphicList;

class cGroupObject : public cGraphicObject {
public:
    // Empty, with a member list for the owner's view.
    cGroupObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    explicit cGroupObject(cStreamBlank blank);
    // Deletes the member list and with it the members.
    ~cGroupObject() override;

    KS_CLASS_IDENTITY(cGroupObject, cGraphicObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    cGraphicList* GetMembers() const { return members_.get(); }
    void SetMembers(std::unique_ptr<cGraphicList> members);
    // The members leave with their list; the group is left without one.
    std::unique_ptr<cGraphicList> ReleaseMembers() { return std::move(members_); }

    void SaveRect() override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    // A plain box over the group's rectangle, with its flags.
    std::unique_ptr<cGraphicObject> Clone() const override;
    // The base fields, and a copy of the other's members.
    void CopyFrom(const cGroupObject& other);
    // The union of the members' regions; none for a group without any.
    std::unique_ptr<cRegion> GetRegion() const override;
    void Select() override;
    void Deselect() override;
    void Draw(cPort& port) override;
    void DrawShape(cPort& port) override;
    void SetOutlineMode() override;
    void ClearOutlineMode() override;
    void Lock() override;
    void Unlock() override;
    void MoveBy(cPoint delta) override;
    void Rotate(bool counterClockwise, cPoint centre = kDefaultCentre) override;
    // Scales from where the members were when their rectangles were saved,
    // so each step of a drag scales from where the drag began.
    void ScaleFromHandle(double xFactor, double yFactor, uint16_t handle) override;
    // Saves the members' rectangles with its own.
    void BeginScaleDrag(cPort& port, cPoint point) override;
    void SetOwner(cGraphicList* owner) override;
    void SetEndPoint(cPoint point) override;
    void SetFillColor(uint32_t colour) override;
    void SetFillPattern(uint16_t pattern) override;
    void SetPenColor(uint32_t colour) override;
    void SetPenStyle(uint16_t style) override;
    void SetPenWidth(uint16_t width) override;
    void SetFont(const cFont& font) override;
    void SetFontName(const char* face) override;
    void SetFontSize(int16_t points) override;
    void SetFontStyle(uint8_t bits, bool on) override;
    void SetTextColor(uint32_t colour) override;
    void SetFormatWord(uint16_t word) override;
    // Maps every member from the group's rectangle into the new one, then
    // fits the group to the members.
    void SetRectAndUpdate(const cRect& rect, uint16_t handle) override;

private:
    template <class Change>
    void ForEachMember(Change change) const;
    void FitToMembers(uint16_t handle);

    std::unique_ptr<cGraphicList> members_;
};

// Where a coordinate of a frame from `oldStart` over `oldExtent` goes in a
// frame from `newStart` over `newExtent`. An old extent of 0 counts as 1,
// so that a flat group maps its members to the new edge.
int32_t MapCoordinate(int32_t value, int32_t oldStart, int32_t oldExtent, int32_t newStart, int32_t newExtent);
