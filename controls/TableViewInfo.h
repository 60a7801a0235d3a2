// The saved look of a table view: the fonts of the header and the cells (in
// a font registry of its own), the text colour and the column list. It is
// kept in the database's catalog beside the form layout it belongs to, so
// its stream body is a stored format:
//
//   reference with body to the font registry (registered)
//   reference with body to the header font descriptor (registered)
//   reference with body to the cell font descriptor (registered)
//   the colour value, 4 bytes
//   reference with body to a column list holder (registered)
//
// Reading is whole or not at all: the parts are read aside and installed
// only when the last one was read, so a damaged description raises
// cStreamException and leaves the info as it was.
//
// It is the table-view description a saved layout holds (cSavedLayout).
//
// The columns can be built from, and kept in line with, the display fields
// of a form layout and the database's fields (BuildColumnsFromLayout,
// SyncWithLayout). Fields hidden from the current user never become
// columns: their names would show as titles.
#pragma once

#include "controls/TableColumns.h"
#include "core/FontRegistry.h"
#include "engine/SavedLayout.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEngineDatabase;

// A display field of a form layout, in layout order.
struct cLayoutField {
    eng::FieldId id;
    bool hiddenOnLayout;
    // The width of the field's box on the layout, which a new column takes
    // when it is wider than the least; 0 for none.
    int16_t width = 0;
};

// What the columns need to know of the database's fields.
class cTableFieldCatalog {
public:
    virtual ~cTableFieldCatalog() = default;
    virtual cString FieldName(eng::FieldId field) = 0;
    virtual bool HasField(eng::FieldId field) = 0;
    // Hidden from the current user.
    virtual bool IsFieldHidden(eng::FieldId field) = 0;
};

// The catalog of an open database.
class cEngineFieldCatalog : public cTableFieldCatalog {
public:
    explicit cEngineFieldCatalog(cEngineDatabase& database) : database_(database) {}
    cString FieldName(eng::FieldId field) override;
    bool HasField(eng::FieldId field) override;
    bool IsFieldHidden(eng::FieldId field) override;

private:
    cEngineDatabase& database_;
};

class cTableViewInfo : public cObject, public cTableViewDescription {
public:
    // For use: a registry with the given default font, two descriptors
    // bound to it and an empty column list.
    explicit cTableViewInfo(const cFont& defaultFont);
    // The stream's blank object: colour set, no parts until Read.
    cTableViewInfo();
    ~cTableViewInfo() override;
    cTableViewInfo(const cTableViewInfo&) = delete;
    cTableViewInfo& operator=(const cTableViewInfo&) = delete;

    KS_CLASS_IDENTITY(cTableViewInfo, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // Takes the source's fonts (into this info's registry), colour and a
    // copy of its columns.
    cTableViewInfo& CopyFrom(const cTableViewInfo& source);
    // Installs the list, deleting the previous one.
    cTableColumnList* SetColumnList(std::unique_ptr<cTableColumnList> list);
    // Copies the list into this info's own; none when it has none.
    cTableColumnList* AssignColumnList(const cTableColumnList& list);
    cTableColumnList* GetColumnList() const override { return columns_.get(); }
    // Takes the list (none empties the info).
    void SetColumnList(cTableColumnList* list) override { SetColumnList(std::unique_ptr<cTableColumnList>(list)); }

    void SetCellFont(const cFontDescriptor& font);
    void SetHeaderFont(const cFontDescriptor& font);
    const cFontDescriptor* GetCellFont() const { return cellFont_.get(); }
    const cFontDescriptor* GetHeaderFont() const { return headerFont_.get(); }
    const cFontRegistry* GetFontRegistry() const { return registry_.get(); }
    uint32_t GetColor() const { return color_; }
    void SetColor(uint32_t color) { color_ = color; }

    // New columns, width 80, one per display field of the layout that has a
    // field and that the user may see, in layout order.
    void BuildColumnsFromLayout(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout);
    // Keeps order and widths of the columns whose fields are still shown
    // (renaming them), drops the others and appends fields new to the layout.
    void SyncWithLayout(cTableFieldCatalog& catalog, const std::vector<cLayoutField>& layout);

private:
    void TakeFont(std::unique_ptr<cFontDescriptor>& mine, const cFontDescriptor& font);

    // Declared in reverse order of destruction: fonts before their registry.
    std::unique_ptr<cTableColumnList> columns_;
    std::unique_ptr<cFontRegistry> registry_;
    std::unique_ptr<cFontDescriptor> cellFont_;
    std::unique_ptr<cFontDescriptor> headerFont_;
    uint32_t color_ = kDefaultFontColor;
    // Written around the list: one per info, so that two infos written into
    // one stream never share its number.
    mutable cTableColumnListHolder holder_;
};
