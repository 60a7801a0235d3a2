// The stored report reader and the spec code interpreter. Blocks are walked
// with a cursor that never reads past them; a text is what lies before its
// terminator, and a text without one ends the block's reading as damaged.
#include "reports/StoredReportReader.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/CodePage.h"
#include "platform/ksutil/LittleEndian.h"
#include "reports/StoredAttributes.h"
#include "reports/StoredSpecCompiler.h"

#include <algorithm>

namespace sr = storedreport;

namespace {

constexpr size_t kOptionsSkipped = 6;
constexpr size_t kOptionsUnusedTexts = 2;
// Only the first byte of these four is read as the flag; the other three are stepped over.
constexpr size_t kFlagAndPad = 4;
// Indexed by the stored pitch code less one, so code 2 gives 12 characters to the inch.
constexpr std::array<int32_t, 4> kPitches = {10, 12, 15, 17};
constexpr uint16_t kLinkedRecordKind = 4;

// A cursor over a block: every read answers none when the block ends first.
class BlockCursor {
public:
    explicit BlockCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // No read moves at_ beyond the size, so this difference cannot wrap below zero.
    size_t Left() const { return bytes_.size() - at_; }
    bool Skip(size_t count)
    {
        // The count is compared with what is left rather than added to at_, so a huge count cannot
        // overflow, and a refused skip leaves the cursor where it was.
        if (count > Left())
            return false;
        at_ += count;
        return true;
    }
    std::optional<uint8_t> Byte()
    {
        if (Left() < 1)
            return std::nullopt;
        return bytes_[at_++];
    }
    std::optional<uint16_t> Word()
    {
        if (Left() < 2)
            return std::nullopt;
        const uint16_t word = WordAt(bytes_.data(), at_);
        at_ += 2;
        return word;
    }
    // The view points into the block itself, so the block's bytes must outlive it; callers that
    // keep a text copy it into a string.
    std::optional<std::string_view> Text()
    {
        const auto begin = bytes_.begin() + std::ptrdiff_t(at_);
        const auto end = std::find(begin, bytes_.end(), uint8_t(0));
        if (end == bytes_.end())
            return std::nullopt;
        // Taking the address of *begin is valid here because a terminator was found, so at least
        // one byte lies at begin even when the text is empty.
        const std::string_view text(reinterpret_cast<const char*>(&*begin), size_t(end - begin));
        // The extra one steps over the terminator: for the bytes 'A', 'B', 0 the text has two
        // characters and the cursor moves three.
        at_ += text.size() + 1;
        return text;
    }
    // The bytes left, without moving.
    std::span<const uint8_t> Rest() const { return bytes_.subspan(at_); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Converts in place over a copy of the text, one byte for one, so the length stays the same and no
// terminator is needed.
std::string ToAnsi(std::string_view oem)
{
    std::string text(oem);
    OemToAnsiBuff(text.data(), text.data(), text.size());
    return text;
}

std::string ToOem(std::string_view ansi)
{
    std::string text(ansi);
    AnsiToOemBuff(text.data(), text.data(), text.size());
    return text;
}

// A stored line or heading: escapes out, in ANSI.
std::string PlainAnsi(std::string_view escaped)
{
    return ToAnsi(StripAttributeEscapes(escaped));
}

// The entry's name: up to its terminator, or all 32 bytes without one.
std::string_view EntryName(std::span<const uint8_t> entry)
{
    const char* name = reinterpret_cast<const char*>(entry.data());
    return {name, size_t(std::find(name, name + sr::kNameSize, '\0') - name)};
}

// Turns both widths of a prefix into points. With keepWidth a first width that is not zero stays,
// but the second width is replaced in either case.
void SetWidths(cStoredColumn& column, const cWidthPrefix& prefix, int32_t pitch, bool keepWidth)
{
    if (!keepWidth || column.width == 0)
        column.width = WidthToPoints(prefix.first, pitch);
    column.secondWidth = WidthToPoints(prefix.second, pitch);
    // Taken from the width as it now stands, so a width that was kept counts as given too.
    column.widthGiven = column.width != 0;
}

// Summary codes to the column spec's kinds.
std::optional<size_t> SummaryKindOf(uint16_t code)
{
    switch (code) {
    case 10: return 0;   // ST
    case 11: return 1;   // SA
    case 12: return 2;   // SC
    case 7: return 3;    // SMAX
    case 6: return 4;    // SMIN
    case 99: return 5;   // SVAR
    case 100: return 6;  // SSTD
    case 14: return 7;   // T
    case 15: return 8;   // A
    case 16: return 9;   // C
    case 9: return 10;   // MAX
    case 8: return 11;   // MIN
    case 101: return 12; // VAR
    case 102: return 13; // STD
    default: return std::nullopt;
    }
}

bool IsLabelFamily(uint16_t code)
{
    return (code >= 67 && code <= 98) || code == speccode::kHeading;
}

void SetLabel(cStoredColumn& column, uint16_t code, std::string text)
{
    // These 28 codes are four groups of seven summary kinds, in the order of LabelGroup. Code 88
    // gives index 21, so group 3 (PlainGroup) and kind 0, the label of the report total.
    if (code >= 67 && code <= 94) {
        const size_t index = code - 67u;
        column.labels[index / kKindsPerSet][index % kKindsPerSet] = std::move(text);
    } else if (code == 95) {
        column.headingLabel = std::move(text);
    } else if (code == 96) {
        column.subLabel = std::move(text);
    } else if (code == 97) {
        column.detailLabel = std::move(text);
    }
}

// Answers false for a code the interpreter does not know (the list ends).
bool ApplyCode(cStoredColumn& column, uint16_t code, uint16_t attributes)
{
    // Summary codes are tried first; the attribute word is stored as the summary's value, which is
    // how a column shows that the summary was asked for.
    if (const std::optional<size_t> kind = SummaryKindOf(code)) {
        column.summaries[*kind] = attributes;
        return true;
    }
    switch (code) {
    // The sort is a single value, not a set of flags, so the last sort code in a list decides.
    case 1: column.sort = cStoredColumn::Ascending; break;
    case 2: column.sort = cStoredColumn::Descending; break;
    case 65: column.sort = cStoredColumn::ByMonth; break;
    case 66: column.sort = cStoredColumn::ByYear; break;
    case 3: column.optionAB = true; break;
    case 4: column.optionK = true; break;
    case 5: column.optionR = true; break;
    case 13: column.optionCS = true; break;
    case 17: column.optionP = true; break;
    case 18: column.optionI = true; break;
    case 62: column.breakDB = true; break;
    case 63: column.breakMB = true; break;
    case 64: column.breakYB = true; break;
    // 19, 20 and 21 become 1, 2 and 3: left, right and centred.
    case 19: case 20: case 21: column.justification = int16_t(code - 18); break;
    case 22: column.optionU = true; break;
    case 23: column.commas = false; break;
    case 24: column.commas = true; break;
    case 25: column.truncate = true; break;
    case 61: column.formatKind = cStoredColumn::Text; break;
    // These two change nothing in the column but must be known here, or the list would end at them
    // and the codes after them would be lost.
    case speccode::kFormat: case speccode::kFormatEnd: break;
    default:
        // Code 26 gives variant -1, a number without a digit count; 27 to 34 give 0 to 7, so 30
        // stands for three digits.
        if (code >= 26 && code <= 34) {
            column.formatKind = cStoredColumn::Number;
            column.formatVariant = int16_t(code - 27);
        } else if (code == 35) {
            column.formatKind = cStoredColumn::Money;
            column.formatVariant = 2;
        } else if (code >= 36 && code <= 56) {
            // Codes 36 to 56 give date variants 0 to 20.
            column.formatKind = cStoredColumn::Date;
            column.formatVariant = int16_t(code - 36);
        } else if (code >= 57 && code <= 60) {
            column.formatKind = cStoredColumn::Time;
            column.formatVariant = int16_t(code - 57);
        } else {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<uint8_t>> DataOf(std::unique_ptr<cEngineRecord> record)
{
    if (!record)
        return std::nullopt;
    uint32_t size = 0;
    eng::Status status = 0;
    const uint8_t* data = record->LockData(&size, &status);
    if (!data || status != 0)
        return std::nullopt;
    // The bytes are copied out while the data is locked, because the record itself is destroyed
    // when this function returns.
    std::vector<uint8_t> bytes(data, data + size);
    record->UnlockData();
    return bytes;
}

}  // namespace

// ---- The engine's blocks ----------------------------------------------------

std::optional<std::vector<uint8_t>> cEngineStoredReportSource::ReportsTable()
{
    return DataOf(session_.ReadNumberedRecord(eng::recordkind::kStoredReportsRecord));
}

std::optional<std::vector<uint8_t>> cEngineStoredReportSource::LinkedData(uint32_t link)
{
    return DataOf(session_.ReadLinkedRecord(link, kLinkedRecordKind));
}

std::optional<std::vector<std::string>> cEngineStoredReportSource::LinkedFieldTexts(uint32_t link)
{
    const std::unique_ptr<cEngineRecord> record = session_.ReadLinkedRecord(link, kLinkedRecordKind);
    if (!record)
        return std::nullopt;
    std::vector<std::string> texts;
    // One text is added for each field, in the order of Fields(), so that an index into the result
    // is also an index into the reader's field list.
    for (const cStoredField& field : Fields()) {
        cString text;
        record->GetFieldTextInto(field.id, text);
        texts.push_back(text.Bytes());
    }
    return texts;
}

std::vector<cStoredField> cEngineStoredReportSource::Fields()
{
    std::vector<cStoredField> fields;
    cEngineDatabase* database = session_.GetDatabase();
    if (!database)
        return fields;
    for (uint16_t i = 0, count = database->GetFieldCount(); i < count; ++i) {
        const eng::FieldId id = database->GetFieldIdAt(i);
        const cString name = database->GetFieldNameString(id);
        fields.push_back({id, name.Bytes()});
    }
    return fields;
}

std::optional<std::string> cEngineStoredReportSource::EditableFormula(std::string_view stored)
{
    try {
        cString text;
        // The view need not end in a NUL, so a string is made of it for the call; that temporary
        // lives until the call has returned.
        session_.ReadTextItem(text, nullptr, std::string(stored).c_str());
        return text.Bytes();
    } catch (const cEngineError&) {
        return std::nullopt;
    }
}

eng::Status cEngineStoredReportSource::LoadRetrieveSpec(uint32_t link, std::unique_ptr<cRetrieveSpec>& spec)
{
    spec = std::make_unique<cRetrieveSpec>(&session_);
    const eng::Status status = spec->LoadStoredSpec(link);
    // After a failure the caller holds no half-loaded spec, just the status.
    if (status != 0)
        spec.reset();
    return status;
}

// ---- The spec code interpreter --------------------------------------------

void ApplySpecCodes(std::span<const uint16_t> list, cStoredColumn& column, int32_t pitch)
{
    // The list starts with the column number. Each code word after it may be followed by an
    // attribute word, then by a length word and the argument's text, as the flag bits in the code
    // word tell.
    size_t at = 0;
    const auto next = [&]() -> std::optional<uint16_t> {
        if (at >= list.size())
            return std::nullopt;
        return list[at++];
    };
    const std::optional<uint16_t> number = next();
    if (!number)
        return;
    column.columnNumber = int16_t(*number & speccode::kCodeMask);
    // An attribute word after the column number has no use here, but it must be taken or it would
    // be read as the first code.
    if (*number & speccode::kAttributeFollows)
        next();
    for (;;) {
        const std::optional<uint16_t> word = next();
        if (!word)
            return;
        const uint16_t code = *word & speccode::kCodeMask;
        uint16_t attributes = kPlainSummary;
        if (*word & speccode::kAttributeFollows) {
            const std::optional<uint16_t> given = next();
            if (!given)
                return;
            attributes = *given;
        }
        std::string text;
        if (*word & speccode::kArgumentFollows) {
            const std::optional<uint16_t> length = next();
            // The length counts characters, packed two to a word and rounded up: three characters
            // take two words. If fewer words are left the list is cut, and this code is dropped
            // while the earlier ones stay applied.
            if (!length || list.size() - at < (size_t(*length) + 1) / 2)
                return;
            // The low byte comes first: the word 0x6148 gives 'H' and then 'a'. With an odd length
            // the high byte of the last word is ignored.
            for (size_t i = 0; i < *length; ++i)
                text.push_back(char(i % 2 ? list[at + i / 2] >> 8 : list[at + i / 2] & 0xFF));
            at += (size_t(*length) + 1) / 2;
        }
        // A zero code ends the list. CompileAndApply hands over its whole zero-filled buffer, so
        // this is also where unused words at its tail stop the reading.
        if (code == 0)
            return;
        if (IsLabelFamily(code)) {
            const cWidthPrefix prefix = ParseWidthPrefix(text);
            // Every label or heading code sets both widths afresh, so the last one in the list
            // decides. A label without a prefix therefore clears the width that an earlier heading
            // gave.
            SetWidths(column, prefix, pitch, false);
            std::string rest = ToAnsi(std::string_view(text).substr(prefix.length));
            // A heading code without an argument empties the heading, whereas a label code without
            // one leaves its label as it was.
            if (code == speccode::kHeading)
                column.heading = std::move(rest);
            else if (*word & speccode::kArgumentFollows)
                SetLabel(column, code, std::move(rest));
            continue;
        }
        if (!ApplyCode(column, code, attributes))
            return;
    }
}

bool SetColumnHeading(cStoredColumn& column, bool keepWidth, std::string_view text, int32_t pitch)
{
    const cWidthPrefix prefix = ParseWidthPrefix(text);
    // The widths are set before the heading is looked at, so they take effect even when false is
    // returned for an empty heading. The text must already be in ANSI; nothing is converted here.
    SetWidths(column, prefix, pitch, keepWidth);
    column.heading = std::string(text.substr(prefix.length));
    return !column.heading.empty();
}

// ---- The reader -----------------------------------------------------------------

ParseTolva::ParseTolva(cStoredReportSource& source) : source_(source)
{
    // The table, the heading texts and the fields are fetched once and serve every report this
    // reader reads. The source is held by reference and must outlive the reader.
    if (std::optional<std::vector<uint8_t>> table = source_.ReportsTable())
        table_ = std::move(*table);
    // The heading link lies in the table's header, so it is read only when the whole header is
    // there; a zero link means there is no such record.
    if (table_.size() >= sr::kEntriesAt)
        if (const uint32_t link = LongAt(table_.data(), sr::kHeadingLink))
            headingTexts_ = source_.LinkedFieldTexts(link);
    fields_ = source_.Fields();
}

void ParseTolva::Clear()
{
    // The table, heading texts and fields belong to the database and stay, as does the pitch; what
    // is cleared belongs to a single report.
    columns_.clear();
    header_ = {};
    footer_ = {};
    measures_ = {};
    optionA_ = optionB_ = false;
    entryFlags_ = 0;
    retrieveSpec_.reset();
    problem_ = StoredReportProblem::None;
}

eng::Status ParseTolva::Damaged(StoredReportProblem problem)
{
    // Sets the problem and answers the status in one step, so that each refusal is a single return
    // and the two cannot disagree.
    problem_ = problem;
    return sr::kStoredReportDamaged;
}

std::optional<size_t> ParseTolva::FindEntry(std::string_view ansiName) const
{
    const std::string name = ToOem(ansiName);
    for (size_t i = 0; i < sr::kEntryCount; ++i) {
        // The answer is this byte offset into the table, not the entry's index. With the 8-byte
        // header and 58-byte entries, the second entry starts at 66.
        const size_t at = sr::kEntriesAt + i * sr::kEntrySize;
        // An entry that is not wholly inside the table ends the search, so callers may read any
        // field of a found entry without checking again.
        if (at + sr::kEntrySize > table_.size())
            break;
        const std::string_view entryName = EntryName(std::span(table_).subspan(at, sr::kEntrySize));
        // An empty name marks an unused entry, so asking for an empty name finds nothing. The
        // comparison is byte for byte, and the first of two equal names wins.
        if (!entryName.empty() && entryName == name)
            return at;
    }
    return std::nullopt;
}

std::vector<std::string> ParseTolva::ReportNames(uint8_t type) const
{
    std::vector<std::string> names;
    for (size_t i = 0; i < sr::kEntryCount; ++i) {
        const size_t at = sr::kEntriesAt + i * sr::kEntrySize;
        if (at + sr::kEntrySize > table_.size())
            break;
        const std::string_view name = EntryName(std::span(table_).subspan(at, sr::kEntrySize));
        if (!name.empty() && table_[at + sr::kType] == type)
            names.push_back(ToAnsi(name));
    }
    return names;
}

eng::Status ParseTolva::ReadStoredReport(std::string_view ansiName)
{
    // Done before anything can fail, so a name that is not found leaves no columns of the report
    // before.
    Clear();
    // An empty table means the database has no stored reports and ends as kNoSuchReport; a table
    // with some bytes but less than its header is damaged.
    if (!table_.empty() && table_.size() < sr::kEntriesAt)
        return Damaged(StoredReportProblem::TableCut);
    const std::optional<size_t> entry = FindEntry(ansiName);
    if (!entry)
        return sr::kNoSuchReport;
    const uint8_t* bytes = table_.data() + *entry;
    entryFlags_ = bytes[sr::kFlags];
    if (const uint32_t link = LongAt(bytes, sr::kRetrieveLink)) {
        // A retrieve spec that cannot be loaded ends the reading before any option or column is
        // read.
        if (const eng::Status status = source_.LoadRetrieveSpec(link, retrieveSpec_))
            return status;
        if (retrieveSpec_) {
            retrieveSpec_->SetInverted(entryFlags_ & 1);
            retrieveSpec_->SetMatchAny((entryFlags_ & 2) ? 1 : 0);
        }
    }
    eng::Status status = 0;
    // The options must be read before the columns, because they set the pitch at which column
    // widths become points: a width of 20 characters is 144 points at pitch 10 but 120 at pitch
    // 12.
    if (const uint32_t link = LongAt(bytes, sr::kOptionsLink))
        status = ReadOptions(link);
    if (status == 0)
        ReadFieldColumns(LongAt(bytes, sr::kColumnSpecLink));
    if (status == 0)
        if (const uint32_t link = LongAt(bytes, sr::kDerivedLink))
            status = ReadDerivedColumns(link);
    return status;
}

eng::Status ParseTolva::ReadOptions(uint32_t link)
{
    const std::optional<std::vector<uint8_t>> data = source_.LinkedData(link);
    // A record that cannot be read is not damage: the report goes on with cleared options and the
    // current pitch.
    if (!data)
        return 0;
    BlockCursor cursor(*data);
    if (!cursor.Skip(kOptionsSkipped))
        return Damaged(StoredReportProblem::OptionsCut);
    // These texts are read just to find where the flags begin, since their length is not stored.
    for (size_t i = 0; i < kOptionsUnusedTexts; ++i)
        if (!cursor.Text())
            return Damaged(StoredReportProblem::OptionsCut);
    const std::optional<uint8_t> flagA = cursor.Byte();
    if (!flagA || !cursor.Skip(kFlagAndPad - 1))
        return Damaged(StoredReportProblem::OptionsCut);
    const std::optional<uint8_t> flagB = cursor.Byte();
    if (!flagB || !cursor.Skip(kFlagAndPad - 1))
        return Damaged(StoredReportProblem::OptionsCut);
    // Everything is gathered in locals and stored in the members after the last item has been
    // read, so a record that is cut anywhere changes no option, line, measure or pitch.
    std::array<int32_t, sr::kMeasures> measures{};
    for (int32_t& measure : measures) {
        const std::optional<std::string_view> text = cursor.Text();
        if (!text)
            return Damaged(StoredReportProblem::OptionsCut);
        measure = MeasureTextToUnits(*text);
    }
    const std::optional<uint16_t> pitchCode = cursor.Word();
    if (!pitchCode)
        return Damaged(StoredReportProblem::OptionsCut);
    std::array<std::string, 2 * sr::kHeaderLines> lines;
    for (std::string& line : lines) {
        const std::optional<std::string_view> text = cursor.Text();
        if (!text)
            return Damaged(StoredReportProblem::OptionsCut);
        line = PlainAnsi(*text);
    }
    optionA_ = *flagA == 1;
    optionB_ = *flagB == 1;
    // Any other code leaves the pitch as it is, either the default or the one from the report read
    // before.
    if (*pitchCode >= 1 && *pitchCode <= kPitches.size())
        pitch_ = kPitches[*pitchCode - 1];
    // The measures stand before the pitch code in the record, so they can be turned into points
    // only now.
    for (size_t i = 0; i < sr::kMeasures; ++i)
        measures_[i] = WidthToPoints(measures[i], pitch_);
    std::move(lines.begin(), lines.begin() + sr::kHeaderLines, header_.begin());
    std::move(lines.begin() + sr::kHeaderLines, lines.end(), footer_.begin());
    return 0;
}

bool ParseTolva::CompileAndApply(std::string_view specText, cStoredColumn& column) const
{
    // Two words a character, as the stored reports were compiled; a list
    // that still does not fit is of no use, and its column is dropped.
    std::vector<uint16_t> list(2 * specText.size() + 2);
    // A negative answer means that the specification could not be compiled into the list; the
    // column is then left unchanged.
    if (CompileColumnSpec(specText, list) < 0)
        return false;
    ApplySpecCodes(list, column, pitch_);
    return true;
}

void ParseTolva::ReadFieldColumns(uint32_t link)
{
    // A zero link and a record that cannot be read both give no field columns, and neither is an
    // error.
    const std::optional<std::vector<std::string>> texts = link ? source_.LinkedFieldTexts(link) : std::nullopt;
    if (!texts)
        return;
    // Texts and fields are paired by index, up to the end of the shorter list.
    for (size_t i = 0; i < fields_.size() && i < texts->size(); ++i) {
        const std::string& specText = (*texts)[i];
        if (specText.empty() || specText.size() > sr::kLongestSpecText)
            continue;
        // The field's index is a provisional column number; the number that starts the compiled
        // list replaces it.
        cStoredColumn column(int16_t(i), fields_[i].id);
        if (!CompileAndApply(specText, column))
            continue;
        // The heading comes from the specification, else from the heading-text record, else from
        // the field's name. As keepWidth is true, the record's width counts only if the
        // specification gave none.
        if (column.heading.empty()) {
            const bool fromRecord = headingTexts_ && i < headingTexts_->size() && !(*headingTexts_)[i].empty() &&
                                    SetColumnHeading(column, true, PlainAnsi((*headingTexts_)[i]), pitch_);
            if (!fromRecord)
                column.heading = fields_[i].name;
        }
        columns_.push_back(std::move(column));
    }
}

eng::Status ParseTolva::ReadDerivedColumns(uint32_t link)
{
    const std::optional<std::vector<uint8_t>> data = source_.LinkedData(link);
    if (!data)
        return 0;
    BlockCursor cursor(*data);
    // All 16 slots must be present, used or empty, so the shortest whole record is 48 zero bytes.
    for (size_t slot = 0; slot < sr::kDerivedSlots; ++slot) {
        const std::span<const uint8_t> rest = cursor.Rest();
        if (rest.size() < sr::kEmptySlot)
            return Damaged(StoredReportProblem::DerivedCut);
        // Three zero bytes are also what a slot with three empty texts looks like. A used slot
        // with an empty heading still differs in its second byte, where its formula begins.
        if (std::all_of(rest.begin(), rest.begin() + sr::kEmptySlot, [](uint8_t b) { return b == 0; })) {
            cursor.Skip(sr::kEmptySlot);
            continue;
        }
        // The negative field id is what marks the column as derived; the column number stays -1
        // unless a specification gives one.
        cStoredColumn column(-1, -1);
        const std::optional<std::string_view> heading = cursor.Text();
        if (!heading)
            return Damaged(StoredReportProblem::DerivedCut);
        // The heading is applied before the specification, so a heading or a label code in the
        // specification replaces the widths set here.
        if (!heading->empty())
            SetColumnHeading(column, false, PlainAnsi(*heading), pitch_);
        const std::optional<std::string_view> stored = cursor.Text();
        // A missing terminator here gets its own problem value, to tell a cut formula from a cut
        // heading or specification.
        if (!stored)
            return Damaged(StoredReportProblem::FormulaCut);
        const std::optional<std::string> formula = source_.EditableFormula(*stored);
        if (!formula)
            return sr::kFormulaRefused;
        column.formula = *formula;
        const std::optional<std::string_view> specText = cursor.Text();
        if (!specText)
            return Damaged(StoredReportProblem::DerivedCut);
        // A specification that does not compile drops this column alone: all three texts have been
        // read, so the cursor already stands at the next slot. An empty specification keeps the
        // column with its heading and formula.
        if (!specText->empty() && !CompileAndApply(StripAttributeEscapes(*specText, "  "), column))
            continue;
        columns_.push_back(std::move(column));
    }
    return 0;
}
