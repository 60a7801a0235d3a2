// The form designer's program dialog on a real database: each field's
// program read from and written into the record, a program that does not
// read keeping its field, and clear all emptying every program and the
// record-entry number.
#include "structure/DesignProgramDlg.h"

#include "documents/DocumentsTesting.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "structure/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DesignProgramDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        session = CreateDatabase("programs.kdb", {{"City", eng::fieldtype::kText}, {"Notes", eng::fieldtype::kText}});
        city = session->GetDatabase()->FindFieldByName("City");
        notes = session->GetDatabase()->FindFieldByName("Notes");
    }
    std::string Program(cEngineRecord& record, eng::FieldId field) const
    {
        cString text;
        record.GetFieldText(field, text);
        return text.Bytes();
    }

    eng::FieldId city = 0;
    eng::FieldId notes = 0;
};

TEST_F(DesignProgramDialog, ProgramsGoStraightIntoTheRecordAndOneThatDoesNotReadKeepsItsField)
{
    cEngineRecord programs(session.get(), 24);
    programs.SetFieldText(city, "\"Boston\"");
    cDesignProgramDlg dialog(nullptr, *session->GetDatabase(), programs, {uint16_t(city), uint16_t(notes)}, 12);
    cMessageBoxScript boxes;
    ASSERT_TRUE(dialog.ChooseField(uint16_t(city)));
    EXPECT_STREQ(dialog.GetProgramText().Text(), "\"Boston\"");
    dialog.SetProgramText(cString("City *"));
    EXPECT_FALSE(dialog.ChooseField(uint16_t(notes)));
    EXPECT_EQ(dialog.SelectedField(), city);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Text(structure::kGroupFieldMessages, structure::msg::kFormulaError));
    dialog.SetProgramText(cString("  \"Chicago\" "));
    EXPECT_TRUE(dialog.ChooseField(uint16_t(notes)));
    EXPECT_EQ(Program(programs, city), "\"Chicago\"") << "stored trimmed, in the record";
    EXPECT_FALSE(dialog.ChooseField(uint16_t(notes + 100))) << "a field the list does not show";

    // Clear all, asked and answered Yes: every program and the number go.
    dialog.SetProgramText(cString("\"left\""));
    boxes.Answer(kBoxAnswerYes);
    dialog.DoCommand(cDesignProgramDlg::kClearAll);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(dialog.GetRecordEntryNumber(), 0);
    EXPECT_EQ(Program(programs, city), "");
    EXPECT_EQ(Program(programs, notes), "");
    EXPECT_STREQ(dialog.GetProgramText().Text(), "");
}

}  // namespace
