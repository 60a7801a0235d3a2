// The label options dialog: the start position kept on the sheet, the
// order and start in step with the numbered sheet, and the definition and
// settings written only on OK.
#include "labels/LabelOptionsDlg.h"

#include "documents/DocumentsTesting.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelPreviewArea.h"
#include "labels/SavedLabel.h"

#include <gtest/gtest.h>

namespace {

class LabelOptionsDialog : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        SetScreenResolution(96, 96);
        label = std::make_unique<cSavedLabel>(*session);
        // Letter paper, half-inch margins: 3 across, 10 down.
        label->GetGeometry().SetSize(2.5, 1.0);
    }
    void TearDown() override
    {
        label.reset();
        DocumentsTest::TearDown();
    }

    std::unique_ptr<cSavedLabel> label;
    cLabelPrintSettings settings;
};

TEST_F(LabelOptionsDialog, AStartBeyondTheSheetOpensAsTheFirstLabel)
{
    for (const auto& [stored, shown] : {std::pair{40, 1}, std::pair{30, 30}, std::pair{12, 12}}) {
        settings.startPosition = uint16_t(stored);
        cLabelOptionsDlg dialog(nullptr, *label, settings);
        dialog.Setup();
        EXPECT_EQ(dialog.GetItemInt(cLabelOptionsDlg::kStart), shown) << stored;
    }
}

TEST_F(LabelOptionsDialog, TheSheetAndTheControlsKeepTheOrderAndStartInStep)
{
    settings.startPosition = 5;
    cLabelOptionsDlg dialog(nullptr, *label, settings);
    dialog.Setup();
    cOptionsLabelPreviewArea& sheet = dialog.GetPreview();
    EXPECT_EQ(sheet.GetStartPosition(), 5);
    // A click on the start label (row 2, column 2) switches to down first;
    // the same label is now number 12.
    const cRect start = sheet.LabelRect(2, 2);
    sheet.DoMouseDown({(start.left + start.right) / 2, (start.top + start.bottom) / 2}, 0);
    EXPECT_EQ(dialog.GetItemInt(cLabelOptionsDlg::kStart), 12);
    EXPECT_EQ(dialog.GetSelectedRadio(cLabelOptionsDlg::kOrderGroup), cLabelOptionsDlg::kDownFirst);
    // A double click on row 3, column 1 makes it the start: 3 down first.
    const cRect other = sheet.LabelRect(3, 1);
    sheet.DoDoubleClick({other.left + 2, other.top + 2}, 0);
    EXPECT_EQ(dialog.GetItemInt(cLabelOptionsDlg::kStart), 3);
    dialog.DoCommand(3);
    EXPECT_EQ(settings.startPosition, 5) << "Cancel writes nothing";
    EXPECT_EQ(label->GetGeometry().GetFillOrder(), kLabelFillAcross);
}

TEST_F(LabelOptionsDialog, OkWritesTheCopiesTheOrderAndTheStart)
{
    cLabelOptionsDlg dialog(nullptr, *label, settings);
    dialog.Setup();
    dialog.SetItemText(cLabelOptionsDlg::kCopies, "0");
    dialog.SetItemText(cLabelOptionsDlg::kStart, "25");
    dialog.DoCommand(cLabelOptionsDlg::kStart);
    EXPECT_EQ(dialog.GetPreview().GetStartPosition(), 25);
    dialog.SelectRadioButton(cLabelOptionsDlg::kDownFirst);
    dialog.DoCommand(cLabelOptionsDlg::kDownFirst);
    dialog.DoCommand(2);
    EXPECT_EQ(settings.startPosition, 25);
    EXPECT_EQ(label->GetGeometry().GetCopies(), 1) << "no copies is one copy";
    EXPECT_EQ(label->GetGeometry().GetFillOrder(), kLabelFillDown);
}

}  // namespace
