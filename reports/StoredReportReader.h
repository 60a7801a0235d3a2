// The reader of the older stored reports (ParseTolva): one report of the
// engine's stored-reports table, read by name into plain objects for the
// conversion into a columnar report (StoredReportConvert.h): its retrieve
// spec, page measures and pitch, three header and three footer lines, and
// one stored column per field whose column specification is not empty and
// per derived column. ApplySpecCodes fills a stored column from a compiled
// spec code list (StoredSpecCompiler.h).
//
// The blocks (cStoredReportSource gives them) come from damaged or foreign
// databases as often as from sound ones, so none is trusted: every text is
// read within the bytes that are left, and a block that ends inside what it
// must hold, or holds a text without its terminator, is refused with
// kStoredReportDamaged and a problem that names the block. What was read
// before the fault is kept; nothing beyond it is read.
//
//   stored-reports table  @4 u32 link to the heading-text record; from @8
//                         200 entries of 58 bytes: @0 name[32] (OEM, NUL
//                         ended unless 32 long), @32 retrieve spec link,
//                         @36 column-spec record link, @40 derived-column
//                         record link, @44 options record link, @52 type,
//                         @53 flags (bits 0-1 to the retrieve spec)
//   options record        6 bytes; 2 texts; flag A byte + 3; flag B byte
//                         + 3; 6 measure texts; u16 pitch code (1-4: 10, 12,
//                         15, 17 characters per inch); 3 header, 3 footer
//                         lines (texts with escapes)
//   derived record        16 slots: an empty one is 3 zero bytes; a used one
//                         is heading text, formula in stored form, column
//                         specification text
//   column-spec record    a record of the database's fields whose texts are
//   heading-text record   the fields' column specifications or headings
//
// Texts are in the OEM code page: names go to OEM before they are compared,
// headings, labels and lines come back to ANSI after they are read.
#pragma once

#include "engine/EngineSpec.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Object.h"

class cEngineSession;

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storedreport {
inline constexpr size_t kHeadingLink = 4;
inline constexpr size_t kEntriesAt = eng::storedreports::kEntriesAt;
inline constexpr size_t kEntryCount = eng::storedreports::kEntryCount;
inline constexpr size_t kEntrySize = eng::storedreports::kEntrySize;
inline constexpr size_t kNameSize = eng::storedreports::kNameSize;
inline constexpr size_t kRetrieveLink = 32;
inline constexpr size_t kColumnSpecLink = 36;
inline constexpr size_t kDerivedLink = 40;
inline constexpr size_t kOptionsLink = 44;
inline constexpr size_t kType = eng::storedreports::kType;
inline constexpr size_t kFlags = 53;
inline constexpr size_t kDerivedSlots = 16;
inline constexpr size_t kEmptySlot = 3;
inline constexpr size_t kHeaderLines = 3;
inline constexpr size_t kMeasures = 6;
inline constexpr int32_t kDefaultPitch = 10;
inline constexpr size_t kLongestSpecText = 32767;
// Statuses of ReadStoredReport besides the engine's.
inline constexpr eng::Status kNoSuchReport = 1;
inline constexpr eng::Status kFormulaRefused = eng::status::kFatal;
inline constexpr eng::Status kStoredReportDamaged = eng::status::kDamaged;
}  // namespace storedreport

// Which block a damaged report was refused for.
enum class StoredReportProblem : uint8_t {
    None,
    TableCut,          // the table ends inside its header
    OptionsCut,        // the options record ends inside its items
    DerivedCut,        // the derived record ends inside a slot
    FormulaCut,        // a derived formula has no terminator
};

// Summary kinds in the column spec's order: 0-6 at each break, 7-13 for the
// whole report, each run total, average, count, maximum, minimum, variance,
// standard deviation.
inline constexpr size_t kSummaryKinds = 14;
inline constexpr size_t kKindsPerSet = 7;
// The attribute word a summary code without attributes leaves.
inline constexpr uint16_t kPlainSummary = 4;

// One column of a stored report (a field's or a derived column's).
struct cStoredColumn {
    enum Sort : int16_t { Unsorted = 0, Ascending = 1, Descending = 2, ByMonth = 4, ByYear = 8 };
    enum Format : int16_t { NoFormat = 0, Time = 1, Date = 2, Number = 3, Money = 4, Text = 5 };
    enum LabelGroup : size_t { SubGroup = 0, MonthGroup = 1, YearGroup = 2, PlainGroup = 3, LabelGroups = 4 };

    cStoredColumn(int16_t columnNumber, eng::FieldId fieldId) : columnNumber(columnNumber), fieldId(fieldId) {}
    bool IsDerived() const { return fieldId < 0; }

    int16_t columnNumber = 0;
    eng::FieldId fieldId = -1;
    bool optionR = false, optionK = false, optionCS = false, optionP = false, optionI = false;
    bool breakDB = false, breakMB = false, breakYB = false, optionU = false, optionAB = false;
    bool commas = false;
    bool widthGiven = false;
    int16_t sort = Unsorted;
    int16_t justification = 0;  // 1 left, 2 right, 3 centred
    int16_t formatKind = NoFormat;
    int16_t formatVariant = 0;  // a number's -1: no digit count
    int32_t width = 0;          // points
    int32_t secondWidth = 0;
    // The attribute word of each summary kind's code; 0: not asked.
    std::array<uint16_t, kSummaryKinds> summaries{};
    std::array<std::array<std::string, kKindsPerSet>, LabelGroups> labels;
    std::string subLabel, detailLabel, headingLabel;  // SL, DL, HS
    std::string heading;
    std::string formula;
    bool truncate = false;  // TR
};

struct cStoredField {
    eng::FieldId id = 0;
    std::string name;
};

// Where the reader finds its blocks.
class cStoredReportSource {
public:
    virtual ~cStoredReportSource() = default;
    // The stored-reports table's data; none when the database has none.
    virtual std::optional<std::vector<uint8_t>> ReportsTable() = 0;
    // The data of a linked record; none when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> LinkedData(uint32_t link) = 0;
    // The field texts of a linked record, in the order of Fields().
    virtual std::optional<std::vector<std::string>> LinkedFieldTexts(uint32_t link) = 0;
    virtual std::vector<cStoredField> Fields() = 0;
    // A formula's editable form from its stored form; none when refused.
    virtual std::optional<std::string> EditableFormula(std::string_view stored) = 0;
    // The stored retrieve spec of the link, or the engine's status.
    virtual eng::Status LoadRetrieveSpec(uint32_t link, std::unique_ptr<cRetrieveSpec>& spec) = 0;
};

// The blocks of the engine session's database. The older records that
// links name exist only in databases of the older format; in others no
// link can be read, and every report has only what its table entry holds.
class cEngineStoredReportSource : public cStoredReportSource {
public:
    explicit cEngineStoredReportSource(cEngineSession& session) : session_(session) {}

    std::optional<std::vector<uint8_t>> ReportsTable() override;
    std::optional<std::vector<uint8_t>> LinkedData(uint32_t link) override;
    std::optional<std::vector<std::string>> LinkedFieldTexts(uint32_t link) override;
    std::vector<cStoredField> Fields() override;
    std::optional<std::string> EditableFormula(std::string_view stored) override;
    eng::Status LoadRetrieveSpec(uint32_t link, std::unique_ptr<cRetrieveSpec>& spec) override;

private:
    cEngineSession& session_;
};

// Fills the column from a compiled list; widths become points at the pitch.
void ApplySpecCodes(std::span<const uint16_t> list, cStoredColumn& column, int32_t pitch);
// The heading and widths from a text with a width prefix; with keepWidth a
// width the column already has stays. True when the heading is not empty.
bool SetColumnHeading(cStoredColumn& column, bool keepWidth, std::string_view text, int32_t pitch);

class ParseTolva : public cObject {
public:
    KS_CLASS_IDENTITY(ParseTolva, cObject)

    explicit ParseTolva(cStoredReportSource& source);

    // 0; kNoSuchReport; the engine's status for the retrieve spec;
    // kFormulaRefused (the remaining derived slots are not read);
    // kStoredReportDamaged with Problem() naming the block.
    eng::Status ReadStoredReport(std::string_view ansiName);
    // The names of the table's used entries of a type, in ANSI.
    std::vector<std::string> ReportNames(uint8_t type) const;

    StoredReportProblem Problem() const { return problem_; }
    std::vector<cStoredColumn>& Columns() { return columns_; }
    const std::array<std::string, storedreport::kHeaderLines>& HeaderLines() const { return header_; }
    const std::array<std::string, storedreport::kHeaderLines>& FooterLines() const { return footer_; }
    // In points; the first is the page width.
    const std::array<int32_t, storedreport::kMeasures>& Measures() const { return measures_; }
    int32_t Pitch() const { return pitch_; }
    bool OptionA() const { return optionA_; }
    bool OptionB() const { return optionB_; }
    uint8_t EntryFlags() const { return entryFlags_; }
    // Handed over: the reader keeps none afterwards.
    std::unique_ptr<cRetrieveSpec> TakeRetrieveSpec() { return std::move(retrieveSpec_); }

private:
    void Clear();
    std::optional<size_t> FindEntry(std::string_view ansiName) const;
    eng::Status ReadOptions(uint32_t link);
    void ReadFieldColumns(uint32_t link);
    eng::Status ReadDerivedColumns(uint32_t link);
    bool CompileAndApply(std::string_view specText, cStoredColumn& column) const;
    eng::Status Damaged(StoredReportProblem problem);

    cStoredReportSource& source_;
    std::vector<uint8_t> table_;
    std::optional<std::vector<std::string>> headingTexts_;
    std::vector<cStoredField> fields_;

    std::vector<cStoredColumn> columns_;
    std::array<std::string, storedreport::kHeaderLines> header_;
    std::array<std::string, storedreport::kHeaderLines> footer_;
    std::array<int32_t, storedreport::kMeasures> measures_{};
    // Kept from one report to the next when a report gives no pitch.
    int32_t pitch_ = storedreport::kDefaultPitch;
    bool optionA_ = false;
    bool optionB_ = false;
    uint8_t entryFlags_ = 0;
    std::unique_ptr<cRetrieveSpec> retrieveSpec_;
    StoredReportProblem problem_ = StoredReportProblem::None;
};
