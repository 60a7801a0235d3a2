// The Excel readers: BIFF2 (BOF 9), BIFF3 (0x209) and BIFF4 (0x409)
// worksheets. Labels are in the program's character set already. A numeric
// cell's format index (BIFF2: in its attribute bytes; BIFF3 and BIFF4: in
// the extended format its XF index names) chooses how its value reads; an
// XF index beyond the file's XF records reads as the general format. A
// FILEPASS record marks the workbook as protected by a password.
#include "dbfilters/IMPWKS/SheetReader.h"

#include "platform/ksimpexp/ImpExp.h"

#include <cmath>
#include <cstring>

namespace impwks {

namespace {

namespace op {
constexpr uint16_t kEof = 10, kFilePass = 47;
constexpr uint16_t kBof2 = 9, kDimensions2 = 0, kBlank2 = 1, kInteger2 = 2, kNumber2 = 3, kLabel2 = 4,
                   kFormula2 = 6, kXf2 = 67;
constexpr uint16_t kBof3 = 0x209, kBof4 = 0x409, kDimensions = 0x200, kBlank = 0x201, kNumber = 0x203,
                   kLabel = 0x204, kRk = 0x27E, kFormula3 = 0x206, kFormula4 = 0x406, kXf3 = 0x243, kXf4 = 0x443;
}  // namespace op

constexpr uint16_t kWorksheet = 16;

// BIFF2 and BIFF3 format indexes by kind.
Kind KindOfBiff3(unsigned index)
{
    switch (index) {
    case 0:
    case 3:
    case 4: return Kind::kNumber;
    case 5:
    case 6:
    case 7:
    case 8: return Kind::kMoney;
    case 14:
    case 15:
    case 16:
    case 17: return Kind::kDate;
    case 18:
    case 19:
    case 20:
    case 21: return Kind::kTime;
    case 22: return Kind::kDateTime;
    default: return Kind::kFixed;
    }
}

Kind KindOfBiff4(unsigned index)
{
    if (index >= 9 && index <= 12)
        return Kind::kMoney;
    if (index >= 18 && index <= 21)
        return Kind::kDate;
    if (index >= 22 && index <= 25)
        return Kind::kTime;
    return index == 26 ? Kind::kDateTime : Kind::kNumber;
}

// A value whose top 16 bits are all set is a formula's text result.
bool IsNoNumber(const Record& r, size_t at)
{
    return r.Word(at + 6) == 0xFFFF;
}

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

class cExcelReader {
public:
    cExcelReader(cRecordFile& records, uint16_t format, Sheet& sheet)
        : records_(records), biff2_(format == impexp::format::kExcel2), biff4_(format == impexp::format::kExcel4),
          sheet_(sheet)
    {
    }

    bool Read()
    {
        Record r;
        if (!records_.Next(r) || !IsBof(r))
            return false;
        while (records_.Next(r)) {
            if (r.opcode == op::kEof)
                return true;
            if (r.opcode == op::kFilePass) {
                sheet_.passwordProtected = true;
                return true;
            }
            if (!Take(r))
                return false;
        }
        return records_.Problem().empty();
    }

private:
    bool IsBof(const Record& r) const
    {
        if (biff2_)
            return r.opcode == op::kBof2 && r.body.size() == 4 && r.Word(2) == kWorksheet;
        return r.opcode == (biff4_ ? op::kBof4 : op::kBof3) && r.body.size() == 6 && r.Word(2) == kWorksheet;
    }

    // The minimum body of a cell record: row, column and its attributes.
    size_t CellHead() const { return biff2_ ? 7 : 6; }

    bool Take(const Record& r)
    {
        if (r.opcode == (biff2_ ? op::kDimensions2 : op::kDimensions)) {
            sheet_.firstRow = r.Word(0);
            sheet_.lastRow = int16_t(r.Word(2)) - 1;
            sheet_.firstColumn = r.Word(4);
            sheet_.lastColumn = int16_t(r.Word(6)) - 1;
            if (sheet_.lastColumn < 0)
                sheet_.lastColumn = 255;
            return true;
        }
        if (r.opcode == op::kXf2 || r.opcode == op::kXf3 || r.opcode == op::kXf4) {
            xfs_.push_back(r.body);
            return true;
        }
        const bool cell = biff2_ ? r.opcode == op::kBlank2 || r.opcode == op::kInteger2 || r.opcode == op::kNumber2 ||
                                       r.opcode == op::kLabel2 || r.opcode == op::kFormula2
                                 : r.opcode == op::kBlank || r.opcode == op::kNumber || r.opcode == op::kLabel ||
                                       r.opcode == op::kRk || r.opcode == op::kFormula3 || r.opcode == op::kFormula4;
        if (!cell)
            return true;
        if (r.body.size() < CellHead()) {
            records_.Fail(r, "is too short for a cell");
            return false;
        }
        sheet_.cells[r.Word(0)][r.Word(2)] = biff2_ ? Biff2Text(r) : Biff3Text(r);
        return true;
    }

    std::string Biff2Text(const Record& r) const
    {
        const Kind kind = KindOfBiff3((r.Byte(5) & 0x3F) + ((r.Byte(5) & 0x3F) >= 12 ? 2 : 0));
        switch (r.opcode) {
        case op::kBlank2: return " ";
        case op::kInteger2: return ValueText(kind, r.Word(7));
        case op::kLabel2: return r.Bytes(8, r.Byte(7));
        default: return IsNoNumber(r, 7) ? "" : ValueText(kind, r.Double(7));
        }
    }

    Kind KindOfXf(uint16_t xf) const
    {
        // An XF index beyond the table reads as the general format.
        const unsigned index = xf < xfs_.size() && xfs_[xf].size() > 1 ? xfs_[xf][1] : 0;
        return biff4_ ? KindOfBiff4(index) : KindOfBiff3(index);
    }

    std::string Biff3Text(const Record& r) const
    {
        const Kind kind = KindOfXf(r.Word(4));
        switch (r.opcode) {
        case op::kBlank: return " ";
        case op::kLabel: return r.Bytes(8, r.Word(6));
        case op::kRk: return ValueText(kind, RkValue(r.Dword(6)));
        case op::kNumber: return IsNoNumber(r, 6) ? "" : ValueText(kind, r.Double(6));
        default:
            if (r.Word(14) & 3)
                return "not a number";
            return IsNoNumber(r, 6) ? "" : ValueText(kind, r.Double(6));
        }
    }

    cRecordFile& records_;
    const bool biff2_;
    const bool biff4_;
    Sheet& sheet_;
    std::vector<std::vector<uint8_t>> xfs_;
};

}  // namespace

bool ReadExcel(cRecordFile& records, uint16_t format, Sheet& sheet)
{
    return cExcelReader(records, format, sheet).Read();
}

}  // namespace impwks
