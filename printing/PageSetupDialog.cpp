// The page setup dialog from its template.
#include "printing/PageSetupDialog.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/Length.h"
#include "core/MessageBox.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/DrawBitmap.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "printing/Constants.h"
#include "printing/PaperLists.h"

#include <algorithm>
#include <array>

namespace {

// Edits working_, a copy of the caller's printer information, and writes it back in one step at
// the end of Validate. Prepare fills the controls and the row-to-code vectors, so it has to run
// before a list choice can be taken. Orientation and list choices go into working_ as they are
// made, while margins stay text in their fields until Validate parses them.
enum : uint16_t {
    kPageSetupTemplate = 33010,
    kPicturePlace = 100,
    kPortraitPicture = 1010,
    kLandscapePicture = 1020,
    kPortrait = 110,
    kLandscape = 120,
    kPaperList = 130,
    kBinList = 140,
};
constexpr std::array<uint16_t, 4> kMarginFields = {150, 160, 170, 180};  // left, right, top, bottom
// Runs in the order of kMarginFields, so one index gives a margin's field, its axis and its limit.
constexpr uint16_t kAxisOfMargin[4] = {kAxisHorizontal, kAxisHorizontal, kAxisVertical, kAxisVertical};

}  // namespace

cPageSetupDialog::cPageSetupDialog(cWindow* owner, cPrinterInfo& info)
    : cBaseDialog(owner, 1), info_(info), working_(info)
{
    LoadTemplate(kPageSetupTemplate);
    MakePictures();
}

// Both pictures sit at the place of item 100; the orientation shows one.
void cPageSetupDialog::MakePictures()
{
    cView* place = FindItem(kPicturePlace);
    const cModule* module = GetAppResourceModule();
    // Without the place or the module both pictures stay null, and ShowPicture then does nothing.
    if (!place || !module)
        return;
    place->Hide();
    const cRect frame = place->GetFrame();
    const auto make = [&](uint16_t number) {
        auto bitmap = std::make_unique<cBitmap>(*module, number);
        // Only the top left corner of item 100 counts; the size is the bitmap's own. It is read
        // here because the next line moves the bitmap away.
        const cRect at = cRect::FromSize(frame.left, frame.top, bitmap->GetWidth(), bitmap->GetHeight());
        return new cDrawBitmap(place->GetEnclosure(), at, std::move(bitmap));
    };
    portrait_ = make(kPortraitPicture);
    landscape_ = make(kLandscapePicture);
}

void cPageSetupDialog::ShowPicture(bool landscape)
{
    if (!portrait_ || !landscape_)
        return;
    (landscape ? landscape_ : portrait_)->Show();
    (landscape ? portrait_ : landscape_)->Hide();
}

uint16_t cPageSetupDialog::Prepare()
{
    ShowMargins(working_.GetMargins());
    cPrinterDescription printer;
    cPrinterSetup* setup = working_.GetPrinterSetup();
    // Stays false without a printer setup or when the printer is not found; both lists are then
    // filled from no codes, which empties and disables them.
    const bool described = setup && FindPrinter(setup->GetDeviceName(), printer);
    FillCodeList(*this, kBinList, described ? printer.binCodes : std::vector<uint16_t>{}, kPaperBinNamesGroup,
                 setup ? setup->GetPaperBin() : 0, binCodes_);
    FillCodeList(*this, kPaperList, described ? printer.paperCodes : std::vector<uint16_t>{}, kPaperSizeNamesGroup,
                 setup ? setup->GetPaperCode() : 0, paperCodes_);
    // A printer that is unknown or has no landscape shows portrait, and both orientation buttons
    // are disabled.
    const bool landscape = described && printer.supportsLandscape;
    SelectRadioButton(landscape && working_.IsLandscape() ? kLandscape : kPortrait);
    ShowPicture(landscape && working_.IsLandscape());
    for (uint16_t id : {kPortrait, kLandscape})
        if (cView* button = FindItem(id))
            button->Enable(landscape);
    return 1;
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
    if ((command == kPortrait || command == kLandscape) && working_.GetPrinterSetup()) {
        working_.GetPrinterSetup()->SetOrientation(command == kLandscape ? kOrientationLandscape
                                                                         : kOrientationPortrait);
        ShowPicture(command == kLandscape);
    }
    // The base gets the orientation commands too, after the working copy has taken them.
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
    cPrinterSetup* setup = working_.GetPrinterSetup();
    // Code 0 stands for no row selected, and the setup then keeps the code it has.
    const uint16_t code = ChosenCode(*this, list, list == kPaperList ? paperCodes_ : binCodes_, 0);
    if (!setup || code == 0)
        return;
    if (list == kPaperList)
        setup->SetPaperCode(code);
    else
        setup->SetPaperBin(code);
}

uint16_t cPageSetupDialog::Validate()
{
    std::array<cLength, 4> margins = working_.GetMargins();
    const cPoint paper = working_.GetPaperSize();
    // The paper size is in pixels, so it is turned into inches to compare with the typed lengths.
    // Each limit holds for one margin alone: on paper 8.5 inches wide, 4.25 left and 4.25 right
    // both pass here, and only MarginsFit turns down the pair.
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
    // Comes before the fit test, so the fields show the margins really being judged, also when the
    // dialog stays open.
    ShowMargins(margins);
    if (!working_.MarginsFit(margins)) {
        cStopBox box(GetWindow(), kMessageMarginsTooLarge, kPrintMessageGroup, kProgramCaptionString, -1, kBoxOk);
        box.Run();
        // Leaves before SetMargins, so a refused set reaches neither working_ nor info_, and the
        // next try falls back to the margins from before.
        return 0;
    }
    working_.SetMargins(margins[0], margins[1], margins[2], margins[3]);
    info_.Assign(working_);
    return 1;
}
