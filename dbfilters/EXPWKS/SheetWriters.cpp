// The record sequences of the worksheet writers.
#include "dbfilters/EXPWKS/SheetWriters.h"

#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksutil/CodePage.h"

#include <array>
#include <cstring>
#include <span>

namespace expwks {

// Builds the records of five worksheet formats and appends them to one file per writer. Make picks
// the writer for a format and Create opens its file; Header must then come first, followed by one
// Text, Number or Date call per cell and finally End. Cells take their place from column_ and
// row_, which move only through NextField and NextRecord. The records go through Put, which puts
// opcode and length before a body built by chained Body calls. A failed write sticks in failed_,
// so a caller can ask Failed once at the end.
Body& Body::B(uint8_t v)
{
    bytes.push_back(v);
    return *this;
}

// Low byte first, by shifts rather than by copying memory, so the result doesn't depend on the
// host's byte order: 0x1234 becomes 34 12.
Body& Body::W(uint16_t v)
{
    return B(uint8_t(v)).B(uint8_t(v >> 8));
}

Body& Body::D(uint32_t v)
{
    return W(uint16_t(v)).W(uint16_t(v >> 16));
}

// Takes the bit pattern of the double without converting the value and writes the low half first.
// 1.0 becomes six zero bytes, then F0 3F.
Body& Body::F(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return D(uint32_t(bits)).D(uint32_t(bits >> 32));
}

// Appends the characters alone; a length before them or a zero after them is up to the caller.
Body& Body::S(const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

// file_ is null if Create failed or was not called, and fclose must not get a null pointer.
cSheetWriter::~cSheetWriter()
{
    if (file_)
        std::fclose(file_);
}

// Must succeed before the first Put, which hands file_ to fwrite as it is. Binary mode keeps bytes
// of value 10 from being expanded to line ends on Windows.
bool cSheetWriter::Create(const std::filesystem::path& path)
{
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void cSheetWriter::Put(uint16_t opcode, const Body& body)
{
    // Once a write fell short, later records are dropped, so a later success can't reset failed_
    // or leave a gap in the middle of the file.
    if (failed_)
        return;
    Body record;
    // The length counts the body only, not the four bytes before it, and must fit in 16 bits. A
    // WKS start record with the body 04 04 goes out as 00 00 02 00 04 04.
    record.W(opcode).W(uint16_t(body.bytes.size())).S(std::string(body.bytes.begin(), body.bytes.end()));
    failed_ = std::fwrite(record.bytes.data(), 1, record.bytes.size(), file_) != record.bytes.size();
}

namespace {

using impexp::fieldtype::kDate;
using impexp::fieldtype::kMoney;
using impexp::fieldtype::kTime;

std::string Cut(std::string text)
{
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    return text;
}

// Index of the last of n items, with 0 for none as well. The limit of 256 columns makes the
// highest result 255, which just fits the byte.
uint8_t LastOf(size_t n)
{
    return uint8_t(n ? n - 1 : 0);
}

// Cells hold a format byte, then column before row. Dates and numbers share opcode 14 and differ
// in the format byte alone, 242 against 255.
class cWksWriter : public cSheetWriter {
public:
    void Header(const std::vector<uint16_t>& types, uint32_t count) override
    {
        Put(0, Body().W(0x404));
        Put(6, Body().W(0).W(0).W(uint16_t(types.size() - 1)).W(uint16_t(count - 1)));
    }
    bool Text(std::string text) override
    {
        // The record has no text length of its own, so the closing zero byte marks the end. The
        // apostrophe is the Lotus prefix for a left-aligned label.
        Put(15, Body().B(255).W(column_).W(row_).B('\'').S(Cut(text)).B(0));
        return true;
    }
    void Number(double value, uint16_t) override { Put(14, Body().B(255).W(column_).W(row_).F(value)); }
    void Date(int64_t serial) override { Put(14, Body().B(242).W(column_).W(row_).F(double(serial))); }
    void End() override { Put(1, Body()); }
};

// The 10-byte real of release 3: the double's fraction under an explicit
// integer bit, its exponent rebased.
Body& Real10(Body& body, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint16_t exponent = uint16_t(bits >> 52 & 0x7FF);
    // Zero of either sign and subnormal values become ten zero bytes: with a zero exponent the
    // double has no implied leading bit that could be made explicit below.
    if ((bits & ~(uint64_t(1) << 63)) == 0 || exponent == 0)
        return body.D(0).D(0).W(0);
    // The 52 fraction bits move up by 11, to end right below the explicit bit 63.
    const uint64_t mantissa = uint64_t(1) << 63 | (bits & ((uint64_t(1) << 52) - 1)) << 11;
    // 15360 is 16383 - 1023, the difference of the two exponent biases. 1.0 has exponent 1023,
    // which becomes 0x3FFF over the mantissa 0x8000000000000000; -2.0 ends in the word 0xC000.
    return body.D(uint32_t(mantissa)).D(uint32_t(mantissa >> 32)).W(uint16_t((bits >> 63) << 15 | (exponent + 15360)));
}

// Unlike WKS, cells give the row first and the column as a single byte, and texts are converted to
// the OEM page.
class cWk3Writer : public cSheetWriter {
public:
    void Header(const std::vector<uint16_t>& types, uint32_t count) override
    {
        // Row and column are the last ones in use, not counts: 10 records of 3 fields give 9 and
        // 2. An empty export gives 0 instead of wrapping to 65535.
        Put(0, Body().W(0x1000).W(4).W(0).B(0).B(0).W(count ? uint16_t(count - 1) : 0).B(0).B(LastOf(types.size()))
                   .W(1).W(0).B(1).B(10).W(0).W(0).D(0));
        static constexpr uint8_t kOpaque[] = {0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x14, 0x48, 0x04,
                                              0x04, 0x00, 0x56, 0xCF, 0x08, 0x00, 0xF2, 0xFB, 0x1D, 0x00,
                                              0x56, 0xCF, 0x02, 0x00, 0x68, 0x0A, 0xFC, 0x00};
        Put(4, Body{std::vector<uint8_t>(std::begin(kOpaque), std::end(kOpaque))});
        // A four-byte start, then four bytes per column in field order. The date test comes before
        // time and money, so a type with several of these bits counts as a date.
        Body formats;
        formats.B(0).B(0).W(0);
        for (uint16_t type : types)
            formats.D((type & kDate) ? 242 : (type & kTime) ? 248 : (type & kMoney) ? 162 : 241);
        Put(19, formats);
        for (uint32_t r = 1; r <= count; ++r)
            Put(19, Body().B(0).B(2).W(uint16_t(r)).W(0).W(uint16_t(r - 1)));
    }
    bool Text(std::string text) override
    {
        text = Cut(text);
        // Must be asked before the conversion, which overwrites the text in place. The cell is
        // written either way; the result only tells the caller about lost characters.
        const bool fits = FitsOemPage(text);
        AnsiToOemBuff(text.data(), text.data(), text.size());
        Put(22, Body().W(row_).B(0).B(uint8_t(column_)).B('\'').S(text).B(0));
        return fits;
    }
    void Number(double value, uint16_t) override
    {
        Body body;
        body.W(row_).B(0).B(uint8_t(column_));
        Put(23, Real10(body, value));
    }
    // Written like any other number; what marks it as a date is the column format 242 from Header.
    void Date(int64_t serial) override { Number(double(serial), kDate); }
    void End() override { Put(1, Body()); }
};

// The number formats of BIFF3 in index order; BIFF2 leaves out 12 and 13.
const std::array<const char*, 23> kBiff3Formats = {
    "General", "0", "0.00", "#,##0", "#,##0.00", "\"$\"#,##0_);\\(\"$\"#,##0\\)",
    "\"$\"#,##0_);[RED]\\(\"$\"#,##0\\)", "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",
    "\"$\"#,##0.00_);[RED]\\(\"$\"#,##0.00\\)", "0%", "0.00%", "0.00E+00", "#\\ ?/?", "#\\ ?" "?/??", "m/d/yy",
    "d\\-mmm\\-yy", "d\\-mmm", "mmm\\-yy", "h:mm\\ AM/PM", "h:mm:ss\\ AM/PM", "h:mm", "h:mm:ss", "m/d/yy\\ h:mm",
};
const std::array<const char*, 27> kBiff4Formats = {
    "General", "0", "0.00", "#,##0", "#,##0.00", "#,##0_);\\(#,##0\\)", "#,##0_);[Red]\\(#,##0\\)",
    "#,##0.00_);\\(#,##0.00\\)", "#,##0.00_);[Red]\\(#,##0.00\\)", "\"$\"#,##0_);\\(\"$\"#,##0\\)",
    "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)", "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)",
    "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", "0%", "0.00%", "0.00E+00", "#\\ ?/?", "#\\ ?" "?/??", "m/d/yy",
    "d\\-mmm\\-yy", "d\\-mmm", "mmm\\-yy", "h:mm\\ AM/PM", "h:mm:ss\\ AM/PM", "h:mm", "h:mm:ss", "m/d/yy\\ h:mm",
};
const std::string kFontName = "MS Sans Serif";

class cBiff2Writer : public cSheetWriter {
public:
    void Header(const std::vector<uint16_t>& types, uint32_t count) override
    {
        Put(9, Body().W(0).W(16));
        for (int i = 0; i < 4; ++i)
            Put(49, Body().W(200).W(0).B(uint8_t(kFontName.size())).S(kFontName));
        // Leaving out 12 and 13 moves the later formats down by two: "d\-mmm\-yy" goes from 15 to
        // 13, the index Date uses. That leaves 21 formats, matched by the XF records 0 to 20
        // below.
        for (size_t i = 0; i < kBiff3Formats.size(); ++i)
            if (i != 12 && i != 13)
                Put(30, Body().B(uint8_t(std::strlen(kBiff3Formats[i]))).S(kBiff3Formats[i]));
        for (uint8_t k = 0; k <= 20; ++k)
            Put(67, Body().B(0).B(0).B(k).B(0));
        // The ends are one past the last row and column, so the counts go in without subtracting
        // 1.
        Put(0, Body().W(0).W(uint16_t(count)).W(0).W(uint16_t(types.size())));
    }
    bool Text(std::string text) override
    {
        // Cutting comes first because the length below has just one byte.
        text = Cut(text);
        Put(4, Body().W(row_).W(column_).B(0).B(0).B(0).B(uint8_t(text.size())).S(text));
        return true;
    }
    void Number(double value, uint16_t type) override
    {
        const uint8_t c = (type & kMoney) ? 7 : (type & kTime) ? 16 : 0;
        Put(3, Body().W(row_).W(column_).B(c).B(c).B(0).F(value));
    }
    // A number, not a 16-bit integer, so that serials past 65535 hold.
    void Date(int64_t serial) override { Put(3, Body().W(row_).W(column_).B(13).B(13).B(0).F(double(serial))); }
    void End() override { Put(10, Body()); }
};

// Serves BIFF3 and BIFF4; biff4_ selects opcodes, format table and XF table. The cell methods use
// XF 15, 19, 21 and 22 for both, so both XF tables must keep these positions.
class cBiffWriter : public cSheetWriter {
public:
    explicit cBiffWriter(bool biff4) : biff4_(biff4) {}

    void Header(const std::vector<uint16_t>& types, uint32_t count) override
    {
        Put(biff4_ ? 0x409 : 0x209, Body().W(0).W(16).W(0));
        // The blanks fill the name up to a fixed body of 32 bytes: 1 + 7 + 24.
        Put(92, Body().B(7).S("Unknown").S(std::string(24, ' ')));
        Word(66, biff4_ ? 1252 : 0x8001);
        for (uint16_t opcode : {12, 13, 14, 15})
            Word(opcode, opcode == 12 ? 100 : 1);
        Put(16, Body().F(0.001));
        for (uint16_t opcode : {17, 34, 42, 43, 95, 130, 131, 132})
            Word(opcode, opcode == 43 || opcode == 95 ? 1 : 0);
        Put(128, Body().W(0).W(0).W(0).W(0));  // the row and column outline sizes and levels
        Put(549, Body().W(0).W(255));
        Put(140, Body().W(1).W(1));
        Word(141, 0);
        Word(129, 0x4C1);
        for (uint16_t attributes : {0, 1, 2, 3, 0})
            Put(0x231, Body().W(200).W(attributes).W(0x7FFF).B(uint8_t(kFontName.size())).S(kFontName));
        Put(38, Body().F(0.75));
        Put(39, Body().F(0.75));
        Put(40, Body().F(1.0));
        Put(41, Body().F(1.0));
        Word(64, 0);
        // Must equal the size of the table that Formats writes next.
        Word(86, biff4_ ? 27 : 23);
        Formats();
        for (uint16_t opcode : {18, 25, 99, 19})
            Word(opcode, 0);
        Xfs();
        for (auto [first, second] : {std::pair{0x8011, 0xFF03}, {0x8011, 0xFF04}, {0x8000, 0xFF00}, {0x8012, 0xFF05}})
            Put(0x293, Body().W(uint16_t(first)).W(uint16_t(second)));
        Word(85, 8);
        // First and last column are the same, so each column gets a record of its own with the XF
        // of its type.
        for (size_t i = 0; i < types.size(); ++i)
            Put(125, Body().W(uint16_t(i)).W(uint16_t(i)).W(0x09B6).W(ColumnXf(types[i])).B(0).B(0).B(0));
        Put(512, Body().W(0).W(uint16_t(count)).W(0).W(uint16_t(types.size())).W(0));
        for (uint32_t n = 0; n < count; ++n)
            Put(520, Body().W(uint16_t(n)).W(0).W(uint16_t(types.size())).W(255).D(0).D(0));
    }
    bool Text(std::string text) override
    {
        text = Cut(text);
        Put(516, Body().W(row_).W(column_).W(15).W(uint16_t(text.size())).S(text));
        return true;
    }
    void Number(double value, uint16_t type) override
    {
        Put(515, Body().W(row_).W(column_).W((type & kMoney) ? 21 : (type & kTime) ? 22 : 15).F(value));
    }
    void Date(int64_t serial) override
    {
        uint64_t bits;
        const double value = double(serial);
        std::memcpy(&bits, &value, sizeof bits);
        // Only the upper half of the double is stored, and its two lowest bits are flags in this
        // record. Whole serials below 524288 lose nothing: 33000 gives 0x40E01D00.
        Put(638, Body().W(row_).W(column_).W(19).D(uint32_t(bits >> 32)));
    }
    void End() override { Put(10, Body()); }

private:
    void Word(uint16_t opcode, uint16_t value) { Put(opcode, Body().W(value)); }

    // Must agree with the XF numbers that Number and Date write into the cells.
    static uint16_t ColumnXf(uint16_t type) { return (type & kDate) ? 19 : (type & kTime) ? 22 : (type & kMoney) ? 21 : 15; }

    void Formats()
    {
        if (!biff4_) {
            for (const char* format : kBiff3Formats)
                Put(30, Body().B(uint8_t(std::strlen(format))).S(format));
            return;
        }
        for (const char* format : kBiff4Formats)
            Put(0x41E, Body().W(0).B(uint8_t(std::strlen(format))).S(format));
    }

    void Xfs()
    {
        // w goes out before p, its low byte being the font and its high byte the format index;
        // times repeats the record.
        struct Run {
            uint16_t p, w;
            int times;
        };
        // Counting repeats, XF 15 is the plain one, 19 has format 15 (d-mmm-yy), 21 format 8
        // (dollars) and 22 format 20 (h:mm).
        static constexpr Run kBiff3[] = {{0x0005, 0, 1},      {0xF405, 1, 2},      {0xF405, 2, 2},
                                         {0xF405, 0, 10},     {0x0001, 0, 1},      {0xF805, 0x0405, 1},
                                         {0xF805, 0x0805, 1}, {0xF805, 0x0905, 1}, {0x0405, 0x0F00, 1},
                                         {0x0401, 0x0800, 1}, {0x0405, 0x0800, 1}, {0x0405, 0x1400, 1}};
        // The same positions with the indexes of the longer BIFF4 list: 19 has format 19, 21
        // format 12 and 22 format 24.
        static constexpr Run kBiff4[] = {{0x00F5, 0, 1},      {0xF4F5, 1, 2},      {0xF4F5, 2, 2},
                                         {0xF4F5, 0, 10},     {0x00F1, 0, 1},      {0xF8F5, 0x0C05, 2},
                                         {0xF8F5, 0x0D05, 1}, {0x04F5, 0x1300, 1}, {0x04F1, 0x0C00, 1},
                                         {0x04F5, 0x0C00, 1}, {0x04F5, 0x1800, 5}};
        auto runs = biff4_ ? std::span<const Run>(kBiff4) : std::span<const Run>(kBiff3);
        for (const Run& run : runs)
            for (int i = 0; i < run.times; ++i)
                Put(biff4_ ? 0x443 : 0x243, Body().W(run.w).W(run.p).B(biff4_ ? 0x20 : 0xF0).B(0xFF).B(0).B(0xCE).D(0));
    }

    const bool biff4_;
};

}  // namespace

// The caller owns the writer and must check for null before using it.
std::unique_ptr<cSheetWriter> cSheetWriter::Make(uint16_t format)
{
    switch (format) {
    case impexp::format::kWks: return std::make_unique<cWksWriter>();
    case impexp::format::kWk3: return std::make_unique<cWk3Writer>();
    case impexp::format::kExcel2: return std::make_unique<cBiff2Writer>();
    case impexp::format::kExcel3: return std::make_unique<cBiffWriter>(false);
    case impexp::format::kExcel4: return std::make_unique<cBiffWriter>(true);
    default: return nullptr;
    }
}

}  // namespace expwks
