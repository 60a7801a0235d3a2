// A user's path through the structure editor with the program's own
// commands: File > New leads into the field definition dialog, six fields
// of six types are defined and committed; the database is closed and opened
// again and has them; in mode 4 a field holding values is given another
// type and another is deleted, and the record keeps what it can.
#include "records/RecordsTesting.h"

#include "core/Constants.h"
#include "documents/Constants.h"
#include "documents/ProgramDocuments.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "platform/testkit/GuiTest.h"
#include "structure/Constants.h"
#include "structure/FieldDefinitionDlg.h"
#include "structure/FieldTable.h"
#include "structure/PendingFieldStore.h"
#include "structure/StructureDoc.h"
#include "structure/StructureServices.h"

#include <functional>

namespace {

using namespace structure;

// Drives the editor from File > New to a changed structure with the commands a user would choose,
// on a database file made by the test. Each dialog script is queued before the command that opens
// the dialog, because the command returns only when the dialog is done. The checks read the fields
// back from the engine's database rather than from the dialog, and the last ones read the stored
// record. The fixture installs the document provider and the structure services that the commands
// need, together with a file chooser that answers with a set path.
class StructureEditorPath : public rectest::RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        app->GetMainWindow()->SetFrame(cRect::FromSize(0, 0, 800, 560), false);
    }
    // Runs the script on the field definition dialog once it is up (what
    // comes before it, the file dialog, takes some loop turns).
    void WhenDefining(std::function<void(cFieldDefinitionDlg&)> script, int turns = 200)
    {
        // Each try that finds another window, or none, queues itself again with one turn less, so
        // 200 turns give 201 tries before the failure is reported. The script is captured by value
        // because the call that queued it has returned by then.
        testkit::RunSoon([this, script, turns] {
            cWindow* up = app->GetActiveWindow();
            auto* dialog = dynamic_cast<cFieldDefinitionDlg*>(up ? up->GetDirector() : nullptr);
            if (dialog)
                script(*dialog);
            else if (turns > 0)
                WhenDefining(script, turns - 1);
            else
                ADD_FAILURE() << "the field definition dialog is not up";
        });
    }
    static void Define(cFieldDefinitionDlg& dialog, const char* name, uint16_t type)
    {
        dialog.SetItemText(kNameEdit, name);
        // The type buttons are numbered by field type, so the button's id is the base plus the
        // type.
        dialog.SelectRadioButton(uint16_t(kTypeButtonBase + type));
        dialog.AddField();
    }
    // Name and type of each field in the engine's order, so comparing two lists also checks the
    // order of the fields.
    std::vector<std::pair<std::string, uint16_t>> Fields() const
    {
        cEngineDatabase& db = *Current()->GetSession()->GetDatabase();
        std::vector<std::pair<std::string, uint16_t>> fields;
        for (uint16_t i = 0; i < db.GetFieldCount(); ++i) {
            const eng::FieldId id = db.GetFieldIdAt(i);
            fields.emplace_back(db.GetFieldNameString(id).Bytes(), db.GetFieldType(id));
        }
        return fields;
    }

    static std::string CellOf(cStructureDoc& editor, int32_t row, int32_t column)
    {
        cString text;
        editor.GetFieldTable()->GetCellText(row, column, text);
        return text.Bytes();
    }

    // Members are destroyed in reverse order, so each replacement goes before the object whose
    // address it was given. Keep documents above providing_ and structureServices above
    // structureInstalled_.
    cProgramDocuments documents;
    testkit::FakeFileChooser chooser;
    cReplacement<cDocumentsProvider*> providing_{SetDocumentsProvider, &documents};
    cStructureServices structureServices;
    cReplacement<cDocumentServices*> structureInstalled_{SetDocumentServices, &structureServices};
};

TEST_F(StructureEditorPath, NewDatabaseGetsItsFieldsKeepsThemAndChangesThemInModeFour)
{
    using namespace eng::fieldtype;
    const std::vector<std::pair<std::string, uint16_t>> defined = {
        {"Name", kText}, {"Amount", kNumber}, {"Price", kMoney}, {"Born", kDate}, {"Member", kYesNo}, {"Photo", kPicture}};
    // The path must be set before the command, which asks for the file before the definition
    // dialog comes up.
    chooser.Answer(PathOf("Fresh.kdb").c_str());
    WhenDefining([&](cFieldDefinitionDlg& dialog) {
        for (const auto& [name, type] : defined)
            Define(dialog, name.c_str(), type);
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(kCmdNewDatabase);
    ASSERT_NE(Current(), nullptr) << "the new database is open";
    EXPECT_EQ(Fields(), defined);

    // A record with values, written through the engine as record entry would.
    {
        // The inner block ends the record's life before the database is closed. All values go in
        // as text, also for the number and the yes/no field.
        cEngineSession& session = *Current()->GetSession();
        cEngineRecord record(&session, eng::recordkind::kData);
        cEngineDatabase& db = *session.GetDatabase();
        record.SetFieldText(db.FindFieldByName("Name"), "Ada");
        record.SetFieldText(db.FindFieldByName("Amount"), "42");
        record.SetFieldText(db.FindFieldByName("Member"), "Y");
        record.AddToDatabase(0);
        eng::EngFinishWrites(session.GetSessionNumber());
    }
    // Closing and opening again makes the second comparison of the fields depend on what was
    // written to the file.
    Choose(kCmdCloseDatabase);
    ASSERT_EQ(Current(), nullptr);
    chooser.Answer(PathOf("Fresh.kdb").c_str());
    Choose(kCmdOpenDatabase);
    ASSERT_NE(Current(), nullptr) << "the database opens again";
    EXPECT_EQ(Fields(), defined);

    Choose(kCmdModeBase + 4);
    auto* editor = dynamic_cast<cStructureDoc*>(Current()->GetModeDocument());
    ASSERT_NE(editor, nullptr) << "mode 4 is the structure editor";
    ASSERT_NE(editor->GetFieldTable(), nullptr);
    EXPECT_EQ(editor->GetFieldTable()->GetRowCount(), 6);
    testkit::Pump();
    // Rows count from 0 in the order of the fields, so row 1 is the second field, Amount.
    EXPECT_EQ(CellOf(*editor, 1, cFieldTable::kName), "Amount");
    EXPECT_EQ(CellOf(*editor, 1, cFieldTable::kType), "Number");
    const testkit::Screenshot table = testkit::WriteScreenshot(*app->GetMainWindow(), "structure-field-list");
    EXPECT_TRUE(table.HasInk(table.AreaOf(*editor->GetFieldTable())));

    // ChangeField and DeleteField work on the selected field, so each is selected first, by the id
    // the pending store finds for its name. Only the type of Amount changes; its name is set to
    // the same text.
    WhenDefining([&](cFieldDefinitionDlg& dialog) {
        dialog.SelectField(editor->GetStore().FindPendingName("Amount", 0));
        dialog.SetItemText(kNameEdit, "Amount");
        dialog.SelectRadioButton(kTypeButtonBase + kText);
        dialog.ChangeField();
        dialog.SelectField(editor->GetStore().FindPendingName("Member", 0));
        dialog.DeleteField();
        testkit::ClickButtonAsUser(dialog, kCmdOk);
    });
    Choose(cStructureDoc::kCmdDefineFields);
    EXPECT_EQ(Fields(), (std::vector<std::pair<std::string, uint16_t>>{
                            {"Name", kText}, {"Amount", kText}, {"Price", kMoney}, {"Born", kDate}, {"Photo", kPicture}}));
    EXPECT_EQ(editor->GetFieldTable()->GetRowCount(), 5);
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(boxes->Shown().empty());
    EXPECT_EQ(boxes->Shown().back().text, Text(kGroupFieldMessages, msg::kConfirmRemoveFields))
        << "deleting a field that holds data is asked first";

    // Only one record was added, so the first one fetched is Ada's. Her Amount was stored as a
    // number and must now read "42" as text.
    cEngineSession& session = *Current()->GetSession();
    cResultSet all(session);
    std::unique_ptr<cEngineRecord> record = all.FetchNext();
    ASSERT_NE(record, nullptr);
    cString amount, name;
    EXPECT_EQ(record->GetFieldText(session.GetDatabase()->FindFieldByName("Amount"), amount), "42");
    EXPECT_EQ(record->GetFieldText(session.GetDatabase()->FindFieldByName("Name"), name), "Ada");
}

}  // namespace
