// Numbers with meaning on the program's side of the engine: the statuses the
// program tells apart, the record kinds and option selectors it passes, and
// the sizes of the blocks it hands the engine.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstddef>
#include <cstdint>

// Statuses the program tells apart that the engine's header does not name
// (the others are eng::status's).
namespace engstatus {
using eng::Status;
// Fatal, like eng::status::kFatal and kDamaged.
inline constexpr Status kFatalSecurity = 0x7200;
inline constexpr Status kSharingConflict = 0x7407;
// A catalog entry held open elsewhere cannot be stored.
inline constexpr Status kCatalogEntryOpen = 0x7604;
}  // namespace engstatus

// Message number of the program's own texts used here.
inline constexpr uint16_t kMessageWrongEngineVersion = 1077;

// EngOpenDatabase mode of the program (read-write).
inline constexpr uint16_t kOpenModeProgram = 1;

// Follow-up kinds an open reports.
inline constexpr uint16_t kOpenedCurrent = 0;
inline constexpr uint16_t kOpenedKind1 = 1;
inline constexpr uint16_t kOpenedKind2 = 2;

// Selectors of EngGetUserRights that the database object keeps.
inline constexpr uint16_t kRightsLongValues = 2;
inline constexpr uint16_t kRightsFieldRestrictions = 3;

// Mode of EngHasItems that checks a right.
inline constexpr uint16_t kHasItemsRights = 1;

// Record kinds from here up name numbered system records (beyond
// eng::recordkind's kinds).
namespace reckind {
inline constexpr uint16_t kFirstNumbered = 2;
}  // namespace reckind

// A field length that says the field has no text to read.
inline constexpr uint16_t kNoTextLength = 0xFFFF;

// Sizes of the blocks the program hands the engine.
inline constexpr size_t kFieldNameBuffer = 82;
inline constexpr size_t kFieldTextListBuffer = 256;
inline constexpr size_t kSetTextBuffer = 64;
inline constexpr size_t kTextHandleBuffer = 1024;
inline constexpr size_t kListBuffer = 1024;
inline constexpr size_t kDatabaseDateBuffer = 80;
inline constexpr size_t kDatabaseTimeBuffer = 82;
inline constexpr size_t kTextPairBuffer = 32;
inline constexpr size_t kKeyedTextBuffer = 34;
inline constexpr size_t kLockInfoBuffer = 24;
// Room a text object asks beyond a field's length for the stored form.
inline constexpr size_t kStoredFormSlack = 10;

// Catalog kinds: what an item saved in the database catalog is. Kinds from
// kOldFormatKinds up are listed by the engine as that kind with the
// difference as sub-kind.
namespace catkind {
inline constexpr uint16_t kRetrieve = 8;
inline constexpr uint16_t kSort = 9;
inline constexpr uint16_t kMassUpdate = 11;
inline constexpr uint16_t kExport = 17;
inline constexpr uint16_t kKind18 = 18;
inline constexpr uint16_t kCopy = 19;
inline constexpr uint16_t kFormLayout = 20;
inline constexpr uint16_t kMailingLabel = 21;
inline constexpr uint16_t kFreeFormReport = 22;
inline constexpr uint16_t kColumnarReport = 23;
inline constexpr uint16_t kAssistantScript = 25;
inline constexpr uint16_t kOldFormatKinds = 2000;
// Kinds whose entry keeps the body size and the keep-open value of a store.
inline constexpr uint16_t kFirstSized = 20;
inline constexpr uint16_t kLastSized = 24;

// The kind and sub-kind the engine keeps a catalog kind under.
struct EngineKind {
    uint16_t kind;
    uint16_t subKind;
};
inline constexpr EngineKind EngineKindOf(uint16_t kind, uint16_t subKind = 0)
{
    if (kind >= kOldFormatKinds)
        return {kOldFormatKinds, uint16_t(kind - kOldFormatKinds)};
    return {kind, subKind};
}
}  // namespace catkind

// Modes of EngFindCatalogEntry.
inline constexpr uint16_t kFindPlain = 0;
inline constexpr uint16_t kFindAndOpen = 1;

// Stream class identifiers of the engine interface's persistent classes.
// The one-byte identifiers (1 to 0x7F) are written as a single byte in
// catalog bodies; the byte 0 ends a body.
enum : uint16_t {
    kStreamIdRetrieveSpec = 1,
    kStreamIdEngineSpec = 2,
    kStreamIdSortSpec = 3,
    kStreamIdUpdateSpec = 4,
    kStreamIdPersistentBlock = 12,
    kStreamIdExportSpec = 17,
    kStreamIdKind18Spec = 18,
    kStreamIdCopySpec = 19,
    kLastOneByteStreamId = 0x7F,
    // The table-view description kept in a saved layout.
    kStreamIdTableViewInfo = 0xF05E,
};
inline constexpr uint8_t kCatalogBodyEnd = 0;

// Sizes of the blocks the catalog operations hand the engine.
inline constexpr size_t kCatalogNameListBuffer = 256;
inline constexpr size_t kCatalogIdListBuffer = 1024;
inline constexpr size_t kSpecBodyBuffer = 1024;
inline constexpr size_t kSortEntryBuffer = 32;
// A persistent block's stream form counts its bytes in 16 bits.
inline constexpr size_t kMaxPersistentBlockSize = 0xFFFF;

// Named blocks: the keyed entry tables some of them hold.
namespace entrytable {
inline constexpr size_t kInitialContents = 4096;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kUseCounter = 0;
inline constexpr size_t kCount = 2;
inline constexpr size_t kEntrySize = 4;
inline constexpr uint16_t kNewEntrySize = 64;
inline constexpr size_t kKey = 2;
// An entry holds at least its stamp and an empty key.
inline constexpr uint16_t kMinEntrySize = 3;
// The use counter restarts here when it wraps.
inline constexpr uint16_t kRestartedCounter = 0x4001;
}  // namespace entrytable

// Long values: a header of two part entries, then the parts' bytes.
namespace longvalue {
inline constexpr uint16_t kPartCount = 2;
inline constexpr size_t kPartEntrySize = 36;
inline constexpr size_t kHeaderSize = 2 + kPartCount * kPartEntrySize;  // 74
inline constexpr size_t kPartStart = 0;
inline constexpr size_t kPartSize = 4;
inline constexpr size_t kPartFormat = 8;
// The second part holds the field's picture.
inline constexpr uint16_t kPicturePart = 1;
inline constexpr size_t kCloneChunk = 256;
// Reads of a long value: the whole value, or one read only in part.
inline constexpr uint16_t kReadWhole = 0;
inline constexpr uint16_t kReadBounded = 1;
}  // namespace longvalue

// Where a field's long value stands, as the engine keeps it for the record.
namespace lvstate {
inline constexpr uint16_t kNone = 0;        // nothing held in memory
inline constexpr uint16_t kNew = 1;         // a new value, not stored yet
inline constexpr uint16_t kHeld = 2;        // held and equal to the stored value
inline constexpr uint16_t kHeldInPart = 3;  // held, read only in part
}  // namespace lvstate

// Spec entries: the sort directions and the report's option letters.
inline constexpr char kSortAscending = 'A';
inline constexpr char kSortDescending = 'D';
inline constexpr char kSortByMonth = 'M';
inline constexpr char kSortByYear = 'Y';
// Derived report fields have the ids -1 to -kDerivedFieldCount.
inline constexpr int kDerivedFieldCount = 160;
// The formula check mode of mass-update formulas.
inline constexpr uint16_t kFormulaModeMassUpdate = 2;

// The form-program step that ends a run.
inline constexpr uint16_t kStepFApply = 0;
inline constexpr uint16_t kStepFEnd = 1;

// Tasks and their dialogs: templates, controls and texts.
namespace taskdlg {
inline constexpr uint16_t kLoadTemplate = 31900;
inline constexpr uint16_t kSaveAsTemplate = 31910;
inline constexpr uint16_t kNameList = 18433;
inline constexpr uint16_t kNameEdit = 18434;
inline constexpr uint16_t kOk = 2;
inline constexpr uint16_t kCancel = 3;
inline constexpr int32_t kNameLimit = 31;
// The selection of the whole name in its edit.
inline constexpr int32_t kWholeText = 0x7FFD;
}  // namespace taskdlg

// Texts of the tasks: group 6000 holds the kind captions and the tasks' own
// questions, group 6500 the messages of catalog statuses.
namespace tasktext {
inline constexpr int16_t kTaskGroup = 6000;
inline constexpr uint16_t kMassUpdateKind = 20;
inline constexpr uint16_t kExportKind = 21;
inline constexpr uint16_t kDesignKind = 25;
inline constexpr uint16_t kBadName = 49;
inline constexpr uint16_t kAskDelete = 61;

inline constexpr int16_t kStatusGroup = 6500;
inline constexpr uint16_t kNoMemory = 1;
inline constexpr uint16_t kRefused = 2;
inline constexpr uint16_t kOtherStatus = 3;
inline constexpr uint16_t kNotFound = 5;
inline constexpr uint16_t kCatalogFull = 6;
inline constexpr uint16_t kDiskFull = 7;
inline constexpr uint16_t kAskReplace = 11;
inline constexpr uint16_t kNameInvalid = 20;
inline constexpr uint16_t kInUseBy = 21;
inline constexpr uint16_t kOpenElsewhere = 22;
inline constexpr uint16_t kCannotWrite = 31;
inline constexpr uint16_t kInUse = 140;
}  // namespace tasktext

// The security recalculation of saved items: the engine's tables it reads.
namespace recalc {
inline constexpr size_t kRecheckValues = 27;
inline constexpr uint32_t kReportsRecord = 3;
inline constexpr size_t kReportsTable = 8;
inline constexpr size_t kReportEntries = 200;
inline constexpr size_t kReportEntrySize = 58;
inline constexpr size_t kReportType = 52;
inline constexpr size_t kReportConverted = 55;
inline constexpr uint8_t kOldColumnarReport = 1;
inline constexpr uint16_t kKindTableBlock = 35;
inline constexpr size_t kKindEntrySize = 12;
inline constexpr size_t kKindFlagsA = 4;
inline constexpr size_t kKindFlagsB = 6;
inline constexpr uint8_t kNeverRechecked = 0x20;
inline constexpr uint8_t kDependsOnSecurity = 0x04;
inline constexpr size_t kItemCount = 6;
inline constexpr size_t kItemsStart = 8;
inline constexpr size_t kItemEntrySize = 44;
inline constexpr size_t kItemFlags = 6;
inline constexpr size_t kItemName = 11;
inline constexpr uint8_t kUnusable = 0xFF;
// The detail values of a saved item that names a field hidden from the user.
inline constexpr uint16_t kFirstHiddenDetail = 0x800;
inline constexpr uint16_t kLastHiddenDetail = 0x820;
// The answer when the kind table could not be read.
inline constexpr uint16_t kNoKindTable = 2;
}  // namespace recalc

// Input templates: the string of the five template characters.
namespace inputtemplate {
inline constexpr int16_t kCharsGroup = 4520;
inline constexpr uint16_t kCharsNumber = 120;
}  // namespace inputtemplate

// Older character-mode forms: pages of 21 rows by 80 columns.
namespace storedform {
inline constexpr uint32_t kFormRecord = 2;
inline constexpr uint16_t kItemRecordKind = 4;
inline constexpr size_t kLinkSize = 4;
inline constexpr size_t kPageRecordSize = 6;  // a link and a word per page
inline constexpr int kRows = 21;
inline constexpr int kColumns = 80;
inline constexpr size_t kItemHeader = 26;
inline constexpr uint8_t kItemEnd = 0xFF;
inline constexpr int32_t kLeftMargin = 10;
inline constexpr int32_t kLineHeightExtra = 6;
inline constexpr int32_t kMinLineHeight = 17;
// Distance of the missing-fields note below the lowest object.
inline constexpr int32_t kNoteGap = 50;
// Message group and number of that note.
inline constexpr int16_t kNoteGroup = 4520;
inline constexpr uint16_t kNoteNumber = 80;
// The flag bit of AddMissingFields that asks for no note.
inline constexpr uint16_t kNoNoteBit = 0x2;
// Half-strokes of a line-drawing character: top to middle, middle to
// right, middle to bottom, left to middle.
inline constexpr uint8_t kStrokeUp = 1;
inline constexpr uint8_t kStrokeRight = 2;
inline constexpr uint8_t kStrokeDown = 4;
inline constexpr uint8_t kStrokeLeft = 8;
// Alignment words of display fields.
inline constexpr uint16_t kAlignLeft = 0x10;
inline constexpr uint16_t kAlignRight = 0x11;
inline constexpr uint16_t kAlignCentre = 0x12;
}  // namespace storedform
