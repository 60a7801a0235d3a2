// Test helpers of mailing labels: the program's shipped texts and dialog
// templates as the default module, screen pixels of 96 to the inch, a
// label layout's objects made for a test, and the words a printed label
// run put on each label, read back from the PDF.
#pragma once

#include "core/Length.h"
#include "core/ProgramTesting.h"
#include "controls/OwnerDrawLists.h"
#include "documents/Constants.h"
#include "documents/LayoutChooserDlg.h"
#include "labels/LabelInfo.h"
#include "labels/LabelTypeFile.h"
#include "labels/NewLabelDlg.h"
#include "layout/DrawAttributes.h"
#include "layout/GraphicList.h"
#include "layout/ShapeObjects.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Profile.h"
#include "platform/testkit/DialogScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace labeltest {

class LabelDialogTest : public testing::Test {
protected:
    LabelDialogTest()
    {
        SetScreenResolution(96, 96);
        previousModule_ = SetDefaultModule(resources_.get());
    }
    ~LabelDialogTest() override { SetDefaultModule(previousModule_); }

    // A box on the layout with the slide flags.
    static cGraphicObject* AddBox(cGraphicList& layout, const cRect& rect, uint16_t slide = 0)
    {
        auto box = std::make_unique<cBoxObject>(&layout, cDrawAttributes(), rect);
        box->SetMarker(slide);
        cGraphicObject* added = box.get();
        layout.Append(std::move(box));
        return added;
    }

private:
    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
};

// Where the labels of a sheet lie, in points: the first one's corner, the
// distance from one label to the next across and down, labels a row.
struct cSheetPitch {
    double left, top, across, down;
    int perRow;
};

// The words of the PDF on each label of each sheet, by label number in
// fill order across (pdftotext's word boxes placed by their top left
// corner).
inline std::vector<std::map<int, std::vector<std::string>>> WordsOnLabels(const std::string& pdf,
                                                                           const cSheetPitch& pitch)
{
    std::vector<std::map<int, std::vector<std::string>>> sheets;
    FILE* pipe = popen(("pdftotext -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!pipe)
        return sheets;
    std::string output;
    char chunk[4096];
    for (size_t read; (read = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, read);
    pclose(pipe);
    static const std::regex kWord(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto at = std::sregex_iterator(output.begin(), output.end(), kWord); at != std::sregex_iterator(); ++at) {
        if ((*at)[1].length() == 0) {
            sheets.emplace_back();
            continue;
        }
        const int column = int((std::stod((*at)[1]) - pitch.left) / pitch.across);
        const int row = int((std::stod((*at)[2]) - pitch.top) / pitch.down);
        sheets.back()[row * pitch.perRow + column + 1].push_back((*at)[3]);
    }
    return sheets;
}

// The shared label-type file with one type, "Address, 3 across": 2 5/8 by
// 1 inch labels, three across a letter sheet.
inline void StoreAddressLabelType()
{
    std::filesystem::create_directories(std::string(cProfile::GetDataDirectory().Bytes()));
    cLabelTypeFile file(cLabelTypeFile::DefaultPath().Text());
    const double inches[] = {2.625, 1.0, 0.1875, 0.1875, 0.5, 0.5, 8.5, 11.0, 0.0, 0.125};
    cLabelInfo address;
    for (size_t i = 0; i < std::size(inches); ++i)
        address.lengths[i] = cLength(inches[i], cLabelInfo::AxisOf(cLabelInfo::Member(i)));
    ASSERT_EQ(file.Store(cString("Address, 3 across"), address, false), 1);
}

// When report design opens next: new mailing labels of the first stored
// type with the fields, in order.
inline void WhenNewLabelsUp(std::vector<std::string> names)
{
    testkit::WhenUp<cReportOpenDlg>([](cReportOpenDlg& dialog) {
        dialog.SelectRadioButton(kChooserNewLabels);
        dialog.DoCommand(kChooserNewLabels);
        dialog.DoCommand(kChooserOpen);
    });
    testkit::WhenUp<cNewLabelDlg>([names](cNewLabelDlg& dialog) {
        ASSERT_EQ(dialog.GetTypeNames().front(), "Address, 3 across");
        dialog.GetTypeList().SetSelection(0);
        cBaseOwnerDrawListBox& fields = dialog.GetFieldList();
        for (const std::string& name : names) {
            fields.SetCurSel(cListBox::kNone);
            fields.SetSel(fields.FindStringExact(-1, name.c_str()), true);
            dialog.AddSelected();
        }
        testkit::WriteScreenshot(*dialog.GetWindow(), "labels-new-label-dialog");
        dialog.DoCommand(2);
    });
}

}  // namespace labeltest
