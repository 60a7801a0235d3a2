// A protected block of the documents: the work runs, and an exception of
// the class caught (by default any exception) that leaves it is shown
// through the central reporter, which passes on the ones that must reach an
// outer handler. Exceptions of other classes pass untouched.
#pragma once

#include "core/ErrorReporter.h"
#include "platform/kssel/CatchFrame.h"

// True when the work ended without an exception.
template <class Caught = cExceptionObject, class Work>
bool RunProtected(Work&& work)
{
    try {
        cCatchFrame frame;
        work();
        return true;
    } catch (const Caught& failure) {
        ReportException(failure);
        return false;
    }
}

// Runs the work again after each reported failure, at most `attempts`
// times in all; true once it ended without an exception.
template <class Caught = cExceptionObject, class Work>
bool RunWithRetries(int attempts, Work&& work)
{
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (RunProtected<Caught>(work))
            return true;
    return false;
}
