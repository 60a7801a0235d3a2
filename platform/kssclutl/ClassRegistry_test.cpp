/*
 * Exercises the registry from registration through lookup and building to replacement and removal.
 * The three factories differ only in the label they pass to Record, which saves its arguments in
 * the seen variables, so a test can read back which factory ran, for which window and class. Those
 * variables are shared by the tests and keep their values from one build to the next.
 */
#include "platform/kssclutl/ClassRegistry.h"

#include "platform/kssclutl/Module.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The view and dialog classes belong to the window layer; the registry only
// passes their pointers on, so tokens stand in for them here.
int viewToken = 0;
int dialogToken = 0;
uint32_t seenWindow = 0;
std::string seenClass;
std::string seenFactory;

// The result is the address of viewToken dressed as a view pointer. It can be compared but must
// not be used as a view, since no such object exists behind it.
cView* Record(const char* factory, uint32_t windowId, const cTemplateItem& item)
{
    seenWindow = windowId;
    seenClass = item.className;
    seenFactory = factory;
    return reinterpret_cast<cView*>(&viewToken);
}

cView* MakeButton(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    return Record("button", windowId, item);
}

cView* MakeToolBar(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    return Record("toolbar", windowId, item);
}

cView* MakeOtherToolBar(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    return Record("other toolbar", windowId, item);
}

void Register(cClassRegistry& registry, const char* name, cViewFactory factory)
{
    auto text = std::make_unique<cShortString>(name);
    // The key is read before the call because std::move hands the string over and leaves text
    // null.
    const uint32_t key = text->Key();
    registry.AddFactory(std::move(text), key, factory);
}

TEST(ClassRegistry, BuildsRegisteredClassesThroughTheirFactories)
{
    cClassRegistry registry;
    Register(registry, "cMeridianPushButton", MakeButton);
    Register(registry, "cToolBar", MakeToolBar);
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Lookup("cToolBar"), &MakeToolBar);
    EXPECT_EQ(registry.Lookup("CTOOLBAR"), &MakeToolBar);
    EXPECT_EQ(registry.Lookup("cToolPane"), nullptr);
    EXPECT_EQ(registry.Lookup(nullptr), nullptr);

    // The factories leave their director parameter unnamed and never touch it, so the address of a
    // plain int is enough here.
    cDirector& dialog = *reinterpret_cast<cDirector*>(&dialogToken);
    cTemplateItem item;
    item.className = "cMeridianPushButton";
    EXPECT_EQ(registry.CreateView(0x10002, item, dialog), reinterpret_cast<cView*>(&viewToken));
    EXPECT_EQ(seenFactory, "button");
    EXPECT_EQ(seenWindow, 0x10002u);
    EXPECT_EQ(seenClass, "cMeridianPushButton");

    item.className = "Button";  // a standard class: no factory of the registry
    // The build above left "button" here; without clearing it, the check below could not show that
    // no factory ran.
    seenFactory.clear();
    EXPECT_EQ(registry.CreateView(1, item, dialog), nullptr);
    EXPECT_TRUE(seenFactory.empty());
}

TEST(ClassRegistry, RegisteringANameAgainReplacesItsFactory)
{
    cClassRegistry registry;
    Register(registry, "cToolBar", MakeToolBar);
    // Only the case of the B differs from the first name, so this has to hit the same entry: the
    // count stays 1 and the second factory answers.
    Register(registry, "cToolbar", MakeOtherToolBar);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Lookup("cToolBar"), &MakeOtherToolBar);
    registry.AddFactory(nullptr, 0, MakeButton);  // no name: nothing filed
    EXPECT_EQ(registry.Count(), 1);
}

TEST(ClassRegistry, ARemovedNameIsNoLongerBuiltAndTheOthersStay)
{
    cClassRegistry registry;
    Register(registry, "Secret", MakeButton);
    Register(registry, "Space", MakeToolBar);
    registry.RemoveFactory("SECRET");
    EXPECT_EQ(registry.Lookup("Secret"), nullptr);
    EXPECT_EQ(registry.Lookup("Space"), &MakeToolBar);
    registry.RemoveFactory("Secret");  // gone already: nothing happens
    registry.RemoveFactory(nullptr);
    EXPECT_EQ(registry.Count(), 1);
}

}  // namespace
