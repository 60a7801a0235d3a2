// Every menu of every mode, walked on the sample as a user would: each
// mode reached through the menus, then every entry of the menu bar either
// disabled or chosen, with what it did noted (a dialog came up and was
// closed, a message was shown, a file was written, the document changed).
// No entry but Help's answers that it is not available. The walk's table
// of modes, entries and commands goes to the test's output.
#include "records/SamplePathTesting.h"

#include "app/MeridianFrame.h"
#include "core/Preferences.h"
#include "documents/Constants.h"
#include "documents/ReportDesignMgrDoc.h"
#include "labels/LabelMgrDoc.h"
#include "labels/LabelServices.h"
#include "labels/LabelsTesting.h"
#include "platform/testkit/DialogScript.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintingTesting.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/ColRepTask.h"
#include "reports/ReportPathTesting.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rectest {
namespace {

// Commands the walk lists but does not choose: they leave the database or
// the program (File > New, Open, Close, Exit and the recent files), start
// another program (the word processor, the tutorial), switch the mode (the
// walk enters each mode itself), or close the preview.
bool LeftAlone(uint16_t command)
{
    static const std::set<uint16_t> alone = {kCmdNewDatabase, kCmdOpenDatabase, kCmdCloseDatabase, kCmdQuit,
                                             0x2020,          0x2021,           0x2022,            0x4606,
                                             0x2E07,          0x4108};
    return alone.count(command) || (command > kCmdModeBase && command <= kCmdModeBase + kModeMassDelete);
}

// Help answers "not available" until help is installed.
bool IsHelp(const testkit::MenuItem& item)
{
    return !item.path.empty() && item.path.front() == "Help";
}

std::string Joined(const std::vector<std::string>& path)
{
    std::string joined;
    for (const std::string& part : path)
        joined += (joined.empty() ? "" : " > ") + part;
    return joined;
}

class MenuWalkPath : public SamplePathTest {
protected:
    struct Row {
        std::string mode;
        std::string entry;
        uint16_t command;
        std::string outcome;
    };

    void SetUp() override
    {
        SamplePathTest::SetUp();
        labeltest::StoreAddressLabelType();
        OpenSample();
    }
    void TearDown() override
    {
        Print();
        SamplePathTest::TearDown();
    }

    // Walks the menu bar as it stands in the mode; `back` brings the mode
    // back after an entry left it (`here` tells). The `ending` entries end
    // the mode by their work: they are chosen last, the first of them only.
    void Walk(const std::string& mode, const std::function<bool()>& here, const std::function<void()>& back,
              const std::set<uint16_t>& ending = {})
    {
        ASSERT_TRUE(here()) << mode;
        std::vector<std::pair<testkit::MenuItem, size_t>> last;
        for (const testkit::MenuItem& item : testkit::MenuItems()) {
            rows_.push_back({mode, Joined(item.path), item.command, ""});
            Row& row = rows_.back();
            // What the entries before left decides what can run now.
            if (!IsEnabledNow(item.command)) {
                row.outcome = "disabled";
            } else if (LeftAlone(item.command)) {
                row.outcome = "left alone";
            } else if (ending.count(item.command)) {
                last.emplace_back(item, rows_.size() - 1);
            } else {
                row.outcome = ChooseAndSee(item);
                if (!here())
                    back();
                EXPECT_TRUE(here()) << mode << " after " << row.entry;
            }
            if (!IsHelp(item)) {
                EXPECT_EQ(row.outcome.find("not available"), std::string::npos) << mode << ": " << row.entry;
            }
        }
        for (const auto& [item, at] : last) {
            const bool first = &item == &last.front().first;
            rows_[at].outcome = first ? ChooseAndSee(item) + ", the mode ended" : "ends the mode (left alone)";
            EXPECT_EQ(rows_[at].outcome.find("not available"), std::string::npos) << mode << ": " << rows_[at].entry;
        }
    }

    static bool IsEnabledNow(uint16_t command)
    {
        const std::vector<testkit::MenuItem> now = testkit::MenuItems();
        return std::any_of(now.begin(), now.end(),
                           [&](const testkit::MenuItem& shown) { return shown.command == command && shown.enabled; });
    }

    // Chooses the entry while a watcher closes the dialogs that come up
    // (with Esc) and answers what it did.
    std::string ChooseAndSee(const testkit::MenuItem& item)
    {
        TakeBoxes();
        const std::string file = PathOf("walk-" + std::to_string(++choices_) + ".pdf");
        dialogs.outputFile = file;
        auto watching = std::make_shared<bool>(true);
        auto dialogsUp = std::make_shared<int>(0);
        previewsShown_ = 0;
        Watch(watching, dialogsUp, "walk-" + std::to_string(choices_));
        const bool chosen = testkit::ChooseMenuCommand(item.command);
        testkit::Pump();
        *watching = false;
        testkit::Pump();
        if (!chosen)
            return "could not be chosen";
        const std::vector<std::string> shown = TakeBoxes();
        for (const std::string& box : shown)
            if (box.find("not available") != std::string::npos)
                return "not available: " + box;
        if (std::filesystem::exists(file))
            return "wrote " + std::filesystem::path(file).filename().string();
        if (previewsShown_)
            return "preview shown";
        if (*dialogsUp)
            return "dialog";
        if (!shown.empty())
            return "message: " + shown.front();
        return "done";
    }
    // For the next loop turns (a modal window's own loop turns too), closes
    // any modal window that comes up, until told to stop.
    void Watch(std::shared_ptr<bool> watching, std::shared_ptr<int> up, std::string name, int turns = 100)
    {
        testkit::RunSoon([this, watching, up, name, turns] {
            if (!*watching || turns == 0)
                return;
            if (testkit::IsModalWindowUp()) {
                ++*up;
                testkit::WriteModalScreenshotAndClose((name + "-" + std::to_string(*up)).c_str());
            }
            // A preview an entry opened is looked at and closed; the one
            // being walked stays.
            auto* preview = Current() ? dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()) : nullptr;
            if (preview && preview != walkedPreview_ && preview->GetEndCode() == cPreviewDocument::kRunning) {
                testkit::WriteScreenshot(*app->GetMainWindow(), (name + "-preview").c_str());
                preview->SetEndCode(cPreviewDocument::kClosed);
                ++previewsShown_;
            }
            Watch(watching, up, name, turns - 1);
        });
    }

    void Print() const
    {
        std::ostringstream out;
        out << "| mode | entry | command | outcome |\n|---|---|---|---|\n";
        for (const Row& row : rows_) {
            char command[8];
            std::snprintf(command, sizeof command, "0x%04X", row.command);
            out << "| " << row.mode << " | " << row.entry << " | " << command << " | " << row.outcome << " |\n";
        }
        std::printf("%s", out.str().c_str());
        std::fflush(stdout);
    }

    // Once the preview is up, the script runs inside its loop; the
    // preview ends after it.
    void WhenPreviewUp(std::function<void(cPreviewDocument&)> script, int turns = 200)
    {
        testkit::RunSoon([this, script, turns] {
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
    uint16_t Mode() const { return Current() ? Current()->GetMode() : kModeNone; }
    cMeridianViewDoc* View() const { return Current() ? Current()->GetCurrentView() : nullptr; }
    bool InRecordEntry(bool table) const
    {
        auto* records = Mode() == kModeRecordEntry ? dynamic_cast<cRecordEditDoc*>(View()) : nullptr;
        return records && records->GetRecordSet().IsTableViewCurrent() == table;
    }
    void EnterRecordEntry(bool table)
    {
        if (Mode() != kModeRecordEntry)
            EnterMode("Record Entry");
        // The retrieve spec is left by retrieving with its key.
        if (!dynamic_cast<cRecordEditDoc*>(View())) {
            app->GetPreferences()->DOSAccelerators = 1;
            app->GetFrame()->ReadAcceleratorSetting();
            testkit::PressVirtualKey(VK_F10, 0, app->GetMainWindow());
            testkit::Pump();
            app->GetPreferences()->DOSAccelerators = 0;
            app->GetFrame()->ReadAcceleratorSetting();
        }
        if (InRecordEntry(!table))
            testkit::ChooseMenuItem({"Records", table ? "Table View" : "Form View"});
    }
    // The mode of the Mode menu's entry; changes left behind are not saved.
    void EnterMode(const char* entry)
    {
        boxes->Answer(kBoxAnswerNo);
        // A retrieve spec that shows keeps the other modes off until it is
        // left, as the user leaves it.
        if (!testkit::IsMenuItemEnabled({"Mode", entry}) && testkit::IsMenuItemEnabled({"Query", "Leave Specification"}))
            testkit::ChooseMenuItem({"Query", "Leave Specification"});
        testkit::ChooseMenuItem({"Mode", entry});
        testkit::Pump();
        TakeBoxes();
    }
    void NewReport(uint16_t kind)
    {
        if (kind == kChooserNewLabels) {
            labeltest::WhenNewLabelsUp({"Name", "City"});
        } else {
            testkit::WhenUp<cReportOpenDlg>([kind](cReportOpenDlg& dialog) {
                dialog.SelectRadioButton(kind);
                dialog.DoCommand(kind);
                testkit::ClickButtonAsUser(dialog, kChooserOpen);
            });
            testkit::WhenUp<cNewColRepFieldDlg>([](cNewColRepFieldDlg& dialog) {
                reppath::ChooseFields(dialog, {"Name", "City"});
                testkit::ClickButtonAsUser(dialog, 2);
            });
        }
        EnterMode("Report Design");
    }
    template <class Manager>
    bool InReportDesign() const
    {
        auto* design = Mode() == kModeReportDesign ? dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument())
                                                   : nullptr;
        return design && dynamic_cast<Manager*>(design->GetCurrentReport());
    }

    cLabelServices services_;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &services_};
    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    std::vector<Row> rows_;
    int choices_ = 0;
    int previewsShown_ = 0;
    const cPreviewDocument* walkedPreview_ = nullptr;
};

TEST_F(MenuWalkPath, EveryEntryOfEveryModeIsDisabledOrDoesItsWork)
{
    const auto formView = [this] { return InRecordEntry(false); };
    Walk("record entry, form view", formView, [this] { EnterRecordEntry(false); });
    EnterRecordEntry(true);
    Walk("record entry, table view", [this] { return InRecordEntry(true); }, [this] { EnterRecordEntry(true); });

    EnterRecordEntry(false);
    const auto enterSpec = [this] {
        EnterRecordEntry(false);
        testkit::ChooseMenuItem({"Records", "Find Records..."});
    };
    const auto inSpec = [this] { return Mode() == kModeRecordEntry && View() && !dynamic_cast<cRecordEditDoc*>(View()); };
    enterSpec();
    Walk("retrieve spec", inSpec, enterSpec);

    // The preview of the current record, walked inside its own loop.
    EnterRecordEntry(false);
    WhenPreviewUp([this](cPreviewDocument& shown) {
        walkedPreview_ = &shown;
        Walk("preview", [this, &shown] { return Current()->GetPreviewDocument() == &shown; }, [] {},
             {kCmdPrintPreview, kCmdPrint, kCmdPreviewPrint});
    });
    testkit::ChooseMenuItem({"File", "Print Preview"});
    EXPECT_EQ(Current()->GetPreviewDocument(), nullptr);

    const auto modeIs = [this](uint16_t mode) { return [this, mode] { return Mode() == mode; }; };
    EnterMode("Form Design");
    Walk("form design", modeIs(kModeFormDesign), [this] { EnterMode("Form Design"); });
    EnterMode("Database Structure");
    Walk("structure", modeIs(kModeStructure), [this] { EnterMode("Database Structure"); });
    EnterMode("Mass Update");
    Walk("mass update", modeIs(kModeMassUpdate), [this] { EnterMode("Mass Update"); });
    EnterMode("Mass Delete");
    Walk("mass delete", modeIs(kModeMassDelete), [this] { EnterMode("Mass Delete"); });

    EnterRecordEntry(false);
    NewReport(kChooserNewLabels);
    Walk("label design", [this] { return InReportDesign<cLabelMgrDoc>(); }, [this] {
        EnterRecordEntry(false);
        NewReport(kChooserNewLabels);
    });
    EnterRecordEntry(false);
    NewReport(kChooserNewColumnar);
    Walk("columnar report design", [this] { return InReportDesign<cColRepMgrDoc>(); }, [this] {
        EnterRecordEntry(false);
        NewReport(kChooserNewColumnar);
    });
}

}  // namespace
}  // namespace rectest
