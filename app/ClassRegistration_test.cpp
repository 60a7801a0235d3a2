// The registry of the program's user-interface class names: every name is
// built, by its class where the class exists (the controls library's
// through its provider) and as the framework's standard control of its kind
// until then; names it does not know are not.
#include "app/ClassRegistration.h"

#include "app/StartUpTesting.h"
#include "controls/OwnerDrawBitmapListBox.h"
#include "controls/ProgramControls.h"
#include "controls/PopUpSelectors.h"
#include "controls/SpinEdits.h"
#include "controls/StandardControls.h"
#include "controls/Thermometer.h"
#include "controls/ToolBar.h"
#include "controls/ToolBarButtons.h"
#include "controls/ToolPane.h"
#include "core/AppTesting.h"
#include "core/ControlsProvider.h"
#include "core/MemoryReserve.h"
#include "core/MeridianNISMultiEditText.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/StaticLabel.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/TemplateItems.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testkit::TemplateItem;

// Checks the name table by what it builds: each test registers the classes, then looks names up or
// lets a dialog build a template that uses them. OneItem makes the smallest such template, a
// dialog with a single control. The fixture installs the real controls provider before
// registering, so the names the table leaves without a factory get one. The last test works
// without the fixture, because it installs a provider of its own to show that a later factory
// replaces an earlier one.
cDialogTemplate OneItem(const cTemplateItem& item)
{
    cDialogTemplate dialog;
    dialog.number = 1;
    dialog.fontName = "Helv";
    dialog.fontSize = 8;
    dialog.cx = 200;
    dialog.cy = 100;
    dialog.items = {item};
    return dialog;
}

class ClassRegistrationTest : public testing::Test {
protected:
    // The controls' pictures, lists and palettes come from the program's
    // resource library.
    ClassRegistrationTest()
    {
        // Runs after all members are built, so the provider is already installed and its factories
        // go in with the names.
        RegisterUserInterfaceClasses(application.GetClassRegistry());
        // Set before the reserve is created, which is given the address of services.
        services.resources = shipped.get();
        CreateMemoryReserve(&services);
    }
    // Runs before any member is destroyed, so services still exists when the reserve is freed.
    ~ClassRegistrationTest() override { FreeMemoryReserve(); }

    // The view the dialog builds for a template item of the class.
    template <class Expected>
    bool Builds(const char* className, uint32_t style = 0)
    {
        cDialog dialog;
        dialog.BuildFromTemplate(OneItem(TemplateItem(className, 100, 4, 4, 60, 14, style)));
        // A missing item and one of an unrelated class both give false. A class derived from
        // Expected gives true, so a test can ask for a base class as well as for the exact one.
        return dynamic_cast<Expected*>(dialog.FindItem(100)) != nullptr;
    }

    cProgramControls controls;
    // Takes the address of controls, so it has to be declared after it.
    cReplacement<cControlsProvider*> installed{SetControlsProvider, &controls};
    cMemoryModule module;
    cApplication application{&module, &module};
    std::unique_ptr<cResourceLibrary> shipped = ShippedResources();
    cTestApp services;
};

TEST_F(ClassRegistrationTest, EveryOneOfTheFortySixNamesIsRegisteredInItsOrder)
{
    const std::vector<const char*> names = UserInterfaceClassNames();
    EXPECT_STREQ(names.front(), "cKSDrawBitmap");
    // Spot checks at fixed positions catch an entry that was moved or inserted, which the count
    // alone would not tell from a swap.
    EXPECT_STREQ(names[4], "cMeridianPushButton");
    EXPECT_STREQ(names[35], "cToolBar");
    EXPECT_STREQ(names.back(), "cPenSizePopUpSelector");
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Needs the provider: the table gives many of these names no factory, and Lookup would return
    // null for them.
    for (const char* name : names)
        EXPECT_NE(application.GetClassRegistry().Lookup(name), nullptr) << name;
    // Also shows that the provider filed its factories under names from the table and added none
    // of its own.
    EXPECT_EQ(application.GetClassRegistry().Count(), int32_t(names.size()));
}

TEST_F(ClassRegistrationTest, ClassesBuiltSoFarAreTheirOwnAndTheOthersStandardControls)
{
    EXPECT_TRUE(Builds<cMeridianNISMultiEditText>("cMeridianNISMultiEditText"));
    EXPECT_TRUE(Builds<cThermometer>("cThermometer"));
    EXPECT_TRUE(Builds<cBarberPole>("cBarberPole"));
    EXPECT_TRUE(Builds<cOwnerDrawBitmapListBox>("cOwnerDrawBitmapListBox"));
    EXPECT_TRUE(Builds<cMeridianPushButton>("cMeridianPushButton"));
    EXPECT_TRUE(Builds<cMeridianCheckBox>("cMeridianCheckBox"));
    EXPECT_TRUE(Builds<cMeridianRadioButton>("cMeridianRadioButton"));
    // The same name as above, now asked for as the framework's check box: the program's class must
    // also be one of those.
    EXPECT_TRUE(Builds<cCheckBox>("cMeridianCheckBox"));
    EXPECT_TRUE(Builds<cRadioButton>("cMeridianRadioButton"));
    EXPECT_TRUE(Builds<cShortSpinEditControl>("cShortSpinEditControl"));
    EXPECT_TRUE(Builds<cDoubleSpinEditControl>("cDoubleSpinEditControl"));
    EXPECT_TRUE(Builds<cLengthSpinEditControl>("cLengthSpinEditControl"));
    EXPECT_TRUE(Builds<cEditField>("cDerivedSpinEditControl"));
    EXPECT_TRUE(Builds<cListBox>("cBaseOwnerDrawListBox"));
    EXPECT_TRUE(Builds<cToolBar>("cToolBar"));
    EXPECT_TRUE(Builds<cModalButtonGroup>("cModalButtonGroup"));
    EXPECT_TRUE(Builds<cToolBarComboBox>("cToolBarComboBox"));
    EXPECT_TRUE(Builds<cColorPopUpSelector>("cColorPopUpSelector"));
    EXPECT_TRUE(Builds<cPatternPopUpSelector>("cPatternPopUpSelector"));
    EXPECT_TRUE(Builds<cPenDashPopUpSelector>("cPenDashPopUpSelector"));
    EXPECT_TRUE(Builds<cPenSizePopUpSelector>("cPenSizePopUpSelector"));
    EXPECT_TRUE(Builds<cToolPane>("cToolPane"));
    EXPECT_TRUE(Builds<cToolSelector>("cToolSelector"));
}

TEST_F(ClassRegistrationTest, ANameThatIsNotRegisteredIsBuiltByNoFactory)
{
    cDialog dialog;
    // Spelled like the real names but absent from the table. The build throws and does not quietly
    // leave the control out.
    EXPECT_THROW(dialog.BuildFromTemplate(OneItem(TemplateItem("cMeridianSpinner", 100, 4, 4, 60, 14))),
                 cWindowCreationException);
}

TEST_F(ClassRegistrationTest, TheResourceLibrarysDialogsBuildWithTheRegisteredClasses)
{
    const auto resources = ShippedResources();
    // Both values are cast so that the list holds uint16_t, the type of the loop variable. Each
    // number gets a fresh dialog, as a dialog is built from one template.
    for (uint16_t number : {uint16_t(32740), uint16_t(32750)}) {
        cDialog dialog;
        EXPECT_NO_THROW(dialog.BuildFromTemplate(resources.get(), number)) << number;
    }
}

// Makes a label, which no tool bar entry would give, and its address is what the last test looks
// for.
cView* MakeToolBarPane(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    return owner ? new cStaticLabel(owner, item) : nullptr;
}

class cFactoryProvider : public cControlsProvider {
public:
    void RegisterFactories(cClassRegistry& registry) override
    {
        // Files under a name the table already holds, which is the case being tested.
        auto name = std::make_unique<cShortString>("cToolBar");
        const uint32_t key = name->Key();
        registry.AddFactory(std::move(name), key, MakeToolBarPane);
    }
    std::unique_ptr<cAppToolDirector> NewToolDirector(cApplication&, cFrameWindow&, const cModule&, uint16_t) override
    {
        return nullptr;
    }
    void StartUp(cApplication&) override {}
    void ShutDown() override {}

private:
    // Makes the object install itself as the provider while it is constructed, so creating one is
    // all a test has to do.
    cReplacement<cControlsProvider*> installed_{SetControlsProvider, this};
};

TEST(ClassRegistrationProvider, TheControlsFactoriesReplaceTheStandardControls)
{
    cMemoryModule module;
    cApplication application(&module, &module);
    // Has to exist before the registration below, which asks for the current provider once, after
    // filing the names.
    cFactoryProvider controls;
    RegisterUserInterfaceClasses(application.GetClassRegistry());
    EXPECT_EQ(application.GetClassRegistry().Lookup("cToolBar"), &MakeToolBarPane);
    // Still 46: the provider's factory took over the existing entry for the tool bar and did not
    // add a second one.
    EXPECT_EQ(application.GetClassRegistry().Count(), 46);
}

}  // namespace
