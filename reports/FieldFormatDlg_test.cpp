// The field format dialogs run against their templates: the start each
// shows from the field, the engine's field format and the database's
// settings; the commands that choose the custom format; what OK writes
// into the format word and kind (Cancel nothing); the report-only style
// boxes, off for the label designer.
#include "reports/FieldFormatDlg.h"
#include "reports/ReportDialogTesting.h"

#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

namespace reportdlgtest {
namespace {

using D = cFieldFormatDlg;

// What a dialog shows at one moment. The defaults stand where the template has no decimals edit or
// no list; a selection of -1 is also what a list with nothing chosen gives, and the count tells
// the two apart.
struct Shown {
    uint16_t radio = 0;
    bool separator = false, fixed = false, money = false, decimalsOn = false;
    std::string decimals;
    int32_t listSelection = -1;
    int32_t listCount = 0;
    bool repeatBoxOn = false;
};

class FieldFormatDialogs : public ReportDialogTest {
protected:
    // Works on the base class, so one reader serves the dialogs of every type. The edit and the
    // list are looked up first because only some templates have them, while box 156 is used
    // unchecked and must be in each template read here.
    static Shown Read(D& d)
    {
        Shown shown;
        shown.radio = d.GetSelectedRadio(D::kFormatGroup);
        shown.separator = d.IsItemChecked(D::kSeparatorBox);
        shown.fixed = d.IsItemChecked(D::kFixedBox);
        shown.money = d.IsItemChecked(D::kMoneyBox);
        if (cView* edit = d.FindItem(D::kDecimalsEdit)) {
            shown.decimalsOn = edit->IsEnabled();
            cString text;
            d.GetItemText(D::kDecimalsEdit, text);
            shown.decimals = text.Bytes();
        }
        if (cListBox* list = d.FindListItem(D::kFormatList)) {
            shown.listSelection = list->GetCurSel();
            shown.listCount = list->GetCount();
        }
        shown.repeatBoxOn = d.FindItem(D::kRepeatBox)->IsEnabled();
        return shown;
    }
};

TEST_F(FieldFormatDialogs, EachTypeStartsFromTheFieldAndWritesOnlyOnOk)
{
    // Each row sets the field's word and kind, opens the dialog of the type, lets act check the
    // opening state and change controls, closes with the given command and compares word and kind
    // afterwards. Style 1 is a report, 0 a label.
    const struct {
        const char* what;
        uint16_t type;
        uint16_t fieldClass;
        const char* field;  // none: a derived column
        uint16_t word, kind;
        // Gets the live dialog and the state read before act touched anything.
        std::function<void(D&, const Shown&)> act;
        uint16_t close;
        uint16_t style;
        uint16_t wordAfter, kindAfter;
    } cases[] = {
        {"a number field as stored shows the engine's 3 decimals and separator", kNumber, 0, "Count", 0, 0,
         [](D&, const Shown& s) {
             EXPECT_EQ(s.radio, D::kAsStored);
             EXPECT_TRUE(s.fixed && s.separator && s.decimalsOn);
             EXPECT_EQ(s.decimals, "3");
         },
         kCmdOk, 1, 0, 0},
        {"a derived column starts with 2 decimals and the separator", kNumber, 1, nullptr, 0, 0,
         [](D&, const Shown& s) {
             EXPECT_TRUE(s.fixed && s.separator);
             EXPECT_EQ(s.decimals, "2");
         },
         kCmdCancel, 1, 0, 0},
        {"custom without fixed places shows 2, disabled, and writes code 0", kNumber, 0, "Count", 0x0800, 1,
         [](D&, const Shown& s) {
             // Code 0 in bits 0-4 means no fixed places. The 2 is only a proposal in the disabled
             // edit: OK leaves the word at 0x0800.
             EXPECT_EQ(s.radio, D::kCustom);
             EXPECT_FALSE(s.fixed || s.decimalsOn);
             EXPECT_EQ(s.decimals, "2");
             EXPECT_TRUE(s.separator) << "bit 11";
         },
         kCmdOk, 1, 0x0800, 1},
        {"the digit 0 with fixed places writes code 1", kNumber, 0, "Count", 0, 0,
         [](D& d, const Shown&) {
             // The code is the decimals plus 1, so 0 places give 1 and stay distinct from code 0,
             // no fixed places. Nothing here selects the custom radio button; the kind 1 expected
             // afterwards shows that working the controls does.
             d.SetItemText(D::kDecimalsEdit, "0");
             d.CheckItem(D::kFixedBox);
             d.DoCommand(D::kFixedBox);
             d.UncheckItem(D::kSeparatorBox);
         },
         kCmdOk, 1, 0x0001, 1},
        {"the digit 9 as money writes code 10 and kind 2", kNumber, 0, "Count", 0, 0,
         [](D& d, const Shown&) {
             // 9 + 1 is 0x0A, and the separator the dialog opened with adds bit 11: 0x080A. The
             // money box changes the kind from 1 to 2, not the word.
             d.SetItemText(D::kDecimalsEdit, "9");
             d.CheckItem(D::kMoneyBox);
             d.DoCommand(D::kMoneyBox);
         },
         kCmdOk, 1, 0x080A, 2},
        {"Cancel after changes leaves the field", kNumber, 0, "Count", 0x0803, 1,
         [](D& d, const Shown&) {
             d.SelectRadioButton(D::kAsStored);
             d.UncheckItem(D::kRepeatBox);
         },
         kCmdCancel, 1, 0x0803, 1},
        {"style boxes write bits 14 and 15", kNumber, 0, "Count", 0, 0,
         [](D& d, const Shown&) {
             // The two boxes work in opposite senses: clearing 156 sets 0x4000 and checking 157
             // sets 0x8000. The format stays as stored, so the kind and the low bits remain 0.
             d.UncheckItem(D::kRepeatBox);
             d.CheckItem(D::kNotPrintedBox);
         },
         kCmdOk, 1, 0xC000, 0},
        {"for labels the style bits are kept", kNumber, 0, "Count", 0xC803, 1,
         [](D& d, const Shown& s) {
             // 0xC803 is both style bits, the separator and code 3 (2 places). Typing 4 replaces
             // only the code, with 5, and the style bits must survive: 0xC805.
             EXPECT_FALSE(s.repeatBoxOn);
             d.SetItemText(D::kDecimalsEdit, "4");
         },
         kCmdOk, 0, 0xC805, 1},
        {"for labels, as stored clears the style bits too", kNumber, 0, "Count", 0xC803, 1,
         [](D& d, const Shown&) { d.SelectRadioButton(D::kAsStored); }, kCmdOk, 0, 0, 0},
        {"money: the database's 2 places, the field's separator off", kMoney, 0, "Salary", 0, 0,
         [](D&, const Shown& s) {
             // The two halves come from different places: the decimals from the database's
             // settings, the separator from the field's own format.
             EXPECT_TRUE(s.fixed);
             EXPECT_FALSE(s.separator);
             EXPECT_EQ(s.decimals, "2");
         },
         kCmdOk, 1, 0, 0},
        {"money opens custom only on kind 2", kMoney, 0, "Salary", 0x0002, 1,
         [](D&, const Shown& s) { EXPECT_EQ(s.radio, D::kAsStored); }, kCmdCancel, 1, 0x0002, 1},
        {"money custom writes kind 2", kMoney, 0, "Salary", 0x0002, 2,
         [](D& d, const Shown& s) {
             // Code 2 is 1 place; checking the separator adds 0x0800 and leaves the code alone.
             EXPECT_EQ(s.radio, D::kCustom);
             EXPECT_EQ(s.decimals, "1");
             d.CheckItem(D::kSeparatorBox);
         },
         kCmdOk, 1, 0x0802, 2},
        {"a date as stored lists the formats, none chosen", kDate, 0, "Hired", 0, 0,
         [](D&, const Shown& s) {
             EXPECT_EQ(s.radio, D::kAsStored);
             EXPECT_EQ(s.listCount, 21) << "the engine's date formats";
             EXPECT_EQ(s.listSelection, -1);
         },
         kCmdOk, 1, 0, 0},
        {"a date of format 3 shows it and a click on the list chooses custom", kDate, 0, "Hired", 3, 4,
         [](D& d, const Shown& s) {
             // The code is the list row plus 1, so code 3 opens on row 2. After the return to "as
             // in the database", the notification for row 4 must choose custom again for OK to
             // write 5 with kind 4.
             EXPECT_EQ(s.radio, D::kCustom);
             EXPECT_EQ(s.listSelection, 2);
             d.DoCommand(D::kAsStored);
             d.FindListItem(D::kFormatList)->SetCurSel(4);
             d.OnListNotify(d.FindItem(D::kFormatList));
         },
         kCmdOk, 1, 5, 4},
        {"custom with no format chosen writes code 0", kDate, 0, "Hired", 0, 0,
         [](D& d, const Shown&) {
             // Choosing custom fills in a default row, so the selection is cleared after it. Row
             // -1 plus 1 gives code 0, while kind 4 still records the custom choice.
             d.SelectRadioButton(D::kCustom);
             d.FindListItem(D::kFormatList)->SetCurSel(-1);
         },
         kCmdOk, 1, 0, 4},
        {"a time takes its own kind", kTime, 0, "Start", 0, 0,
         [](D& d, const Shown& s) {
             EXPECT_EQ(s.listCount, 4) << "the engine's time formats";
             d.SelectRadioButton(D::kCustom);
             // Row 0 is selected by the change to custom alone, and OK writes it as code 1 with
             // kind 8.
             EXPECT_EQ(d.FindListItem(D::kFormatList)->GetCurSel(), 0) << "the database's default";
         },
         kCmdOk, 1, 1, 8},
        {"another type: all capitals", kText, 0, "Name", 0, 0,
         [](D& d, const Shown& s) {
             // The option is bit 12, 0x1000, with kind 16; going back to "as in the database"
             // clears both.
             EXPECT_EQ(s.radio, D::kAsStored);
             d.SelectRadioButton(D::kCustom);
         },
         kCmdOk, 1, 0x1000, 16},
        {"another type opens on its option", kYesNo, 0, "Active", 0x1000, 16,
         [](D& d, const Shown& s) {
             EXPECT_EQ(s.radio, D::kCustom);
             d.SelectRadioButton(D::kAsStored);
         },
         kCmdOk, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new field for each case, so no format carries over; id 0 stands for the derived
        // column.
        cDisplayField& field = AddField(c.fieldClass, c.field ? Id(c.field) : 0, 10);
        field.SetFieldFormatWord(c.word);
        cReportField(field).SetFormatKind(c.kind);
        // Queued before the dialog is run, since the run returns only once this script has closed
        // it. The controls are read before act is entered.
        WhenUp<D>([&](D& d) {
            c.act(d, Read(d));
            d.DoCommand(c.close);
        });
        EXPECT_EQ(RunFieldFormatDlg(nullptr, Database(), field, c.type, c.style), c.close);
        EXPECT_EQ(field.GetFieldFormatWord(), c.wordAfter);
        // Read through a new wrapper, so the kind has to be held by the field itself.
        EXPECT_EQ(cReportField(field).FormatKind(), c.kindAfter);
    }
}

TEST_F(FieldFormatDialogs, MoneyWithoutPlacesInTheDatabaseStartsWithoutFixedPlaces)
{
    // The whole block is read and put back with one member changed, which keeps the other
    // settings. It must be stored before the dialog opens, as the start is taken from there.
    eng::FormatBlock settings;
    Database().GetFieldSet(settings);
    // For money, 0 here opens as "no fixed places", not as a fixed 0.
    settings.moneyDecimals = 0;
    Database().PutFieldSet(settings);
    cDisplayField& field = AddDataField("Salary", 10);
    Shown shown;
    WhenUp<D>([&](D& d) {
        shown = Read(d);
        testkit::ClickButtonAsUser(d, kCmdCancel);
    });
    RunFieldFormatDlg(nullptr, Database(), field, kMoney, 1);
    EXPECT_FALSE(shown.fixed);
    EXPECT_FALSE(shown.decimalsOn);
}

TEST_F(FieldFormatDialogs, APictureHasNoDialogOfThisFamily)
{
    cDisplayField& field = AddDataField("Photo", 10);
    // No script is queued, because a picture returns 0 without opening a dialog.
    EXPECT_EQ(RunFieldFormatDlg(nullptr, Database(), field, kPicture, 1), 0);
}

TEST_F(FieldFormatDialogs, EveryDialogAsTheUserSeesIt)
{
    // One type for each of the five templates; text stands for the types that share the last one.
    const struct {
        uint16_t type;
        const char* field;
        const char* name;
    } dialogs[] = {
        {kNumber, "Count", "report-format-number"}, {kMoney, "Salary", "report-format-money"},
        {kDate, "Hired", "report-format-date"},     {kTime, "Start", "report-format-time"},
        {kText, "Name", "report-format-other"},
    };
    for (const auto& c : dialogs) {
        cDisplayField& field = AddDataField(c.field, 10);
        WhenUp<D>([&](D& d) {
            // Taken inside the script, while the dialog is still up; Cancel then ends the modal
            // run.
            EXPECT_FALSE(testkit::WriteModalScreenshot(c.name).IsBlank());
            testkit::ClickButtonAsUser(d, kCmdCancel);
        });
        RunFieldFormatDlg(nullptr, Database(), field, c.type, 1);
    }
}

}  // namespace
}  // namespace reportdlgtest
