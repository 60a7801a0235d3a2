// Numbers with meaning on the program's side of the engine: the sizes of
// the blocks it hands the engine, the stream identifiers and layouts of what
// it keeps in catalog bodies, named blocks and long values, and the texts
// and dialogs of its tasks. What the program and the engine exchange
// (statuses, kinds, modes, selectors, flag bits, record layouts) is the
// engine's, in platform/ksdbeng/EngineConstants.h and EngineTypes.h.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstddef>
#include <cstdint>

// Message number of the program's own texts used here.
inline constexpr uint16_t kMessageWrongEngineVersion = 1077;

// Sizes of the blocks the program hands the engine.
inline constexpr size_t kFieldNameBuffer = 82;
inline constexpr size_t kFieldTextListBuffer = 256;
inline constexpr size_t kFieldHelpBuffer = 560;
inline constexpr size_t kPatternTextBuffer = 80;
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
inline constexpr uint16_t kRetrieveKind = 10;
inline constexpr uint16_t kSortKind = 15;
inline constexpr uint16_t kMassUpdateKind = 20;
inline constexpr uint16_t kExportKind = 21;
inline constexpr uint16_t kDesignKind = 25;
inline constexpr uint16_t kBadName = 49;
inline constexpr uint16_t kNameTooLong = 50;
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
inline constexpr uint16_t kHiddenField = 32;
inline constexpr uint16_t kInUse = 140;
}  // namespace tasktext

// The security recalculation of saved items: the stored reports table of an
// older database (system record eng::recordkind::kStoredReportsRecord),
// which only the program reads, and the answer without a kind table.
namespace recalc {
inline constexpr size_t kReportsTable = eng::storedreports::kEntriesAt;
inline constexpr size_t kReportEntries = eng::storedreports::kEntryCount;
inline constexpr size_t kReportEntrySize = eng::storedreports::kEntrySize;
inline constexpr size_t kReportType = eng::storedreports::kType;
inline constexpr size_t kReportConverted = eng::storedreports::kConverted;
inline constexpr uint8_t kOldColumnarReport = eng::storedreports::kOlderColumnar;
// The answer when the kind table could not be read.
inline constexpr uint16_t kNoKindTable = 2;
}  // namespace recalc

// Input templates: the string of the five template characters.
namespace inputtemplate {
inline constexpr int16_t kCharsGroup = 4520;
inline constexpr uint16_t kCharsNumber = 120;
}  // namespace inputtemplate

// Older character-mode forms (system record
// eng::recordkind::kStoredFormRecord and its linked items), which only the
// program reads: pages of 21 rows by 80 columns.
namespace storedform {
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
