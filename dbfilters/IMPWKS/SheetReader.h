// The worksheet readers of the worksheet import filter: a Lotus WKS or WK1
// (format 10, also the WKS of the works-type integrated packages), WK3 (11)
// or Excel BIFF2, BIFF3, BIFF4 (12 to 14) file read whole into its cells'
// texts, row by row, with the sheet's used range.
//
// Every record is read within the bytes the file holds; a record cut
// short, a first record of another format or a record length the format
// cannot have is a problem naming the file. So is a cell below the last
// row of the range the file's own dimension record gives (BIFF DIMENSIONS,
// Lotus RANGE, the WK3 BOF): such a row number is damage, and taking it
// would stretch the sheet by thousands of empty rows.
#pragma once

#include "dbfilters/filterkit/BufferedFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace impwks {

struct Sheet {
    int32_t firstRow = 0, lastRow = -1;
    int32_t firstColumn = 0, lastColumn = -1;
    // Texts of the cells, in the program's character set, by row and column.
    std::map<uint32_t, std::map<uint32_t, std::string>> cells;
    bool passwordProtected = false;

    // Rows the import delivers: to the last row with a cell that is not
    // blank; the empty rows after it are no records.
    uint32_t RowCount() const;
    // The first row holding a cell past the range's last row; none when the
    // file declares no rows (a range ending before its start).
    std::optional<uint32_t> RowBeyondRange() const;
};

// One record {16-bit opcode, 16-bit length, body}, all little-endian.
struct Record {
    uint16_t opcode = 0;
    std::vector<uint8_t> body;
    uint64_t at = 0;  // its byte in the file

    uint8_t Byte(size_t i) const { return i < body.size() ? body[i] : 0; }
    uint16_t Word(size_t i) const { return uint16_t(Byte(i) | Byte(i + 1) << 8); }
    uint32_t Dword(size_t i) const { return Word(i) | uint32_t(Word(i + 2)) << 16; }
    double Double(size_t i) const;
    // Up to `length` bytes from `i`, as many as the body holds.
    std::string Bytes(size_t i, size_t length) const
    {
        return i < body.size() ? std::string(body.begin() + i, body.begin() + i + std::min(length, body.size() - i)) : "";
    }
    // The bytes from `i` to the first NUL or the end.
    std::string Text(size_t i) const;
};

class cRecordFile {
public:
    cRecordFile(filterkit::cBufferedFile& file, const std::filesystem::path& path) : file_(file), path_(path) {}
    // The next record; false at the end of the file or on a problem.
    bool Next(Record& record);
    const std::string& Problem() const { return problem_; }
    void Fail(const Record& record, const std::string& what);

private:
    filterkit::cBufferedFile& file_;
    const std::filesystem::path& path_;
    std::string problem_;
};

// The sheet of the file as the format; false with the problem.
bool ReadSheet(const std::filesystem::path& path, uint16_t format, Sheet& sheet, std::string& problem);

// The readers of each family, over a file positioned at its start.
bool ReadLotus(cRecordFile& records, uint16_t format, Sheet& sheet);
bool ReadExcel(cRecordFile& records, uint16_t format, Sheet& sheet);
// The reader of a works-type WKS, after its BOF record.
bool ReadWorks(cRecordFile& records, Sheet& sheet);
// The used range of a release 2 RANGE record.
void TakeLotusRange(const Record& range, Sheet& sheet);

// A number packed into 32 bits: the top of a double or, with bit 1, a
// 30-bit integer; bit 0 divides it by 100.
double RkValue(uint32_t rk);

// The 10-byte real of release 3 at `at` of the record, as a double.
double Wk3Real(const Record& record, size_t at);

// How a numeric cell's value becomes its text.
enum class Kind { kNumber, kMoney, kDate, kTime, kDateTime, kFixed };
std::string ValueText(Kind kind, double value);

}  // namespace impwks
