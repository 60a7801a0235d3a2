// cResourceLibrary: a module over a resource pack file (ResourcePack.h), the
// stand-in for a Windows resource library. It is opened by the library's
// file name: "KSWinRes.dll" names the pack "KSWinRes.res", looked for in the
// directories of $KESTREL_RESOURCE_PATH (colon-separated) and then beside
// the running executable. The whole file is read and checked when it is
// opened; a missing or damaged file gives no library and a message that
// names the file.
//
// Strings are keyed by (group, number). A plain identifier n is (-1, n);
// when no plain string n exists, the one string whose group and number add
// up to n answers for it, unless its table was compiled as exact. (The
// compiler refuses packs in which that sum would be ambiguous.)
#pragma once

#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/ResourcePack.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cResourceLibrary : public cModule {
public:
    static constexpr const char* kSearchPathVariable = "KESTREL_RESOURCE_PATH";

    // Finds and opens the pack of a library file name; none, with a message
    // in `error`, when it is missing or damaged.
    static std::unique_ptr<cResourceLibrary> Load(const std::string& libraryName, std::string& error);
    // Opens the pack file at a path.
    static std::unique_ptr<cResourceLibrary> Open(const std::string& path, std::string& error);
    // "KSWinRes.dll" -> "KSWinRes.res".
    static std::string PackFileName(const std::string& libraryName);

    bool FindString(int16_t group, uint16_t number, std::string& text) const override;
    bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const override;
    std::string GetModulePath() const override;

    // A resource of a numeric type under a name, e.g. (400, "NL_GRAMMAR").
    bool FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const override;
    // A name list: a 32-bit count, then that many NUL-terminated names.
    bool FindNameList(uint16_t number, std::vector<std::string>& names) const;
    const std::string& GetFilePath() const { return path_; }

private:
    cResourceLibrary(std::string path, cResourcePack pack);
    bool Find(const cResourceId& id, std::vector<uint8_t>& bytes) const;

    std::string path_;
    cResourcePack pack_;
    std::map<std::pair<int16_t, uint16_t>, size_t> strings_;  // index into pack_.strings
    std::map<uint32_t, size_t> sums_;                          // group + number of the non-exact pairs
};
