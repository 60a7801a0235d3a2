// Registration: each class's factory builds it from the dialog item with
// the framework object that owns the item as its enclosure.
#include "framework/ksscladv/StrataAdvanced.h"

#include "framework/ksscladv/EditText.h"
#include "framework/ksscladv/MultiScrollPane.h"
#include "framework/ksscladv/PasswordField.h"
#include "framework/ksscladv/PicturePane.h"
#include "framework/ksscladv/StatusBar.h"
#include "framework/ksscladv/ValidatedField.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/String.h"

#include <memory>

namespace {

// The library's instance, recorded as the library loads.
const char kLibraryInstance = 0;

// Makes the library's view classes available to dialog templates and passes resource lookups on to
// the environment module. One table pairs class names with instances of this factory template.
// RegisteredNames and RegisterAdvancedClasses both walk that table, so the names listed and the
// factories registered stay the same and in the same order.
template <class Class>
cView* MakeFromItem(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    return new Class(ResolveParentObject(LookupWindowObject(windowId)), item);
}

// The name is a bare pointer and is not copied, so its string has to last as long as the table.
struct Registration {
    const char* name;
    cViewFactory factory;
};

const std::vector<Registration>& Registrations()
{
    // Built on the first call and shared from then on. A class added here is both listed and
    // registered without further changes.
    static const std::vector<Registration> registrations = {
        {cPicturePane::ClassName(), &MakeFromItem<cPicturePane>},
        {cBitmapPane::ClassName(), &MakeFromItem<cBitmapPane>},
        {cIconPane::ClassName(), &MakeFromItem<cIconPane>},
        {cStatusBar::ClassName(), &MakeFromItem<cStatusBar>},
        {cStaticText::ClassName(), &MakeFromItem<cStaticText>},
        {cSelectText::ClassName(), &MakeFromItem<cSelectText>},
        {cEditText::ClassName(), &MakeFromItem<cEditText>},
        {cNumberField::ClassName(), &MakeFromItem<cNumberField>},
        {cPasswordField::ClassName(), &MakeFromItem<cPasswordField>},
        {cDateField::ClassName(), &MakeFromItem<cDateField>},
        {cTimeField::ClassName(), &MakeFromItem<cTimeField>},
        {cMultiScrollPane::ClassName(), &MakeFromItem<cMultiScrollPane>},
    };
    return registrations;
}

}  // namespace

// The environment is kept as a pointer and not owned, so it has to outlive this object. The
// instance is the address of one static constant, which gives every object of this class the same
// value, never 0.
cStrataAdvanced::cStrataAdvanced(const cModule* environment)
    : environment_(environment), instance_(reinterpret_cast<uintptr_t>(&kLibraryInstance))
{
}

const std::vector<const char*>& cStrataAdvanced::RegisteredNames()
{
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all;
        for (const Registration& registration : Registrations())
            all.push_back(registration.name);
        return all;
    }();
    return names;
}

void cStrataAdvanced::RegisterAdvancedClasses()
{
    cApplication* application = GetApplication();
    if (!application)
        return;
    cClassRegistry& registry = application->GetClassRegistry();
    for (const Registration& registration : Registrations()) {
        auto name = std::make_unique<cShortString>(registration.name);
        // The key is read before the call because the order in which arguments are evaluated is
        // not fixed: read inside the call, it could come after the name had been moved away.
        const uint32_t key = name->Key();
        registry.AddFactory(std::move(name), key, registration.factory);
    }
}

bool cStrataAdvanced::FindString(int16_t group, uint16_t number, std::string& text) const
{
    // Without an environment the answer is false and the output is left as it was; the other
    // lookups follow the same pattern.
    return environment_ && environment_->FindString(group, number, text);
}

bool cStrataAdvanced::FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return environment_ && environment_->FindData(type, number, bytes);
}

bool cStrataAdvanced::FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const
{
    return environment_ && environment_->FindNamedData(typeName, number, bytes);
}

bool cStrataAdvanced::FindTemplate(uint16_t number, cDialogTemplate& dialog) const
{
    return environment_ && environment_->FindTemplate(number, dialog);
}

bool cStrataAdvanced::FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const
{
    return environment_ && environment_->FindDataByName(type, name, bytes);
}

std::string cStrataAdvanced::GetModulePath() const
{
    // No environment gives an empty path.
    return environment_ ? environment_->GetModulePath() : std::string();
}
