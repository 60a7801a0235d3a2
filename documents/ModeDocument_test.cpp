// The mode document: the layout box in step with the current layout,
// switching layouts from the box and the chooser, the message for a layout
// that is not there, reading a named layout, pages and printing, and the
// clipboard formats of the edited object.
#include "documents/ModeDocument.h"

#include "controls/StandardControls.h"
#include "documents/DocumentTreeTesting.h"
#include "documents/LayoutChooserDlg.h"
#include "documents/LayoutItem.h"
#include "documents/ModePanorama.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace treetest {
namespace {

// The tool bar's layout box over a database of two stored form layouts,
// with the current layout "Invoices" not stored yet.
class LayoutBox : public TreeTest {
protected:
    // The order matters here: the list is built over the box, and the database document gets the
    // list before UseLayout and the view run. The layouts have 3, 1 and 2 fields, so a test can
    // tell from the count which one was loaded.
    void SetUp() override
    {
        TreeTest::SetUp();
        toolWindow = std::make_unique<cWindow>();
        toolWindow->Create(0, cRect::FromSize(0, 0, 300, 40));
        box = new cMeridianComboBox(toolWindow.get(), cRect::FromSize(4, 4, 200, 24), kToolLayoutBox,
                                    CBS_DROPDOWNLIST);
        // The director hands the box out under kToolLayoutBox, which is how the document under
        // test reaches it without being given a pointer.
        fakes.director.items[kToolLayoutBox] = std::make_unique<TestToolItem>(box);
        list = std::make_unique<cFormLayoutList>(session.get(), box);
        db->list = list.get();
        SavedLayout(*session, "Orders", TestLayout::WithFields(3), true);
        SavedLayout(*session, "Customers", TestLayout::WithFields(1), true);
        invoices = db->UseLayout("Invoices", TestLayout::WithFields(2), false);
        view = NewView("form");
        Install(view);
        // Both logs are emptied last, so a test sees nothing of what the setup itself caused.
        log.clear();
        fakes.log.clear();
    }
    // The database document holds a plain pointer to the list, and the list was built over the
    // tool window's box. Each therefore goes before what it refers to, and the base's teardown
    // comes last.
    void TearDown() override
    {
        db.reset();
        list.reset();
        toolWindow.reset();
        TreeTest::TearDown();
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < box->GetCount(); ++i)
            texts.push_back(box->ItemText(i).Bytes());
        return texts;
    }
    std::string Selected() const { return box->GetCurSel() < 0 ? "" : box->ItemText(box->GetCurSel()).Bytes(); }
    std::string CurrentName() const { return db->GetCurrentLayout()->GetName(); }
    // A name that is not in the box gives the row count, not -1: with three rows a missing name
    // yields 3.
    int32_t Row(const char* name) const
    {
        const std::vector<std::string> texts = BoxTexts();
        return int32_t(std::find(texts.begin(), texts.end(), name) - texts.begin());
    }

    std::unique_ptr<cWindow> toolWindow;
    cMeridianComboBox* box = nullptr;  // the tool window's
    std::unique_ptr<cFormLayoutList> list;
    TestLayout* invoices = nullptr;
    TestView* view = nullptr;
};

TEST_F(LayoutBox, ShowsTheCurrentLayoutAmongTheCatalogsLayouts)
{
    // Invoices is not stored, yet it stands in alphabetical order between the two stored names.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Invoices", "Orders"}));
    EXPECT_EQ(Selected(), "Invoices");
    EXPECT_EQ(view->GetEditObject(), invoices);
    EXPECT_EQ(invoices->GetAttachedPane(), view->GetModePanorama());
}

TEST_F(LayoutBox, AChoiceInTheBoxSwitchesToThatLayout)
{
    // Setting the row is not enough for the test; the command that follows makes the document read
    // the box's selection.
    box->SetCurSel(Row("Orders"));
    EXPECT_EQ(view->DoCommand(kCmdLayoutBox), 1);

    EXPECT_EQ(Entries(log, "form LoadByName"), Log{"form LoadByName Orders"});
    EXPECT_EQ(CurrentName(), "Orders");
    TestLayout* orders = LayoutOf(db->GetCurrentLayout());
    ASSERT_NE(orders, nullptr);
    // Three is the field count Orders was stored with, so the object came from the catalog and is
    // not the two-field Invoices.
    EXPECT_EQ(orders->fields.size(), 3u);
    EXPECT_EQ(view->GetEditObject(), orders);
    EXPECT_EQ(orders->GetAttachedPane(), view->GetModePanorama());
    // The entry added for the unsaved layout went with it.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(Selected(), "Orders");
}

TEST_F(LayoutBox, ChoosingTheTemporaryEntryDoesNothing)
{
    // This moves Invoices from its alphabetical place to the top of the box, which is why row 0
    // below is the temporary entry.
    view->AddCurrentToLayoutList();
    ASSERT_TRUE(list->HasTemporary());
    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{"Invoices", "Customers", "Orders"}));
    box->SetCurSel(0);
    log.clear();
    // The result 1 says that the command was handled, not that a layout was switched; the empty
    // load log shows that nothing was loaded.
    EXPECT_EQ(view->DoCommand(kCmdLayoutBox), 1);
    EXPECT_TRUE(Entries(log, "form LoadByName").empty());
    EXPECT_EQ(CurrentName(), "Invoices");
}

TEST_F(LayoutBox, ASwitchToAStoredLayoutDropsTheTemporaryEntry)
{
    // Invoices is the temporary entry here, so a successful switch to Customers leaves just the
    // two stored names.
    view->AddCurrentToLayoutList();
    EXPECT_EQ(view->SelectLayout("Customers"), 1);
    EXPECT_FALSE(list->HasTemporary());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(Selected(), "Customers");
}

TEST_F(LayoutBox, ALayoutNotInTheCatalogIsReportedAndTheCurrentOneStays)
{
    EXPECT_EQ(view->SwitchToLayout(0, "Missing", 1), eng::status::kNoCatalogEntry);
    // The count is asserted, not merely expected, because the next lines index the first message.
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, "\"Missing\" is not in the database. Another user may have deleted it.");
    EXPECT_EQ(boxes->Shown()[0].caption, "Kestrel");
    EXPECT_EQ(boxes->Shown()[0].style & kBoxIconMask, kBoxIconStop);
    EXPECT_EQ(CurrentName(), "Invoices");
    EXPECT_EQ(Selected(), "Invoices");
    EXPECT_EQ(view->GetEditObject(), invoices);
    // SelectLayout turns the status round: SwitchToLayout gives 0 for success and an error code
    // otherwise, while SelectLayout gives 1 for success and 0 for this failure.
    EXPECT_EQ(view->SelectLayout("Missing"), 0);
}

TEST_F(LayoutBox, TheChooserSwitchesToTheChosenLayoutUnlessCancelled)
{
    struct Case {
        const char* name;
        uint16_t command;
        uint16_t result;
        const char* current;
    };
    // Cancelling comes first because both cases share one document: Invoices must still be current
    // then, and the second case leaves Orders current.
    const Case cases[] = {{"cancelled", kCmdCancel, 0, "Invoices"}, {"chosen", kChooserOpen, 1, "Orders"}};
    for (const Case& c : cases) {
        bool shown = false;
        // The chooser is modal, so DoCommand below does not return until it closes. The steps that
        // work it have to be queued beforehand; the locals they capture by reference stay alive
        // during that call.
        testkit::RunSoon([&] {
            cWindow* window = GetApplication()->GetActiveWindow();
            auto* chooser = dynamic_cast<cLayoutNameDlg*>(window ? window->GetDirector() : nullptr);
            if (!chooser) {
                ADD_FAILURE() << c.name << ": the chooser is not the dialog up";
                // The unexpected window is closed as well as recorded, since otherwise the modal
                // call would keep the test waiting.
                testkit::WriteModalScreenshotAndClose("layout-chooser-not-found");
                return;
            }
            shown = true;
            cListBox* rows = chooser->FindListItem(kChooserList);
            // Orders is picked in the cancelled case too, which shows that a picked row has no
            // effect until the chooser is confirmed.
            for (int32_t row = 0; row < rows->GetCount(); ++row)
                if (rows->ItemText(row) == "Orders")
                    rows->SetCurSel(row);
            // The notification is sent by hand so that the chooser learns of the row before it
            // gets its closing command.
            chooser->OnListNotify(rows);
            chooser->DoCommand(c.command);
        });
        EXPECT_EQ(view->DoCommand(kCmdChooseLayout), 1) << c.name;
        EXPECT_TRUE(shown) << c.name;
        EXPECT_EQ(CurrentName(), c.current) << c.name;
    }
}

TEST_F(LayoutBox, TheDesignersCloseTakesTheTemporaryEntryOut)
{
    // The view has to count as a form designer, because it is a designer's close that clears the
    // temporary entry.
    view->designer = 1;
    view->AddCurrentToLayoutList();
    ASSERT_TRUE(list->HasTemporary());
    view->CloseDocument();
    EXPECT_FALSE(list->HasTemporary());
}

TEST_F(LayoutBox, ItemsForTheLayoutBoxSayWhetherTheLayoutIsStored)
{
    struct Case {
        bool stored;
        uint16_t flags;
    };
    // The unsaved case must run first: the stored case writes the same current layout to the
    // catalog, and nothing undoes that.
    for (const Case& c : {Case{false, cOwnerDrawObject::kOwnText | cOwnerDrawObject::kNotStored}, Case{true, cOwnerDrawObject::kOwnText}}) {
        if (c.stored) {
            ASSERT_EQ(db->GetCurrentLayout()->WriteToCatalog("Invoices", 1, 0), 0);
        }
        // The created item belongs to the caller, so it is held in a unique_ptr.
        std::unique_ptr<cOwnerDrawStrObject> item(view->CreateLayoutListItem());
        auto* layoutItem = dynamic_cast<cLayoutItem*>(item.get());
        ASSERT_NE(layoutItem, nullptr);
        EXPECT_EQ(layoutItem->Text(), "Invoices");
        EXPECT_EQ(layoutItem->GetFlags(), c.flags);
        EXPECT_EQ(layoutItem->GetKind(), eng::catalogkind::kFormLayout);
        EXPECT_EQ(layoutItem->GetKey(), 0);
        // This holds in both cases, so the kNotStored flag is what tells an unsaved layout from a
        // stored one.
        EXPECT_TRUE(layoutItem->IsInCatalog());
    }
}

class NamedLayouts : public TreeTest {};

TEST_F(NamedLayouts, TheCurrentLayoutIsReusedWhileTheCatalogIsUnchanged)
{
    db->UseLayout("Invoices", TestLayout::WithFields(2), true);
    TestView reader(db.get(), session.get(), log, "reader");

    cSavedLayout* item = nullptr;
    EXPECT_EQ(reader.ReadNamedItem(item, "Invoices", 0, 0, 1), 0);
    // With reuse the item is the database document's own current layout, so the caller must not
    // delete it.
    EXPECT_EQ(item, db->GetCurrentLayout());

    // Without reuse the layout is read afresh and laid out once on a pane.
    EXPECT_EQ(reader.ReadNamedItem(item, "Invoices", 0, 0, 0), 0);
    // This has to stop the test on failure: the next line takes ownership, and deleting the
    // current layout would leave the database document with a dangling pointer.
    ASSERT_NE(item, db->GetCurrentLayout());
    std::unique_ptr<cSavedLayout> read(item);
    TestLayout* layout = LayoutOf(read.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->fields.size(), 2u);
    // The layout is attached to a pane for one recompute and detached again, so the caller
    // receives it without a pane.
    EXPECT_EQ(layout->log, Log{"recompute on a pane"});
    EXPECT_EQ(layout->GetAttachedPane(), nullptr);
}

TEST_F(NamedLayouts, ANameNotInTheCatalogLeavesNoItem)
{
    TestView reader(db.get(), session.get(), log, "reader");
    cSavedLayout* item = nullptr;
    EXPECT_EQ(reader.ReadNamedItem(item, "Nowhere", 0, 0, 1), eng::status::kNoCatalogEntry);
    EXPECT_EQ(item, nullptr);
}

// ---- Pages and printing -----------------------------------------------------------

class Printing : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        layout = db->UseLayout("Invoices", std::make_unique<TestLayout>(), false);
        view = NewView("form");
        Install(view);
    }

    TestLayout* layout = nullptr;
    TestView* view = nullptr;
};

TEST_F(Printing, PagesCoverTheEditedObjectsBounds)
{
    struct Case {
        cRect bounds;
        cRect page;
        int32_t across, down;
    };
    // Part pages round up and exact fits add none: a height of 1500 over 600 gives 3 pages, 1200
    // gives 2. Empty bounds still make one page. The last case has bounds beyond 65535, where
    // 16-bit coordinates would wrap: 80000 / 500 is 160, and 70000 / 600 rounds up to 117.
    const Case cases[] = {
        {{}, {0, 0, 500, 600}, 1, 1},
        {{0, 0, 1000, 1500}, {0, 0, 500, 600}, 2, 3},
        {{0, 0, 1000, 1200}, {0, 0, 500, 600}, 2, 2},
        {{100, 100, 350, 400}, {0, 0, 500, 600}, 1, 1},
        {{0, 0, 80000, 70000}, {0, 0, 500, 600}, 160, 117},
    };
    for (const Case& c : cases) {
        layout->bounds = c.bounds;
        int32_t across = 0, down = 0;
        // The return value repeats the count down, not the total: 2 across and 3 down return 3.
        EXPECT_EQ(view->GetPageCount(c.page, across, down), c.down);
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(down, c.down);
    }
}

TEST_F(Printing, APageIsDrawnWithTheObjectMovedToItAndPutBackAfter)
{
    layout->bounds = {0, 0, 1000, 1500};
    cPort port(*view->GetModePanorama());
    // PrintPage gets no page size of its own, so the page given here is what its offsets are
    // worked out from.
    EXPECT_EQ(view->BeginPrinting(0, {0, 0, 500, 600}), 1);
    layout->log.clear();
    // Columns and rows count from 1: column 2 moves the object left by (2 - 1) * 500 and row 3
    // moves it up by (3 - 1) * 600, hence -500,-1200.
    view->PrintPage(port, 2, 3);
    EXPECT_EQ(layout->log, (Log{"prepare", "draw at -500,-1200 state 1", "finish"}));
    EXPECT_EQ(layout->offset, (cPoint{0, 0}));
    EXPECT_EQ(layout->state, 0);

    layout->drawFails = true;
    // PrintPage lets a drawing exception through to its caller, but the offset and state must be
    // restored on that path too, or the object would stay shifted on screen.
    EXPECT_THROW(view->PrintPage(port, 2, 2), cGraphicsException);
    EXPECT_EQ(layout->offset, (cPoint{0, 0}));
    EXPECT_EQ(layout->state, 0);
    view->EndPrinting();
    EXPECT_EQ(view->GetPrintRect(), cRect{});
}

TEST_F(Printing, TheEditedObjectAndThePanoramaOriginAreRendered)
{
    // The blocks are sized for their contents: "layout" with its terminator takes 7 of the 16
    // bytes, and the origin is two 32-bit values, x then y, filling all 8.
    const HGLOBAL object = GlobalAlloc(GMEM_MOVEABLE, 16);
    const HGLOBAL origin = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_EQ(view->RenderClipboardFormat(kRenderEditObject, object), 1);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(object)), "layout");
    GlobalUnlock(object);

    view->GetModePanorama()->Move(12, 34);
    EXPECT_EQ(view->RenderClipboardFormat(kRenderPanoramaOrigin, origin), 1);
    int32_t values[2] = {};
    std::memcpy(values, GlobalLock(origin), sizeof values);
    GlobalUnlock(origin);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 34);
    // Rendering fills the caller's block without taking it over, so the test frees both handles.
    GlobalFree(object);
    GlobalFree(origin);
}

TEST_F(Printing, ADrawingFailureIsReportedAndThePaintEnds)
{
    layout->drawFails = true;
    view->Redraw();
    ASSERT_GE(boxes->Shown().size(), 1u);
    layout->drawFails = false;
    // The first redraw may report more than once, so its count is kept and compared, not assumed
    // to be 1.
    const size_t shown = boxes->Shown().size();
    view->Redraw();
    EXPECT_EQ(boxes->Shown().size(), shown);
}

}  // namespace
}  // namespace treetest
