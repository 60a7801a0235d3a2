// cOwnerDrawBitmapListBox: a vertical list of large entries, each a picture
// with its name centred under it, as the preferences dialog shows its
// categories; cOwnerDrawBitmapStrObject is one entry. An entry owns its
// picture (a bitmap of the application's resource library) and one data
// object of the caller's (the dialog's page), and keeps the area under the
// picture where it last drew its name: the selection highlight and the
// focus frame cover that area only, never the picture.
//
// The list owns its entries and draws them one below the other through the
// entries' own operations: Measure for the height of each, DrawItem for
// each entry, DrawFocus for the selected one while the list has the focus.
// A click or the Up and Down keys select an entry and tell the director
// (OnListNotify); SetSelection from the program tells nobody.
//
// The class is entered in the application's class registry under its own
// name, so that a dialog template can name it.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class cApplication;
class cDialog;
class cOwnerDrawBitmapListBox;

class cOwnerDrawBitmapStrObject : public cObject {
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

    KS_CLASS_IDENTITY(cOwnerDrawBitmapStrObject, cObject)

    const cString& GetText() const { return text_; }
    void SetText(const char* text) { text_ = text; }
    // A disabled entry draws its name grey.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    cObject* GetData() const { return data_.get(); }
    const cBitmap& GetBitmap() const { return *bitmap_; }
    // Where the name went at the last draw.
    const cRect& GetTextRect() const { return textRect_; }

    // The entry's rectangle at the top left: the list's width, and the
    // picture and one line of the list's font with `margin` above and below.
    virtual cRect Measure(cOwnerDrawBitmapListBox& list, int32_t margin);
    // The entry into `rect` of the list's port, highlighted when selected.
    virtual void DrawItem(cPort& port, const cRect& rect, bool selected, int32_t margin);
    // The picture, then the name in the current colours.
    virtual void Draw(cPort& port, const cRect& rect, int32_t margin);
    virtual void DrawFocus(cPort& port, const cRect& rect);
    // The picture centred at the top of `rect` (left of it when it is the
    // wider); the name's area becomes what lies below.
    virtual void DrawBitmap(cPort& port, const cRect& rect);

private:
    cString text_;
    bool enabled_ = true;
    std::unique_ptr<cBitmap> bitmap_;
    std::unique_ptr<cObject> data_;
    cRect textRect_;
};

class cOwnerDrawBitmapListBox : public cPane {
public:
    static constexpr int32_t kNone = -1;
    // Room above and below each entry.
    static constexpr int32_t kItemMargin = 2;

    cOwnerDrawBitmapListBox(cView* enclosure, const cTemplateItem& item);
    cOwnerDrawBitmapListBox(cView* enclosure, const cRect& frame, uint16_t id);
    // Deletes the entries, and with them their pictures and data objects.
    ~cOwnerDrawBitmapListBox() override;

    KS_CLASS_IDENTITY(cOwnerDrawBitmapListBox, cPane)

    // The factory the class registry files under "cOwnerDrawBitmapListBox".
    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDialog& dialog);

    // Takes the entry at the end.
    void AddItem(std::unique_ptr<cOwnerDrawBitmapStrObject> item);
    int32_t GetCount() const { return int32_t(items_.size()); }
    // None outside the list.
    cOwnerDrawBitmapStrObject* ItemAt(int32_t index) const;
    int32_t GetSelection() const { return selection_; }
    // kNone, or an index outside the list, selects nothing.
    void SetSelection(int32_t index);
    // The entry's rectangle in the list, the entries stacked from the top.
    cRect ItemRect(int32_t index);
    // The entry under the point, or kNone.
    int32_t ItemAtPoint(cPoint point);

    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    // Up and Down move the selection.
    uint16_t HandleKeystroke(uint16_t virtualKey, uint16_t flags) override;
    uint16_t TakeFocus() override { return 1; }
    // The focus frame comes and goes with the focus.
    void AttachCaret() override { Invalidate(); }
    void DetachCaret() override { Invalidate(); }

private:
    // Selects the entry and tells the director, as the user's choice.
    void Choose(int32_t index);

    std::vector<std::unique_ptr<cOwnerDrawBitmapStrObject>> items_;
    int32_t selection_ = kNone;
};
