// Test support of the designers' dialogs: the program's shipped texts and
// templates as the default module, under an application whose class
// registry the dialogs' own controls join.
#pragma once

#include "core/ProgramTesting.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/Module.h"

#include <gtest/gtest.h>

#include <memory>

namespace designtest {

class ShippedDialogTest : public testing::Test {
protected:
    ShippedDialogTest() { previousModule_ = SetDefaultModule(resources_.get()); }
    ~ShippedDialogTest() override { SetDefaultModule(previousModule_); }

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;

protected:
    cApplication app_{resources_.get(), resources_.get()};
};

}  // namespace designtest
