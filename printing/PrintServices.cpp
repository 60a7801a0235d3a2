// The document tree's print commands.
#include "printing/PrintServices.h"

#include "printing/PrintManager.h"
#include "printing/PrinterInfo.h"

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

void cPrintServices::PageSetup(cMeridianDoc& document)
{
    cPrintManager manager(document);
    manager.PageSetup();
}

cObject* cPrintServices::NewPrinterInfo(cPrinterInfo*& info)
{
    info = new cPrinterInfo;
    return info;
}
