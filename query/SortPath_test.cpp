// The sort dialog on the sample database: a sort by two fields built with
// its buttons, applied in record entry and seen in the records' order,
// then kept under a name and opened again; the dialog's entries read
// from a spec by level, a field never twice; the saved-sort list with its
// special entries (the working sort, the owner's and the database's sort),
// each told by its place, and the sort kept, renewed and deleted there;
// the sort list's direction marks, flipped with the mouse, and its fields
// moved with Ctrl+Up and Ctrl+Down.
#include "query/QueryTesting.h"

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "engine/CatalogItem.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSpec.h"
#include "engine/SavedSpec.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Constants.h"
#include "query/Constants.h"
#include "query/MassUpdate.h"
#include "query/SortSpecDlg.h"
#include "records/Constants.h"

namespace querytest {
namespace {

using namespace query;

class SortPath : public QueryTest {
protected:
    // Picks the field in the dialog's field list and presses Add.
    void Add(cSortSpecDlg& dialog, const char* field)
    {
        cListBox* fields = dialog.FindListItem(sortdlg::kFieldList);
        const int32_t index = fields->FindStringExact(-1, field);
        ASSERT_GE(index, 0) << field;
        fields->SetCurSel(index);
        dialog.OnListNotify(fields);
        testkit::ClickButtonAsUser(dialog, sortdlg::kAdd);
    }
    // Chooses the entry of the saved-sort list as a click does.
    static void Pick(cSortSpecDlg& dialog, int32_t index)
    {
        auto* list = dynamic_cast<cOwnerDrawItemList*>(dialog.FindListItem(sortdlg::kSavedSorts));
        ASSERT_NE(list, nullptr);
        list->SetSelection(index);
        dialog.OnListNotify(list->GetView());
    }
    static int32_t Picked(cSortSpecDlg& dialog)
    {
        auto* list = dynamic_cast<cOwnerDrawItemList*>(dialog.FindListItem(sortdlg::kSavedSorts));
        return list ? list->GetSelection() : -2;
    }
    static bool IsOn(cSortSpecDlg& dialog, uint16_t id) { return dialog.FindItem(id)->IsEnabled(); }
    static bool DeleteOn(cSortSpecDlg& dialog) { return IsOn(dialog, sortdlg::kDelete); }
    static bool IsChecked(cSortSpecDlg& dialog, uint16_t id)
    {
        return dynamic_cast<cRadioButton&>(*dialog.FindItem(id)).IsChecked();
    }
    static cBaseOwnerDrawListBox& FieldList(cSortSpecDlg& dialog)
    {
        return dynamic_cast<cBaseOwnerDrawListBox&>(*dialog.FindListItem(sortdlg::kFieldList));
    }
    // Whether the field's entry in the field list is offered (not greyed).
    static bool Offered(cSortSpecDlg& dialog, const char* field)
    {
        cBaseOwnerDrawListBox& list = FieldList(dialog);
        const cOwnerDrawObject* item = list.ItemAt(list.FindStringExact(-1, field));
        if (!item)
            ADD_FAILURE() << "no field list entry for " << field;
        return item && item->IsEnabled();
    }
    // Selects the row of a list as a click does.
    static void Select(cSortSpecDlg& dialog, cListBox& list, int32_t index)
    {
        list.SetCurSel(index);
        dialog.OnListNotify(&list);
    }
    void SaveSort(const char* name, const char* field, bool ascending)
    {
        cSavedSortSpec sort(Session());
        sort.GetSpec().WriteFieldEntry({1, ascending}, Field(field));
        ASSERT_EQ(sort.WriteToCatalog(name, 0, 0), 0);
    }
    // The database's own sort: by name, latest letter first.
    void SetDatabaseSort()
    {
        auto sort = std::make_unique<cSortSpec>(&Session());
        sort->WriteFieldEntry({1, false}, Field("Name"));
        Current()->SetSortSpec(sort.release());
    }
    std::string Special(uint16_t number) const { return Text(kGroupSpecKinds, number); }
    static cOwnerDrawSortListBox& SortList(cSortSpecDlg& dialog)
    {
        return dynamic_cast<cOwnerDrawSortListBox&>(*dialog.FindListItem(sortdlg::kSortList));
    }
    // A double click on the sort entry's mark, or a little after it on its
    // name, as the user's.
    static void DoubleClickEntry(cSortSpecDlg& dialog, int32_t index, bool onMark)
    {
        cOwnerDrawSortListBox& list = SortList(dialog);
        testkit::Pump();
        const auto& item = dynamic_cast<const cOwnerDrawSortObject&>(*list.ItemAt(index));
        const cRect mark = item.GetMarkRect();
        ASSERT_FALSE(mark.IsEmpty()) << "the entry shows its mark";
        const int32_t y = (mark.top + mark.bottom) / 2;
        testkit::DoubleClick(list, {onMark ? (mark.left + mark.right) / 2 : mark.right + 24, y});
    }
    static void PressOnSortList(cSortSpecDlg& dialog, int32_t index, uint16_t key)
    {
        cOwnerDrawSortListBox& list = SortList(dialog);
        list.SetSelection(index);
        list.Activate();
        testkit::PressVirtualKey(key, kKeyControl, &list);
    }
};

using Entry = cSortSpecDlg::cSortEntry;

// The sample's rows by state, then by hire date latest first.
const std::vector<std::string> kByStateThenLatestHired = {
    "Lena Okafor", "Marcus Webb", "Grace Holm", "Tomas Reyes", "Ada Byrne", "Felix Moreau",
    "Owen Gallagher", "Hannah Kim", "Yuki Tanabe", "Priya Nair", "Daniel Ortiz", "Sofia Brandt"};

TEST_F(SortPath, ASortOfTwoFieldsBuiltInTheDialogOrdersTheRecordsAndIsKeptByName)
{
    OpenSample();
    testkit::Screenshot shown;
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        Add(dialog, "State");
        Add(dialog, "Hired");
        dialog.DoCommand(sortdlg::kDescending);
        EXPECT_FALSE(Offered(dialog, "State")) << "a field sorted by is greyed";
        EXPECT_TRUE(Offered(dialog, "City"));
        shown = testkit::WriteScreenshot(*dialog.GetWindow(), "sort-dialog");
        WhenUp<cSaveAsTaskDlg>([](cSaveAsTaskDlg& save) {
            cEditField* name = save.FindEditItem(taskdlg::kNameEdit);
            name->SetSel(0, -1);
            name->ReplaceSelection("By state");
            testkit::ClickButtonAsUser(save, taskdlg::kOk);
        });
        testkit::ClickButtonAsUser(dialog, sortdlg::kSaveAs);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    EXPECT_FALSE(shown.IsEmpty());
    ASSERT_NE(EntryManager().GetRecordSet()->GetResultSet(), nullptr);
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kByStateThenLatestHired);
    EXPECT_EQ(SavedNames(eng::catalogkind::kSort), std::vector<std::string>{"By state"});

    // The saved sort opens in a new dialog with its entries.
    cSortSpecDlg fresh(nullptr, Session(), nullptr);
    ASSERT_EQ(fresh.GetSavedSpec().ReadFromCatalog("By state", 0, 0), 0);
    fresh.LoadFromSpec(fresh.GetSpec());
    EXPECT_EQ(fresh.GetEntries(), (std::vector<Entry>{{Field("State"), true}, {Field("Hired"), false}}));
}

TEST_F(SortPath, EntriesComeInLevelOrderAndAFieldIsSortedByOnce)
{
    OpenSample();
    cSortSpec spec(&Session());
    spec.WriteFieldEntry({3, true}, Field("Name"));
    spec.WriteFieldEntry({1, false}, Field("City"));
    spec.WriteFieldEntry({2, true}, Field("Salary"));
    cSortSpecDlg dialog(nullptr, Session(), &spec);
    EXPECT_EQ(dialog.GetEntries(),
              (std::vector<Entry>{{Field("City"), false}, {Field("Salary"), true}, {Field("Name"), true}}));
    EXPECT_FALSE(dialog.AddField(Field("City")));
    EXPECT_TRUE(dialog.AddField(Field("State")));
    dialog.RemoveAt(0);
    dialog.WriteListsToSpec();
    EXPECT_EQ(dialog.GetSpec().GetFieldLevel(Field("Salary")), 1);
    EXPECT_EQ(dialog.GetSpec().GetFieldLevel(Field("State")), 3);
    EXPECT_FALSE(dialog.GetSpec().FieldHasEntry(Field("City"))) << "a removed field no longer sorts";
}

// A field comes in ascending whatever was chosen for the selected entry,
// right after that entry (at the end with none selected), and becomes the
// selected one; the next field is chosen in the field list. The sort shown
// comes with its last entry selected.
TEST_F(SortPath, AFieldComesInAscendingAfterTheSelectedEntry)
{
    OpenSample();
    cSortSpec spec(&Session());
    spec.WriteFieldEntry({1, true}, Field("State"));
    spec.WriteFieldEntry({2, false}, Field("City"));
    const eng::FieldId state = Field("State"), city = Field("City"), name = Field("Name");
    const struct {
        int32_t selected;  // the sort entry selected before Add, -1 none
        bool descending;   // Descending pressed for it first
        std::vector<Entry> entries;
        int32_t selectedAfter;
    } cases[] = {
        {0, true, {{state, false}, {name, true}, {city, false}}, 1},
        {0, false, {{state, true}, {name, true}, {city, false}}, 1},
        {1, false, {{state, true}, {city, false}, {name, true}}, 2},
        {-1, true, {{state, true}, {city, false}, {name, true}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        cSortSpecDlg dialog(nullptr, Session(), &spec);
        WhenUp<cSortSpecDlg>([&](cSortSpecDlg& shown) {
            EXPECT_EQ(SortList(shown).GetSelection(), 1) << "the last entry comes selected";
            EXPECT_TRUE(IsChecked(shown, sortdlg::kDescending)) << "with its direction";
            EXPECT_TRUE(IsOn(shown, sortdlg::kDescending));
            EXPECT_TRUE(IsOn(shown, sortdlg::kRemove));
            Select(shown, SortList(shown), c.selected);
            EXPECT_EQ(IsOn(shown, sortdlg::kAscending), c.selected >= 0);
            if (c.descending)
                shown.DoCommand(sortdlg::kDescending);
            Add(shown, "Name");
            EXPECT_EQ(shown.GetEntries(), c.entries);
            EXPECT_EQ(SortList(shown).GetSelection(), c.selectedAfter);
            EXPECT_TRUE(IsChecked(shown, sortdlg::kAscending)) << "the buttons show the new field's direction";
            EXPECT_EQ(FieldList(shown).GetSelection(), FieldList(shown).FindStringExact(-1, "Company"))
                << "the field after the one added is chosen";
            testkit::ClickButtonAsUser(shown, kCmdCancel);
        });
        dialog.Run();
    }
}

// The field list offers every field; those sorted by are greyed, and
// neither Add nor a double click takes them again. Removing a field
// ungreys it and selects the entry before it; removing the last resets
// the buttons.
TEST_F(SortPath, SortedFieldsAreGreyedInTheFieldListAndCannotBeAddedAgain)
{
    OpenSample();
    cSortSpec spec(&Session());
    spec.WriteFieldEntry({1, true}, Field("State"));
    spec.WriteFieldEntry({2, false}, Field("City"));
    cSortSpecDlg dialog(nullptr, Session(), &spec);
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& shown) {
        cBaseOwnerDrawListBox& fields = FieldList(shown);
        EXPECT_EQ(fields.GetCount(), int32_t(Session().GetDatabase()->GetFieldCount()));
        EXPECT_FALSE(Offered(shown, "State"));
        EXPECT_FALSE(Offered(shown, "City"));
        EXPECT_TRUE(Offered(shown, "Name"));

        const int32_t greyed = fields.FindStringExact(-1, "City");
        Select(shown, fields, greyed);
        EXPECT_FALSE(IsOn(shown, sortdlg::kAdd)) << "a greyed field cannot be added";
        shown.DoCommand(sortdlg::kAdd);
        testkit::Pump();
        const cRect row = fields.ItemRect(greyed);
        ASSERT_FALSE(row.IsEmpty());
        testkit::DoubleClick(fields, {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
        EXPECT_EQ(shown.GetEntries(), (std::vector<Entry>{{Field("State"), true}, {Field("City"), false}}));
        Select(shown, fields, fields.FindStringExact(-1, "Name"));
        EXPECT_TRUE(IsOn(shown, sortdlg::kAdd));

        Add(shown, "Phone");
        Select(shown, SortList(shown), 1);
        testkit::ClickButtonAsUser(shown, sortdlg::kRemove);
        EXPECT_EQ(shown.GetEntries(), (std::vector<Entry>{{Field("State"), true}, {Field("Phone"), true}}));
        EXPECT_EQ(SortList(shown).GetSelection(), 0) << "the entry before the one removed";
        EXPECT_TRUE(Offered(shown, "City")) << "a field removed is offered again";
        Select(shown, fields, fields.FindStringExact(-1, "City"));
        EXPECT_TRUE(IsOn(shown, sortdlg::kAdd));

        for (int i = 0; i < 2; ++i)
            testkit::ClickButtonAsUser(shown, sortdlg::kRemove);
        EXPECT_TRUE(shown.GetEntries().empty());
        for (uint16_t id : {sortdlg::kRemove, sortdlg::kClear, sortdlg::kAscending, sortdlg::kDescending})
            EXPECT_FALSE(IsOn(shown, id)) << id;
        EXPECT_TRUE(IsChecked(shown, sortdlg::kAscending));
        EXPECT_TRUE(Offered(shown, "State"));
        testkit::ClickButtonAsUser(shown, kCmdCancel);
    });
    dialog.Run();
}

// Record entry's dialog says Sort on its OK button. A mark double-clicked
// flips its field's direction, a name double-clicked takes the field out,
// and Ctrl+Down moves a field: the records come out in the order shown.
TEST_F(SortPath, TheSortListsMarksFlipDirectionsAndCtrlArrowsMoveFields)
{
    OpenSample();
    testkit::Screenshot shown;
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        cString caption;
        dialog.GetItemText(kCmdOk, caption);
        EXPECT_EQ(std::string(caption.Bytes()), Text(kGroupRecordTexts, recmsg::kSortButton));
        for (const char* field : {"Hired", "State", "City"})
            Add(dialog, field);
        DoubleClickEntry(dialog, 0, true);
        EXPECT_EQ(dialog.GetEntries()[0], (Entry{Field("Hired"), false}));
        EXPECT_TRUE(dialog.IsChanged());
        EXPECT_TRUE(IsChecked(dialog, sortdlg::kDescending))
            << "the direction buttons show the flipped direction";
        DoubleClickEntry(dialog, 2, false);
        EXPECT_EQ(dialog.GetEntries().size(), 2u) << "a double click on the name takes the field out";
        ASSERT_EQ(SortList(dialog).GetSelection(), 1);
        EXPECT_TRUE(IsChecked(dialog, sortdlg::kAscending))
            << "the direction buttons show the selected field's direction";
        testkit::Pump();
        shown = testkit::WriteScreenshot(*dialog.GetWindow(), "sort-dialog-marks");
        const auto& first = dynamic_cast<const cOwnerDrawSortObject&>(*SortList(dialog).ItemAt(0));
        const auto& second = dynamic_cast<const cOwnerDrawSortObject&>(*SortList(dialog).ItemAt(1));
        EXPECT_EQ(first.GetState(), sortdlg::kMarkDescending);
        EXPECT_EQ(second.GetState(), sortdlg::kMarkAscending);

        PressOnSortList(dialog, 1, VK_DOWN);
        EXPECT_EQ(dialog.GetEntries()[0].field, Field("Hired")) << "the last entry stays last";
        PressOnSortList(dialog, 0, VK_DOWN);
        EXPECT_EQ(dialog.GetEntries(), (std::vector<Entry>{{Field("State"), true}, {Field("Hired"), false}}));
        EXPECT_EQ(SortList(dialog).GetSelection(), 1) << "the moved entry stays selected";
        PressOnSortList(dialog, 1, VK_UP);
        PressOnSortList(dialog, 0, VK_DOWN);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    ASSERT_FALSE(shown.IsEmpty());
    cSortSpec* sort = EntryManager().GetSortSpec();
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->GetFieldLevel(Field("State")), 1);
    EXPECT_EQ(sort->GetFieldLevel(Field("Hired")), 2);
    EXPECT_EQ(sort->GetFieldAscending(Field("Hired")), 0);
    ASSERT_NE(EntryManager().GetRecordSet()->GetResultSet(), nullptr);
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kByStateThenLatestHired);
}

// The list offers the working sort, the database's sort, then the saved
// ones by name; a saved sort named like the database's entry is read from
// the catalog at its own place. A changed sort is offered for saving before
// another comes in; Cancel keeps it, and Cancel of the dialog gives the
// manager's sort-state word back.
TEST_F(SortPath, TheSavedSortListTakesEachEntryByItsPlaceAndAsksBeforeAChangedSortGoes)
{
    OpenSample();
    const std::string working = Special(msg::kUnsavedName);
    const std::string database = Special(msg::kCurrentSpecName);
    SaveSort("By city", "City", true);
    SaveSort(database.c_str(), "State", false);
    SetDatabaseSort();
    *EntryManager().GetSortState() = cSortSpecDlg::kStateSaved;
    testkit::Screenshot shown;
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        EXPECT_FALSE(dialog.IsOwnerSortOffered());
        EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{working, database, database, "By city"}));
        EXPECT_EQ(Picked(dialog), 0);
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateWorking);
        EXPECT_FALSE(DeleteOn(dialog)) << "only a saved sort can be deleted";
        shown = testkit::WriteScreenshot(*dialog.GetWindow(), "sort-dialog-saved-sorts");

        const struct {
            int32_t pick;
            std::vector<Entry> entries;
            uint16_t state;
            int32_t picked;  // where the sort shows after
            bool deletable;
        } picks[] = {
            {1, {{Field("Name"), false}}, cSortSpecDlg::kStateDatabase, 0, false},
            {1, {{Field("State"), false}}, cSortSpecDlg::kStateSaved, 1, true},
            {2, {{Field("City"), true}}, cSortSpecDlg::kStateSaved, 2, true},
        };
        for (const auto& c : picks) {
            SCOPED_TRACE(c.pick);
            Pick(dialog, c.pick);
            EXPECT_EQ(dialog.GetEntries(), c.entries);
            EXPECT_EQ(SortList(dialog).GetSelection(), int32_t(c.entries.size()) - 1) << "the last entry comes selected";
            EXPECT_EQ(dialog.GetSortState(), c.state);
            EXPECT_EQ(Picked(dialog), c.picked);
            EXPECT_EQ(DeleteOn(dialog), c.deletable);
            EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{database, database, "By city"}))
                << "the working entry shows only for the working sort";
        }
        EXPECT_TRUE(TakeBoxes().empty()) << "nothing changed, nothing asked";

        Add(dialog, "Hired");
        boxes->Answer(kBoxAnswerCancel);
        Pick(dialog, 0);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupSpecTexts, msg::kAskSaveChanges, {"By city"})});
        EXPECT_EQ(dialog.GetEntries(), (std::vector<Entry>{{Field("City"), true}, {Field("Hired"), true}}));
        EXPECT_EQ(Picked(dialog), 2) << "the changed sort keeps its entry";
        boxes->Answer(kBoxAnswerNo);
        Pick(dialog, 0);
        EXPECT_EQ(TakeBoxes().size(), 1u);
        EXPECT_EQ(dialog.GetEntries(), (std::vector<Entry>{{Field("Name"), false}}));
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateDatabase);
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    Choose(kCmdSortSpec);
    EXPECT_FALSE(shown.IsEmpty());
    EXPECT_EQ(*EntryManager().GetSortState(), cSortSpecDlg::kStateSaved) << "Cancel gives the word back";
    EXPECT_EQ(SavedNames(eng::catalogkind::kSort), (std::vector<std::string>{database, "By city"}))
        << "the sort not saved is not stored";
}

// Save of the working sort asks for a name; delete leaves the working sort
// empty; New after a change asks first; a saved sort another user deleted
// since the list was filled leaves the working sort, empty.
TEST_F(SortPath, ASortIsSavedRenewedAndDeletedFromTheDialog)
{
    OpenSample();
    const std::string working = Special(msg::kUnsavedName);
    const std::string database = Special(msg::kCurrentSpecName);
    SaveSort("Gone", "City", true);
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        Add(dialog, "State");
        AnswerSaveAs("By state");
        testkit::ClickButtonAsUser(dialog, sortdlg::kSave);
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateSaved);
        EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{database, "By state", "Gone"}));
        EXPECT_EQ(Picked(dialog), 1);
        EXPECT_TRUE(DeleteOn(dialog));

        boxes->Answer(kBoxAnswerYes);
        testkit::ClickButtonAsUser(dialog, sortdlg::kDelete);
        EXPECT_EQ(TakeBoxes().size(), 1u) << "the delete asks first";
        EXPECT_EQ(SavedNames(eng::catalogkind::kSort), std::vector<std::string>{"Gone"});
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateWorking);
        EXPECT_TRUE(dialog.GetEntries().empty());
        EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{working, database, "Gone"}));
        EXPECT_EQ(Picked(dialog), 0);
        EXPECT_FALSE(DeleteOn(dialog));

        Add(dialog, "City");
        boxes->Answer(kBoxAnswerNo);
        testkit::ClickButtonAsUser(dialog, sortdlg::kNew);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupSpecTexts, msg::kAskSaveChanges, {working})});
        EXPECT_TRUE(dialog.GetEntries().empty());
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateWorking);

        ASSERT_EQ(cCatalogItem::DeleteEntry(Session(), eng::catalogkind::kSort, "Gone"), 0);
        Pick(dialog, 2);
        EXPECT_EQ(TakeBoxes().size(), 1u) << "the entry that cannot be read is reported";
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateWorking);
        EXPECT_TRUE(dialog.GetEntries().empty());
        EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{working, database}));
        EXPECT_EQ(Picked(dialog), 0);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    EXPECT_TRUE(SavedNames(eng::catalogkind::kSort).empty());
}

// The owner's sort is offered because the caller says so: the mass
// update's dialog offers it (and its accepting button says so); a dialog
// whose accepting button merely carries the same caption does not.
TEST_F(SortPath, TheOwnersSortIsOfferedWhenTheCallerSaysSoNotByTheButtonsCaption)
{
    OpenSample();
    const std::string owner = Special(msg::kOwnSpecName);
    const std::string database = Special(msg::kCurrentSpecName);
    const std::string accept = Text(kGroupSpecTexts, msg::kOwnerSortAccept);
    SetDatabaseSort();
    {
        cSortSpecDlg dialog(nullptr, Session(), nullptr);
        dialog.SetItemText(kCmdOk, accept.c_str());
        WhenUp<cSortSpecDlg>([&](cSortSpecDlg& shown) {
            EXPECT_FALSE(shown.IsOwnerSortOffered());
            EXPECT_EQ(shown.GetSavedSortEntries(), (std::vector<std::string>{Special(msg::kUnsavedName), database}));
            EXPECT_EQ(shown.GetSortState(), cSortSpecDlg::kStateWorking);
            testkit::ClickButtonAsUser(shown, kCmdCancel);
        });
        dialog.Run();
    }

    Choose(uint16_t(kCmdModeBase + kModeMassUpdate));
    ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
    auto& manager = dynamic_cast<cMassUpdateDocMgr&>(*Current()->GetModeDocument());
    manager.GetSortSpec()->WriteFieldEntry({1, true}, Field("City"));
    testkit::Screenshot shown;
    WhenUp<cSortSpecDlg>([&](cSortSpecDlg& dialog) {
        EXPECT_TRUE(dialog.IsOwnerSortOffered());
        cString caption;
        dialog.GetItemText(kCmdOk, caption);
        EXPECT_EQ(std::string(caption.Bytes()), accept);
        EXPECT_EQ(dialog.GetSavedSortEntries(), (std::vector<std::string>{owner, database}));
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateOwner);
        EXPECT_EQ(dialog.GetSavedSpec().GetName(), owner);
        EXPECT_EQ(Picked(dialog), 0);
        shown = testkit::WriteScreenshot(*dialog.GetWindow(), "sort-dialog-owners-sort");
        boxes->Answer(kBoxAnswerNo);
        Pick(dialog, 1);
        EXPECT_EQ(TakeBoxes().size(), 1u) << "the owner's sort of its own is offered for saving";
        EXPECT_EQ(dialog.GetEntries(), (std::vector<Entry>{{Field("Name"), false}}));
        Pick(dialog, 0);
        EXPECT_EQ(dialog.GetEntries(), (std::vector<Entry>{{Field("City"), true}}));
        EXPECT_EQ(dialog.GetSortState(), cSortSpecDlg::kStateOwner);
        EXPECT_EQ(Picked(dialog), 0);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdSortSpec);
    EXPECT_FALSE(shown.IsEmpty());
    EXPECT_EQ(*manager.GetSortState(), cSortSpecDlg::kStateOwner);
    EXPECT_EQ(manager.GetSortSpec()->GetFieldLevel(Field("City")), 1);
}

}  // namespace
}  // namespace querytest
