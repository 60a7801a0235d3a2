/*
 * Keeps one reporter pointer for the program and either calls it or rethrows.
 */
#include "app/ViewFailure.h"

namespace {
cViewFailureReporter reporter = nullptr;
}

void SetViewFailureReporter(cViewFailureReporter newReporter)
{
    reporter = newReporter;
}

void ReportViewFailure(const cException& exception)
{
    if (!reporter)
        throw;
    reporter(exception);
}
