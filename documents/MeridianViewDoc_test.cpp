// The base and view documents: print commands, parents, status text, the
// bounded window building, clipboard rendering and the text export of
// records.
#include "documents/MeridianViewDoc.h"

#include "documents/DocumentTreeTesting.h"
#include "engine/ResultSet.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace treetest {
namespace {

class ViewDocument : public TreeTest {
protected:
    void TearDown() override
    {
        views_.clear();
        TreeTest::TearDown();
    }
    void SetPanes(const std::string (&panes)[3])
    {
        statusBar->SetPane1Text(panes[0].c_str());
        statusBar->SetPane2Text(panes[1].c_str());
        statusBar->SetPane3Text(panes[2].c_str());
    }


    // The view with its window built in the database window.
    TestView* OpenedView(const char* name)
    {
        TestView* view = NewView(name);
        views_.emplace_back(view);
        EXPECT_NE(view->OpenWindow(db->GetDatabaseWindow(), 1), nullptr);
        return view;
    }
    TestView* View(const char* name)
    {
        views_.emplace_back(NewView(name));
        return views_.back().get();
    }

    std::vector<std::unique_ptr<TestView>> views_;
};

// A document without a window of its own, made under another document.
class PlainChild : public cMeridianDoc {
public:
    PlainChild(cMeridianDoc* parent, cEngineSession* session) : cMeridianDoc(parent, session) {}
    void CloseDocument() override {}
};

TEST_F(ViewDocument, PrintCommandsGoToThePrintManagerWithTheirArguments)
{
    struct Case {
        uint16_t command;
        const char* call;
    };
    const Case cases[] = {
        {kCmdPrintPreview, "preview alone"},
        {kCmdPageSetup, "page setup"},
        {kCmdPrint, "print 1 1"},
        {kCmdPrintSetup, "print setup"},
    };
    TestView* view = View("view");
    for (const Case& c : cases) {
        fakes.log.clear();
        EXPECT_EQ(view->DoCommand(c.command), 1) << c.call;
        EXPECT_EQ(fakes.log, Log{c.call});
    }
}

TEST_F(ViewDocument, PrintingWithoutThePrintManagerSaysItIsNotAvailable)
{
    TestView* view = View("view");
    {
        const cReplacement baseServices(SetDocumentServices, nullptr);
        EXPECT_EQ(view->DoCommand(kCmdPrint), 1);
    }
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, "This part of Kestrel is not available in this version.");
}

TEST_F(ViewDocument, ChildDocumentsFindTheDatabaseThroughTheirParents)
{
    TestView* top = View("top");
    TestView child(top, session.get(), log, "child");
    PlainChild grandchild(&child, session.get());

    EXPECT_EQ(top->GetDatabaseDoc(), db.get());
    EXPECT_EQ(child.GetDatabaseDoc(), db.get());
    EXPECT_EQ(grandchild.GetDatabaseDoc(), db.get());
    // The database document is the top document's framework parent, and
    // still it has no parent document.
    EXPECT_EQ(top->GetParent(), db.get());
    EXPECT_EQ(top->GetParentDocument(), nullptr);
    EXPECT_EQ(child.GetParentDocument(), top);
    EXPECT_EQ(grandchild.GetParentDocument(), &child);

    // A document without a window passes status and tool bar to its parent.
    log.clear();
    grandchild.UpdateStatusBar(statusBar);
    grandchild.UpdateToolBar(nullptr);
    EXPECT_EQ(log, (Log{"child UpdateStatusBar", "child GetHelpContext", "child UpdateToolBar", "top UpdateToolBar"}));
}

TEST_F(ViewDocument, TheStatusBarShowsTheTextOfTheHelpContext)
{
    cMemoryModule texts;
    texts.AddString(kPlainStringGroup, 10040 + kStatusTextOffset, "Enter and change records in the form");
    const cModule* saved = services.resources;
    services.resources = &texts;
    TestView* view = View("view");
    SetPanes({"old text", "Record 3", ""});

    view->UpdateStatusBar(statusBar);
    EXPECT_EQ(statusBar->GetPaneText(1), "Enter and change records in the form");
    EXPECT_EQ(statusBar->GetPaneText(2), "");

    SetPanes({"old text", "Record 3", ""});
    view->helpContext = 0;
    view->UpdateStatusBar(statusBar);
    EXPECT_EQ(statusBar->GetPaneText(1), "");
    EXPECT_EQ(statusBar->GetPaneText(2), "");
    services.resources = saved;
}

TEST_F(ViewDocument, BuildingTheWindowIsRetriedOnlyAFewTimes)
{
    struct Case {
        const char* name;
        int failures;
        Build build;
        bool window;
        size_t reports;
        size_t attempts;
    };
    const Case cases[] = {
        {"the second attempt succeeds", 1, Build::Window, true, 1, 2},
        {"every attempt fails", 0, Build::Throw, false, size_t(kWindowBuildAttempts), size_t(kWindowBuildAttempts)},
        {"nothing is built", 0, Build::Nothing, false, 0, 1},
    };
    for (const Case& c : cases) {
        cMessageBoxScript script;
        log.clear();
        TestView* view = View("view");
        view->failBuilds = c.failures;
        view->build = c.build;
        cWindow* window = view->OpenWindow(db->GetDatabaseWindow(), 1);
        EXPECT_EQ(window != nullptr, c.window) << c.name;
        EXPECT_EQ(view->GetWindow(), window) << c.name;
        EXPECT_EQ(script.Shown().size(), c.reports) << c.name;
        EXPECT_EQ(Entries(log, "view BuildWindow").size(), c.attempts) << c.name;
    }
}

TEST_F(ViewDocument, TheAcceleratorTableIsLoadedOnce)
{
    TestView* view = View("view");
    view->accelerators = 120;
    view->LoadAccelerators();
    view->LoadAccelerators();
    EXPECT_EQ(Entries(fakes.log, "accelerators"), Log{"accelerators 120"});
    EXPECT_EQ(view->GetAcceleratorTable(), 120);
}

TEST_F(ViewDocument, CanCloseAnswersExactlyZeroOrOne)
{
    TestView* view = View("view");
    struct Case {
        uint16_t saves, ask, expected;
    };
    for (const Case& c : {Case{7, 1, 1}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        view->saves = c.saves;
        EXPECT_EQ(view->cMeridianViewDoc::CanClose(0, c.ask), c.expected) << c.saves << " " << c.ask;
    }
}

TEST_F(ViewDocument, DesignTimeAnswersComeFromTheResourceTexts)
{
    TestView* view = View("view");
    cString text;
    view->GetDocName(text);
    EXPECT_EQ(text, "") << "a view without a name of its own leaves naming to whoever prints it";
    EXPECT_EQ(view->GetFieldText(1, text), 0);
    EXPECT_EQ(text, "Test Values");
    cPictureValue picture;
    EXPECT_EQ(view->GetFieldPicture(1, picture), 0);
    EXPECT_EQ(picture.GetKind(), kPictureMetafile);
    ASSERT_NE(picture.GetMetafile(), nullptr);
    EXPECT_TRUE(picture.GetMetafile()->GetBits().empty());
}

// ---- Clipboard rendering ------------------------------------------------------

struct GlobalBlock {
    explicit GlobalBlock(uint32_t size) : handle(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~GlobalBlock() { GlobalFree(handle); }
    std::string Bytes() const
    {
        const char* p = static_cast<const char*>(GlobalLock(handle));
        std::string bytes(p, GlobalSize(handle));
        GlobalUnlock(handle);
        return bytes;
    }
    void Put(const std::string& bytes)
    {
        std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
        GlobalUnlock(handle);
    }
    HGLOBAL handle;
};

TEST_F(ViewDocument, TheStatusTextsAreRenderedOneAfterAnotherWithinTheBlock)
{
    struct Case {
        const char* name;
        std::string panes[3];
        uint32_t size;
        uint16_t result;
        std::string bytes;
    };
    const Case cases[] = {
        {"three texts", {"Record 3", "", "Locked"}, 20, 1, std::string("Record 3\0\0Locked\0\0\0\0", 20)},
        {"empty texts", {"", "", ""}, 3, 1, std::string(3, '\0')},
        {"too small a block", {"Record 3", "", ""}, 8, 0, std::string(8, '\0')},
    };
    TestView* view = View("view");
    for (const Case& c : cases) {
        SetPanes(c.panes);
        GlobalBlock block(c.size);
        EXPECT_EQ(view->RenderClipboardFormat(kRenderStatusTexts, block.handle), c.result) << c.name;
        EXPECT_EQ(block.Bytes(), c.bytes) << c.name;
    }
}

TEST_F(ViewDocument, NoFormatWritesToAPathTheRequesterNames)
{
    const std::string path = PathOf("requested.txt");
    GlobalBlock block(256);
    block.Put(path + '\0');
    TestView* view = OpenedView("view");
    for (uint16_t format : {uint16_t(3), uint16_t(5), uint16_t(0)})
        EXPECT_EQ(view->RenderClipboardFormat(format, block.handle), 0) << format;
    // The render request through the panorama's private message too.
    view->GetModePanorama()->HandleMessage(kRenderRequestMessage, kCmdRenderClipboard,
                                           uint32_t(3) << 16 | (block.handle & 0xFFFF));
    EXPECT_EQ(view->GetPendingClipboardRequest() >> 16, 3u);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ViewDocument, ThePanoramaMessageRendersTheRequestedFormat)
{
    TestView* view = OpenedView("view");
    statusBar->SetPane1Text("Ready");
    GlobalBlock block(16);
    ASSERT_LE(block.handle, 0xFFFFu);
    view->GetModePanorama()->HandleMessage(kRenderRequestMessage, kCmdRenderClipboard,
                                           uint32_t(kRenderStatusTexts) << 16 | block.handle);
    EXPECT_EQ(block.Bytes().substr(0, 8), std::string("Ready\0\0\0", 8));
}

// ---- Text export of records -------------------------------------------------------

struct ExportCase {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> records;
    std::string file;
};

class RecordExport : public ViewDocument, public testing::WithParamInterface<ExportCase> {};

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(RecordExport, QuotesEveryFieldAndEndsEveryRecordWithCrLf)
{
    const ExportCase& c = GetParam();
    std::vector<std::pair<std::string, uint16_t>> fields;
    for (const std::string& field : c.fields)
        fields.push_back({field, eng::fieldtype::kText});
    auto records = CreateDatabase("records.kdb", fields);
    for (const auto& record : c.records)
        AddRecord(*records, record);
    auto set = records->NewWholeDatabaseResultSet();
    ASSERT_EQ(CurrentResultSet(), set.get());
    TestView view(db.get(), records.get(), log, "export");

    const std::string path = PathOf("export.txt");
    view.ExportRecordsToText(path.c_str());
    EXPECT_EQ(FileText(path), c.file);
    set.reset();
    records.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordExport,
    testing::Values(
        ExportCase{"QuotesAndCommasInside",
                   {"Name", "Note"},
                   {{"Smith, J", "said \"hi\""}, {"Lee", ""}},
                   "\"Smith, J\",\"said \"\"hi\"\"\"\r\n\"Lee\",\"\"\r\n"},
        ExportCase{"OneFieldHasNoCommas", {"Name"}, {{"Ann"}, {"Bo"}}, "\"Ann\"\r\n\"Bo\"\r\n"},
        ExportCase{"NoRecordsNoBytes", {"Name"}, {}, ""}),
    [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST_F(ViewDocument, AnExportThatCannotWriteItsFileFails)
{
    TestView* view = View("view");
    const std::string path = PathOf("no such folder/export.txt");
    EXPECT_THROW(view->ExportRecordsToText(path.c_str()), cFileException);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace treetest
