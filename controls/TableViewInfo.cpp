// The table view info: fonts, colour and columns of a table, their stream
// body, and the columns built from and kept in line with a form layout.
#include "controls/TableViewInfo.h"

#include "engine/Constants.h"
#include "platform/kssclutl/Exception.h"

#include <climits>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int16_t kNewColumnWidth = 80;
constexpr eng::FieldId kNoFieldId = INT16_MIN;  // a display field that shows no field

const bool infoRegistered = [] {
    RegisterStreamClass(kStreamIdTableViewInfo, MakeBlankObject<cTableViewInfo>);
    return true;
}();

std::unique_ptr<cTableColumn> NewColumn(cTableFieldCatalog& catalog, eng::FieldId field)
{
    return std::make_unique<cTableColumn>(int16_t(field), kNewColumnWidth, 0, catalog.FieldName(field));
}

// The layout's fields that may become columns: each once (a stored list
// that names a column twice is refused when read), and only those the
// database has and the user may see.
std::vector<eng::FieldId> ShownFields(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout,
                                      bool withHiddenOnLayout)
{
    std::vector<eng::FieldId> fields;
    std::unordered_set<eng::FieldId> seen;
    for (const cLayoutField& field : layout)
        if (field.id != kNoFieldId && (withHiddenOnLayout || !field.hiddenOnLayout) &&
            catalog.HasField(field.id) && !catalog.IsFieldHidden(field.id) && seen.insert(field.id).second)
            fields.push_back(field.id);
    return fields;
}

}  // namespace

// ---- cTableViewInfo -----------------------------------------------------------------

cTableViewInfo::cTableViewInfo(const cFont& defaultFont)
    : columns_(std::make_unique<cTableColumnList>()),
      registry_(std::make_unique<cFontRegistry>(defaultFont, kDefaultFontColor)),
      cellFont_(std::make_unique<cFontDescriptor>(registry_.get())),
      headerFont_(std::make_unique<cFontDescriptor>(registry_.get()))
{
}

cTableViewInfo::cTableViewInfo()
{
    (void)infoRegistered;
}

cTableViewInfo::~cTableViewInfo()
{
    headerFont_.reset();
    cellFont_.reset();
    registry_.reset();
    columns_.reset();
}

uint16_t cTableViewInfo::GetStreamId() const
{
    return kStreamIdTableViewInfo;
}

void cTableViewInfo::Write(cStreamContext& context) const
{
    context.WriteObject(registry_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteObject(headerFont_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteObject(cellFont_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteLong(color_);
    holder_.SetList(columns_.get());
    context.WriteObject(&holder_, cObjectBody::Written, cObjectNumbering::Registered);
}

void cTableViewInfo::Read(cStreamContext& context)
{
    std::unique_ptr<cFontRegistry> registry;
    std::unique_ptr<cFontDescriptor> headerFont;
    std::unique_ptr<cFontDescriptor> cellFont;
    std::unique_ptr<cTableColumnListHolder> holder;
    context.ReadObject(registry);
    context.ReadObject(headerFont);
    context.ReadObject(cellFont);
    const uint32_t color = context.ReadLong();
    context.ReadObject(holder);
    std::unique_ptr<cTableColumnList> columns = holder ? holder->TakeList() : nullptr;
    // Every part is needed; fonts must belong to the registry read with them.
    if (!registry || !headerFont || !cellFont || !columns || headerFont->GetRegistry() != registry.get() ||
        cellFont->GetRegistry() != registry.get())
        throw cStreamException();
    headerFont_.reset();
    cellFont_.reset();
    registry_ = std::move(registry);
    headerFont_ = std::move(headerFont);
    cellFont_ = std::move(cellFont);
    columns_ = std::move(columns);
    color_ = color;
}

void cTableViewInfo::TakeFont(std::unique_ptr<cFontDescriptor>& mine, const cFontDescriptor& font)
{
    auto copy = std::make_unique<cFontDescriptor>(font);
    copy->SetRegistry(registry_.get());
    mine = std::move(copy);
}

void cTableViewInfo::SetCellFont(const cFontDescriptor& font)
{
    TakeFont(cellFont_, font);
}

void cTableViewInfo::SetHeaderFont(const cFontDescriptor& font)
{
    TakeFont(headerFont_, font);
}

cTableViewInfo& cTableViewInfo::CopyFrom(const cTableViewInfo& source)
{
    if (&source == this)
        return *this;
    if (source.cellFont_)
        SetCellFont(*source.cellFont_);
    if (source.headerFont_)
        SetHeaderFont(*source.headerFont_);
    color_ = source.color_;
    if (source.columns_) {
        if (!columns_)
            columns_ = std::make_unique<cTableColumnList>();
        columns_->Assign(*source.columns_);
    }
    return *this;
}

cTableColumnList* cTableViewInfo::SetColumnList(std::unique_ptr<cTableColumnList> list)
{
    if (list.get() != columns_.get())
        columns_ = std::move(list);
    else
        (void)list.release();
    return columns_.get();
}

cTableColumnList* cTableViewInfo::AssignColumnList(const cTableColumnList& list)
{
    if (columns_)
        columns_->Assign(list);
    return columns_.get();
}

void cTableViewInfo::BuildColumnsFromLayout(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout)
{
    columns_.reset();
    auto columns = std::make_unique<cTableColumnList>();
    for (eng::FieldId field : ShownFields(catalog, layout, true))
        columns->Add(NewColumn(catalog, field));
    columns_ = std::move(columns);
}

void cTableViewInfo::SyncWithLayout(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout)
{
    if (!columns_)
        BuildColumnsFromLayout(catalog, layout);
    const std::vector<eng::FieldId> shown = ShownFields(catalog, layout, false);
    const std::unordered_set<int32_t> onLayout(shown.begin(), shown.end());
    for (int32_t i = 0; i < columns_->Count();) {
        const auto field = eng::FieldId(columns_->At(i)->GetId());
        if (!catalog.HasField(field) || catalog.IsFieldHidden(field) || !onLayout.contains(int32_t(field)))
            columns_->Remove(i);
        else
            ++i;
    }
    std::unordered_map<int32_t, int32_t> indexOfId;
    for (int32_t i = 0; i < columns_->Count(); ++i)
        indexOfId.emplace(columns_->At(i)->GetId(), i);
    for (eng::FieldId field : shown) {
        const auto found = indexOfId.find(int32_t(field));
        if (found != indexOfId.end())
            columns_->At(found->second)->SetTitle(catalog.FieldName(field));
        else
            columns_->Add(NewColumn(catalog, field));
    }
    columns_->RecomputePositions();
}
