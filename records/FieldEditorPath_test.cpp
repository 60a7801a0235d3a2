// A field edits as a text box does, on the form and in the table alike:
// the user's keys, clicks and clipboard on the sample database's first
// record, each edit stored by the Records menu's next move, and the same
// stored value whichever view took the keys. The sample gets an input
// template on Phone, a value list on State and a Company box of three
// lines on its form.
#include "records/SamplePathTesting.h"

#include "controls/DropListEditor.h"
#include "controls/TableGrid.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"
#include "records/FormEditPanorama.h"
#include "records/TableViewDoc.h"
#include "records/TableViewGrid.h"

#include <functional>
#include <string>

namespace rectest {
namespace {

constexpr const char* kStates[] = {"IA", "IL", "MA", "ME", "NE", "RI", "WA", "WI"};

class FieldEditorPath : public SamplePathTest {
protected:
    FieldEditorPath() : SamplePathTest(cRect::FromSize(0, 0, 820, 560)) {}
    void SetUp() override
    {
        SamplePathTest::SetUp();
        testkit::MakeActive(*app->GetMainWindow());
        PrepareSample();
        OpenSample();
        ASSERT_EQ(Current()->GetMode(), kModeRecordEntry);
        MakeCompanyBoxTaller();
    }
    // The sample as it was made, opened again.
    void FreshSample()
    {
        Choose(kCmdCloseDatabase);
        for (const char* extension : {".kdb", ".kdx"})
            std::filesystem::copy_file(std::string(KESTREL_SAMPLE_DATABASE) + extension,
                                       PathOf(std::string("Contacts") + extension),
                                       std::filesystem::copy_options::overwrite_existing);
        PrepareSample();
        OpenSample();
        MakeCompanyBoxTaller();
    }

    // Phone's template and State's value list, written before the copy
    // opens.
    void PrepareSample()
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        ASSERT_EQ(session.Open(), 0);
        const eng::SessionNumber sn = session.GetSessionNumber();
        cEngineDatabase& db = *session.GetDatabase();
        eng::RecordHandle templates = 0;
        ASSERT_EQ(eng::EngReadOptionRecordA(sn, templates), 0);
        ASSERT_EQ(eng::EngPutFieldText(sn, templates, db.FindFieldByName("Phone"), "999-999-9999"), 0);
        ASSERT_EQ(eng::EngWriteOptionRecordA(sn, templates), 0);
        eng::EngFreeRecord(sn, templates);
        std::string list;
        for (const char* state : kStates)
            list.append(state).push_back('\0');
        ASSERT_EQ(eng::EngSetFieldTexts(sn, db.FindFieldByName("State"), uint16_t(std::size(kStates)), list), 0);
        session.Close();
    }
    // The form's Company box takes three lines, in the empty space under
    // the other boxes.
    void MakeCompanyBoxTaller()
    {
        auto* layout = dynamic_cast<cGraphicList*>(Form().GetLayout());
        ASSERT_NE(layout, nullptr);
        cDisplayField* company = layout->FindFieldObject(uint16_t(FieldId("Company")));
        ASSERT_NE(company, nullptr);
        const cRect box = company->GetRect();
        const int32_t top = layout->GetBounds().bottom + box.Height();
        company->SetRect({box.left, top, box.left + 300, top + 3 * box.Height()});
        Form().RedisplayRecord();
        testkit::Pump();
    }

    uint32_t FieldId(const char* name) const
    {
        return uint32_t(Current()->GetSession()->GetDatabase()->FindFieldByName(name));
    }
    cRecordSetDoc& Shown() const
    {
        return *dynamic_cast<cRecordEditMgrDoc&>(*Current()->GetModeDocument()).GetRecordSet();
    }
    cFormEditDoc& Form() const { return dynamic_cast<cFormEditDoc&>(*Shown().GetView()); }
    cTableGrid& Cells() const { return *dynamic_cast<cTableEditDoc&>(*Shown().GetView()).GetGrid()->GetGrid(); }

    // A click in the field's box on the form, near its top left: its
    // editor opens there.
    cCellEditor& EditInForm(const char* field)
    {
        cFormEditDoc& form = Form();
        const cRect box = form.GetFieldRect(FieldId(field));
        EXPECT_FALSE(box.IsEmpty()) << field;
        const cPoint at = form.GetFormPanorama()->GetScrollPosition();
        testkit::Click(*form.GetFormPanorama(), {box.left + 6 - at.x, box.top + 6 - at.y});
        EXPECT_EQ(form.GetEditorField(), FieldId(field));
        return *form.GetTextEditor();
    }
    // A click on the first record's cell in the table, then Enter.
    cCellEditor& EditInTable(const char* field)
    {
        if (!dynamic_cast<cTableEditDoc*>(Shown().GetView()))
            ShowTableView();
        cTableEditGrid& grid = *dynamic_cast<cTableEditDoc&>(*Shown().GetView()).GetGrid();
        const int32_t column = grid.GetColumns().IndexOfId(int32_t(FieldId(field)));
        cRect cell;
        Cells().CellRect(0, column, cell);
        const cPoint at = Cells().GetScrollPosition();
        testkit::Click(Cells(), {(cell.left + cell.right) / 2 - at.x, (cell.top + cell.bottom) / 2 - at.y});
        testkit::PressVirtualKey(VK_RETURN, 0, &Cells());
        EXPECT_TRUE(Cells().IsEditing());
        EXPECT_EQ(Cells().GetActiveColumnId(), int32_t(FieldId(field)));
        return *Cells().GetEditField();
    }
    // The first record's value as a fresh session reads it.
    std::string Stored(const char* field) const
    {
        cEngineSession session(PathOf("Contacts.kdb").c_str());
        EXPECT_EQ(session.Open(), 0);
        std::unique_ptr<cResultSet> set = session.NewWholeDatabaseResultSet();
        cString text;
        set->FetchAt(0)->GetFieldText(session.GetDatabase()->FindFieldByName(field), text);
        return text.Bytes();
    }
    static std::string TextOf(const cCellEditor& editor)
    {
        cString text;
        editor.GetText(text);
        return text.Bytes();
    }
};

// A narrow cell wraps a field of more lines, so the end of the text is
// Ctrl+End's.
using Hands = EditorHands<cCellEditor>;

struct EditCase {
    const char* what;
    const char* field;
    std::function<void(const Hands&)> act;
    const char* stored;
};

const EditCase kEdits[] = {
    {"Home and the arrows move the caret", "City",
     [](const Hands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 2);
         h.Type("X");
         h.Key(VK_END);
         h.Key(VK_LEFT);
         h.Type("Y");
     },
     "BoXstoYn"},
    {"Ctrl and an arrow move by word", "Name",
     [](const Hands& h) {
         h.Key(VK_HOME);
         h.Key(VK_RIGHT, kKeyControl);
         h.Type("Lee ");
     },
     "Ada Lee Byrne"},
    {"Shift extends the selection and typing replaces it", "Name",
     [](const Hands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 3, kKeyShift);
         h.Type("Eva");
     },
     "Eva Byrne"},
    {"Ctrl+A selects the whole text", "City",
     [](const Hands& h) {
         h.Key('A', kKeyControl);
         h.Type("Salem");
     },
     "Salem"},
    {"Select All of the Edit menu too", "City",
     [](const Hands& h) {
         h.Key(VK_HOME);
         testkit::ChooseMenuItem({"Edit", "Select All"});
         h.Type("Salem");
     },
     "Salem"},
    {"Backspace and Delete erase at the caret", "Name",
     [](const Hands& h) {
         h.Key(VK_HOME);
         h.Keys(VK_RIGHT, 3);
         h.Key(VK_BACK);
         h.Key(VK_DELETE);
     },
     "AdByrne"},
    {"a double click selects a word", "Company",
     [](const Hands& h) {
         h.Key(VK_END, kKeyControl);
         const cPoint caret = h.editor.CaretPoint();
         testkit::DoubleClick(h.editor, {caret.x - 8, caret.y + 6});
         h.Type("Farms");
     },
     "Northwind Farms"},
    {"a paste lands at the caret", "Company",
     [](const Hands& h) {
         cClipboard().PutText("West ");
         h.Key(VK_HOME);
         h.Key(VK_RIGHT, kKeyControl);
         testkit::ChooseMenuItem({"Edit", "Paste"});
     },
     "Northwind West Mills"},
    {"a cut takes the selection only", "Company",
     [](const Hands& h) {
         h.Key(VK_END, kKeyControl);
         h.Keys(VK_LEFT, 6, kKeyShift);
         testkit::ChooseMenuItem({"Edit", "Cut"});
     },
     "Northwind"},
    {"undo takes the last edit back", "City",
     [](const Hands& h) {
         h.Key('A', kKeyControl);
         h.Type("Rome");
         testkit::ChooseMenuItem({"Edit", "Undo"});
     },
     "Boston"},
    {"Ctrl+Enter breaks the line of a field of more lines", "Company",
     [](const Hands& h) {
         h.Key(VK_END, kKeyControl);
         h.Key(VK_RETURN, kKeyControl);
         h.Type("Annex");
     },
     "Northwind Mills\r\nAnnex"},
    {"a template refuses a letter where it wants a digit", "Phone",
     [](const Hands& h) {
         h.Key('A', kKeyControl);
         h.Key(VK_DELETE);
         h.Type("415X5550199");
     },
     "415-555-0199"},
    {"a value list opens with Alt+Down and the arrows choose", "State",
     [](const Hands& h) {
         h.Key(VK_DOWN, kKeyAlt);
         h.Keys(VK_DOWN, 2);
         h.Key(VK_RETURN);
     },
     "NE"},
};

TEST_F(FieldEditorPath, AFieldEditsAsATextBoxAndTheFormAndTheTableStoreAlike)
{
    for (const EditCase& edit : kEdits) {
        for (const bool inTable : {false, true}) {
            SCOPED_TRACE(std::string(edit.what) + (inTable ? " (table)" : " (form)"));
            ASSERT_NO_FATAL_FAILURE(FreshSample());
            cCellEditor& editor = inTable ? EditInTable(edit.field) : EditInForm(edit.field);
            edit.act(Hands{editor});
            testkit::ChooseMenuItem({"Records", "Next Record"});
            EXPECT_EQ(Stored(edit.field), edit.stored);
            EXPECT_TRUE(TakeBoxes().empty());
        }
    }
}

// What the user sees of the editor on the form: the caret where the keys
// put it, a selection, the drop-down over the form, a template half
// filled.
TEST_F(FieldEditorPath, TheFormShowsTheCaretTheSelectionTheDropDownAndAHalfFilledTemplate)
{
    cCellEditor& city = EditInForm("City");
    const Hands hands{city};
    hands.Key(VK_HOME);
    hands.Keys(VK_RIGHT, 3);
    testkit::Pump();
    const cPoint caret = city.CaretPoint();
    const cRect box = city.GetBounds();
    EXPECT_GT(caret.x, box.left + 8) << "not at the start";
    EXPECT_LT(caret.x, box.left + box.Width() / 2) << "inside the text, not after it";
    const testkit::Screenshot middle = testkit::WriteScreenshot(*app->GetMainWindow(), "form-editor-caret");
    ASSERT_FALSE(middle.IsEmpty());
    EXPECT_TRUE(middle.HasInk(middle.AreaOf(city)));

    hands.Keys(VK_RIGHT, 3, kKeyShift);
    int32_t start = 0, end = 0;
    city.GetSel(start, end);
    EXPECT_EQ(end - start, 3);
    testkit::Pump();
    const testkit::Screenshot selected = testkit::WriteScreenshot(*app->GetMainWindow(), "form-editor-selection");
    ASSERT_FALSE(selected.IsEmpty());
    const auto marked = [](const testkit::Screenshot& shot, const cView& view) {
        const cRect area = shot.AreaOf(view);
        return shot.CountUnlike(area, shot.Background(area));
    };
    EXPECT_GT(marked(selected, city), marked(middle, city) + 40) << "the selection is filled in";

    auto* state = dynamic_cast<cDropListEditor*>(&EditInForm("State"));
    ASSERT_NE(state, nullptr) << "a field with a value list drops its list down";
    Hands{*state}.Key(VK_DOWN, kKeyAlt);
    ASSERT_TRUE(state->IsListOpen());
    EXPECT_EQ(state->GetList().GetCurSel(), 2) << "on its value, MA";
    testkit::Pump();
    const testkit::Screenshot dropped = testkit::WriteScreenshot(*app->GetMainWindow(), "form-editor-drop-down");
    ASSERT_FALSE(dropped.IsEmpty());
    const cRect list = dropped.AreaOf(state->GetList());
    EXPECT_TRUE(dropped.HasInk(list));
    EXPECT_GE(list.top, dropped.AreaOf(*state).bottom - 1) << "under the field";
    EXPECT_EQ(testkit::HighlightedRow(dropped, state->GetList()), 2);
    Hands{*state}.Key(VK_ESCAPE);
    EXPECT_FALSE(state->IsListOpen());

    cCellEditor& phone = EditInForm("Phone");
    Hands{phone}.Key('A', kKeyControl);
    Hands{phone}.Key(VK_DELETE);
    Hands{phone}.Type("41555");
    EXPECT_EQ(TextOf(phone), "415-55 -    ");
    testkit::Pump();
    const testkit::Screenshot half = testkit::WriteScreenshot(*app->GetMainWindow(), "form-editor-template");
    ASSERT_FALSE(half.IsEmpty());
    EXPECT_TRUE(half.HasInk(half.AreaOf(phone)));

    // Escape gives the half-typed number up: no field is in edit, and the
    // record keeps its value.
    Hands{phone}.Key(VK_ESCAPE);
    EXPECT_EQ(Form().GetEditorField(), 0u);
    EXPECT_EQ(Shown().GetCurrentField(), 0u);
    testkit::ChooseMenuItem({"Records", "Next Record"});
    EXPECT_EQ(Stored("Phone"), "617-555-0142");
}

// The table's cells as a new user met them.
TEST_F(FieldEditorPath, TheTablesCellsTakeKeysAsTheUserExpects)
{
    const int32_t nameBox = Form().GetFieldRect(FieldId("Name")).Width();
    const int32_t phoneBox = Form().GetFieldRect(FieldId("Phone")).Width();
    ASSERT_TRUE(testkit::ChooseMenuItem({"Records", "Table View"}));
    // The menu's pop-up had the focus; the window takes it back.
    testkit::MakeActive(*app->GetMainWindow());
    cTableEditGrid& grid = *dynamic_cast<cTableEditDoc&>(*Shown().GetView()).GetGrid();
    // Down moves on at once, without a click first.
    testkit::PressVirtualKey(VK_DOWN);
    EXPECT_EQ(Cells().GetCurrentRow(), 1) << "the cells have the keys when the table opens";

    // Typing into the selected cell edits it, the typing over its value.
    const int32_t city = grid.GetColumns().IndexOfId(int32_t(FieldId("City")));
    testkit::PressVirtualKey(VK_UP);
    for (int32_t column = Cells().GetCurrentColumn(); column < city; ++column)
        testkit::PressVirtualKey(VK_RIGHT);
    ASSERT_EQ(Cells().GetCurrentColumn(), city);
    testkit::TypeKeys("Salem");
    ASSERT_TRUE(Cells().IsEditing());
    EXPECT_EQ(TextOf(*Cells().GetEditField()), "Salem");
    testkit::ChooseMenuItem({"Records", "Next Record"});
    EXPECT_EQ(Stored("City"), "Salem");

    // A number's editor is right-aligned as its column: the caret shows
    // where the typing goes, at the right.
    const int32_t salary = grid.GetColumns().IndexOfId(int32_t(FieldId("Salary")));
    for (int32_t column = Cells().GetCurrentColumn(); column < salary; ++column)
        testkit::PressVirtualKey(VK_RIGHT);
    ASSERT_EQ(Cells().GetCurrentColumn(), salary);
    testkit::TypeKeys("7");
    ASSERT_TRUE(Cells().IsEditing());
    testkit::Pump();
    cCellEditor& money = *Cells().GetEditField();
    EXPECT_EQ(TextOf(money), "7");
    EXPECT_GT(money.CaretPoint().x, money.GetBounds().Width() / 2);

    // The columns are as wide as the form's boxes: a name and a phone
    // number show whole.
    for (const auto& [field, box] : {std::pair{"Name", nameBox}, std::pair{"Phone", phoneBox}}) {
        const cTableColumn* column = grid.GetColumns().At(grid.GetColumns().IndexOfId(int32_t(FieldId(field))));
        ASSERT_NE(column, nullptr);
        EXPECT_GE(column->GetWidth(), box) << field;
    }
}

}  // namespace
}  // namespace rectest
