#include "platform/ksutil/Task.h"

uint16_t UtilEnterTask()
{
    return 1;
}

void UtilLeaveTask() {}

void UtilExitTask() {}
