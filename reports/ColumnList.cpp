// The column list of a columnar report: its lookups, numbering, formula
// conversion around storing, and the versioned record 64335.
#include "reports/ColumnList.h"

#include "core/PersistentValues.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"

#include <algorithm>
#include <set>

namespace {

// Read compares the stored version with these two, so they matter for older records only; Write
// puts out the current layout whatever version the list came from.
constexpr uint16_t kSinceSpacingLength = 2;
constexpr uint16_t kSinceNoLegacyObject = 3;
// Write and Read share these bits of the flag word, so both marks set are stored as 0x0003. Read
// ignores other bits, and the next Write drops them.
constexpr uint16_t kFlagSpacingBand = 0x0001;
constexpr uint16_t kFlagConverted = 0x0002;
constexpr double kDefaultColumnSpacing = 0.2;

// The initializer is there for its effect: it runs the registration during static initialization,
// and the comma operator then yields true.
const bool columnClassesRegistered = (RegisterColumnStreamClasses(), true);

}  // namespace

// The work sits in the initializer of a function-local static, so later calls skip it, and two
// threads making the first call cannot both run it.
void RegisterColumnStreamClasses()
{
    static const bool registered = [] {
        RegisterFontStreamClasses();
        RegisterValueStreamClasses();
        RegisterStreamClass(kStreamIdColumnSpec, MakeBlankObject<cColumnSpec>);
        // The blank constructor is used because Read fills in the registry and the settings from
        // the record.
        RegisterStreamClass(kStreamIdColumnList, [] { return static_cast<cPersistentObject*>(
                                                          new cColumnList(cColumnList::cBlank{})); });
        return true;
    }();
    (void)registered;
    (void)columnClassesRegistered;
}

// The registry is made at once because GetFontRegistry dereferences it without a check.
cColumnList::cColumnList()
    : fontRegistry(std::make_unique<cFontRegistry>()), columnSpacing(kDefaultColumnSpacing, kAxisHorizontal)
{
}

// The registry stays null until Read, so GetFontRegistry must not be called on a list built this
// way before then.
cColumnList::cColumnList(cBlank) : listOption1(0), columnSpacing(0.0, kAxisHorizontal) {}

cColumnList::~cColumnList()
{
    // The columns' fonts and the fallback descriptor go before their registry.
    noLabelFont_.reset();
    columns_.clear();
}

// ---- The columns ------------------------------------------------------------

void cColumnList::Append(std::unique_ptr<cColumnSpec> column)
{
    Insert(Count(), std::move(column));
}

// The index must lie from 0 to Count(), where Count() means the end. The column must not be null,
// since its owner is set before it is stored.
void cColumnList::Insert(int32_t index, std::unique_ptr<cColumnSpec> column)
{
    column->SetOwner(this);
    columns_.insert(columns_.begin() + index, std::move(column));
}

// The index must name an existing column. The later columns move down by one, so a loop that
// removes while going forward must look at the same index again.
std::unique_ptr<cColumnSpec> cColumnList::Take(int32_t index)
{
    std::unique_ptr<cColumnSpec> column = std::move(columns_[size_t(index)]);
    columns_.erase(columns_.begin() + index);
    return column;
}

// The pointer is only borrowed: it dies when the column is removed or the list is read again.
cColumnSpec* cColumnList::FindColumnById(int16_t field) const
{
    const int32_t index = IndexOfColumnId(field);
    return index < 0 ? nullptr : ColumnAt(index);
}

// Derived columns are found by their negative ids too. A result of -1 is an index and has nothing
// to do with the derived id -1.
int32_t cColumnList::IndexOfColumnId(int16_t field) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (ColumnAt(i)->fieldId == field)
            return i;
    return -1;
}

bool cColumnList::HasSummaryKind(int kind) const
{
    return std::any_of(columns_.begin(), columns_.end(), [kind](const auto& column) { return column->Prints(kind); });
}

namespace {

// The three summary getters share this search, so label, font and descriptor come from the same
// column. A negative start counts as 0, because the cast to size_t would otherwise turn it into a
// huge index; a start past the end finds nothing.
const cColumnSpec* FirstPrinting(const std::vector<std::unique_ptr<cColumnSpec>>& columns, int kind, int32_t start)
{
    for (size_t i = size_t(std::max(start, 0)); i < columns.size(); ++i)
        if (columns[i]->Prints(kind))
            return columns[i].get();
    return nullptr;
}

}  // namespace

void cColumnList::GetSummaryLabelFrom(int kind, int32_t start, cString& label) const
{
    if (const cColumnSpec* column = FirstPrinting(columns_, kind, start))
        column->GetSummaryLabel(kind, label);
    else
        label = cString();
}

const cFont& cColumnList::GetSummaryLabelFontFrom(int kind, int32_t start) const
{
    if (const cColumnSpec* column = FirstPrinting(columns_, kind, start))
        return column->GetSummaryLabelFontObject(kind);
    return fontRegistry->GetDefaultFont();
}

// The start comes before the kind here, the reverse of the two getters above. Both are integers,
// so swapped arguments compile without an error.
const cFontDescriptor* cColumnList::GetSummaryLabelFontDescriptorFrom(int32_t start, int kind) const
{
    if (const cColumnSpec* column = FirstPrinting(columns_, kind, start))
        return column->GetSummaryLabelFontDescriptor(kind);
    // The fallback is built on first demand, through a cast because the method is const, and then
    // kept. Read resets it, so a caller must not hold the pointer across a read.
    auto& fallback = const_cast<std::unique_ptr<cFontDescriptor>&>(noLabelFont_);
    if (!fallback)
        fallback = std::make_unique<cFontDescriptor>(fontRegistry.get());
    return fallback.get();
}

int16_t cColumnList::NextColumnNumber() const
{
    std::set<int32_t> numbers;
    for (const auto& column : columns_)
        numbers.insert(column->columnNumber);
    // The set is sorted, so its last element is the highest number. An empty list and one with
    // only negative numbers both count from 0.
    const int32_t highest = numbers.empty() ? 0 : std::max(*numbers.rbegin(), 0);
    // For 7 the remainder of 12 by 5 is 2, so 7 - 2 + 5 gives 10; a highest number of 10 gives 15,
    // and 0 gives 5.
    const int32_t next = highest - (highest + 5) % 5 + 5;
    if (next <= kHighestColumnNumber)
        return int16_t(next);
    // With 9998 in the list the next multiple would be 10000, so the search starts again at 1.
    // With 1, 2 and 4 taken it stops at 3.
    int32_t free = 1;
    while (numbers.count(free) != 0)
        ++free;
    return int16_t(free);
}

// Starting from 0 leaves database field ids out of account. Gaps are not filled: ids -1 and -4
// give -5.
int16_t cColumnList::NextDerivedId() const
{
    int16_t smallest = 0;
    for (const auto& column : columns_)
        smallest = std::min(smallest, column->fieldId);
    return int16_t(smallest - 1);
}

void cColumnList::ConvertFormulasForStore(cEngineSession& session)
{
    for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
        if (!(*column)->IsDerived())
            continue;
        cString stored;
        uint8_t flag = 0;
        // The result goes into a separate string because the formula's own text is the input of
        // the call.
        session.ReadTextItemIntoBuffer((*column)->formula.Text(), stored, &flag);
        (*column)->formula.CopyFrom(stored);
    }
}

void cColumnList::ConvertFormulasForDisplay(cEngineSession& session)
{
    for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
        if (!(*column)->IsDerived())
            continue;
        // Here the output string is the first argument and the stored text the last, the other way
        // round from the call for storing.
        cString editable;
        session.ReadTextItem(editable, nullptr, (*column)->formula.Text());
        (*column)->formula.CopyFrom(editable);
    }
}

void cColumnList::RemoveDeletedFieldColumns(cEngineDatabase& database)
{
    std::set<int16_t> fields;
    for (uint16_t i = 0, count = database.GetFieldCount(); i < count; ++i)
        fields.insert(int16_t(database.GetFieldIdAt(i)));
    // Only positive ids are checked, so derived columns stay. With database fields 1, 2 and 5, a
    // column of field 3 goes and one of id -1 remains; the order of the rest is kept.
    std::erase_if(columns_, [&fields](const auto& column) {
        return column->fieldId > 0 && fields.count(column->fieldId) == 0;
    });
}

bool cColumnList::HasVisibleAutoWidthColumn() const
{
    return std::any_of(columns_.begin(), columns_.end(), [](const auto& column) {
        return column->IsVisible() && column->widthMode == kWidthAutomatic;
    });
}

bool cColumnList::HasVisibleDerivedAutoWidthColumn() const
{
    // One column must meet all three conditions: a hidden automatic derived column beside a
    // visible fixed one gives false.
    return std::any_of(columns_.begin(), columns_.end(), [](const auto& column) {
        return column->IsDerived() && column->IsVisible() && column->widthMode == kWidthAutomatic;
    });
}

// ---- Record 64335 -------------------------------------------------------------

void cColumnList::Write(cStreamContext& context) const
{
    // The items carry no names in the record, so their order here must match Read step by step,
    // and a change of layout needs a new version number.
    context.WriteWord(kColumnListVersion);
    context.WriteObject(fontRegistry.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteWord(uint16_t(reportMode));
    uint16_t flags = 0;
    // Any nonzero setting becomes a set bit and is read back as 1, so other values do not survive
    // storing.
    if (listOption1 != 0)
        flags |= kFlagSpacingBand;
    if (converted != 0)
        flags |= kFlagConverted;
    context.WriteWord(flags);
    context.WriteDouble(columnSpacing.inches);
    context.WriteLong(uint32_t(columns_.size()));
    for (const auto& column : columns_)
        context.WriteObject(column.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
}

void cColumnList::Read(cStreamContext& context)
{
    // The fallback descriptor and the columns go before the registry is replaced, since their
    // fonts refer to the old one.
    noLabelFont_.reset();
    columns_.clear();
    const uint16_t version = context.ReadWord();
    context.ReadObject(fontRegistry);
    if (version < kSinceNoLegacyObject)
        context.ReadObject(legacyObject);
    reportMode = int16_t(context.ReadWord());
    const uint16_t flags = context.ReadWord();
    listOption1 = (flags & kFlagSpacingBand) != 0 ? 1 : 0;
    converted = (flags & kFlagConverted) != 0 ? 1 : 0;
    // The version 1 value is converted at the current screen resolution: 48 pixels at 96 per inch
    // become 0.5 inch.
    if (version >= kSinceSpacingLength)
        columnSpacing = cLength(context.ReadDouble(), kAxisHorizontal);
    else
        columnSpacing = cLength(cPixelCoordinate{int32_t(context.ReadLong()), kAxisHorizontal});
    const uint32_t count = context.ReadLong();
    for (uint32_t i = 0; i < count; ++i) {
        // The slot is made first so that the object can be read straight into it. A null reference
        // takes the slot away again, because the other methods use the columns without a null
        // check; Count() may then be less than the stored count.
        columns_.emplace_back();
        context.ReadObject(columns_.back());
        if (!columns_.back())
            columns_.pop_back();
    }
    AdoptReadColumns();
}

// This must run after the last column is read, since NextDerivedId looks at the whole list.
void cColumnList::AdoptReadColumns()
{
    // A list stored without a registry still gets one: every font falls back to it.
    if (!fontRegistry)
        fontRegistry = std::make_unique<cFontRegistry>();
    // Stored ids 0, 4, 0 become -2, 4, -1: the last column finds no negative id and gets -1, then
    // the first finds -1 and gets -2.
    for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
        (*column)->SetOwner(this);
        if ((*column)->fieldId == 0)
            (*column)->fieldId = NextDerivedId();
    }
}
