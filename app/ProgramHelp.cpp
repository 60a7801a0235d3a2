// The program's help object until the help topics exist.
#include "app/ProgramHelp.h"

uint16_t cProgramHelp::Help(uint32_t context, uint16_t mode)
{
    cHelp::Help(context, mode);
    if (sayNotAvailable_)
        sayNotAvailable_();
    return 1;
}
