// The Excel readers: BIFF2 (BOF 9), BIFF3 (0x209) and BIFF4 (0x409)
// worksheets. Labels are in the program's character set already. A numeric
// cell's format index (BIFF2: in its attribute bytes; BIFF3 and BIFF4: in
// the extended format its XF index names) chooses how its value reads; an
// XF index beyond the file's XF records reads as the general format. A
// FILEPASS record marks the workbook as protected by a password.
//
// A BIFF2 sheet may hold the cell records of the later versions (with an
// XF index in place of the attribute bytes); they read as in BIFF3, their
// format taken from the BIFF2 XF. A DATEMODE record of 1 counts the sheet's
// days from 1904. A formula's text result is the STRING record after it;
// its boolean and error results, like BOOLERR cells, read as the sheet
// shows them ("TRUE", "#DIV/0!").
#include "dbfilters/IMPWKS/SheetReader.h"

#include "platform/ksimpexp/ImpExp.h"

#include <cmath>
#include <cstring>

namespace impwks {

namespace {

namespace op {
constexpr uint16_t kEof = 10, kFilePass = 47, kDateMode = 34;
constexpr uint16_t kBof2 = 9, kDimensions2 = 0, kBlank2 = 1, kInteger2 = 2, kNumber2 = 3, kLabel2 = 4,
                   kBoolErr2 = 5, kFormula2 = 6, kString2 = 7, kXf2 = 67;
constexpr uint16_t kBoolErr = 0x205, kString = 0x207;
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

// A value whose top 16 bits are all set is no number: a formula's text,
// boolean or error result, its kind in the first byte.
bool IsNoNumber(const Record& r, size_t at)
{
    return r.Word(at + 6) == 0xFFFF;
}

namespace result {
constexpr uint8_t kText = 0, kBoolean = 1, kError = 2;
}

std::string ErrorText(uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#ERROR!";
    }
}

std::string BoolErrText(uint8_t value, bool error)
{
    return error ? ErrorText(value) : value ? "TRUE" : "FALSE";
}

constexpr double kDaysFrom1900To1904 = 1462;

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

    static bool IsBiff2Cell(uint16_t opcode)
    {
        return opcode == op::kBlank2 || opcode == op::kInteger2 || opcode == op::kNumber2 || opcode == op::kLabel2 ||
               opcode == op::kBoolErr2 || opcode == op::kFormula2;
    }
    // The cell records of BIFF3 on, which BIFF2 sheets may hold too.
    static bool IsLaterCell(uint16_t opcode)
    {
        return opcode == op::kBlank || opcode == op::kNumber || opcode == op::kLabel || opcode == op::kRk ||
               opcode == op::kBoolErr || opcode == op::kFormula3 || opcode == op::kFormula4;
    }

    bool Take(const Record& r)
    {
        if (r.opcode == op::kDimensions || (biff2_ && r.opcode == op::kDimensions2)) {
            sheet_.firstRow = r.Word(0);
            sheet_.lastRow = int16_t(r.Word(2)) - 1;
            sheet_.firstColumn = r.Word(4);
            sheet_.lastColumn = int16_t(r.Word(6)) - 1;
            if (sheet_.lastColumn < 0)
                sheet_.lastColumn = 255;
            return true;
        }
        if (r.opcode == op::kDateMode) {
            days1904_ = r.Word(0) == 1;
            return true;
        }
        if (r.opcode == op::kXf2 || r.opcode == op::kXf3 || r.opcode == op::kXf4) {
            xfs_.push_back(r.body);
            return true;
        }
        if (r.opcode == op::kString2 || r.opcode == op::kString) {
            if (awaitingText_)
                *awaitingText_ = r.opcode == op::kString2 ? r.Bytes(1, r.Byte(0)) : r.Bytes(2, r.Word(0));
            awaitingText_ = nullptr;
            return true;
        }
        const bool later = IsLaterCell(r.opcode);
        if (!later && !(biff2_ && IsBiff2Cell(r.opcode)))
            return true;
        if (r.body.size() < (later ? 6u : 7u)) {
            records_.Fail(r, "is too short for a cell");
            return false;
        }
        awaitingText_ = nullptr;
        std::string& text = sheet_.cells[r.Word(0)][r.Word(2)];
        text = later ? LaterText(r) : Biff2Text(r);
        if ((r.opcode == op::kFormula2 || r.opcode == op::kFormula3 || r.opcode == op::kFormula4) &&
            IsNoNumber(r, later ? 6 : 7) && r.Byte(later ? 6 : 7) == result::kText)
            awaitingText_ = &text;
        return true;
    }

    // A value's text; a date counts its days from 1904 when the sheet does.
    std::string Text(Kind kind, double value) const
    {
        const bool dated = kind == Kind::kDate || kind == Kind::kDateTime;
        return ValueText(kind, days1904_ && dated ? value + kDaysFrom1900To1904 : value);
    }

    // A formula's result at `at`: its number, or its boolean or error.
    std::string FormulaText(const Record& r, size_t at, Kind kind) const
    {
        if (!IsNoNumber(r, at))
            return Text(kind, r.Double(at));
        const uint8_t type = r.Byte(at);
        return type == result::kBoolean || type == result::kError ? BoolErrText(r.Byte(at + 2), type == result::kError)
                                                                  : "";
    }

    static Kind KindOfBiff2(unsigned index) { return KindOfBiff3(index + (index >= 12 ? 2 : 0)); }

    std::string Biff2Text(const Record& r) const
    {
        const Kind kind = KindOfBiff2(r.Byte(5) & 0x3F);
        switch (r.opcode) {
        case op::kBlank2: return " ";
        case op::kInteger2: return Text(kind, r.Word(7));
        case op::kLabel2: return r.Bytes(8, r.Byte(7));
        case op::kBoolErr2: return BoolErrText(r.Byte(7), r.Byte(8) != 0);
        case op::kNumber2: return IsNoNumber(r, 7) ? "" : Text(kind, r.Double(7));
        default: return FormulaText(r, 7, kind);
        }
    }

    Kind KindOfXf(uint16_t xf) const
    {
        // An XF index beyond the table reads as the general format.
        if (biff2_)
            return KindOfBiff2(xf < xfs_.size() && xfs_[xf].size() > 2 ? xfs_[xf][2] & 0x3F : 0);
        const unsigned index = xf < xfs_.size() && xfs_[xf].size() > 1 ? xfs_[xf][1] : 0;
        return biff4_ ? KindOfBiff4(index) : KindOfBiff3(index);
    }

    std::string LaterText(const Record& r) const
    {
        const Kind kind = KindOfXf(r.Word(4));
        switch (r.opcode) {
        case op::kBlank: return " ";
        case op::kLabel: return r.Bytes(8, r.Word(6));
        case op::kRk: return Text(kind, RkValue(r.Dword(6)));
        case op::kBoolErr: return BoolErrText(r.Byte(6), r.Byte(7) != 0);
        case op::kNumber: return IsNoNumber(r, 6) ? "" : Text(kind, r.Double(6));
        default: return FormulaText(r, 6, kind);
        }
    }

    cRecordFile& records_;
    const bool biff2_;
    const bool biff4_;
    Sheet& sheet_;
    std::vector<std::vector<uint8_t>> xfs_;
    bool days1904_ = false;
    // The cell of a formula whose text the next STRING record holds.
    std::string* awaitingText_ = nullptr;
};

}  // namespace

bool ReadExcel(cRecordFile& records, uint16_t format, Sheet& sheet)
{
    return cExcelReader(records, format, sheet).Read();
}

}  // namespace impwks
