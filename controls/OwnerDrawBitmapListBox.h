// cOwnerDrawBitmapListBox: a vertical list of large entries, each a picture
// with its name centred under it, as the preferences dialog shows its
// categories; cOwnerDrawBitmapStrObject is one entry. An entry owns its
// picture (a bitmap of the application's resource library) and one data
// object of the caller's (the dialog's page), and keeps the area under the
// picture where it last drew its name: the selection highlight and the
// focus frame cover that area only, never the picture.
//
// The list is an owner-drawn list box (OwnerDrawLists.h): it owns its
// entries, and its rows are measured and drawn by the entries' own
// operations, the list's indent serving as the margin above and below each
// entry. A click or the Up and Down keys select an entry and tell the
// director (OnListNotify); SetSelection from the program tells nobody.
#pragma once

#include "controls/OwnerDrawLists.h"
#include "platform/ksscl/Bitmap.h"

#include <cstdint>
#include <memory>

class cApplication;
class cOwnerDrawBitmapListBox;

class cOwnerDrawBitmapStrObject : public cOwnerDrawStrObject {
public:
    // The picture is bitmap `bitmapNumber` of the application's resource
    // library; throws as cBitmap does when it is not there. The data object
    // (none allowed) is owned.
    cOwnerDrawBitmapStrObject(std::unique_ptr<cObject> data, cOwnerDrawBitmapListBox& list, const char* text,
                              cApplication& application, uint16_t bitmapNumber);
    cOwnerDrawBitmapStrObject(cOwnerDrawBitmapListBox& list, const char* text, cApplication& application,
                              uint16_t bitmapNumber);
    ~cOwnerDrawBitmapStrObject() override;
    cOwnerDrawBitmapStrObject(const cOwnerDrawBitmapStrObject&) = delete;
    cOwnerDrawBitmapStrObject& operator=(const cOwnerDrawBitmapStrObject&) = delete;

    KS_CLASS_IDENTITY(cOwnerDrawBitmapStrObject, cOwnerDrawStrObject)

    cObject* GetData() const { return data_.get(); }
    const cBitmap& GetBitmap() const { return *bitmap_; }
    // Where the name went at the last draw, in the list's coordinates.
    const cRect& GetTextRect() const { return textRect_; }

    // The entry's rectangle at the top left: the list's width, and the
    // picture and one line of the list's font with `margin` above and below.
    cRect Measure(const cControl& list, int16_t margin) const override;
    // The entry, highlighted behind its name when selected.
    void DrawItem(cPort& port, const cRect& rect, int16_t margin, bool selected) override;
    // The picture, then the name in the current colours.
    void Draw(cPort& port, const cRect& rect, int16_t margin) override;
    void DrawFocus(cPort& port, const cRect& rect) override;
    // The picture centred at the top of `rect` (left of it when it is the
    // wider); the name's area becomes what lies below.
    virtual void DrawBitmap(cPort& port, const cRect& rect);

private:
    std::unique_ptr<cBitmap> bitmap_;
    std::unique_ptr<cObject> data_;
    cRect textRect_;
};

class cOwnerDrawBitmapListBox : public cBaseOwnerDrawListBox {
public:
    // Room above and below each entry.
    static constexpr int16_t kItemMargin = 2;

    cOwnerDrawBitmapListBox(cView* enclosure, const cTemplateItem& item);
    cOwnerDrawBitmapListBox(cView* enclosure, const cRect& frame, uint16_t id);

    KS_CLASS_IDENTITY(cOwnerDrawBitmapListBox, cBaseOwnerDrawListBox)

    // Takes the entry at the end.
    void AddItem(std::unique_ptr<cOwnerDrawBitmapStrObject> item);
    using cBaseOwnerDrawListBox::AddItem;
    cOwnerDrawBitmapStrObject* ItemAt(int32_t index) const override;
};
