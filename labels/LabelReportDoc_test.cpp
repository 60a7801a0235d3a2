// What the labels of a run show: each record's values on its own label in
// a PDF printed from a start position, and the close-up of fields that
// slide up under an empty field and left after a short one.
#include "labels/LabelReportDoc.h"

#include "engine/SessionTestFixture.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelPrintDoc.h"
#include "labels/LabelSlide.h"
#include "labels/SavedLabel.h"
#include "labels/LabelsTesting.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/testkit/GuiTest.h"
#include "printing/PrintManager.h"
#include "printing/PrinterInfo.h"
#include "printing/PrintingTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Name on the first line, company under it sliding up, city under that
// sliding up, and the state beside the city sliding left.
const cRect kName{6, 4, 200, 22};
const cRect kCompany{6, 24, 200, 42};
const cRect kCity{6, 44, 150, 62};
const cRect kState{160, 44, 220, 62};

class LabelReportTest : public printingtest::PrintingTest {
protected:
    void SetUp() override
    {
        SetScreenResolution(96, 96);
        ASSERT_EQ(eng::EngStartup(), 0);
        session = std::make_unique<cEngineSession>((dir.path() / "labels.kdb").string().c_str());
        session->CreateNewDatabase();
        for (const auto& [name, type] : {std::pair{"Name", eng::fieldtype::kText}, std::pair{"Company", eng::fieldtype::kText},
                                         std::pair{"City", eng::fieldtype::kText}, std::pair{"State", eng::fieldtype::kText},
                                         std::pair{"Hired", eng::fieldtype::kDate}}) {
            eng::FieldFormat format;
            format.type = type;
            eng::FieldId id = 0;
            session->GetDatabase()->CopyStructure(name, 0, format, id);
            fields.push_back(id);
        }
        label = std::make_unique<cSavedLabel>(*session);
        // Letter paper, half-inch margins: 3 across, 10 down.
        label->GetGeometry().SetSize(2.5, 1.0);
        Place(kName, 0, 0);
        Place(kCompany, 1, kSlideUp);
        Place(kCity, 2, kSlideUp);
        Place(kState, 3, kSlideLeft);
    }
    void TearDown() override
    {
        label.reset();
        session.reset();
        eng::EngShutdown();
    }

    void Place(const cRect& rect, size_t field, uint16_t slide)
    {
        cGraphicList& layout = label->GetLayout();
        auto object = std::make_unique<cDisplayField>(&layout, cDrawAttributes(), rect, uint16_t(fields[field]));
        object->SetMarker(slide);
        layout.Append(std::move(object));
    }

    void AddRecord(const std::vector<std::string>& texts)
    {
        cEngineRecord record(session.get(), eng::recordkind::kPlain);
        for (size_t i = 0; i < texts.size(); ++i)
            record.SetFieldText(fields[i], texts[i]);
        record.AddToDatabase(0);
    }

    static std::string Numbered(const char* word, int n)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%s%02d", word, n);
        return text;
    }

    // A label of the record drawn alone into a picture, its cell at 0, 0.
    cBitmap DrawAlone(cLabelReportDoc& report, uint32_t record)
    {
        cBitmap picture(240, 96);
        cPort port(picture);
        port.FillRect({0, 0, 240, 96}, cColor(0xFFFFFF));
        report.DrawLabel(port, {0, 0, 240, 96}, record, 0);
        return picture;
    }

    static bool Inked(cBitmap& picture, const cRect& area)
    {
        cPort reader(picture);
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                if ((reader.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    cTestDirectory dir;
    std::unique_ptr<cEngineSession> session;
    std::vector<eng::FieldId> fields;
    std::unique_ptr<cSavedLabel> label;
    cLabelPrintSettings settings;
};

TEST_F(LabelReportTest, TenRecordsFromLabelTwentyFiveShowTheirValuesOnTheirLabels)
{
    for (int n = 1; n <= 10; ++n)
        AddRecord({Numbered("Name", n), Numbered("Firm", n), Numbered("Town", n), "ST"});
    settings.startPosition = 25;
    dialogs.outputFile = PdfPath("values.pdf");
    {
        cLabelPrintDoc run(nullptr, label->GetGeometry(), settings, label->GetPrinterInfo(),
                           std::make_unique<cLabelReportDoc>(nullptr, *session, *label));
        cPrintManager manager(run);
        manager.Print(true, true);
    }
    // Labels 25 to 30 of the first sheet hold the first six records; the
    // second sheet starts at its first label with the seventh.
    const auto label = [](int n) {
        return std::vector<std::string>{Numbered("Name", n), Numbered("Firm", n), Numbered("Town", n), "ST"};
    };
    std::vector<std::map<int, std::vector<std::string>>> expected(2);
    for (int n = 1; n <= 6; ++n)
        expected[0][24 + n] = label(n);
    for (int n = 7; n <= 10; ++n)
        expected[1][n - 6] = label(n);
    // Labels of 2.5 by 1 inch from the half-inch margins: 180 by 72 points.
    EXPECT_EQ(labeltest::WordsOnLabels(dialogs.outputFile, {36, 36, 180, 72, 3}), expected);
}

TEST_F(LabelReportTest, FieldsCloseUpAroundEmptyAndShortOnes)
{
    AddRecord({"Ada Byrne", "", "Boston", "MA"});
    AddRecord({"Grace Holm", "Harbor Freight Lines", "Des Moines City Centre", "IA"});
    cLabelReportDoc report(nullptr, *session, *label);
    ASSERT_EQ(report.CountRecords(), 2u);

    // No company: the city moves up into its line; the state, on its own
    // line still, starts after the short city text.
    cBitmap empty = DrawAlone(report, 0);
    EXPECT_TRUE(Inked(empty, {kCompany.left, kCompany.top, kCompany.left + 30, kCompany.bottom})) << "the city";
    EXPECT_FALSE(Inked(empty, {kCity.left, kCity.top, kCity.left + 30, kCity.bottom})) << "the city's own place";
    EXPECT_FALSE(Inked(empty, kState)) << "the state's own place";
    EXPECT_TRUE(Inked(empty, {kCity.left + 40, kCity.top, kState.left - 4, kCity.bottom})) << "the state";

    // Every field full: each stays where it was designed.
    cBitmap full = DrawAlone(report, 1);
    for (const cRect& place : {kName, kCompany, kCity, kState})
        EXPECT_TRUE(Inked(full, {place.left, place.top, place.left + 12, place.bottom}));

    const std::string path = testkit::OutputFolder() + "/labels-close-up.png";
    EXPECT_TRUE(empty.WritePng(path.c_str()));
}

TEST_F(LabelReportTest, DrawingALabelLeavesTheDefinitionAsItWas)
{
    AddRecord({"Ada Byrne", "", "Boston", "MA"});
    cLabelReportDoc report(nullptr, *session, *label);
    report.CountRecords();
    cBitmap picture(400, 400);
    cPort port(picture);
    report.DrawLabel(port, {100, 200, 340, 296}, 0, 0);
    std::vector<cRect> rects;
    for (cGraphicObject* object = label->GetLayout().GetHead(); object != label->GetLayout().GetTailSentinel();
         object = label->GetLayout().NextOf(object))
        rects.push_back(object->GetRect());
    EXPECT_EQ(rects, (std::vector<cRect>{kName, kCompany, kCity, kState}));
    EXPECT_EQ(label->GetLayout().GetDocument(), nullptr);
}

TEST_F(LabelReportTest, AFieldShowsItsValueInTheFormatItWasGiven)
{
    AddRecord({"Ada Byrne", "", "Boston", "MA", "3/14/1988"});
    cLabelReportDoc report(nullptr, *session, *label);
    report.CountRecords();
    DrawAlone(report, 0);
    cGraphicList& layout = label->GetLayout();
    cDisplayField hired(&layout, cDrawAttributes(), kName, uint16_t(fields[4]));
    std::set<std::string> shown;
    for (const uint16_t code : {0, 1, 2, 3, 4}) {
        hired.SetFormatCode(code);
        cString text;
        ASSERT_EQ(report.GetDisplayFieldText(fields[4], &hired, text), 0);
        EXPECT_FALSE(text.IsEmpty()) << code;
        shown.insert(text.Bytes());
    }
    EXPECT_GT(shown.size(), 1u) << "the named date formats differ";
    // A text field has no format to apply.
    cDisplayField name(&layout, cDrawAttributes(), kName, uint16_t(fields[0]));
    name.SetFormatCode(3);
    cString text;
    report.GetDisplayFieldText(fields[0], &name, text);
    EXPECT_STREQ(text.Text(), "Ada Byrne");
}

}  // namespace
