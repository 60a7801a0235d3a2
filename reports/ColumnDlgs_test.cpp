// The column dialogs driven offscreen: what each shows first, what it
// writes back on OK and nothing on Cancel, the refusals that keep it open,
// the grid's editor refusing pictures, and a picture of each dialog.
#include "reports/ColumnDlgs.h"

#include "controls/ControlsTesting.h"
#include "controls/ResultSetTableTesting.h"
#include "controls/SpinEdits.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/DialogScript.h"
#include "reports/ColumnList.h"
#include "reports/SamplePreviewPane.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The ids of the buttons that end each dialog. The column dialogs turn kOk into 1 and kCancel into
// 0, but cAddColumnsDlg::Run answers the button id itself, so its test compares with kOk.
constexpr uint16_t kOk = 2;
constexpr uint16_t kCancel = 3;

// Shared state for the dialog tests: one column list, one record of message boxes, and a default
// module that is swapped in for the life of the fixture.
class ColumnDlgsTest : public ControlsTest {
protected:
    ColumnDlgsTest()
    {
        // Fixes the scale at 96 pixels to the inch. The design width test depends on it: 192
        // pixels must come out as 2.0 inches.
        SetScreenResolution(96, 96);
        previous_ = SetDefaultModule(resources.get());
    }
    // Puts back the module saved by the constructor, so the default does not outlast the fixture
    // that set it.
    ~ColumnDlgsTest() override { SetDefaultModule(previous_); }

    // Appends a column and returns a reference to it. The list takes ownership, so the reference
    // is good only while the column stays in the list.
    cColumnSpec& Add(int16_t field, int16_t type, int16_t number)
    {
        auto column = std::make_unique<cColumnSpec>(list, field);
        column->fieldType = type;
        column->columnNumber = number;
        // Taken before the move below, which leaves the unique_ptr empty.
        cColumnSpec& added = *column;
        list.Append(std::move(column));
        return added;
    }

    // Runs the dialog with the script acting on it once it is up.
    template <class Dialog>
    uint16_t RunWith(std::function<uint16_t()> run, std::function<void(Dialog&)> script)
    {
        // The script has to be registered first, because run() comes back only after the dialog
        // has ended. For the same reason each script must finish with a click that closes the
        // dialog.
        testkit::WhenUp<Dialog>(std::move(script));
        return run();
    }

    // Enters a width given in inches and picks the fixed mode. The control works in the current
    // unit, hence the conversion, and the item kValue must really be a cLengthSpinEditControl,
    // since the cast result is used unchecked.
    static void SetWidth(cColWidthDlg& d, double inches)
    {
        dynamic_cast<cLengthSpinEditControl*>(d.FindItem(coldlg::kValue))->SetValue(cLength(inches).InCurrentUnit());
        // A mode's radio button has the id kFirstRadio plus the mode's value, so the mode
        // constants and the ids in the template must stay in step.
        d.SelectRadioButton(coldlg::kFirstRadio + kWidthFixed);
    }

    cColumnList list;
    // Records the boxes shown during the whole test. The record only grows, so tests with several
    // cases note its size beforehand and compare the difference.
    cMessageBoxScript boxes;
    cModule* previous_ = nullptr;
};

TEST_F(ColumnDlgsTest, WidthsFromATenthToTwentyInchesAreTaken)
{
    // Both limits are inclusive: 0.1 and 20.0 pass, while 0.09 and 20.01 are refused. The refusal
    // is a fragment looked for in the warning's text and stays empty for accepted widths.
    struct Case {
        double inches;
        bool taken;
        const char* refusal;
    } cases[] = {
        {0.1, true, ""}, {20.0, true, ""}, {0.09, false, "at least"}, {20.01, false, "at most"}, {2.5, true, ""},
    };
    for (const Case& c : cases) {
        // A new column for each case, so a refused width can be checked against the untouched
        // automatic mode and not against what an earlier case stored.
        cColumnSpec column(list, 1);
        column.fieldType = kColumnTypeText;
        cColWidthDlg dialog(&window);
        const size_t before = boxes.Shown().size();
        const uint16_t result = RunWith<cColWidthDlg>([&] { return dialog.Run(column); },
                                                      [&](cColWidthDlg& d) {
                                                          SetWidth(d, c.inches);
                                                          testkit::ClickButtonAsUser(d, kOk);
                                                          // Still being shown after OK means that validation
                                                          // refused the width. Cancel then closes the dialog,
                                                          // which makes the result 0; without it the run would
                                                          // not return.
                                                          if (d.IsShown())
                                                              testkit::ClickButtonAsUser(d, kCancel);
                                                      });
        EXPECT_EQ(result, c.taken ? 1 : 0) << c.inches;
        if (c.taken) {
            EXPECT_EQ(column.widthMode, kWidthFixed);
            // The width has gone through the current unit and back, so a small rounding difference
            // is allowed.
            EXPECT_NEAR(column.displayWidth.inches, c.inches, 1e-6);
        } else {
            // Asserted, not just expected, so that back() below is not reached when no box was
            // recorded.
            ASSERT_EQ(boxes.Shown().size(), before + 1) << c.inches;
            EXPECT_NE(boxes.Shown().back().text.find(c.refusal), std::string::npos) << boxes.Shown().back().text;
            EXPECT_EQ(column.widthMode, kWidthAutomatic);
        }
    }
}

TEST_F(ColumnDlgsTest, WidthModesSetThePrintedWidth)
{
    cColumnSpec& column = Add(1, kColumnTypeText, 10);
    // Starts from a fixed 3 inches, so the zero width expected after choosing automatic can only
    // come from the dialog clearing it.
    column.widthMode = kWidthFixed;
    column.displayWidth = cLength(3.0);
    cColWidthDlg automatic(&window);
    EXPECT_EQ(RunWith<cColWidthDlg>([&] { return automatic.Run(column); },
                                    [](cColWidthDlg& d) {
                                        const testkit::Screenshot shot = testkit::WriteModalScreenshot("column-width");
                                        EXPECT_FALSE(shot.IsEmpty());
                                        d.SelectRadioButton(coldlg::kFirstRadio + kWidthAutomatic);
                                        testkit::ClickButtonAsUser(d, kOk);
                                    }),
              1);
    EXPECT_EQ(column.widthMode, kWidthAutomatic);
    EXPECT_EQ(column.displayWidth.inches, 0.0);
    // As designed: the printed width is the design width.
    cColWidthDlg designed(&window);
    // Set after the dialog is constructed but before it runs, which is enough because the column
    // is handed over in Run. At 96 pixels to the inch, 192 gives the 2.0 expected below.
    column.designWidth = cPixelCoordinate{192, kAxisHorizontal};
    RunWith<cColWidthDlg>([&] { return designed.Run(column); }, [](cColWidthDlg& d) {
        d.SelectRadioButton(coldlg::kFirstRadio + kWidthAsDesigned);
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.widthMode, kWidthAsDesigned);
    EXPECT_DOUBLE_EQ(column.displayWidth.inches, 2.0);
    // Cancel leaves the column as it was.
    cColWidthDlg cancelled(&window);
    EXPECT_EQ(RunWith<cColWidthDlg>([&] { return cancelled.Run(column); },
                                    [](cColWidthDlg& d) {
                                        // Changes both the value and the mode, so that Cancel has
                                        // something to discard; the column must still be as
                                        // designed afterwards.
                                        SetWidth(d, 4.0);
                                        testkit::ClickButtonAsUser(d, kCancel);
                                    }),
              0);
    EXPECT_EQ(column.widthMode, kWidthAsDesigned);
}

TEST_F(ColumnDlgsTest, SortOffersWhatTheTypeAllows)
{
    // Each case gives a column type with its stored order, the radio expected to show it, and
    // whether radio 103 and the keyword box are enabled. A text column stored as by month falls
    // back to radio 100, because that order is not offered for text.
    struct Case {
        int16_t type;
        int16_t sortOrder;
        uint16_t shownRadio;
        bool monthOn;
        bool keywordOn;
    } cases[] = {
        {kColumnTypeText, kColumnByMonth, 100, false, true},
        {kColumnTypeDate, kColumnByYear, 104, true, false},
        {kColumnTypeNumber, kColumnDescending, 102, false, false},
    };
    for (const Case& c : cases) {
        cColumnSpec column(list, 1);
        column.fieldType = c.type;
        column.sortOrder = c.sortOrder;
        cColSortDlg dialog(&window);
        RunWith<cColSortDlg>([&] { return dialog.Run(column); }, [&](cColSortDlg& d) {
            EXPECT_EQ(d.GetSelectedRadio(coldlg::kRadioGroup), c.shownRadio) << c.type;
            EXPECT_EQ(d.FindItem(103)->IsEnabled(), c.monthOn) << c.type;
            EXPECT_EQ(d.FindItem(coldlg::kKeywordBox)->IsEnabled(), c.keywordOn) << c.type;
            testkit::ClickButtonAsUser(d, kCancel);
        });
        // What is shown may differ from what is stored: the text case displays radio 100, yet
        // after Cancel the column still holds kColumnByMonth.
        EXPECT_EQ(column.sortOrder, c.sortOrder);
    }
    // Keyword sorting asks for a direction; no sort clears it.
    cColumnSpec column(list, 1);
    column.fieldType = kColumnTypeText;
    cColSortDlg dialog(&window);
    EXPECT_EQ(RunWith<cColSortDlg>([&] { return dialog.Run(column); },
                                   [](cColSortDlg& d) {
                                       const testkit::Screenshot shot = testkit::WriteModalScreenshot("column-sort");
                                       EXPECT_FALSE(shot.IsEmpty());
                                       d.CheckItem(coldlg::kKeywordBox);
                                       // Calls the handler directly so that the dialog reacts to
                                       // the box before the radio group is read. The reaction is
                                       // to select 101, ascending, as the direction.
                                       d.ButtonPressed(d.FindItem(coldlg::kKeywordBox));
                                       EXPECT_EQ(d.GetSelectedRadio(coldlg::kRadioGroup), 101);
                                       testkit::ClickButtonAsUser(d, kOk);
                                   }),
              1);
    EXPECT_EQ(column.sortOrder, kColumnAscending);
    EXPECT_EQ(column.optionK, 1);
    cColSortDlg again(&window);
    // Runs on the same column, now ascending with keyword sorting on, so both values have to be
    // cleared by choosing radio 100.
    RunWith<cColSortDlg>([&] { return again.Run(column); }, [](cColSortDlg& d) {
        d.SelectRadioButton(100);
        d.ButtonPressed(d.FindItem(100));
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.sortOrder, kColumnNotSorted);
    EXPECT_EQ(column.optionK, 0);
}

TEST_F(ColumnDlgsTest, OptionsAlignmentAndBreaksWriteBackOnOkOnly)
{
    cColumnSpec& column = Add(1, kColumnTypeDate, 10);
    cColOptionsDlg options(&window);
    RunWith<cColOptionsDlg>([&] { return options.Run(column); }, [](cColOptionsDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("column-options").IsEmpty());
        // Checks 100 and 102 and leaves 101 alone. The uneven pattern gives 1, 0, 1 in truncate,
        // optionCS and optionP, which would expose boxes written to the wrong field.
        d.CheckItem(100);
        d.CheckItem(102);
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.truncate, 1);
    EXPECT_EQ(column.optionCS, 0);
    EXPECT_EQ(column.optionP, 1);
    cColOptionsDlg cancelled(&window);
    RunWith<cColOptionsDlg>([&] { return cancelled.Run(column); }, [](cColOptionsDlg& d) {
        // Unchecks a box that the previous run stored as 1, so a write on Cancel would show up as
        // 0.
        d.UncheckItem(100);
        testkit::ClickButtonAsUser(d, kCancel);
    });
    EXPECT_EQ(column.truncate, 1);

    cColAlignDlg align(&window);
    RunWith<cColAlignDlg>([&] { return align.Run(column); }, [](cColAlignDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("column-alignment").IsEmpty());
        EXPECT_EQ(d.GetSelectedRadio(coldlg::kRadioGroup), 100);
        // The stored justification is the radio id less 100, so 103 is written back as 3.
        d.SelectRadioButton(103);
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.justification, 3);

    // Year, month and day breaks are for dates only.
    column.breakFlags = kBreakYB | kBreakDB;
    cColAttributesDlg breaks(&window);
    RunWith<cColAttributesDlg>([&] { return breaks.Run(column); }, [](cColAttributesDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("column-breaks").IsEmpty());
        EXPECT_TRUE(d.IsItemChecked(101));
        EXPECT_FALSE(d.IsItemChecked(102));
        d.CheckItem(100);
        d.UncheckItem(103);
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.breakFlags, kBreakAB | kBreakYB);
    // The column still carries kBreakYB when its type becomes text. The dialog shows that box
    // cleared and disabled, and OK then drops the flag, leaving kBreakAB alone.
    column.fieldType = kColumnTypeText;
    cColAttributesDlg textBreaks(&window);
    RunWith<cColAttributesDlg>([&] { return textBreaks.Run(column); }, [](cColAttributesDlg& d) {
        EXPECT_FALSE(d.IsItemChecked(101));
        EXPECT_FALSE(d.FindItem(101)->IsEnabled());
        testkit::ClickButtonAsUser(d, kOk);
    });
    EXPECT_EQ(column.breakFlags, kBreakAB);
}

TEST_F(ColumnDlgsTest, HeadingsShowInTheirFontAsTyped)
{
    cColumnSpec& column = Add(1, kColumnTypeText, 10);
    column.heading = cPersistentString("Name");
    // The heading starts out bold, and the script never presses the font button. The check after
    // OK therefore shows that editing only the text keeps the font.
    cFont bold("Liberation Sans", 20, kFontBold);
    column.SetHeadingFont(bold);
    cColHeadingDlg dialog(&window);
    EXPECT_EQ(RunWith<cColHeadingDlg>([&] { return dialog.Run(column); },
                                      [](cColHeadingDlg& d) {
                                          cString shown;
                                          d.GetItemText(coldlg::kValue, shown);
                                          EXPECT_EQ(shown.Bytes(), "Name");
                                          d.SetItemText(coldlg::kValue, "Full name");
                                          // Tells the dialog about the edit directly, since the
                                          // preview is refreshed from this handler; piece 0 of the
                                          // preview is the heading text.
                                          d.OnTextChanged(d.FindEditItem(coldlg::kValue));
                                          EXPECT_EQ(d.GetPreview()->GetPieceText(0).Bytes(), "Full name");
                                          testkit::Pump();
                                          const testkit::Screenshot shot =
                                              testkit::WriteModalScreenshot("column-heading");
                                          EXPECT_FALSE(shot.IsEmpty());
                                          testkit::ClickButtonAsUser(d, kOk);
                                      }),
              1);
    EXPECT_EQ(column.heading.Bytes(), "Full name");
    EXPECT_TRUE(column.GetHeadingFontObject().IsBold());
    cColHeadingDlg cancelled(&window);
    RunWith<cColHeadingDlg>([&] { return cancelled.Run(column); }, [](cColHeadingDlg& d) {
        d.SetItemText(coldlg::kValue, "Other");
        testkit::ClickButtonAsUser(d, kCancel);
    });
    EXPECT_EQ(column.heading.Bytes(), "Full name");
}

TEST_F(ColumnDlgsTest, ColumnNumbersInUseAreRefused)
{
    Add(1, kColumnTypeText, 10);
    // This column is the one edited throughout. Its own number is 20, and 10 belongs to the column
    // added before it.
    cColumnSpec& second = Add(2, kColumnTypeText, 20);
    bool modified = false;
    cColumnDialogs editor(&window, list, [&] { modified = true; });
    // Typing 10 is refused because another column has it. Typing 20 is accepted although the list
    // contains it, because it is this column's own number, and 35 is free. The order matters: the
    // column must still be 20 for the first two cases.
    struct Case {
        int16_t typed;
        bool taken;
        int16_t number;
    } cases[] = {{10, false, 20}, {20, true, 20}, {35, true, 35}};
    for (const Case& c : cases) {
        const size_t before = boxes.Shown().size();
        // The editor opens the dialog itself, so the script is registered here and acts inside
        // EditColumnProperty.
        testkit::WhenUp<cColNumberDlg>([&](cColNumberDlg& d) {
            if (c.typed == 35) {
                EXPECT_FALSE(testkit::WriteModalScreenshot("column-number").IsEmpty());
            }
            d.SetItemInt(coldlg::kValue, c.typed);
            testkit::ClickButtonAsUser(d, kOk);
            // Only the refused number leaves the dialog up. Cancel closes it, and the editor
            // answers false with the number unchanged.
            if (d.IsShown())
                testkit::ClickButtonAsUser(d, kCancel);
        });
        EXPECT_EQ(editor.EditColumnProperty(colgrid::kNumber, second), c.taken) << c.typed;
        EXPECT_EQ(second.columnNumber, c.number) << c.typed;
        EXPECT_EQ(boxes.Shown().size(), before + (c.typed == 10 ? 1 : 0)) << c.typed;
    }
    editor.MarkModified();
    EXPECT_TRUE(modified);
}

TEST_F(ColumnDlgsTest, PicturesAreRefusedWhereAPropertyDoesNotApply)
{
    cColumnSpec& picture = Add(1, kColumnTypePicture, 10);
    cColumnDialogs editor(&window, list, [] {});
    // No script is registered for these properties because no dialog should open. Each one answers
    // false and adds exactly one warning.
    for (int16_t property : {colgrid::kSort, colgrid::kOptions, colgrid::kBreaks}) {
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(editor.EditColumnProperty(property, picture)) << property;
        EXPECT_EQ(boxes.Shown().size(), before + 1) << property;
    }
    // The alignment warns and then opens.
    testkit::WhenUp<cColAlignDlg>([](cColAlignDlg& d) { testkit::ClickButtonAsUser(d, kOk); });
    EXPECT_TRUE(editor.EditColumnProperty(colgrid::kAlignment, picture));
}

// Adds a started engine and a database in a temporary directory, for the dialogs that read fields.
class ColumnListDlgsTest : public ColumnDlgsTest {
protected:
    ColumnListDlgsTest()
    {
        EXPECT_EQ(eng::EngStartup(), 0);
        session = std::make_unique<cEngineSession>((dir.path() / "columns").string().c_str());
        CreateHarnessDatabase(*session);
    }
    ~ColumnListDlgsTest() override
    {
        // The session must go before the engine shuts down. Left to the member's own destruction,
        // it would be released only after this body had finished, that is, after EngShutdown.
        session.reset();
        eng::EngShutdown();
    }
    eng::FieldId FieldAt(uint16_t i) const { return session->GetDatabase()->GetFieldIdAt(i); }

    // Declared before the session, so the directory is destroyed after it.
    cTestDirectory dir;
    std::unique_ptr<cEngineSession> session;
};

TEST_F(ColumnListDlgsTest, AddsTheFieldsNoColumnShows)
{
    // Field 0 already has a column, so the dialog must leave it out of the fields it offers.
    Add(int16_t(FieldAt(0)), kColumnTypeText, 10);
    cAddColumnsDlg dialog(&window, *session->GetDatabase(), list);
    EXPECT_EQ(RunWith<cAddColumnsDlg>([&] { return dialog.Run(); },
                                      [](cAddColumnsDlg& d) {
                                          EXPECT_FALSE(testkit::WriteModalScreenshot("add-columns").IsEmpty());
                                          cListBox& fields = *d.FindListItem(coldlg::kColumnsList);
                                          // The database has eight fields, and the one with a
                                          // column is missing from the list.
                                          EXPECT_EQ(fields.GetCount(), 7);
                                          EXPECT_EQ(fields.ItemText(0).Bytes(), "Amount");
                                          // Picks two entries that are not next to each other, so
                                          // a selection read as a run from the first to the last
                                          // would add one column too many.
                                          fields.SetSel(0, true);
                                          fields.SetSel(2, true);
                                          testkit::ClickButtonAsUser(d, kOk);
                                      }),
              kOk);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ColumnAt(1)->heading.Bytes(), "Amount");
    // New columns go after the last one and are numbered in steps of 5 from it: 10 is followed by
    // 15 and then 20.
    EXPECT_EQ(list.ColumnAt(1)->columnNumber, 15);
    EXPECT_EQ(list.ColumnAt(2)->heading.Bytes(), "Day");
    EXPECT_EQ(list.ColumnAt(2)->fieldType, kColumnTypeDate);
    EXPECT_EQ(list.ColumnAt(2)->columnNumber, 20);
}

TEST_F(ColumnListDlgsTest, RemovesColumnsButKeepsOne)
{
    for (uint16_t i = 0; i < 3; ++i)
        Add(int16_t(FieldAt(i)), kColumnTypeText, int16_t(10 * (i + 1)));
    // A column computed from a formula, with no field of its own. Its entry in the list is made
    // from its number and formula, "40: #20 * 2".
    cColumnSpec& derived = Add(0, kColumnTypeNumber, 40);
    derived.formula = cPersistentString("#20 * 2");
    cRemoveColumnsDlg all(&window, *session->GetDatabase(), list);
    RunWith<cRemoveColumnsDlg>([&] { return all.Run(); }, [](cRemoveColumnsDlg& d) {
        cListBox& columns = *d.FindListItem(coldlg::kColumnsList);
        EXPECT_EQ(columns.ItemText(3).Bytes(), "40: #20 * 2");
        // Selecting all four would leave no column, so OK is refused with one warning and the
        // dialog stays up until Cancel.
        for (int32_t i = 0; i < columns.GetCount(); ++i)
            columns.SetSel(i, true);
        testkit::ClickButtonAsUser(d, kOk);
        EXPECT_TRUE(d.IsShown());
        testkit::ClickButtonAsUser(d, kCancel);
    });
    EXPECT_EQ(list.Count(), 4);
    ASSERT_EQ(boxes.Shown().size(), 1u);

    cRemoveColumnsDlg some(&window, *session->GetDatabase(), list);
    RunWith<cRemoveColumnsDlg>([&] { return some.Run(); }, [](cRemoveColumnsDlg& d) {
        EXPECT_FALSE(testkit::WriteModalScreenshot("remove-columns").IsEmpty());
        cListBox& columns = *d.FindListItem(coldlg::kColumnsList);
        // Leaves only item 2, the column numbered 30. Removing entries on both sides of it would
        // reveal positions that shift while columns are being removed.
        for (int32_t i : {0, 1, 3})
            columns.SetSel(i, true);
        testkit::ClickButtonAsUser(d, kOk);
    });
    // Only the list is read from here on, because the reference taken for the formula column names
    // one of those removed.
    ASSERT_EQ(list.Count(), 1);
    // The remaining column keeps its number; removal does not renumber.
    EXPECT_EQ(list.ColumnAt(0)->columnNumber, 30);
}

}  // namespace
