// A protected block of the documents: the work runs, and an exception that
// leaves it is shown through the central reporter, which passes on the ones
// that must reach an outer handler.
#pragma once

#include "app/ErrorReporter.h"

// True when the work ended without an exception.
template <class Work>
bool RunProtected(Work&& work)
{
    try {
        work();
        return true;
    } catch (const cExceptionObject& failure) {
        ReportException(failure);
        return false;
    }
}
