/*
 * Drives the form and report lists through refreshes, additions and temporary entries, then
 * compares the outcome with short strings. Entries turns a list into names marked * or +, and
 * ExpectControlFollows checks that the box shows the same items at the same rows. Catalog entries
 * are stored through the fixture's session, and a list picks them up at its next Refresh. The last
 * test puts cFailingKind in place of the catalog listing so that one kind fails.
 */
#include "documents/LayoutList.h"

#include "controls/OwnerDrawLists.h"
#include "documents/CatalogAccess.h"
#include "documents/Constants.h"
#include "documents/DocumentsTesting.h"
#include "documents/LayoutItem.h"
#include "engine/EngineError.h"
#include "engine/StringList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using documentstest::DocumentsTest;
using documentstest::StoreCatalogEntry;
using Strings = std::vector<std::string>;

// A window with one owner-drawn list box that shows a list.
class ListHost {
public:
    // The one box is kept under two types: box reads the rows back as text, control is what a list
    // is given. As the box belongs to window, the host must outlive a list built on it.
    ListHost()
    {
        cDialogTemplate dialog;
        dialog.cx = 140;
        dialog.cy = 100;
        window.BuildFromTemplate(dialog);
        box = new cBaseOwnerDrawListBox(window.GetWindow()->GetClientView(), cRect::FromSize(6, 6, 195, 146), 100);
        control = box;
    }

    Strings Rows() const
    {
        Strings rows;
        for (int32_t row = 0; row < box->GetCount(); ++row)
            rows.push_back(box->ItemText(row).Bytes());
        return rows;
    }

    cDialog window;
    cBaseOwnerDrawListBox* box = nullptr;    // the window's
    cOwnerDrawItemList* control = nullptr;  // the box
};

// "name" for a catalog entry, "name+" for one added in the session, "name*"
// for the temporary entry; report entries also show "/kind".
Strings Entries(const cLayoutList& list, bool withKind = false)
{
    Strings entries;
    for (int32_t index = 0; index < list.Count(); ++index) {
        const cLayoutItem* item = list.At(index);
        std::string entry = item->Text().Bytes();
        if (withKind)
            entry += "/" + std::to_string(item->GetKind());
        // The temporary entry has catalog flag 0 as well, so it must be tested first, or
        // "Untitled*" would come out as "Untitled+".
        if (index == 0 && list.GetTemporary() == item)
            entry += "*";
        else if (!item->IsInCatalog())
            entry += "+";
        entries.push_back(entry);
    }
    return entries;
}

// The control shows the list's items in its order, each knowing its row.
void ExpectControlFollows(const cLayoutList& list, const ListHost& host)
{
    Strings texts;
    for (int32_t index = 0; index < list.Count(); ++index) {
        texts.push_back(list.At(index)->Text().Bytes());
        EXPECT_EQ(host.control->ItemAt(index), list.At(index));
        EXPECT_EQ(list.At(index)->GetPosition(), index) << list.At(index)->Text().Bytes();
    }
    // Comparing the whole vectors also catches rows left in the box beyond the list's last item,
    // which the loop does not reach.
    EXPECT_EQ(host.Rows(), texts);
}

class LayoutList : public DocumentsTest {
protected:
    // A new database whose catalog holds three form layouts.
    void NewDatabaseWithForms(const std::string& name)
    {
        // Ends the previous session first; assignment alone would create the new database while
        // the old session is still open.
        session.reset();
        session = CreateDatabase(name);
        // The names are stored neither in order nor in one case: byte order would give Invoices,
        // Orders, customers, whereas the list must give customers, Invoices, Orders.
        for (const char* form : {"Orders", "customers", "Invoices"})
            ASSERT_EQ(StoreCatalogEntry(*session, eng::catalogkind::kFormLayout, form), 0);
    }

    // Runs steps of the form "verb argument" on the list.
    void Run(cLayoutList& list, const Strings& steps)
    {
        for (const std::string& step : steps) {
            std::istringstream words(step);
            std::string verb, name;
            words >> verb >> name;
            if (verb == "refresh")
                list.Refresh();
            else if (verb == "temp")
                EXPECT_NE(list.InsertTemporaryForm(name.c_str()), nullptr);
            else if (verb == "untemp")
                list.RemoveTemporary();
            else if (verb == "add")
                EXPECT_NE(list.AddForm(name.c_str()), nullptr);
            else if (verb == "unsaved")
                list.RemoveUnsaved();
            else if (verb == "store")
                EXPECT_EQ(StoreCatalogEntry(*session, eng::catalogkind::kFormLayout, name.c_str()), 0);
            else if (verb == "delete")
                EXPECT_EQ(eng::EngDeleteCatalogEntry(session->GetSessionNumber(), eng::catalogkind::kFormLayout,
                                                     name.c_str()),
                          0);
            else
                FAIL() << "no such step: " << step;
        }
    }
};

TEST_F(LayoutList, KeepsTheTemporaryEntryOnTopAndTheSessionEntriesUntilTheyAreRemoved)
{
    const Strings catalog = {"customers", "Invoices", "Orders"};
    // The steps run in order on an empty list, and entries is what must stand at the end. In the
    // "store Extra" case the last refresh drops Orders, puts Extra between customers and Invoices,
    // and leaves Untitled and Apple, which the catalog does not hold.
    struct Case {
        Strings steps;
        Strings entries;
    } cases[] = {
        {{}, {}},
        {{"refresh"}, catalog},
        {{"refresh", "temp Untitled"}, {"Untitled*", "customers", "Invoices", "Orders"}},
        // An entry added in the session sorts among the others, below the temporary one.
        {{"refresh", "temp Untitled", "add Apple"}, {"Untitled*", "Apple+", "customers", "Invoices", "Orders"}},
        {{"refresh", "add Zebra", "temp Untitled"}, {"Untitled*", "customers", "Invoices", "Orders", "Zebra+"}},
        {{"refresh", "add Zebra", "add Apple", "unsaved"}, catalog},
        {{"refresh", "temp Untitled", "add Apple", "unsaved"}, {"Untitled*", "customers", "Invoices", "Orders"}},
        {{"refresh", "temp Untitled", "add Apple", "unsaved", "untemp"}, catalog},
        // A second temporary entry takes the place of the first.
        {{"refresh", "temp First", "temp Second"}, {"Second*", "customers", "Invoices", "Orders"}},
        // Without a temporary entry there is nothing to remove.
        {{"refresh", "temp Untitled", "untemp", "untemp"}, catalog},
        // Refresh reads the catalog again and keeps the session's entries.
        {{"refresh", "temp Untitled", "add Apple", "store Extra", "delete Orders", "refresh"},
         {"Untitled*", "Apple+", "customers", "Extra", "Invoices"}},
        {{"temp Untitled", "refresh"}, {"Untitled*", "customers", "Invoices", "Orders"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.steps));
        // A database per case, since the store and delete steps change the catalog; the counter
        // keeps the names apart: forms1.kdb, forms2.kdb and so on.
        NewDatabaseWithForms("forms" + std::to_string(++number) + ".kdb");
        ListHost host;
        // Declared after host, so it is destroyed first, while the control it points to still
        // exists. Nothing is read from the catalog until a refresh step.
        cFormLayoutList list(session.get(), host.control);
        Run(list, c.steps);
        EXPECT_EQ(Entries(list), c.entries);
        ExpectControlFollows(list, host);
        // The expected flag is read from the mark: "Untitled*" gives true, "customers" false. The
        // empty test comes first because the case without steps has no entries[0].
        EXPECT_EQ(list.HasTemporary(), !c.entries.empty() && c.entries[0].back() == '*');
    }
}

// Order is by name without regard to case, then by kind number, so budget precedes Sales and 21
// precedes 22. The stored form layout must not turn up, as its kind is not among those a report
// list loads.
TEST_F(LayoutList, ReportsOfOneNameAndDifferentKindsAreAllListedInKindOrder)
{
    for (const auto& [kind, name] :
         std::vector<std::pair<uint16_t, const char*>>{{eng::catalogkind::kFreeFormReport, "Sales"},
                                                       {eng::catalogkind::kMailingLabel, "Sales"},
                                                       {eng::catalogkind::kColumnarReport, "budget"},
                                                       {eng::catalogkind::kFormLayout, "Not a report"}})
        ASSERT_EQ(StoreCatalogEntry(*session, kind, name), 0);
    ListHost host;
    cReportLayoutList list(session.get(), host.control);
    list.Refresh();
    EXPECT_EQ(Entries(list, true), (Strings{"budget/23", "Sales/21", "Sales/22"}));

    ASSERT_NE(list.AddReport("Sales", eng::catalogkind::kColumnarReport, 0), nullptr);
    EXPECT_EQ(Entries(list, true), (Strings{"budget/23", "Sales/21", "Sales/22", "Sales/23+"}));
    ExpectControlFollows(list, host);

    EXPECT_EQ(list.FindReport("Sales", eng::catalogkind::kMailingLabel, 0), list.At(1));
    EXPECT_EQ(list.FindReport("Sales", eng::catalogkind::kColumnarReport, 0), list.At(3));
    EXPECT_EQ(list.FindReport("sales", eng::catalogkind::kMailingLabel, 0), nullptr) << "names are found exactly";
    EXPECT_EQ(list.FindReport("Sales", eng::catalogkind::kMailingLabel, 1), nullptr) << "the key word must match";
    EXPECT_EQ(list.IndexOf("Sales", eng::catalogkind::kFreeFormReport, 0), 2);
    EXPECT_EQ(list.IndexOf("budget", eng::catalogkind::kFreeFormReport, 0), -1);
    cString name("left over");
    list.GetNameAt(0, name);
    EXPECT_EQ(name, "budget");
    // The list has four items, so index 9 is outside it; the "budget" left in name by the previous
    // call must be cleared, not kept.
    list.GetNameAt(9, name);
    EXPECT_EQ(name, "");
}

TEST_F(LayoutList, ItemsMadeForTheListCarryTheirKindsPicturesAndFlags)
{
    ListHost host;
    cReportLayoutList reports(session.get(), host.control);
    // Both items belong to reports, so the pointers hold until it goes out of scope. Neither entry
    // is in the catalog, but kNotStored is expected on the temporary one alone.
    const cLayoutItem* stored = reports.AddReport("Labels", eng::catalogkind::kMailingLabel, 0);
    const cLayoutItem* temporary = reports.InsertTemporaryReport("New", kKindStoredTextReport, 7);
    ASSERT_TRUE(stored && temporary);
    EXPECT_EQ(stored->GetFlags(), cOwnerDrawObject::kOwnText);
    EXPECT_EQ(temporary->GetFlags(), cOwnerDrawObject::kOwnText | cOwnerDrawObject::kNotStored);
    EXPECT_EQ(stored->GetImageIndex(), 2);
    EXPECT_EQ(temporary->GetImageIndex(), 3);
    EXPECT_EQ(temporary->GetKey(), 7);
    EXPECT_NE(stored->GetPicture(), nullptr) << "the report pictures come from the resource library";
    EXPECT_EQ(stored->GetPicture()->GetImageCount(), kReportItemImages);

    // Without a control the list is not shown, yet it still makes its items and finds them.
    cFormLayoutList forms(session.get(), nullptr);
    const cLayoutItem* form = forms.AddForm("Entry");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetKind(), eng::catalogkind::kFormLayout);
    EXPECT_EQ(form->GetImageIndex(), 0);
    EXPECT_NE(form->GetPicture(), nullptr);
    EXPECT_EQ(forms.FindForm("Entry"), form);
}

// A kind without a report picture of its own, here kFormLayout and the unknown 99, falls back to
// image 0, which is also the free-form report's.
TEST(ReportImageIndex, FollowsTheReportKind)
{
    const std::pair<uint16_t, uint16_t> cases[] = {
        {eng::catalogkind::kFreeFormReport, 0}, {eng::catalogkind::kColumnarReport, 1},
        {eng::catalogkind::kMailingLabel, 2},   {kKindStoredTextReport, 3},
        {eng::catalogkind::kFormLayout, 0},     {99, 0}};
    for (const auto& [kind, image] : cases)
        EXPECT_EQ(ReportImageIndex(kind), image) << kind;
}

// The catalog's names, but for one kind, whose listing fails as the
// engine's status says.
struct cFailingKind {
    // Static because List must have the plain signature of ListCatalogNames and so has no object
    // to keep settings in. The values outlast a test, so set both before a list is refreshed.
    static inline uint16_t kind = 0;
    static inline eng::Status status = 0;
    // Taken before the override is installed: calling ListCatalogNames from List while the
    // override stands would lead back into List without end.
    static inline std::unique_ptr<cStringList> (*real)(cEngineSession&, uint16_t) = ListCatalogNames;

    static std::unique_ptr<cStringList> List(cEngineSession& session, uint16_t listed)
    {
        // For the chosen kind a failing status leaves as an exception, so the real listing is not
        // reached; other kinds go straight through to it.
        if (listed == kind)
            CheckEngineStatus(session.GetSessionNumber(), status);
        return real(session, listed);
    }
};

TEST_F(LayoutList, AKindThatCannotBeListedIsReportedAndTheOthersAreLoaded)
{
    for (const auto& [kind, name] :
         std::vector<std::pair<uint16_t, const char*>>{{eng::catalogkind::kFreeFormReport, "Sales"},
                                                       {eng::catalogkind::kColumnarReport, "Budget"},
                                                       {eng::catalogkind::kMailingLabel, "Envelopes"}})
        ASSERT_EQ(StoreCatalogEntry(*session, kind, name), 0);
    documentstest::Override<decltype(ListCatalogNames)> failing(ListCatalogNames, cFailingKind::List);
    cFailingKind::kind = eng::catalogkind::kColumnarReport;
    cFailingKind::status = eng::status::kNoMemory;

    ListHost host;
    cReportLayoutList list(session.get(), host.control);
    list.InsertTemporaryReport("Draft", eng::catalogkind::kFreeFormReport, 0);
    // Kept is of the failing kind and must survive all the same, because session entries do not
    // depend on the catalog listing. Budget, the stored report of that kind, is what goes missing.
    list.AddReport("Kept", eng::catalogkind::kColumnarReport, 0);
    // Made after the two additions, so that it counts the boxes of Refresh alone.
    cBoxRecorder boxes(&services);
    list.Refresh();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the failing kind is reported once";
    EXPECT_EQ(Entries(list), (Strings{"Draft*", "Envelopes", "Kept+", "Sales"}));
    ExpectControlFollows(list, host);

    // A fatal failure is not the list's to report: it passes on, and the
    // temporary entry is still there afterwards.
    cFailingKind::status = eng::status::kFatal;
    EXPECT_THROW(list.Refresh(), cEngineFatalError);
    EXPECT_EQ(list.GetTemporary() ? list.GetTemporary()->Text().Bytes() : "", "Draft");
}

}  // namespace
