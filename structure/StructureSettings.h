// The structure editor's own settings, kept in the database's catalog as
// the item "Default" (kind 32): the row order of the field table, which
// property columns it shows, their widths and their order.
//
// Stream layout (class 0xFB4B, little-endian): the version word (1, not
// checked when read), the order code word (bit 7: size the columns once at
// the next build), the visible-columns mask (32 bits), then for each of the
// nine display positions the column's width in inches as an 8-byte IEEE
// double and the 16-bit id of the column shown there.
#pragma once

#include "core/StreamContext.h"
#include "engine/CatalogItem.h"
#include "platform/kssclutl/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class cTableColumnList;

class cStructureSettings : public cObject, public cPersistentObject {
public:
    static constexpr uint16_t kStreamId = 0xFB4B;
    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kColumns = 9;
    // The name column is always shown.
    static constexpr uint32_t kNameColumn = 1;

    cStructureSettings();
    KS_CLASS_IDENTITY(cStructureSettings, cObject)

    uint16_t GetStreamId() const override { return kStreamId; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    uint16_t orderCode = 0;
    uint32_t visibleColumns = 0xFFFFFFFFu;
    std::array<double, kColumns> widths;      // inches, by display position
    std::array<uint16_t, kColumns> order;     // column id at each display position

    // The shown columns in display order, `pixelsPerInch` to the inch, each
    // with the title its id is given.
    using TitleOf = std::function<cString(uint16_t id)>;
    std::unique_ptr<cTableColumnList> BuildColumns(int32_t pixelsPerInch, const TitleOf& title) const;
    // The table's columns as they are now: their order and widths; the
    // columns not shown keep their places after the shown ones.
    void TakeColumns(const cTableColumnList& columns, int32_t pixelsPerInch);
};

void RegisterStructureSettingsStreamType();

class cStructureSettingsItem : public cCatalogItem {
public:
    static constexpr uint16_t kCatalogKind = 32;
    static constexpr const char* kName = "Default";

    explicit cStructureSettingsItem(cEngineSession& session);
    KS_CLASS_IDENTITY(cStructureSettingsItem, cCatalogItem)

    cStructureSettings& Settings() { return *settings_; }
    // The stored settings, or the initial ones when none are stored.
    void Load();
    void Store();

    void WriteBody(cCatalogStreamContext& context) override;
    void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object) override;

private:
    std::unique_ptr<cStructureSettings> settings_;
};
