// The reader of the WKS files the works-type integrated packages write for
// Windows: a BOF record of opcode 0xFF (version 0x404), then the release 2
// records with another cell header: the column and row words and a style
// index word (in place of release 2's format byte), the value at byte 6.
// Labels are in the program's character set and carry no alignment prefix;
// a number may come packed into 32 bits (record 0x545B, the form Excel
// calls RK); a formula's text result is the STRING record after it.
//
// A cell's number format is its style's: the style records (0x545A) count
// from 0 in the order they come, their first byte the format (low four
// bits the kind, 6 a date, 5 with a precision of 2 to 5 a time).
#include "dbfilters/IMPWKS/SheetReader.h"

#include <optional>
#include <utility>

namespace impwks {

namespace {

namespace op {
constexpr uint16_t kEof = 1, kRange = 6, kInteger = 13, kNumber = 14, kLabel = 15, kFormula = 16, kString = 51;
constexpr uint16_t kStyle = 0x545A, kPacked = 0x545B;
}  // namespace op

constexpr size_t kValueAt = 6;

// The kind of value a style's format byte shows.
Kind KindOfStyle(uint8_t format)
{
    const unsigned kind = format & 0x0F, precision = (format >> 5) & 7;
    if (kind == 6)
        return Kind::kDate;
    return kind == 5 && precision >= 2 && precision <= 5 ? Kind::kTime : Kind::kNumber;
}

// The length a cell record needs for its value.
size_t CellLength(uint16_t opcode)
{
    switch (opcode) {
    case op::kInteger: return kValueAt + 2;
    case op::kNumber: return kValueAt + 8;
    case op::kFormula: return kValueAt + 10;
    case op::kPacked: return kValueAt + 4;
    default: return kValueAt;
    }
}

bool IsCell(uint16_t opcode)
{
    return opcode == op::kInteger || opcode == op::kNumber || opcode == op::kLabel || opcode == op::kFormula ||
           opcode == op::kPacked || opcode == op::kString;
}

}  // namespace

bool ReadWorks(cRecordFile& records, Sheet& sheet)
{
    std::vector<uint8_t> styles;
    // The cell of the formula whose text a STRING record may bring.
    std::optional<std::pair<uint16_t, uint16_t>> formula;
    Record r;
    while (records.Next(r)) {
        const auto after = std::exchange(formula, std::nullopt);
        if (r.opcode == op::kEof)
            return true;
        if (r.opcode == op::kRange) {
            TakeLotusRange(r, sheet);
            continue;
        }
        if (r.opcode == op::kStyle) {
            styles.push_back(r.Byte(0));
            continue;
        }
        if (!IsCell(r.opcode))
            continue;
        if (r.body.size() < CellLength(r.opcode)) {
            records.Fail(r, "is too short for a cell");
            return false;
        }
        const uint16_t column = r.Word(0), row = r.Word(2), style = r.Word(4);
        if (r.opcode == op::kString) {
            if (after == std::pair{row, column})
                sheet.cells[row][column] = r.Text(kValueAt);
            continue;
        }
        const Kind kind = style < styles.size() ? KindOfStyle(styles[style]) : Kind::kNumber;
        std::string& text = sheet.cells[row][column];
        switch (r.opcode) {
        case op::kInteger: text = ValueText(kind, int16_t(r.Word(kValueAt))); break;
        case op::kPacked: text = ValueText(kind, RkValue(r.Dword(kValueAt))); break;
        case op::kLabel: text = r.Text(kValueAt); break;
        default:
            // A value marked as no number is a text the STRING record
            // after it brings, else an error.
            if ((r.Word(kValueAt + 6) & 0x7FF0) == 0x7FF0) {
                text = "ERR";
                if (r.opcode == op::kFormula)
                    formula = {row, column};
            } else {
                text = ValueText(kind, r.Double(kValueAt));
            }
            break;
        }
    }
    return records.Problem().empty();
}

}  // namespace impwks
