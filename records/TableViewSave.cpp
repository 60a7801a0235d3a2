// The messages of a table layout that could not be saved.
#include "records/TableViewSave.h"

#include "records/Constants.h"

#include <cstdio>

namespace {

constexpr int16_t kGroupDatabaseTexts = 6500;

}  // namespace

cSaveLayoutMessage SaveLayoutMessageFor(eng::Status status, bool explained)
{
    switch (status) {
    case 0: return {};
    case engstatus::kRecordUnchanged: return {kGroupRecordTexts, 172, true, false};
    case eng::status::kDiskFull: return {kGroupDatabaseTexts, 7, false, false};
    case eng::status::kCatalogFull: return {kGroupDatabaseTexts, 6, false, false};
    // Another user holds the layout: the engine says who, when it can.
    case eng::status::kLockedByOther: return {kGroupDatabaseTexts, uint16_t(explained ? 21 : 140), true, false};
    case eng::status::kCatalogNameInvalid: return {kGroupDatabaseTexts, 20, false, false};
    case eng::status::kCatalogEntryOpen: return {kGroupDatabaseTexts, 22, false, false};
    case eng::status::kCannotWrite: return {kGroupDatabaseTexts, 31, false, false};
    default: return {kGroupDatabaseTexts, 3, false, true};
    }
}

std::string HexStatus(eng::Status status)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", unsigned(status));
    return text;
}
