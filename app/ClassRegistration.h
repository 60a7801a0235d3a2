// The registry of the program's user-interface classes by name: the 46
// class names that dialog templates and the tool bar name in their control
// items, each filed with its class's factory. A class that is not built yet
// is filed with the framework's standard control of its kind (a push button
// for a push-button class, an edit field for an edit class, a plain pane
// for a drawing one), so that every template of the resource library can be
// built; the controls provider's factories replace those as the classes
// arrive.
#pragma once

#include <cstdint>
#include <vector>

class cClassRegistry;

// Files the 46 names in their order, then lets the controls provider (when
// one is installed) file its factories over them.
void RegisterUserInterfaceClasses(cClassRegistry& registry);
// The 46 names, in the order they are filed.
std::vector<const char*> UserInterfaceClassNames();
