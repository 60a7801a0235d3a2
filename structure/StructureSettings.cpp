// The structure editor's settings and the catalog item that keeps them.
#include "structure/StructureSettings.h"

#include "controls/TableColumns.h"
#include "engine/CatalogStreamContext.h"
#include "engine/EngineError.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// Holds the field table's layout and turns it into table columns and back. BuildColumns makes the
// control's column list from the settings, TakeColumns reads the user's changes back, and Read and
// Write move the same values through a stream in matching order. cStructureSettingsItem owns one
// settings object and carries it to and from the catalog; Load replaces that object, so a
// reference from Settings() must not be kept across it.
cStructureSettings::cStructureSettings()
{
    widths.fill(1.0);
    std::iota(order.begin(), order.end(), uint16_t(0));
}

void cStructureSettings::Read(cStreamContext& context)
{
    // The version is dropped, but it must still be read to bring the stream to the order code.
    context.ReadWord();
    orderCode = context.ReadWord();
    visibleColumns = context.ReadLong();
    for (size_t position = 0; position < kColumns; ++position) {
        // The low half comes first. For 1.0 the two longs are 0 and 0x3FF00000; 64-bit variables
        // keep the shift by 32 defined.
        const uint64_t low = context.ReadLong();
        const uint64_t high = context.ReadLong();
        widths[position] = std::bit_cast<double>(high << 32 | low);
        order[position] = context.ReadWord();
    }
}

void cStructureSettings::Write(cStreamContext& context) const
{
    context.WriteWord(kVersion);
    context.WriteWord(orderCode);
    context.WriteLong(visibleColumns);
    for (size_t position = 0; position < kColumns; ++position) {
        const uint64_t bits = std::bit_cast<uint64_t>(widths[position]);
        context.WriteLong(uint32_t(bits));
        context.WriteLong(uint32_t(bits >> 32));
        context.WriteWord(order[position]);
    }
}

std::unique_ptr<cTableColumnList> cStructureSettings::BuildColumns(int32_t pixelsPerInch, const TitleOf& title) const
{
    auto columns = std::make_unique<cTableColumnList>();
    for (size_t position = 0; position < kColumns; ++position) {
        const uint16_t id = order[position];
        // Stored ids may be out of range; testing that first also keeps the shift valid. A mask of
        // 6 becomes 7 with the name bit, so ids 0, 1 and 2 show.
        if (id >= kColumns || !((visibleColumns | kNameColumn) & (1u << id)))
            continue;
        // A stored NaN would pass through the clamp, and converting it to an integer is undefined,
        // so a width that is not finite counts as one inch.
        const double inches = std::isfinite(widths[position]) ? widths[position] : 1.0;
        // At 96 pixels per inch, 1.0 gives 96 pixels, while 0.1 gives 9.6 and is raised to 20. The
        // upper bound keeps the value within int16_t.
        const int16_t width = int16_t(std::clamp(inches * pixelsPerInch, 20.0, 2000.0));
        columns->Add(std::make_unique<cTableColumn>(int16_t(id), width, 0, title(id)));
    }
    columns->RecomputePositions();
    return columns;
}

void cStructureSettings::TakeColumns(const cTableColumnList& columns, int32_t pixelsPerInch)
{
    std::array<uint16_t, kColumns> taken{};
    std::array<double, kColumns> takenWidths{};
    std::array<bool, kColumns> placed{};
    size_t next = 0;
    for (int32_t index = 0; index < columns.Count() && next < kColumns; ++index) {
        const int16_t id = columns.At(index)->GetId();
        // Ids that are foreign or already placed are passed over, so no column takes two
        // positions.
        if (id < 0 || size_t(id) >= kColumns || placed[size_t(id)])
            continue;
        placed[size_t(id)] = true;
        taken[next] = uint16_t(id);
        takenWidths[next++] = double(columns.At(index)->GetWidth()) / pixelsPerInch;
    }
    // The hidden columns keep their widths, after the shown ones.
    for (size_t position = 0; position < kColumns && next < kColumns; ++position)
        if (order[position] < kColumns && !placed[order[position]]) {
            placed[order[position]] = true;
            taken[next] = order[position];
            takenWidths[next++] = widths[position];
        }
    // Assigned only now, because the loop over the hidden columns still reads the old order and
    // widths. The visibility mask is not touched.
    order = taken;
    widths = takenWidths;
}

void RegisterStructureSettingsStreamType()
{
    // The static's initialiser runs once, so each item constructed may call this without
    // registering the class again.
    static const bool registered = [] {
        RegisterStreamClass(cStructureSettings::kStreamId, MakeBlankObject<cStructureSettings>);
        return true;
    }();
    (void)registered;
}

// ---- The catalog item -----------------------------------------------------------

cStructureSettingsItem::cStructureSettingsItem(cEngineSession& session)
    : cCatalogItem(session, kCatalogKind), settings_(std::make_unique<cStructureSettings>())
{
    RegisterStructureSettingsStreamType();
}

void cStructureSettingsItem::Load()
{
    // When the read fails, settings held from before are also replaced by the initial ones.
    if (ReadFromCatalog(kName, 0, 0) != eng::status::kOk)
        settings_ = std::make_unique<cStructureSettings>();
}

void cStructureSettingsItem::Store()
{
    CheckEngineStatus(GetSessionNumber(), WriteToCatalog(kName, 1, 0));
}

void cStructureSettingsItem::WriteBody(cCatalogStreamContext& context)
{
    context.WriteObject(settings_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    cCatalogItem::WriteBody(context);
}

void cStructureSettingsItem::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    if (classId == cStructureSettings::kStreamId) {
        // An object that does not convert falls through to the base class, like one with another
        // class id.
        if (std::unique_ptr<cStructureSettings> read = TakeObjectAs<cStructureSettings>(object)) {
            settings_ = std::move(read);
            return;
        }
    }
    cCatalogItem::ReadBody(classId, object);
}
