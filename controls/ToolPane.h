// The designers' tool pane: a narrow pane at the side of a designer with
// the grid of the eight drawing tools (cToolSelector), the fill and pen
// selectors and two swatches showing the current fill and pen. Its
// director (cToolPaneDirector) builds it from a view template of the
// resource library and passes the pane's commands to the designer document.
//
// The tool selector's cells are the tools 21505 to 21512, each drawn from
// its picture's five images by its state (0 normal, 2 selected, 4
// disabled). A press selects the cell under the pointer and follows it
// while the button is held; the release sends the selected tool's id to
// the director; a double click also sends the keep-tool command. Selecting
// a tool shows its status text. An id that names no tool selects nothing.
//
// Commands of the document range (0x2000 and above) go to the director's
// owner; then the current database's window takes the focus again.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/GridSelector.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>
#include <vector>

class cModule;

// The drawing attributes the swatches show; the colours are palette
// entries 0 (the fill) and 8 (the ink) at first.
struct cSwatchAttributes {
    uint32_t fillColour = 0x01000000;
    uint16_t fillPattern = 2;  // a pattern palette entry
    uint32_t penColour = 0x01000008;
    uint16_t penStyle = 2;  // 0: no pen
    uint16_t penWidth = 1;
    uint32_t textColour = 0x01000008;
};

class cToolCell {
public:
    enum : uint16_t { kNormal = 0, kSelected = 2, kDisabled = 4 };

    // The picture is the bitmap of the tool's id.
    cToolCell(const cModule& resources, uint16_t toolId);

    uint16_t GetToolId() const { return toolId_; }
    uint16_t GetState() const { return state_; }
    void SetState(uint16_t state) { state_ = state; }
    void Draw(cPort& port, const cRect& rect) const;

private:
    uint16_t toolId_;
    uint16_t state_ = kNormal;
    cBitmap picture_;
};

class cToolSelector : public cGridSelector {
public:
    cToolSelector(cView* enclosure, const cTemplateItem& item);
    // Four columns, two rows.
    cToolSelector(cView* enclosure, const cRect& frame);

    KS_CLASS_IDENTITY(cToolSelector, cGridSelector)

    // Selects the tool and sends its id to the director.
    void SelectTool(uint16_t toolId);
    void EnableTool(uint16_t toolId, bool enable);
    int16_t GetSelectedIndex() const { return selected_; }
    const cToolCell& GetCell(int16_t index) const { return cells_[size_t(index)]; }
    // Nothing changes for the selected cell or a disabled one; the tool's
    // status text shows either way.
    void SelectCell(int16_t index);

    void CellChosen(int16_t row, int16_t column) override;
    void DrawCell(cPort& port, int16_t row, int16_t column, const cRect& rect) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    void DoMouseUp(cPoint point, uint16_t flags) override;
    void DoDoubleClick(cPoint point, uint16_t flags) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t TakeFocus() override { return 0; }

private:
    void BuildCells();
    int16_t IndexOf(uint16_t toolId) const;
    void InvalidateIndex(int16_t index);

    std::vector<cToolCell> cells_;
    int16_t selected_ = 0;
};

class cToolPane : public cPane {
public:
    // The swatches' rectangles.
    static constexpr cRect kFillSwatch{22, 106, 39, 119};
    static constexpr cRect kPenSwatch{22, 151, 39, 164};

    cToolPane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cToolPane, cPane)

    const cSwatchAttributes& GetAttributes() const { return attributes_; }
    // Repaints the swatches that changed.
    void SetAttributes(const cSwatchAttributes& attributes, bool fillChanged, bool penChanged);

    void Draw(cPort& port, const cRect& area) override;
    uint16_t TakeFocus() override { return 0; }

private:
    void DrawFrame(cPort& port) const;
    void DrawSwatches(cPort& port) const;

    cSwatchAttributes attributes_;
    cBitmap penPicture_;
    cBitmap fillPicture_;
};

class cToolPaneDirector : public cDirector {
public:
    // Builds view template `number` of the resource library in the
    // enclosure; the owner (the designer document) gets the commands.
    cToolPaneDirector(cView& enclosure, cHandler* owner, const cModule& resources, uint16_t number);
    ~cToolPaneDirector() override;

    KS_CLASS_IDENTITY(cToolPaneDirector, cDirector)

    cToolPane* GetPane() const { return pane_; }
    cView* FindControl(uint16_t id) const;
    cToolSelector* GetSelector() const;

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void ShowStatusText(const char* text) override;

private:
    cHandler* owner_;
    cToolPane* pane_ = nullptr;
};
