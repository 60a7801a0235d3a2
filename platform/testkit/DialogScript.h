// A script for a dialog that comes up later in a test: from the next loop
// turns on, once the application's active window belongs to a dialog of
// the class, the script runs on it; the test fails when none has come up
// after the turns given (what comes before it may take a few).
#pragma once

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testkit {

// `alive`, when given, turns false once the test that asked is gone; the
// script is dropped then.
template <class Dialog>
void WhenUp(std::function<void(Dialog&)> script, int turns = 200, std::shared_ptr<bool> alive = nullptr)
{
    RunSoon([script, turns, alive] {
        if (alive && !*alive)
            return;
        cApplication* application = GetApplication();
        cWindow* up = application ? application->GetActiveWindow() : nullptr;
        if (auto* dialog = dynamic_cast<Dialog*>(up ? up->GetDirector() : nullptr))
            script(*dialog);
        else if (turns > 0)
            WhenUp<Dialog>(script, turns - 1, alive);
        else
            ADD_FAILURE() << "the dialog is not up";
    });
}

}  // namespace testkit
