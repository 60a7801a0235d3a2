// Reading dBASE tables (.dbf) of every family met in practice, with their
// memo files: dBASE II, dBASE III and IV (.dbt memos), and the FoxPro
// family (FoxBASE, FoxPro 2, Visual FoxPro; .fpt memos). The table filters,
// the engine's outside lookups and the merge translators all read through
// this one reader. Nothing is ever written.
//
// A table is refused, with a problem naming the file and the fault, when
// its header is cut, its version is unknown or of dBASE 7, it is
// encrypted, its code page is one the reader does not know, its fields
// overrun its record, or it counts more records than it holds; a memo
// file that is missing is refused on opening, a memo pointer past its end
// when the memo is read. Every read is bounded by the bytes the files hold.
//
// Texts come out in the program's character set (Windows-1252), converted
// from the table's code page: the page its language driver names (a DOS,
// Windows or Macintosh page), else the DOS page chosen for the program. A
// text holding a character the program's set lacks is a problem naming
// the field, never a text with that character changed. A FoxPro date and
// time reads as "yyyy/mm/dd hh:mm:ss". Field names are unique:
// a name met again gets "_2", "_3"... so that every field can be found.
#pragma once

#include "platform/dbtables/Tables.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbtables {

class cDbaseTable {
public:
    enum class Family { kDbase2, kDbase3, kDbase4, kFoxPro };
    struct Field {
        std::string name;
        char type = 'C';
        uint16_t length = 0;
        uint8_t decimals = 0;
        size_t offset = 0;  // within a record, after the deletion flag
    };
    using Cell = dbtables::Cell;

    // Null, with the problem, when the table cannot be read.
    static std::unique_ptr<cDbaseTable> Open(const std::filesystem::path& path, Problem& problem);
    ~cDbaseTable();
    cDbaseTable(const cDbaseTable&) = delete;
    cDbaseTable& operator=(const cDbaseTable&) = delete;

    Family GetFamily() const { return family_; }
    uint8_t Version() const { return version_; }
    uint32_t Count() const { return count_; }
    uint16_t CodePage() const { return codePage_; }
    const std::vector<Field>& Fields() const { return fields_; }
    // The field of a name, without regard to case; null when none.
    const Field* Find(std::string_view name) const;

    // Record `index` (from 0) into `record`: its deletion flag and fields.
    bool Read(uint32_t index, std::string& record, Problem& problem);
    static bool Deleted(const std::string& record) { return !record.empty() && record[0] == '*'; }
    // A field's text in the program's character set without its padding;
    // a memo field's text from the memo file.
    bool Text(const Field& field, const std::string& record, std::string& text, Problem& problem);
    // A field's value by its type: numbers, dates (an invalid one is a
    // problem), logicals, and texts for the others.
    bool Value(const Field& field, const std::string& record, uint32_t index, Cell& cell, Problem& problem);

    bool IsMemo(const Field& field) const;

private:
    cDbaseTable() = default;
    bool ReadHeader(Problem& problem);
    bool ReadFields(const std::vector<uint8_t>& header, Problem& problem);
    bool OpenMemo(Problem& problem);
    bool Memo(uint64_t block, std::string& text, Problem& problem);
    std::string Fail(Problem& problem, Fault fault, const std::string& what) const;
    // False when a character has no place in the program's set.
    bool ToProgram(std::string& text) const;
    bool FailUnplaced(const Field& field, Problem& problem) const;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    Family family_ = Family::kDbase3;
    uint8_t version_ = 0;
    uint32_t count_ = 0;
    size_t headerSize_ = 0;
    size_t recordSize_ = 0;
    uint16_t codePage_ = 0;  // 0: the program's DOS page
    bool hasMemo_ = false;
    std::vector<Field> fields_;
    std::filesystem::path memoPath_;
    std::FILE* memo_ = nullptr;
    uint64_t memoSize_ = 0;
    size_t blockSize_ = 512;
};

// Whether a file is a dBASE index (.ndx): none when it cannot be opened.
std::optional<bool> IsDbaseIndex(const std::filesystem::path& path);

}  // namespace dbtables
