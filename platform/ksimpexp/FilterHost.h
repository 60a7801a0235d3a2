// The import/export host: finds the filter libraries of a folder, loads
// them and drives one import or export through their exports, with the
// program's context. Its operations are those the program calls, in the
// order it calls them:
//   import: GetFormats, BeginImport, CheckImport, OpenImport, StartRows,
//           NextRow (header and samples), GetRow (the record loop),
//           CloseImport, EndImport;
//   export: GetFormats, CheckExport, RunExport.
//
// States of an import:
//   idle --BeginImport accepts--> chosen --OpenImport--> open
//   open --CloseImport--> chosen --EndImport--> idle
// A library stays loaded while a format of it is chosen; EndImport (or the
// host's end) releases it. A failed call leaves the state where it was and
// a text naming the file and the fault in the context's problem.
#pragma once

#include "platform/ksimpexp/FilterExports.h"
#include "platform/ksimpexp/ImpExp.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace impexp {

enum class Direction : uint16_t { kImport = 1, kExport = 2 };

// One loaded filter library and its exports (null where it has none).
class cFilterLibrary {
public:
    // Null, with the loader's reason in `problem`, when the file is no
    // filter library of that direction.
    static std::unique_ptr<cFilterLibrary> Load(const std::filesystem::path& path, Direction direction,
                                                std::string& problem);
    ~cFilterLibrary();
    cFilterLibrary(const cFilterLibrary&) = delete;
    cFilterLibrary& operator=(const cFilterLibrary&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::vector<FormatInfo> Formats() const;

    GetFormatInfoFunction getFormatInfo = nullptr;
    HandleSourceFunction handleSource = nullptr;
    PromptImportFunction promptImport = nullptr;
    OpenImportFunction openImport = nullptr;
    FilterImportFunction filterImport = nullptr;
    CloseImportFunction closeImport = nullptr;
    PromptExportFunction promptExport = nullptr;
    FilterExportFunction filterExport = nullptr;

private:
    cFilterLibrary(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::filesystem::path path_;
};

// A format found in a folder, with the library that serves it.
struct FoundFormat {
    FormatInfo info;
    std::filesystem::path library;
};

// The answer of NextRow and GetRow at the end of the data.
constexpr uint16_t kEndOfRows = 0xFFFF;

class cImpExpHost {
public:
    // The formats of the folder's import (IMP*) or export (EXP*) libraries,
    // at most kMaxFormats, in the order of the libraries' names.
    static std::vector<FoundFormat> GetFormats(Direction direction, const std::filesystem::path& directory);

    // Chooses the filter for the source: the one of the context's format when
    // it names one, else the first that accepts the file, the text formats
    // last. Afterwards the context's format is the one chosen, or 0.
    void BeginImport(ImportContext& context);
    // The filter's options step: 0 lets the import go on.
    uint16_t CheckImport(ImportContext& context);
    uint16_t OpenImport(ImportContext& context);
    // 0 when rows can be read.
    uint16_t StartRows(ImportContext& context);
    // One row in the context (the header row while firstCall is set); 0 for
    // a row, kEndOfRows at the end, another code when no row came.
    uint16_t NextRow(ImportContext& context);
    uint16_t GetRow(ImportContext& context) { return NextRow(context); }
    uint16_t CloseImport(ImportContext& context);
    void EndImport(ImportContext& context);

    // The export filter's options step for the context's format: 0 when the
    // options are settled.
    uint16_t CheckExport(ExportContext& context);
    // Writes the whole file: 0, or the filter's code.
    uint16_t RunExport(ExportContext& context);

private:
    std::unique_ptr<cFilterLibrary> LoadFor(Direction direction, const std::filesystem::path& directory,
                                            uint16_t code, std::string& problem);

    std::unique_ptr<cFilterLibrary> import_;
    bool open_ = false;
    std::unique_ptr<cFilterLibrary> export_;
};

}  // namespace impexp
