// cProgramModule: the program's own module, the stand-in for the program
// file's resources. It knows where the program's file lies (the directory
// beside which the helper programs and the settings defaults are looked
// for) and answers the program's own string table, which the resource
// library keeps in a group of its own (kOwnStringGroup): the program's
// string n is the library's (kOwnStringGroup, n). Its templates and
// pictures are the resource library's.
#pragma once

#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <string>
#include <vector>

class cProgramModule : public cModule {
public:
    // `resources` is the resource library (not owned); `programFile` the
    // full path of the program's file.
    cProgramModule(const cModule* resources, std::string programFile);

    // Plain string n is the program's own string n; other groups are not
    // the program's.
    bool FindString(int16_t group, uint16_t number, std::string& text) const override;
    bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const override;
    // The program's directory, without a trailing separator.
    std::string GetModulePath() const override;

    const std::string& GetProgramFile() const { return programFile_; }
    // The program's own string; throws cResourceException when it has none.
    cString Text(uint16_t number) const;
    // The string with each conversion (%s, %c, %u, %lu, %d) replaced by the
    // next argument's text and "%%" by "%"; conversions without an argument
    // vanish.
    cString Format(uint16_t number, const std::vector<cString>& arguments) const;
    // The file beside the program named by the program's own string.
    cString FileBesideProgram(uint16_t number) const;

private:
    const cModule* resources_;
    std::string programFile_;
};

// The printf-style conversions of a text replaced as cProgramModule::Format
// does.
cString FillConversions(const cString& format, const std::vector<cString>& arguments);
