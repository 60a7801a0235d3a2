// The module object of the advanced view classes. The program makes one
// at start-up, before its application, over the module it was started
// with, and destroys it after the application has run. It answers for
// resources through that module and registers the library's twelve named
// classes with the application's class registry, so that dialog templates
// can name them: "cPicturePane", "cBitmapPane", "cIconPane", "cStatusBar",
// "cStaticText", "cSelectText", "cEditText", "cNumberField",
// "cPasswordField", "cDateField", "cTimeField" and "cMultiScrollPane".
// The metafile pane and the colour chooser are not registered.
#pragma once

#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <string>
#include <vector>

class cStrataAdvanced : public cObject, public cModule {
public:
    // `environment` is the program's module, or none.
    explicit cStrataAdvanced(const cModule* environment);

    KS_CLASS_IDENTITY(cStrataAdvanced, cObject)

    // The library's instance: set when the library is loaded, never 0.
    uintptr_t GetInstanceHandle() const { return instance_; }

    // Registers the twelve classes with the application's registry, which
    // keeps their names; nothing without an application.
    virtual void RegisterAdvancedClasses();
    // The names in the order they are registered.
    static const std::vector<const char*>& RegisteredNames();

    bool FindString(int16_t group, uint16_t number, std::string& text) const override;
    bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const override;
    bool FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const override;
    std::string GetModulePath() const override;

private:
    const cModule* environment_;
    uintptr_t instance_;
};
