// A user's path through the designers' dialogs in the running program, on
// the sample with a picture field added. In form design: the button tool
// refused while no script is saved, then a button drawn with it gets a
// saved script, which it runs in record entry; a picture field placed and
// its format set in the picture-format dialog; the fields' programs edited,
// a layout whose program does not check refused with the engine's reason,
// then saved; the database opened again has it all. A form's own programs,
// shown in the programs view, run in record entry on that form only. In
// label design: a
// picture field's format set the same way and kept through save and
// reopen, with the label designer's own menus, tool bar and outline.
#include "records/SamplePathTesting.h"

#include "core/GlobalMemory.h"
#include "core/MeridianStatusBar.h"
#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/ReportDesignMgrDoc.h"
#include "engine/EngineSession.h"
#include "engine/SavedLayout.h"
#include "engine/SecurityRecalculation.h"
#include "labels/Constants.h"
#include "labels/LabelDesignDoc.h"
#include "labels/LabelMgrDoc.h"
#include "labels/LabelPanorama.h"
#include "labels/LabelServices.h"
#include "labels/LabelsTesting.h"
#include "labels/SavedLabel.h"
#include "layout/DesignToolTesting.h"
#include "layout/ButtonObject.h"
#include "layout/Constants.h"
#include "layout/DesignDoc.h"
#include "layout/DesignFieldDlg.h"
#include "layout/DesignPanorama.h"
#include "layout/DesignViewState.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/OnRecordEntryFieldDialog.h"
#include "layout/PictureFormatDlg.h"
#include "controls/ToolDirector.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/ListBox.h"
#include "platform/testkit/DialogScript.h"
#include "query/QRAttach.h"
#include "query/QRScript.h"
#include "records/FormEditDoc.h"
#include "records/FormEditPanorama.h"
#include "records/RecordEditMgrDoc.h"
#include "records/RecordSetDoc.h"
#include "reports/ReportPathTesting.h"
#include "structure/DesignProgramDlg.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace rectest {
namespace {

class DesignerDialogsPath : public SamplePathTest {
protected:
    void SetUp() override
    {
        SamplePathTest::SetUp();
        labeltest::StoreAddressLabelType();
        OpenSample();
        eng::FieldFormat picture;
        picture.type = eng::fieldtype::kPicture;
        eng::FieldId photo = 0;
        ASSERT_EQ(eng::EngCopyStructure(Session().GetSessionNumber(), "Photo", 0, picture, photo), 0);
    }
    void TearDown() override
    {
        DesignViewState() = 0;
        SetReportManagerMaker(kReportTypeLabels, {});
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
        SamplePathTest::TearDown();
    }
    cEngineSession& Session() const { return *Current()->GetSession(); }
    uint16_t Field(const char* name) const { return uint16_t(Session().GetDatabase()->FindFieldByName(name)); }
    cDesignDoc& Form() const { return dynamic_cast<cDesignDoc&>(*Current()->GetModeDocument()); }
    cGraphicList& Layout() const { return *Form().GetLayoutList(); }
    void Drag(cPoint from, cPoint to) const
    {
        const cDesignPanorama& surface = *Form().GetSurface();
        testkit::MousePress(surface, from);
        testkit::MouseMove(surface, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        testkit::MouseMove(surface, to);
        testkit::MouseRelease(surface, to);
        testkit::Pump();
    }
    void SaveScript(const char* name, const char* request) const
    {
        cSavedQRScript saved(Session());
        auto item = std::make_unique<cQRScriptItem>();
        item->AddString(request);
        saved.GetScript().Append(std::move(item));
        ASSERT_EQ(saved.WriteToCatalog(name, 0, 0), 0) << name;
    }
    // The picture-format dialog, when it comes up, sets the sizing and the
    // placements and is confirmed.
    static void WhenPictureFormatUp(uint16_t sizing, uint16_t across, uint16_t down, const char* shot)
    {
        testkit::WhenUp<cPictureFormatDlg>([=](cPictureFormatDlg& dialog) {
            for (const uint16_t button : {across, down, sizing}) {
                dialog.SelectRadioButton(button);
                dialog.DoCommand(button);
            }
            testkit::Pump();
            testkit::WriteScreenshot(*dialog.GetWindow(), shot);
            testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
        });
    }
    // The program dialog, when it comes up, gives each field its program
    // and, when asked, the record-entry statement number.
    static void WhenProgramsUp(std::vector<std::pair<uint16_t, std::string>> programs, const char* shot = nullptr,
                               const char* entry = nullptr)
    {
        testkit::WhenUp<cDesignProgramDlg>([programs, shot, entry](cDesignProgramDlg& dialog) {
            for (const auto& [field, program] : programs) {
                ASSERT_TRUE(dialog.ChooseField(field));
                dialog.SetProgramText(cString(program.c_str()));
            }
            if (entry) {
                testkit::WhenUp<cOnRecordEntryFieldDialog>([entry](cOnRecordEntryFieldDialog& number) {
                    number.SetItemText(cOnRecordEntryFieldDialog::kNumber, entry);
                    testkit::ClickButtonAsUser(number, kDialogConfirmed);
                });
                dialog.DoCommand(cDesignProgramDlg::kRecordEntry);
                EXPECT_EQ(dialog.GetRecordEntryNumber(), uint16_t(std::atoi(entry)));
            }
            if (shot) {
                testkit::Pump();
                testkit::WriteScreenshot(*dialog.GetWindow(), shot);
            }
            testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
        });
    }
    // What the designer shows as a display field's title.
    std::string InfoText(const char* field) const
    {
        cString text;
        auto* shown = dynamic_cast<cDisplayField*>(Layout().FindFieldObject(Field(field)));
        Form().GetDisplayFieldInfoText(Field(field), shown, text);
        return text.Bytes();
    }
    std::string StatusPane2() const { return app->GetStatusBar()->GetPaneText(2).Bytes(); }
    // Leaves the field in edit of the form view with a typed value: the
    // field the editor goes to.
    uint32_t LeaveTyped(cFormEditDoc& form, const char* field, const char* typed) const
    {
        EXPECT_EQ(form.EnterField(Field(field)), 0) << field;
        form.TypeText(typed);
        form.AdvanceFromEditor();
        return form.GetEditorField();
    }
    cLabelMgrDoc* Labels() const
    {
        auto* design = dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument());
        return design ? dynamic_cast<cLabelMgrDoc*>(design->GetCurrentReport()) : nullptr;
    }
    // The label's display field of the database field.
    cDisplayField* LabelField(uint16_t field) const
    {
        cGraphicList& list = Labels()->GetLabel()->GetLayout();
        return dynamic_cast<cDisplayField*>(list.FindFieldObject(field));
    }

    cLabelServices services_;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &services_};
};

// Leaving form design checks the field programs: a form whose programs do
// not check asks whether to stay (after the save question and the check's
// own message); Yes stays with the field at fault selected, No leaves. A
// form whose programs check is left without a word.
TEST_F(DesignerDialogsPath, LeavingAFormWhoseProgramsDoNotCheckAsksWhetherToStay)
{
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Form Design"}));
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    EXPECT_TRUE(TakeBoxes().empty()) << "the sample's form checks";
    ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);

    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Form Design"}));
    // A GOTO that names no statement.
    WhenProgramsUp({{Field("City"), "GOTO 98"}});
    ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "Field Programs..."}));
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_TRUE(Form().IsModified());
    const std::vector<std::string> asked{
        Text(kLayoutTextGroup, kTextSaveLayoutChanges, {Form().GetLayoutName().Bytes()}),
        Text(kLayoutTextGroup, 215, {"City", Text(kLayoutTextGroup, 2153)}),
        Text(kLayoutTextGroup, 233),
    };

    // The changes not saved; the programs do not check; Yes stays.
    for (const uint16_t answer : {kBoxAnswerNo, kBoxAnswerOk, kBoxAnswerYes})
        boxes->Answer(answer);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    EXPECT_EQ(TakeBoxes(), asked);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    cGraphicObject* city = Layout().FindFieldObject(Field("City"));
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(city->IsSelected()) << "the field at fault";

    // No leaves.
    for (const uint16_t answer : {kBoxAnswerNo, kBoxAnswerOk, kBoxAnswerNo})
        boxes->Answer(answer);
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Record Entry"}));
    EXPECT_EQ(TakeBoxes(), asked);
    EXPECT_EQ(Current()->GetMode(), kModeRecordEntry);
}

// A button made with one click takes the size of a dialog's push button.
TEST_F(DesignerDialogsPath, AButtonMadeWithAClickIsEightyByTwentyFive)
{
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    SaveScript("Boston Staff", "show the records in Boston");
    designtest::PickDesignTool(Form(), kCmdButtonTool);
    testkit::WhenUp<cQRAttach>([](cQRAttach& dialog) {
        cListBox* list = dialog.FindListItem(cQRAttach::kScripts);
        list->SetCurSel(0);
        dialog.OnListNotify(list);
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    testkit::Click(*Form().GetSurface(), {576, 384});
    testkit::Pump();
    auto* button = dynamic_cast<cButtonObject*>(Layout().GetTail());
    ASSERT_NE(button, nullptr) << "a click keeps the button";
    const cRect made = button->GetRect();
    EXPECT_EQ(made.Width(), 80);
    EXPECT_EQ(made.Height(), 25);
    EXPECT_LE(std::abs(made.left - 576) + std::abs(made.top - 384), 12) << "at the click, snapped to the grid";
}

TEST_F(DesignerDialogsPath, AButtonRunsItsScriptAPictureFieldKeepsItsFormatAndProgramsAreCheckedBeforeSaving)
{
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    const std::string formName = Form().GetLayoutName().Bytes();

    // No script saved yet: the button tool says so and the selection tool
    // stays.
    designtest::PickDesignTool(Form(), kCmdButtonTool);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(2004, 37)}));
    EXPECT_EQ(Form().GetCurrentTool()->GetToolKind(), cSelectTool(&Form()).GetToolKind());

    SaveScript("Boston Staff", "show the records in Boston");
    designtest::PickDesignTool(Form(), kCmdButtonTool);
    EXPECT_TRUE(TakeBoxes().empty());
    testkit::WhenUp<cQRAttach>([](cQRAttach& dialog) {
        cListBox* list = dialog.FindListItem(cQRAttach::kScripts);
        ASSERT_EQ(list->GetCount(), 1);
        list->SetCurSel(0);
        dialog.OnListNotify(list);
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    Drag({560, 380}, {680, 412});
    auto* button = dynamic_cast<cButtonObject*>(Layout().GetTail());
    ASSERT_NE(button, nullptr) << "the button tool adds its button";
    ASSERT_NE(button->GetScriptName(), nullptr);
    EXPECT_STREQ(button->GetScriptName()->Text(), "Boston Staff");
    const cRect buttonAt = button->GetRect();
    // The selected button's caption changed through the attach command; the
    // command on no object stores nothing.
    Layout().DeselectAll();
    button->Select();
    testkit::WhenUp<cQRAttach>([](cQRAttach& dialog) {
        EXPECT_EQ(dialog.FindListItem(cQRAttach::kScripts)->GetCurSel(), 0) << "the button's script";
        dialog.SetItemText(cQRAttach::kCaption, "Boston");
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    Choose(kCmdAttachScript);
    ASSERT_NE(button->GetCaption(), nullptr);
    EXPECT_STREQ(button->GetCaption()->Text(), "Boston");
    // Layout > Browse Scripts shows the saved scripts for no button: OK
    // stores nothing, with the button selected or not.
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "the button selected" : "nothing selected");
        if (!selected)
            Layout().DeselectAll();
        const std::vector<uint8_t> before = Layout().DescribeObjects();
        bool shown = false;
        testkit::WhenUp<cQRAttach>([&shown](cQRAttach& dialog) {
            shown = true;
            EXPECT_EQ(dialog.FindListItem(cQRAttach::kScripts)->GetCount(), 1);
            cString caption;
            dialog.GetItemText(cQRAttach::kCaption, caption);
            EXPECT_EQ(caption.Bytes(), "Boston Staff") << "not the button's caption";
            testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
        });
        ASSERT_TRUE(testkit::ChooseMenuItem({"Layout", "Browse Scripts..."}));
        testkit::Pump();
        EXPECT_TRUE(shown);
        EXPECT_EQ(Layout().DescribeObjects(), before);
    }

    // The picture field, placed with the field tool, takes its format.
    designtest::PickDesignTool(Form(), kCmdFieldTool);
    testkit::WhenUp<cDesignFieldDlg>([](cDesignFieldDlg& dialog) {
        ASSERT_TRUE(dialog.SelectName("Photo"));
        dialog.SetItemCheck(kFieldDialogLabelCheck, 0);
        testkit::ClickButtonAsUser(dialog, cDesignFieldDlg::kOk);
    });
    Drag({560, 260}, {680, 360});
    auto* photo = dynamic_cast<cDisplayField*>(Layout().GetTail());
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->GetFieldNumber(), Field("Photo"));
    Layout().DeselectAll();
    photo->Select();
    WhenPictureFormatUp(cPictureFormatDlg::kOwnSize, cPictureFormatDlg::kRight, cPictureFormatDlg::kBottom,
                        "form-picture-format-dialog");
    Choose(kCmdFormatPictureFields);
    const cPictureFormat chosen = photo->GetPictureFormat();
    EXPECT_EQ(chosen.sizing, kPictureOwnSize);
    EXPECT_EQ(chosen.horizontal, kPlacementFar);
    EXPECT_EQ(chosen.vertical, kPlacementFar);

    // A program whose GOTO names no statement reads on its own, but the
    // layout's programs as a whole do not check: the save is refused with
    // the engine's reason and the field is selected.
    WhenProgramsUp({{Field("City"), "GOTO 98"}, {Field("Company"), "#99 \"Northwind Mills\""}},
                   "form-program-dialog", "99");
    Choose(kCmdFieldPrograms);
    EXPECT_EQ(Layout().GetRecordEntryNumber(), 99);
    // A hidden field's program is checked as well.
    cGraphicObject& city = *Layout().FindFieldObject(Field("City"));
    city.Hide();
    Choose(kCmdSaveLayout);
    city.Show();
    EXPECT_TRUE(Form().IsModified()) << "not saved";
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(3603, 215, {"City", Text(3603, 2153)})}));
    ASSERT_EQ(Layout().CountSelected(), 1);
    EXPECT_TRUE(city.IsSelected()) << "the field at fault";
    // The programs stay as they are when clearing them all is declined.
    testkit::WhenUp<cDesignProgramDlg>([this](cDesignProgramDlg& dialog) {
        boxes->Answer(kBoxAnswerNo);
        testkit::ClickButtonAsUser(dialog, cDesignProgramDlg::kClearAll);
        EXPECT_EQ(dialog.GetRecordEntryNumber(), 99);
        EXPECT_STREQ(dialog.GetProgramText().Text(), "GOTO 98");
        dialog.SetProgramText(cString());
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    Choose(kCmdFieldPrograms);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(3603, 227)}));
    Choose(kCmdSaveLayout);
    EXPECT_FALSE(Form().IsModified());
    EXPECT_TRUE(TakeBoxes().empty());

    // In record entry the button runs its script.
    Choose(kCmdModeBase + kModeRecordEntry);
    auto& entry = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
    auto& form = dynamic_cast<cFormEditDoc&>(*entry.GetRecordSet()->GetView());
    const cPoint middle{(buttonAt.left + buttonAt.right) / 2, (buttonAt.top + buttonAt.bottom) / 2};
    ASSERT_STREQ(form.ScriptButtonAt(middle).Text(), "Boston Staff");
    const cPoint origin = form.GetFormPanorama()->GetVisibleRect().TopLeft();
    testkit::Click(*form.GetFormPanorama(), cPoint{middle.x - origin.x, middle.y - origin.y});
    testkit::Pump();
    cResultSet& shown = *entry.GetRecordSet()->GetResultSet();
    std::vector<std::string> cities;
    for (uint32_t at = 0; std::unique_ptr<cEngineRecord> record = shown.FetchAt(at); ++at) {
        cString city;
        record->GetFieldText(Field("City"), city);
        cities.push_back(city.Bytes());
    }
    EXPECT_EQ(cities, (std::vector<std::string>{"Boston", "Boston"}));

    // Opened again, the form has the picture's format, the program in its
    // stored form and the record-entry number.
    Choose(kCmdCloseDatabase);
    OpenSample();
    cSavedLayout item(Session());
    ASSERT_EQ(item.ReadFromCatalog(formName.c_str(), 0, 0), 0);
    auto* stored = dynamic_cast<cGraphicList*>(item.GetLayout());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetRecordEntryNumber(), 99);
    auto* storedPhoto = dynamic_cast<cDisplayField*>(stored->FindFieldObject(Field("Photo")));
    ASSERT_NE(storedPhoto, nullptr);
    EXPECT_EQ(storedPhoto->GetPictureFormat(), chosen);
    auto* company = dynamic_cast<cDisplayField*>(stored->FindFieldObject(Field("Company")));
    ASSERT_NE(company, nullptr);
    ASSERT_NE(company->GetThirdExtraText(), nullptr);
    cString editable;
    Session().ReadTextItem(editable, nullptr, company->GetThirdExtraText()->Text());
    EXPECT_STREQ(editable.Text(), "#99 \"Northwind Mills\"");
    EXPECT_NE(stored->FindFieldObject(Field("City")), nullptr);
}

// A form's own programs, set in the program dialog (whose categories offer
// a form's statements) and shown in the programs view, which goes off only
// once they check and shows the stored programs of forms opened while it is
// on; saved with a form of their own, they run in record entry on that
// form, and the form the database had runs none.
TEST_F(DesignerDialogsPath, AFormsOwnProgramsShowInTheProgramsViewAndRunInRecordEntryOnThatFormOnly)
{
    Choose(kCmdModeBase + kModeFormDesign);
    const std::string baseName = Form().GetLayoutName().Bytes();
    testkit::WhenUp<cDesignProgramDlg>([this](cDesignProgramDlg& dialog) {
        ASSERT_TRUE(dialog.ChooseField(Field("Company")));
        dialog.SetProgramText(cString("GOTO [Salary]"));
        ASSERT_TRUE(dialog.ChooseField(Field("City")));
        dialog.SetProgramText(cString("State = \"MA\""));
        constexpr int32_t kOther = 7;
        dialog.ShowCategory(kOther);
        cListBox* items = dialog.FindListItem(cProgHelperDlg::kItemList);
        ASSERT_NE(items, nullptr);
        EXPECT_GE(items->FindStringExact(-1, "GOTO"), 0) << "a form's statements";
        testkit::Pump();
        EXPECT_FALSE(testkit::WriteScreenshot(*dialog.GetWindow(), "form-program-dialog-lists").IsEmpty());
        testkit::ClickButtonAsUser(dialog, kDialogConfirmed);
    });
    Choose(kCmdFieldPrograms);

    // The view on: its status text, each field's name followed by its
    // program.
    EXPECT_EQ(InfoText("Company"), "Company");
    Choose(kCmdProgramView);
    EXPECT_TRUE(IsProgramViewOn(DesignViewState()));
    EXPECT_EQ(StatusPane2(), Text(3603, 226));
    EXPECT_EQ(InfoText("Company"), "Company" + Text(3603, 200) + "GOTO [Salary]");
    testkit::Pump();
    EXPECT_FALSE(testkit::WriteScreenshot(*app->GetMainWindow(), "form-programs-view").IsEmpty());
    // A program the layout's check refuses keeps the view on.
    WhenProgramsUp({{Field("City"), "GOTO 98"}});
    Choose(kCmdFieldPrograms);
    Choose(kCmdProgramView);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(3603, 215, {"City", Text(3603, 2153)})}));
    EXPECT_TRUE(IsProgramViewOn(DesignViewState()));
    EXPECT_EQ(StatusPane2(), Text(3603, 226));
    WhenProgramsUp({{Field("City"), "State = \"MA\""}});
    Choose(kCmdFieldPrograms);
    Choose(kCmdProgramView);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(IsProgramViewOn(DesignViewState()));
    EXPECT_EQ(StatusPane2(), "");
    EXPECT_EQ(InfoText("Company"), "Company");

    reppath::WhenSaveAsUpName("Programmed");
    Choose(kCmdSaveLayoutAs);
    ASSERT_EQ(std::string(Form().GetLayoutName().Bytes()), "Programmed");
    EXPECT_TRUE(TakeBoxes().empty());
    // Forms opened while the view is on show their own stored programs.
    Choose(kCmdProgramView);
    ASSERT_EQ(Form().LoadByName(0, baseName.c_str()), 0);
    EXPECT_EQ(InfoText("Company"), "Company" + Text(3603, 200));
    ASSERT_EQ(Form().LoadByName(0, "Programmed"), 0);
    // Read back from its stored form, the field is named bare.
    EXPECT_EQ(InfoText("Company"), "Company" + Text(3603, 200) + "GOTO Salary");
    Choose(kCmdProgramView);
    EXPECT_FALSE(IsProgramViewOn(DesignViewState()));
    EXPECT_TRUE(TakeBoxes().empty());

    // Record entry on the saved form runs its programs.
    Choose(kCmdModeBase + kModeRecordEntry);
    auto& entry = dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument());
    auto& form = dynamic_cast<cFormEditDoc&>(*entry.GetRecordSet()->GetView());
    EXPECT_EQ(LeaveTyped(form, "Company", "Acme Looms"), Field("Salary")) << "Company's program sends the caret";
    EXPECT_EQ(LeaveTyped(form, "City", "Boston"), Field("State"));
    cString state;
    entry.GetRecordSet()->GetCurrentFieldText(Field("State"), state);
    EXPECT_EQ(std::string(state.Bytes()), "MA") << "City's program sets State";
    EXPECT_EQ(std::string(form.GetEditorText().Bytes()), "MA");

    // The database's first form has no programs of its own.
    ASSERT_EQ(form.SelectLayout(baseName.c_str()), 1);
    auto& base = dynamic_cast<cFormEditDoc&>(*entry.GetRecordSet()->GetView());
    EXPECT_EQ(LeaveTyped(base, "Company", "Beta Mills"), Field("City")) << "the next field in the form's order";
    EXPECT_EQ(LeaveTyped(base, "State", "RI"), Field("Phone"));
    EXPECT_EQ(LeaveTyped(base, "City", "Salem"), Field("State"));
    entry.GetRecordSet()->GetCurrentFieldText(Field("State"), state);
    EXPECT_EQ(std::string(state.Bytes()), "RI") << "no program set it";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdCloseDatabase);
}

TEST_F(DesignerDialogsPath, ALabelsPictureFieldKeepsItsFormatAndTheDesignerHasItsOwnMenusAndToolBar)
{
    labeltest::WhenNewLabelsUp({"Name", "Photo"});
    Choose(kCmdModeBase + kModeReportDesign);
    ASSERT_NE(Labels(), nullptr);
    cLabelDesignDoc& designer = *Labels()->GetDesignDocument();
    cDisplayField* photo = LabelField(Field("Photo"));
    ASSERT_NE(photo, nullptr);
    Labels()->GetLabel()->GetLayout().DeselectAll();
    photo->Select();

    // Its menus, keys and tool bar.
    cMenuManager& menus = *DocumentServices().GetMenuManager();
    for (const uint16_t command : std::vector<uint16_t>{kCmdLabelSize, kCmdLabelOptions, kCmdSlideSettings,
                                                        kCmdFormatPictureFields})
        EXPECT_EQ(menus.FindCommand(command)->state, 1) << command;
    designer.UpdateCommands(menus);
    EXPECT_TRUE(menus.IsEnabled(kCmdFormatPictureFields)) << "a picture field is selected";
    auto* toolBar = dynamic_cast<cAppToolBar*>(DocumentServices().GetToolDirector());
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->GetDirector().GetLayoutNumber(), kLabelToolBarSet);
    EXPECT_EQ(designer.GetAcceleratorId(), kLabelAccelerators);
    cString markers;
    const auto markersText = [&] {
        for (int32_t i = 0; i < menus.GetCount(); ++i)
            if (cMenu* popup = menus.GetPopup(i); popup && popup->GetEntryText(kCmdSlideMarkers, markers))
                return std::string(markers.Bytes());
        return std::string();
    };
    EXPECT_EQ(markersText(), "Show Slide &Markers");
    Choose(kCmdSlideMarkers);
    designer.UpdateCommands(menus);
    EXPECT_EQ(markersText(), "Hide Slide Mar&kers");
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*app->GetMainWindow(), "labels-designer-menus");
    EXPECT_FALSE(shot.IsEmpty());

    // The label's outline for the clipboard: one label, 2 5/8 by 1 inch at
    // 96 pixels to the inch.
    const cGlobalMemory block(GMEM_MOVEABLE, 16);
    ASSERT_EQ(designer.RenderClipboardFormat(kRenderLabelOutline, block.GetHandle()), 1);
    int32_t outline[4] = {};
    {
        cGlobalLock lock(block.GetHandle());
        std::memcpy(outline, lock.GetPointer(), sizeof outline);
    }
    EXPECT_EQ(outline[2] - outline[0], 252);
    EXPECT_EQ(outline[3] - outline[1], 96);

    // The picture format, saved with the label and read back.
    WhenPictureFormatUp(cPictureFormatDlg::kStretch, cPictureFormatDlg::kLeft, cPictureFormatDlg::kTop,
                        "label-picture-format-dialog");
    Choose(kCmdFormatPictureFields);
    EXPECT_EQ(photo->GetPictureFormat().sizing, kPictureStretched);
    reppath::WhenSaveAsUpName("Badges");
    EXPECT_FALSE(testkit::IsMenuItemEnabled({"File", "Delete Report"})) << "never stored";
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Save Report"}));
    // Stored, it may be deleted; No keeps it.
    boxes->Answer(kBoxAnswerNo);
    ASSERT_TRUE(testkit::ChooseMenuItem({"File", "Delete Report"}));
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the question";
    Choose(kCmdCloseDatabase);
    OpenSample();
    cSavedLabel read(Session());
    ASSERT_EQ(read.ReadFromCatalog("Badges", 0, eng::findmode::kPlain), 0);
    auto* kept = dynamic_cast<cDisplayField*>(read.GetLayout().FindFieldObject(Field("Photo")));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetPictureFormat().sizing, kPictureStretched);
    EXPECT_EQ(kept->GetPictureFormat().horizontal, kPlacementNear);
}

}  // namespace
}  // namespace rectest
