// What the import/export host, its filter libraries and the program share:
// the format codes, the filters' result codes, the format descriptor each
// filter offers, and the context of one import or export run, handed from
// the program through the host to the filter unchanged.
//
// The contexts are the run's whole state between the three parties. The
// program prepares a run (paths, session, mapping), the filter writes what
// it found (rows, type codes, counts) and the host only passes the context
// on. A row is a vector of field texts with one type code per field; the
// mapping and the field lists are vectors, so a source or an export has as
// many columns as it holds.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace impexp {

// Format codes: ImportContext::format and ExportContext::format.
namespace format {
constexpr uint16_t kText = 1;
constexpr uint16_t kDbase2 = 4;
constexpr uint16_t kDbase3 = 5;
constexpr uint16_t kDbase4 = 6;
constexpr uint16_t kParadox2 = 7;
constexpr uint16_t kParadox3 = 8;
constexpr uint16_t kParadoxAlso = 9;  // read as Paradox
constexpr uint16_t kWks = 10;
constexpr uint16_t kWk3 = 11;
constexpr uint16_t kExcel2 = 12;
constexpr uint16_t kExcel3 = 13;
constexpr uint16_t kExcel4 = 14;
constexpr uint16_t kMacText = 101;
}  // namespace format

// Results of the filter exports.
namespace result {
constexpr int16_t kOk = 0;
constexpr int16_t kEndOfData = 1;        // IMFILTERFILE: no further row
constexpr int16_t kNoRowBuffer = 8;      // IMFILTERFILE of the text and table filters
constexpr int16_t kPasswordProtected = 16;
constexpr int16_t kUnsupported = 16;     // a field type the table filter cannot read
constexpr int16_t kBadFile = int16_t(0x9104);    // cannot open, read, create, write, or not the format
constexpr int16_t kNoMemory = int16_t(0x9105);
constexpr int16_t kRowTooLong = int16_t(0x9107);
constexpr int16_t kRecordTooLong = int16_t(0x9108);
constexpr int16_t kAccepted = -1;        // IMHANDLESOURCEFILE of the text filter
}  // namespace result

// Column type codes of an import row.
namespace column {
constexpr uint8_t kText = 16;
constexpr uint8_t kDate = 4;
constexpr uint8_t kNumber = 1;
// A currency column: the money bit alone, apart from every numeric code.
constexpr uint8_t kMoney = 66;
constexpr uint8_t kOther = 120;
constexpr uint8_t kLogical = 64;
// A numeric column with its decimal places: bit 0 and 1, decimals in bits
// 5-7 (more than 7 are 7).
constexpr uint8_t Numeric(unsigned decimals) { return uint8_t((decimals < 7 ? decimals : 7) * 32 + 3); }
}  // namespace column

// Engine field type bits as the export filters test them.
namespace fieldtype {
constexpr uint16_t kNumber = 1;
constexpr uint16_t kMoney = 2;
constexpr uint16_t kDate = 4;
constexpr uint16_t kTime = 8;
constexpr uint16_t kText = 16;
constexpr uint16_t kYesNo = 64;
}  // namespace fieldtype

// One format a filter offers.
struct FormatInfo {
    static constexpr size_t kDescription = 31;
    static constexpr size_t kExtensions = 4;
    std::string description;  // at most 31 characters
    uint16_t code = 0;
    uint16_t importWord = 0;  // 1 from the import filters; the export filters leave it
    bool hasOptions = false;  // the text filters ask for options
    std::array<std::string, kExtensions> extensions;  // without the dot, three letters at most
};
// The caller's room for one library's formats.
constexpr size_t kFormatsPerLibrary = 5;
// The host's room for a directory's formats.
constexpr size_t kMaxFormats = 50;

// The separator choices of the text filters: the codes of the contexts
// and the numbers the options text keeps.
namespace separator {
constexpr uint16_t kComma = 1;
constexpr uint16_t kTab = 2;
constexpr uint16_t kSemicolon = 3;
constexpr uint16_t kSpace = 4;
constexpr uint16_t kReturn = 5;
constexpr uint16_t kLineFeed = 6;
constexpr uint16_t kPipe = 7;
// The options text's control numbers and the codes behind them.
constexpr uint16_t kFirstControl = 103;  // comma
constexpr uint16_t kLastControl = 108;   // pipe
uint16_t CodeOfControl(uint16_t control);  // 1 for a number outside 103..107
uint16_t ControlOfCode(uint16_t code);
// The separator's text; a code outside 1..7 is a comma.
std::string_view Text(uint16_t code);
}  // namespace separator

// The character sets a delimited file may be in; automatic reads UTF-8
// when the file is UTF-8 and the DOS page otherwise, and writes the DOS page.
namespace charset {
constexpr uint16_t kAutomatic = 0;
constexpr uint16_t kDos = 437;
constexpr uint16_t kWindows = 1252;
constexpr uint16_t kUtf8 = 65001;
}  // namespace charset

// The options of the text filters, kept as text between runs:
// "separator,quotes" for import, "separator,quotes,templates" for export,
// each followed by ",templates,charset" (import) or ",charset" (export)
// when a character set is chosen.
struct TextOptions {
    uint16_t control = separator::kFirstControl;
    bool quotes = true;
    bool templates = false;
    uint16_t charset = charset::kAutomatic;
    // Defaults when the text holds fewer than three characters or no numbers.
    static TextOptions Parse(const std::string& text);
    std::string ImportText() const;
    std::string ExportText() const;
};

// Answers 1 to let the text filter's options stand (OK), 0 for Cancel.
using OptionsPrompt = std::function<int(TextOptions& options, bool exporting)>;

struct ImportContext {
    // Paths of the run: the filter libraries' folder and the source file.
    std::filesystem::path filterDirectory;
    std::filesystem::path source;
    uint16_t format = 0;           // the source's format; 0: none accepted it
    eng::SessionNumber session = 0;

    // The row protocol: rows count from 1; the header row is the first call's.
    uint32_t wantedRow = 1;        // the row to deliver next
    bool firstCall = true;         // start again and deliver the header row
    uint32_t currentRow = 0;       // rows delivered so far
    uint32_t knownRows = 0;        // the source's row count when known
    std::vector<std::string> row;  // the row delivered, one text per field
    std::vector<uint8_t> types;    // one column type code per field

    // The engine field that receives each source column, 0 = not imported.
    std::vector<eng::FieldId> mapping;

    // The text filter's options and where its reading stands.
    std::string options;           // the options text; empty: the defaults
    uint16_t separator = separator::kComma;
    bool quotes = true;
    uint64_t resumePosition = 0;   // byte after the last row delivered
    uint64_t sourceSize = 0;
    OptionsPrompt prompt;          // none: the options stand as they are

    // What went wrong, naming the file, when a call fails.
    std::string problem;
};

struct ExportContext {
    std::filesystem::path filterDirectory;
    std::filesystem::path output;
    uint16_t format = 0;
    eng::SessionNumber session = 0;
    eng::SetHandle set = 0;        // the records to export

    // The fields in output order, with their widths and offsets (ApplyWidthRule).
    std::vector<eng::FieldId> fields;
    std::vector<uint16_t> widths;
    std::vector<uint16_t> offsets;

    // The text filter's options.
    std::string options;
    uint16_t separator = separator::kComma;
    bool quotes = true;
    bool templates = false;
    OptionsPrompt prompt;

    // Called with each record's number from 1; true stops the run.
    std::function<bool(uint32_t record)> progress;
    // Where the run stopped: the record count + 1 after a complete run.
    uint32_t stoppedAt = 0;

    std::string problem;
    // What a run that succeeded left out because the format cannot hold it.
    std::string notice;
    // The values written in the DOS page with a character it lacks as '?'.
    uint32_t replacedValues = 0;
};

// The widths and offsets of the fields of an export, by the fields' engine
// types and the format; a failed engine call answers its status.
eng::Status ApplyWidthRule(ExportContext& context);

// "file: what", the form of every problem a filter reports.
std::string Problem(const std::filesystem::path& file, const std::string& what);

}  // namespace impexp
