// Older stored reports into columnar report definitions: the mapping of a
// stored column onto a column spec, the label and sub-summary rules over the
// whole list, the header and footer lines as text objects, and the pass
// over all stored reports that collects their item flags.
#include "reports/StoredReportConvert.h"

#include "engine/EngineDatabase.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/SecurityRecalculation.h"
#include "layout/GraphicList.h"
#include "layout/KeywordText.h"
#include "layout/TextObject.h"
#include "platform/kssclutl/String.h"
#include "printing/PrinterInfo.h"
#include "platform/ksutil/CodePage.h"
#include "reports/ColRepDesignDoc.h"
#include "reports/ColumnList.h"
#include "reports/SavedColReport.h"

#include <algorithm>

namespace sr = storedreport;

namespace {

constexpr size_t kLongestHeading = 80;
constexpr int32_t kDesignWidthOfGivenWidth = 150;
constexpr double kPointsPerInch = 72;
constexpr int32_t kPixelsPerInch = 96;
constexpr int32_t kReportFontPointsAtOnePitch = 120;
constexpr int32_t kLineTop = 10;
constexpr int32_t kLineGap = 10;
constexpr int32_t kSegmentInset = 4;
constexpr int32_t kTextFrame = 3;
constexpr int32_t kExtentSlack = 6;
constexpr uint16_t kTypeTextKinds = 0x70;
constexpr uint16_t kTypeNumberKinds = 0x03;
constexpr uint16_t kCaseBitsShift = 12;
constexpr uint16_t kAlignCentre = 0x1;
constexpr uint16_t kAlignRight = 0x2;
constexpr uint16_t kPageNumberWidest = 9999;
// The older date and time tokens of header lines.
constexpr int16_t kStoredTokenGroup = 7004;
constexpr uint16_t kStoredDateToken = 2010;
constexpr uint16_t kStoredTimeToken = 2011;

int16_t SortOrderOf(const cStoredColumn& stored)
{
    switch (stored.sort) {
    case cStoredColumn::Ascending: return kColumnAscending;
    case cStoredColumn::Descending: return kColumnDescending;
    case cStoredColumn::ByMonth: return kColumnByMonth;
    case cStoredColumn::ByYear: return kColumnByYear;
    default: return stored.optionK ? kColumnAscending : kColumnNotSorted;
    }
}

void SetVariant(cColumnSpec& column, int value)
{
    column.displayFlags = uint16_t((column.displayFlags & ~kColumnFormatVariant) | (value & kColumnFormatVariant));
}

// The format settings that the field's type takes (a derived column takes
// them all).
void MapFormat(const cStoredColumn& stored, cColumnSpec& column)
{
    const bool derived = stored.IsDerived();
    const uint16_t type = uint16_t(column.fieldType);
    column.displayFlags &= uint16_t(~(kColumnCaseBits | kColumnCommas));
    if (derived || (type & kTypeTextKinds)) {
        if (stored.optionU) {
            column.displayFlags |= uint16_t(1u << kCaseBitsShift);
            column.formatType = kColumnTypeText;
        }
    }
    if (derived || (type & kTypeNumberKinds)) {
        if (stored.commas) {
            column.displayFlags |= kColumnCommas;
            column.formatType = derived ? kColumnTypeNumber : int16_t(type);
        }
    }
    switch (stored.formatKind) {
    case cStoredColumn::Time:
        if (derived || (type & kColumnTypeTime)) {
            column.formatType = kColumnTypeTime;
            SetVariant(column, stored.formatVariant);
        }
        break;
    case cStoredColumn::Date:
        if (derived || (type & kColumnTypeDate)) {
            column.formatType = kColumnTypeDate;
            SetVariant(column, stored.formatVariant);
        }
        break;
    case cStoredColumn::Number:
        if (derived || (type & kColumnTypeNumber)) {
            column.formatType = kColumnTypeNumber;
            SetVariant(column, stored.formatVariant + 1);
        }
        break;
    case cStoredColumn::Money:
        if (derived || (type & kTypeNumberKinds)) {
            column.formatType = kColumnTypeMoney;
            SetVariant(column, stored.formatVariant + 1);
            if (stored.commas)
                column.displayFlags |= kColumnCommas;
        }
        break;
    default:
        break;
    }
}

void SetReportFontForPitch(cColumnList& list, int32_t pitch)
{
    if (pitch == sr::kDefaultPitch || pitch <= 0)
        return;
    cFont font = list.GetFontRegistry().GetDefaultFont();
    const int32_t pixels = kReportFontPointsAtOnePitch * kPixelsPerInch / (pitch * int32_t(kPointsPerInch));
    font.SetPixelHeight(int16_t(pixels));
    list.GetFontRegistry().SetDefaultFont(font);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Resource(int16_t group, uint16_t number)
{
    return cString(group, number).Bytes();
}

// A keyword provider for measuring: the widest page number.
class cWidestPage : public cKeywordProvider {
public:
    uint16_t GetPageNumber() override { return kPageNumberWidest; }
    void GetDateText(cString&) override {}
    void GetTimeText(cString&) override {}
};

// Header and footer lines into text objects of the definition's layout.
class cLineConverter {
public:
    cLineConverter(cSavedFFReport& definition, cStoredLineMeasurer& measurer)
        : layout_(definition.GetLayout()), measurer_(measurer)
    {
        const cRect printable = definition.GetPrinterInfo().GetPrintableRect();
        width_ = printable.right - printable.left;
    }

    // Adds the line's segments at `top`; answers the line's height.
    int32_t Convert(std::string_view line, int32_t top)
    {
        const cStoredLineSegments segments = SplitStoredLine(line);
        Segment(segments.left, 0, top);
        Segment(segments.centre, 1, top);
        return Segment(segments.right, 2, top);
    }

private:
    int32_t Segment(const std::string& text, int index, int32_t top)
    {
        const cString segment(text.c_str());
        cWidestPage widest;
        const cKeywordText shown(&widest, &segment);
        const cPoint extent = measurer_.TextExtent(cString(shown.Text()));
        const int32_t width = extent.x + kExtentSlack;
        int32_t x = kSegmentInset;
        if (index == 1)
            x = (width_ - width) / 2;
        else if (index == 2)
            x = width_ - width - kSegmentInset;
        if (!text.empty()) {
            const cRect rect{x - kTextFrame, top - kTextFrame, x + width + kTextFrame, top + extent.y + kTextFrame};
            auto object = std::make_unique<cTextObject>(&layout_, cDrawAttributes(), rect, segment);
            object->SetFormatWord(index == 0 ? 0 : index == 1 ? kAlignCentre : kAlignRight);
            layout_.Append(std::move(object));
        }
        return extent.y;
    }

    cGraphicList& layout_;
    cStoredLineMeasurer& measurer_;
    int32_t width_ = 0;
};

void ConvertHeaderAndFooter(const ParseTolva& reader, cSavedFFReport& definition, cStoredLineMeasurer& measurer)
{
    cLineConverter lines(definition, measurer);
    int32_t position = kLineTop;
    for (const std::string& line : reader.HeaderLines())
        position += lines.Convert(line, position);
    position += kLineGap;
    definition.GetParts().Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, position}}));
    const int32_t footerTop = position;
    position += kLineGap;
    for (const std::string& line : reader.FooterLines())
        position += lines.Convert(line, position);
    position += kLineGap;
    definition.GetParts().Append(
        std::make_unique<cFFPart>(kPartPageFooter, cPixelRect{{0, footerTop, kPartWidth, position}}));
}

// The item flags of the stored reports for the pass over them: one reader
// for the whole pass.
class cStoredReportItemFlags : public cStoredReportFlagsReader {
public:
    explicit cStoredReportItemFlags(cEngineSession& session) : session_(session), source_(session), reader_(source_)
    {
    }

    uint8_t CollectItemFlags(const char* reportName, cSavedColReport& definition) override
    {
        reader_.ReadStoredReport(reportName);
        uint8_t flags = 0;
        for (const cStoredColumn& column : reader_.Columns()) {
            try {
                flags |= column.IsDerived() ? session_.GetTextItemFlag(column.formula.c_str())
                                            : session_.GetItemFlags(column.fieldId);
            } catch (const cEngineError&) {
                flags = eng::namedblock::kUnusableItem;
            }
        }
        if (std::unique_ptr<cRetrieveSpec> spec = reader_.TakeRetrieveSpec())
            definition.SetSpec(std::move(spec));
        return flags;
    }

private:
    cEngineSession& session_;
    cEngineStoredReportSource source_;
    ParseTolva reader_;
};

// The engine's side of the pass: one kind-23 definition for all entries.
class cStoredReportPass : public cStoredReportConverter {
public:
    explicit cStoredReportPass(cEngineSession& session) : definition_(session) {}

    void BeginConvert() override { definition_.BeginConvert(); }
    uint8_t ConvertStoredReport(std::span<const uint8_t, recalc::kReportEntrySize> entry) override
    {
        const char* name = reinterpret_cast<const char*>(entry.data());
        std::string ansi(name, size_t(std::find(name, name + sr::kNameSize, '\0') - name));
        OemToAnsiBuff(ansi.data(), ansi.data(), ansi.size());
        return definition_.ConvertStoredReport(ansi.c_str());
    }
    void EndConvert() override { definition_.EndConvert(); }

private:
    cSavedColReport definition_;
};

}  // namespace

// ---- Columns ------------------------------------------------------------------

std::string CleanStoredHeading(std::string_view heading)
{
    std::string clean;
    int separators = 0;
    for (const char c : heading) {
        if (c == '\\')
            continue;
        if (c == '!') {
            if (++separators > 2)
                break;
            clean.push_back(' ');
            continue;
        }
        clean.push_back(c);
    }
    if (clean.size() > kLongestHeading)
        clean.resize(kLongestHeading);
    return clean;
}

std::unique_ptr<cColumnSpec> ColumnSpecOfStored(const cStoredColumn& stored, int16_t fieldType, cColumnList& list)
{
    if (stored.IsDerived() && stored.formula.empty())
        return nullptr;
    auto column = std::make_unique<cColumnSpec>(list, stored.IsDerived() ? int16_t(0) : int16_t(stored.fieldId));
    column->fieldType = stored.IsDerived() ? int16_t(0) : fieldType;
    column->columnNumber = column->orderKey = stored.columnNumber;
    column->sortOrder = SortOrderOf(stored);
    column->justification = stored.justification;
    column->heading = cPersistentString(CleanStoredHeading(stored.heading).c_str());
    if (stored.optionR)
        column->displayFlags &= uint16_t(~kColumnNoRepeats);
    if (stored.optionI)
        column->displayFlags |= kColumnHidden;
    column->optionCS = stored.optionCS;
    column->optionK = stored.optionK;
    column->optionP = stored.optionP;
    column->breakFlags = uint16_t((stored.optionAB ? kBreakAB : 0) | (stored.breakYB ? kBreakYB : 0) |
                                  (stored.breakMB ? kBreakMB : 0) | (stored.breakDB ? kBreakDB : 0));
    column->formula = cPersistentString(stored.formula.c_str());
    for (size_t k = 0; k < kSummaryKinds; ++k) {
        column->summaryFlags[k] = stored.summaries[k] != 0;
        const size_t group = k < kKindsPerSet ? cStoredColumn::SubGroup : cStoredColumn::PlainGroup;
        column->summaryLabels[k] = cPersistentString(stored.labels[group][k % kKindsPerSet].c_str());
    }
    column->truncate = stored.truncate;
    if (stored.width != 0) {
        column->widthMode = kWidthFixed;
        column->designWidth = cPixelCoordinate{kDesignWidthOfGivenWidth, kAxisHorizontal};
        column->displayWidth = cLength(stored.width / kPointsPerInch, kAxisHorizontal);
    }
    MapFormat(stored, *column);
    return column;
}

void CarryLabelsAcross(cColumnList& list)
{
    for (size_t k = 0; k < kSummaryKinds; ++k) {
        cPersistentString pending;
        for (int32_t i = 0; i < list.Count(); ++i) {
            cColumnSpec& column = *list.ColumnAt(i);
            cPersistentString& label = column.summaryLabels[k];
            const bool prints = column.Prints(int(k));
            if (!label.IsEmpty() && prints) {
                std::swap(label, pending);
            } else if (!label.IsEmpty()) {
                pending = label;
                label = cPersistentString();
            } else if (prints) {
                label = pending;
            }
        }
    }
}

void ClearSubSummariesBeforeFirstBreak(cColumnList& list)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        cColumnSpec& column = *list.ColumnAt(i);
        std::fill(column.summaryFlags.begin(), column.summaryFlags.begin() + kGroupSummaryKinds, int16_t(0));
        if (column.IsSorted() && column.IsVisible() && column.optionCS == 0)
            return;
    }
}

// ---- Lines --------------------------------------------------------------------

cStoredLineSegments SplitStoredLine(std::string_view line)
{
    const cLayoutKeywords keywords = LoadLayoutKeywords();
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] != '\\'))
            text += keywords.page.Bytes();
        else
            text.push_back(line[i]);
    }
    text = ReplaceAll(text, Resource(kStoredTokenGroup, kStoredDateToken), keywords.date.Bytes());
    text = ReplaceAll(text, Resource(kStoredTokenGroup, kStoredTimeToken), keywords.time.Bytes());
    cStoredLineSegments segments;
    std::string* parts[] = {&segments.left, &segments.centre, &segments.right};
    size_t part = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (++i < text.size())
                parts[part]->push_back(text[i]);
        } else if (text[i] == '!' && part < 2) {
            ++part;
        } else {
            parts[part]->push_back(text[i]);
        }
    }
    return segments;
}

// ---- The conversion -------------------------------------------------------------

cStoredConversionResult LoadFromStoredReport(cSavedColReport& definition, cStoredReportSource& source,
                                             const char* reportName, cStoredLineMeasurer& measurer)
{
    definition.Reset();
    ParseTolva reader(source);
    cStoredConversionResult result;
    result.status = reader.ReadStoredReport(reportName);
    result.problem = reader.Problem();
    cColumnList& list = definition.GetColumnList();
    cEngineDatabase* database = definition.GetSession().GetDatabase();
    for (const cStoredColumn& stored : reader.Columns()) {
        const int16_t type = stored.IsDerived() || !database ? int16_t(0)
                                                             : int16_t(database->GetFieldType(stored.fieldId));
        if (std::unique_ptr<cColumnSpec> column = ColumnSpecOfStored(stored, type, list))
            list.Append(std::move(column));
    }
    SetReportFontForPitch(list, reader.Pitch());
    CarryLabelsAcross(list);
    SortColumnsByOrderKey(list);
    ClearSubSummariesBeforeFirstBreak(list);
    list.reportMode = reader.OptionA() ? kSummaryReport : kRecordReport;
    list.converted = 1;
    ConvertHeaderAndFooter(reader, definition, measurer);
    if (std::unique_ptr<cRetrieveSpec> spec = reader.TakeRetrieveSpec())
        definition.SetSpec(std::move(spec));
    return result;
}

void RegisterStoredReportConversion()
{
    RegisterStoredReportFlagsReader(
        [](cEngineSession& session) { return std::make_unique<cStoredReportItemFlags>(session); });
    RegisterStoredReportConverter(
        [](cEngineSession& session) -> std::unique_ptr<cStoredReportConverter> {
            return std::make_unique<cStoredReportPass>(session);
        });
    RegisterSavedItemMaker(eng::catalogkind::kFreeFormReport, [](cEngineSession& session) -> std::unique_ptr<cCatalogItem> {
        return std::make_unique<cSavedFFReport>(session);
    });
    RegisterSavedItemMaker(eng::catalogkind::kColumnarReport, [](cEngineSession& session) -> std::unique_ptr<cCatalogItem> {
        return std::make_unique<cSavedColReport>(session);
    });
}
