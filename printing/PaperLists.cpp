// Paper and bin lists by code.
#include "printing/PaperLists.h"

#include "core/AppServices.h"
#include "core/BaseDialog.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/String.h"
#include "printing/PrinterInfo.h"

#include <algorithm>

namespace {

// The program's name for the code, else none.
bool NameOf(int16_t group, uint16_t code, cString& name)
{
    try {
        // A code without a resource throws, which is an ordinary case here: a printer may report
        // codes the program has no name for.
        name.LoadResource(group, code, GetAppResourceModule());
    } catch (const cResourceException&) {
        return false;
    }
    // An empty name counts as none, so no blank row appears.
    return name.Length() != 0;
}

}  // namespace

void FillCodeList(cBaseDialog& dialog, uint16_t list, const std::vector<uint16_t>& codes, int16_t namesGroup,
                  uint16_t current, std::vector<uint16_t>& shown)
{
    auto* box = dynamic_cast<cComboBox*>(dialog.FindItem(list));
    // Cleared before the test for the box, so a missing list leaves no old codes behind for
    // ChosenCode.
    shown.clear();
    if (!box)
        return;
    box->ResetContent();
    for (uint16_t code : codes) {
        cString name;
        if (!NameOf(namesGroup, code, name))
            continue;
        box->AddString(name.Text());
        // Added together with its row, so row i is shown[i]. Codes 1, 4 and 99 with no name for 99
        // give the rows 1 and 4; a current code of 4 then selects row 1. The box must keep rows in
        // the order they are added.
        shown.push_back(code);
    }
    const auto at = std::find(shown.begin(), shown.end(), current);
    box->SetCurSel(at == shown.end() ? 0 : int32_t(at - shown.begin()));
    box->Enable(!shown.empty());
}

uint16_t ChosenCode(cBaseDialog& dialog, uint16_t list, const std::vector<uint16_t>& shown, uint16_t none)
{
    auto* box = dynamic_cast<cComboBox*>(dialog.FindItem(list));
    const int32_t chosen = box ? box->GetCurSel() : -1;
    // The sign is tested before the cast, since -1 as a size_t would be a huge index.
    return chosen >= 0 && size_t(chosen) < shown.size() ? shown[size_t(chosen)] : none;
}

std::vector<cPrinterDescription> FillDestinationList(cBaseDialog& dialog, uint16_t list, const cString& current)
{
    std::vector<cPrinterDescription> shown = ListDestinations();
    auto* box = dynamic_cast<cComboBox*>(dialog.FindItem(list));
    if (!box)
        return shown;
    box->ResetContent();
    int32_t selected = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The user sees the display name, but the current destination is matched by the printer's
        // own name.
        box->AddString(DestinationName(shown[i].name).Text());
        if (shown[i].name == current)
            selected = int32_t(i);
    }
    box->SetCurSel(selected);
    return shown;
}

bool ChosenDestination(cBaseDialog& dialog, uint16_t list, const std::vector<cPrinterDescription>& shown,
                       cPrinterDescription& chosen)
{
    auto* box = dynamic_cast<cComboBox*>(dialog.FindItem(list));
    const int32_t row = box ? box->GetCurSel() : -1;
    // Without a valid row, chosen keeps what the caller had in it.
    if (row < 0 || size_t(row) >= shown.size())
        return false;
    chosen = shown[size_t(row)];
    return true;
}

void TakeDestination(cPrintSetup& setup, const cPrinterDescription& destination)
{
    // Choosing the same destination again leaves its settings alone.
    if (destination.name == setup.GetDeviceName())
        return;
    // Read before SetDevice so that it can be put back when the new destination offers that paper
    // as well.
    const uint16_t paper = setup.GetPaperCode();
    setup.SetDevice(destination);
    const auto& papers = destination.paperCodes;
    if (std::find(papers.begin(), papers.end(), paper) != papers.end())
        setup.SetPaperCode(paper);
}
