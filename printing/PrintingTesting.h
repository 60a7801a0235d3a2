// Test helpers of printing: the shipped texts, a fake printer list and
// print dialogs, message boxes answered by script, a scratch folder for
// the PDFs, a running preview driven by a script, and a print document that logs what the print manager asks
// and draws each page's column and row as text.
#pragma once

#include "core/ProgramTesting.h"
#include "documents/MeridianDoc.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/PdfReader.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/testkit/DialogScript.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintJobDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace printingtest {

class PagedDocument : public cMeridianDoc {
public:
    PagedDocument() : cMeridianDoc(static_cast<cDatabaseDocBase*>(nullptr), nullptr) {}

    void CloseDocument() override {}
    cPrinterInfo* GetPrinterInfo() const override { return printerInfo; }
    void AddPrintChoices(cCollection<cObject>& list) override
    {
        for (const char* choice : choices)
            list.Add(new cString(choice));
    }
    cMeridianDoc* GetPrintDocument(uint16_t choice) override
    {
        chosen = int16_t(choice);
        return hasRun ? this : nullptr;
    }
    uint16_t BeginPrinting(uint16_t, const cRect& page) override
    {
        log.push_back("begin");
        pageRect = page;
        return accept;
    }
    uint16_t GetPageCount(const cRect&, int32_t& across, int32_t& down) override
    {
        across = pagesAcross;
        down = pagesDown;
        return uint16_t(down);
    }
    void PreparePage(uint16_t, uint16_t row, uint16_t, uint16_t&, uint16_t& stopDown) override
    {
        if (lastRow && row > lastRow)
            stopDown = 1;
    }
    void PrintPage(cPort& port, uint16_t column, uint16_t row) override
    {
        const std::string text = "Sheet " + std::to_string(row) + "." + std::to_string(column);
        port.DrawTextAt(0, 0, text.c_str());
        printed.push_back(text);
        if (onPage)
            onPage(row);
    }
    void EndPrinting() override { log.push_back("end"); }
    void ChildDone(cObject*, uint16_t choice) override { log.push_back("done " + std::to_string(int16_t(choice))); }

    cPrinterInfo* printerInfo = nullptr;
    std::vector<const char*> choices;
    uint16_t accept = 1;
    bool hasRun = true;  // false: GetPrintDocument answers null
    int32_t pagesAcross = 1;
    int32_t pagesDown = 3;
    uint16_t lastRow = 0;  // PreparePage stops below it; 0 never
    std::function<void(uint16_t row)> onPage;

    int16_t chosen = -1;
    cRect pageRect;
    std::vector<std::string> log;
    std::vector<std::string> printed;
};

// The text of each page of the PDF, trimmed.
inline std::vector<std::string> PageTexts(const std::string& path)
{
    std::vector<std::string> texts;
    for (const testkit::PdfPage& page : testkit::ReadPdf(path)) {
        const size_t first = page.text.find_first_not_of(" \n");
        const size_t last = page.text.find_last_not_of(" \n");
        texts.push_back(first == std::string::npos ? "" : page.text.substr(first, last - first + 1));
    }
    return texts;
}

// The print dialog, once up, prints into a PDF file, its only
// destination and chosen from the start: the print choice of the row is
// taken with the keys (none: the first), Return prints, and the file dialog
// that follows is given the path.
inline void WhenPrintDialogUpPrintToPdf(testkit::FakeFileChooser& chooser, const std::string& path, int choice = 0)
{
    enum : uint16_t { kDestinations = 1139, kChoices = 1145 };
    testkit::WhenUp<cPrintJobDialog>([choice](cPrintJobDialog& dialog) {
        testkit::MakeActive(*dialog.GetWindow());
        auto& destinations = dynamic_cast<cComboBox&>(*dialog.FindItem(kDestinations));
        EXPECT_EQ(destinations.GetCount(), 1);
        EXPECT_EQ(destinations.ItemText(destinations.GetCurSel()), cString("PDF file"));
        if (cView* choices = dialog.FindItem(kChoices); choices && choices->IsVisible()) {
            choices->Activate();
            testkit::PressVirtualKey(VK_HOME);
            for (int i = 0; i < choice; ++i)
                testkit::PressVirtualKey(VK_DOWN);
        }
        testkit::PressVirtualKey(VK_RETURN);
    });
    chooser.Answer(path.c_str());
}

// Runs the script on the running preview, then ends the preview unless
// the script did, so that a failing script never leaves its loop running.
inline void DrivePreview(cPreviewDocument* preview, const std::function<void(cPreviewDocument&)>& script)
{
    ASSERT_NE(preview, nullptr);
    struct Ender {
        cPreviewDocument& preview;
        ~Ender()
        {
            if (preview.GetEndCode() == cPreviewDocument::kRunning)
                preview.SetEndCode(cPreviewDocument::kClosed);
        }
    } ender{*preview};
    script(*preview);
}

class PrintingTest : public testing::Test {
protected:
    PrintingTest() { previousModule_ = SetDefaultModule(resources_.get()); }
    ~PrintingTest() override { SetDefaultModule(previousModule_); }

    std::string PdfPath(const char* name) const { return (directory_.path() / name).string(); }

    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
    cMessageBoxScript boxes;

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    cTestDirectory directory_;
};

}  // namespace printingtest
