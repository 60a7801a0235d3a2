// The form designer's program dialog on a real database: each field's
// program read from and written into the record, a program that does not
// read keeping its field, clear all emptying every program and the
// record-entry number, and the categories' items a form's programs have.
#include "structure/DesignProgramDlg.h"

#include "documents/DocumentsTesting.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "structure/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Both tests start from a new database with two text fields, City and Notes. The programs under
// test live in a separate engine record handed to the dialog, so the assertions read that record
// back and not the dialog's own copy of a text.
class DesignProgramDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        session = CreateDatabase("programs.kdb", {{"City", eng::fieldtype::kText}, {"Notes", eng::fieldtype::kText}});
        city = session->GetDatabase()->FindFieldByName("City");
        notes = session->GetDatabase()->FindFieldByName("Notes");
    }
    // Reads the text out of the record itself, so a match proves that the dialog stored the
    // program and did not merely show it.
    std::string Program(cEngineRecord& record, eng::FieldId field) const
    {
        cString text;
        record.GetFieldText(field, text);
        return text.Bytes();
    }

    // What list 231 shows for the category.
    template <class tDialog>
    static std::vector<std::string> Items(tDialog& dialog, int32_t category)
    {
        dialog.ShowCategory(category);
        std::vector<std::string> items;
        // Without list 231 the loop does not run and the result is empty, which the check on the
        // form's items then reports as a failure.
        cListBox* list = dialog.FindListItem(cProgHelperDlg::kItemList);
        for (int32_t i = 0; list && i < list->GetCount(); ++i)
            items.push_back(list->ItemText(i).Bytes());
        return items;
    }
    static bool Holds(const std::vector<std::string>& items, const char* item)
    {
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    eng::FieldId city = 0;
    eng::FieldId notes = 0;
};

// The steps build on one another: the box count and the selected field carry over from each step
// to the next, so a step put in between changes the later expectations.
TEST_F(DesignProgramDialog, ProgramsGoStraightIntoTheRecordAndOneThatDoesNotReadKeepsItsField)
{
    cEngineRecord programs(session.get(), 24);
    programs.SetFieldText(city, "\"Boston\"");
    cDesignProgramDlg dialog(nullptr, *session->GetDatabase(), programs, {uint16_t(city), uint16_t(notes)}, 12);
    cMessageBoxScript boxes;
    ASSERT_TRUE(dialog.ChooseField(uint16_t(city)));
    EXPECT_STREQ(dialog.GetProgramText().Text(), "\"Boston\"");
    // The multiplication has no right operand, so the engine's check stops inside the program and
    // the move to Notes is refused with one box.
    dialog.SetProgramText(cString("City *"));
    EXPECT_FALSE(dialog.ChooseField(uint16_t(notes)));
    EXPECT_EQ(dialog.SelectedField(), city);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Text(structure::kGroupFieldMessages, structure::msg::kFormulaError));
    // The blanks around the text are there on purpose: the record must end up with the quoted word
    // alone.
    dialog.SetProgramText(cString("  \"Chicago\" "));
    EXPECT_TRUE(dialog.ChooseField(uint16_t(notes)));
    EXPECT_EQ(Program(programs, city), "\"Chicago\"") << "stored trimmed, in the record";
    EXPECT_FALSE(dialog.ChooseField(uint16_t(notes + 100))) << "a field the list does not show";

    // Clear all, asked and answered Yes: every program and the number go.
    dialog.SetProgramText(cString("\"left\""));
    // The answer is queued before the command, because the question is asked and answered while
    // DoCommand runs.
    boxes.Answer(kBoxAnswerYes);
    dialog.DoCommand(cDesignProgramDlg::kClearAll);
    // Two boxes in all: the formula error from before and the question just answered. The accepted
    // move and the unlisted field therefore showed none.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    // The number was 12 when the dialog was built.
    EXPECT_EQ(dialog.GetRecordEntryNumber(), 0);
    EXPECT_EQ(Program(programs, city), "");
    // Notes held only the typed text that had not been stored yet, so clearing must not let that
    // text reach the record afterwards.
    EXPECT_EQ(Program(programs, notes), "");
    EXPECT_STREQ(dialog.GetProgramText().Text(), "");
}

TEST_F(DesignProgramDialog, CategoriesOfferAFormsOwnItemsWhereItsProgramsDiffer)
{
    cEngineRecord programs(session.get(), 24);
    cDesignProgramDlg dialog(nullptr, *session->GetDatabase(), programs, {uint16_t(city)}, 0);
    // The helper uses the same template as the form's dialog, so a difference between the two
    // comes from the class and not from the controls.
    cProgHelperDlg helper(nullptr, cDesignProgramDlg::kTemplate);
    struct cCase {
        int32_t category;
        uint16_t formList;
        uint16_t helperList;
        const char* shared;      // offered by both
        const char* formOnly;    // by the form's list alone
        const char* helperOnly;  // by the helper's list alone
    };
    // A null pointer leaves that check out. Category 6, for example, maps to list 3600 for the
    // form and 224 for the helper: @SUM( must be in the first alone and @TOTAL( in the second
    // alone. Category 1 maps to 227 in both and so has a shared item only.
    const cCase cases[] = {
        {1, 227, 227, "@ABS(", nullptr, nullptr},
        {3, 3601, 225, "@DATE", "@ADD", nullptr},
        {6, 3600, 224, nullptr, "@SUM(", "@TOTAL("},
        {7, 3602, 226, nullptr, "GOTO", "@TONUMBER("},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(dialog.CategoryItemListId(c.category), c.formList);
        EXPECT_EQ(helper.CategoryItemListId(c.category), c.helperList);
        const std::vector<std::string> form = Items(dialog, c.category);
        const std::vector<std::string> plain = Items(helper, c.category);
        EXPECT_FALSE(form.empty());
        if (c.shared) {
            EXPECT_TRUE(Holds(form, c.shared));
            EXPECT_TRUE(Holds(plain, c.shared));
        }
        if (c.formOnly) {
            EXPECT_TRUE(Holds(form, c.formOnly));
            EXPECT_FALSE(Holds(plain, c.formOnly));
        }
        if (c.helperOnly) {
            EXPECT_TRUE(Holds(plain, c.helperOnly));
            EXPECT_FALSE(Holds(form, c.helperOnly)) << "a report's column totals are no form program's";
        }
    }
    // All items: every other category's, once each, of the dialog's own lists.
    const std::vector<std::string> all = Items(dialog, cProgHelperDlg::kAllItemsCategory);
    const std::vector<std::string> allPlain = Items(helper, cProgHelperDlg::kAllItemsCategory);
    for (const char* item : {"@ABS(", "@DATE", "@ADD", "@SUM(", "GOTO"})
        EXPECT_TRUE(Holds(all, item)) << item;
    EXPECT_FALSE(Holds(all, "@TOTAL("));
    EXPECT_TRUE(Holds(allPlain, "@TOTAL("));
    EXPECT_FALSE(Holds(all, "City")) << "fields are a category of their own";
    // A set drops repeats, so an item listed twice would make the set smaller than the vector.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "each item once";
    EXPECT_EQ(dialog.CategoryItemListId(9), 9) << "past the categories: the index itself";
    // The base class answers 0 for the same index, so the number 9 above comes from the form
    // dialog's own override.
    EXPECT_EQ(helper.CategoryItemListId(9), 0);
    // The dialog was given City alone, yet both names are offered: the field category shows the
    // database's fields, not the list of fields whose programs are edited.
    EXPECT_EQ(Items(dialog, cProgHelperDlg::kFieldCategory), (std::vector<std::string>{"City", "Notes"}));
}

}  // namespace
