// The query room's document services.
#include "query/QueryServices.h"

#include "documents/RetrieveMgrDoc.h"
#include "engine/EngineSpec.h"
#include "query/RetSortDoc.h"

cMeridianDoc* cQueryServices::NewSpecDocument(cRetrieveMgrDoc& manager)
{
    return new cRetSortDoc(&manager, manager.GetSession());
}

void cQueryServices::LoadSpecDocument(cMeridianDoc& document, cRetrieveSpec* spec)
{
    auto* retrieve = dynamic_cast<cRetSortDoc*>(&document);
    if (retrieve && spec)
        retrieve->CopySpecFrom(*spec);
}

cRetrieveSpec* cQueryServices::GetSpecDocumentRetrieveSpec(cMeridianDoc& document)
{
    auto* retrieve = dynamic_cast<cRetSortDoc*>(&document);
    return retrieve ? retrieve->GetRetrieveSpec() : nullptr;
}
