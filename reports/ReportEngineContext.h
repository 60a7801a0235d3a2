// cReportEngineContext: keeps the engine in report state for as long as it
// lives: derived mode on, the derived definitions open. The second state
// byte tells the engine that the first pre-report record was taken. Its
// end puts derived mode off and closes the definitions, also when the run
// that made it fails.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"

#include <array>
#include <cstdint>

class cReportEngineContext {
public:
    explicit cReportEngineContext(eng::SessionNumber session);
    ~cReportEngineContext();
    cReportEngineContext(const cReportEngineContext&) = delete;
    cReportEngineContext& operator=(const cReportEngineContext&) = delete;

    void SetPrereportStarted(bool started);
    bool IsPrereportStarted() const { return state_[1] != 0; }

private:
    eng::SessionNumber session_;
    std::array<uint8_t, 2> state_{1, 0};
};
