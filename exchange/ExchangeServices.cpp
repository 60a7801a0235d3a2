// The exchange room's answers to the document tree.
#include "exchange/ExchangeServices.h"

#include "exchange/Thermometer.h"
#include "exchange/CopyDatabase.h"
#include "exchange/ExportDlg.h"
#include "exchange/ImportMgr.h"

// Forwards the document tree's import, export and copy calls to this room's managers, returning
// their results unchanged, and makes and steps the copy's progress dialog.
uint16_t cExchangeServices::ImportData(cDatabaseDocBase& database, uint16_t newDatabase)
{
    return exchange::cImportMgr::Run(database, newDatabase);
}

uint16_t cExchangeServices::ExportData(cDatabaseDocBase& database, cEngineSession& session, const char* savedExport)
{
    return exchange::RunExportCommand(database, session, savedExport);
}

uint16_t cExchangeServices::CopyDatabase(cDatabaseDocBase& database, cEngineSession& session)
{
    return exchange::RunCopyCommand(database, session);
}

cStatusDialog* cExchangeServices::NewCopyStatusDialog(cWindow* owner)
{
    return new exchange::cCopyStatusDlg(owner);
}

void cExchangeServices::StepCopyStatus(cStatusDialog& dialog, int16_t phase)
{
    // The dialog comes back through its base type, so the cast finds the class NewCopyStatusDialog
    // made; a dialog of another class is left unstepped.
    if (auto* status = dynamic_cast<exchange::cCopyStatusDlg*>(&dialog))
        status->Step(phase);
}
