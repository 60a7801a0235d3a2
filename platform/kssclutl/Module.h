// A module is a source of resources: strings by (group, number), binary
// resources by (type, number) or (type name, number), and dialog and view
// templates. The resource library file is one module; tests supply others.
//
// Strings are keyed by the pair (group, number); a plain string identifier n
// is the pair (-1, n). Texts are 8-bit Windows-1252.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One control of a template. `record` is the compiled item record: the
// factories of registered classes read their extra words at fixed byte
// offsets of it (38 to 79), which `Word` and `Long` answer little-endian.
struct cTemplateItem {
    static constexpr size_t kRecordSize = 80;

    std::string className;  // a registered class name or "Button", "Edit", ...
    uint16_t id = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    uint32_t style = 0;
    std::string text;
    std::array<uint8_t, kRecordSize> record{};

    uint16_t Word(size_t offset) const;
    uint32_t Long(size_t offset) const;
};

// A dialog or view template: the window and its items in tab order.
struct cDialogTemplate {
    uint16_t number = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    std::string fontName;
    uint16_t fontSize = 0;  // points
    std::vector<cTemplateItem> items;
};

class cModule {
public:
    virtual ~cModule() = default;

    // Each answers false, leaving the out value alone, when the module has
    // no such resource.
    virtual bool FindString(int16_t group, uint16_t number, std::string& text) const = 0;
    virtual bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const = 0;
    virtual bool FindNamedData(const std::string& typeName, uint16_t number,
                               std::vector<uint8_t>& bytes) const = 0;
    virtual bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const = 0;
    // A resource of a numeric type under a name (icons by name, say),
    // matched without regard to case; the base has none.
    virtual bool FindDataByName(uint16_t, const std::string&, std::vector<uint8_t>&) const { return false; }
    // The directory the module was loaded from.
    virtual std::string GetModulePath() const = 0;
};

// A resource named as resource texts name them: "#n" and "n" are number n,
// any other text a name. False when the module (the default module for
// none) has no such resource.
bool FindNamedResource(const cModule* module, uint16_t type, const std::string& name, std::vector<uint8_t>& bytes);
// A name list of the module (the default module for none): a 32-bit
// count, then that many NUL-terminated names. False, leaving `names` alone,
// when there is none or its bytes end inside a name.
bool FindNameList(const cModule* module, uint16_t number, std::vector<std::string>& names);

// The module that resource-built strings and dialogs use when no module is
// named: the application's resource library once it runs. None at first.
cModule* GetDefaultModule();
// Answers the module it replaces.
cModule* SetDefaultModule(cModule* module);
