// The 46 user-interface class names and their factories.
#include "app/ClassRegistration.h"

#include "core/ControlsProvider.h"
#include "core/KSDrawBitmap.h"
#include "core/MeridianNISMultiEditText.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/StaticLabel.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Module.h"
#include "query/QRAnswerList.h"
#include "query/QRRequestField.h"
#include "reports/DerivedSpinEdit.h"

#include <iterator>
#include <memory>

namespace {

// Builds the framework's control of the kind for the item.
template <class Control>
cView* Standard(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    // The template passes a window id, not a view, so the parent is looked up first. If none is
    // found nothing is built and the caller gets null. The unnamed director is there only to fit
    // the factory signature.
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    return owner ? new Control(owner, item) : nullptr;
}

// A name without a factory of its own here is filed by the controls
// library, whose class it is.
struct cClassEntry {
    const char* name;
    // Null marks a name that is filed without a factory until the controls provider supplies one.
    cViewFactory factory;
};

// The order is part of the contract: both functions below walk this table from front to back, and
// callers may index the resulting list.
const cClassEntry kClasses[] = {
    {cKSDrawBitmap::ClassName(), cKSDrawBitmap::Create},
    {cMeridianNISMultiEditText::ClassName(), cMeridianNISMultiEditText::Create},
    {"cFocusPane", nullptr},
    {"cMeridianDialogPane", nullptr},
    {"cMeridianPushButton", nullptr},
    {"cMeridianGroupBox", nullptr},
    {"cMeridianShadeBox", nullptr},
    {"cMeridianCheckBox", nullptr},
    {"cMeridianRadioButton", nullptr},
    {"cMeridianDrawText", nullptr},
    {"cMeridianEditText", nullptr},
    {"cMeridianListBox", nullptr},
    {"cMeridianComboBox", nullptr},
    {"cMeridianKeyText", nullptr},
    {"cMeridianMaskText", nullptr},
    {"cBaseOwnerDrawListBox", nullptr},
    {"cToolBarComboBox", nullptr},
    {"cTBPushButton", nullptr},
    {"cOwnerDrawBitmapListBox", nullptr},
    {"cOwnerDrawStrListBox", nullptr},
    {"cThermometer", nullptr},
    {"cBarberPole", nullptr},
    {"cOwnerDrawSortListBox", nullptr},
    {"cOwnerDrawSortStringListBox", nullptr},
    {cOwnerDrawQRListBox::ClassName(), cOwnerDrawQRListBox::Create},
    {cMeridianQRMultiEditText::ClassName(), cMeridianQRMultiEditText::Create},
    {"cLabelPreviewArea", Standard<cPane>},
    {"cOptionsLabelPreviewArea", Standard<cPane>},
    {"cDerivedSpinEditControl", cDerivedSpinEditControl::Create},
    {"cPictureFormatPane", Standard<cPane>},
    {"cShortSpinEditControl", nullptr},
    {"cDoubleSpinEditControl", nullptr},
    {"cLengthSpinEditControl", nullptr},
    {"cKestrelLBItemHelper", nullptr},
    {"cReadOnlyMultiEditControl", Standard<cEditField>},
    {"cToolBar", nullptr},
    {"cModalButtonGroup", nullptr},
    {"cMeridianModalButton", nullptr},
    {"cToggleButton", nullptr},
    {"cToolPane", nullptr},
    {"cToolSelector", nullptr},
    {"cPopUpSelector", nullptr},
    {"cPatternPopUpSelector", nullptr},
    {"cColorPopUpSelector", nullptr},
    {"cPenDashPopUpSelector", nullptr},
    {"cPenSizePopUpSelector", nullptr},
};
// Stops the build when an entry is added or dropped without changing the count. It does not notice
// a repeated name or a changed order.
static_assert(std::size(kClasses) == 46);

}  // namespace

void RegisterUserInterfaceClasses(cClassRegistry& registry)
{
    for (const cClassEntry& entry : kClasses) {
        auto name = std::make_unique<cShortString>(entry.name);
        // Read before name is moved into the call, whose arguments may be evaluated in either
        // order.
        const uint32_t key = name->Key();
        // Entries with a null factory are filed too, so the name takes its place in the registry
        // even when no provider is installed.
        registry.AddFactory(std::move(name), key, entry.factory);
    }
    // Must follow the loop. A factory filed under an existing name replaces the one there, so
    // asking the provider first would let the table's nulls overwrite its factories. Without a
    // provider those names simply keep no factory.
    if (cControlsProvider* controls = GetControlsProvider())
        controls->RegisterFactories(registry);
}

std::vector<const char*> UserInterfaceClassNames()
{
    std::vector<const char*> names;
    // Copies only the pointers, so the list shares the table's strings and owns none of them.
    for (const cClassEntry& entry : kClasses)
        names.push_back(entry.name);
    return names;
}
