// Test support: an engine session on a copy of the program's sample
// database ("Contacts" in the scratch folder), with the fields the report
// tests print: the name, the state and the salary.
#pragma once

#include "engine/SessionTestFixture.h"

#include <filesystem>
#include <string>

namespace reporttest {

class SampleSessionTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       PathOf(std::string("Contacts") + extension));
        session = OpenDatabase("Contacts.kdb");
        name = FieldAt(*session, 0);
        state = FieldAt(*session, 3);
        salary = FieldAt(*session, 6);
    }

    eng::FieldId name = 0, state = 0, salary = 0;
};

}  // namespace reporttest
