// The base class's answers: what the document tree finds of a room that is
// not there.
#include "documents/DocumentServices.h"

#include "app/MessageException.h"
#include "documents/Constants.h"

namespace {

cDocumentServices baseServices;
cDocumentServices* installed = nullptr;

}  // namespace

cDocumentServices& DocumentServices()
{
    return installed ? *installed : baseServices;
}

cDocumentServices* SetDocumentServices(cDocumentServices* services)
{
    cDocumentServices* previous = installed;
    installed = services;
    return previous;
}

void ThrowNotAvailable()
{
    throw cMessageException(kMessageNotAvailable);
}

void cDocumentServices::PageSetup(cMeridianDoc&)
{
    ThrowNotAvailable();
}

void cDocumentServices::PrintPreview(cMeridianDoc&, cCollection<cObject>*)
{
    ThrowNotAvailable();
}

void cDocumentServices::Print(cMeridianDoc&, uint16_t, uint16_t)
{
    ThrowNotAvailable();
}

void cDocumentServices::PrintSetup(cMeridianDoc&)
{
    ThrowNotAvailable();
}






cSortSpecDlg* cDocumentServices::NewSortDialog(cRetrieveMgrDoc&, cSortSpec*)
{
    ThrowNotAvailable();
}

cTableViewInfo* cDocumentServices::NewTableViewInfo()
{
    ThrowNotAvailable();
}

cTableColumnList* cDocumentServices::NewTableColumnList(int32_t)
{
    ThrowNotAvailable();
}
