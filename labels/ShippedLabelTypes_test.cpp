// The label types that ship with the program: every sheet holds the labels
// its name counts, and a user without a label-type file starts from them
// while a file of the user's own is left as it is.
#include "records/SamplePathTesting.h"

#include "documents/ReportDesignMgrDoc.h"
#include "engine/SecurityRecalculation.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelMgrDoc.h"
#include "labels/LabelServices.h"
#include "labels/LabelSheet.h"
#include "labels/LabelsTesting.h"
#include "labels/SavedLabel.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace labeltest {
namespace {

// Tests the shipped label-type list as data and then as a user meets it. The first test lays every
// type out on its own paper and compares the result with the count in its name. The others start
// without a label-type file: one follows the file that UsersFile sets up, the other goes through
// the menus and dialogs to a finished label report.
class ShippedLabelTypes : public LabelDialogTest {
protected:
    static std::vector<std::string> Names(const char* path)
    {
        cLabelTypeFile file(path);
        std::vector<cString> names;
        // A failed listing is reported but does not stop the test, and the caller then gets
        // whatever names were filled in. An empty but readable file passes.
        EXPECT_NE(file.ListTypes(names), 0) << path;
        std::vector<std::string> texts;
        for (const cString& name : names)
            texts.push_back(name.Bytes());
        return texts;
    }
};

// Across and down as a sheet is laid out on its page's printable area.
std::pair<uint16_t, uint16_t> Counts(const cLabelInfo& type)
{
    // Each length is converted along its own axis, as AxisOf decides.
    const auto pixels = [&](cLabelInfo::Member member) {
        return LengthToPixels(type.lengths[member].inches, cLabelInfo::AxisOf(member)).value;
    };
    // The right and bottom values are edges measured from the paper's corner, not a width and
    // height, so only the far margins are subtracted from the paper size.
    const cRect printable{pixels(cLabelInfo::kLeftMargin), pixels(cLabelInfo::kTopMargin),
                          pixels(cLabelInfo::kPaperWidth) - pixels(cLabelInfo::kRightMargin),
                          pixels(cLabelInfo::kPaperHeight) - pixels(cLabelInfo::kBottomMargin)};
    const cLabelSheet sheet(cLabelGeometry(type), printable);
    return {sheet.GetAcross(), sheet.GetDown()};
}

TEST_F(ShippedLabelTypes, EverySheetHoldsTheLabelsItsNameCountsOnLetterAndA4Paper)
{
    const std::vector<std::string> names = Names(KESTREL_SHIPPED_LABEL_TYPES);
    EXPECT_GE(names.size(), 30u);
    int letter = 0, a4 = 0;
    cLabelTypeFile file(KESTREL_SHIPPED_LABEL_TYPES);
    for (const std::string& name : names) {
        std::smatch counted;
        // The name must end with a count in brackets; "Address 1 x 2-5/8 in (30)" captures 30. A
        // name without one stops the test before counted[1] is used.
        ASSERT_TRUE(std::regex_search(name, counted, std::regex(R"(\((\d+)\)$)"))) << name;
        cLabelInfo type;
        ASSERT_EQ(file.Load(name.c_str(), type), 1) << name;
        const auto [across, down] = Counts(type);
        EXPECT_EQ(across * down, std::stoi(counted[1])) << name << ": " << across << " x " << down;
        const double paperWidth = type.lengths[cLabelInfo::kPaperWidth].inches;
        // Each comparison adds 1 when true. 8.5 is exact in binary, but 210 / 25.4 is not, so the
        // A4 width is compared with a tolerance.
        letter += paperWidth == 8.5;
        a4 += std::abs(paperWidth - 210 / 25.4) < 1e-9;
        for (const cLength& length : type.lengths)
            EXPECT_GE(length.inches, 0.0) << name;
    }
    // No width can match both papers, so the sum equals the number of names only if every type
    // matches one of them.
    EXPECT_EQ(letter + a4, int(names.size())) << "every type is of letter or A4 paper";
    EXPECT_GE(letter, 10);
    EXPECT_GE(a4, 10);
}

TEST_F(ShippedLabelTypes, AUserWithoutLabelTypesStartsFromTheShippedOnesAndKeepsTheirOwnFile)
{
    cScratchProgram program;
    // The folder is created without a label-type file in it, so the call to UsersFile below meets
    // a user who has none.
    std::filesystem::create_directories(program.DataFolder());
    const cString path = cLabelTypeFile::UsersFile();
    EXPECT_EQ(std::filesystem::path(path.Bytes()).parent_path(), program.DataFolder());
    EXPECT_EQ(Names(path.Text()), Names(KESTREL_SHIPPED_LABEL_TYPES));
    // The user's own changes stay, however few types are left.
    {
        cLabelTypeFile file(path.Text());
        // Names returns its own list, so deleting from the file does not disturb the loop.
        for (const std::string& name : Names(path.Text()))
            ASSERT_EQ(file.Delete(name.c_str()), 1) << name;
    }
    // An emptied file is still the user's file: asking for it again must give the same path and
    // must not bring the shipped types back.
    EXPECT_EQ(cLabelTypeFile::UsersFile(), path);
    EXPECT_TRUE(Names(path.Text()).empty());
}

}  // namespace
}  // namespace labeltest

namespace rectest {
namespace {

// A user who never kept a label type: Mode > Report Design, new mailing
// labels, and the shipped sheets are there to choose from.
class ShippedLabelTypesPath : public SamplePathTest {
protected:
    void TearDown() override
    {
        // The report maker and the item maker are cleared while the base fixture is still up, so
        // neither carries over into another test.
        SetReportManagerMaker(kReportTypeLabels, {});
        RegisterSavedItemMaker(eng::catalogkind::kMailingLabel, nullptr);
        SamplePathTest::TearDown();
    }
    // The services are declared before installed_, which is given their address; members are
    // destroyed in reverse order, so labels outlives it.
    cLabelServices labels;
    cReplacement<cDocumentServices*> installed_{SetDocumentServices, &labels};
};

TEST_F(ShippedLabelTypesPath, NewLabelsOffersTheShippedSheetsToAUserWithoutTypesOfTheirOwn)
{
    // With a file already at the default path, the list offered could be that user's own and the
    // test would prove nothing.
    ASSERT_FALSE(std::filesystem::exists(cLabelTypeFile::DefaultPath().Bytes()));
    // Installed, the shipped types lie beside the program.
    std::filesystem::copy_file(KESTREL_SHIPPED_LABEL_TYPES, scratch.Directory() / "Labels.kml");
    OpenSample();
    // Both dialog handlers are set up before the menu item is chosen, because that choice is what
    // brings the dialogs up.
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewLabels);
        dialog.DoCommand(kChooserNewLabels);
        dialog.DoCommand(kChooserOpen);
    });
    std::vector<std::string> offered;
    testkit::WhenUp<cNewLabelDlg>([&offered](cNewLabelDlg& dialog) {
        // The names are copied out because they are checked after the dialog has closed.
        offered = dialog.GetTypeNames();
        const auto at = std::find(offered.begin(), offered.end(), "Address 1 x 2-5/8 in (30)");
        // Without this early return, the end iterator would be turned into a selection index. The
        // button click keeps the dialog from staying open after the failure.
        if (at == offered.end()) {
            ADD_FAILURE() << "the address sheet is not offered";
            testkit::ClickButtonAsUser(dialog, 3);
            return;
        }
        dialog.GetTypeList().SetSelection(int32_t(at - offered.begin()));
        cBaseOwnerDrawListBox& fields = dialog.GetFieldList();
        // Any existing selection is cleared first, so AddSelected takes only the Name field.
        fields.SetCurSel(cListBox::kNone);
        fields.SetSel(fields.FindStringExact(-1, "Name"), true);
        dialog.AddSelected();
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-shipped-types");
        testkit::ClickButtonAsUser(dialog, 2);
    });
    ASSERT_TRUE(testkit::ChooseMenuItem({"Mode", "Report Design"}));
    EXPECT_GE(offered.size(), 30u);
    auto* design = dynamic_cast<cReportDesignMgrDoc*>(Current()->GetModeDocument());
    ASSERT_NE(design, nullptr);
    auto* manager = dynamic_cast<cLabelMgrDoc*>(design->GetCurrentReport());
    ASSERT_NE(manager, nullptr);
    const cLabelGeometry& geometry = manager->GetLabel()->GetGeometry();
    // The type's name gives the height first: 1 x 2-5/8 in is a height of 1.0 and a width of
    // 2.625.
    EXPECT_DOUBLE_EQ(geometry.GetWidth().inches, 2.625);
    EXPECT_DOUBLE_EQ(geometry.GetHeight().inches, 1.0);
    EXPECT_DOUBLE_EQ(geometry.GetHorizontalGap().inches, 0.125);
}

}  // namespace
}  // namespace rectest
