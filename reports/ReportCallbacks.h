// cReportHandlerScope: puts a receiver of the engine's report callbacks on
// top of its session's stack for as long as the scope lives. A report view,
// a layout check made on the stack while a view is shown, and a derived
// column set all take the callbacks this way: the session always forwards
// to the newest receiver alive, and a receiver that goes, in any order and
// also when its maker fails, is never called again.
#pragma once

#include <cstdint>

class cEngineSession;
class cReportHandler;

class cReportHandlerScope {
public:
    cReportHandlerScope(cEngineSession& session, cReportHandler& handler);
    ~cReportHandlerScope();
    cReportHandlerScope(const cReportHandlerScope&) = delete;
    cReportHandlerScope& operator=(const cReportHandlerScope&) = delete;

    // How many receivers the session has on its stack.
    static int32_t Depth(const cEngineSession& session);

private:
    cEngineSession& session_;
    cReportHandler& handler_;
};
