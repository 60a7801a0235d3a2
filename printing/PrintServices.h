// cPrintServices: the print commands of every document reach a print
// manager made for the document for one call (the document services of
// DocumentServices.h). Print asks with the print dialog and offers the
// view's print choices when the command says so; the preview shows the
// document's pages (PreviewDocument.h), and ends when the database closes
// under it. While they live, the print dialog is the program's own
// (PrintJobDialog.h).
#pragma once

#include "layout/LayoutServices.h"
#include "printing/PrintJobDialog.h"

// Over the layout objects' services, which answer the layouts a print
// draws.
class cPrintServices : public cLayoutDocumentServices {
public:
    void Print(cMeridianDoc& document, uint16_t ask, uint16_t showChoices) override;
    void PrintSetup(cMeridianDoc& document) override;
    uint16_t ChooseFont(cMeridianDoc* document, cFontDescChooser& chooser) override;
    void PageSetup(cMeridianDoc& document) override;
    void PrintPreview(cMeridianDoc& document, cCollection<cObject>* extraCommands) override;
    void EndPreview(cMeridianDoc& preview, uint16_t endCode) override;
    cObject* NewPrinterInfo(cPrinterInfo*& info) override;

private:
    cTemplatePrintDialogs dialogs_;
};
