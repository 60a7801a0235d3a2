/*
 * Maps class names to view factories, so that a template item can be turned into a view by its
 * class name. Entries match on key and on name without regard to case. The registry owns its
 * registrations through plain pointers and deletes them on removal or at its end.
 */
#include "platform/kssclutl/ClassRegistry.h"

#include "platform/kssclutl/Module.h"

struct cClassRegistry::Registration : cObject {
    Registration(std::unique_ptr<cString> name, cViewFactory factory) : name(std::move(name)), factory(factory) {}

    std::unique_ptr<cString> name;
    cViewFactory factory;
};

cClassRegistry::~cClassRegistry()
{
    entries_.DeleteAll();
}

cClassRegistry::Registration* cClassRegistry::Find(const cString& name, uint32_t key) const
{
    for (const auto& entry : entries_)
        if (entry.key == key && entry.item->name->Compare(name, kCompareIgnoreCase) == 0)
            return entry.item;
    return nullptr;
}

// Lookup and RemoveFactory search with the name's own Key(), so an entry added under another key
// is not found by them. Adding a known name replaces its factory instead of making a second entry.
void cClassRegistry::AddFactory(std::unique_ptr<cString> name, uint32_t key, cViewFactory factory)
{
    if (!name)
        return;
    if (Registration* known = Find(*name, key)) {
        known->name = std::move(name);
        known->factory = factory;
        return;
    }
    auto registration = std::make_unique<Registration>(std::move(name), factory);
    entries_.Add(key, registration.get());
    // Released only after Add has returned, so an exception there cannot leak the registration.
    registration.release();
}

void cClassRegistry::RemoveFactory(const char* name)
{
    const cString text(name);
    const Registration* registration = Find(text, text.Key());
    for (int32_t i = 0; registration && i < entries_.Count(); ++i)
        if (entries_.At(i) == registration) {
            delete entries_.RemoveAt(i);
            return;
        }
}

cViewFactory cClassRegistry::Lookup(const char* name) const
{
    const cString text(name);
    const Registration* registration = Find(text, text.Key());
    return registration ? registration->factory : nullptr;
}

cView* cClassRegistry::CreateView(uint32_t windowId, const cTemplateItem& item, cDirector& director) const
{
    const cViewFactory factory = Lookup(item.className.c_str());
    // An unknown class name gives null, not an exception.
    return factory ? factory(windowId, item, director) : nullptr;
}
