// Test support for tasks and their dialogs: a database with the program's
// resource library as the default module, the message boxes answered by a
// script, and tasks that hand their dialogs to a script run inside the
// dialog's loop.
#pragma once

#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/SavedSpec.h"
#include "engine/SessionTestFixture.h"
#include "engine/Task.h"
#include "engine/TaskDialog.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tasktest {

// The texts and the tasks' statuses, as the shipped resource library has them.
inline std::string Message(int16_t group, uint16_t number, const char* first = nullptr, const char* second = nullptr)
{
    cString text(group, number);
    if (first)
        text.SubstituteParam(1, first);
    if (second)
        text.SubstituteParam(2, second);
    return text.Bytes();
}

// What the warning of a status says: the message with the name, or the
// catch-all message with the status's hexadecimal digits.
inline std::string StatusText(uint16_t message, bool named, const char* hex)
{
    if (message == tasktext::kOtherStatus)
        return Message(tasktext::kStatusGroup, message, hex);
    return named ? Message(tasktext::kStatusGroup, message, "Plan") : Message(tasktext::kStatusGroup, message);
}

inline std::vector<std::string> Items(const cListBox& list)
{
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        items.push_back(list.ItemText(i).Bytes());
    return items;
}

// Selects the list's entry as a click would.
inline void Choose(cBaseTaskDlg& dialog, int32_t index)
{
    dialog.GetList()->SetCurSel(index);
    dialog.OnListNotify(dialog.GetList());
}

// Types the text over the name edit's text.
inline void TypeName(cBaseTaskDlg& dialog, const char* text)
{
    cEditField* edit = dialog.FindEditItem(taskdlg::kNameEdit);
    edit->SetSel(0, -1);
    edit->ReplaceSelection(text);
}

inline bool OkEnabled(const cBaseTaskDlg& dialog)
{
    return dialog.FindItem(taskdlg::kOk)->IsEnabled();
}

// Runs the dialog (its own Run, which fills it first) with the script done
// inside its loop; a script that leaves it open is failed and the dialog
// cancelled. The dialog's result.
inline uint16_t RunScripted(cBaseTaskDlg& dialog, std::function<void()> script)
{
    testkit::RunSoon([&dialog, script = std::move(script)] {
        script();
        if (dialog.IsShown()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.DoCommand(taskdlg::kCancel);
        }
    });
    return dialog.Run();
}

// A mass-update task whose dialogs are handed to the script once they run.
// A script that leaves its dialog open is failed and the dialog cancelled.
class ScriptedTask : public cMassUpdateTask {
public:
    using Script = std::function<void(cBaseTaskDlg&)>;
    using cMassUpdateTask::cMassUpdateTask;

    void Next(Script script) { scripts_.push_back(std::move(script)); }
    int dialogs = 0;
    std::string lastTitle;

protected:
    std::unique_ptr<cLoadTaskDlg> MakeLoadDialog() override { return Scripted(cMassUpdateTask::MakeLoadDialog()); }
    std::unique_ptr<cSaveAsTaskDlg> MakeSaveAsDialog() override
    {
        return Scripted(cMassUpdateTask::MakeSaveAsDialog());
    }

private:
    template <class Dialog>
    std::unique_ptr<Dialog> Scripted(std::unique_ptr<Dialog> dialog)
    {
        ++dialogs;
        Script script = scripts_.empty() ? Script() : std::move(scripts_.front());
        if (!scripts_.empty())
            scripts_.erase(scripts_.begin());
        Dialog* shown = dialog.get();
        testkit::RunSoon([this, shown, script] {
            cString title;
            shown->GetWindow()->GetTitle(title);
            lastTitle = title.Bytes();
            if (script)
                script(*shown);
            if (shown->IsShown()) {
                ADD_FAILURE() << "the script left the dialog open";
                shown->DoCommand(taskdlg::kCancel);
            }
        });
        return dialog;
    }

    std::vector<Script> scripts_;
};

class TaskTest : public enginetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        std::string error;
        resources_ = cResourceLibrary::Load("KSWinRes.dll", error);
        ASSERT_TRUE(resources_) << error;
        SetDefaultModule(resources_.get());
        session = CreateDatabase("tasks.kdb", {{"Name", eng::fieldtype::kText}});
    }

    void TearDown() override
    {
        SessionTest::TearDown();
        SetDefaultModule(nullptr);
    }

    // A saved mass update stored under the name.
    void Store(const char* name)
    {
        cSavedUpdateSpec item(*session);
        ASSERT_EQ(item.WriteToCatalog(name, 0, 0), 0) << name;
    }

    bool Exists(const char* name)
    {
        return cCatalogItem::FindEntry(*session, eng::catalogkind::kMassUpdate, name, eng::findmode::kPlain) == 0;
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    cMessageBoxScript boxes;

private:
    std::unique_ptr<cResourceLibrary> resources_;
};

}  // namespace tasktest
