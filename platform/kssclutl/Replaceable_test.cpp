/*
 * Checks installing, reading and putting back a service, both by hand and through the scope guard.
 * The Service tests that go through the guard or the standard share one global slot and a call
 * counter, so each must leave that slot empty for the next. The std::function test has a slot of
 * its own, with no standard behind it.
 */
#include "platform/kssclutl/Replaceable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Service {
    std::string name;
};

int standardsMade = 0;

Service* Standard()
{
    // Counts calls, not objects: the static below is made once, on the first call.
    ++standardsMade;
    static Service standard{"standard"};
    return &standard;
}

constinit cReplaceable<Service*> service{Standard};
// Made before the program starts, though a std::function cannot be.
constinit cReplaceable<std::function<int()>> answer;

Service* SetService(Service* replacement)
{
    return service.Replace(replacement);
}

TEST(Replaceable, TheStandardServesUntilAReplacementIsInstalledAndAfterItIsRemoved)
{
    standardsMade = 0;
    Service test{"test"};
    EXPECT_EQ(service.Get()->name, "standard");
    // Null, not the standard service: Replace answers what was installed, and nothing was.
    EXPECT_EQ(service.Replace(&test), nullptr);
    const int madeBefore = standardsMade;
    EXPECT_EQ(service.Get(), &test);
    EXPECT_EQ(standardsMade, madeBefore);  // not asked while replaced
    EXPECT_EQ(service.Replace(nullptr), &test);
    EXPECT_EQ(service.Get()->name, "standard");
}

TEST(Replaceable, WithoutAStandardNothingIsThereUntilInstalled)
{
    cReplaceable<Service*> optional;
    Service test;
    EXPECT_EQ(optional.Get(), nullptr);
    optional.Replace(&test);
    EXPECT_EQ(optional.Get(), &test);
}

TEST(Replaceable, FunctionsAreReplacedLikePointers)
{
    EXPECT_FALSE(answer.Get());
    EXPECT_FALSE(answer.Replace([] { return 1; }));
    const std::function<int()> previous = answer.Replace([] { return 2; });
    EXPECT_EQ(previous(), 1);
    EXPECT_EQ(answer.Get()(), 2);
}

TEST(Replacement, PutsBackWhatWasThereWhenTheScopeEndsEvenWhenNested)
{
    Service outer{"outer"}, inner{"inner"};
    {
        const cReplacement installOuter(SetService, &outer);
        EXPECT_EQ(service.Get(), &outer);
        try {
            const cReplacement installInner(SetService, &inner);
            EXPECT_EQ(service.Get(), &inner);
            // Leaving by an exception shows that the inner guard's destructor puts &outer back
            // during unwinding too.
            throw 1;
        } catch (int) {
        }
        EXPECT_EQ(service.Get(), &outer);
    }
    EXPECT_EQ(service.Get()->name, "standard");
}

}  // namespace
