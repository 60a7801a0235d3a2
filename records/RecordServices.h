// cRecordServices: record entry joins the document tree through the
// document services (DocumentServices.h): the mode document of mode 1 is
// the record entry manager, and the database document's questions about
// record entry (table view, adding, the suspension of its records around
// a copy or report, starting a new record) are answered by it; the print
// commands are printing's. The program installs it at start-up; what it
// does not provide stays its bases'. The parsed requests the document
// tree carries are read here.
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

    // The parsed requests are record entry's (ParsedRequest.h).
    uint16_t GetRequestKind(const cParsedRequest& request) override;
    uint16_t GetRequestActionCode(const cParsedRequest& request) override;
    uint16_t GetRequestActionFlag(const cParsedRequest& request) override;
    cString GetRequestFormName(const cParsedRequest& request) override;
    uint32_t GetRequestTargetField(const cParsedRequest& request) override;
    uint16_t AppliesToOpenSpec(const cParsedRequest& request) override;
    cString GetRequestActionName(const cParsedRequest& request) override;
    void DeleteRequest(cParsedRequest* request) override;
};
