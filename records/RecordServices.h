// cRecordServices: record entry joins the document tree through the
// document services (DocumentServices.h): the mode document of mode 1 is
// the record entry manager, and the database document's questions about
// record entry (table view, adding, the suspension of its records around
// a copy or report, starting a new record) are answered by it; the print
// commands are printing's. The program installs it at start-up; what it
// does not provide stays its bases'.
#pragma once

#include "printing/PrintServices.h"

class cRecordServices : public cPrintServices {
public:
    cMeridianDoc* NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database, cEngineSession& session,
                                  uint16_t viewChoice) override;
    uint16_t IsShowingTableView(cMeridianDoc& manager) override;
    uint16_t IsAddingRecords(cMeridianDoc& manager) override;
    // The records are taken away (none); a suspension keeps no spec, so
    // record entry comes back by running its retrieve again.
    void LoadRecordEntrySpec(cMeridianDoc& manager, cRetrieveSpec* spec) override;
    void ResetRecordEntrySpec(cMeridianDoc& manager) override;
    void StartAddingRecord(cMeridianDoc& manager) override;
};
