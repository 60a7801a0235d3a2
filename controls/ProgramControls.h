// cProgramControls: the controls library as the application reaches it
// (cControlsProvider): the factories of the program's control classes, the
// tool director of the main window with its tool bar, and what the controls
// share program-wide: the colour and pattern palettes and the key names of
// the menus' shortcuts. The program installs one at start-up.
//
// The palettes are made from the resource library's lists the first time a
// control asks for them, and go at shut-down.
#pragma once

#include "core/ControlsProvider.h"

#include <memory>

class cColorPalette;
class cModule;
class cPatternPalette;

class cProgramControls : public cControlsProvider {
public:
    cProgramControls();
    ~cProgramControls();
    cProgramControls(const cProgramControls&) = delete;
    cProgramControls& operator=(const cProgramControls&) = delete;

    // Files the factory of every control class of the library under its
    // name, over what the registry held.
    void RegisterFactories(cClassRegistry& registry) override;
    // The tool director with its tool bar (view template `number`).
    std::unique_ptr<cAppToolDirector> NewToolDirector(cApplication& application, cFrameWindow& mainWindow,
                                                      const cModule& resources, uint16_t number) override;
    // The menus' shortcut texts come from the key names from now on.
    void StartUp(cApplication& application) override;
    void ShutDown() override;

    // The palettes of the resource library (the application's, else the
    // default module); throws cDamagedResourceException when its lists are.
    cColorPalette& GetColorPalette();
    cPatternPalette& GetPatternPalette();

private:
    const cModule& Resources() const;

    std::unique_ptr<cColorPalette> colours_;
    std::unique_ptr<cPatternPalette> patterns_;
};

// The installed library's palettes (SetControlsProvider); none while no
// library is installed.
cColorPalette* GetAppColorPalette();
cPatternPalette* GetAppPatternPalette();
