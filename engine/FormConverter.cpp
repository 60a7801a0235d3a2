// Conversion of stored character-mode forms into layout objects.
#include "engine/FormConverter.h"

#include "engine/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "platform/ksutil/LittleEndian.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksutil/CodePage.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf = storedform;

namespace {

// The four strokes are separate bits (1, 2, 4 and 8), so one byte holds any mix of them: 0xDA is
// down plus right, 4 | 2 = 6.
constexpr uint8_t kUp = sf::kStrokeUp;
constexpr uint8_t kRight = sf::kStrokeRight;
constexpr uint8_t kDown = sf::kStrokeDown;
constexpr uint8_t kLeft = sf::kStrokeLeft;

// The half-strokes of the line-drawing characters of the OEM character set
// (single and double lines alike), indexed by character - 128; every other
// character has none.
constexpr std::array<uint8_t, 128> MakeLineMap()
{
    struct Stroke {
        uint8_t character;
        uint8_t strokes;
    };
    constexpr Stroke strokes[] = {
        {0xB3, kUp | kDown},         {0xB4, kUp | kDown | kLeft}, {0xB5, kUp | kDown | kLeft},
        {0xB6, kUp | kDown | kLeft}, {0xB7, kDown | kLeft},       {0xB8, kDown | kLeft},
        {0xB9, kUp | kDown | kLeft}, {0xBA, kUp | kDown},         {0xBB, kDown | kLeft},
        {0xBC, kUp | kLeft},         {0xBD, kUp | kLeft},         {0xBE, kUp | kLeft},
        {0xBF, kDown | kLeft},       {0xC0, kUp | kRight},        {0xC1, kUp | kLeft | kRight},
        {0xC2, kDown | kLeft | kRight}, {0xC3, kUp | kDown | kRight}, {0xC4, kLeft | kRight},
        {0xC5, kUp | kDown | kLeft | kRight}, {0xC6, kUp | kDown | kRight}, {0xC7, kUp | kDown | kRight},
        {0xC8, kUp | kRight},        {0xC9, kDown | kRight},      {0xCA, kUp | kLeft | kRight},
        {0xCB, kDown | kLeft | kRight}, {0xCC, kUp | kDown | kRight}, {0xCD, kLeft | kRight},
        {0xCE, kUp | kDown | kLeft | kRight}, {0xCF, kUp | kLeft | kRight}, {0xD0, kUp | kLeft | kRight},
        {0xD1, kDown | kLeft | kRight}, {0xD2, kDown | kLeft | kRight}, {0xD3, kUp | kRight},
        {0xD4, kUp | kRight},        {0xD5, kDown | kRight},      {0xD6, kDown | kRight},
        {0xD7, kUp | kDown | kLeft | kRight}, {0xD8, kUp | kDown | kLeft | kRight}, {0xD9, kUp | kLeft},
        {0xDA, kDown | kRight},
    };
    // Zero-filled, so a character the table does not list has no strokes, and ConvertTextLine
    // takes it as ordinary text.
    std::array<uint8_t, 128> map{};
    // The codes run from 0xB3 to 0xDA, indexes 51 to 90. The map is a constant expression, so
    // adding a code below 128 fails to compile instead of writing outside it.
    for (const Stroke& stroke : strokes)
        map[stroke.character - 128] = stroke.strokes;
    return map;
}

constexpr std::array<uint8_t, 128> kLineMap = MakeLineMap();

uint8_t StrokesOf(uint8_t character)
{
    // The comparison keeps plain ASCII from giving a negative index; 255 is the highest code and
    // reads entry 127.
    return character > 128 ? kLineMap[character - 128] : 0;
}

bool InGrid(int row, int column)
{
    return row >= 0 && row < sf::kRows && column >= 0 && column < sf::kColumns;
}

uint16_t AlignmentOf(uint16_t formatAlignment)
{
    // Only 2 and 3 have a case of their own; 0, 1 and an unexpected value such as 7 in a stored
    // format end up left aligned.
    switch (formatAlignment) {
    case 2:
        return sf::kAlignCentre;
    case 3:
        return sf::kAlignRight;
    default:
        return sf::kAlignLeft;
    }
}

cString AnsiOf(std::string_view oem)
{
    // The view cannot be written to, so the text is converted in place in a copy. The conversion
    // maps byte for byte, so the length still matches the number of cells the text covers.
    std::string ansi(oem);
    OemToAnsiBuff(ansi.data(), ansi.data(), ansi.size());
    return cString(ansi);
}

// The lines along one row or column of cells: a cell begins at `startOf(i)`
// and has `size`, with the strokes `before` its middle and `after` it;
// strokes that meet are joined, and `finish` receives each run.
template <class StrokesOf, class StartOf, class Finish>
void JoinStrokes(int cells, int32_t size, uint8_t before, uint8_t after, StrokesOf strokesOf, StartOf startOf,
                 Finish finish)
{
    // The run still open, as start and end; empty until the first stroke. Cells are visited in
    // rising order, so comparing a new stroke with the end of this one run is enough to find every
    // join.
    std::optional<std::pair<int32_t, int32_t>> run;
    const auto add = [&](int32_t start, int32_t end) {
        if (run && run->second == start) {
            run->second = end;
            return;
        }
        // A gap ends the open run, which is reported before the new one replaces it.
        if (run)
            finish(run->first, run->second);
        run.emplace(start, end);
    };
    for (int cell = 0; cell < cells; ++cell) {
        const uint8_t strokes = strokesOf(cell);
        const int32_t start = startOf(cell);
        // The half before the middle has to come first, or the two halves of a cell would not
        // meet. Both use start + size / 2, so an odd size leaves no gap: size 17 from 0 gives 0 to
        // 8 and 8 to 17.
        if (strokes & before)
            add(start, start + size / 2);
        if (strokes & after)
            add(start + size / 2, start + size);
    }
    // The last run has no later stroke to close it, so it is reported here; without strokes there
    // is nothing to report.
    if (run)
        finish(run->first, run->second);
}

}  // namespace

// ---- cConvertedLayout -----------------------------------------------------

bool cConvertedLayout::HasFieldObject(eng::FieldId field) const
{
    // The kind is tested as well because texts, labels and lines keep a field of 0, which says
    // nothing about a database field.
    return std::any_of(objects.begin(), objects.end(), [&](const cFormObject& object) {
        return object.kind == cFormObjectKind::DisplayField && object.field == field;
    });
}

cLayoutRect cConvertedLayout::GetBounds() const
{
    // Without this an empty layout would return the extreme start values below.
    if (objects.empty())
        return {};
    // Starts inside out, so the first object sets all four sides.
    cLayoutRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const cFormObject& object : objects) {
        // A line leaves its rect at the default and is measured by its end points, which are
        // sorted here so that the direction it was drawn in does not matter.
        const cLayoutRect area = object.kind == cFormObjectKind::Line
                                     ? cLayoutRect{std::min(object.from.x, object.to.x), std::min(object.from.y, object.to.y),
                                                   std::max(object.from.x, object.to.x), std::max(object.from.y, object.to.y)}
                                     : object.rect;
        bounds.left = std::min(bounds.left, area.left);
        bounds.top = std::min(bounds.top, area.top);
        bounds.right = std::max(bounds.right, area.right);
        bounds.bottom = std::max(bounds.bottom, area.bottom);
    }
    return bounds;
}

void cConvertedLayout::AddObject(cFormObject object)
{
    objects.push_back(std::move(object));
}

void cConvertedLayout::PlaceFields(const std::vector<cMissingField>& fields, const cFontDescriptor*,
                                   const cLayoutRect& below)
{
    // Fields add up over several calls, while the rectangle is that of the last call. The font is
    // not kept.
    fieldsToPlace.insert(fieldsToPlace.end(), fields.begin(), fields.end());
    placeBelow = below;
}

// ---- cFormConverter -------------------------------------------------------

cFormConverter::cFormConverter(cEngineSession& session)
    : session_(session), database_(*session.GetDatabase())
{
}

void cFormConverter::SetFont(const cFontDescriptor* font, int32_t widthOfM, int32_t fontLineHeight)
{
    // The pointer is stored as it is and copied into each text, label and field object, so the
    // font has to outlive their use of it. Width and height are 0 until this is called, so it
    // comes before any conversion.
    font_ = font;
    characterWidth_ = widthOfM;
    // A font line height of 14 gives 20, while 3 gives 9 and is raised to 17.
    lineHeight_ = std::max(fontLineHeight + sf::kLineHeightExtra, sf::kMinLineHeight);
}

int32_t cFormConverter::RowTop(int row) const
{
    // Uses page_, so the result is right only for the page ConvertPage is working on. With a line
    // height of 20, row 20 of page 2 starts at (2 * 21 + 20) * 20 = 1240.
    return (int32_t(page_) * sf::kRows + row) * lineHeight_;
}

int32_t cFormConverter::ColumnLeft(int column) const
{
    // A column of kColumns is valid too and gives the right edge of the grid: with width 8, 80 * 8
    // + 10 = 650.
    return column * characterWidth_ + sf::kLeftMargin;
}

cLayoutRect cFormConverter::CellsRect(int firstRow, int lastRow, int column, int count) const
{
    // lastRow is included, and the right side is the left side of the cell after the last. With
    // cells of 8 by 20 on page 0, rows 3 to 4, column 1 and count 8 give {18, 60, 82, 100}.
    return {ColumnLeft(column), RowTop(firstRow), ColumnLeft(column + count), RowTop(lastRow) + lineHeight_};
}

namespace {

// The bytes of a record's data block.
std::vector<uint8_t> DataOf(cEngineRecord& record)
{
    uint32_t size = 0;
    const uint8_t* data = record.LockData(&size, nullptr);
    // The bytes are copied before the unlock, so callers can read them without holding the record
    // locked.
    std::vector<uint8_t> bytes(data, data + size);
    record.UnlockData();
    return bytes;
}

}  // namespace

std::unique_ptr<cConvertedLayout> cFormConverter::ConvertStoredForm()
{
    auto layout = std::make_unique<cConvertedLayout>();
    // Each conversion of the whole form binds from the database's first field again, even if pages
    // were converted before.
    fieldIndex_ = 0;
    const std::unique_ptr<cEngineRecord> form = session_.ReadNumberedRecord(eng::recordkind::kStoredFormRecord);
    // The caller gets an empty layout here, not a null pointer.
    if (!form)
        return layout;
    const std::vector<uint8_t> pages = DataOf(*form);
    const size_t count = pages.size() / sf::kPageRecordSize;
    // Pages beyond this would place objects past the reach of a coordinate.
    const size_t reachable = size_t(INT32_MAX / (sf::kRows * std::max(lineHeight_, 1)));
    for (size_t page = 0; page < std::min(count, reachable); ++page) {
        const uint32_t link = LongAt(pages.data(), page * sf::kLinkSize);
        // A page whose items cannot be read is passed over but keeps its number, so later pages
        // stay at their own height. Its fields use up no database fields.
        const std::unique_ptr<cEngineRecord> item = session_.ReadLinkedRecord(link, eng::recordkind::kStoredFormItems);
        if (item)
            ConvertPage(uint16_t(page), DataOf(*item), *layout);
    }
    return layout;
}

void cFormConverter::ConvertPage(uint16_t page, std::span<const uint8_t> itemData, cConvertedLayout& layout)
{
    // Set before anything is placed, because RowTop reads it.
    page_ = page;
    fieldCount_ = database_.GetFieldCount();
    // Grid and waiting label belong to one page: old strokes would be drawn again, and a label
    // left at the end of a page would bind to a field of the next. fieldIndex_ is left alone, so
    // that binding goes on from page to page.
    grid_.fill(0);
    pendingLabel_.reset();
    reader_.Start(itemData);
    StoredFormEntry entry;
    while (reader_.Next(entry)) {
        // The later steps index the grid and compute widths from row and column without checking
        // them again. An entry dropped here takes no database field.
        if (!InGrid(entry.row, entry.column))
            continue;
        switch (entry.kind) {
        case 0:
            ConvertTextLine(entry, layout);
            break;
        case 1:
            AddTextObject(cFormObjectKind::FieldLabel, entry.row, entry.column, entry.text, layout);
            // The index, not a pointer, is kept, as adding objects can move the vector's contents.
            // A second label before a field replaces the first, which then stays unbound.
            pendingLabel_ = layout.objects.size() - 1;
            break;
        case 2:
            AddDisplayField(entry.row, entry.row, entry.column, entry.column + entry.length, false, layout);
            break;
        default: {
            // The lines of one multi-line field follow one another.
            int lastRow = entry.row;
            int firstColumn = entry.column;
            int endColumn = entry.column + entry.length;
            StoredFormEntry next;
            // The entry that ends the field is already read, so it is put back for the outer loop;
            // without that it would be lost. A line outside the grid is skipped without ending the
            // field.
            while (reader_.Next(next)) {
                if (next.kind != 3 || next.fieldByte != entry.fieldByte) {
                    reader_.PutBack();
                    break;
                }
                if (!InGrid(next.row, next.column))
                    continue;
                // The area grows to enclose each line: columns 5 to 10 and then 2 to 8 give 2 to
                // 10. The top stays at the row of the first entry.
                lastRow = std::max<int>(lastRow, next.row);
                firstColumn = std::min<int>(firstColumn, next.column);
                endColumn = std::max<int>(endColumn, next.column + next.length);
            }
            AddDisplayField(entry.row, lastRow, firstColumn, endColumn, true, layout);
        }
        }
    }
    // Waits until every entry is read, since strokes from different text lines join into one line.
    AddLines(layout);
}

void cFormConverter::ConvertTextLine(const StoredFormEntry& entry, cConvertedLayout& layout)
{
    // Column plus width stays within the row, so the grid index below cannot spill into the next
    // one.
    const int width = std::min<int>(int(entry.text.size()), sf::kColumns - entry.column);
    int runStart = -1;
    // Ends the open text run before `end`. A run of nothing but spaces makes no object, but spaces
    // beside other characters are kept.
    const auto closeRun = [&](int end) {
        if (runStart < 0)
            return;
        const std::string_view run = entry.text.substr(size_t(runStart), size_t(end - runStart));
        if (run.find_first_not_of(' ') != std::string_view::npos)
            AddTextObject(cFormObjectKind::Text, entry.row, entry.column + runStart, run, layout);
        runStart = -1;
    };
    for (int i = 0; i < width; ++i) {
        // The cast matters where char is signed: 0xC4 would otherwise be negative.
        const uint8_t strokes = StrokesOf(uint8_t(entry.text[size_t(i)]));
        // Cells without strokes are written too, so a later text line over the same cells replaces
        // the earlier strokes.
        grid_[size_t(entry.row * sf::kColumns + entry.column + i)] = strokes;
        if (strokes)
            closeRun(i);
        else if (runStart < 0)
            runStart = i;
    }
    // Text that reaches the end of the line has no stroke to close it.
    closeRun(width);
}

void cFormConverter::AddTextObject(cFormObjectKind kind, int row, int column, std::string_view oemText,
                                   cConvertedLayout& layout)
{
    // One byte fills one cell, so cutting the bytes cuts the area as well: at column 78, "abcd"
    // becomes "ab".
    const std::string_view text = oemText.substr(0, size_t(std::min<int>(int(oemText.size()), sf::kColumns - column)));
    cFormObject object;
    object.kind = kind;
    object.rect = CellsRect(row, row, column, int(text.size()));
    object.text = AnsiOf(text);
    object.font = font_;
    object.attributes[0] = 0;
    object.attributes[2] = 0;
    layout.AddObject(std::move(object));
}

void cFormConverter::AddDisplayField(int firstRow, int lastRow, int firstColumn, int endColumn, bool multiLine,
                                     cConvertedLayout& layout)
{
    endColumn = std::min(endColumn, sf::kColumns);
    // Tested before fieldIndex_ moves, so an empty area uses up no field, and a waiting label goes
    // on waiting.
    if (fieldIndex_ >= fieldCount_ || endColumn <= firstColumn)
        return;
    const eng::FieldId field = database_.GetFieldIdAt(fieldIndex_++);
    eng::FieldFormat format;
    database_.GetFieldFormat(field, format);
    cFormObject object;
    object.kind = cFormObjectKind::DisplayField;
    object.rect = CellsRect(firstRow, lastRow, firstColumn, endColumn - firstColumn);
    object.field = field;
    object.alignment = AlignmentOf(format.alignment);
    object.font = font_;
    object.attributes[0] = 0;
    object.attributes[2] = 0;
    if (multiLine) {
        object.attributes[1] = 3;
        object.attributes[3] = 3;
    }
    if (pendingLabel_) {
        object.boundTo = pendingLabel_;
        // The size is the index the field gets from AddObject below, so nothing may be added to
        // the layout in between.
        layout.objects[*pendingLabel_].boundTo = layout.objects.size();
        pendingLabel_.reset();
    }
    layout.AddObject(std::move(object));
}

void cFormConverter::AddLines(cConvertedLayout& layout)
{
    const auto strokesAt = [&](int row, int column) { return grid_[size_t(row * sf::kColumns + column)]; };
    const auto addLine = [&](cLayoutPoint from, cLayoutPoint to) {
        cFormObject line;
        line.kind = cFormObjectKind::Line;
        line.from = from;
        line.to = to;
        layout.AddObject(std::move(line));
    };
    for (int row = 0; row < sf::kRows; ++row) {
        // Lines run through the middle of the cells: row 0 at line height 20 has y = 10.
        const int32_t y = RowTop(row) + lineHeight_ / 2;
        JoinStrokes(
            sf::kColumns, characterWidth_, kLeft, kRight, [&](int column) { return strokesAt(row, column); },
            [&](int column) { return ColumnLeft(column); },
            [&](int32_t start, int32_t end) { addLine({start, y}, {end, y}); });
    }
    // Columns are joined within this page's rows, so a vertical line that goes on over a page
    // boundary becomes one line for each page.
    for (int column = 0; column < sf::kColumns; ++column) {
        const int32_t x = ColumnLeft(column) + characterWidth_ / 2;
        JoinStrokes(
            sf::kRows, lineHeight_, kUp, kDown, [&](int row) { return strokesAt(row, column); },
            [&](int row) { return RowTop(row); }, [&](int32_t start, int32_t end) { addLine({x, start}, {x, end}); });
    }
}

void cFormConverter::AddMissingFields(uint16_t flag, cFormLayoutTarget& layout)
{
    std::vector<cMissingField> missing;
    const uint16_t count = database_.GetFieldCount();
    for (uint16_t index = 0; index < count; ++index) {
        const eng::FieldId field = database_.GetFieldIdAt(index);
        if (!layout.HasFieldObject(field))
            missing.push_back({field, database_.GetFieldNameString(field)});
    }
    // Returns before the note, so a layout that lacks nothing is left unchanged.
    if (missing.empty())
        return;
    // Measured before the note is added, which is placed kNoteGap under the lowest object, or
    // under 0 in an empty layout.
    cLayoutRect below = layout.GetBounds();
    if (flag & ~sf::kNoNoteBit) {
        cFormObject note;
        note.text = cString(sf::kNoteGroup, sf::kNoteNumber);
        note.font = font_;
        const int32_t top = below.bottom + sf::kNoteGap;
        note.rect = {sf::kLeftMargin, top, sf::kLeftMargin + note.text.Length() * characterWidth_, top + lineHeight_};
        // The fields go below the note instead of below the older objects, where they would
        // overlap it.
        below = note.rect;
        layout.AddObject(std::move(note));
    }
    layout.PlaceFields(missing, font_, below);
}
