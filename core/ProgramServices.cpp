// The application's services are found behind the framework's application
// object, which the program's application object also is.
#include "core/ProgramServices.h"

#include "platform/ksscl/Application.h"

cProgramServices* ProgramServicesOf(cApplication* application)
{
    return dynamic_cast<cProgramServices*>(application);
}

const cProgramServices* ProgramServicesOf(const cApplication* application)
{
    return dynamic_cast<const cProgramServices*>(application);
}

cProgramServices* GetProgramServices()
{
    return ProgramServicesOf(GetApplication());
}
