// A user's path through the print preview of record entry with the
// program's own commands: the sample database opened, all records
// previewed from the print dialog, pages stepped, two pages side by side,
// a zoom at a clicked point, and the records printed from the preview into
// a PDF; the preview's own tool bar; then Cancel in the status box of a print, a print into the file
// that exists already, and the database closed while the preview shows.
#include "records/SamplePathTesting.h"

#include "controls/ToolBarButtons.h"
#include "controls/ToolDirector.h"
#include "core/MenuManager.h"
#include "platform/testkit/PdfReader.h"
#include "printing/Constants.h"
#include "printing/PreviewDocument.h"
#include "printing/PreviewPane.h"
#include "printing/PrintManager.h"
#include "printing/PrintStatusDialog.h"
#include "printing/PrintingTesting.h"
#include "printing/WindowFreeze.h"

#include <functional>

namespace rectest {
namespace {

class RecordPreviewPath : public SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        OpenSample();
    }

    cPreviewDocument* Preview() const { return dynamic_cast<cPreviewDocument*>(Current()->GetPreviewDocument()); }

    // Runs the command that opens the preview with the script done inside
    // the preview's loop; the preview ends after the script in any case.
    void WithPreview(uint16_t command, std::function<void(cPreviewDocument&)> script)
    {
        testkit::RunSoon([this, script = std::move(script)] {
            printingtest::DrivePreview(Preview(), [&](cPreviewDocument& preview) {
                testkit::Pump();
                script(preview);
            });
        });
        Choose(command);
        EXPECT_TRUE(!Current() || !Current()->GetPreviewDocument()) << "the preview ended";
    }

    // The texts of the sample's first field, record by record.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        cRecordSetDoc& records = ShownView().GetRecordSet();
        const uint32_t field = Current()->GetSession()->GetDatabase()->GetFieldIdAt(0);
        for (int32_t i = 0; i < int32_t(records.CountRecords()); ++i) {
            cString name;
            records.GetFieldText(i, field, name);
            names.push_back(name.Bytes());
        }
        return names;
    }
    // The screen now, with ink on every page shown.
    void Look(cPreviewDocument& preview, const char* name)
    {
        const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), name);
        ASSERT_FALSE(shot.IsEmpty());
        cPreviewPane& pane = *preview.GetPane();
        const cRect inPicture = shot.AreaOf(pane);
        const cPoint scroll = pane.GetScrollPosition();
        for (int32_t i = 0; i < pane.GetPageCount(); ++i) {
            const cRect page = pane.GetPageRect(i).Offset(inPicture.left - scroll.x, inPicture.top - scroll.y);
            EXPECT_TRUE(shot.HasInk(page.Intersect(inPicture))) << name << ": page " << i << " is drawn";
        }
    }

    testkit::FakePrinters printers;
    testkit::FakePrintDialogs dialogs;
};

TEST_F(RecordPreviewPath, PreviewStepZoomTwoPagesAndPrintFromThePreview)
{
    ASSERT_NE(Current(), nullptr);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 12u);
    dialogs.answer = cPrintDialogAnswer::Preview;
    dialogs.choice = 1;  // all records
    WithPreview(kCmdPrint, [&](cPreviewDocument& preview) {
        EXPECT_EQ(Pane(3), "Page 1");
        EXPECT_EQ(Current()->GetCurrentView(), &preview) << "in place of the record view";
        // The Preview menu offers the steps there are.
        cMenuManager& menus = *app->GetMenuManager();
        app->GetCurrentTarget()->UpdateCommands(menus);
        EXPECT_TRUE(menus.IsEnabled(kCmdPreviewNext));
        EXPECT_FALSE(menus.IsEnabled(kCmdPreviewPrevious));
        EXPECT_TRUE(menus.IsEnabled(kCmdPreviewPrint));
        Look(preview, "preview-one-page");
        Choose(kCmdPreviewNext);
        Choose(kCmdPreviewNext);
        EXPECT_EQ(Pane(3), "Page 3");
        Choose(kCmdPreviewPrevious);
        EXPECT_EQ(Pane(3), "Page 2");
        Choose(kCmdPreviewTwoPages);
        EXPECT_EQ(Pane(3), "Pages 2 and 3");
        EXPECT_EQ(Pane(2), "Fit: " + std::to_string(preview.GetZoom() / 10) + "%");
        Look(preview, "preview-two-pages");

        const int16_t fitted = preview.GetZoom();
        Choose(kCmdPreviewZoomIn);
        cPreviewPane& pane = *preview.GetPane();
        const cRect second = pane.GetPageRect(1);
        testkit::Click(pane, {second.left + second.Width() / 3, second.top + second.Height() / 4});
        testkit::Pump();
        EXPECT_GT(preview.GetZoom(), fitted);
        EXPECT_EQ(Pane(2), "Zoom in: " + std::to_string(preview.GetZoom() / 10) + "%");
        Look(preview, "preview-zoomed");

        dialogs.answer = cPrintDialogAnswer::Print;
        dialogs.outputFile = PathOf("records.pdf");
        Choose(kCmdPreviewPrint);
        EXPECT_EQ(preview.GetEndCode(), cPreviewDocument::kClosed);
    });
    // The view is back, and the PDF holds a record on each page.
    EXPECT_EQ(Current()->GetCurrentView(), &ShownView());
    const auto pages = testkit::ReadPdf(PathOf("records.pdf"));
    ASSERT_EQ(pages.size(), names.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_NE(pages[i].text.find(names[i]), std::string::npos) << "page " << i + 1;
    EXPECT_TRUE(TakeBoxes().empty());
}

// Clicks on the preview's buttons, as the window system delivers them, do
// what the menu commands do, and the buttons follow the preview's state.
TEST_F(RecordPreviewPath, ThePreviewsToolBarStepsZoomsAndShowsTwoPages)
{
    auto* tools = dynamic_cast<cAppToolBar*>(app->GetToolDirector());
    ASSERT_NE(tools, nullptr);
    cToolDirector& director = tools->GetDirector();
    auto control = [&](uint16_t id) { return director.FindControl(id); };
    auto click = [&](uint16_t id) {
        // Through the main window, as the window system delivers a click.
        EXPECT_TRUE(testkit::PressToolBarButton(id)) << id;
        testkit::Pump();
    };
    auto current = [&](uint16_t group) {
        auto* buttons = dynamic_cast<cModalButtonGroup*>(control(group));
        return buttons && buttons->GetCurrent() ? buttons->GetCurrent()->GetId() : 0;
    };
    const uint16_t recordLayout = director.GetLayoutNumber();
    dialogs.answer = cPrintDialogAnswer::Preview;
    dialogs.choice = 1;
    WithPreview(kCmdPrint, [&](cPreviewDocument& preview) {
        EXPECT_EQ(director.GetLayoutNumber(), kToolPreviewLayout);
        auto* box = dynamic_cast<cToolBarComboBox*>(control(kToolPreviewItemBox));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsVisible());
        cString name;
        preview.GetDocName(name);
        ASSERT_EQ(box->GetCount(), 1);
        EXPECT_EQ(box->GetSelection(), 0);
        cString shown;
        box->ItemAt(0)->GetText(shown);
        EXPECT_EQ(std::string(shown.Text()), name.Text()) << "the box shows what is previewed";
        EXPECT_EQ(current(kToolPreviewZoomGroup), kCmdPreviewZoomIn) << "the preview starts with the zoom-in tool";
        EXPECT_EQ(current(kToolPreviewPagesGroup), kCmdPreviewOnePage);
        EXPECT_FALSE(control(kCmdPreviewPrevious)->IsEnabled()) << "nothing before the first page";
        EXPECT_TRUE(control(kCmdPreviewNext)->IsEnabled());

        click(kCmdPreviewNext);
        EXPECT_EQ(Pane(3), "Page 2");
        EXPECT_TRUE(control(kCmdPreviewPrevious)->IsEnabled());
        click(kCmdPreviewTwoPages);
        EXPECT_EQ(preview.GetPagesShown(), 2);
        EXPECT_EQ(Pane(3), "Pages 2 and 3");
        EXPECT_EQ(current(kToolPreviewPagesGroup), kCmdPreviewTwoPages);
        click(kCmdPreviewZoomOut);
        EXPECT_EQ(preview.GetZoomMode(), cPreviewDocument::kZoomOutTool);
        EXPECT_EQ(current(kToolPreviewZoomGroup), kCmdPreviewZoomOut);
        const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "preview-tool-bar");
        EXPECT_FALSE(shot.IsEmpty());
        click(kCmdPreviewPrevious);
        EXPECT_EQ(Pane(3), "Pages 1 and 2");
        EXPECT_FALSE(control(kCmdPreviewPrevious)->IsEnabled());
        click(kCmdPreviewOnePage);
        EXPECT_EQ(preview.GetZoomMode(), cPreviewDocument::kZoomFit) << "one page fits again";
        EXPECT_EQ(current(kToolPreviewZoomGroup), kCmdPreviewFit);
    });
    EXPECT_EQ(director.GetLayoutNumber(), recordLayout) << "the record view's bar is back";
    EXPECT_TRUE(TakeBoxes().empty());
}

// While the records print, the database window shows the picture it showed
// when the print began; the picture goes when the print ends.
TEST_F(RecordPreviewPath, ThePrintRunsBehindAStillPictureOfTheWindow)
{
    cWindow* window = Current()->GetDatabaseWindow();
    ASSERT_NE(window, nullptr);
    auto cover = [&]() -> cPrintPane* {
        for (cView* child : window->GetChildren())
            if (auto* pane = dynamic_cast<cPrintPane*>(child))
                return pane;
        return nullptr;
    };
    const testkit::Screenshot before = testkit::WriteScreenshot(*window, "print-freeze-before");
    dialogs.answer = cPrintDialogAnswer::Print;
    dialogs.choice = 1;
    dialogs.outputFile = PathOf("frozen.pdf");
    bool seen = false;
    testkit::RunSoon([&] {
        cPrintPane* pane = cover();
        ASSERT_NE(pane, nullptr) << "a cover while the pages print";
        seen = true;
        EXPECT_TRUE(pane->IsVisible());
        EXPECT_EQ(pane->GetFrame(), window->GetBounds());
        const testkit::Screenshot during = testkit::WriteScreenshot(*window, "print-freeze-during");
        ASSERT_EQ(during.Bounds(), before.Bounds());
        int32_t changed = 0;
        for (int32_t y = 0; y < before.Bounds().bottom; ++y)
            for (int32_t x = 0; x < before.Bounds().right; ++x)
                changed += during.Pixel(x, y) != before.Pixel(x, y);
        EXPECT_EQ(changed, 0) << "the window looks as it did before the print";
    });
    Choose(kCmdPrint);
    EXPECT_TRUE(seen);
    EXPECT_EQ(cover(), nullptr) << "the cover goes with the print";
    EXPECT_EQ(testkit::ReadPdf(PathOf("frozen.pdf")).size(), 12u);
}

TEST_F(RecordPreviewPath, CancelInTheStatusBoxStopsAfterThePageAndAnExistingFileIsAskedFor)
{
    // The preview command shows the current record alone.
    WithPreview(kCmdPrintPreview, [&](cPreviewDocument& preview) {
        EXPECT_EQ(Pane(3), "Page 1");
        EXPECT_FALSE(preview.CanGoNext());
        EXPECT_FALSE(preview.CanGoPrevious());
    });

    dialogs.answer = cPrintDialogAnswer::Preview;
    dialogs.choice = 1;
    dialogs.outputFile = PathOf("cancelled.pdf");
    WithPreview(kCmdPrint, [&](cPreviewDocument& preview) {
        dialogs.answer = cPrintDialogAnswer::Print;
        // Runs while the first page is being printed.
        testkit::RunSoon([&] {
            cPrintStatusDialog* status = preview.GetManager().GetStatusBox();
            ASSERT_NE(status, nullptr);
            ASSERT_NE(status->GetBox(), nullptr);
            const testkit::Screenshot shot = testkit::WriteScreenshot(*status->GetBox()->GetWindow(), "print-status-box");
            EXPECT_TRUE(shot.HasInk(shot.Bounds()));
            EXPECT_EQ(std::string(status->GetPageLine().Bytes()), "Page 1");
            cView* cancel = status->GetBox()->FindItem(kCommandCancel);
            ASSERT_NE(cancel, nullptr);
            testkit::Click(*cancel, {4, 4});
            EXPECT_TRUE(status->IsCancelled());
            EXPECT_EQ(std::string(status->GetPageLine().Bytes()), "Cancelling...");
        });
        Choose(kCmdPreviewPrint);
        EXPECT_EQ(preview.GetEndCode(), cPreviewDocument::kClosed) << "it printed";
    });
    EXPECT_EQ(testkit::ReadPdf(PathOf("cancelled.pdf")).size(), 1u) << "the page being printed, and no more";

    // A print into that file asks first; No keeps it.
    dialogs.answer = cPrintDialogAnswer::Print;
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdPrint);
    const std::vector<std::string> asked = TakeBoxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("cancelled.pdf"), std::string::npos);
    EXPECT_EQ(testkit::ReadPdf(PathOf("cancelled.pdf")).size(), 1u);
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdPrint);
    EXPECT_EQ(testkit::ReadPdf(PathOf("cancelled.pdf")).size(), 12u);
}

TEST_F(RecordPreviewPath, ClosingTheDatabaseDuringThePreviewEndsThePreviewFirst)
{
    WithPreview(kCmdPrintPreview, [&](cPreviewDocument& preview) {
        // The database window's close box: File > Close is off while the
        // preview shows.
        Current()->GetDatabaseWindow()->CloseRequest();
        testkit::Pump();
        EXPECT_EQ(preview.GetEndCode(), cPreviewDocument::kCloseDatabase);
        EXPECT_NE(Current(), nullptr) << "not while the preview shows";
    });
    testkit::Pump();
    EXPECT_EQ(Current(), nullptr) << "closed once the preview ended";
}

}  // namespace
}  // namespace rectest
