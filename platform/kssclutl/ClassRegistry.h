// The registry of user-interface classes by name. Dialog and view templates
// name the class of each control item; when a name was registered, the
// framework builds the item through the class's factory. Names are matched
// without regard to case, as window class names are.
#pragma once

#include "platform/kssclutl/Collection.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cDirector;
class cView;
struct cTemplateItem;

// Builds the object for a template item of a dialog or view template;
// `windowId` names the window that owns the item, `director` the dialog
// or other director the item is built for.
using cViewFactory = cView* (*)(uint32_t windowId, const cTemplateItem& item, cDirector& director);

class cClassRegistry : public cObject {
public:
    cClassRegistry() = default;
    cClassRegistry(const cClassRegistry&) = delete;
    cClassRegistry& operator=(const cClassRegistry&) = delete;
    ~cClassRegistry() override;

    const char* GetClassName() const override { return "cClassRegistry"; }

    // Files the factory under the name's key (the value of name->Key()); the
    // registry keeps the name. A name registered again gets the new factory.
    void AddFactory(std::unique_ptr<cString> name, uint32_t key, cViewFactory factory);
    // Takes the class name out of the registry (with its kept name string);
    // nothing for a name that is not registered.
    void RemoveFactory(const char* name);
    // The factory registered for the class name, or none.
    cViewFactory Lookup(const char* name) const;
    // Builds the item through the factory of the class it names; none when
    // the class is not registered.
    cView* CreateView(uint32_t windowId, const cTemplateItem& item, cDirector& director) const;
    int32_t Count() const { return entries_.Count(); }

private:
    struct Registration;
    Registration* Find(const cString& name, uint32_t key) const;

    cKeyedCollection<Registration> entries_;
};
