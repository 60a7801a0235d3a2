// cToolDirector: the application's one manager of the tool bar. It builds
// the bar from view template 10000 of the resource library in the main
// window, loads the layouts of the document kinds (resource type 600, one
// per layout number), finds, enables and sets the bar's controls by id, and
// routes the bar's commands to the document that owns the bar (its target).
//
// Routing (DoCommand):
//   18, a control's choice: from a tool-bar combo box after Escape, the
//       drop-down closes, the box's old selection comes back and nothing
//       is sent; from another combo box, the box's own command goes on
//       (and, for the box that has the focus, marks its choice confirmed);
//       from anything else it is swallowed
//   17: swallowed
//   below 0x2000 but close (0x0102), or no target: the framework director
//   otherwise: the target's, after the status line's first pane is
//       cleared; then the current database's window takes the focus again
//
// A combo box's unconfirmed choice: when a tool-bar combo box gets the
// focus its selection is remembered; when the focus goes elsewhere before a
// choice was confirmed, the selection is put back.
//
// A layout resource is a run of 12-byte records {id, flags, x, y, width,
// height} (little-endian words, the last four signed) ended by the id
// 0xFFFF; ReadToolBarLayout refuses one that ends before its end record or
// places a control of negative width (cDamagedResourceException).
#pragma once

#include "controls/ToolBar.h"
#include "core/ControlsProvider.h"
#include "platform/ksscl/Director.h"

#include <cstdint>
#include <memory>

class cApplication;
class cFrameWindow;
class cModule;
class cToolBarComboBox;

cToolBarLayout ReadToolBarLayout(const cModule& module, uint16_t number);

// Gives the current database's window the focus again, if there is one.
void ActivateDatabaseWindow();
// Shows the text in the first pane of the status line.
void ShowToolStatusText(const char* text);
// Hands a command of the document range to the handler (none answers 0),
// then gives the current database's window the focus again.
uint16_t PassToDocument(cHandler* handler, uint16_t command, cObject* source, uint32_t value);

class cToolDirector : public cDirector {
public:
    // Builds the tool bar in the main window (the application's, when none
    // is given).
    cToolDirector(cApplication& application, const cModule& resources, uint16_t toolBarId,
                  cFrameWindow* mainWindow = nullptr);
    ~cToolDirector() override;

    KS_CLASS_IDENTITY(cToolDirector, cDirector)

    void CreateToolBar();
    cToolBar* GetToolBar() const { return toolBar_; }
    void ShowToolBar(uint16_t flag);
    // The bar takes the layout (the status bar draws nothing meanwhile).
    void ApplyLayout(cToolBarLayout layout);
    void ClearToolBar();
    void HideControl(uint16_t id);
    void HideAllControls();
    void SetToolBarFrame(const cRect& frame, bool redraw);
    void MoveToolBar(int32_t x, int32_t y, bool redraw);
    void EnableControl(uint16_t id, uint16_t enable);
    // Reads layout `number` and applies it; a damaged layout is refused
    // before anything changes.
    void LoadLayout(uint16_t number);
    uint16_t GetLayoutNumber() const { return layoutNumber_; }
    // A modal button group selects the button of the id that is the value.
    void SetControlValue(uint16_t id, int16_t value);
    cView* FindControl(uint16_t id) const;

    cHandler* GetTarget() const { return target_; }
    void SetTarget(cHandler* target) { target_ = target; }

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    void ButtonPressed(cView* control) override;
    void NoteFocusGained(cView* view) override;
    void NoteFocusLost(cView* view) override;
    void ShowStatusText(const char* text) override;
    void ClearStatusText();
    // The control's help text (group 10000, its id) in the status line.
    void ShowControlHelp(const cView& control);

private:
    void PutBackUnconfirmedChoice();

    cApplication& application_;
    cFrameWindow* mainWindow_;
    const cModule& resources_;
    cHandler* target_ = nullptr;
    cToolBar* toolBar_ = nullptr;  // the main window's
    uint16_t toolBarId_;
    uint16_t layoutNumber_ = 0;
    cToolBarComboBox* remembered_ = nullptr;
    int32_t savedSelection_ = -1;
    bool confirmed_ = false;
};

// The tool director as the application reaches it.
class cAppToolBar : public cAppToolDirector {
public:
    explicit cAppToolBar(std::unique_ptr<cToolDirector> director) : director_(std::move(director)) {}

    void SwitchOn(uint16_t flag) override { director_->ShowToolBar(flag); }
    cToolBarItem* FindItem(uint16_t id) override;
    void EnableControl(uint16_t id, bool enabled) override { director_->EnableControl(id, enabled ? 1 : 0); }
    void SetCommandTarget(cHandler* target) override { director_->SetTarget(target); }
    void SetLayout(uint16_t layout) override;
    cToolDirector& GetDirector() const { return *director_; }

private:
    std::unique_ptr<cToolDirector> director_;
};
