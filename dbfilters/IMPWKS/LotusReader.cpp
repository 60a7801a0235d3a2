// The Lotus readers: release 2 worksheets (WKS and WK1, BOF versions
// 0x404 to 0x406) and release 3 worksheets (WK3, BOF version 0x1000).
// Labels of release 2 are in the Lotus character set, taken to the PC set
// by table; labels of release 3 are read as the PC set. Numbers, dates and
// times go by each cell's format byte; the cells of other sheets than the
// first are left out. A formula's text result is the STRING record after
// it (release 3: the formula string record, its text after an alignment
// prefix as a label's); a value marked as no number is the sheet's ERR or
// NA. A WKS whose BOF record is 0xFF comes from a works-type package and
// is read by its own reader (WorksReader.cpp).
#include "dbfilters/IMPWKS/SheetReader.h"

#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksutil/CodePage.h"

#include <array>
#include <optional>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace impwks {

namespace {

namespace op {
constexpr uint16_t kBof = 0, kEof = 1, kRange = 6;
constexpr uint16_t kWksInteger = 13, kWksNumber = 14, kWksLabel = 15, kWksFormula = 16, kWksString = 51;
constexpr uint16_t kWk3Format = 19, kWk3Label = 22, kWk3Number = 23, kWk3Small = 24, kWk3Formula = 25,
                   kWk3String = 26;
constexpr uint16_t kWorksBof = 0xFF;
}  // namespace op

constexpr uint16_t kWk3Version = 0x1000, kWorksVersion = 0x404;
constexpr uint8_t kGeneral = 0xF1;

// Lotus characters 128 to 255 in the PC set.
constexpr std::array<uint8_t, 128> kLotusToPc = {
    0x60, 0x27, 0x5E, 0x22, 0x7E, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x60, 0x27, 0x5E, 0x22, 0x7E, 0x20, 0x5F, 0x2E, 0x1F, 0x16, 0x07, 0x1B, 0x20, 0x20, 0x20, 0x20,
    0x9F, 0xAD, 0x9B, 0x9C, 0x22, 0x9D, 0x9E, 0x15, 0x20, 0x63, 0xA6, 0xAE, 0x7F, 0xE3, 0xF2, 0xF6,
    0xF8, 0xF1, 0x32, 0x33, 0x22, 0xE6, 0x14, 0xFA, 0x54, 0x31, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0x41, 0x41, 0x41, 0x41, 0x8E, 0x8F, 0x92, 0x80, 0x90, 0x45, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49,
    0x44, 0xA5, 0x4F, 0x4F, 0x4F, 0x4F, 0x99, 0x4F, 0xED, 0x55, 0x55, 0x55, 0x9A, 0x59, 0x50, 0xE1,
    0x85, 0xA0, 0x83, 0x61, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xEB, 0xA4, 0x95, 0xA2, 0x93, 0x6F, 0x94, 0x6F, 0x6F, 0x97, 0xA3, 0x96, 0x81, 0x98, 0x70, 0x20,
};

std::string OemText(std::string text)
{
    OemToAnsiBuff(text.data(), text.data(), text.size());
    return text;
}

std::string LotusLabel(const std::string& label)
{
    std::string pc;
    for (char c : label) {
        const uint8_t u = uint8_t(c);
        pc.push_back(char(u >= 128 ? kLotusToPc[u - 128] : u == 20 ? ' ' : u));
    }
    return OemText(pc);
}

// A label's text after its alignment prefix.
std::string AfterPrefix(const Record& r, size_t at)
{
    return r.body.size() > at ? r.Text(at + 1) : std::string();
}

// A text that may start with an alignment prefix, without it.
std::string WithoutPrefix(const Record& r, size_t at)
{
    const char first = char(r.Byte(at));
    return first != 0 && std::strchr("'\"^\\", first) ? AfterPrefix(r, at) : r.Text(at);
}

// The kind of a value by its format byte (protection bit aside).
Kind KindOf(uint8_t format, bool release3)
{
    switch (format & 0x7F) {
    case 0x72:
    case 0x73:
    case 0x79:
    case 0x7A: return Kind::kDate;
    case 0x74: return release3 ? Kind::kNumber : Kind::kDate;
    case 0x77:
    case 0x78:
    case 0x7B:
    case 0x7C: return Kind::kTime;
    case 0x20:
    case 0x22: return release3 ? Kind::kMoney : Kind::kNumber;
    default: return Kind::kNumber;
    }
}

char OperatorCharacter(uint8_t token)
{
    static const char kOperators[] = "+-*/!!+-*/!";
    return token >= 9 && token <= 19 ? kOperators[token - 9] : 0;
}

// A typed text kept as a formula, "12/31/93": three integer constants with
// two operators between them; a date formula DATE(y;m;d) as "m/d/y".
std::string FormulaText(const std::vector<uint8_t>& f, uint8_t format)
{
    auto constant = [&](size_t i) { return std::to_string(int16_t(f[i + 1] | f[i + 2] << 8)); };
    if ((format & 0x7F) == 0x75 && f.size() == 12 && f[0] == 5 && f[3] == 5 && f[7] == 5 && OperatorCharacter(f[6]) &&
        OperatorCharacter(f[10]))
        return constant(0) + OperatorCharacter(f[6]) + constant(3) + OperatorCharacter(f[10]) + constant(7);
    if ((format & 0x7F) == 0x72 && f.size() == 11 && f[0] == 5 && f[3] == 5 && f[6] == 5 && f[9] == 54)
        return constant(3) + "/" + constant(6) + "/" + constant(0);
    return "";
}

// A numeric cell's text: a value marked as no number is ERR, or NA
// without its sign bit, as the sheet shows them.
std::string NumberCell(const Record& r, size_t at, uint8_t format, bool release3)
{
    if (!release3 && r.Byte(at + 6) == 0xF0 && (r.Byte(at + 7) & 0x7F) == 0x7F)
        return (r.Byte(at + 7) & 0x80) ? "ERR" : "NA";
    return ValueText(KindOf(format, release3), r.Double(at));
}

bool ReadWks(cRecordFile& records, Sheet& sheet)
{
    Record r;
    if (!records.Next(r) || r.body.size() != 2)
        return false;
    if (r.opcode == op::kWorksBof) {
        if (r.Word(0) == kWorksVersion)
            return ReadWorks(records, sheet);
        records.Fail(r, "begins a works-type WKS of version " + std::to_string(r.Word(0)) + ", which is not read");
        return false;
    }
    if (r.opcode != op::kBof || r.Word(0) < 0x404 || r.Word(0) > 0x406)
        return false;
    auto place = [&](const std::string& text) { sheet.cells[r.Word(3)][r.Word(1)] = text; };
    // The cell of the formula whose text a STRING record may bring (kept
    // as two words and a flag: GCC 12 misreads an optional pair here).
    bool afterFormula = false;
    std::pair<uint16_t, uint16_t> formula;
    while (records.Next(r)) {
        const uint8_t format = r.Byte(0);
        if (r.opcode >= op::kWksInteger && r.opcode <= op::kWksFormula && r.body.size() < 5) {
            records.Fail(r, "is too short for a cell");
            return false;
        }
        switch (r.opcode) {
        case op::kEof: return true;
        case op::kRange: TakeLotusRange(r, sheet); break;
        case op::kWksInteger: place(ValueText(KindOf(format, false), int16_t(r.Word(5)))); break;
        case op::kWksNumber: place(NumberCell(r, 5, format, false)); break;
        case op::kWksLabel: place(LotusLabel(AfterPrefix(r, 5))); break;
        case op::kWksFormula: {
            const std::string bytes = r.Bytes(15, r.Word(13));
            std::string text = FormulaText(std::vector<uint8_t>(bytes.begin(), bytes.end()), format);
            place(text.empty() ? NumberCell(r, 5, format, false) : text);
            formula = {r.Word(3), r.Word(1)};
            afterFormula = true;
            continue;
        }
        case op::kWksString:
            if (afterFormula && formula == std::pair{r.Word(3), r.Word(1)})
                place(LotusLabel(r.Text(5)));
            break;
        default: break;
        }
        afterFormula = false;
    }
    return records.Problem().empty();
}

// Release 3 keeps a table of 4-byte format entries per row of the sheet.
struct Wk3Formats {
    std::map<uint32_t, std::vector<uint32_t>> rows;

    uint8_t Of(uint32_t row, uint32_t column) const
    {
        auto found = rows.find(row);
        return found != rows.end() && column < found->second.size() ? uint8_t(found->second[column]) : kGeneral;
    }
    void Read(const Record& r)
    {
        if (r.body.size() < 4 || r.Byte(0) != 0 || r.Byte(1) == 1)
            return;
        const uint16_t row = r.Word(2);
        if (r.Byte(1) == 2) {
            auto source = rows.find(r.Word(6));
            rows[row] = source != rows.end() ? source->second : std::vector<uint32_t>();
            return;
        }
        std::vector<uint32_t> entries;
        for (size_t i = 4; i + 4 <= r.body.size() && entries.size() <= 256;) {
            uint32_t entry = r.Dword(i);
            i += 4;
            size_t repeat = 1;
            if (entry & 0x80000000u) {
                entry &= 0x7FFFFFFFu;
                repeat = size_t(r.Byte(i++)) + 1;
            }
            entries.insert(entries.end(), repeat, entry);
        }
        rows[row] = std::move(entries);
    }
};

bool ReadWk3(cRecordFile& records, Sheet& sheet)
{
    Record r;
    if (!records.Next(r) || r.opcode != op::kBof || r.body.size() != 26 || r.Word(0) != kWk3Version)
        return false;
    sheet.firstRow = r.Word(4);
    sheet.firstColumn = r.Byte(7);
    sheet.lastRow = r.Word(8);
    sheet.lastColumn = r.Byte(11);
    if (sheet.lastRow < sheet.firstRow || sheet.lastColumn < sheet.firstColumn)
        return false;
    Wk3Formats formats;
    // The cell of the formula whose text a formula string record may bring.
    std::optional<std::pair<uint16_t, uint8_t>> formula;
    while (records.Next(r)) {
        if (r.opcode == op::kEof)
            return true;
        const auto after = std::exchange(formula, std::nullopt);
        if (r.opcode == op::kWk3Format) {
            formats.Read(r);
            continue;
        }
        if (r.opcode < op::kWk3Label || r.opcode > op::kWk3String)
            continue;
        if (r.body.size() < 4) {
            records.Fail(r, "is too short for a cell");
            return false;
        }
        if (r.Byte(2) != 0)
            continue;  // another sheet
        const uint16_t row = r.Word(0);
        const uint8_t column = r.Byte(3);
        if (r.opcode == op::kWk3String) {
            if (after == std::pair{row, column})
                sheet.cells[row][column] = OemText(WithoutPrefix(r, 4));
            continue;
        }
        const uint8_t format = formats.Of(row, column);
        std::string& text = sheet.cells[row][column];
        if (r.opcode == op::kWk3Formula)
            formula = {row, column};
        switch (r.opcode) {
        case op::kWk3Label: text = OemText(AfterPrefix(r, 4)); break;
        case op::kWk3Small: {
            const int16_t v = int16_t(r.Word(4));
            static constexpr double kScale[] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 0.0625, 0.015625};
            char number[40];
            std::snprintf(number, sizeof number, "%.9g", (v & 1) ? double(v >> 4) * kScale[(v >> 1) & 7] : double(v / 2));
            text = number;
            break;
        }
        default: {
            const double value = r.opcode == op::kWk3Number && r.body.size() != 14 ? 0 : Wk3Real(r, 4);
            if (r.opcode == op::kWk3Formula && r.body.size() > 14)
                text = FormulaText(std::vector<uint8_t>(r.body.begin() + 14, r.body.end()), format);  // past 14 bytes
            if (text.empty())
                text = (format & 0x7F) == 0x71 ? ValueText(Kind::kNumber, value) : ValueText(KindOf(format, true), value);
            break;
        }
        }
    }
    return records.Problem().empty();
}

}  // namespace

// The 10-byte real of release 3 as a double: the fraction bits below the
// double's precision go.
double Wk3Real(const Record& r, size_t at)
{
    const uint64_t mantissa = r.Dword(at) | uint64_t(r.Dword(at + 4)) << 32;
    const uint16_t top = r.Word(at + 8);
    const int exponent = top & 0x7FFF;
    if (exponent == 0 || mantissa == 0)
        return 0;
    const double value = std::ldexp(double(mantissa >> 11), exponent - 16383 - 52);
    return (top & 0x8000) ? -value : value;
}

void TakeLotusRange(const Record& r, Sheet& sheet)
{
    sheet.firstColumn = int16_t(r.Word(0));
    sheet.firstRow = int16_t(r.Word(2));
    sheet.lastColumn = int16_t(r.Word(4)) < 0 ? 255 : int16_t(r.Word(4));
    // An empty sheet's range ends at -1: its columns reach 255, its rows
    // only as far as cells do.
    sheet.lastRow = int16_t(r.Word(6)) < 0 ? -1 : int16_t(r.Word(6));
}

bool ReadLotus(cRecordFile& records, uint16_t format, Sheet& sheet)
{
    return format == impexp::format::kWks ? ReadWks(records, sheet) : ReadWk3(records, sheet);
}

}  // namespace impwks
