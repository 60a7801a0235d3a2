// The security recalculation of saved items: when the users and rights of
// a database change, saved specifications and reports may name fields a
// user may no longer see. The engine then asks the program to re-read every
// saved item of the affected catalog kinds and to record, in the kind's
// list of saved items, the item's dependency flags, or 0xFF for an item the
// user cannot use. With a change mask of 0 it first converts the stored
// columnar reports of the older format. Progress goes to the session's
// OnConvertProgress: -2 at the start, percentages, 100, -1 at the end.
//
// The tables it reads are the engine's, and none is trusted: each is read
// only within the block it came in.
//
//   system record 24    a 32-bit value per kind at 27 + 4 * kind; 0: nothing
//                       to re-check
//   system record 3     the stored-reports table: from byte 8, 200 entries of
//                       58 bytes {name (empty: free), @52 type (1 columnar),
//                       @55 the conversion's result}
//   named block 35      the kind table: 12-byte entries {u16 kind, @4 flags A
//                       (bit 5: never re-checked), @6 flags B (bit 2: depends
//                       on security; matched against the mask)}, ended by kind 0
//   named block "kind"  the kind's saved items: @6 u16 count, 44-byte entries
//                       from @8 {@6 dependency flags, @11 the name}
//
// The item classes of kinds 8, 9, 11, 17, 18 and 19 are this subsystem's;
// the subsystems of labels and reports register theirs (kinds 21, 22, 23)
// and the converter of stored reports. A kind without an item class is not
// re-checked.
#pragma once

#include "engine/Constants.h"
#include "platform/ksdbeng/EngineConstants.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class cCatalogItem;
class cEngineSession;

// Converts the stored text-form columnar reports of the older format into
// columnar report definitions saved in the catalog.
class cStoredReportConverter {
public:
    virtual ~cStoredReportConverter() = default;
    virtual void BeginConvert() = 0;
    // One entry of the stored-reports table: 0 when the report was converted
    // and saved, nonzero when not.
    virtual uint8_t ConvertStoredReport(std::span<const uint8_t, recalc::kReportEntrySize> entry) = 0;
    virtual void EndConvert() = 0;
};

using cSavedItemMaker = std::unique_ptr<cCatalogItem> (*)(cEngineSession& session);
using cStoredReportConverterMaker = std::unique_ptr<cStoredReportConverter> (*)(cEngineSession& session);

// The item class of a kind another subsystem owns (none takes it back).
void RegisterSavedItemMaker(uint16_t kind, cSavedItemMaker maker);
// The converter of stored reports (none: they are not converted).
void RegisterStoredReportConverter(cStoredReportConverterMaker maker);
// An empty item of the kind, or none for a kind without an item class.
std::unique_ptr<cCatalogItem> MakeSavedItem(uint16_t kind, cEngineSession& session);

// What the session's OnRecalcSecurity does: 0, or 2 when the kind table
// could not be read.
uint16_t RecalculateSecurity(cEngineSession& session, uint16_t mask);
// Re-reads every saved item of the kind and writes the kind's list back.
uint16_t RefreshSavedItemsOfKind(uint16_t kind, cEngineSession& session);

// ---- The tables ------------------------------------------------------------

// The kinds of the kind table to re-check, in table order: never-re-checked
// clear, a nonzero value in record 24, depending on security, and no flag
// of the mask set (the mask as it stands after its complement).
std::vector<uint16_t> QualifyingKinds(std::span<const uint8_t> kindTable, std::span<const uint8_t> recheckRecord,
                                      uint16_t mask);

// The entries of a kind's list of saved items that lie within the block.
struct cSavedItemEntry {
    size_t flagsAt;         // offset of the entry's dependency flags
    std::string_view name;  // inside the block
};
std::vector<cSavedItemEntry> SavedItemEntries(std::span<const uint8_t> block);

// Converts the columnar reports of the stored-reports table (record 3's
// data), writing each result into its entry, and reports the percentages
// of the first n / 10 + 20 percent of the bar. Answers the last percentage
// reported (0 for none).
int16_t ConvertStoredReports(std::span<uint8_t> reportsRecord, cStoredReportConverter& converter,
                             const std::function<void(int16_t)>& progress);
