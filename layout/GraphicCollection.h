// cGraphicCollection: a set of a layout's objects that the list's collecting
// operations hand out (the selection, the objects with a program text),
// with the bulk operations its users need: the union of the bounds, hit
// testing and moving them all. It refers to the objects and owns none.
//
// cFieldCollection: the display fields of one layout. It answers the
// geometry of the fields visible in a rectangle (whether two overlap,
// whether every one paints its own background), walks the fields in tab
// order, hands out and renumbers sequence numbers, and iterates over a
// sorted copy of itself.
//
// A display field keeps one number word, shown in the design view's
// number box: it is both the field's place in the tab order and its
// sequence number (0: none).
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Collection.h"

#include <cstdint>
#include <memory>

class cDisplayField;
class cEngineRecord;
class cEngineSession;
class cGraphicObject;
class cPort;

// Whether the rectangles meet, edges included: touching ones do.
inline bool RectsMeet(const cRect& a, const cRect& b)
{
    return a.bottom >= b.top && b.bottom >= a.top && a.right >= b.left && b.right >= a.left;
}

class cGraphicCollection : public cCollection<cGraphicObject> {
public:
    explicit cGraphicCollection(int32_t initialRoom = 16) : cCollection(initialRoom) {}

    // The union of the bounds (all zero when empty).
    cRect GetUnionRect() const;
    // Every element that meets the rectangle, edges included, draws
    // itself, first to last.
    void DrawInRect(cPort& port, const cRect& rect) const;
    // From the last element back: the first that the point hits, or none.
    cGraphicObject* HitTest(cPoint point) const;
    void MoveAllBy(cPoint delta) const;
};

class cFieldCollection : public cGraphicCollection {
public:
    enum : uint16_t { kLastSequenceNumber = 9999, kSequenceStep = 10 };

    explicit cFieldCollection(int32_t initialRoom = 16) : cGraphicCollection(initialRoom) {}

    cDisplayField* FieldAt(int32_t index) const;

    // Over the fields that are not hidden and meet the visible rectangle:
    // whether two of them meet (touching edges count), whether every one
    // has a fill pattern (none visible: yes), and the union of their bounds.
    struct cGeometry {
        cRect area;
        bool overlap = false;
        bool cover = true;
    };
    cGeometry GetGeometry(const cRect& visible) const;

    // The engine text and the second and third texts go.
    void ClearExtraTexts() const;
    // The extra texts a record exchanges: the engine text (not stored with
    // the layout), the third or the second text.
    enum cTextSlot : uint16_t { kEngineText = 0, kThirdText = 1, kSecondText = 2 };
    // A new record of the fields' texts of the slot, by field (none: empty).
    std::unique_ptr<cEngineRecord> BuildTextRecord(cTextSlot slot, cEngineSession& session) const;
    // The bound fields take the record's texts into the slot.
    void LoadTextsFromRecord(cEngineRecord& record, uint16_t slot) const;
    // Each field's engine text becomes the text item its third text names.
    void ResolveEngineTexts(cEngineSession& session) const;
    // Outside 1 to 9999 never; else whether a field of a database or
    // identified source has it.
    bool IsSequenceNumberUsed(uint16_t number) const;
    // The next step of ten above the largest number; past 9999 the
    // smallest number not used.
    uint16_t NextFreeSequenceNumber() const;
    // The fields of a database or identified source get 10, 20, 30...
    void Renumber() const;
    // The database field of the next field in tab order after the current
    // one (none: from the start), wrapping round only when no field is out
    // of the tab order; 0 when there is none.
    uint16_t NextInTabOrder(const cDisplayField* current) const;
    // The first field showing the database field, or none.
    cDisplayField* FindByField(uint16_t fieldId) const;

    // Iteration over a sorted copy, which BuildSortedCopy makes once until
    // ResetIteration.
    void BuildSortedCopy();
    void ResetIteration();
    cGraphicObject* GetFirst();
    cGraphicObject* GetLast();
    // None past either end, the cursor then unchanged.
    cGraphicObject* GetNext();
    cGraphicObject* GetPrevious();
    cGraphicObject* GetCurrent() const;
    // The element's index in the sorted copy, which becomes the cursor; the
    // count when it is not there.
    int32_t Locate(const cGraphicObject* object);

private:
    std::unique_ptr<cCollection<cGraphicObject>> sorted_;
    int32_t cursor_ = 0;
};
