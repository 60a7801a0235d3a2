// Test support of the users' paths through the program: the records
// fixture on a copy of the program's sample database, which the build makes
// (the tests that include this know where it is).
#pragma once

#include "platform/ksscl/Window.h"
#include "records/RecordsTesting.h"

#include <filesystem>
#include <string>

namespace rectest {

// A user's path through the program on a copy of its sample database
// ("Contacts.kdb" in the scratch folder), in a main window of a set size.
class SamplePathTest : public RecordsTest {
protected:
    void SetUp() override
    {
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       dir.path() / (std::string("Contacts") + extension));
        RecordsTest::SetUp();
        app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);
    }
};

}  // namespace rectest
