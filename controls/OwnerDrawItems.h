// The items of the program's owner-drawn lists, which measure, draw,
// compare and name themselves, and the item helper through which the
// framework's list and combo boxes reach them.
//
//   cOwnerDrawObject        the base: the enabled flag, the flags word, the
//                           rectangle of the last drawing
//   cOwnerDrawStrObject     a text, shortened with "..." to fit its row
//   cOwnerDrawIconStrObject a picture (one image of a shared bitmap) before
//                           the text
//   cOwnerDrawSortObject    a text with a mark before it that steps through
//                           the item's states (a sort field's direction)
//
// Flags: bit 0 (kOwnText) the item keeps its own copy of the text; the high
// byte holds font style bits added when the item is drawn, so an entry not
// stored yet (kNotStored, 0x0200) shows in italics. A disabled item draws
// its text in the system's grey-text colour.
#pragma once

#include "platform/ksscl/Geometry.h"
#include "platform/ksscl/ListItemHelper.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cBitmap;
class cControl;
class cPort;

class cOwnerDrawObject : public cObject {
public:
    enum : uint16_t {
        kOwnText = 0x0001,
        kNotStored = 0x0200,
    };

    explicit cOwnerDrawObject(uint16_t flags) : flags_(flags) {}

    KS_CLASS_IDENTITY(cOwnerDrawObject, cObject)

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    uint16_t GetFlags() const { return flags_; }
    // The font style bits the item adds when it is drawn.
    uint8_t GetFontStyle() const { return uint8_t(flags_ >> 8); }
    const cRect& GetItemRect() const { return itemRect_; }
    virtual void GetText(cString& text) const { text.Clear(); }

    // The item's row in the list: the list's width, one line of its font.
    virtual cRect Measure(const cControl& list, int16_t indent) const;
    // The item in the rectangle, the text `indent` pixels in.
    virtual void Draw(cPort& port, const cRect& rect, int16_t indent);
    // The row's background (the highlight when selected), then Draw.
    virtual void DrawItem(cPort& port, const cRect& rect, int16_t indent, bool selected);
    virtual void DrawFocus(cPort& port, const cRect& rect);

protected:
    void SetItemRect(const cRect& rect) { itemRect_ = rect; }

private:
    bool enabled_ = true;
    uint16_t flags_;
    cRect itemRect_;
};

class cOwnerDrawStrObject : public cOwnerDrawObject {
public:
    // The item always keeps its own copy of the text: a borrowed text could
    // go before the item.
    explicit cOwnerDrawStrObject(const char* text, uint16_t flags = kOwnText);

    KS_CLASS_IDENTITY(cOwnerDrawStrObject, cOwnerDrawObject)

    // By text, exactly as the string library compares; an item of another
    // kind sorts after.
    int16_t Compare(const cObject& other) const override;
    const cString& Text() const { return text_; }
    void GetText(cString& text) const override { text = text_; }
    virtual void SetText(const char* text) { text_ = text; }

    void Draw(cPort& port, const cRect& rect, int16_t indent) override;

    // Shortens the text in place to fit the rectangle's width: a text that
    // fits, or of 3 characters or fewer, stays; otherwise its end becomes
    // "..." after as many of its first characters as fit.
    static void FitText(const cPort& port, cString& text, const cRect& rect);

protected:
    // The text drawn into the rectangle, shortened, in the item's colours.
    void DrawText(cPort& port, const cRect& rect);

private:
    cString text_;
};

class cOwnerDrawIconStrObject : public cOwnerDrawStrObject {
public:
    // The picture is shared, not owned; none draws the text alone.
    cOwnerDrawIconStrObject(const char* text, const cBitmap* picture, uint16_t imageIndex,
                            uint16_t flags = kOwnText);

    KS_CLASS_IDENTITY(cOwnerDrawIconStrObject, cOwnerDrawStrObject)

    const cBitmap* GetPicture() const { return picture_; }
    uint16_t GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(uint16_t index) { imageIndex_ = index; }

    void Draw(cPort& port, const cRect& rect, int16_t indent) override;
    // The image at the row's left, centred on its height: merged into the
    // dialogs' face grey, laid over anything else.
    virtual void DrawIcon(cPort& port, const cRect& rect);

private:
    const cBitmap* picture_;
    uint16_t imageIndex_;
};

// A text with a state mark: the picture holds one image per state side by
// side, and the image of the current state is drawn at the row's left.
class cOwnerDrawSortObject : public cOwnerDrawStrObject {
public:
    // The picture is shared, not owned; none draws the text alone and
    // leaves the mark rectangle empty.
    cOwnerDrawSortObject(const char* text, const cBitmap* picture, uint16_t flags = kOwnText);

    KS_CLASS_IDENTITY(cOwnerDrawSortObject, cOwnerDrawStrObject)

    const cBitmap* GetPicture() const { return picture_; }
    uint16_t GetState() const { return state_; }
    void SetState(uint16_t state) { state_ = uint16_t(state % GetStateCount()); }
    // The state after the last one is the first.
    void NextState() { SetState(uint16_t(state_ + 1)); }
    virtual uint16_t GetStateCount() const { return 2; }
    // Where the mark was last drawn, in the list's coordinates; empty until
    // the item has been drawn with a picture.
    const cRect& GetMarkRect() const { return markRect_; }

    // The mark at the row's top left, `indent` pixels in, the text a line's
    // height after it.
    void Draw(cPort& port, const cRect& rect, int16_t indent) override;

private:
    const cBitmap* picture_;
    uint16_t state_ = 0;
    cRect markRect_;
};

// The helper of the program's owner-drawn lists: every hook goes to the
// row's item with the list's indent (the text's distance from the row's
// left edge).
class cKestrelLBItemHelper : public cListItemHelper {
public:
    KS_CLASS_IDENTITY(cKestrelLBItemHelper, cListItemHelper)

    int16_t GetIndent() const { return indent_; }
    void SetIndent(int16_t indent) { indent_ = indent; }

    // -1, 0 or 1 by the first item's Compare; a missing second item sorts
    // first, a missing first one last.
    int16_t CompareItems(const cObject* first, const cObject* second) override;
    int32_t MeasureItem(cControl& box, cObject* item, int32_t& width, int32_t& height) override;
    void DrawItem(cPort& port, const cRect& rect, cObject* item, bool selected) override;
    void DrawFocus(cPort& port, const cRect& rect, cObject* item) override;
    cString ItemText(const cObject* item) override;

private:
    int16_t indent_ = 1;
};
