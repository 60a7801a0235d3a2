// What the application needs of the controls subsystem, which builds on the
// application core and so cannot be named by it: the factories of the
// program's own control classes, the tool director of the main window with
// its tool bar, the progress bars of the progress dialogs, and what the
// own-drawn controls share program-wide (the menus' key names, the colour
// and pattern palettes). The controls subsystem implements
// cControlsProvider and installs it (SetControlsProvider) before the
// application is built; until then the controls' class names build nothing
// and the main window has no tool bar.
#pragma once

#include <cstdint>
#include <memory>

class cClassRegistry;
class cFrameWindow;
class cHandler;
class cApplication;
class cModule;

// A control of the tool bar, as start-up and the menus reset it.
class cToolBarItem {
public:
    // Nonzero while the control is in use.
    virtual uint16_t GetState() const = 0;
    virtual void SetState(uint16_t state) = 0;
    // -1 clears the selection.
    virtual void SetSelection(int16_t selection) = 0;

protected:
    ~cToolBarItem() = default;
};

// The tool director of the main window: its tool bar, and the target that
// receives the tool bar's commands.
class cAppToolDirector {
public:
    virtual ~cAppToolDirector() = default;

    // Switches the director on (start-up passes 1).
    virtual void SwitchOn(uint16_t flag) = 0;
    // The control of the tool bar with the id, or none.
    virtual cToolBarItem* FindItem(uint16_t id) = 0;
    // Enables or disables the tool bar's control of the id (a button of a
    // group too).
    virtual void EnableControl(uint16_t id, bool enabled) = 0;
    // None: the tool bar's commands reach no document.
    virtual void SetCommandTarget(cHandler* target) = 0;
    // Puts the tool bar's layout for no document up again (the menus
    // passed 100 when they were rebuilt).
    virtual void SetLayout(uint16_t layout) = 0;
};

// The bar of a progress dialog (its control 100), as the progress dialog
// base drives it.
class cProgressBar {
public:
    // 0 to 100; other values are held to that range.
    virtual void SetPercent(int16_t percent) = 0;
    // Shows that work goes on where no count is known (a bar that fills by
    // percent shows nothing new).
    virtual void ShowActivity() {}

protected:
    ~cProgressBar() = default;
};

class cControlsProvider {
public:
    // Files the factories of the classes built so far; each replaces the
    // standard control the application filed under the same name.
    virtual void RegisterFactories(cClassRegistry& registry) = 0;
    // The tool director over tool-bar resource `number` of the resource
    // library, with its tool bar in the main window being built, or none.
    virtual std::unique_ptr<cAppToolDirector> NewToolDirector(cApplication& application, cFrameWindow& mainWindow,
                                                              const cModule& resources, uint16_t number) = 0;
    // At start-up, before the main window: the menus' key names and the
    // palettes; at the end, they go.
    virtual void StartUp(cApplication& application) = 0;
    virtual void ShutDown() = 0;

protected:
    ~cControlsProvider() = default;
};

// None puts the provider away. Answers the provider it replaces.
cControlsProvider* SetControlsProvider(cControlsProvider* provider);
cControlsProvider* GetControlsProvider();
