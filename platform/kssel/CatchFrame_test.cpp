/*
 * Drives throws, passes, rethrows, replacements and the reserve through nested try blocks, and
 * checks which clause runs, in what order objects are destroyed, and when a call returns instead
 * of throwing. A small error hierarchy carries a code that tells which exception arrived, and
 * tracked objects write to a shared event list as they die. The tests share their thread's
 * exception state, so the list is cleared before use and the fixture puts the unexpected handler
 * back. Cases that end the process run as death tests, each in a new thread.
 */
#include "platform/kssel/CatchFrame.h"

#include "platform/kssel/TaskExceptionState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Child and Sibling derive from Base, Grandchild from Child and GreatGrandchild from Grandchild,
// while Other hangs directly from the root. The code is copied with the object when it is thrown.
class cBaseError : public cExceptionClass<cBaseError, cExceptionObject> {
public:
    explicit cBaseError(int code = 0) : code(code) {}
    int code;
};
class cChildError : public cExceptionClass<cChildError, cBaseError> {
    using cExceptionClass::cExceptionClass;
};
class cGrandchildError : public cExceptionClass<cGrandchildError, cChildError> {
    using cExceptionClass::cExceptionClass;
};
class cGreatGrandchildError : public cExceptionClass<cGreatGrandchildError, cGrandchildError> {
    using cExceptionClass::cExceptionClass;
};
class cSiblingError : public cExceptionClass<cSiblingError, cBaseError> {
    using cExceptionClass::cExceptionClass;
};
class cOtherError : public cExceptionClass<cOtherError, cExceptionObject> {};

std::vector<std::string> events;

class cTracked {
public:
    explicit cTracked(std::string name) : name(std::move(name)) {}
    virtual ~cTracked() { events.push_back(name); }
    std::string name;
};

// The base stores the name with " first level" added, and this destructor runs before the base's.
// An object named "twice" records "twice first level, second level", then "twice first level".
class cTrackedTwice : public cTracked {
public:
    explicit cTrackedTwice(const std::string& name) : cTracked(name + " first level") {}
    ~cTrackedTwice() override { events.push_back(name + ", second level"); }
};

// Its first level is finished when its second level throws.
class cHalfBuilt : public cTracked {
public:
    // The constructor does not complete, so ~cHalfBuilt does not run; the finished cTracked part
    // is still destroyed and records "half first level".
    cHalfBuilt() : cTracked("half first level") { ThrowException(cChildError()); }
    ~cHalfBuilt() override { events.push_back("half second level"); }
};

int unexpectedCalls = 0;
// Returning from here is what lets a rejected throw return to its caller; DefaultUnexpected would
// end the process.
void CountUnexpected()
{
    ++unexpectedCalls;
}

// Installs a counting unexpected handler for the time of a test.
class ExceptionSpecs : public ::testing::Test {
protected:
    void SetUp() override
    {
        unexpectedCalls = 0;
        // The handler belongs to the thread's state, which outlives the test, so the old one is
        // kept for TearDown to put back.
        previous = SetUnexpectedHandler(CountUnexpected);
    }
    void TearDown() override { SetUnexpectedHandler(previous); }
    cExceptionHandler previous = nullptr;
};

// The clause an exception reaches: an inner block that takes cChildError,
// inside an outer one that takes cBaseError and then any exception.
std::string ClauseTaking(const std::function<void()>& thrower)
{
    try {
        cCatchFrame outer;
        try {
            cCatchFrame inner;
            thrower();
        } catch (const cChildError&) {
            return "inner child clause";
        }
    } catch (const cBaseError&) {
        return "outer base clause";
    } catch (const cExceptionObject&) {
        return "outer catch-all";
    }
    return "nothing thrown";
}

TEST(CatchClauses, TakeTheirClassAndDerivedClassesButNotSiblings)
{
    struct Case {
        const char* thrown;
        std::function<void()> thrower;
        const char* clause;
    } cases[] = {
        {"its class", [] { ThrowException(cChildError()); }, "inner child clause"},
        {"a class three levels below", [] { ThrowException(cGreatGrandchildError()); }, "inner child clause"},
        {"a sibling", [] { ThrowException(cSiblingError()); }, "outer base clause"},
        {"the base", [] { ThrowException(cBaseError()); }, "outer base clause"},
        {"an unrelated class", [] { ThrowException(cOtherError()); }, "outer catch-all"},
        {"a derived object through a base reference",
         [] {
             // ThrowException raises through a virtual call, so the copy thrown is a
             // cGrandchildError. A plain throw of root would copy just the cExceptionObject part
             // and land in the outer catch-all.
             const cGrandchildError grandchild;
             const cExceptionObject& root = grandchild;
             ThrowException(root);
         },
         "inner child clause"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClauseTaking(c.thrower), c.clause) << c.thrown;
}

TEST(CatchClauses, ClassTestsFollowTheParentChain)
{
    const cBaseError base;
    const cChildError child;
    const cGreatGrandchildError greatGrandchild;
    const cSiblingError sibling;
    const cOtherError other;
    // For cBaseError against greatGrandchild the walk goes GreatGrandchild, Grandchild, Child,
    // Base and matches at the fourth descriptor; for cChildError against sibling it goes Sibling,
    // Base, root and ends with 0.
    struct Case {
        const cClassDescriptor* clause;
        const cExceptionObject& exception;
        uint16_t expected;
    } cases[] = {
        {cChildError::ClassDescriptor(), child, 1},
        {cBaseError::ClassDescriptor(), greatGrandchild, 1},
        {cExceptionObject::ClassDescriptor(), other, 1},
        {cChildError::ClassDescriptor(), sibling, 0},
        {cChildError::ClassDescriptor(), base, 0},
        {cBaseError::ClassDescriptor(), other, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKindOf(c.clause, c.exception), c.expected) << c.exception.GetClass()->size;
    EXPECT_EQ(IsAncestor(cBaseError::ClassDescriptor(), nullptr), 0);
}

TEST(PassException, SendsTheExceptionToTheNextOuterBlockAfterUnwindingBetween)
{
    events.clear();
    try {
        cCatchFrame outer;
        cTracked between("between");
        try {
            cCatchFrame inner;
            cTracked inside("inside");
            ThrowException(cSiblingError(7));
        } catch (const cExceptionObject& e) {
            events.push_back("inner clause");
            // A sibling is not a child, so PassException throws out of this clause; neither "inner
            // handler" nor "after the inner block" is recorded.
            if (!IsKindOf(cChildError::ClassDescriptor(), e))
                PassException();
            AcceptException();
            events.push_back("inner handler");
        }
        events.push_back("after the inner block");
    } catch (const cSiblingError& e) {
        events.push_back("outer clause " + std::to_string(e.code));
    }
    EXPECT_THAT(events, ::testing::ElementsAre("inside", "inner clause", "between", "outer clause 7"));
}

TEST(RethrowException, SendsOnTheSameObject)
{
    const cExceptionObject* taken = nullptr;
    const cExceptionObject* reached = nullptr;
    int code = 0;
    try {
        cCatchFrame outer;
        try {
            cCatchFrame inner;
            ThrowException(cGrandchildError(5));
        } catch (const cChildError& e) {
            AcceptException();
            // Kept for its address alone: the outer clause must see the same one, which shows the
            // rethrow made no new copy. The code is read inside that clause, while the object is
            // alive.
            taken = &e;
            RethrowException();
        }
    } catch (const cBaseError& e) {
        reached = &e;
        code = e.code;
    }
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(reached, taken);
    EXPECT_EQ(code, 5);
}

// The code of the exception that reaches an outer block when an inner block
// throws cChildError(code) and its clause runs `clause`; 0 when none does.
int CodeReachingOuter(int code, void (*clause)())
{
    try {
        cCatchFrame outer;
        try {
            cCatchFrame inner;
            ThrowException(cChildError(code));
        } catch (const cChildError&) {
            clause();
        }
    } catch (const cBaseError& e) {
        return e.code;
    }
    return 0;
}

TEST(RethrowException, ThrowsTheReplacementOnlyForTheClauseThatMadeIt)
{
    // ReplaceCaught ties the replacement to the exception being handled. RethrowException finds
    // the same one current and throws the copy, so 2 arrives in place of 1.
    EXPECT_EQ(CodeReachingOuter(1,
                                [] {
                                    AcceptAnyException();
                                    ReplaceCaught(cSiblingError(2));
                                    RethrowException();
                                }),
              2);
    // A replacement made in a clause that then ended normally is stale.
    EXPECT_EQ(CodeReachingOuter(3, [] { ReplaceCaught(cSiblingError(4)); }), 0);
    // The replacement from the clause for 3 is still stored here, but it belongs to another
    // exception. RethrowException compares the two, sends on 5 itself and drops the stored pair.
    EXPECT_EQ(CodeReachingOuter(5, [] { RethrowException(); }), 5);
}

TEST(Unwinding, DestroysTheFinishedObjectsNewestFirstExactlyOnce)
{
    events.clear();
    try {
        cCatchFrame frame;
        cTracked first("first");
        cTrackedTwice twice("twice");
        { cTracked gone("gone early"); }
        cTracked last("last");
        cHalfBuilt half;
        events.push_back("not reached");
    } catch (const cChildError&) {
        events.push_back("clause");
    }
    EXPECT_THAT(events, ::testing::ElementsAre("gone early", "half first level", "last", "twice first level, second level",
                                               "twice first level", "first", "clause"));
}

TEST_F(ExceptionSpecs, RejectedExceptionsGoToTheUnexpectedHandlerAndTheThrowReturns)
{
    struct Case {
        const char* name;
        const cClassDescriptor* admitted;  // none: the marker admits nothing
        std::function<void()> thrower;
        bool thrown;
    } cases[] = {
        {"derived from the admitted class", cBaseError::ClassDescriptor(),
         [] { ThrowException(cGreatGrandchildError()); }, true},
        {"the admitted class", cChildError::ClassDescriptor(), [] { ThrowException(cChildError()); }, true},
        {"a sibling of the admitted class", cChildError::ClassDescriptor(), [] { ThrowException(cSiblingError()); },
         false},
        {"a marker that admits nothing", nullptr, [] { ThrowException(cChildError()); }, false},
    };
    for (const Case& c : cases) {
        unexpectedCalls = 0;
        bool thrown = false;
        bool returned = false;
        try {
            cCatchFrame frame;
            // Made after the frame, the marker lies in the region the throw checks; declared
            // before it, it would be skipped.
            cExceptionSpec spec(c.admitted);
            c.thrower();
            returned = true;
        } catch (const cExceptionObject&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.thrown) << c.name;
        EXPECT_EQ(returned, !c.thrown) << c.name;
        EXPECT_EQ(unexpectedCalls, c.thrown ? 0 : 1) << c.name;
    }
}

TEST_F(ExceptionSpecs, MarkersOutsideTheCurrentBlockAreNotConsulted)
{
    // Already on the chain when the frame opens, so the frame's markersBelow points at it and the
    // check stops before asking it.
    cExceptionSpec admitsNothing;
    bool caught = false;
    try {
        cCatchFrame frame;
        ThrowException(cChildError());
    } catch (const cChildError&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(unexpectedCalls, 0);
    // With the block closed the root frame is current again. Its region takes in every marker open
    // in the thread, so the same class is now refused.
    EXPECT_EQ(CheckExceptionSpecs(CurrentCatchFrame(), cChildError::ClassDescriptor()), 0);
}

TEST_F(ExceptionSpecs, RethrowAndPassAskTheMarkersOfTheEnclosingBlock)
{
    int returns = 0;
    bool reachedOuter = false;
    try {
        cCatchFrame outer;
        // When the inner clause runs, inner is closed and outer is current, so this marker decides
        // there. The first throw is not checked against it, since it was made before inner opened.
        cExceptionSpec onlyChildren(cChildError::ClassDescriptor());
        try {
            cCatchFrame inner;
            ThrowException(cSiblingError());
        } catch (const cExceptionObject&) {
            // The marker refuses the sibling, CountUnexpected returns, and so does this call. The
            // clause is still handling the exception, so PassException can try it again and is
            // refused the same way.
            RethrowException();
            ++returns;
            PassException();
            ++returns;
        }
    } catch (...) {
        reachedOuter = true;
    }
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(unexpectedCalls, 2);
    EXPECT_FALSE(reachedOuter);
}

TEST(Reserve, KeepsTheFirstExceptionToThrowItOnceLater)
{
    int finishedSteps = 0;
    // All three are caught as cBaseError, but only step 1 fills the empty reserve; steps 2 and 3
    // find it full and change nothing.
    for (int step = 1; step <= 3; ++step) {
        try {
            cCatchFrame frame;
            ThrowException(cGrandchildError(step));
        } catch (const cBaseError& e) {
            SaveReserveException(e);
        }
        ++finishedSteps;
    }
    EXPECT_EQ(finishedSteps, 3);

    int code = 0;
    const cClassDescriptor* thrownClass = nullptr;
    try {
        cCatchFrame frame;
        ThrowReserveException();
    } catch (const cBaseError& e) {
        code = e.code;
        thrownClass = e.GetClass();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(thrownClass, cGrandchildError::ClassDescriptor());
    EXPECT_NO_THROW(ThrowReserveException());

    // Once thrown, the reserve keeps the next one again.
    SaveReserveException(cSiblingError(9));
    EXPECT_THROW(ThrowReserveException(), cSiblingError);
}

// --- Exceptions with nowhere to go. Each runs in a task (thread) of its own,
// with no clause anywhere above it.

void Announce()
{
    std::fputs("terminate handler ran\n", stderr);
}

// Handlers are per thread, so Announce has to be installed inside the new thread. In the death
// test's cases the body ends the process, so the join does not come back.
void InNewTask(bool announce, void (*body)())
{
    std::thread([=] {
        if (announce)
            SetTerminateHandler(Announce);
        body();
    }).join();
}

TEST(NowhereToGoDeathTest, EndsTheTaskWithExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        bool announce;
        void (*body)();
        const char* output;
    } cases[] = {
        {"uncaught, default handler", false, [] { ThrowException(cChildError()); }, "^$"},
        {"uncaught, the task's handler", true, [] { ThrowException(cChildError()); }, "^terminate handler ran\n$"},
        {"uncaught from an inner block", true,
         [] {
             try {
                 cCatchFrame frame;
                 ThrowException(cSiblingError());
             } catch (const cChildError&) {
             }
         },
         "^terminate handler ran\n$"},
        {"rejected, default unexpected handler", true,
         [] {
             cExceptionSpec admitsNothing;
             ThrowException(cChildError());
         },
         "^terminate handler ran\n$"},
        {"rethrow with nothing taken", true, [] { RethrowException(); }, "^$"},
    };
    // Announce is installed for the rethrow with nothing taken, yet no output is expected: SendOn
    // ends the process without calling a handler. In the other announced cases the text appears
    // and the exit code is still 1, because Terminate exits after the handler returns.
    for (const Case& c : cases)
        EXPECT_EXIT(InNewTask(c.announce, c.body), ::testing::ExitedWithCode(1), c.output) << c.name;
}

}  // namespace
