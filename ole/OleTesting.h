// Test support for the object driver: the driver started on a memory host
// with a class table of the tests' own, stopped again at the end; the
// viewer's recorder is in platform/ole1/ObjectViewerTesting.h.
#pragma once

#include "ole/MemoryHost.h"
#include "ole/OleDriver.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/ole1/ObjectClasses.h"

#include <gtest/gtest.h>


namespace oletest {

inline const std::vector<cObjectClass>* TestClasses()
{
    static const std::vector<cObjectClass> classes = {
        {"TextDocument", "Plain Text Document", "txt", {"Open", "&edit", "PLAY"}},
        {"ChartDocument", "Chart Drawing Document", "chart", {"Open"}},
        {"Nineteen", "Exactly Nineteen Ch", "nin", {"Open"}},
        {kPackageClass, "Package", "", {"Open"}},
    };
    return &classes;
}

class cDriverTest : public testing::Test {
protected:
    cDriverTest() { EXPECT_TRUE(driver.Start(1, host)); }
    ~cDriverTest() override
    {
        while (driver.IsStarted())
            driver.ReleaseClass();
    }

    cReplacement<cObjectClassTable> classes{SetObjectClasses, TestClasses};
    cMemoryOleHost host;
    cOleDriver& driver = cOleDriver::Instance();
};

}  // namespace oletest
