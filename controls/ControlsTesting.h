// Test helpers of the controls: the library installed as the program
// installs it, and a fixture with the shipped resource library, the
// application and the library's factories in its registry, and a window to
// put controls in.
#pragma once

#include "controls/ProgramControls.h"
#include "core/AppTesting.h"
#include "core/MemoryReserve.h"
#include "core/ProgramTesting.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The words as the little-endian bytes of a binary resource.
inline std::vector<uint8_t> ResourceWords(std::vector<uint16_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t word : words) {
        bytes.push_back(uint8_t(word));
        bytes.push_back(uint8_t(word >> 8));
    }
    return bytes;
}

// A handler that keeps the commands it is given (a document, a director).
template <class Base>
class cRecording : public Base {
public:
    uint16_t DoCommand(uint16_t command, cObject*, uint32_t) override
    {
        commands.push_back(command);
        return 1;
    }
    std::vector<uint16_t> commands;
};

class cInstalledControls {
public:
    cProgramControls controls;

private:
    cReplacement<cControlsProvider*> installed_{SetControlsProvider, &controls};
};

class ControlsTest : public testing::Test {
protected:
    ControlsTest()
    {
        controls.controls.RegisterFactories(application.GetClassRegistry());
        services.resources = resources.get();
        CreateMemoryReserve(&services);
        window.Create(0, cRect::FromSize(0, 0, 360, 240));
        window.Show(1);
    }
    ~ControlsTest() override { FreeMemoryReserve(); }

    // A dialog of the items, built with the registry's classes.
    std::unique_ptr<cDialog> Dialog(std::vector<cTemplateItem> items, int16_t cx = 200, int16_t cy = 120)
    {
        cDialogTemplate dialog;
        dialog.fontName = "Helv";
        dialog.fontSize = 8;
        dialog.cx = cx;
        dialog.cy = cy;
        dialog.items = std::move(items);
        auto built = std::make_unique<cDialog>();
        built->BuildFromTemplate(dialog);
        return built;
    }

    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cMemoryModule own;
    cInstalledControls controls;
    cApplication application{&own, resources.get()};
    cTestApp services;
    cWindow window;
};
