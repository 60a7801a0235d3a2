// The engine's report state for the life of a report run.
#include "reports/ReportEngineContext.h"

#include "platform/ksdbeng/Engine.h"

// Switches the session's derived mode on before opening the derived definitions, and the
// destructor undoes both in the same order. When the opening fails, the mode and state_ go back to
// {0, 0}.
cReportEngineContext::cReportEngineContext(eng::SessionNumber session) : session_(session)
{
    eng::EngSetDerivedMode(session_, state_);
    if (eng::EngBeginDerived(session_) != 0) {
        eng::EngSetDerivedMode(session_, {0, 0});
        state_ = {0, 0};
    }
}

cReportEngineContext::~cReportEngineContext()
{
    eng::EngSetDerivedMode(session_, {0, 0});
    eng::EngEndDerived(session_);
}

void cReportEngineContext::SetPrereportStarted(bool started)
{
    state_[1] = started ? 1 : 0;
    eng::EngSetDerivedMode(session_, state_);
}
