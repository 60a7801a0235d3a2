// Test support of the query room: record entry's fixture on a copy of the
// program's sample database, with the query room's services installed as
// the program installs them, and helpers that answer the task dialogs,
// drive a preview and read the records a view shows.
#pragma once

#include "core/ControlsProvider.h"
#include "documents/DocumentServices.h"
#include "documents/EditAccessEditField.h"
#include "documents/ProgramDocuments.h"
#include "engine/TaskDialog.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/EngineMembersTesting.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/win/Constants.h"
#include "printing/PrintingTesting.h"
#include "query/QueryServices.h"
#include "query/RetSortDoc.h"
#include "records/RecordsTesting.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace querytest {

class QueryTest : public rectest::RecordsTest {
protected:
    void SetUp() override
    {
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       dir.path() / (std::string("Contacts") + extension));
        RecordsTest::SetUp();
        app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);
    }
    void OpenSample()
    {
        chooser.Answer(PathOf("Contacts.kdb").c_str());
        ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Open..."}));
        ASSERT_NE(Current(), nullptr);
    }
    // An administrator, and the clerk in a group that may not see Salary;
    // the clerk may add, change and delete single records only.
    void MakeClerk()
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        const eng::FieldId salary = session.GetDatabase()->FindFieldByName("Salary");
        testkit::MakeAdminAndClerk(sn, salary);
        session.Close();
    }
    cEngineSession& Session() const { return *Current()->GetSession(); }
    eng::FieldId Field(const char* name) const { return Session().GetDatabase()->FindFieldByName(name); }
    cRecordEditMgrDoc& EntryManager() const
    {
        return dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
    }
    cRetSortDoc& SpecDoc() const { return dynamic_cast<cRetSortDoc&>(*EntryManager().GetSpecDocument()); }
    cSpecPanorama& SpecPane() const { return *SpecDoc().GetSpecPanorama(); }
    // Types the entry into the field's box and leaves it with Tab.
    void Enter(const char* field, const char* text)
    {
        ASSERT_EQ(SpecPane().GoToFieldById(Field(field)), 1) << field;
        SpecPane().TypeText(text);
        testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    }
    // The field's values of the records the set holds, in its order.
    static std::vector<std::string> Values(cResultSet& set, eng::FieldId field)
    {
        std::vector<std::string> values;
        for (uint32_t position = 0;; ++position) {
            std::unique_ptr<cEngineRecord> record = set.FetchAt(position);
            if (!record)
                return values;
            cString text;
            record->GetFieldText(field, text);
            values.push_back(text.Bytes());
        }
    }
    void TearDown() override
    {
        *alive_ = false;
        RecordsTest::TearDown();
    }
    // Runs the script on the dialog of the class once it is up (never after
    // the test).
    template <class Dialog>
    void WhenUp(std::function<void(Dialog&)> script, int turns = 200)
    {
        testkit::WhenUp<Dialog>(std::move(script), turns, alive_);
    }
    // The next save-as dialog is given the name and OK.
    void AnswerSaveAs(const char* name)
    {
        WhenUp<cSaveAsTaskDlg>([name](cSaveAsTaskDlg& dialog) {
            cEditField* edit = dialog.FindEditItem(taskdlg::kNameEdit);
            edit->SetSel(0, -1);
            edit->ReplaceSelection(name);
            PressButton(dialog, taskdlg::kOk);
        });
    }
    // The dialog's button clicked with the mouse.
    static void PressButton(cDirector& dialog, uint16_t id)
    {
        cView* button = dialog.FindItem(id);
        ASSERT_NE(button, nullptr) << "button " << id;
        const cRect bounds = button->GetBounds();
        testkit::Click(*button, {bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2});
    }
    // The tool bar's control clicked with the mouse where it is shown. (A
    // click through the main window is refused while the window stays
    // blocked after a progress dialog, so this one goes to the control.)
    static void ClickToolBarControl(uint16_t id)
    {
        cAppToolDirector* director = DocumentServices().GetToolDirector();
        auto* control = director ? dynamic_cast<cView*>(director->FindItem(id)) : nullptr;
        ASSERT_NE(control, nullptr) << "tool bar control " << id;
        ASSERT_TRUE(control->IsVisible() && control->IsEnabled()) << "tool bar control " << id;
        const cRect bounds = control->GetBounds();
        testkit::Click(*control, {bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2});
        testkit::Pump();
    }
    // Once the preview is up, the script runs inside its loop; the
    // preview ends after it.
    void WhenPreviewUp(std::function<void(cPreviewDocument&)> script, int turns = 200)
    {
        testkit::RunSoon([this, script, turns] {
            if (!*alive_)
                return;
            if (auto* preview = Current() ? dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()) : nullptr)
                printingtest::DrivePreview(preview, [&](cPreviewDocument& shown) {
                    testkit::Pump();
                    script(shown);
                });
            else if (turns > 0)
                WhenPreviewUp(script, turns - 1);
            else
                ADD_FAILURE() << "the preview is not up";
        });
    }
    // The next load dialog is given the name and OK.
    void AnswerLoad(const char* name)
    {
        WhenUp<cLoadTaskDlg>([name](cLoadTaskDlg& dialog) {
            cListBox* list = dialog.GetList();
            const int32_t at = list->FindStringExact(-1, name);
            ASSERT_GE(at, 0) << name << " is listed";
            list->SetCurSel(at);
            dialog.OnListNotify(list);
            PressButton(dialog, taskdlg::kOk);
        });
    }
    std::vector<std::string> SavedNames(uint16_t kind) const
    {
        std::vector<std::string> names;
        std::unique_ptr<cStringList> list = Session().ListCatalogNames(kind, 0);
        for (int32_t i = 0; list && i < list->Count(); ++i)
            names.push_back(list->At(i)->Bytes());
        return names;
    }

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
    cQueryServices queryServices;
    cReplacement<cDocumentServices*> queryInstalled_{SetDocumentServices, &queryServices};
};

}  // namespace querytest
