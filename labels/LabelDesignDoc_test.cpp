// The label designer's field formats by type: the format dialog of the
// type runs on the first selected field of it, and OK gives its format to
// every selected field of that type only; Cancel changes nothing. And what
// the designer removes from a label: buttons and fields of no field, not
// a field shown twice.
#include "labels/LabelDesignDoc.h"

#include "documents/DocumentsTesting.h"
#include "labels/Constants.h"
#include "labels/SavedLabel.h"
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/testkit/DialogScript.h"
#include "reports/FieldFormatDlg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LabelDesigner : public documentstest::DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        session = CreateDatabase("labels.kdb", {{"Name", eng::fieldtype::kText}, {"Hired", eng::fieldtype::kDate}});
        label = std::make_unique<cSavedLabel>(*session);
        designer = std::make_unique<cLabelDesignDoc>(nullptr, session.get(), PathOf("Labels.kml"));
    }
    void TearDown() override
    {
        designer.reset();
        label.reset();
        DocumentsTest::TearDown();
    }

    cDisplayField* Add(const char* name)
    {
        cGraphicList& layout = label->GetLayout();
        const auto id = uint16_t(session->GetDatabase()->FindFieldByName(name));
        auto field = std::make_unique<cDisplayField>(&layout, cDrawAttributes(), cRect{0, 0, 90, 20}, id);
        cDisplayField* added = field.get();
        layout.Append(std::move(field));
        added->Select();
        return added;
    }

    std::unique_ptr<cSavedLabel> label;
    std::unique_ptr<cLabelDesignDoc> designer;
};

TEST_F(LabelDesigner, AFormatGoesToEverySelectedFieldOfItsTypeOnlyAndOnlyOnOk)
{
    const std::vector<cDisplayField*> dates{Add("Hired"), Add("Hired"), Add("Hired")};
    cDisplayField* name = Add("Name");
    designer->SetLabelDefinition(label.get());
    for (const uint16_t answer : {uint16_t(3), uint16_t(2)}) {
        testkit::WhenUp<cFieldFormat4Dlg>([answer](cFieldFormat4Dlg& dialog) {
            dialog.SelectRadioButton(cFieldFormatDlg::kCustom);
            dialog.DoCommand(cFieldFormatDlg::kCustom);
            if (auto* list = dynamic_cast<cListBox*>(dialog.FindItem(cFieldFormatDlg::kFormatList)))
                list->SetCurSel(1);
            dialog.DoCommand(answer);
        });
        EXPECT_EQ(designer->FormatSelectedFields(eng::fieldtype::kDate), answer == 2 ? 1 : 0);
        EXPECT_EQ(designer->IsModified(), answer == 2) << answer;
        for (const cDisplayField* date : dates)
            EXPECT_EQ(date->GetFieldFormatWord() != 0, answer == 2) << answer;
    }
    EXPECT_EQ(dates[1]->GetFieldFormatWord(), dates[0]->GetFieldFormatWord());
    EXPECT_EQ(dates[2]->GetFormatMode(), dates[0]->GetFormatMode());
    EXPECT_EQ(name->GetFieldFormatWord(), 0) << "another type keeps its format";
    // No selected field of the type: nothing runs.
    EXPECT_EQ(designer->FormatSelectedFields(eng::fieldtype::kTime), 0);
}

TEST_F(LabelDesigner, ButtonsAndFieldsOfNoFieldGoAFieldShownTwiceStays)
{
    Add("Name");
    Add("Name");
    cGraphicList& layout = label->GetLayout();
    layout.Append(std::make_unique<cDisplayField>(&layout, cDrawAttributes(), cRect{0, 30, 90, 50}, kNoField));
    layout.Append(std::make_unique<cButtonObject>(&layout, cDrawAttributes(), cRect{0, 60, 90, 80}));
    cMessageBoxScript boxes;
    EXPECT_EQ(designer->RemoveInvalidFields(layout), 2u);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "one warning for the whole walk";
    EXPECT_EQ(boxes.Shown()[0].text, Text(1020, 50));
    EXPECT_EQ(designer->RemoveInvalidFields(layout), 0u);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace
