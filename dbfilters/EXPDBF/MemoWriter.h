// Writing the memo file (.dbt) of a dBASE III or IV table as the table
// export filter does: texts too long for a field, each in its own run of
// 512-byte blocks, the first block the file's header.
//
// dBASE III ends a text with two Ctrl-Z bytes; dBASE IV starts it with
// FF FF 08 00 and its length, those 8 bytes included, and leaves at least
// 8 zero bytes after it. The header's first word is the next free block,
// written by Finish.
//
//   closed --Open--> open --Add--> open (block number answered)
//   open --Finish--> header written
#pragma once

#include "dbfilters/filterkit/FilterKit.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace expdbf {

class cMemoWriter {
public:
    // The memo file beside a table: its name with .dbt (.DBT beside .DBF).
    static std::filesystem::path PathBeside(const std::filesystem::path& table);

    // False when the file cannot be created.
    bool Open(const std::filesystem::path& path, bool dbase4);
    // The text's first block, 0 when the write failed.
    uint32_t Add(const std::string& text);
    bool Finish();

private:
    filterkit::OutputFile file_;
    bool dbase4_ = false;
    uint32_t next_ = 1;
};

}  // namespace expdbf
