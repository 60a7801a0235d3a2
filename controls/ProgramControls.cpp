// The controls library's registration with the application.
#include "controls/ProgramControls.h"

#include "controls/Constants.h"
#include "controls/Factory.h"
#include "controls/KeyText.h"
#include "controls/MaskText.h"
#include "controls/OwnerDrawBitmapListBox.h"
#include "controls/OwnerDrawLists.h"
#include "controls/Palettes.h"
#include "platform/kssclutl/ResourceBlock.h"
#include "controls/PopUpSelectors.h"
#include "controls/SpinEdits.h"
#include "controls/StandardControls.h"
#include "controls/Thermometer.h"
#include "controls/ToolBar.h"
#include "controls/ToolBarButtons.h"
#include "controls/ToolDirector.h"
#include "controls/ToolPane.h"
#include "core/AppServices.h"
#include "core/MenuManager.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

#include <iterator>
#include <memory>

namespace {

// A tool-bar push button whose item names a picture shows the picture in
// place of a text.
cView* MakeToolBarPushButton(uint32_t windowId, const cTemplateItem& item, cDirector& director)
{
    // The class depends on the item's picture word, which is why this class needs a function of
    // its own in the table. Zero means a text button, and only that one goes through
    // AdjustPushButtonStyle.
    if (item.Word(TemplateItemOffset::kPicture) != 0)
        return MakeFromTemplate<cTBPictureButton>(windowId, item, director);
    return MakeFromTemplate<cTBPushButton, AdjustPushButtonStyle>(windowId, item, director);
}

// One row of the table below: the class name as a template item writes it, and the function that
// builds the view. The name is only a lookup key and need not match the class built:
// cKestrelLBItemHelper and cBaseOwnerDrawListBox share one factory. Some rows also give
// MakeFromTemplate a function that adjusts the item's style; a new row for an edit, check, radio
// or push button class should be compared with its relatives here.
struct cControlClass {
    const char* name;
    cViewFactory factory;
};

// A template item naming the list helper gets a list box that its helper
// draws: the helper itself is no window.
const cControlClass kControlClasses[] = {
    {"cFocusPane", MakeFromTemplate<cFocusPane>},
    {"cMeridianDialogPane", MakeFromTemplate<cMeridianDialogPane>},
    {"cMeridianPushButton", MakeFromTemplate<cMeridianPushButton, AdjustPushButtonStyle>},
    {"cMeridianGroupBox", MakeFromTemplate<cMeridianGroupBox>},
    {"cMeridianShadeBox", MakeFromTemplate<cMeridianShadeBox>},
    {"cMeridianCheckBox", MakeFromTemplate<cMeridianCheckBox, AdjustCheckStyle>},
    {"cMeridianRadioButton", MakeFromTemplate<cMeridianRadioButton, AdjustRadioStyle>},
    {"cMeridianDrawText", MakeFromTemplate<cMeridianDrawText>},
    {"cMeridianEditText", MakeFromTemplate<cMeridianEditText, AdjustEditStyle>},
    {"cMeridianListBox", MakeFromTemplate<cMeridianListBox>},
    {"cMeridianComboBox", MakeFromTemplate<cMeridianComboBox>},
    {"cMeridianKeyText", MakeFromTemplate<cMeridianKeyText, AdjustEditStyle>},
    {"cMeridianMaskText", MakeFromTemplate<cMeridianMaskText>},
    {"cBaseOwnerDrawListBox", MakeFromTemplate<cBaseOwnerDrawListBox>},
    {"cOwnerDrawBitmapListBox", MakeFromTemplate<cOwnerDrawBitmapListBox>},
    {"cOwnerDrawStrListBox", MakeFromTemplate<cOwnerDrawStrListBox>},
    {"cOwnerDrawSortListBox", MakeFromTemplate<cOwnerDrawSortListBox>},
    {"cOwnerDrawSortStringListBox", MakeFromTemplate<cOwnerDrawSortStringListBox>},
    {"cKestrelLBItemHelper", MakeFromTemplate<cBaseOwnerDrawListBox>},
    {"cToolBar", MakeFromTemplate<cToolBar>},
    {"cTBPushButton", MakeToolBarPushButton},
    {"cToolBarComboBox", MakeFromTemplate<cToolBarComboBox>},
    {"cToggleButton", MakeFromTemplate<cToggleButton>},
    {"cMeridianModalButton", MakeFromTemplate<cMeridianModalButton>},
    {"cModalButtonGroup", MakeFromTemplate<cModalButtonGroup>},
    {"cThermometer", MakeFromTemplate<cThermometer>},
    {"cBarberPole", MakeFromTemplate<cBarberPole>},
    {"cShortSpinEditControl", MakeFromTemplate<cShortSpinEditControl, AdjustEditStyle>},
    {"cDoubleSpinEditControl", MakeFromTemplate<cDoubleSpinEditControl, AdjustEditStyle>},
    {"cLengthSpinEditControl", MakeFromTemplate<cLengthSpinEditControl, AdjustEditStyle>},
    {"cToolPane", MakeFromTemplate<cToolPane>},
    {"cToolSelector", MakeFromTemplate<cToolSelector>},
    {"cPopUpSelector", MakeFromTemplate<cPopUpSelector>},
    {"cPatternPopUpSelector", MakeFromTemplate<cPatternPopUpSelector>},
    {"cColorPopUpSelector", MakeFromTemplate<cColorPopUpSelector>},
    {"cPenDashPopUpSelector", MakeFromTemplate<cPenDashPopUpSelector>},
    {"cPenSizePopUpSelector", MakeFromTemplate<cPenSizePopUpSelector>},
};

cProgramControls* Installed()
{
    // The cast gives null both when no provider is installed and when the installed one is of
    // another class, so callers have a single case to test.
    return dynamic_cast<cProgramControls*>(GetControlsProvider());
}

}  // namespace

// Constructor and destructor are defined here because the header only declares the palette
// classes, and unique_ptr needs the complete types to delete them.
cProgramControls::cProgramControls() = default;

cProgramControls::~cProgramControls() = default;

// Walks the table once, so a control class becomes known to the registry by gaining a row there.
void cProgramControls::RegisterFactories(cClassRegistry& registry)
{
    for (const cControlClass& entry : kControlClasses) {
        auto name = std::make_unique<cShortString>(entry.name);
        // Read before the call, since the order in which arguments are evaluated is not fixed and
        // the name may already have been moved away by then.
        const uint32_t key = name->Key();
        registry.AddFactory(std::move(name), key, entry.factory);
    }
}

std::unique_ptr<cAppToolDirector> cProgramControls::NewToolDirector(cApplication& application,
                                                                   cFrameWindow& mainWindow,
                                                                   const cModule& resources, uint16_t number)
{
    // The tool bar takes ownership of the tool director, and the caller owns both through the
    // returned pointer.
    return std::make_unique<cAppToolBar>(std::make_unique<cToolDirector>(application, resources, number, &mainWindow));
}

void cProgramControls::StartUp(cApplication&)
{
    // The setter is static, so the function applies to the menus of the whole program until
    // ShutDown takes it back.
    cMenuManager::SetKeyNameFunction(AppendKeyNameText);
}

// Undoes StartUp and drops the palettes. References handed out by the palette getters end here. A
// getter called afterwards would find its pointer empty and build a new palette, so controls
// should be finished with them first.
void cProgramControls::ShutDown()
{
    cMenuManager::SetKeyNameFunction(nullptr);
    patterns_.reset();
    colours_.reset();
}

// Throws instead of returning null, which lets both getters pass the result straight to a
// palette's constructor.
const cModule& cProgramControls::Resources() const
{
    const cModule* module = GetAppResourceModule();
    if (!module)
        throw cDamagedResourceException(ResourceType::kColourList, kColorListNumber, "no resource library is open");
    return *module;
}

cColorPalette& cProgramControls::GetColorPalette()
{
    // Built on first use and kept, so later calls return the same object. If Resources or the
    // constructor throws, the pointer stays empty and the next call tries again.
    if (!colours_)
        colours_ = std::make_unique<cColorPalette>(Resources());
    return *colours_;
}

cPatternPalette& cProgramControls::GetPatternPalette()
{
    // Same scheme as the colours, except that the pattern palette is told the number of its list.
    if (!patterns_)
        patterns_ = std::make_unique<cPatternPalette>(Resources(), kPatternListNumber);
    return *patterns_;
}

// Null means only that no cProgramControls is installed. A missing resource library still comes
// out as the exception from Resources, so callers may have to deal with both.
cColorPalette* GetAppColorPalette()
{
    cProgramControls* controls = Installed();
    return controls ? &controls->GetColorPalette() : nullptr;
}

cPatternPalette* GetAppPatternPalette()
{
    // Looked up on each call and not remembered, so a provider that is changed or removed is
    // noticed at once.
    cProgramControls* controls = Installed();
    return controls ? &controls->GetPatternPalette() : nullptr;
}
