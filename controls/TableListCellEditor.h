// cTableListCellEditor: the cell editor of a field with a value list. A
// one-line text with a drop button at its right end; the button, Up or
// Down, or Alt+Up and Alt+Down open the list of the values under the cell
// (over it when there is no room below), at most five rows high and at
// least as wide as its widest value. While the
// list is open Up, Down, Page Up, Page Down, Home and End move through it
// and put the value into the text; Enter or Tab take the value and go on;
// a click on a value takes it. The list closes whenever the editor moves
// (the grid scrolled, the cell placed again) and when the editor goes.
//
// Escape closes an open list; with the list closed it gives the edit up
// and puts the current-cell mark back.
#pragma once

#include "controls/TableGrid.h"
#include "platform/ksscl/ListBox.h"

#include <cstdint>
#include <vector>

class cTableListCellEditor;

// The list of values, a child of the grid beside the editor.
class cDropList : public cListBox {
public:
    cDropList(cView* enclosure, cTableListCellEditor& editor);
    KS_CLASS_IDENTITY(cDropList, cListBox)
    void NoteRelease(cPoint point) override;

private:
    cTableListCellEditor& editor_;
};

// The button at the editor's right end: a press opens or closes the list.
class cDropButton : public cPane {
public:
    cDropButton(cView* enclosure, cTableListCellEditor& editor);
    KS_CLASS_IDENTITY(cDropButton, cPane)
    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;

private:
    cTableListCellEditor& editor_;
};

class cTableListCellEditor : public cCellEditField {
public:
    static constexpr uint16_t kDropCommand = 18687;
    static constexpr int32_t kMostRows = 5;
    static constexpr int32_t kButtonWidth = 16;

    cTableListCellEditor(cTableGrid& grid, const cRect& frame, uint16_t columnId, int32_t maxHeight,
                         std::vector<cString> values);
    ~cTableListCellEditor() override;

    KS_CLASS_IDENTITY(cTableListCellEditor, cCellEditField)

    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The editor moved: the list closes, the button follows.
    void SetFrame(const cRect& frame, bool redraw = true) override;
    void Show() override;

    bool IsListOpen() const;
    void OpenList();
    void CloseList();
    void ToggleList();
    // The list's selected value into the text, the list closed.
    void TakeListValue();
    cDropList& GetList() const { return *list_; }
    cDropButton& GetButton() const { return *button_; }
    int32_t GetVisibleRows() const { return int32_t(std::min<size_t>(values_.size(), kMostRows)); }
    // Where the list goes for the editor's frame within the visible area
    // of the grid (both in the grid's view coordinates).
    static cRect ListFrame(const cRect& editor, const cRect& visible, int32_t height);

private:
    // The list's selection moves to the index (held to the values) and its
    // value replaces the text.
    void SelectValue(int32_t index);
    uint16_t ListKey(uint16_t virtualKey);
    cRect EditorArea() const;
    int32_t WidestValue() const;

    std::vector<cString> values_;
    cDropList* list_ = nullptr;      // a child of the grid
    cDropButton* button_ = nullptr;  // a child of the grid
};
