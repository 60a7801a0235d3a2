// cScriptRunState: what the database document's script runner keeps between
// its steps and across nested runs: how many runs are in progress, the stop
// asked for, and the flags that tell the mass operations whether a step asks
// its usual questions. A run holds a cScriptRun for its time; that guard is
// the only way in and out of a run, so a run that a step throws out of is
// left exactly as one that returns.
//
// Run states and the operations that move them (d: the nesting depth):
//   idle (no run, depth 0)  --cScriptRun (RunScript)--> running, depth 0
//                             (stop clear, no mass step asked yet)
//   running, depth d below kScriptNestingLimit
//                           --cScriptRun (RunScript of a saved script that a
//                             step names, RunSavedScript)--> running, depth d+1
//                             (stop clear)
//   running                 --Stop (RunStep: a stop key, an unreadable last
//                             step, a result that ends the run)--> stopping:
//                             the run ends after the current step
//   running, depth d+1      --~cScriptRun--> running, depth d (a stop asked
//                             for stays and ends the run at depth d too)
//   running, depth 0        --~cScriptRun--> idle (confirm set, stop clear)
//
// Invariants:
//   1. Only cScriptRun changes the number of runs: IsRunning is 1 exactly
//      while a guard lives, and the nesting depth is the number of guards
//      alive around the innermost one.
//   2. A step begins with BeginStep: the first step of a run asks its
//      questions while confirm is set, a later one only as 3 says.
//   3. In one outermost run, nested runs included, every mass update or
//      mass delete step asks its questions until one that asked has ended
//      done (BeginMassStep, EndMassStep).
//   4. Confirm is cleared when a step hands its request to a mode
//      (ClearConfirm, also for a request runner called outside a run) and
//      set again only when an outermost run ends.
//
// After a failure:
//   - A step that throws: each guard the exception passes leaves its run as
//     above, so no run, depth or cleared confirm outlives the outermost run;
//     the step and mass flags stay as the last step set them, as after a
//     return, and the next run sets them again before they are read.
//   - A run refused (no session, no scripts right) makes no guard and
//     changes nothing; a saved script nested deeper than kScriptNestingLimit
//     makes none either: RunSavedScript answers kStepTooDeep and the run
//     around it ends.
#pragma once

#include <cstdint>

class cScriptRunState {
public:
    // What the mass operations read.
    uint16_t IsRunning() const { return runs_ ? 1 : 0; }
    uint16_t GetNestingDepth() const { return runs_ ? uint16_t(runs_ - 1) : 0; }
    uint16_t GetConfirm() const { return confirm_ ? 1 : 0; }
    uint16_t GetStepConfirm() const { return stepConfirm_ ? 1 : 0; }

    // The runner's steps.
    bool IsStopping() const { return stop_; }
    void Stop() { stop_ = true; }
    // Item `item` of the run's script begins.
    void BeginStep(uint16_t item) { stepConfirm_ = item == 0 && confirm_; }
    void ClearConfirm() { confirm_ = false; }
    // Around a mass update or mass delete step; `done`: it succeeded.
    void BeginMassStep();
    void EndMassStep(bool done);

private:
    friend class cScriptRun;

    uint16_t runs_ = 0;
    bool stop_ = false;
    bool confirm_ = true;
    bool stepConfirm_ = true;
    // A mass step asked its questions in the current outermost run.
    bool massConfirmed_ = false;
};

// One run of a script, from its first step to its end.
class cScriptRun {
public:
    explicit cScriptRun(cScriptRunState& state);
    ~cScriptRun();
    cScriptRun(const cScriptRun&) = delete;
    cScriptRun& operator=(const cScriptRun&) = delete;

private:
    cScriptRunState& state_;
};
