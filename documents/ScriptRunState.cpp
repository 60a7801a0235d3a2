// The script runner's state: entering and leaving a run, and the questions
// of its mass steps.
#include "documents/ScriptRunState.h"

void cScriptRunState::BeginMassStep()
{
    if (!massConfirmed_)
        stepConfirm_ = true;
}

void cScriptRunState::EndMassStep(bool done)
{
    if (done && stepConfirm_)
        massConfirmed_ = true;
}

cScriptRun::cScriptRun(cScriptRunState& state) : state_(state)
{
    if (state_.runs_ == 0)
        state_.massConfirmed_ = false;
    ++state_.runs_;
    state_.stop_ = false;
}

// A nested run keeps its stop for the runs around it.
cScriptRun::~cScriptRun()
{
    if (--state_.runs_ != 0)
        return;
    state_.confirm_ = true;
    state_.stop_ = false;
}
