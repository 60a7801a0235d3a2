// The field definition dialog on a real database: names refused with the
// message that says why before anything is written, the buttons' states,
// fields of every kind defined and applied, Cancel dropping a run's edits,
// and the dialog as it looks.
#include "structure/FieldDefinitionDlg.h"

#include "documents/DocumentsTesting.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"
#include "structure/StructureTesting.h"

#include <cctype>

namespace {

using namespace structure;

// The fixture works the dialog in two ways: by calling its handlers directly, with no running
// window, and by scripting a running dialog with clicks and keys. The engine's own field names are
// read separately, to tell what was written from what is only pending.
class FieldDefinitionDialog : public documentstest::DocumentsTest {
protected:
    // Text set by the program tells the dialog nothing; typed text does.
    static void Type(cFieldDefinitionDlg& dialog, const std::string& text)
    {
        dialog.SetItemText(kNameEdit, text.c_str());
        dialog.OnTextChanged(dialog.FindEditItem(kNameEdit));
    }
    // Setting a radio button from the program needs the command sent after it, as a click would
    // do, so that the buttons' states follow. AddField is called directly and so runs even where
    // the Add button would be disabled, which the refusal test relies on.
    static void Define(cFieldDefinitionDlg& dialog, const char* name, uint16_t type)
    {
        Type(dialog, name);
        dialog.SelectRadioButton(uint16_t(kTypeButtonBase + type));
        dialog.DoCommand(uint16_t(kTypeButtonBase + type));
        dialog.AddField();
    }
    // Gives the ids in a fixed order: 150 Add, 151 Change, 152 Delete, 2 OK. With everything
    // enabled the text is "150 151 152 2".
    static std::string Enabled(cFieldDefinitionDlg& dialog)
    {
        std::string enabled;
        for (uint16_t id : {kCmdAddField, kCmdChangeField, kCmdDeleteField, uint16_t(kCmdOk)})
            if (dialog.FindItem(id)->IsEnabled())
                enabled += (enabled.empty() ? "" : " ") + std::to_string(id);
        return enabled;
    }
    std::vector<std::string> EngineNames() { return structuretest::EngineFieldNames(*session->GetDatabase()); }
    std::string Message(uint16_t number) const { return Text(kGroupFieldMessages, number); }
};

TEST_F(FieldDefinitionDialog, RefusedNamesGetTheirMessageAndNeverReachTheList)
{
    cPendingFieldStore store(*session);
    cFieldDefinitionDlg dialog(nullptr, store, true);
    // One accepted field gives the later cases a name to clash with and fixes the expected count
    // at 1.
    Define(dialog, "Name", eng::fieldtype::kText);
    // The cases are a name of blanks only, the existing name in other letters and with blanks
    // around it, a name one character over the limit, and one with a control character. The last
    // literal is written in two parts because the b of "break" would otherwise be read as a
    // further hex digit.
    const struct {
        std::string typed;
        std::string message;
    } cases[] = {
        {"    ", Message(msg::kNameEmpty)},
        {"  NAME ", Message(msg::kNameInUse)},
        {std::string(kNameEditLimit + 1, 'x'), Message(msg::kNameRefused)},
        {"Line\x01" "break", Message(msg::kNameRefused)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new script for each case starts the count of boxes at zero.
        cMessageBoxScript boxes;
        Type(dialog, c.typed);
        dialog.AddField();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, c.message);
        EXPECT_EQ(store.PendingCount(), 1);
    }
    // The accepted name is also absent from the engine, since adding only fills the store.
    EXPECT_TRUE(EngineNames().empty()) << "nothing is written before OK";
}

TEST_F(FieldDefinitionDialog, ButtonsFollowTheNameTheTypeAndTheSelection)
{
    cPendingFieldStore store(*session);
    cFieldDefinitionDlg dialog(nullptr, store, true);
    EXPECT_EQ(Enabled(dialog), "") << "nothing typed, no field yet";
    Type(dialog, "Name");
    EXPECT_EQ(Enabled(dialog), "150");
    dialog.AddField();
    // Adding empties the name box and clears the selection, so only OK is left, now that the list
    // has an entry.
    EXPECT_EQ(Enabled(dialog), "2");
    dialog.SelectField(kFirstNewFieldId);
    EXPECT_EQ(Enabled(dialog), "152 2") << "the shown name and type are unchanged";
    Type(dialog, "Full name");
    // The typed name is free and differs from the selected field's, so it could serve a new field
    // or a rename.
    EXPECT_EQ(Enabled(dialog), "150 151 152 2");
    Type(dialog, "Name");
    dialog.SelectRadioButton(kTypeButtonBase + eng::fieldtype::kKeyword);
    dialog.DoCommand(kTypeButtonBase + eng::fieldtype::kKeyword);
    // Name is in use again, which disables Add, while the other type alone keeps Change enabled.
    EXPECT_EQ(Enabled(dialog), "151 152 2");
    dialog.ChangeField();
    EXPECT_EQ(store.StagedTypeBlock(kFirstNewFieldId).type, eng::fieldtype::kKeyword);
    dialog.DeleteField();
    EXPECT_EQ(Enabled(dialog), "") << "the list is empty again";
}

TEST_F(FieldDefinitionDialog, OkAppliesFieldsOfEveryKindAndCancelDropsTheRunsEdits)
{
    const std::pair<const char*, uint16_t> fields[] = {
        {"Name", eng::fieldtype::kText},   {"Amount", eng::fieldtype::kNumber}, {"Price", eng::fieldtype::kMoney},
        {"Born", eng::fieldtype::kDate},   {"Member", eng::fieldtype::kYesNo}, {"Photo", eng::fieldtype::kPicture},
    };
    {
        // The inner block ends the first store and dialog, so the second store below is built from
        // what the engine then holds.
        cPendingFieldStore store(*session);
        cFieldDefinitionDlg dialog(nullptr, store, true);
        // The script runs while the dialog is open, and the call returns the dialog's result once
        // the OK click has ended it.
        const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog&) {
            for (const auto& [name, type] : fields)
                Define(dialog, name, type);
            dialog.SelectField(kFirstNewFieldId);
            testkit::WriteScreenshot(*dialog.GetWindow(), "field-definition");
            testkit::ClickButtonAsUser(dialog, kCmdOk);
        });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(dialog.AddedFields());
    }
    // The engine lists the fields in the order in which they were added.
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Name", "Amount", "Price", "Born", "Member", "Photo"}));
    EXPECT_EQ(session->GetDatabase()->GetFieldType(session->GetDatabase()->FindFieldByName("Photo")),
              eng::fieldtype::kPicture);

    cPendingFieldStore store(*session);
    // This time the dialog is told that the database is not new. Cancel must end it without the
    // question that OK asks after an existing field was removed.
    cFieldDefinitionDlg dialog(nullptr, store, false);
    const uint16_t result = testkit::ExecuteScripted(dialog, [&](cDialog&) {
        Define(dialog, "Extra", eng::fieldtype::kText);
        // The first entry is Name, a field the engine already has, so Cancel must undo both an
        // addition and the deletion of an existing field.
        dialog.SelectField(store.Entries()[0]->fieldId);
        dialog.DeleteField();
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(store.PendingCount(), 6);
    // The count alone does not show which six fields are left; this shows that neither the
    // addition nor the deletion is still pending.
    EXPECT_FALSE(store.HasChanges());
}

// A user defines fields on the keyboard and with the mouse: a name typed, a
// type clicked, Add clicked, and the next name typed at once.
TEST_F(FieldDefinitionDialog, AfterAddTheNextNameTypedGoesIntoTheNameBox)
{
    cPendingFieldStore store(*session);
    cFieldDefinitionDlg dialog(nullptr, store, true);
    // For letters the virtual key code equals the upper-case character code. Shift is not pressed,
    // so the letters arrive in lower case, which is why the rows are compared with "price" and
    // "stock".
    const auto typeKeys = [](const std::string& text) {
        for (char c : text)
            testkit::PressVirtualKey(uint16_t(std::toupper(static_cast<unsigned char>(c))));
    };
    const auto click = [&dialog](uint16_t id) {
        cView* item = dialog.FindItem(id);
        const cRect bounds = item->GetBounds();
        testkit::Click(*item, {bounds.Width() / 2, bounds.Height() / 2});
    };
    std::vector<std::string> listed;
    testkit::ExecuteScripted(dialog, [&](cDialog&) {
        // Key presses go to the active window, so it is made active before the first one.
        testkit::MakeActive(*dialog.GetWindow());
        // Only the first name gets a click into the box. The later ones rely on AddField moving
        // the focus back there.
        click(kNameEdit);
        typeKeys("Plant");
        click(uint16_t(kTypeButtonBase + eng::fieldtype::kText));
        click(kCmdAddField);
        typeKeys("Price");
        click(uint16_t(kTypeButtonBase + eng::fieldtype::kMoney));
        click(kCmdAddField);
        typeKeys("Stock");
        // The name is free, so Add is the default button at this point and Enter presses it
        // instead of OK.
        testkit::PressVirtualKey(VK_RETURN);
        cListBox* list = dialog.FindListItem(kFieldList);
        // The rows are copied while the dialog is still open, before Cancel drops them from the
        // store.
        for (int32_t i = 0; i < list->GetCount(); ++i)
            listed.push_back(list->ItemText(i).Bytes());
        testkit::ClickButtonAsUser(dialog, kCmdCancel);
    });
    ASSERT_EQ(listed.size(), 3u) << "every name typed after Add became a field";
    // A row goes on with a tab and the type's name, so only the first five characters are
    // compared.
    EXPECT_EQ(listed[1].substr(0, 5), "price");
    EXPECT_EQ(listed[2].substr(0, 5), "stock") << "Enter adds the typed name";
}

TEST_F(FieldDefinitionDialog, AnApplyTheEngineRefusesSaysWhyAndKeepsTheDialogAndTheStructure)
{
    eng::FieldId kept = 0;
    eng::FieldFormat text;
    text.type = eng::fieldtype::kText;
    // Kept is written to the engine before the store is built, so the store takes it as an
    // existing field.
    session->GetDatabase()->CopyStructure("Kept", 0, text, kept);
    cPendingFieldStore store(*session);
    // A name only the store's own caller could give: the dialog refuses it.
    store.AddPendingField(kFirstNewFieldId, "Bad\x02name", text, 0);
    cFieldDefinitionDlg dialog(nullptr, store, false);
    // The rename is valid in itself. It is there to show that a failure over the other field
    // leaves it unwritten too.
    dialog.SelectField(kept);
    Type(dialog, "Renamed");
    dialog.ChangeField();
    cMessageBoxScript boxes;
    dialog.DoCommand(kCmdOk);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The expected text is nested: the engine's message for the status, with 710A filled in, is
    // the parameter of the dialog's own message.
    EXPECT_EQ(boxes.Shown()[0].text,
              Text(kGroupFieldMessages, msg::kApplyFailed, {Text(4, eng::status::kNameInvalid, {"710A"})}));
    EXPECT_EQ(dialog.GetResult(), 0) << "the dialog stays open";
    // The old name is still there, so the apply did not stop halfway with the rename already made.
    EXPECT_EQ(EngineNames(), (std::vector<std::string>{"Kept"}));
    EXPECT_TRUE(store.HasChanges());
}

}  // namespace
