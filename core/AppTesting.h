// Test helpers of the application core: an application that serves texts
// from memory and logs what is done to its windows, and a recorder of the
// message boxes shown with what held at the moment each was shown.
#pragma once

#include "core/AppServices.h"
#include "core/MemoryReserve.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Replaceable.h"

#include <string>
#include <vector>

class cTestApp : public cAppServices {
public:
    // Texts from `module` unless the test names another resource module.
    const cModule* GetResourceModule() const override { return resources ? resources : &module; }
    void DisableAppWindows() override
    {
        ++disabled;
        log.push_back("disable");
    }
    void EnableAppWindows(uint16_t redraw) override
    {
        --disabled;
        log.push_back("enable " + std::to_string(redraw));
    }

    cMemoryModule module;
    const cModule* resources = nullptr;
    int disabled = 0;
    std::vector<std::string> log;
};

// Answers every box with its default button while it lives.
class cBoxRecorder {
public:
    struct Box {
        std::string text;
        std::string caption;
        uint16_t style;
        bool windowsDisabled;
        cMemoryReserveState reserve;
    };

    explicit cBoxRecorder(const cTestApp* app = nullptr)
        : presenting_(SetMessageBoxPresenter, [this, app](const char* text, const char* caption, uint16_t style) {
              boxes.push_back({text, caption, style, app && app->disabled > 0, GetMemoryReserveState()});
              return DefaultMessageBoxAnswer(style);
          })
    {
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Box& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::vector<Box> boxes;

private:
    cReplacement<cMessageBoxPresenter> presenting_;
};
