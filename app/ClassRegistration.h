// The registry of the program's user-interface classes by name: the 46
// class names that dialog templates and the tool bar name in their control
// items, each filed with its class's factory. The application core's own
// classes are filed here; the controls library's are filed by the controls
// provider, which the application asks once the names are in. A class of a
// room that is not built yet is filed with the framework's standard control
// of its kind (a list box for a list class, an edit field for an edit
// class, a plain pane for a drawing one), so that every template of the
// resource library can be built.
#pragma once

#include <cstdint>
#include <vector>

class cClassRegistry;

// Files the 46 names in their order (those of the controls library without
// a factory), then lets the controls provider (when one is installed) file
// its factories over them.
void RegisterUserInterfaceClasses(cClassRegistry& registry);
// The 46 names, in the order they are filed.
std::vector<const char*> UserInterfaceClassNames();
