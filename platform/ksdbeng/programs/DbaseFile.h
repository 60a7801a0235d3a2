// Reading dBASE III and IV data files (.dbf) for outside lookups, and
// checking their index files (.ndx). Nothing is ever written.
//
// A data file: a 32-byte header (version, date, u32 record count, u16
// header size, u16 record size), 32-byte field descriptors (name of 11
// bytes, type letter, size at 16, decimals at 17) ended by 0x0D, then the
// records: a deletion mark ('*') and the fields' texts side by side.
#pragma once

#include "platform/ksdbeng/formula/FormulaValue.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class DbaseFile {
public:
    struct Column {
        std::string name;
        char type = 'C';
        size_t offset = 0;  // within a record
        size_t size = 0;
    };
    enum class Problem { kNone, kCannotOpen, kNotDbase, kReadError };

    explicit DbaseFile(const std::string& path);
    Problem Opened() const { return problem_; }
    const std::vector<Column>& Columns() const { return columns_; }
    // The column of a name (without case); null when none.
    const Column* Find(std::string_view name) const;
    // Calls `visit` with each record that is not deleted until it answers
    // false; kReadError when the file ends inside the records it counts.
    Problem Scan(const std::function<bool(const std::string& record)>& visit);
    // A column's value in a record.
    static Value ValueOf(const Column& column, const std::string& record);

private:
    std::ifstream file_;
    Problem problem_ = Problem::kNone;
    std::vector<Column> columns_;
    uint32_t records_ = 0;
    size_t headerSize_ = 0;
    size_t recordSize_ = 0;
};

// Whether a file is a dBASE index: none when it cannot be opened.
std::optional<bool> IsDbaseIndex(const std::string& path);

}  // namespace eng
