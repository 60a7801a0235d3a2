// The protected block the document tree wraps around work whose framework
// exceptions are shown and then forgotten: the central reporter shows the
// exception (and passes on what it must), the work ends, and the caller
// goes on. Exceptions of other kinds pass untouched.
#pragma once

#include "app/ErrorReporter.h"
#include "framework/kssel/CatchFrame.h"
#include "platform/ksscl/kssclutl/Exception.h"

// True when the work ran to its end; false after a reported exception.
template <class Work>
bool RunReported(Work&& work)
{
    try {
        cCatchFrame frame;
        work();
        return true;
    } catch (const cException& e) {
        ReportException(e);
        return false;
    }
}
