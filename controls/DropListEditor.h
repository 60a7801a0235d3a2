// cDropListEditor: the editor of a field with a value list, in a table
// cell or in the field's box on the form. A one-line text with a drop
// button at its right end; the button, Up or Down, or Alt+Up and Alt+Down
// open the list of the values under the editor (over it when there is no
// room below), at most five rows high and at least as wide as its widest
// value. While the list is open Up, Down, Page Up, Page Down, Home and End
// move through it and put the value into the text; Enter or Tab take the
// value and go on; a click on a value takes it. The list closes whenever
// the editor moves (its view scrolled, the editor placed again) and when
// the editor goes.
//
// Escape closes an open list; with the list closed it gives the edit up
// through the owner.
//
//   closed --button, Up/Down, Alt+Up/Down (OpenList)--> open
//   open --Alt+Up/Down, Escape, SetFrame, a value taken (CloseList)--> closed
#pragma once

#include "controls/CellEditor.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <vector>

class cDropListEditor;

// The list of values, a child of the editor's view beside the editor.
class cDropList : public cListBox {
public:
    cDropList(cView* enclosure, cDropListEditor& editor);
    KS_CLASS_IDENTITY(cDropList, cListBox)
    void NoteRelease(cPoint point) override;

private:
    cDropListEditor& editor_;
};

// The button at the editor's right end: a press opens or closes the list.
class cDropButton : public cPane {
public:
    cDropButton(cView* enclosure, cDropListEditor& editor);
    KS_CLASS_IDENTITY(cDropButton, cPane)
    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;

private:
    cDropListEditor& editor_;
};

class cDropListEditor : public cCellEditor {
public:
    static constexpr uint16_t kDropCommand = 18687;
    static constexpr int32_t kMostRows = 5;
    static constexpr int32_t kButtonWidth = 16;
    static constexpr uint32_t kStyle = 0x4080;

    // The frame is the text's and the button's together.
    cDropListEditor(cView* enclosure, cCellEditorOwner& owner, const cRect& frame, uint16_t id, int32_t maxHeight,
                    std::vector<cString> values);
    ~cDropListEditor() override;

    KS_CLASS_IDENTITY(cDropListEditor, cCellEditor)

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
    // of its view (both in the view's coordinates).
    static cRect ListFrame(const cRect& editor, const cRect& visible, int32_t height);

private:
    // The list's selection moves to the index (held to the values) and its
    // value replaces the text.
    void SelectValue(int32_t index);
    uint16_t ListKey(uint16_t virtualKey);
    cRect EditorArea() const;
    int32_t WidestValue() const;

    std::vector<cString> values_;
    cDropList* list_ = nullptr;      // a child of the editor's view
    cDropButton* button_ = nullptr;  // a child of the editor's view
};
