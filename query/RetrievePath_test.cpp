// A user's path through the retrieve spec on the sample database: the spec
// typed on the form, a wrong entry refused with its wrong part selected,
// the spec run and just the matching records shown, then saved by name,
// reopened, loaded and deleted; a saved spec picked from the tool bar's
// list; a picked layout that lacks a field with an entry; the form shared
// with record entry showing the entries while the spec is shown and the
// record's values again after.
#include "query/QueryTesting.h"

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/RetrieveMgrDoc.h"
#include "core/MenuManager.h"
#include "engine/Constants.h"
#include "engine/SavedLayout.h"
#include "documents/LayoutChooserDlg.h"
#include "engine/SavedSpec.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"
#include "platform/win/Constants.h"
#include "query/Constants.h"
#include "query/MissingFieldsDlg.h"
#include "query/SpecOptionsDlg.h"
#include "core/Constants.h"
#include "records/BrowseCursor.h"
#include "records/Constants.h"
#include "records/RecordEditDoc.h"
#include "records/RecordSetDoc.h"

#include <gtest/gtest-spi.h>

#include <algorithm>

namespace querytest {
namespace {

using namespace query;

class RetrievePath : public QueryTest {
protected:
    // The text the form's box of the field draws, as the database's
    // current form shows it now.
    std::string Drawn(const char* name) const
    {
        auto* form = dynamic_cast<cGraphicList*>(LayoutObjectOf(Current()->GetCurrentLayout()));
        std::string drawn = "<no box>";
        if (!form)
            return drawn;
        ForEachObject(*form, [&](cGraphicObject& object) {
            auto* box = dynamic_cast<cDisplayField*>(&object);
            cString text;
            if (box && box->ShowsDatabaseField() && box->GetFieldNumber() == Field(name) &&
                box->PrepareDisplayText(text))
                drawn = text.Bytes();
        });
        return drawn;
    }
    // The tool bar's Leave button pressed.
    void Leave() { ClickToolBarControl(kCmdLeaveSpec); }
    // A click on the spec's box of the field, as the window system
    // delivers it.
    void ClickEntry(const char* name)
    {
        testkit::MakeActive(*app->GetMainWindow());
        cFieldObject* box = SpecPane().GetNavigator() ? SpecPane().GetNavigator()->PositionAt(Field(name)) : nullptr;
        ASSERT_NE(box, nullptr) << name;
        const cRect rect = box->GetFieldRect();
        const cPoint scrolled = SpecPane().GetScrollPosition();
        testkit::ClickAsUser(SpecPane(), {(rect.left + rect.right) / 2 - scrolled.x,
                                          (rect.top + rect.bottom) / 2 - scrolled.y});
    }
    std::string EditorText() const
    {
        cString text;
        if (SpecPane().GetFieldEditor())
            SpecPane().GetFieldEditor()->GetText(text);
        return text.Bytes();
    }
    // The current record's value of the field.
    std::string RecordValue(const char* name) const
    {
        cString text;
        EntryManager().GetRecordSet()->GetCursor()->GetRecord()->GetFieldText(Field(name), text);
        return text.Bytes();
    }
};

// The sample's rows the spec below selects, worked out by hand from the
// rows the sample is made of: the company starts with N and the hire date
// lies in 1985 to 1992.
const std::vector<std::string> kNorthwindHiredEarly = {"Ada Byrne", "Hannah Kim"};

TEST_F(RetrievePath, TypeRunSaveLoadAndDeleteARetrieveSpec)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    ASSERT_FALSE(EntryManager().IsDataCurrent()) << "the spec document is shown";
    cRetSortDoc& spec = SpecDoc();
    ASSERT_NE(spec.GetWindow(), nullptr);
    ASSERT_NE(SpecPane().GetNavigator(), nullptr) << "the form's fields are the spec's entry boxes";

    Enter("Company", "N..");
    Enter("Hired", "1/1/1985..12/31/1992");
    EXPECT_TRUE(spec.IsModified());
    testkit::Screenshot typed = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-typed");
    ASSERT_FALSE(typed.IsEmpty());
    EXPECT_TRUE(typed.HasInk(typed.AreaOf(*spec.GetWindow())));

    // A wrong entry: the box says where, the editor stays on the field with
    // the wrong part selected, and nothing is stored.
    ASSERT_EQ(SpecPane().GoToFieldById(Field("Salary")), 1);
    SpecPane().TypeText(">=5000x");
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    const std::vector<std::string> shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(Text(kGroupSpecTexts, msg::kEntryWrongAt), 0), 0u) << shown[0];
    EXPECT_NE(spec.GetEntryErrorPosition(), 0);
    EXPECT_EQ(SpecPane().GetEditorField(), Field("Salary")) << "the editor stays on the wrong entry";
    int32_t start = 0, end = 0;
    SpecPane().GetFieldEditor()->GetSel(start, end);
    EXPECT_EQ(start, spec.GetEntryErrorPosition() - 1);
    EXPECT_GT(end, start);
    cString stored;
    spec.GetSpec()->GetFieldText(Field("Salary"), stored);
    EXPECT_EQ(stored.Length(), 0);
    testkit::Screenshot error = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-error");
    ASSERT_FALSE(error.IsEmpty());
    // The user empties the entry and goes on.
    SpecPane().TypeText("");
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    EXPECT_TRUE(TakeBoxes().empty());

    // Run: record entry shows just the matching records.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    ASSERT_NE(EntryManager().GetRecordSet()->GetResultSet(), nullptr);
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kNorthwindHiredEarly);

    // Save it by name.
    Choose(kCmdEnterSpec);
    AnswerSaveAs("Early Northwind");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"}));
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Early Northwind"});
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerNamed);
    EXPECT_FALSE(SpecDoc().IsModified());

    // A new spec empties the form; loading the saved one by name brings its
    // entries back.
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "New Specification"}));
    EXPECT_TRUE(SpecDoc().GetSpec()->IsEmpty());
    WhenUp<cLoadTaskDlg>([](cLoadTaskDlg& dialog) {
        dialog.GetList()->SetCurSel(0);
        dialog.OnListNotify(dialog.GetList());
        PressButton(dialog, taskdlg::kOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Open Specification..."}));
    cString company;
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), "Early Northwind");

    // Delete it: the catalog no longer has it, the entries stay unsaved.
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Specification"}));
    EXPECT_TRUE(SavedNames(eng::catalogkind::kRetrieve).empty());
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerUnsaved);
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
}

// Saved specs through the Query menu, on the mass delete's spec (the form
// shows it as soon as the mode starts): saved under a name, opened again
// once the database was closed and opened, renamed (saved under the new
// name, the old one deleted) and deleted.
TEST_F(RetrievePath, SaveOpenAfterReopeningRenameAndDeleteASpecThroughTheQueryMenu)
{
    const auto enterMassDelete = [this] {
        ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Delete"}));
        ASSERT_EQ(Current()->GetMode(), kModeMassDelete);
    };
    const auto spec = [this]() -> cRetSortDoc& {
        return dynamic_cast<cRetSortDoc&>(*dynamic_cast<cRetrieveMgrDoc&>(*Current()->GetModeDocument()).GetSpecDocument());
    };
    const auto entry = [&](const char* field) {
        cString text;
        spec().GetSpec()->GetFieldText(Field(field), text);
        return std::string(text.Bytes());
    };
    OpenSample();
    enterMassDelete();
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Delete Specification"})) << "nothing saved to delete yet";
    ASSERT_EQ(spec().GetSpecPanorama()->GoToFieldById(Field("State")), 1);
    spec().GetSpecPanorama()->TypeText("IL");
    testkit::PressVirtualKey(VK_TAB, 0, spec().GetSpecPanorama()->GetFieldEditor());
    AnswerSaveAs("Illinois");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"})) << "an unsaved spec asks for a name";
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Illinois"});
    EXPECT_FALSE(spec().IsModified());

    // Closed and opened again: a new spec, and the saved one opens by name.
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Close"}));
    ASSERT_EQ(Current(), nullptr);
    OpenSample();
    enterMassDelete();
    EXPECT_EQ(entry("State"), "");
    AnswerLoad("Illinois");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Open Specification..."}));
    EXPECT_EQ(entry("State"), "IL");
    EXPECT_EQ(spec().GetSavedSpec()->GetName(), "Illinois");
    const testkit::Screenshot opened = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-opened");
    EXPECT_FALSE(opened.IsEmpty());

    // Renamed: saved under the new name, then the old one opened and
    // deleted.
    AnswerSaveAs("Illinois contacts");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification As..."}));
    EXPECT_EQ(spec().GetSavedSpec()->GetName(), "Illinois contacts");
    AnswerLoad("Illinois");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Open Specification..."}));
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Specification"}));
    TakeBoxes();
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Illinois contacts"});
    EXPECT_EQ(entry("State"), "IL") << "the deleted spec's entries stay on the form";
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Delete Specification"})) << "the spec shown is unsaved now";

    // Deleted: none is left. (The entries the delete left are not kept.)
    boxes->Answer(kBoxAnswerNo);
    AnswerLoad("Illinois contacts");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Open Specification..."}));
    EXPECT_EQ(TakeBoxes().size(), 1u) << "asked whether to save the changes";
    boxes->Answer(kBoxAnswerYes);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Delete Specification"}));
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the delete asks first";
    EXPECT_TRUE(SavedNames(eng::catalogkind::kRetrieve).empty());
}

// Query > Choose Layout while a spec shows: a picked form that lacks a
// field with an entry is named in the dialog and taken when the user says
// so; a saved spec opened over that form asks again, and Show Them brings
// a form that shows the entry.
TEST_F(RetrievePath, ALayoutChosenFromTheQueryMenuThatLacksAnEntrysFieldIsNamedAndTheSpecComesBackToIt)
{
    OpenSample();
    {
        auto names = std::make_unique<cSavedLayout>(Session());
        names->SetLayout(BuildDefaultFormLayout(Session(), {int16_t(Field("Name"))}, cFont()));
        ASSERT_EQ(names->WriteToCatalog("Names only", 0, 0), 0);
    }
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Delete"}));
    auto& manager = dynamic_cast<cRetrieveMgrDoc&>(*Current()->GetModeDocument());
    auto& spec = dynamic_cast<cRetSortDoc&>(*manager.GetSpecDocument());
    ASSERT_EQ(spec.GetSpecPanorama()->GoToFieldById(Field("City")), 1);
    spec.GetSpecPanorama()->TypeText("Boston");
    testkit::PressVirtualKey(VK_TAB, 0, spec.GetSpecPanorama()->GetFieldEditor());
    const std::string base = Current()->GetCurrentLayout()->GetName();
    const auto listed = [](cDialog& dialog) {
        std::vector<std::string> names;
        cListBox* list = dialog.FindListItem(missingdlg::kList);
        for (int32_t i = 0; list && i < list->GetCount(); ++i)
            names.push_back(list->ItemText(i).Bytes());
        return names;
    };
    std::vector<std::string> missing;
    WhenUp<cLayoutChooserDlg>([](cLayoutChooserDlg& dialog) {
        cListBox* list = dialog.FindListItem(kChooserList);
        int32_t row = 0;
        while (row < list->GetCount() && list->ItemText(row).Bytes() != std::string("Names only"))
            ++row;
        ASSERT_LT(row, list->GetCount());
        list->SetCurSel(row);
        dialog.OnListNotify(list);
        PressButton(dialog, kChooserOpen);
    });
    WhenUp<cMissingFieldsFromFormDlg>([&](cMissingFieldsFromFormDlg& dialog) {
        missing = listed(dialog);
        testkit::WriteScreenshot(*dialog.GetWindow(), "missing-fields-picked-form");
        PressButton(dialog, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Choose Layout..."}));
    EXPECT_EQ(missing, std::vector<std::string>{"City"});
    EXPECT_EQ(Current()->GetCurrentLayout()->GetName(), "Names only") << "the user took it";
    EXPECT_EQ(spec.GetSpecPanorama()->GetEditorField(), Field("Name")) << "the view is on the first field";

    // Saved, and opened again over that form: the current form's dialog.
    AnswerSaveAs("Boston");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "New Specification"}));
    missing.clear();
    WhenUp<cMissingFieldsDlg>([&](cMissingFieldsDlg& dialog) {
        missing = listed(dialog);
        testkit::WriteScreenshot(*dialog.GetWindow(), "missing-fields-current-form");
        PressButton(dialog, missingdlg::kShowThem);
    });
    AnswerLoad("Boston");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Open Specification..."}));
    EXPECT_EQ(missing, std::vector<std::string>{"City"});
    EXPECT_EQ(Current()->GetCurrentLayout()->GetName(), base) << "a form that shows the entry";
}

TEST_F(RetrievePath, ASpecWhoseEntriesDoNotGoTogetherIsNeitherRunNorSavedAndTheViewGoesToTheField)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("Salary", "MAX");
    Enter("Hired", "MIN 2");
    ASSERT_TRUE(TakeBoxes().empty()) << "each entry reads on its own";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupSpecChecks, msg::kCheckExtremes,
                                                         {Text(kGroupSpecKinds, msg::kRetrieveKind)})});
    EXPECT_FALSE(EntryManager().IsDataCurrent()) << "the spec is not run";
    const eng::FieldId shown = SpecPane().GetEditorField();
    EXPECT_TRUE(shown == Field("Salary") || shown == Field("Hired")) << "the view is on a field the check names";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"}));
    EXPECT_EQ(TakeBoxes().size(), 1u);
    EXPECT_TRUE(SavedNames(eng::catalogkind::kRetrieve).empty()) << "nor is it saved";
}

TEST_F(RetrievePath, TheOptionsFindTheRecordsThatDoNotMatchAndTheStatusLineSaysSo)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("State", "MA");
    WhenUp<cRetrieveOptionsDlg>([](cRetrieveOptionsDlg& dialog) {
        dialog.SelectRadioButton(optionsdlg::kFirstOn);
        PressButton(dialog, kCmdOk);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Specification Options..."}));
    EXPECT_TRUE(SpecDoc().GetSavedRetrieveSpec()->GetSpec().GetInverted());
    EXPECT_EQ(StatusText(), Text(kGroupSpecTexts, msg::kOptionsLead) +
                                Text(kGroupOptionTexts, msg::kMatchAll) + Text(kGroupOptionTexts, msg::kInverted));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    const std::vector<std::string> found = Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("State"));
    EXPECT_EQ(found.size(), 10u);
    EXPECT_EQ(std::count(found.begin(), found.end(), "MA"), 0);
}

// The tool bar's list: the unsaved entry while the spec is new, the spec the
// records were retrieved by, then the saved specs; a saved one picked there
// comes onto the form and runs.
TEST_F(RetrievePath, ASavedSpecPickedFromTheToolBarListRunsAndTheCurrentEntryTakesTheRetrievedSpec)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("Company", "N..");
    Enter("Hired", "1/1/1985..12/31/1992");
    AnswerSaveAs("Early Northwind");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification"}));
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    ASSERT_NE(list, nullptr);
    const std::string unsaved = Text(kGroupSpecKinds, msg::kUnsavedName);
    const std::string current = Text(kGroupSpecKinds, msg::kCurrentSpecName);
    EXPECT_EQ(SpecDoc().GetSpecListEntries(), (std::vector<std::string>{current, "Early Northwind"}));
    EXPECT_EQ(list->GetSelection(), 1) << "the saved spec shown";

    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "New Specification"}));
    ASSERT_TRUE(SpecDoc().GetSpec()->IsEmpty());
    EXPECT_EQ(SpecDoc().GetSpecListEntries(), (std::vector<std::string>{unsaved, current, "Early Northwind"}));
    EXPECT_EQ(list->GetSelection(), 0);
    auto* box = dynamic_cast<cComboBox*>(list->GetView());
    ASSERT_NE(box, nullptr);
    box->ShowDropDown(true);
    testkit::Pump();
    testkit::Screenshot open = testkit::WriteDropDownScreenshot(*box, "retrieve-spec-list-open");
    ASSERT_FALSE(open.IsEmpty());
    EXPECT_TRUE(open.HasInk(open.Bounds()));
    box->ShowDropDown(false);

    // Choosing the unsaved entry while it is shown changes nothing.
    testkit::PickInToolBarBox(kCmdSpecList, 0);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerUnsaved);

    testkit::PickInToolBarBox(kCmdSpecList, 2);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerNamed);
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), "Early Northwind");
    cString company;
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    EXPECT_EQ(list->GetSelection(), 1) << "the unsaved entry has gone";
    testkit::Screenshot bar = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-list-chosen");
    ASSERT_FALSE(bar.IsEmpty());
    EXPECT_TRUE(bar.HasInk(bar.AreaOf(*box)));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kNorthwindHiredEarly);

    // The current entry brings back the spec those records were found by,
    // which has no name of its own to delete.
    Choose(kCmdEnterSpec);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "New Specification"}));
    ASSERT_TRUE(SpecDoc().GetSpec()->IsEmpty());
    testkit::PickInToolBarBox(kCmdSpecList, 1);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerCurrent);
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), current);
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Delete Specification"})) << "no name of its own";
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Early Northwind"});
}

// A layout the user picks that lacks a field with an entry: the dialog
// lists that field; the user stays on the form shown, takes the picked one
// anyway, or asks for a form that shows the entries (the one shown does).
TEST_F(RetrievePath, APickedLayoutWithoutAFieldThatHasAnEntryIsTakenOnlyWhenTheUserSays)
{
    OpenSample();
    {
        auto names = std::make_unique<cSavedLayout>(Session());
        names->SetLayout(BuildDefaultFormLayout(Session(), {int16_t(Field("Name"))}, cFont()));
        ASSERT_EQ(names->WriteToCatalog("Names only", 0, 0), 0);
    }
    Choose(kCmdEnterSpec);
    Enter("City", "Boston");
    const std::string base = Current()->GetCurrentLayout()->GetName();
    const struct {
        uint16_t answer;
        bool picked;  // the picked layout is the one shown after
    } cases[] = {
        {missingdlg::kKeepForm, false},
        {missingdlg::kShowThem, false},
        {kCmdOk, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<std::string> listed;
        WhenUp<cMissingFieldsFromFormDlg>([&](cMissingFieldsFromFormDlg& dialog) {
            cListBox* list = dialog.FindListItem(missingdlg::kList);
            for (int32_t i = 0; list && i < list->GetCount(); ++i)
                listed.push_back(list->ItemText(i).Bytes());
            testkit::ClickButtonAsUser(dialog, c.answer);
        });
        EXPECT_EQ(SpecDoc().SwitchToLayout(0, "Names only", 1), 0);
        EXPECT_EQ(listed, std::vector<std::string>{"City"});
        EXPECT_EQ(Current()->GetCurrentLayout()->GetName(), c.picked ? "Names only" : base);
        cString city;
        SpecDoc().GetSpec()->GetFieldText(Field("City"), city);
        EXPECT_EQ(std::string(city.Bytes()), "Boston") << "the entry stays in the spec";
    }
}

// The spec form as a user meets it through Records > Find Records...: a
// click on a box opens its editor there, what is typed shows as typed, in a
// box, after each Retrieve and each change of mode too; Leave brings the
// records back.
TEST_F(RetrievePath, TheSpecFormTakesClicksAndKeysAfterEachRetrieveAndLeave)
{
    OpenSample();
    const auto find = [&] {
        ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
        ASSERT_FALSE(EntryManager().IsDataCurrent());
    };
    const auto typeInto = [&](const char* field, const char* text) {
        ClickEntry(field);
        ASSERT_EQ(SpecPane().GetEditorField(), Field(field)) << "the click moved the editor to " << field;
        SpecPane().GetFieldEditor()->SetSel(0, -1);
        testkit::TypeKeys(text);
        EXPECT_EQ(EditorText(), text) << "the editor shows what is typed";
    };
    find();
    typeInto("City", "Boston");
    typeInto("Company", "Northwind Mills");
    testkit::Pump();
    testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-editor");
    testkit::PressVirtualKeyAsUser(VK_TAB);
    EXPECT_NE(SpecPane().GetEditorField(), Field("Company")) << "Tab moves on";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("City")),
              (std::vector<std::string>{"Boston", "Boston"}));

    find();
    testkit::Pump();
    testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-again");
    typeInto("City", "Chicago");
    testkit::PressVirtualKeyAsUser(VK_TAB);
    EXPECT_NE(SpecPane().GetEditorField(), Field("City")) << "Tab moves on after a Retrieve";
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    find();
    typeInto("State", "IL");
    ASSERT_TRUE(testkit::PressToolBarButton(kCmdLeaveSpec));
    testkit::Pump();
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(EntryManager().GetRecordSet()->CountRecords(), 12u);
    testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-left");
    TakeBoxes();
}

// Leave brings the records back in the view they were in: from the table,
// and after a Retrieve that found nothing (No to changing the spec).
TEST_F(RetrievePath, LeaveShowsTheRecordsFromTheTableAndAfterARetrieveThatFoundNone)
{
    OpenSample();
    const auto leave = [&](const char* after) {
        ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
        ASSERT_TRUE(testkit::PressToolBarButton(kCmdLeaveSpec));
        testkit::Pump();
        EXPECT_TRUE(EntryManager().IsDataCurrent()) << after;
        EXPECT_NE(dynamic_cast<cRecordEditDoc*>(Current()->GetCurrentView()), nullptr) << after;
        EXPECT_EQ(Pane(1).find(Text(kMessageGroup, kMessageNotAvailable)), std::string::npos) << after;
    };
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    leave("the table view");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
    ClickEntry("City");
    testkit::TypeKeys("Nowhere");
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kEmptyRetrieve)});
    leave("a retrieve that found nothing");
    testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-left-table");
}

// A name longer than a saved spec's name may be is refused with a message
// that says how long a name may be; nothing is saved under a cut name. A
// name of the longest length is saved whole.
TEST_F(RetrievePath, ASpecNameTooLongIsRefusedWithTheLimitNamedAndNeverCut)
{
    OpenSample();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
    ClickEntry("City");
    testkit::TypeKeys("Boston");
    const std::string longest(31, 'n');
    const struct {
        std::string name;
        std::vector<std::string> saved;
    } cases[] = {
        {"Northwind staff hired before the merger", {}},
        {longest, {longest}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        WhenUp<cSaveAsTaskDlg>([&](cSaveAsTaskDlg& dialog) {
            testkit::MakeActive(*dialog.GetWindow());
            dialog.FindEditItem(taskdlg::kNameEdit)->Activate();
            testkit::TypeKeys(c.name.c_str());
            PressButton(dialog, taskdlg::kOk);
            const std::vector<std::string> shown = TakeBoxes();
            refusal = shown.empty() ? "" : shown.front();
            if (dialog.IsShown())
                PressButton(dialog, taskdlg::kCancel);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Save Specification As..."}));
        EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), c.saved);
        if (c.saved.empty())
            EXPECT_NE(refusal.find("31"), std::string::npos) << refusal;
        else
            EXPECT_EQ(refusal, "");
    }
}

// The form is the one record entry shows: while the spec is shown its
// boxes draw the entries typed (the open box too, once left), and record
// entry draws the record's values again when it comes back and after the
// spec document has gone.
TEST_F(RetrievePath, TheFormsBoxesDrawTheEntriesWhileTheSpecIsShownAndTheRecordsValuesAfter)
{
    OpenSample();
    const std::string company = RecordValue("Company");
    const std::string city = RecordValue("City");
    ASSERT_FALSE(company.empty());
    EXPECT_EQ(Drawn("Company"), company) << "record entry draws the record";

    Choose(kCmdEnterSpec);
    EXPECT_EQ(Drawn("Company"), "") << "a new spec has no entries";
    Enter("Company", "N..");
    Enter("City", "Boston");
    const struct {
        const char* field;
        std::string drawn;
    } typed[] = {{"Company", "N.."}, {"City", "Boston"}, {"State", ""}};
    for (const auto& c : typed)
        EXPECT_EQ(Drawn(c.field), c.drawn) << c.field;
    // A wrong entry stays in its editor; the other boxes keep their entries.
    ASSERT_EQ(SpecPane().GoToFieldById(Field("Salary")), 1);
    SpecPane().TypeText(">=5000x");
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());
    ASSERT_EQ(TakeBoxes().size(), 1u);
    testkit::Pump();
    testkit::Screenshot error = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-typed-error");
    ASSERT_FALSE(error.IsEmpty());
    EXPECT_TRUE(error.HasInk(error.AreaOf(*SpecDoc().GetWindow())));
    EXPECT_EQ(Drawn("Company"), "N..");
    SpecPane().TypeText("");
    testkit::PressVirtualKey(VK_TAB, 0, SpecPane().GetFieldEditor());

    // Leaving without retrieving: the record's values come back, and the
    // entries again when the spec is shown again.
    Leave();
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Drawn("Company"), company);
    EXPECT_EQ(Drawn("City"), city);
    Choose(kCmdEnterSpec);
    Enter("City", "Chicago");
    EXPECT_EQ(Drawn("City"), "Chicago");

    // The spec document goes while record entry stays: the form draws from
    // record entry, not from the document that went.
    Leave();
    Choose(kCmdEnterSpec);
    SpecDoc().CloseDocument();
    EXPECT_EQ(Drawn("Company"), company);
    EXPECT_EQ(Drawn("City"), city);
}

// Retrieve Again runs the spec on the form as Retrieve does, in record
// entry; the mass update's spec chooses the records of its run and has no
// Retrieve Again.
TEST_F(RetrievePath, RetrieveAgainRunsTheSpecOnTheFormOutsideTheMassUpdate)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("State", "MA");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve Again"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    const std::vector<std::string> found = Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("State"));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(std::count(found.begin(), found.end(), "MA"), std::ptrdiff_t(found.size()));

    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    EXPECT_TRUE(testkit::IsMenuItemEnabled({"Query", "Retrieve"}));
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Query", "Retrieve Again"}));
}

// While a find's spec is shown the mode stays where it is: the tool bar's
// mode buttons are off as the Mode menu's entries are, and a click on one
// does nothing; after the find they switch the mode again.
TEST_F(RetrievePath, TheToolBarsModeButtonsAreOffWhileTheSpecIsShown)
{
    OpenSample();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Find Records..."}));
    ASSERT_TRUE(testkit::IsMenuItemEnabled({"Query", "Retrieve"})) << "the spec is shown";
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"Mode", "Form Design"}));
    EXPECT_NONFATAL_FAILURE(testkit::PressToolBarButton(kCmdModeBase + kModeFormDesign), "is disabled");
    EXPECT_NONFATAL_FAILURE(testkit::PressToolBarButton(kCmdModeBase + kModeReportDesign), "is disabled");
    testkit::Pump();
    EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
    ASSERT_TRUE(testkit::IsMenuItemEnabled({"Query", "Retrieve"})) << "still the spec";

    Enter("State", "MA");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    ASSERT_TRUE(testkit::PressToolBarButton(kCmdModeBase + kModeFormDesign));
    testkit::Pump();
    EXPECT_EQ(Current()->GetMode(), kModeFormDesign);
}

// A manager with a retrieve spec of its own (the mass update's): the spec
// shown is that one, under the own-spec entry above the database's current
// spec; the current one taken from the list, the own one comes back when
// its entry is chosen. Neither can be deleted.
TEST_F(RetrievePath, TheMassUpdatesSpecListOffersTheManagersOwnSpecAboveTheCurrentOne)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("State", "MA");
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Mass Update"}));
    ASSERT_EQ(Current()->GetMode(), kModeMassUpdate);
    auto& manager = dynamic_cast<cRetrieveMgrDoc&>(*Current()->GetModeDocument());
    auto spec = [&]() -> cRetSortDoc& { return dynamic_cast<cRetSortDoc&>(*manager.GetSpecDocument()); };
    auto pane = [&]() -> cSpecPanorama& { return *spec().GetSpecPanorama(); };
    auto entry = [&](const char* field) {
        cString text;
        spec().GetSpec()->GetFieldText(Field(field), text);
        return std::string(text.Bytes());
    };
    const std::string own = Text(kGroupSpecKinds, msg::kOwnSpecName);
    const std::string current = Text(kGroupSpecKinds, msg::kCurrentSpecName);
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    EXPECT_EQ(spec().GetMarker(), cRetSortDoc::kMarkerOwn);
    EXPECT_EQ(spec().GetSavedSpec()->GetName(), own);
    EXPECT_EQ(spec().GetSpecListEntries(), (std::vector<std::string>{own, current}));
    EXPECT_EQ(list->GetSelection(), 0);
    ASSERT_EQ(pane().GoToFieldById(Field("City")), 1);
    pane().TypeText("Boston");
    testkit::PressVirtualKey(VK_TAB, 0, pane().GetFieldEditor());
    ASSERT_TRUE(testkit::ChooseMenuItem({"Query", "Retrieve"}));
    ASSERT_TRUE(manager.IsDataCurrent());

    ASSERT_TRUE(testkit::ChooseMenuItem({"Update", "Choose Records..."}));
    EXPECT_EQ(spec().GetMarker(), cRetSortDoc::kMarkerOwn);
    EXPECT_EQ(entry("City"), "Boston");
    const struct {
        int32_t pick;
        uint16_t marker;
        std::string name, state, city;
    } picks[] = {
        {1, cRetSortDoc::kMarkerCurrent, current, "MA", ""},
        {0, cRetSortDoc::kMarkerOwn, own, "", "Boston"},
    };
    for (const auto& c : picks) {
        SCOPED_TRACE(c.pick);
        boxes->Answer(kBoxAnswerNo);
        testkit::PickInToolBarBox(kCmdSpecList, c.pick);
        TakeBoxes();
        EXPECT_EQ(spec().GetMarker(), c.marker);
        EXPECT_EQ(spec().GetSavedSpec()->GetName(), c.name);
        EXPECT_EQ(entry("State"), c.state);
        EXPECT_EQ(entry("City"), c.city);
        EXPECT_EQ(list->GetSelection(), c.pick);
        EXPECT_EQ(spec().GetSpecListEntries(), (std::vector<std::string>{own, current}));
        cMenuManager& menus = *app->GetMenuManager();
        spec().UpdateCommands(menus);
        EXPECT_FALSE(menus.IsEnabled(kCmdDeleteSpec));
    }
}

}  // namespace
}  // namespace querytest
