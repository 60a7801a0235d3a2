// Test support of the users' paths through the program: the records
// fixture on a copy of the program's sample database, which the build makes
// (the tests that include this know where it is).
#pragma once

#include "documents/ProgramDocuments.h"
#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "records/RecordsTesting.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rectest {

// What the user does in an open text editor of the program; `Key` and
// `Type` go to it as the keyboard's presses would.
template <class Editor>
struct EditorHands {
    Editor& editor;
    void Key(uint16_t key, uint16_t flags = 0) const { testkit::PressVirtualKey(key, flags, &editor); }
    void Keys(uint16_t key, int times, uint16_t flags = 0) const
    {
        for (int i = 0; i < times; ++i)
            Key(key, flags);
    }
    void Type(const char* text) const { testkit::TypeKeys(text, &editor); }
};

// The display fields of the stored form layout 1, by field id.
inline std::vector<uint16_t> StoredFormFields(cEngineSession& session)
{
    cSavedLayout item(session);
    EXPECT_EQ(item.ReadFromCatalog(nullptr, 1, 0), 0);
    std::vector<uint16_t> ids;
    if (auto* list = dynamic_cast<cGraphicList*>(item.GetLayout()))
        for (cGraphicObject* object = list->GetHead(); object != list->GetTailSentinel(); object = list->NextOf(object))
            if (auto* field = dynamic_cast<cDisplayField*>(object))
                ids.push_back(field->GetFieldNumber());
    return ids;
}

// A user's path through the program on a copy of its sample database
// ("Contacts.kdb" in the scratch folder), in a main window of the size
// given.
class SamplePathTest : public RecordsTest {
protected:
    explicit SamplePathTest(cRect frame = cRect::FromSize(0, 0, 800, 560)) : frame_(frame) {}
    void SetUp() override
    {
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       dir.path() / (std::string("Contacts") + extension));
        RecordsTest::SetUp();
        app->GetMainWindow()->SetFrame(frame_, false);
    }
    // File > Open on the copy.
    void OpenSample()
    {
        chooser.Answer(PathOf("Contacts.kdb").c_str());
        Choose(kCmdOpenDatabase);
        ASSERT_NE(Current(), nullptr);
    }
    // The record view record entry shows.
    cRecordEditDoc& ShownView() const
    {
        auto& manager = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
        return *manager.GetRecordSet()->GetView();
    }

    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};

private:
    cRect frame_;
};

}  // namespace rectest
