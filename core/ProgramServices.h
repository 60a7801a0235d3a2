// What the rooms above the application core need of the program's
// application object, which stands above them all and so cannot be named
// by them: the program's module, its preferences and login defaults, the
// menu manager with the document whose menus are shown, the status bar and
// tool director, and the current database. The application object
// implements it; ProgramServicesOf finds it behind the framework's
// application, so nothing needs installing.
#pragma once

#include <cstdint>

class cAppDatabaseDoc;
class cAppToolDirector;
class cApplication;
class cDocument;
class cMenuManager;
class cMeridianStatusBar;
class cPreferences;
class cProgramModule;
class cString;

class cProgramServices {
public:
    virtual cProgramModule& GetProgram() const = 0;
    virtual cPreferences* GetPreferences() const = 0;
    // The preferences' default user and password.
    virtual void GetLoginDefaults(cString& user, cString& password) const = 0;

    virtual cMenuManager* GetMenuManager() const = 0;
    // The recent-file items of the menus: those of the files in the list
    // show their paths, the others are left out.
    virtual void UpdateMruMenu(cMenuManager& menus) const = 0;
    // The document whose menus are installed, or none.
    virtual cDocument* GetMenuDocument() const = 0;
    virtual void SetMenuDocument(cDocument* document) = 0;
    virtual cMeridianStatusBar* GetStatusBar() const = 0;
    virtual cAppToolDirector* GetToolDirector() const = 0;

    // The open database becomes the current one (nothing for another).
    virtual void MakeCurrentDatabase(cAppDatabaseDoc* document) = 0;

protected:
    ~cProgramServices() = default;
};

// The services of the application, when it is the program's; else none.
cProgramServices* ProgramServicesOf(cApplication* application);
const cProgramServices* ProgramServicesOf(const cApplication* application);
// The same for the running application.
cProgramServices* GetProgramServices();
