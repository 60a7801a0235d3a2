// The records of a worksheet file and the texts of its numeric cells.
#include "dbfilters/IMPWKS/SheetReader.h"

#include "dbfilters/filterkit/SheetDays.h"
#include "platform/ksimpexp/ImpExp.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace impwks {

// Walks the rows from the highest down and stops at the first one holding a cell with something
// other than spaces. Blank cells in rows 30 and text in row 1 give 2, and no such cell gives 0.
uint32_t Sheet::RowCount() const
{
    for (auto row = cells.rbegin(); row != cells.rend(); ++row)
        for (const auto& cell : row->second)
            if (cell.second.find_first_not_of(' ') != std::string::npos)
                return row->first + 1;
    return 0;
}

// Relies on the map being ordered by row: its last key tells whether any row lies past the range,
// so the search below always finds one. A last row before the first, as an empty Lotus range
// ending at -1 gives, turns the check off.
std::optional<uint32_t> Sheet::RowBeyondRange() const
{
    if (lastRow < firstRow || cells.empty() || int64_t(cells.rbegin()->first) <= lastRow)
        return std::nullopt;
    return cells.upper_bound(uint32_t(lastRow))->first;
}

// Bit 1 picks a signed 30-bit integer over the top 30 bits of a double; bit 0 then divides by 100.
// For -1234 << 2 | 3 the shift gives back -1234, and the result is -12.34.
double RkValue(uint32_t rk)
{
    double value;
    if (rk & 2) {
        value = double(int32_t(rk) >> 2);
    } else {
        const uint64_t bits = uint64_t(rk & ~3u) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

double Record::Double(size_t i) const
{
    uint64_t bits = Dword(i) | uint64_t(Dword(i + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Ends at a NUL or at the body's end, so a start past the end gives an empty text.
std::string Record::Text(size_t i) const
{
    std::string text;
    for (; i < body.size() && body[i] != 0; ++i)
        text.push_back(char(body[i]));
    return text;
}

void cRecordFile::Fail(const Record& record, const std::string& what)
{
    problem_ = impexp::Problem(path_, "record " + std::to_string(record.opcode) + " at byte " +
                                          std::to_string(record.at) + " " + what);
}

// False means either the end of the file or a bad record; callers tell them apart by whether
// Problem() is empty.
bool cRecordFile::Next(Record& record)
{
    record.at = file_.Tell();
    uint8_t header[4];
    const size_t got = file_.Read(header, sizeof header);
    if (got == 0)
        return false;
    record.opcode = uint16_t(header[0] | header[1] << 8);
    if (got < sizeof header) {
        Fail(record, "is cut short");
        return false;
    }
    const uint16_t length = uint16_t(header[2] | header[3] << 8);
    // Checked before the body is sized and read. The length is unsigned, so 0x8010 counts as 32784
    // bytes.
    if (length > file_.Size() - file_.Tell()) {
        Fail(record, "is longer than the file (" + std::to_string(length) + " bytes)");
        return false;
    }
    record.body.resize(length);
    file_.Read(record.body.data(), length);
    return true;
}

bool ReadSheet(const std::filesystem::path& path, uint16_t format, Sheet& sheet, std::string& problem)
{
    sheet = Sheet();
    std::unique_ptr<filterkit::cBufferedFile> file = filterkit::cBufferedFile::Open(path);
    if (!file) {
        problem = impexp::Problem(path, "cannot be opened");
        return false;
    }
    cRecordFile records(*file, path);
    bool read = format == impexp::format::kWks || format == impexp::format::kWk3 ? ReadLotus(records, format, sheet)
                                                                                 : ReadExcel(records, format, sheet);
    // A reader that refuses the file without calling Fail leaves no problem, and the general
    // message stands in.
    if (!read) {
        problem = records.Problem().empty() ? impexp::Problem(path, "is no worksheet of format " + std::to_string(format))
                                            : records.Problem();
        return false;
    }
    // Rows count from 0 here and from 1 in the message: 62755 is reported as 62756.
    if (std::optional<uint32_t> row = sheet.RowBeyondRange()) {
        problem = impexp::Problem(path, "has a cell in row " + std::to_string(*row + 1) +
                                            ", past the last row of the sheet's own range (row " +
                                            std::to_string(sheet.lastRow + 1) + "): the row number is damaged");
        return false;
    }
    return true;
}

std::string ValueText(Kind kind, double value)
{
    // Must come before the conversions to int64_t, which are undefined for infinities and NaN.
    if (!std::isfinite(value))
        return filterkit::NumberText(value);
    // Floor keeps the time part from going negative: -0.25 gives day -1 and 0.75.
    const double whole = std::floor(value);
    const bool dated = std::fabs(whole) < 3e6;  // a day within the engine's years
    switch (kind) {
    case Kind::kDate: return dated ? filterkit::DateText(filterkit::DayOfSerial(int64_t(whole))) : "";
    case Kind::kTime: return filterkit::TimeText(value - whole);
    case Kind::kDateTime:
        return dated ? filterkit::DateText(filterkit::DayOfSerial(int64_t(whole))) + "  " + filterkit::TimeText(value - whole)
                     : "";
    case Kind::kFixed: {
        // The largest double takes 309 digits, a sign, a point and six decimals, which fits.
        char text[340];
        std::snprintf(text, sizeof text, "%f", value);
        return text;
    }
    default: return filterkit::NumberText(value);
    }
}

}  // namespace impwks
