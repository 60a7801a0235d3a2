// Test support of the users' paths through record entry: the records
// fixture on a copy of the program's sample database "Contacts" in the
// scratch folder, opened with File > Open as the user opens it, in a main
// window of a fixed size; the record view it shows.
#pragma once

#include "documents/ProgramDocuments.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/Fakes.h"
#include "records/RecordsTesting.h"

#include <filesystem>
#include <string>

namespace rectest {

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
    // The sample, opened with the user's command.
    void OpenSample()
    {
        chooser.Answer(PathOf("Contacts.kdb").c_str());
        Choose(kCmdOpenDatabase);
    }
    cRecordView& ShownView() const
    {
        auto& manager = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
        return dynamic_cast<cRecordView&>(*manager.GetRecordSet()->GetView());
    }

    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
};

}  // namespace rectest
