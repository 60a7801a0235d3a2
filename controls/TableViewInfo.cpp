// The table view info: fonts, colour and columns of a table, their stream
// body, and the columns built from and kept in line with a form layout.
#include "controls/TableViewInfo.h"

#include "engine/Constants.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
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

// As wide as the field's box on the layout, so that what the form shows
// whole shows whole in the column too.
std::unique_ptr<cTableColumn> NewColumn(cTableFieldCatalog& catalog, const cLayoutField& field)
{
    return std::make_unique<cTableColumn>(int16_t(field.id), std::max(kNewColumnWidth, field.width), 0,
                                          catalog.FieldName(field.id));
}

// The layout's fields that may become columns: each once (a stored list
// that names a column twice is refused when read), and only those the
// database has and the user may see.
std::vector<cLayoutField> ShownFields(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout,
                                      bool withHiddenOnLayout)
{
    std::vector<cLayoutField> fields;
    std::unordered_set<eng::FieldId> seen;
    for (const cLayoutField& field : layout)
        if (field.id != kNoFieldId && (withHiddenOnLayout || !field.hiddenOnLayout) &&
            catalog.HasField(field.id) && !catalog.IsFieldHidden(field.id) && seen.insert(field.id).second)
            fields.push_back(field);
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
    for (const cLayoutField& field : ShownFields(catalog, layout, true))
        columns->Add(NewColumn(catalog, field));
    columns_ = std::move(columns);
}

void cTableViewInfo::SyncWithLayout(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout)
{
    if (!columns_)
        BuildColumnsFromLayout(catalog, layout);
    const std::vector<cLayoutField> shown = ShownFields(catalog, layout, false);
    std::unordered_set<int32_t> onLayout;
    for (const cLayoutField& field : shown)
        onLayout.insert(int32_t(field.id));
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
    for (const cLayoutField& field : shown) {
        const auto found = indexOfId.find(int32_t(field.id));
        if (found != indexOfId.end())
            columns_->At(found->second)->SetTitle(catalog.FieldName(field.id));
        else
            columns_->Add(NewColumn(catalog, field));
    }
    columns_->RecomputePositions();
}
