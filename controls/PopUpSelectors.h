// Pop-up selectors: small picture buttons that open a choice grid beside
// themselves when pressed. The chosen cell's command (the selector's first
// command plus the cell's index) goes to the selector's director; commands
// below the document commands stay with the framework. After a choice the
// current database's window takes the focus again.
//
//   cPatternPopUpSelector  the pattern grid
//   cColorPopUpSelector    the colour grid
//   cPenDashPopUpSelector  the dash grid
//   cPenSizePopUpSelector  the width grid
//
// From a template (picture=, firstCommand=) the pattern and colour grids
// come from the application's palettes; built in code, from the resource
// library's lists. The picture holds five images: 0 released, 1 pressed.
//
// The grid opens to the selector's right when more than its width and 20
// pixels are left there on the screen, else to its left. A press that
// closes the grid on the selector itself does not open it again.
#pragma once

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/GraphicMenu.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>

class cPopUpSelector : public cPane {
public:
    static constexpr int32_t kScreenRoom = 20;

    cPopUpSelector(cView* enclosure, const cTemplateItem& item);
    cPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);
    ~cPopUpSelector() override;

    KS_CLASS_IDENTITY(cPopUpSelector, cPane)

    void DrawPicture(cPort& port, uint16_t image) const;
    // Where the grid opens, on the screen.
    cPoint GetPopUpPosition(const cGraphicMenu& grid) const;
    // The same for a selector whose frame on the screen is `frame`.
    static cPoint PopUpPosition(const cRect& frame, int32_t screenWidth, int32_t gridWidth);
    void SetGrid(std::unique_ptr<cGraphicMenu> grid) { grid_ = std::move(grid); }
    cGraphicMenu* GetGrid() const { return grid_.get(); }
    void SizeToPicture();
    uint16_t GetState() const { return state_; }
    void SetState(uint16_t state, bool redraw);
    bool SwallowsNextPress() const { return swallowNextPress_; }

    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    uint16_t TakeFocus() override { return 0; }

private:
    void LoadPicture(uint16_t number);

    std::unique_ptr<cBitmap> picture_;
    std::unique_ptr<cGraphicMenu> grid_;
    uint16_t state_ = 0;
    bool swallowNextPress_ = false;
};

class cPatternPopUpSelector : public cPopUpSelector {
public:
    cPatternPopUpSelector(cView* enclosure, const cTemplateItem& item);
    cPatternPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture, uint16_t firstCommand);
    KS_CLASS_IDENTITY(cPatternPopUpSelector, cPopUpSelector)
};

class cColorPopUpSelector : public cPopUpSelector {
public:
    cColorPopUpSelector(cView* enclosure, const cTemplateItem& item);
    cColorPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture, uint16_t firstCommand);
    KS_CLASS_IDENTITY(cColorPopUpSelector, cPopUpSelector)
};

class cPenDashPopUpSelector : public cPopUpSelector {
public:
    cPenDashPopUpSelector(cView* enclosure, const cTemplateItem& item);
    cPenDashPopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture, uint16_t firstCommand);
    KS_CLASS_IDENTITY(cPenDashPopUpSelector, cPopUpSelector)
};

class cPenSizePopUpSelector : public cPopUpSelector {
public:
    cPenSizePopUpSelector(cView* enclosure, const cTemplateItem& item);
    cPenSizePopUpSelector(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture, uint16_t firstCommand);
    KS_CLASS_IDENTITY(cPenSizePopUpSelector, cPopUpSelector)
};
