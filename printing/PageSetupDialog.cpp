// The page setup dialog from its template.
#include "printing/PageSetupDialog.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/Length.h"
#include "core/MessageBox.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "printing/Constants.h"

#include <algorithm>
#include <array>

namespace {

enum : uint16_t {
    kPageSetupTemplate = 33010,
    kPortrait = 110,
    kLandscape = 120,
    kPaperList = 130,
    kBinList = 140,
};
constexpr std::array<uint16_t, 4> kMarginFields = {150, 160, 170, 180};  // left, right, top, bottom
constexpr uint16_t kAxisOfMargin[4] = {kAxisHorizontal, kAxisHorizontal, kAxisVertical, kAxisVertical};

// The program's name for the code, else none.
bool NameOf(int16_t group, uint16_t code, cString& name)
{
    try {
        name.LoadResource(group, code, GetAppResourceModule());
    } catch (const cResourceException&) {
        return false;
    }
    return name.Length() != 0;
}

}  // namespace

cPageSetupDialog::cPageSetupDialog(cWindow* owner, cPrinterInfo& info)
    : cBaseDialog(owner, 1), info_(info), working_(info)
{
    LoadTemplate(kPageSetupTemplate);
}

uint16_t cPageSetupDialog::Prepare()
{
    ShowMargins(working_.GetMargins());
    cPrinterDescription printer;
    cPrinterSetup* setup = working_.GetPrinterSetup();
    const bool described = setup && FindPrinter(setup->GetDeviceName(), printer);
    FillList(kBinList, described ? printer.binCodes : std::vector<uint16_t>{}, kPaperBinNamesGroup,
             setup ? setup->GetPaperBin() : 0, binCodes_);
    FillList(kPaperList, described ? printer.paperCodes : std::vector<uint16_t>{}, kPaperSizeNamesGroup,
             setup ? setup->GetPaperCode() : 0, paperCodes_);
    const bool landscape = described && printer.supportsLandscape;
    SelectRadioButton(landscape && working_.IsLandscape() ? kLandscape : kPortrait);
    for (uint16_t id : {kPortrait, kLandscape})
        if (cView* button = FindItem(id))
            button->Enable(landscape);
    return 1;
}

// Codes without a name of the program's are left out.
void cPageSetupDialog::FillList(uint16_t list, const std::vector<uint16_t>& codes, int16_t namesGroup,
                                uint16_t current, std::vector<uint16_t>& shown)
{
    auto* box = dynamic_cast<cComboBox*>(FindItem(list));
    shown.clear();
    if (!box)
        return;
    box->ResetContent();
    for (uint16_t code : codes) {
        cString name;
        if (!NameOf(namesGroup, code, name))
            continue;
        box->AddString(name.Text());
        shown.push_back(code);
    }
    const auto at = std::find(shown.begin(), shown.end(), current);
    box->SetCurSel(at == shown.end() ? 0 : int32_t(at - shown.begin()));
    box->Enable(!shown.empty());
}

void cPageSetupDialog::ShowMargins(const std::array<cLength, 4>& margins)
{
    for (size_t i = 0; i < kMarginFields.size(); ++i) {
        cString text;
        FormatLengthInCurrentUnit(margins[i], text, false, 2, 5);
        SetItemText(kMarginFields[i], text.Text());
    }
}

uint16_t cPageSetupDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if ((command == kPortrait || command == kLandscape) && working_.GetPrinterSetup())
        working_.GetPrinterSetup()->SetOrientation(command == kLandscape ? kOrientationLandscape
                                                                         : kOrientationPortrait);
    return cBaseDialog::DoCommand(command, source, value);
}

void cPageSetupDialog::OnListNotify(cView* list)
{
    if (list == FindItem(kPaperList))
        TakeListChoice(kPaperList);
    else if (list == FindItem(kBinList))
        TakeListChoice(kBinList);
}

void cPageSetupDialog::TakeListChoice(uint16_t list)
{
    auto* box = dynamic_cast<cComboBox*>(FindItem(list));
    cPrinterSetup* setup = working_.GetPrinterSetup();
    const std::vector<uint16_t>& codes = list == kPaperList ? paperCodes_ : binCodes_;
    const int32_t chosen = box ? box->GetCurSel() : -1;
    if (!setup || chosen < 0 || size_t(chosen) >= codes.size())
        return;
    if (list == kPaperList)
        setup->SetPaperCode(codes[size_t(chosen)]);
    else
        setup->SetPaperBin(codes[size_t(chosen)]);
}

uint16_t cPageSetupDialog::Validate()
{
    std::array<cLength, 4> margins = working_.GetMargins();
    const cPoint paper = working_.GetPaperSize();
    const double limits[4] = {PixelCountToLength(paper.x, kAxisHorizontal).inches,
                              PixelCountToLength(paper.x, kAxisHorizontal).inches,
                              PixelCountToLength(paper.y, kAxisVertical).inches,
                              PixelCountToLength(paper.y, kAxisVertical).inches};
    for (size_t i = 0; i < kMarginFields.size(); ++i) {
        cString text;
        GetItemText(kMarginFields[i], text);
        cLength typed;
        if (ParseLengthInCurrentUnit(text, kAxisOfMargin[i], typed) && typed.inches >= 0 &&
            typed.inches <= limits[i])
            margins[i] = typed;
    }
    ShowMargins(margins);
    if (!working_.MarginsFit(margins)) {
        cStopBox box(GetWindow(), kMessageMarginsTooLarge, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOk);
        box.Run();
        return 0;
    }
    working_.SetMargins(margins[0], margins[1], margins[2], margins[3]);
    info_.Assign(working_);
    return 1;
}
