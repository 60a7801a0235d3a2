// The script runner's state on its own: nested runs and how each leaves,
// by return or by exception, the stop that an inner run passes out, and
// which steps ask their questions.
#include "documents/ScriptRunState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

// The first two tests compare whole snapshots: Of gathers running, depth, confirm and stopping
// into one Seen, so a mismatch prints all four together. The other two follow the answer of
// GetStepConfirm from step to step. Runs are opened as guards inside braces, since a run ends only
// when its guard is destroyed, while the state is declared first and outlives them.
struct Seen {
    uint16_t running;
    uint16_t depth;
    uint16_t confirm;
    bool stopping;

    bool operator==(const Seen&) const = default;
};

Seen Of(const cScriptRunState& state)
{
    return {state.IsRunning(), state.GetNestingDepth(), state.GetConfirm(), state.IsStopping()};
}

void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << "running " << seen.running << ", depth " << seen.depth << ", confirm " << seen.confirm
         << (seen.stopping ? ", stopping" : "");
}

TEST(ScriptRunState, NestedRunsCountTheirDepthAndOnlyTheOutermostEndPutsConfirmBack)
{
    cScriptRunState state;
    EXPECT_EQ(Of(state), (Seen{0, 0, 1, false}));
    {
        const cScriptRun outer(state);
        state.ClearConfirm();
        EXPECT_EQ(Of(state), (Seen{1, 0, 0, false}));
        {
            const cScriptRun inner(state);
            EXPECT_EQ(Of(state), (Seen{1, 1, 0, false}));
            // The inner guard's end takes the count from 2 to 1 and returns early, which leaves
            // both this stop and the cleared confirm in place.
            state.Stop();
        }
        EXPECT_EQ(Of(state), (Seen{1, 0, 0, true})) << "the inner stop ends the outer run too";
        {
            const cScriptRun again(state);
            EXPECT_EQ(Of(state), (Seen{1, 1, 0, false})) << "a run starts unstopped";
        }
    }
    EXPECT_EQ(Of(state), (Seen{0, 0, 1, false}));
}

TEST(ScriptRunState, ARunThrownOutOfLeavesAsOneThatReturns)
{
    cScriptRunState state;
    try {
        const cScriptRun outer(state);
        state.ClearConfirm();
        const cScriptRun inner(state);
        state.Stop();
        // Unwinding destroys inner before outer: the count goes 2, 1, 0, and only the last step
        // sets confirm and clears the stop.
        throw std::runtime_error("step");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Of(state), (Seen{0, 0, 1, false}));
}

TEST(ScriptRunState, OnlyTheFirstStepAsksAndOnlyWhileConfirmIsSet)
{
    cScriptRunState state;
    const cScriptRun run(state);
    struct Case {
        uint16_t item;
        bool clearFirst;
        uint16_t asks;
    } cases[] = {{0, false, 1}, {1, false, 0}, {0, true, 0}, {1, true, 0}};
    // The cases share one run, and nothing inside it sets confirm again, so those that clear it
    // have to come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.clearFirst ? ", confirm cleared" : ""));
        if (c.clearFirst)
            state.ClearConfirm();
        state.BeginStep(c.item);
        EXPECT_EQ(state.GetStepConfirm(), c.asks);
    }
}

// A mass step that does not end done leaves the next one asking; one that
// asked and ended done silences the later ones until the outermost run ends.
TEST(ScriptRunState, MassStepsAskUntilOneThatAskedIsDoneInTheOutermostRun)
{
    cScriptRunState state;
    const auto massStep = [&](bool done) {
        // Item 1 turns the step flag off, so a 1 read below can only come from BeginMassStep.
        state.BeginStep(1);
        state.BeginMassStep();
        const uint16_t asked = state.GetStepConfirm();
        state.EndMassStep(done);
        return asked;
    };
    {
        const cScriptRun outer(state);
        EXPECT_EQ(massStep(false), 1);
        {
            const cScriptRun inner(state);
            EXPECT_EQ(massStep(true), 1);
            EXPECT_EQ(massStep(true), 0);
        }
        EXPECT_EQ(massStep(true), 0) << "a nested run's question counts for the run around it";
        const cScriptRun inner(state);
        EXPECT_EQ(massStep(true), 0) << "and for the runs nested after it";
    }
    // The count is back at 0 here, so this guard clears the mass flag that the nested guards left
    // alone.
    const cScriptRun next(state);
    EXPECT_EQ(massStep(true), 1);
}

}  // namespace
