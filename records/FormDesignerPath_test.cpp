// A user's path through form design with the program's own commands: the
// sample database opened, mode 2 entered, a box drawn and a text typed on
// the design surface, a field taken off the form and added again from the
// fields, the box moved with the mouse, nudged with a key and
// resized with Shift into a square, undone and redone, the text made bold,
// its face chosen in the font dialog and its size in the tool bar's box, the layout saved and saved under
// another name; the database closed and opened again has both layouts as
// they were saved. And copy and paste from one instance to another.
#include "records/DesignerPathTesting.h"

#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "controls/OwnerDrawItems.h"
#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/ProgramDocuments.h"
#include "engine/CatalogItem.h"
#include "engine/Constants.h"
#include "engine/SavedLayout.h"
#include "engine/TaskDialog.h"
#include "layout/DesignToolTesting.h"
#include "layout/Constants.h"
#include "layout/DesignClipboard.h"
#include "layout/DesignDoc.h"
#include "layout/DesignFieldDlg.h"
#include "layout/DesignGrid.h"
#include "layout/DesignGridDialog.h"
#include "layout/DesignPanorama.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/TextEditor.h"
#include "layout/TextObject.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/Fakes.h"
#include "platform/win/Constants.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace rectest {
namespace {

class FormDesignerPath : public DesignerPathTest {
protected:
    cGraphicObject* Last() const { return Layout().GetTail(); }
    // The font dialog answers the face at the height in pixels.
    void ChooseInFontDialog(const char* face, int16_t pixels)
    {
        testkit::FakeCommonDialogs dialogs;
        cLogFont chosen;
        chosen.SetFaceName(face);
        chosen.height = int16_t(-pixels);
        chosen.weight = 400;
        dialogs.AnswerFont(chosen, RGB(0, 0, 0));
        Choose(kCmdFontDialog);
    }
    // What a layout holds: each object's kind, defining rectangle and text.
    using Shape = std::tuple<uint16_t, cRect, std::string>;
    static std::vector<Shape> Shapes(const cGraphicList& list)
    {
        std::vector<Shape> shapes;
        for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object)) {
            const auto* text = dynamic_cast<const cTextObject*>(object);
            shapes.emplace_back(object->GetKind(), object->GetRect(),
                                text && text->GetText() ? text->GetText()->Bytes() : "");
        }
        return shapes;
    }
    static std::vector<Shape> Stored(cEngineSession& session, const char* name)
    {
        cSavedLayout item(session);
        EXPECT_EQ(item.ReadFromCatalog(name, 0, 0), 0) << name;
        auto* list = dynamic_cast<cGraphicList*>(item.GetLayout());
        return list ? Shapes(*list) : std::vector<Shape>{};
    }

};

TEST_F(FormDesignerPath, DrawMoveResizeUndoSaveAndReopen)
{
    // Preferences from an INI file that says nothing sensible about the grid.
    cPreferences& preferences = *ProgramServicesOf(app.get())->GetPreferences();
    preferences.DivisionsPerUnit = 0;
    preferences.ShowGrid = 1;
    preferences.ShowRulers = 1;
    preferences.SnapToGrid = 1;
    preferences.Units = 0;

    chooser.Answer(PathOf("Contacts.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    ASSERT_NE(Designer().GetSurface(), nullptr);
    EXPECT_EQ(DesignGridSettings().divisionsPerUnit, 8) << "no division count of 0 reaches the grid";
    const std::string formName = Designer().GetLayoutName().Bytes();
    EXPECT_FALSE(formName.empty());
    testkit::Pump();
    const testkit::Screenshot surface = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-surface");
    ASSERT_FALSE(surface.IsEmpty());
    EXPECT_TRUE(surface.HasInk(surface.AreaOf(Surface()))) << "the grid and the form's objects";

    // The rulers and grid dialog: rulers off and four divisions, then a
    // division count out of range and the rulers back.
    const auto gridDialog = [](std::function<void(cRulersAndGridsDialog&)> script) {
        testkit::RunSoon([script] {
            cWindow* up = GetApplication()->GetActiveWindow();
            auto* dialog = up ? dynamic_cast<cRulersAndGridsDialog*>(up->GetDirector()) : nullptr;
            ASSERT_NE(dialog, nullptr) << "the rulers and grid dialog is up";
            script(*dialog);
            testkit::ClickButtonAsUser(*dialog, kDialogConfirmed);
        });
    };
    gridDialog([](cRulersAndGridsDialog& dialog) {
        testkit::WriteScreenshot(*dialog.GetWindow(), "designer-grid-dialog");
        dialog.SetItemCheck(cRulersAndGridsDialog::kShowRulers, 0);
        dialog.SetItemInt(cRulersAndGridsDialog::kDivisions, 4);
    });
    const cRect withRulers = Surface().GetFrame();
    Choose(kCmdRulersAndGrid);
    EXPECT_EQ(DesignGridSettings().divisionsPerUnit, 4);
    EXPECT_EQ(Layout().GetDivisionsPerUnit(), 4);
    EXPECT_EQ(preferences.DivisionsPerUnit, 4) << "kept for the next start";
    EXPECT_EQ(Surface().GetFrame().top, withRulers.top - 18) << "the surface takes the rulers' room";
    gridDialog([](cRulersAndGridsDialog& dialog) {
        dialog.SetItemCheck(cRulersAndGridsDialog::kShowRulers, 1);
        dialog.SetItemInt(cRulersAndGridsDialog::kDivisions, 17);
    });
    Choose(kCmdRulersAndGrid);
    EXPECT_EQ(DesignGridSettings().divisionsPerUnit, 8) << "17 in inches becomes half the most";
    EXPECT_EQ(Surface().GetFrame(), withRulers);

    // A box, drawn from corner to corner on grid points (12 pixels apart).
    designtest::PickDesignTool(Designer(), kCmdRectTool);
    Drag({480, 240}, {600, 312});
    ASSERT_TRUE(Last()->IsKind(cObjectKind::Box));
    cGraphicObject* box = Last();
    EXPECT_EQ(box->GetRect(), (cRect{480, 240, 600, 312}));
    EXPECT_TRUE(box->IsSelected());

    // A text, clicked in and typed.
    designtest::PickDesignTool(Designer(), kCmdTextTool);
    testkit::Click(Surface(), {480, 420});
    testkit::Pump();
    ASSERT_NE(cTextEditor::Current(), nullptr) << "a new text is edited in place";
    for (char key : std::string("NOTES"))
        testkit::PressVirtualKey(uint16_t(key), 0, cTextEditor::Current());
    designtest::PickDesignTool(Designer(), kCmdSelectTool);
    auto* text = dynamic_cast<cTextObject*>(Last());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetText(), nullptr);
    EXPECT_EQ(std::string(text->GetText()->Bytes()), "notes");

    // A field taken off the form and added again from the fields.
    cEngineDatabase& database = *Current()->GetSession()->GetDatabase();
    const uint16_t salary = uint16_t(database.FindFieldByName("Salary"));
    ASSERT_NE(Layout().FindFieldObject(salary), nullptr);
    const cRect salaryAt = Layout().FindFieldObject(salary)->GetBounds();
    testkit::Click(Surface(), {(salaryAt.left + salaryAt.right) / 2, (salaryAt.top + salaryAt.bottom) / 2});
    ASSERT_EQ(Layout().CountSelected(), 1);
    testkit::PressVirtualKey(VK_DELETE, 0, &Surface());
    testkit::Pump();
    EXPECT_EQ(Layout().FindFieldObject(salary), nullptr);
    designtest::PickDesignTool(Designer(), kCmdFieldTool);
    testkit::RunSoon([] {
        cWindow* up = GetApplication()->GetActiveWindow();
        auto* dialog = up ? dynamic_cast<cDesignFieldDlg*>(up->GetDirector()) : nullptr;
        ASSERT_NE(dialog, nullptr) << "the field dialog is up";
        testkit::WriteScreenshot(*dialog->GetWindow(), "designer-field-dialog");
        const auto entries = dialog->GetEntries();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.second; }), 1)
            << "the fields on the form cannot be chosen again";
        EXPECT_FALSE(dialog->SelectName("Name") && dialog->HasSelection());
        ASSERT_TRUE(dialog->SelectName("Salary"));
        EXPECT_TRUE(dialog->HasSelection());
        dialog->SetItemCheck(kFieldDialogLabelCheck, 0);
        testkit::ClickButtonAsUser(*dialog, cDesignFieldDlg::kOk);
    });
    Drag({624, 300}, {744, 324});
    auto* added = dynamic_cast<cDisplayField*>(Last());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetFieldNumber(), salary);
    EXPECT_EQ(Layout().FindFieldObject(salary), added);

    // The box moved with the mouse (a grid step at a time) and nudged.
    testkit::Click(Surface(), {540, 276});
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(Layout().CountSelected(), 1);
    Drag({540, 276}, {588, 324});
    EXPECT_EQ(box->GetRect(), (cRect{528, 288, 648, 360}));
    testkit::PressVirtualKey(VK_RIGHT, 0, &Surface());
    testkit::Pump();
    EXPECT_EQ(box->GetRect(), (cRect{529, 288, 649, 360}));
    const std::vector<uint8_t> nudged = Layout().DescribeObjects();
    const testkit::Screenshot selected = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-selection");
    EXPECT_TRUE(selected.HasInk(selected.AreaOf(Surface())));

    // Shift on the bottom-right handle makes a square.
    const cRect bounds = box->GetBounds();
    testkit::MousePress(Surface(), {bounds.right, bounds.bottom});
    testkit::MouseMove(Surface(), {bounds.right + 30, bounds.bottom + 5}, kMouseShift);
    testkit::MouseMove(Surface(), {bounds.right + 60, bounds.bottom + 10}, kMouseShift);
    const testkit::Screenshot resizing = testkit::WriteScreenshot(*app->GetMainWindow(), "designer-resizing");
    EXPECT_FALSE(resizing.IsEmpty());
    testkit::MouseRelease(Surface(), {bounds.right + 60, bounds.bottom + 10}, kMouseShift);
    testkit::Pump();
    box = nullptr;
    for (cGraphicObject* object = Layout().GetHead(); object != Layout().GetTailSentinel();
         object = Layout().NextOf(object))
        if (object->IsKind(cObjectKind::Box) && object->IsSelected())
            box = object;
    ASSERT_NE(box, nullptr);
    const cRect square = box->GetRect();
    EXPECT_EQ(square.Width(), square.Height()) << "Shift keeps the sides equal";
    EXPECT_GT(square.Width(), 120);
    const std::vector<uint8_t> resized = Layout().DescribeObjects();

    // Undo takes the resize back, a second undo does it again.
    EXPECT_TRUE(Designer().GetUndo().IsDone());
    Choose(kCmdUndo);
    EXPECT_EQ(Layout().DescribeObjects(), nudged);
    Choose(kCmdUndo);
    EXPECT_EQ(Layout().DescribeObjects(), resized);

    // The text made bold.
    Layout().DeselectAll();
    for (cGraphicObject* object = Layout().GetHead(); object != Layout().GetTailSentinel();
         object = Layout().NextOf(object))
        if (object->IsKind(cObjectKind::Text) && object->GetFont() && !object->GetFont()->GetFont()->IsBold())
            text = dynamic_cast<cTextObject*>(object);
    text->Select();
    Choose(kCmdStyle1);
    EXPECT_TRUE(text->GetFont()->GetFont()->IsBold());
    // The font dialog shows, is cancelled, and then chooses another face.
    testkit::RunSoon([] { testkit::WriteModalScreenshotAndClose("designer-font-dialog"); });
    Choose(kCmdFontDialog);
    EXPECT_TRUE(text->GetFont()->GetFont()->IsBold()) << "a cancelled dialog changes nothing";
    ChooseInFontDialog("Liberation Serif", 20);
    EXPECT_STREQ(text->GetFont()->GetFont()->GetFace().Text(), "Liberation Serif");
    EXPECT_EQ(text->GetFont()->GetFont()->GetPixelHeight(), 20);
    // The tool bar's boxes show the selection's face and size; a size picked
    // there becomes the text's.
    cOwnerDrawItemList* faces = DocumentServices().GetToolBarList(kCmdFontFaceList);
    cOwnerDrawItemList* sizes = DocumentServices().GetToolBarList(kCmdFontSizeList);
    ASSERT_NE(faces, nullptr);
    ASSERT_NE(sizes, nullptr);
    Designer().UpdateToolBar(nullptr);
    cString shownFace, shownSize;
    ASSERT_NE(faces->ItemAt(faces->GetSelection()), nullptr);
    faces->ItemAt(faces->GetSelection())->GetText(shownFace);
    EXPECT_STREQ(shownFace.Text(), "Liberation Serif");
    sizes->ItemAt(sizes->GetSelection())->GetText(shownSize);
    EXPECT_STREQ(shownSize.Text(), "15");
    testkit::PickInToolBarBox(kCmdFontSizeList, 14 - kSmallestListedPointSize);
    EXPECT_EQ(text->GetFont()->GetFont()->GetPixelHeight(), cFont::PointsToPixels(14));
    // A size larger than the list's shows its last entry.
    ChooseInFontDialog("Liberation Serif", 1500);
    Designer().UpdateToolBar(nullptr);
    ASSERT_NE(sizes->ItemAt(sizes->GetSelection()), nullptr);
    sizes->ItemAt(sizes->GetSelection())->GetText(shownSize);
    EXPECT_STREQ(shownSize.Text(), "72");
    testkit::PickInToolBarBox(kCmdFontSizeList, 14 - kSmallestListedPointSize);
    const std::vector<Shape> saved = Shapes(Layout());

    // Saved under its own name, then under another.
    Choose(kCmdSaveLayout);
    EXPECT_FALSE(Designer().IsModified());
    testkit::RunSoon([] {
        cWindow* up = GetApplication()->GetActiveWindow();
        auto* dialog = up ? dynamic_cast<cSaveAsTaskDlg*>(up->GetDirector()) : nullptr;
        ASSERT_NE(dialog, nullptr) << "the save-as dialog is up";
        cEditField* edit = dialog->FindEditItem(taskdlg::kNameEdit);
        edit->SetSel(0, -1);
        edit->ReplaceSelection("Wide form");
        testkit::ClickButtonAsUser(*dialog, taskdlg::kOk);
    });
    Choose(kCmdSaveLayoutAs);
    EXPECT_EQ(std::string(Designer().GetLayoutName().Bytes()), "Wide form");
    EXPECT_TRUE(TakeBoxes().empty());

    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);
    chooser.Answer(PathOf("Contacts.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    cEngineSession& session = *Current()->GetSession();
    EXPECT_EQ(Stored(session, "Wide form"), saved);
    EXPECT_EQ(Stored(session, formName.c_str()), saved);
    Choose(kCmdCloseDatabase);
}

// Two instances of the program share the clipboard: what one copies the
// other pastes. Fields come along into the database they were copied from,
// also after it was closed and opened again, and stay out of another.
TEST_F(FormDesignerPath, CopyAndPasteBetweenInstancesKeepsFieldsOnlyInTheirOwnDatabase)
{
    MakeRecords("Other", {"Title"}, {});
    testkit::FakeClipboard shared;
    chooser.Answer(PathOf("Contacts.kdb").c_str());
    Choose(kCmdOpenDatabase);
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    const size_t before = Shapes(Layout()).size();
    designtest::PickDesignTool(Designer(), kCmdRectTool);
    Drag({480, 240}, {600, 312});
    // Grouping acts on the selection and is undone like any change.
    Choose(kCmdSelectAll);
    Choose(kCmdGroup);
    EXPECT_EQ(Shapes(Layout()).size(), 1u);
    EXPECT_TRUE(Last()->IsKind(cObjectKind::Group));
    Choose(kCmdUndo);
    EXPECT_EQ(Shapes(Layout()).size(), before + 1);
    Choose(kCmdSelectAll);
    Choose(kCmdCopy);
    EXPECT_TRUE(app->GetClipboard()->IsAvailable(LayoutClipFormat(*app->GetClipboard())));
    Choose(kCmdPaste);
    EXPECT_EQ(Shapes(Layout()).size(), 2 * (before + 1)) << "within the database every object comes along";
    EXPECT_EQ(Layout().CountSelected(), int32_t(before + 1)) << "the pasted objects are the selection";
    // The first paste lands in the middle of the surface's view.
    const cRect clipped = Last()->GetRect();
    const cRect pastedBounds = Layout().GetSelectionBounds();
    const cRect visible = Surface().GetVisibleRect();
    EXPECT_EQ(pastedBounds.TopLeft(), (cPoint{(visible.left + visible.right - pastedBounds.Width()) / 2,
                                              (visible.top + visible.bottom - pastedBounds.Height()) / 2}));
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdUndo);
    EXPECT_EQ(Shapes(Layout()).size(), before + 1);

    // The other instance: first the same database, reopened.
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
    Choose(kCmdCloseDatabase);
    chooser.Answer(PathOf("Contacts.kdb").c_str());
    Choose(kCmdOpenDatabase);
    Choose(kCmdModeBase + kModeFormDesign);
    const size_t opened = Shapes(Layout()).size();
    Choose(kCmdPaste);
    EXPECT_EQ(Shapes(Layout()).size(), opened + before + 1) << "a reopened database knows its own fields";
    EXPECT_TRUE(TakeBoxes().empty());
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
    Choose(kCmdCloseDatabase);

    // Then another database: only the box comes, and the user is told.
    chooser.Answer(PathOf("Other.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr);
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    const std::vector<Shape> own = Shapes(Layout());
    Choose(kCmdPaste);
    std::vector<Shape> pasted = Shapes(Layout());
    ASSERT_GT(pasted.size(), own.size());
    pasted.erase(pasted.begin(), pasted.begin() + std::ptrdiff_t(own.size()));
    for (const Shape& shape : pasted)
        EXPECT_NE(std::get<0>(shape), uint16_t(cObjectKind::DisplayField));
    // The stored form keeps positions in its own units: the size is the clip's.
    EXPECT_LE(std::abs(std::get<1>(pasted.back()).Width() - clipped.Width()) +
                  std::abs(std::get<1>(pasted.back()).Height() - clipped.Height()),
              2);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kLayoutTextGroup, kTextForeignFieldsLeftOut)}));

    // Bytes another program put under the layout's name paste nothing.
    app->GetClipboard()->PutData(LayoutClipFormat(*app->GetClipboard()), {0x12, 0x34, 0x56});
    const size_t now = Shapes(Layout()).size();
    Choose(kCmdPaste);
    EXPECT_EQ(Shapes(Layout()).size(), now);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kLayoutTextGroup, kTextClipRefused)}));

    // With none of its forms in the catalog the designer starts on one made
    // of the database's fields, once, without asking.
    Choose(kCmdModeBase + kModeRecordEntry);
    TakeBoxes();
    cEngineSession& session = *Current()->GetSession();
    cString stored;
    while (cCatalogItem::FindEntryName(session, eng::catalogkind::kFormLayout, 1, stored) == 0)
        ASSERT_EQ(cCatalogItem::DeleteEntry(session, eng::catalogkind::kFormLayout, stored.Text()), 0);
    Choose(kCmdModeBase + kModeFormDesign);
    ASSERT_EQ(Current()->GetMode(), kModeFormDesign);
    const std::vector<Shape> made = Shapes(Layout());
    ASSERT_EQ(made.size(), 2u) << "the field and its label";
    EXPECT_EQ(std::get<0>(made[1]), uint16_t(cObjectKind::DisplayField));
    EXPECT_EQ(Designer().GetLayoutName().Bytes(), Text(kGroupTaskTexts, kTextNewLayoutName))
        << "a new layout, saved under a name of the user's";
    EXPECT_TRUE(Designer().IsModified()) << "not stored: one to save";
    TakeBoxes();
    boxes->Answer(kBoxAnswerNo);
    Choose(kCmdModeBase + kModeRecordEntry);
    EXPECT_EQ(TakeBoxes().size(), 1u) << "the save question";
    Choose(kCmdCloseDatabase);
}

}  // namespace
}  // namespace rectest
