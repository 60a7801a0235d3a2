// Record entry's answers to the document tree.
#include "records/RecordServices.h"

#include "documents/DatabaseDocBase.h"
#include "engine/EngineSpec.h"
#include "engine/ResultSet.h"
#include "records/ParsedRequest.h"
#include "records/RecordEditMgrDoc.h"
#include "records/RecordSetDoc.h"

namespace {

// Answers the document tree's questions about record entry by passing them to the record entry
// manager, which ManagerOf finds with a checked cast. A document of another type gives null there,
// and the callers then answer 0 or do nothing. The request readers below turn optional parts of a
// parsed request into plain values, with an empty string or 0 for a missing part.
cRecordEditMgrDoc* ManagerOf(cMeridianDoc& document)
{
    return dynamic_cast<cRecordEditMgrDoc*>(&document);
}

}  // namespace

cMeridianDoc* cRecordServices::NewModeDocument(cDatabaseMode mode, cDatabaseDocBase& database,
                                               cEngineSession& session, uint16_t viewChoice)
{
    // Modes other than record entry are left to the base class.
    if (mode != cDatabaseMode::kRecordEntry)
        return cPrintServices::NewModeDocument(mode, database, session, viewChoice);
    return new cRecordEditMgrDoc(&database, &session, viewChoice);
}

uint16_t cRecordServices::IsShowingTableView(cMeridianDoc& manager)
{
    cRecordEditMgrDoc* records = ManagerOf(manager);
    // The manager may have no record set, which counts as not showing the table.
    return records && records->GetRecordSet() && records->GetRecordSet()->IsTableViewCurrent() ? 1 : 0;
}

uint16_t cRecordServices::IsAddingRecords(cMeridianDoc& manager)
{
    cRecordEditMgrDoc* records = ManagerOf(manager);
    return records && records->GetRecordSet() && records->GetRecordSet()->IsAdding() ? 1 : 0;
}

void cRecordServices::LoadRecordEntrySpec(cMeridianDoc& manager, cRetrieveSpec* spec)
{
    cRecordEditMgrDoc* records = ManagerOf(manager);
    if (!records)
        return;
    // A null spec is a request to take the records away, not to run a retrieve.
    if (!spec) {
        records->LoadSpec(nullptr);
        return;
    }
    // A spec handed back is run as the manager's retrieve.
    records->SetRetrieveSpec(spec);
    // This call ends the spec's life, so the caller must not use or delete it afterwards.
    delete spec;
    // Comes after SetRetrieveSpec so that the reset works with the new retrieve.
    records->ResetSpec();
}

void cRecordServices::ResetRecordEntrySpec(cMeridianDoc& manager)
{
    if (cRecordEditMgrDoc* records = ManagerOf(manager))
        records->ResetSpec();
}

void cRecordServices::StartAddingRecord(cMeridianDoc& manager)
{
    if (cRecordEditMgrDoc* records = ManagerOf(manager))
        records->AddRecordInActiveView();
}

// ---- Parsed requests ------------------------------------------------------------

uint16_t cRecordServices::GetRequestKind(const cParsedRequest& request)
{
    return request.GetRequestKind();
}

uint16_t cRecordServices::GetRequestActionCode(const cParsedRequest& request)
{
    // The signed code is passed on as unsigned; -1 would arrive as 65535.
    return uint16_t(request.GetActionCode());
}

uint16_t cRecordServices::GetRequestActionFlag(const cParsedRequest& request)
{
    return request.GetActionFlag();
}

cString cRecordServices::GetRequestFormName(const cParsedRequest& request)
{
    // The name is owned by this local pointer and goes with it, so the text is returned by value.
    const std::unique_ptr<cString> name = request.GetFormName();
    return name ? *name : cString();
}

uint32_t cRecordServices::GetRequestTargetField(const cParsedRequest& request)
{
    const auto specs = request.GetFieldSpecs();
    // Only the first field spec counts, and 0 stands for no target field.
    return specs && !specs->empty() ? uint32_t(uint16_t(specs->front()->GetFieldId())) : 0;
}

uint16_t cRecordServices::AppliesToOpenSpec(const cParsedRequest& request)
{
    return request.AppliesToOpenSpec();
}

cString cRecordServices::GetRequestActionName(const cParsedRequest& request)
{
    const std::unique_ptr<cString> name = request.GetActionName();
    return name ? *name : cString();
}

void cRecordServices::DeleteRequest(cParsedRequest* request)
{
    // ParsedRequest.h is included here, so the type is complete and its destructor runs. A null
    // request is harmless.
    delete request;
}
