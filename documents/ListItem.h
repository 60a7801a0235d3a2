// The items of the program's owner-drawn lists as the documents use them: a
// text item with its flags and enabled state, and the same with a picture
// (one image of a shared bitmap). The lists of this subsystem fill
// framework list and combo boxes with them through cItemListControl.
//
// The controls subsystem's owner-drawn items will take these classes'
// place; until then the framework's boxes show the text alone, so the
// picture and the not-stored look are kept but not drawn.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

class cBitmap;

class cListItem : public cObject {
public:
    // Item flags.
    enum : uint16_t {
        kOwnText = 0x0001,    // the item keeps its own copy of the text
        kNotStored = 0x0200,  // the entry stands for something not stored yet
    };

    cListItem(const char* text, uint16_t flags);

    KS_CLASS_IDENTITY(cListItem, cObject)

    virtual void GetText(cString& text) const;
    virtual void SetText(const char* text);
    const cString& Text() const { return text_; }
    uint16_t GetFlags() const { return flags_; }
    bool IsNotStored() const { return (flags_ & kNotStored) != 0; }
    // A disabled item is drawn greyed.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    cString text_;
    uint16_t flags_;
    bool enabled_ = true;
};

class cIconListItem : public cListItem {
public:
    // The bitmap is shared and not owned; none draws the text alone.
    cIconListItem(const char* text, const cBitmap* picture, uint16_t imageIndex, uint16_t flags);

    KS_CLASS_IDENTITY(cIconListItem, cListItem)

    const cBitmap* GetPicture() const { return picture_; }
    uint16_t GetImageIndex() const { return imageIndex_; }

private:
    const cBitmap* picture_;
    uint16_t imageIndex_;
};
