/*
 * Runs the layout and report choosers against a small test database and drives them as a user
 * would. Each test builds a dialog on the fixture's lists, hands ExecuteScripted a callback that
 * works the controls, and then checks what was shown, what was answered and what the dialog can
 * still tell afterwards. The scripts end the dialog themselves, by cancel (3) or by the open
 * button, and copy what they saw into locals for the checks that follow. Tests that need a certain
 * catalog answer replace FindCatalogEntry by cCatalogAnswer, whose static state they must set up
 * again themselves.
 */
#include "documents/LayoutChooserDlg.h"

#include "core/Constants.h"
#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "documents/LayoutItem.h"
#include "documents/LayoutList.h"
#include "engine/EngineError.h"
#include "engine/StringList.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using documentstest::DocumentsTest;
using documentstest::StoreCatalogEntry;
using Strings = std::vector<std::string>;

// Reads the texts from top to bottom, so the order of the rows is compared as well. An id without
// a list box gives no rows, as an empty box does.
Strings ListRows(const cDialog& dialog, uint16_t id)
{
    Strings rows;
    if (const cListBox* box = dialog.FindListItem(id))
        for (int32_t row = 0; row < box->GetCount(); ++row)
            rows.push_back(box->ItemText(row).Bytes());
    return rows;
}

// The cast gives null both for a missing item and for one that is no combo box, and either yields
// no rows.
Strings ComboRows(const cDialog& dialog, uint16_t id)
{
    Strings rows;
    if (const auto* box = dynamic_cast<const cComboBox*>(dialog.FindItem(id)))
        for (int32_t row = 0; row < box->GetCount(); ++row)
            rows.push_back(box->ItemText(row).Bytes());
    return rows;
}

// Selects the row as the user would, so that the dialog hears of it.
void ChooseRow(cDialog& dialog, int32_t row)
{
    // Rows count from 0 in the list as it is filtered at that moment, so the same number can mean
    // another entry after a refill.
    cListBox* box = dialog.FindListItem(kChooserList);
    box->SetCurSel(row);
    dialog.OnListNotify(box);
}

// The item is used without a null test, so the dialog passed must have an open button.
bool OpenEnabled(const cDialog& dialog)
{
    return dialog.FindItem(kChooserOpen)->IsEnabled();
}

// A database holding two form layouts and three reports; the lists also
// carry a session entry and a temporary entry each.
class Choosers : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // Sales is stored under two kinds, so a name alone does not identify a report. Both must
        // be listed, the label set (21) before the free-form report (22), because equal names
        // order by kind plus key.
        for (const auto& [kind, name] :
             std::vector<std::pair<uint16_t, const char*>>{{eng::catalogkind::kFormLayout, "Main"},
                                                           {eng::catalogkind::kFormLayout, "Second"},
                                                           {eng::catalogkind::kFreeFormReport, "Sales"},
                                                           {eng::catalogkind::kMailingLabel, "Sales"},
                                                           {eng::catalogkind::kColumnarReport, "Budget"}})
            ASSERT_EQ(StoreCatalogEntry(*session, kind, name), 0);
        // Refresh reads the catalog as it stands, so the entries have to be stored before it.
        // Extra and Draft then join in order as session entries, and the temporary ones go to the
        // top. This gives the forms 2 + 1 + 1 = 4 entries and the reports 3 + 1 + 1 = 5.
        forms = std::make_unique<cFormLayoutList>(session.get(), nullptr);
        forms->Refresh();
        forms->AddForm("Extra");
        forms->InsertTemporaryForm("Untitled");
        reports = std::make_unique<cReportLayoutList>(session.get(), nullptr);
        reports->Refresh();
        reports->AddReport("Draft", eng::catalogkind::kFreeFormReport, 0);
        reports->InsertTemporaryReport("New report", eng::catalogkind::kColumnarReport, 0);
    }
    void TearDown() override
    {
        // The lists were built on the session's pointer, so they go before the base class tears
        // down its part.
        forms.reset();
        reports.reset();
        DocumentsTest::TearDown();
    }

    std::unique_ptr<cFormLayoutList> forms;
    std::unique_ptr<cReportLayoutList> reports;
};

TEST_F(Choosers, ListTheEntriesOfTheirKindButNeverTheTemporaryOne)
{
    // The cases hold factories rather than dialogs because the classes take different constructor
    // arguments and each run needs a fresh dialog. The lambdas are called inside this test only,
    // so the captured fixture is still alive.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<cLayoutChooserDlg>()> make;
        Strings rows;
    } cases[] = {
        {"layouts, catalog only",
         [this] { return std::make_unique<cLayoutNameDlg>(nullptr, session.get(), forms.get(), "", 0, 0); },
         {"Main", "Second"}},
        {"layouts with the session's",
         [this] { return std::make_unique<cLayoutNameDlg>(nullptr, session.get(), forms.get(), "", 0, 1); },
         {"Extra", "Main", "Second"}},
        {"all reports",
         [this] {
             return std::make_unique<cReportListDlg>(nullptr, session.get(), reports.get(), kTemplateReportList, 0, 1);
         },
         {"Budget", "Draft", "Sales", "Sales"}},
        {"free-form reports",
         [this] {
             return std::make_unique<cReportListDlg>(nullptr, session.get(), reports.get(), kTemplateReportList,
                                                     eng::catalogkind::kFreeFormReport, 1);
         },
         {"Draft", "Sales"}},
        {"labels",
         [this] {
             return std::make_unique<cReportListDlg>(nullptr, session.get(), reports.get(), kTemplateReportList,
                                                     eng::catalogkind::kMailingLabel, 1);
         },
         {"Sales"}},
        {"stored text reports",
         [this] {
             return std::make_unique<cReportListDlg>(nullptr, session.get(), reports.get(), kTemplateReportList,
                                                     kKindStoredTextReport, 1);
         },
         {}},
        {"report design",
         [this] {
             return std::make_unique<cReportOpenDlg>(nullptr, session.get(), reports.get(), kTemplateReportOpen, 1);
         },
         {"Budget", "Draft", "Sales", "Sales"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<cLayoutChooserDlg> dialog = c.make();
        Strings rows;
        // Starts as true so that the check below fails if the script never got to read the button.
        bool open = true;
        EXPECT_EQ(testkit::ExecuteScripted(*dialog, [&](cDialog& d) {
                      rows = ListRows(d, kChooserList);
                      open = OpenEnabled(d);
                      testkit::ClickButtonAsUser(d, 3);
                  }),
                  3);
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(open) << "nothing is chosen yet";
    }
    // The cases share both lists, so a dialog that added or removed entries would also upset the
    // cases after it.
    EXPECT_EQ(forms->Count(), 4) << "the dialogs leave the lists' entries alone";
    EXPECT_EQ(reports->Count(), 5);
}

TEST_F(Choosers, TheKindSelectorFiltersTheReportList)
{
    cReportListDlg dialog(nullptr, session.get(), reports.get(), kTemplateReportList, eng::catalogkind::kColumnarReport,
                          1);
    Strings kinds, before, after;
    int32_t shownKind = -1;
    testkit::ExecuteScripted(dialog, [&](cDialog& d) {
        kinds = ComboRows(d, kChooserKindSelector);
        auto& selector = dynamic_cast<cComboBox&>(*d.FindItem(kChooserKindSelector));
        shownKind = selector.GetCurSel();
        before = ListRows(d, kChooserList);
        // A row is chosen before the filter changes; without it the open button would be disabled
        // anyway, and the check after the refill would prove nothing.
        ChooseRow(d, 0);
        selector.SetCurSel(3);  // mailing labels, as the user picks it
        // The command is sent by hand once the new row is set, since the kind is taken from the
        // selector's current row. Row 3 turns the filter into kind 21, which leaves the label set
        // Sales as the single entry.
        d.DoCommand(kChooserKindSelector, &selector, 0);
        after = ListRows(d, kChooserList);
        EXPECT_FALSE(OpenEnabled(d)) << "the refilled list has no choice";
        testkit::ClickButtonAsUser(d, 3);
    });
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(shownKind, 2) << "the selector starts at the filter's kind";
    EXPECT_EQ(before, Strings{"Budget"});
    EXPECT_EQ(after, Strings{"Sales"});
    // The filter can still be read after the dialog has ended, even by cancel.
    EXPECT_EQ(dialog.GetKindFilter(), eng::catalogkind::kMailingLabel);
}

TEST_F(Choosers, TheLayoutChooserStartsAtTheCurrentLayoutAndAnswersTheChoice)
{
    // With the session's entries included the rows are Extra, Main, Second, so the current layout
    // sits at row 2. A dialog that merely selected its first row would answer Extra and fail.
    cLayoutNameDlg dialog(nullptr, session.get(), forms.get(), "Second", 0, 1);
    bool open = false;
    cMessageBoxScript boxes;
    EXPECT_EQ(testkit::ExecuteScripted(dialog, [&](cDialog& d) {
                  open = OpenEnabled(d);
                  // No row is touched before this, so the answer shows that the starting selection
                  // is enough to open with.
                  d.DefaultAction();
              }),
              kChooserOpen);
    EXPECT_TRUE(open);
    ASSERT_NE(dialog.GetChosenItem(), nullptr);
    // Pointers are compared: the dialog hands out the list's own item, which belongs to the list
    // and not to the dialog.
    EXPECT_EQ(dialog.GetChosenItem(), forms->FindForm("Second"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(Choosers, AChoiceTheCatalogNoLongerHoldsOrThatIsInUseKeepsTheDialogOpen)
{
    // The entry leaves the catalog after SetUp has filled the list, so the list still offers Main
    // at row 0 and only the look-up made on opening can notice.
    ASSERT_EQ(eng::EngDeleteCatalogEntry(session->GetSessionNumber(), eng::catalogkind::kFormLayout, "Main"), 0);
    cLayoutNameDlg dialog(nullptr, session.get(), forms.get(), "", 0, 0);
    cMessageBoxScript boxes;
    bool stillOpen = false;
    const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog& d) {
        ChooseRow(d, 0);                               // Main, deleted meanwhile
        d.OnListDoubleClick(d.FindItem(kChooserList));  // acts as the open button
        // Read between the two attempts, because the second choice is possible only if the refused
        // one left the dialog running.
        stillOpen = d.IsShown();
        ChooseRow(d, 1);  // Second
        d.DoCommand(kChooserOpen, nullptr, 0);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, kChooserOpen);
    EXPECT_EQ(dialog.GetChosenItem()->Text(), "Second");
    // One box for the whole run: Main causes it, and the accepted Second adds none.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Text(kGroupDocumentMessages, kMessageNoSuchEntry, {"Main"}));
    EXPECT_EQ(boxes.Shown()[0].caption, Text(kPlainStringGroup, kProgramCaptionString));
    EXPECT_EQ(boxes.Shown()[0].style & kBoxIconMask, kBoxIconStop);
}

// What the catalog answers for every look-up while a test says so; a status
// of its own makes the look-up throw as a failing engine call does.
struct cCatalogAnswer {
    // A marker for Find, which never returns it: the look-up then fails with kNoMemory through
    // CheckEngineStatus instead. It must differ from the statuses the cases want returned.
    static constexpr eng::Status kThrows = 0xFFFF;
    // Static members keep their values from one test to the next, so a test sets the status and
    // clears the record before it runs a dialog.
    static inline eng::Status status = 0;
    static inline std::vector<std::string> asked;
    static eng::Status Find(cEngineSession& session, uint16_t kind, const char* name, uint16_t mode)
    {
        // The call is recorded before its outcome is decided, so a look-up that throws counts as
        // asked too. Sales as a label set with mode 1 is recorded as "Sales/21/1".
        asked.push_back(std::string(name) + "/" + std::to_string(kind) + "/" + std::to_string(mode));
        if (status == kThrows)
            CheckEngineStatus(session.GetSessionNumber(), eng::status::kNoMemory);
        return status;
    }
};

TEST_F(Choosers, ALookUpAnswersAsTheCatalogDoes)
{
    // Declared ahead of the loop so that it is in force for each dialog the cases run.
    documentstest::Override<decltype(FindCatalogEntry)> standIn(FindCatalogEntry, cCatalogAnswer::Find);
    struct Case {
        eng::Status status;
        bool chosen;
        Strings texts;
    } cases[] = {
        {0, true, {}},
        {eng::status::kLockedByOther, false, {Text(kGroupDocumentMessages, kMessageEntryInUse, {"Sales"})}},
        {eng::status::kNoCatalogEntry, false, {Text(kGroupDocumentMessages, kMessageNoSuchEntry, {"Sales"})}},
        {eng::status::kCatalogNameInvalid, false, {}},  // refused without a word
        {cCatalogAnswer::kThrows, false, {"box"}},     // an engine exception is reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        cCatalogAnswer::status = c.status;
        cCatalogAnswer::asked.clear();
        // The label filter leaves one row, so row 0 is surely the label set and not the free-form
        // report that is also called Sales.
        cReportListDlg dialog(nullptr, session.get(), reports.get(), kTemplateReportList,
                              eng::catalogkind::kMailingLabel, 1);
        cMessageBoxScript boxes;
        bool chosen = false;
        testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            ChooseRow(d, 0);
            d.DoCommand(kChooserOpen, nullptr, 0);
            // Read right after the command: an accepted choice has ended the dialog by now, while
            // a refused one leaves it shown, and the script then has to cancel it.
            chosen = !d.IsShown();
            if (!chosen)
                testkit::ClickButtonAsUser(d, 3);
        });
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(dialog.GetResult(), c.chosen ? kChooserOpen : 3);
        EXPECT_EQ(cCatalogAnswer::asked, Strings{"Sales/21/1"}) << "kind and lookup flag go with the name";
        Strings texts;
        // In the exception case the wording is not compared, only the number of boxes: each text
        // is replaced by "box", so one box gives {"box"} and a second one would not match.
        for (const auto& box : boxes.Shown())
            texts.push_back(c.texts == Strings{"box"} ? "box" : box.text);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(Choosers, ANewReportNeedsNoChoiceAndAChosenEntryMeansOpeningIt)
{
    documentstest::Override<decltype(FindCatalogEntry)> standIn(FindCatalogEntry, cCatalogAnswer::Find);
    cCatalogAnswer::status = 0;
    struct Case {
        uint16_t radio;  // 0: choose the first entry instead
        uint16_t kind;
    } cases[] = {
        {kChooserNewFreeForm, eng::catalogkind::kFreeFormReport},
        {kChooserNewColumnar, eng::catalogkind::kColumnarReport},
        {kChooserNewLabels, eng::catalogkind::kMailingLabel},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        cCatalogAnswer::asked.clear();
        cReportOpenDlg dialog(nullptr, session.get(), reports.get(), kTemplateReportOpen, 1);
        // The starting values are the opposite of what is expected, so a script that stops early
        // cannot pass.
        bool openAtStart = true, openAfterRadio = false, existingAfterChoice = false;
        EXPECT_EQ(testkit::ExecuteScripted(dialog, [&](cDialog& d) {
                      auto& chooser = static_cast<cReportOpenDlg&>(d);
                      openAtStart = OpenEnabled(d);
                      if (c.radio) {
                          // The row is chosen first so that the -1 below shows a choice being
                          // dropped, not one that was never made.
                          ChooseRow(d, 0);
                          chooser.SelectRadioButton(c.radio);
                          openAfterRadio = OpenEnabled(d);
                          EXPECT_EQ(d.FindListItem(kChooserList)->GetCurSel(), -1) << "a new report drops the choice";
                      } else {
                          // The reverse order: a new label set is asked for, then a row is chosen.
                          // If the choice did not move the radio group back, the dialog would
                          // report kind 21 where 0 is expected, and nothing would be looked up.
                          chooser.SelectRadioButton(kChooserNewLabels);
                          ChooseRow(d, 0);
                          existingAfterChoice = chooser.GetSelectedRadio(kChooserNewGroup) == kChooserOpenExisting;
                          openAfterRadio = OpenEnabled(d);
                      }
                      d.DoCommand(kChooserOpen, nullptr, 0);
                  }),
                  kChooserOpen);
        EXPECT_FALSE(openAtStart);
        EXPECT_TRUE(openAfterRadio);
        EXPECT_EQ(dialog.GetNewReportKind(), c.kind);
        EXPECT_EQ(dialog.GetNewReportKey(), 0);
        if (c.radio) {
            EXPECT_TRUE(cCatalogAnswer::asked.empty()) << "a new report is not looked up";
        } else {
            EXPECT_TRUE(existingAfterChoice) << "choosing an entry selects opening an existing report";
            // Budget sorts first among the reports, so row 0 is the columnar report, kind 23.
            EXPECT_EQ(cCatalogAnswer::asked, Strings{"Budget/23/1"});
            EXPECT_EQ(dialog.GetChosenItem()->Text(), "Budget");
        }
    }
}

TEST_F(Choosers, TheReportPickDialogOffersNoSpecTheCurrentSpecAndTheStoredOnes)
{
    // Overdue goes in before Big orders, yet the selector shows them in alphabetical order, at
    // rows 2 and 3 below the two fixed choices.
    cStringList specs;
    specs.AddText("Overdue");
    specs.AddText("Big orders");
    struct Case {
        int32_t row;
        std::string name;
        uint16_t noSpec, currentSpec;
    } cases[] = {
        {-1, "", 1, 0}, {0, "", 1, 0}, {1, "", 0, 1}, {2, "Big orders", 0, 0}, {3, "Overdue", 0, 0},
    };
    // Row -1 leaves the selector as it started, which must mean the same as picking row 0, no
    // spec.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        cReportPickDlg dialog(nullptr, session.get(), reports.get(), &specs, kTemplateReportPick, 0);
        Strings choices;
        int32_t first = -2;
        testkit::ExecuteScripted(dialog, [&](cDialog& d) {
            choices = ComboRows(d, kChooserSpecSelector);
            auto& selector = dynamic_cast<cComboBox&>(*d.FindItem(kChooserSpecSelector));
            first = selector.GetCurSel();
            if (c.row >= 0)
                selector.SetCurSel(c.row);
            testkit::ClickButtonAsUser(d, 3);
        });
        EXPECT_EQ(choices, (Strings{Text(kGroupTaskTexts, kTextNoSpec), Text(kGroupTaskTexts, kTextCurrentSpec),
                                    "Big orders", "Overdue"}));
        EXPECT_EQ(first, 0);
        // The outputs start with values no case expects, so GetSpecChoice has to write all three
        // of them, and has to empty the name when no named spec is chosen.
        cString name("left over");
        uint16_t noSpec = 9, currentSpec = 9;
        dialog.GetSpecChoice(name, noSpec, currentSpec);
        EXPECT_EQ(name.Bytes(), c.name);
        EXPECT_EQ(noSpec, c.noSpec);
        EXPECT_EQ(currentSpec, c.currentSpec);
    }
}

TEST_F(Choosers, LookAsTheyShould)
{
    struct Case {
        const char* file;
        std::function<std::unique_ptr<cLayoutChooserDlg>()> make;
    } cases[] = {
        {"layout-chooser",
         [this] {
             return std::make_unique<cLayoutNameDlg>(nullptr, session.get(), forms.get(), "Main", 0, 1);
         }},
        {"report-list",
         [this] {
             return std::make_unique<cReportListDlg>(nullptr, session.get(), reports.get(), kTemplateReportList, 0, 1);
         }},
        {"report-open",
         [this] {
             return std::make_unique<cReportOpenDlg>(nullptr, session.get(), reports.get(), kTemplateReportOpen, 1);
         }},
        {"report-pick",
         [this] {
             // Null in place of the spec names is a valid argument and builds a dialog without any
             // named specs.
             return std::make_unique<cReportPickDlg>(nullptr, session.get(), reports.get(), nullptr,
                                                     kTemplateReportPick, 0);
         }},
    };
    for (Case& c : cases) {
        const std::unique_ptr<cLayoutChooserDlg> dialog = c.make();
        int32_t highlighted = -1;
        testkit::ExecuteScripted(*dialog, [&](cDialog& d) {
            // Row 1 rather than 0, so that a picture which always marks the first row would fail.
            ChooseRow(d, 1);
            // The picture has to be taken before the cancel below, while the window is shown. The
            // highlighted row is then found in the picture itself, which checks the drawing and
            // not just the selection the list box remembers.
            const testkit::Screenshot shot = testkit::WriteScreenshot(*d.GetWindow(), c.file);
            highlighted = testkit::HighlightedRow(shot, *d.FindListItem(kChooserList));
            testkit::ClickButtonAsUser(d, 3);
        });
        EXPECT_EQ(highlighted, 1) << c.file;
    }
}

}  // namespace
