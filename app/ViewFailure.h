// The framework exceptions that the application core's own views catch
// while they draw go to one reporter, which the application installs (the
// central reporter). Without a reporter the exception passes on to the
// caller, so that no failure is dropped unseen.
#pragma once

class cException;

using cViewFailureReporter = void (*)(const cException& exception);

void SetViewFailureReporter(cViewFailureReporter reporter);

// Call only from inside a catch clause of the exception.
void ReportViewFailure(const cException& exception);
