// cPrintServices: the print commands of every document reach a print
// manager made for the document for one call (the document services of
// DocumentServices.h). Print asks with the print dialog and offers the
// view's print choices when the command says so.
#pragma once

#include "documents/DocumentServices.h"

class cPrintServices : public cDocumentServices {
public:
    void Print(cMeridianDoc& document, uint16_t ask, uint16_t showChoices) override;
    void PrintSetup(cMeridianDoc& document) override;
};
