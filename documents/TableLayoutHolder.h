// cTableLayoutHolder: the object through which the table control owns the
// description of its look (cTableViewInfo: two fonts, a colour, a column
// list) and records what the user changed in it. The control reads the
// change marks to decide what to store and clears them after storing.
//
// Change marks: changed is 1 after a change through the holder; the kind
// says which: kTableColumnsChanged or kTableColourChanged (fonts set
// through the holder leave the marks alone).
#pragma once

#include "platform/kssel/AllocGuard.h"

#include <cstdint>

class cFontDescriptor;
class cRegisteredFont;
class cTableColumnList;
class cTableViewInfo;

enum : uint16_t {
    kTableNoChange = 0,
    kTableColumnsChanged = 1,
    kTableColourChanged = 2,
};

class cTableLayoutHolder : public cObjectBase {
public:
    // A description with two new columns.
    cTableLayoutHolder();
    // A copy of the source's fonts, colour and columns. Both constructors
    // pass a failure on, leaving nothing built.
    explicit cTableLayoutHolder(const cTableViewInfo& source);
    // Deletes the description.
    ~cTableLayoutHolder() override;
    cTableLayoutHolder(const cTableLayoutHolder&) = delete;
    cTableLayoutHolder& operator=(const cTableLayoutHolder&) = delete;

    // Deletes the description and clears the marks; answers 1.
    virtual uint16_t Reset();
    // Answers 0.
    virtual uint16_t ClearChanges();

    // Clears the marks and copies the source into the description.
    void TakeViewInfo(const cTableViewInfo& source);
    void ColumnOperation(uint16_t first, uint16_t second);
    void SetColour(uint32_t colour);
    void SetFirstFont(const cFontDescriptor& font);
    void SetSecondFont(const cFontDescriptor& font);

    cTableViewInfo* GetViewInfo() const { return viewInfo_; }
    cTableColumnList* GetColumnList() const;
    const cRegisteredFont* GetFirstFontValue() const;
    uint32_t GetColour() const;
    uint16_t IsChanged() const { return changed_; }
    uint16_t GetChangeKind() const { return changeKind_; }
    uint16_t GetWord() const { return word_; }

private:
    void Build(int32_t columns, const cTableViewInfo* source);
    void MarkChange(uint16_t kind);

    uint16_t word_ = 0;
    cTableViewInfo* viewInfo_ = nullptr;
    uint16_t changed_ = 0;
    uint16_t changeKind_ = kTableNoChange;
};
