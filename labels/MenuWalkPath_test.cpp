// Every menu of every mode, walked on the sample as a user would: each
// mode reached through the menus, then every entry of the menu bar either
// disabled or chosen, with what it did noted (a dialog came up and was
// closed, a message was shown, a file was written, the document changed).
// No entry but Help's answers that it is not available. The walk's table
// of modes, entries and commands goes to the test's output.
#include "records/SamplePathTesting.h"

#include "documents/Constants.h"
#include "documents/ReportDesignMgrDoc.h"
#include "labels/LabelServices.h"
#include "labels/LabelsTesting.h"
#include "platform/testkit/DialogScript.h"
#include "printing/PreviewDocument.h"
#include "printing/Constants.h"
#include "printing/PrintingTesting.h"
#include "labels/LabelMgrDoc.h"
#include "reports/ColRepMgrDoc.h"
#include "reports/ColRepTask.h"
#include "reports/ReportPathTesting.h"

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
            if (!item.enabled) {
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

    // Chooses the entry while a watcher closes the dialogs that come up
    // (with Esc) and answers what it did.
    std::string ChooseAndSee(const testkit::MenuItem& item)
    {
        TakeBoxes();
        const std::string file = PathOf("walk-" + std::to_string(++choices_) + ".pdf");
        dialogs.outputFile = file;
        auto watching = std::make_shared<bool>(true);
        auto dialogsUp = std::make_shared<int>(0);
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
        if (*dialogsUp)
            return "dialog";
        if (!shown.empty())
            return "message: " + shown.front();
        return "done";
    }
    // From the next loop turns on, closes any modal window that comes up,
    // until told to stop.
    void Watch(std::shared_ptr<bool> watching, std::shared_ptr<int> up, std::string name)
    {
        testkit::RunSoon([this, watching, up, name] {
            if (!*watching)
                return;
            if (testkit::IsModalWindowUp()) {
                ++*up;
                testkit::WriteModalScreenshotAndClose((name + "-" + std::to_string(*up)).c_str());
            }
            Watch(watching, up, name);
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
            testkit::ChooseMenuItem({"Mode", "Record Entry"});
        if (!dynamic_cast<cRecordEditDoc*>(View()))
            testkit::ChooseMenuItem({"Records", "All Records"});
        if (InRecordEntry(!table))
            testkit::ChooseMenuItem({"Records", table ? "Table View" : "Form View"});
    }
    void EnterMode(const char* entry)
    {
        testkit::ChooseMenuItem({"Mode", entry});
        testkit::Pump();
    }
    void NewReport(uint16_t kind)
    {
        if (kind == kChooserNewLabels) {
            labeltest::WhenNewLabelsUp({"Name", "City"});
        } else {
            testkit::WhenUp<cReportOpenDlg>([kind](cReportOpenDlg& dialog) {
                dialog.SelectRadioButton(kind);
                dialog.DoCommand(kind);
                dialog.DoCommand(kChooserOpen);
            });
            testkit::WhenUp<cNewColRepFieldDlg>([](cNewColRepFieldDlg& dialog) {
                reppath::ChooseFields(dialog, {"Name", "City"});
                dialog.DoCommand(2);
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
    testkit::RunSoon([this] {
        auto* preview = dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument());
        printingtest::DrivePreview(preview, [this](cPreviewDocument& shown) {
            testkit::Pump();
            Walk("preview", [this, &shown] { return Current()->GetPreviewDocument() == &shown; }, [] {},
                 {kCmdPrint, kCmdPreviewPrint});
        });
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
