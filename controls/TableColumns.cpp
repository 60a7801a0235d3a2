// Column descriptors, the column list and the list holder of the table
// control, with their stream bodies.
#include "controls/TableColumns.h"

#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <set>

namespace {

// The version written. Read treats every version except 0 and 1 as having this layout.
constexpr uint8_t kColumnVersion = 2;

// Initialising this constant files the classes at program start; the comma expression exists only
// to make a call into an initialiser.
const bool tableClassesRegistered = (RegisterTableStreamClasses(), true);

}  // namespace

void RegisterTableStreamClasses()
{
    // The static's initialiser runs once, on the first call, so further calls file nothing twice.
    static const bool registered = [] {
        RegisterStreamClass(kStreamIdTableColumn, MakeBlankObject<cTableColumn>);
        RegisterStreamClass(kStreamIdColumnListHolder, MakeBlankObject<cTableColumnListHolder>);
        return true;
    }();
    (void)registered;
    (void)tableClassesRegistered;
}

// ---- cTableColumn -------------------------------------------------------------------

cTableColumn::cTableColumn(int16_t id, int16_t width, int32_t left, const char* title)
    : id_(id), width_(width), left_(left), title_(title ? title : "")
{
}

cTableColumn::cTableColumn(int16_t id, int16_t width, int32_t left, const cString& title)
    : id_(id), width_(width), left_(left), title_(title)
{
}

uint16_t cTableColumn::GetStreamId() const
{
    return kStreamIdTableColumn;
}

void cTableColumn::SetWidth(int16_t width)
{
    // Width and title mark the column modified, even when the value is the same. SetId, SetLeft
    // and SetFormat do not, so recomputing positions alone never makes a list count as changed.
    width_ = width;
    modified_ = true;
}

void cTableColumn::SetTitle(const cString& title)
{
    title_.CopyFrom(title);
    modified_ = true;
}

bool cTableColumn::IsNearRightBorder(int32_t x, int16_t tolerance) const
{
    // Both ends are included: a right edge at 100 with tolerance 2 accepts 97 to 103.
    const int32_t right = GetRight();
    return x >= right - tolerance - 1 && x <= right + tolerance + 1;
}

void cTableColumn::Write(cStreamContext& context) const
{
    // The order and sizes here must match Read. The format is not written, so a column read into a
    // blank object has format 0.
    context.WriteByte(kColumnVersion);
    context.WriteWord(uint16_t(id_));
    context.WriteWord(uint16_t(width_));
    context.WriteLong(uint32_t(left_));
    context.WriteWord(reserved_);
    title_.Write(context);
}

void cTableColumn::Read(cStreamContext& context)
{
    const uint8_t version = context.ReadByte();
    // Version 0 leaves every field as it was, the modified mark included.
    if (version == 0)
        return;
    id_ = int16_t(context.ReadWord());
    width_ = int16_t(context.ReadWord());
    // The 16-bit left goes through an unsigned word, so 0xFFFF is read as 65535 and not as -1.
    left_ = version == 1 ? int32_t(context.ReadWord()) : int32_t(context.ReadLong());
    reserved_ = context.ReadWord();
    title_.Read(context);
    // A column just read counts as modified, so its list answers IsChanged with true even after
    // SetChanged(false).
    modified_ = true;
}

// ---- cTableColumnList ---------------------------------------------------------------

void cTableColumnList::Add(std::unique_ptr<cTableColumn> column)
{
    // The column must not be null, since the other methods use entries unchecked. Its left edge is
    // taken as given until RecomputePositions runs.
    columns_.push_back(std::move(column));
}

void cTableColumnList::Insert(int32_t index, std::unique_ptr<cTableColumn> column)
{
    // Any index is accepted: a negative one inserts at the front, one past the end appends.
    index = std::clamp(index, int32_t(0), Count());
    columns_.insert(columns_.begin() + index, std::move(column));
}

std::unique_ptr<cTableColumn> cTableColumnList::Remove(int32_t index)
{
    if (!IsValidIndex(index))
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the column. The left
    // edges of the columns behind it stay as they were.
    std::unique_ptr<cTableColumn> column = std::move(columns_[size_t(index)]);
    columns_.erase(columns_.begin() + index);
    return column;
}

void cTableColumnList::RecomputePositions()
{
    // With origin 10 and widths 50 and 30, the columns start at 10 and 60.
    int32_t left = xOrigin_;
    for (const auto& column : columns_) {
        column->SetLeft(left);
        left += column->GetWidth();
    }
}

int32_t cTableColumnList::TotalWidth() const
{
    // This is the last column's right edge, so it includes the x origin and is only as current as
    // the last RecomputePositions: 90 for origin 10 and widths 50 and 30.
    return columns_.empty() ? 0 : columns_.back()->GetRight();
}

uint16_t cTableColumnList::IdAt(int32_t index, int32_t& id) const
{
    // A bad index has its own code here, unlike in the other queries. The output is left untouched
    // on failure.
    if (!IsValidIndex(index))
        return kColumnBadIdIndex;
    id = At(index)->GetId();
    return kColumnDone;
}

uint16_t cTableColumnList::LeftOf(int32_t index, int32_t& left) const
{
    if (!IsValidIndex(index))
        return kColumnBadIndex;
    left = At(index)->GetLeft();
    return kColumnDone;
}

uint16_t cTableColumnList::WidthOf(int32_t index, int32_t& width) const
{
    if (!IsValidIndex(index))
        return kColumnBadIndex;
    width = At(index)->GetWidth();
    return kColumnDone;
}

uint16_t cTableColumnList::GetFormat(int32_t index, uint16_t& format) const
{
    if (!IsValidIndex(index))
        return kColumnBadIndex;
    format = At(index)->GetFormat();
    return kColumnDone;
}

int32_t cTableColumnList::IndexOfId(int32_t id) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->GetId() == id)
            return i;
    // No column has this id. When several share one, the loop has already returned the first.
    return -1;
}

uint16_t cTableColumnList::IndexAtX(int32_t x, int32_t& index) const
{
    if (columns_.empty())
        return kColumnListEmpty;
    if (x < 0 || x > TotalWidth())
        return kColumnBadIndex;
    // The last column stands as the answer when no column's span holds x.
    index = Count() - 1;
    for (int32_t i = 0; i < Count(); ++i)
        if (x >= At(i)->GetLeft() && x <= At(i)->GetRight()) {
            index = i;
            break;
        }
    return kColumnDone;
}

uint16_t cTableColumnList::IndexAtXClamped(int32_t x, int32_t& index) const
{
    if (columns_.empty())
        return kColumnListEmpty;
    // The list is not empty and x is within 0 to the total width by the last branch, so IndexAtX
    // cannot fail there and its status is not needed.
    if (x < 0)
        index = 0;
    else if (x > TotalWidth())
        index = Count() - 1;
    else
        IndexAtX(x, index);
    return kColumnDone;
}

uint16_t cTableColumnList::BorderAtX(int32_t x, int32_t& index) const
{
    // The answer is a yes or no, not a status: an empty list or an x outside the table simply
    // means no border. The last column's border is therefore met only up to its right edge, not
    // beyond it.
    if (IndexAtX(x, index) != kColumnDone)
        return 0;
    if (At(index)->IsNearRightBorder(x, borderTolerance_))
        return 1;
    // Just right of a border is still the border of the column before.
    if (index > 0 && At(index - 1)->IsNearRightBorder(x, borderTolerance_)) {
        // With columns 0 to 50 and 50 to 80 and tolerance 2, x = 52 lies in column 1, but column
        // 0's border reaches from 47 to 53, so the index goes back to 0.
        --index;
        return 1;
    }
    return 0;
}

uint16_t cTableColumnList::BorderZoneStart(int32_t index, int32_t& x) const
{
    if (!IsValidIndex(index))
        return kColumnBadIndex;
    // A right edge at 50 with tolerance 2 gives 48.
    x = At(index)->GetRight() - borderTolerance_;
    return kColumnDone;
}

uint16_t cTableColumnList::MoveColumn(int32_t to, int32_t from)
{
    if (!IsValidIndex(to) || !IsValidIndex(from))
        return kColumnBadIndex;
    if (to == from)
        return kColumnDone;
    // The target counts positions after the removal: moving from 0 to 2 in A B C D leaves B C D
    // and then gives B C A D, so the column really ends at index 2.
    std::unique_ptr<cTableColumn> column = Remove(from);
    Insert(to, std::move(column));
    RecomputePositions();
    // Set by hand, because neither the move nor the new left edges mark any column as modified.
    changed_ = true;
    return kColumnDone;
}

bool cTableColumnList::IsChanged() const
{
    return changed_ || std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c->IsModified(); });
}

void cTableColumnList::Assign(const cTableColumnList& source)
{
    // Needed for more than speed: the columns are moved out of this list below, and a source that
    // is the same list would then hold null entries when they are copied.
    if (&source == this)
        return;
    // Built aside first, so that a failure leaves this list as it was.
    std::vector<std::unique_ptr<cTableColumn>> columns;
    columns.reserve(source.columns_.size());
    // With 5 columns here and 3 in the source the surplus is 2, so the objects at 2 to 4 are kept
    // and reused. With fewer here it is 0, and blank columns fill up the end.
    const size_t surplus = columns_.size() > source.columns_.size() ? columns_.size() - source.columns_.size() : 0;
    for (size_t i = surplus; i < columns_.size(); ++i)
        columns.push_back(std::move(columns_[i]));
    while (columns.size() < source.columns_.size())
        columns.push_back(std::make_unique<cTableColumn>());
    for (size_t i = 0; i < columns.size(); ++i) {
        const cTableColumn& from = *source.columns_[i];
        cTableColumn& to = *columns[i];
        to.SetId(from.GetId());
        to.SetWidth(from.GetWidth());
        to.SetLeft(from.GetLeft());
        to.SetTitle(from.GetTitle());
        to.SetFormat(from.GetFormat());
    }
    // The old vector goes here, and with it the surplus columns at the front, so pointers to those
    // end their life at this line.
    columns_ = std::move(columns);
    xOrigin_ = source.xOrigin_;
    yOrigin_ = source.yOrigin_;
    borderTolerance_ = source.borderTolerance_;
    // Takes the source's whole answer, its columns' modified marks included, not just its own
    // flag.
    changed_ = source.IsChanged();
    widthsFixed_ = source.widthsFixed_;
}

// ---- cTableColumnListHolder ---------------------------------------------------------

uint16_t cTableColumnListHolder::GetStreamId() const
{
    return kStreamIdColumnListHolder;
}

void cTableColumnListHolder::Write(cStreamContext& context) const
{
    const cTableColumnList* list = GetList();
    // A holder without a list writes a count of 0, the same as for an empty list.
    const int32_t count = list ? list->Count() : 0;
    context.WriteLong(uint32_t(count));
    for (int32_t i = 0; i < count; ++i)
        context.WriteObject(list->At(i), cObjectBody::Written, cObjectNumbering::Anonymous);
}

void cTableColumnListHolder::Read(cStreamContext& context)
{
    // The list is built in a local pointer and handed over only at the end, so an exception on the
    // way drops it and keeps what the holder had.
    auto list = std::make_unique<cTableColumnList>();
    const uint32_t count = context.ReadLong();
    std::set<int16_t> ids;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<cTableColumn> column;
        // Columns are read one at a time with no space reserved from the count, so a count that is
        // far too large ends at the end of the data instead of in a huge allocation.
        context.ReadObject(column);
        // A table description names each column once, with a width a
        // table can show; anything else is damage.
        if (!column || column->GetWidth() < 0 || !ids.insert(column->GetId()).second)
            throw cStreamException();
        list->Add(std::move(column));
    }
    // The left edges stay as the stream gave them; nothing is recomputed here.
    list->SetWidthsFixed(true);
    // Replaces a list read earlier and not yet taken. A list set from outside still comes first in
    // GetList, while TakeList hands out this one.
    read_ = std::move(list);
}
