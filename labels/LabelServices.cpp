// The document services with mailing labels.
#include "labels/LabelServices.h"

#include "labels/LabelMgrDoc.h"

cLabelServices::cLabelServices()
{
    RegisterLabelManagers();
}
