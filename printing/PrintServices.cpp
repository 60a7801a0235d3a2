// The document tree's print commands.
#include "printing/PrintServices.h"

#include "documents/MeridianDoc.h"
#include "platform/kssclutl/Collection.h"
#include "printing/PreviewDocument.h"
#include "printing/PrintManager.h"
#include "printing/PrinterInfo.h"

// Turns each print command into one call on a cPrintManager that lives on the stack until the
// command returns. Font choice, the end of a preview and new printer infos need no manager and are
// answered directly.
void cPrintServices::Print(cMeridianDoc& document, uint16_t ask, uint16_t showChoices)
{
    cPrintManager manager(document);
    manager.Print(ask != 0, showChoices != 0);
}

void cPrintServices::PrintSetup(cMeridianDoc& document)
{
    cPrintManager manager(document);
    manager.PrintSetup();
}

uint16_t cPrintServices::ChooseFont(cMeridianDoc* document, cFontDescChooser& chooser)
{
    // Without a document the chooser is run with a null printer info.
    return ChooseWithPrinterFonts(document ? document->GetPrinterInfo() : nullptr, chooser);
}

void cPrintServices::PageSetup(cMeridianDoc& document)
{
    cPrintManager manager(document);
    manager.PageSetup();
}

// The commands the caller keeps enabled come as keyed objects.
void cPrintServices::PrintPreview(cMeridianDoc& document, cCollection<cObject>* extraCommands)
{
    std::vector<uint16_t> commands;
    // A null collection adds no commands, and entries that are not keyed objects are skipped.
    for (int32_t i = 0; extraCommands && i < extraCommands->Count(); ++i)
        if (auto* command = dynamic_cast<cKeyedObject*>(extraCommands->At(i)))
            commands.push_back(uint16_t(command->key));
    cPrintManager manager(document);
    manager.Preview(commands);
}

void cPrintServices::EndPreview(cMeridianDoc& preview, uint16_t endCode)
{
    // A document of another type is left alone.
    if (auto* shown = dynamic_cast<cPreviewDocument*>(&preview))
        shown->SetEndCode(endCode);
}

cObject* cPrintServices::NewPrinterInfo(cPrinterInfo*& info)
{
    // Both results point to the same new object, which is not kept here.
    info = new cPrinterInfo;
    return info;
}
