// A scratch directory for a test (ScratchDirectory.h): made fresh as the
// test starts and removed with everything in it as the test ends, named
// after the test.
//
// Header-only and here, not in the test kit, because the tests of the
// libraries below the test kit (the framework utilities, the windows layer,
// the secret store, the engine) and of the resource compiler, which link no
// more than their own code, use it too.
#pragma once

#include "platform/kssclutl/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

class cTestDirectory : public cScratchDirectory {
public:
    cTestDirectory() : cScratchDirectory(TestName()) {}

private:
    // Suite and test, one path component however the test is named, and
    // short, since database paths have a limit.
    static std::string TestName()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "test";
        std::replace(name.begin(), name.end(), '/', '-');
        return name.substr(0, 40);
    }
};
