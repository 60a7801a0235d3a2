// The help stub.
#include "platform/ksscl/Help.h"

// Records the latest help context and mode and always reports success.
uint16_t cHelp::Help(uint32_t context, uint16_t mode)
{
    lastContext_ = context;
    lastMode_ = mode;
    return 1;
}

uint16_t cHelp::ShowContext(uint32_t context)
{
    return Help(context, 0);
}
