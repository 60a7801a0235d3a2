// The table layout holder: the table view's description and its change
// marks.
#include "documents/TableLayoutHolder.h"

#include "documents/DocumentServices.h"

namespace {

// Owns one view description and passes reads and edits of it to the object that DocumentServices()
// answers. Both constructors go through Build, the one place that sets a description; Reset drops
// it, after which the getters answer null or 0 and the setters forward nothing. Column and colour
// edits are marked before they are forwarded.
constexpr int32_t kNewTableColumns = 2;

}  // namespace

cTableLayoutHolder::cTableLayoutHolder()
{
    Build(kNewTableColumns, nullptr);
}

cTableLayoutHolder::cTableLayoutHolder(const cTableViewInfo& source)
{
    cDocumentServices& services = DocumentServices();
    cTableColumnList* columns = services.GetColumnList(source);
    // A source without a column list gives a list of 0 columns, not the two of a new table.
    Build(columns ? services.GetColumnCount(*columns) : 0, &source);
}

cTableLayoutHolder::~cTableLayoutHolder()
{
    DocumentServices().DeleteTableViewInfo(viewInfo_);
}

// A failure deletes the part-built description and the new columns, and
// passes on.
void cTableLayoutHolder::Build(int32_t columns, const cTableViewInfo* source)
{
    cDocumentServices& services = DocumentServices();
    cTableViewInfo* info = nullptr;
    cTableColumnList* list = nullptr;
    // A constructor that throws does not get its destructor run, so the cleanup has to happen
    // here.
    try {
        info = services.NewTableViewInfo();
        list = services.NewTableColumnList(columns);
        services.SetColumnList(*info, list);
        // Without this, a copy that throws would delete the list by itself and again with its
        // description.
        list = nullptr;  // the description's now
        if (source)
            services.CopyViewInfo(*info, *source);
    } catch (...) {
        services.DeleteTableColumnList(list);
        services.DeleteTableViewInfo(info);
        throw;
    }
    viewInfo_ = info;
}

uint16_t cTableLayoutHolder::Reset()
{
    DocumentServices().DeleteTableViewInfo(viewInfo_);
    // Keeps the destructor from deleting the same description a second time.
    viewInfo_ = nullptr;
    ClearChanges();
    return 1;
}

uint16_t cTableLayoutHolder::ClearChanges()
{
    changed_ = 0;
    changeKind_ = kTableNoChange;
    return 0;
}

void cTableLayoutHolder::MarkChange(uint16_t kind)
{
    changed_ = 1;
    // Only the latest kind is kept: ColumnOperation followed by SetColour leaves 2,
    // kTableColourChanged.
    changeKind_ = kind;
}

void cTableLayoutHolder::TakeViewInfo(const cTableViewInfo& source)
{
    ClearChanges();
    if (viewInfo_)
        DocumentServices().CopyViewInfo(*viewInfo_, source);
}

void cTableLayoutHolder::ColumnOperation(uint16_t first, uint16_t second)
{
    MarkChange(kTableColumnsChanged);
    if (cTableColumnList* list = GetColumnList())
        DocumentServices().ColumnOperation(*list, first, second);
}

void cTableLayoutHolder::SetColour(uint32_t colour)
{
    MarkChange(kTableColourChanged);
    if (viewInfo_)
        DocumentServices().SetViewColour(*viewInfo_, colour);
}

void cTableLayoutHolder::SetFirstFont(const cFontDescriptor& font)
{
    if (viewInfo_)
        DocumentServices().SetViewFont(*viewInfo_, 0, font);
}

void cTableLayoutHolder::SetSecondFont(const cFontDescriptor& font)
{
    if (viewInfo_)
        DocumentServices().SetViewFont(*viewInfo_, 1, font);
}

cTableColumnList* cTableLayoutHolder::GetColumnList() const
{
    return viewInfo_ ? DocumentServices().GetColumnList(*viewInfo_) : nullptr;
}

const cRegisteredFont* cTableLayoutHolder::GetFirstFontValue() const
{
    return viewInfo_ ? DocumentServices().GetViewFont(*viewInfo_, 0) : nullptr;
}

uint32_t cTableLayoutHolder::GetColour() const
{
    return viewInfo_ ? DocumentServices().GetViewColour(*viewInfo_) : 0;
}
