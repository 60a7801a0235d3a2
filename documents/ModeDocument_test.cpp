// The mode document: the layout box in step with the current layout,
// switching layouts from the box and the chooser, the message for a layout
// that is not there, reading a named layout, pages and printing, and the
// clipboard formats of the edited object.
#include "documents/ModeDocument.h"

#include "documents/DocumentTesting.h"
#include "documents/ModePanorama.h"
#include "platform/win/Constants.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace treetest {
namespace {

class LayoutBox : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        toolWindow = std::make_unique<cWindow>();
        toolWindow->Create(0, cRect::FromSize(0, 0, 300, 40));
        box = new cComboBox(toolWindow.get(), cRect::FromSize(4, 4, 200, 24), kToolLayoutBox, CBS_DROPDOWNLIST);
        services.toolItems[kToolLayoutBox] = box;
        list.catalogNames = {"Customers", "Orders"};
        list.box = box;
        db->list = &list;
        services.catalog["Orders"] = {0, orders.get()};
        services.catalog["Customers"] = {0, customers.get()};
        services.catalog["Locked"] = {eng::status::kLockedByOther, nullptr};
        db->UseLayout(services, "Invoices", invoices.get(), false);
        view = NewView("form");
        Install(view);
        log.clear();
        services.log.clear();
    }
    void TearDown() override
    {
        list.box = nullptr;
        db.reset();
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
    std::string CurrentName() const { return From<TestItem>(db->GetCurrentLayout())->name.Bytes(); }

    std::unique_ptr<cWindow> toolWindow;
    cComboBox* box = nullptr;
    TestLayoutList list;
    std::unique_ptr<TestLayout> invoices = TestLayout::WithFields(2);
    std::unique_ptr<TestLayout> orders = TestLayout::WithFields(3);
    std::unique_ptr<TestLayout> customers = TestLayout::WithFields(1);
    TestView* view = nullptr;
};

TEST_F(LayoutBox, ShowsTheCurrentLayoutAddedToTheCatalogsLayouts)
{
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Invoices", "Orders"}));
    EXPECT_EQ(Selected(), "Invoices");
    EXPECT_EQ(view->GetEditObject(), invoices.get());
}

TEST_F(LayoutBox, AChoiceInTheBoxSwitchesToThatLayout)
{
    box->SetCurSel(2);
    EXPECT_EQ(view->DoCommand(kCmdLayoutBox), 1);

    EXPECT_EQ(Entries(log, "form LoadByName"), Log{"form LoadByName Orders"});
    EXPECT_EQ(CurrentName(), "Orders");
    EXPECT_EQ(view->GetEditObject(), orders.get());
    EXPECT_EQ(orders->GetAttachedPane(), view->GetModePanorama());
    // The entry added for the unsaved layout went with it.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(Selected(), "Orders");
}

TEST_F(LayoutBox, ChoosingTheTemporaryEntryDoesNothing)
{
    view->AddCurrentToLayoutList();
    ASSERT_TRUE(list.temporary);
    ASSERT_EQ(BoxTexts().front(), "Invoices");
    box->SetCurSel(0);
    log.clear();
    EXPECT_EQ(view->DoCommand(kCmdLayoutBox), 1);
    EXPECT_TRUE(Entries(log, "form LoadByName").empty());
    EXPECT_EQ(CurrentName(), "Invoices");
}

TEST_F(LayoutBox, ASwitchToAStoredLayoutDropsTheTemporaryEntry)
{
    view->AddCurrentToLayoutList();
    EXPECT_EQ(view->SelectLayout("Customers"), 1);
    EXPECT_FALSE(list.temporary);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(Selected(), "Customers");
}

TEST_F(LayoutBox, AFailedSwitchKeepsTheCurrentLayoutAndReportsOnlyAMissingOne)
{
    struct Case {
        const char* name;
        uint16_t status;
        size_t boxes;
    };
    const Case cases[] = {{"Missing", eng::status::kNoCatalogEntry, 1}, {"Locked", eng::status::kLockedByOther, 0}};
    for (const Case& c : cases) {
        cMessageBoxScript script;
        EXPECT_EQ(view->SwitchToLayout(0, c.name, 1), c.status) << c.name;
        ASSERT_EQ(script.Shown().size(), c.boxes) << c.name;
        EXPECT_EQ(CurrentName(), "Invoices") << c.name;
        EXPECT_EQ(Selected(), "Invoices") << c.name;
        EXPECT_EQ(view->GetEditObject(), invoices.get()) << c.name;
        if (c.boxes) {
            EXPECT_EQ(script.Shown()[0].text, "Missing is not in the database. Another user may have deleted it.");
            EXPECT_EQ(script.Shown()[0].caption, "Kestrel");
        }
    }
    EXPECT_EQ(view->SelectLayout("Missing"), 0);
}

TEST_F(LayoutBox, TheChooserSwitchesUnlessCancelled)
{
    struct Case {
        uint16_t answer;
        uint16_t designer;
        uint16_t result;
        const char* asked;
        const char* current;
    };
    const Case cases[] = {
        {kCmdCancel, 0, 0, "chooser on Invoices 0 1", "Invoices"},
        {kChooserOpen, 1, 1, "chooser on Invoices 1 1", "Orders"},
    };
    for (const Case& c : cases) {
        services.log.clear();
        services.chooserAnswer = c.answer;
        services.chooserPick = "Orders";
        view->designer = c.designer;
        EXPECT_EQ(view->RunLayoutChooser(1, 1), c.result);
        EXPECT_EQ(Entries(services.log, "chooser"), Log{c.asked});
        EXPECT_EQ(CurrentName(), c.current);
    }
}

TEST_F(LayoutBox, TheDesignersCloseTakesTheTemporaryEntryOut)
{
    view->designer = 1;
    view->AddCurrentToLayoutList();
    ASSERT_TRUE(list.temporary);
    view->CloseDocument();
    EXPECT_FALSE(list.temporary);
}

TEST_F(LayoutBox, ItemsForTheLayoutBoxSayWhetherTheLayoutIsStored)
{
    delete view->CreateLayoutListItem();
    From<TestItem>(db->GetCurrentLayout())->stored = true;
    delete view->CreateLayoutListItem();
    EXPECT_EQ(Entries(services.log, "layout item"),
              (Log{"layout item Invoices 201 10000", "layout item Invoices 1 10000"}));
}

class NamedLayouts : public TreeTest {};

TEST_F(NamedLayouts, TheCurrentLayoutIsReusedWhileTheCatalogIsUnchanged)
{
    auto database = CreateDatabase("layouts.kdb");
    TestLayout current;
    db->UseLayout(services, "Invoices", &current);
    TestView reader(db.get(), database.get(), log, "reader");
    services.catalog["Invoices"] = {0, &current};

    cCatalogItem* item = nullptr;
    EXPECT_EQ(reader.ReadNamedItem(item, "Invoices", 0, 0, 1), 0);
    EXPECT_EQ(item, db->GetCurrentLayout());
    EXPECT_TRUE(Entries(services.log, "read").empty());

    // Without reuse the layout is read afresh and laid out once on a pane.
    EXPECT_EQ(reader.ReadNamedItem(item, "Invoices", 0, 0, 0), 0);
    EXPECT_NE(item, db->GetCurrentLayout());
    EXPECT_EQ(Entries(services.log, "read"), Log{"read Invoices"});
    EXPECT_EQ(current.log, Log{"recompute on a pane"});
    EXPECT_EQ(current.GetAttachedPane(), nullptr);
    services.DeleteCatalogItem(item);
    database.reset();
}

TEST_F(NamedLayouts, ANameNotInTheCatalogLeavesNoItem)
{
    TestView* reader = NewView("reader");
    cCatalogItem* item = nullptr;
    EXPECT_EQ(reader->ReadNamedItem(item, "Nowhere", 0, 0, 1), eng::status::kNoCatalogEntry);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(services.LiveItems(), 0u);
    delete reader;
}

// ---- Pages and printing -----------------------------------------------------------

class Printing : public TreeTest {
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        db->UseLayout(services, "Invoices", &layout);
        view = NewView("form");
        Install(view);
    }

    TestLayout layout;
    TestView* view = nullptr;
};

TEST_F(Printing, PagesCoverTheEditedObjectsBounds)
{
    struct Case {
        cRect bounds;
        cRect page;
        int32_t across, down;
    };
    const Case cases[] = {
        {{}, {0, 0, 500, 600}, 1, 1},
        {{0, 0, 1000, 1500}, {0, 0, 500, 600}, 2, 3},
        {{0, 0, 1000, 1200}, {0, 0, 500, 600}, 2, 2},
        {{100, 100, 350, 400}, {0, 0, 500, 600}, 1, 1},
        {{0, 0, 80000, 70000}, {0, 0, 500, 600}, 160, 117},
    };
    for (const Case& c : cases) {
        layout.bounds = c.bounds;
        int32_t across = 0, down = 0;
        EXPECT_EQ(view->GetPageCount(c.page, across, down), c.down);
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(down, c.down);
    }
}

TEST_F(Printing, APageIsDrawnWithTheObjectMovedToItAndPutBackAfter)
{
    layout.bounds = {0, 0, 1000, 1500};
    cPort port(*view->GetModePanorama());
    EXPECT_EQ(view->BeginPrinting(0, {0, 0, 500, 600}), 1);
    layout.log.clear();
    view->PrintPage(port, 2, 3);
    EXPECT_EQ(layout.log, (Log{"prepare", "draw at -500,-1200 state 1", "finish"}));
    EXPECT_EQ(layout.offset, (cPoint{0, 0}));
    EXPECT_EQ(layout.state, 0);

    layout.drawFails = true;
    EXPECT_THROW(view->PrintPage(port, 2, 2), cGraphicsException);
    EXPECT_EQ(layout.offset, (cPoint{0, 0}));
    EXPECT_EQ(layout.state, 0);
    view->EndPrinting();
    EXPECT_EQ(view->GetPrintRect(), cRect{});
}

TEST_F(Printing, TheEditedObjectAndThePanoramaOriginAreRendered)
{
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
    GlobalFree(object);
    GlobalFree(origin);
}

TEST_F(Printing, ADrawingFailureIsReportedAndThePaintEnds)
{
    layout.drawFails = true;
    view->Redraw();
    ASSERT_GE(boxes.Shown().size(), 1u);
    layout.drawFails = false;
    const size_t shown = boxes.Shown().size();
    view->Redraw();
    EXPECT_EQ(boxes.Shown().size(), shown);
}

}  // namespace
}  // namespace treetest
