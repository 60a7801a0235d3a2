// A user's path through the retrieve spec on the sample database: the spec
// typed on the form, a wrong entry refused with its wrong part selected,
// the spec run and just the matching records shown, then saved by name,
// reopened, loaded and deleted; a saved spec picked from the tool bar's
// list; a picked layout that lacks a field with an entry.
#include "query/QueryTesting.h"

#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "engine/Constants.h"
#include "engine/SavedLayout.h"
#include "engine/SavedSpec.h"
#include "layout/GraphicList.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/ListBox.h"
#include "platform/win/Constants.h"
#include "query/Constants.h"
#include "query/MissingFieldsDlg.h"
#include "query/SpecOptionsDlg.h"

#include <algorithm>

namespace querytest {
namespace {

using namespace query;

class RetrievePath : public QueryTest {};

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
    Choose(kCmdRetrieve);
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    ASSERT_NE(EntryManager().GetRecordSet()->GetResultSet(), nullptr);
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kNorthwindHiredEarly);

    // Save it by name.
    Choose(kCmdEnterSpec);
    AnswerSaveAs("Early Northwind");
    Choose(kCmdSaveSpec);
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Early Northwind"});
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerNamed);
    EXPECT_FALSE(SpecDoc().IsModified());

    // A new spec empties the form; loading the saved one by name brings its
    // entries back.
    Choose(kCmdNewSpec);
    EXPECT_TRUE(SpecDoc().GetSpec()->IsEmpty());
    WhenUp<cLoadTaskDlg>([](cLoadTaskDlg& dialog) {
        dialog.GetList()->SetCurSel(0);
        dialog.OnListNotify(dialog.GetList());
        dialog.DoCommand(taskdlg::kOk);
    });
    Choose(kCmdLoadSpec);
    cString company;
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), "Early Northwind");

    // Delete it: the catalog no longer has it, the entries stay unsaved.
    boxes->Answer(kBoxAnswerYes);
    Choose(kCmdDeleteSpec);
    EXPECT_TRUE(SavedNames(eng::catalogkind::kRetrieve).empty());
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerUnsaved);
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
}

TEST_F(RetrievePath, ASpecWhoseEntriesDoNotGoTogetherIsNeitherRunNorSavedAndTheViewGoesToTheField)
{
    OpenSample();
    Choose(kCmdEnterSpec);
    Enter("Salary", "MAX");
    Enter("Hired", "MIN 2");
    ASSERT_TRUE(TakeBoxes().empty()) << "each entry reads on its own";
    Choose(kCmdRetrieve);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{Text(kGroupSpecChecks, msg::kCheckExtremes,
                                                         {Text(kGroupSpecKinds, msg::kRetrieveKind)})});
    EXPECT_FALSE(EntryManager().IsDataCurrent()) << "the spec is not run";
    const eng::FieldId shown = SpecPane().GetEditorField();
    EXPECT_TRUE(shown == Field("Salary") || shown == Field("Hired")) << "the view is on a field the check names";
    Choose(kCmdSaveSpec);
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
        dialog.DoCommand(kCmdOk);
    });
    Choose(kCmdSpecOptions);
    EXPECT_TRUE(SpecDoc().GetSavedRetrieveSpec()->GetSpec().GetInverted());
    EXPECT_EQ(StatusText(), Text(kGroupSpecTexts, msg::kOptionsLead) +
                                Text(kGroupOptionTexts, msg::kMatchAll) + Text(kGroupOptionTexts, msg::kInverted));
    Choose(kCmdRetrieve);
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
    Choose(kCmdSaveSpec);
    cOwnerDrawItemList* list = DocumentServices().GetToolBarList(kCmdSpecList);
    ASSERT_NE(list, nullptr);
    const std::string unsaved = Text(kGroupSpecKinds, msg::kUnsavedName);
    const std::string current = Text(kGroupSpecKinds, msg::kCurrentSpecName);
    EXPECT_EQ(SpecDoc().GetSpecListEntries(), (std::vector<std::string>{current, "Early Northwind"}));
    EXPECT_EQ(list->GetSelection(), 1) << "the saved spec shown";

    Choose(kCmdNewSpec);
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
    Choose(kCmdSpecList);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerUnsaved);

    list->SetSelection(2);
    Choose(kCmdSpecList);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerNamed);
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), "Early Northwind");
    cString company;
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    EXPECT_EQ(list->GetSelection(), 1) << "the unsaved entry has gone";
    testkit::Screenshot bar = testkit::WriteScreenshot(*app->GetMainWindow(), "retrieve-spec-list-chosen");
    ASSERT_FALSE(bar.IsEmpty());
    EXPECT_TRUE(bar.HasInk(bar.AreaOf(*box)));
    Choose(kCmdRetrieve);
    ASSERT_TRUE(EntryManager().IsDataCurrent());
    EXPECT_EQ(Values(*EntryManager().GetRecordSet()->GetResultSet(), Field("Name")), kNorthwindHiredEarly);

    // The current entry brings back the spec those records were found by,
    // which has no name of its own to delete.
    Choose(kCmdEnterSpec);
    Choose(kCmdNewSpec);
    ASSERT_TRUE(SpecDoc().GetSpec()->IsEmpty());
    list->SetSelection(1);
    Choose(kCmdSpecList);
    EXPECT_EQ(SpecDoc().GetMarker(), cRetSortDoc::kMarkerCurrent);
    EXPECT_EQ(SpecDoc().GetSavedSpec()->GetName(), current);
    SpecDoc().GetSpec()->GetFieldText(Field("Company"), company);
    EXPECT_EQ(std::string(company.Bytes()), "N..");
    Choose(kCmdDeleteSpec);
    EXPECT_EQ(SavedNames(eng::catalogkind::kRetrieve), std::vector<std::string>{"Early Northwind"});
    EXPECT_TRUE(TakeBoxes().empty());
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
            dialog.DoCommand(c.answer);
        });
        EXPECT_EQ(SpecDoc().SwitchToLayout(0, "Names only", 1), 0);
        EXPECT_EQ(listed, std::vector<std::string>{"City"});
        EXPECT_EQ(Current()->GetCurrentLayout()->GetName(), c.picked ? "Names only" : base);
        cString city;
        SpecDoc().GetSpec()->GetFieldText(Field("City"), city);
        EXPECT_EQ(std::string(city.Bytes()), "Boston") << "the entry stays in the spec";
    }
}

}  // namespace
}  // namespace querytest
