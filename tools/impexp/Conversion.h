// Converting files through the database filters without the program: a
// source read whole through an import filter into a table of texts, and a
// table written through an export filter by way of a scratch database
// whose fields take the table's column types.
#pragma once

#include "platform/ksdbeng/EngineTypes.h"
#include "platform/ksimpexp/FilterHost.h"
#include "platform/ksimpexp/RowAdder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace impexptool {

struct Table {
    std::vector<std::string> names;  // the header row
    std::vector<uint8_t> types;      // its column type codes
    std::vector<std::vector<std::string>> rows;
};

struct Source {
    std::filesystem::path filters;  // the filter libraries' folder
    std::filesystem::path path;
    uint16_t format = 0;            // 0: the first filter that accepts it
    std::string options;            // the text filters' options text
};

// Calls `header` with the header row, then `row` with each row; false with
// the filter's problem when a call fails.
bool ReadRows(const Source& source, const std::function<void(const impexp::ImportContext&)>& header,
              const std::function<void(std::vector<std::string>&)>& row, std::string& problem);
bool ReadTable(const Source& source, Table& table, std::string& problem);

// A database of its own in a folder, with one field per column.
class cScratchDatabase {
public:
    cScratchDatabase(const std::filesystem::path& folder, const std::vector<std::string>& names,
                     const std::vector<uint8_t>& types);
    ~cScratchDatabase();
    cScratchDatabase(const cScratchDatabase&) = delete;
    cScratchDatabase& operator=(const cScratchDatabase&) = delete;

    eng::Status Opened() const { return status_; }
    // False when the engine could not start (its resource library missing).
    bool Started() const { return started_; }
    // Adds a record of the row's texts (held in bulk until Finish, added a
    // batch at a time: a refused row's status may come with a later Add or
    // with Finish, and nothing after it is added).
    eng::Status Add(const std::vector<std::string>& row);
    eng::Status Finish();
    eng::SessionNumber Session() const { return session_; }
    const std::vector<eng::FieldId>& Fields() const { return fields_; }

private:
    eng::Status status_ = 0;
    bool started_ = true;
    eng::SessionNumber session_ = 0;
    std::vector<eng::FieldId> fields_;
    std::optional<impexp::cRowAdder> rows_;
};

// The engine field type that holds a column of the type code.
uint16_t FieldTypeOf(uint8_t columnType);

struct Target {
    std::filesystem::path filters;
    std::filesystem::path path;
    uint16_t format = 0;
    std::string options;
    std::filesystem::path scratch;  // a folder for the scratch database
};

// The context of an export of every record of the database's fields to
// the target, its set opened; CloseExport frees the set.
eng::Status OpenExport(const Target& target, cScratchDatabase& database, impexp::ExportContext& context);
void CloseExport(impexp::ExportContext& context);

// Writes every record of the database's fields through the export filter;
// `notice`, when given, receives what the format could not hold.
bool ExportDatabase(const Target& target, cScratchDatabase& database, std::string& problem,
                    std::string* notice = nullptr);
bool WriteTable(const Target& target, const Table& table, std::string& problem, std::string* notice = nullptr);

}  // namespace impexptool
