// Named values of the engine: the statuses it returns, the limits it keeps,
// the record, field and catalog kinds, modes and selectors the program
// passes, the flag bits and layouts of the blocks both sides read, and the
// file formats and extensions of the two files of a database. This is the
// one definition of each: the program names them from here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

using Status = uint16_t;

// Statuses. 0 is success; every failure is 0x7xxx. The program shows a
// failure as its resource string (group 4, number = status).
namespace status {
inline constexpr Status kOk = 0;
inline constexpr Status kFatal = 0x7001;               // engine failure, the work cannot go on
inline constexpr Status kSetUnusable = 0x7002;         // the result set cannot be made or used
inline constexpr Status kEmptyValue = 0x7006;          // the stored value is empty
inline constexpr Status kOptionRecordRefused = 0x7009; // an option record's text fails; detail A = field
inline constexpr Status kIndexFileUnusable = 0x700B;   // the index file cannot be opened
inline constexpr Status kCancelled = 0x7100;           // the user stopped the work
inline constexpr Status kNoRecord = 0x7102;            // no (further) record at that position
inline constexpr Status kFieldRefused = 0x7109;        // a field id or value refused; detail A = field
inline constexpr Status kNameInvalid = 0x710A;         // field name refused: empty, too long or with control bytes
inline constexpr Status kFieldNotCreated = 0x710B;     // no room for another field
inline constexpr Status kNameDuplicate = 0x710C;       // field name refused: already used
inline constexpr Status kNoProgram = 0x710E;           // the record or field has no program
inline constexpr Status kIncompatible = 0x710F;        // made by a newer version of the engine
inline constexpr Status kCannotOpen = 0x7112;          // the database cannot be opened
inline constexpr Status kCannotWrite = 0x7114;         // read-only database, or item too large
inline constexpr Status kIndexReadOnly = 0x7115;       // the index file is read-only
inline constexpr Status kNoObject = 0x7116;            // a spec body holds no spec
inline constexpr Status kCreateFailed = 0x7118;        // the database cannot be created
inline constexpr Status kNotDatabase = 0x711B;         // not a database of this program
inline constexpr Status kMalformedSpec = 0x7123;       // a spec or sort text the engine cannot read
inline constexpr Status kLockedByOther = 0x7400;       // in use by another user
inline constexpr Status kDiskFull = 0x7501;            // not enough disk space
inline constexpr Status kNoMemory = 0x7502;            // a text does not fit, or memory is short
inline constexpr Status kDamaged = 0x7503;             // damage found while working: close the database
inline constexpr Status kCatalogItemRefused = 0x7504;  // a catalog store without a matching body
inline constexpr Status kCatalogFull = 0x7600;         // no entry number left for the kind
inline constexpr Status kCatalogNameExists = 0x7601;   // store without replace over an existing name
inline constexpr Status kNoCatalogEntry = 0x7602;      // no catalog entry of that name or number
// A catalog store refused because the entry is held open elsewhere. This
// engine does not return it: an entry held open (findmode::kHoldOpen) is
// held for its own session only, and another session's store replaces it.
inline constexpr Status kCatalogEntryOpen = 0x7604;
inline constexpr Status kCatalogNameInvalid = 0x7605;  // catalog name empty or too long
}  // namespace status

// Statuses of users, rights, locks and recovery.
namespace status {
inline constexpr Status kPartlyRecovered = 0x7101;     // recovered, but some records could not be read
inline constexpr Status kNotPermitted = 0x710D;        // the user lacks the right
inline constexpr Status kNoAdministrator = 0x7124;     // the members would lose the last one who may manage them
inline constexpr Status kRecoveryFailed = 0x7110;      // the database could not be recovered
inline constexpr Status kNotRecoverable = 0x7111;      // recovery: not a database of this program
inline constexpr Status kOpenRefused = 0x711A;         // the database is being recovered
inline constexpr Status kNotClosedProperly = 0x711E;   // a process died with the database open; cleaned up
// A security failure: fatal to the program (like kFatal and kDamaged), but
// while a saved item is read, detail B from kHiddenFieldDetail to
// kLastHiddenFieldDetail says the item refers to fields the user may not
// see, which the security recheck of saved items takes as "unusable". The
// engine gives it with detail kHiddenFieldDetail when a saved item it loads
// names a hidden field.
inline constexpr Status kFatalSecurity = 0x7200;
inline constexpr uint16_t kHiddenFieldDetail = 0x800;
inline constexpr uint16_t kLastHiddenFieldDetail = 0x820;
inline constexpr Status kRightsRefused = 0x730A;       // the right is refused: the database is read-only
inline constexpr Status kAlreadyLocked = 0x7403;       // the record is already locked by this session
inline constexpr Status kTooManyLocks = 0x7404;        // no room for another record lock
// The write safety changed; the others with the database open keep the old
// one until they open it again.
inline constexpr Status kOptionForOthersLater = 0x7405;
// Open: the database is in use by another user in a way that conflicts
// with the sharing this open needs; the program lists the users. This
// engine does not return it: it keeps no sharing mode of its own (a
// database is always shared, and only exclusive use, kLockedByOther, keeps
// others out).
inline constexpr Status kSharingConflict = 0x7407;
// Another session's write kept the database busy beyond the wait for it: no
// record of it is in use, the write can be tried again.
inline constexpr Status kDatabaseBusy = 0x7409;
}  // namespace status

// Statuses of form programs and of the query dialogue.
namespace status {
inline constexpr Status kProgramFailed = 0x7120;       // a form program failed; the user was told why
inline constexpr Status kLookupFailed = 0x7121;        // an outside lookup failed; the user was told why
inline constexpr Status kQueryUnavailable = 0x7122;    // a query is open already, or the grammar data is bad
// A program gave a field no value (an error, as a division by zero, or a
// value the field's type cannot hold): the record was left as it was.
inline constexpr Status kNoValue = 0x7125;
inline constexpr Status kConfirmRequest = 22;          // the request was partly guessed: the user confirms it
}  // namespace status

// The answer of EngGetVersion that the program requires.
inline constexpr uint16_t kEngineVersion = 5;

// Sessions are numbered 1..kMaxSessions; 0 is never a session.
inline constexpr uint16_t kMaxSessions = 10;

// Paths live in the parameter block: 129 characters and the terminator.
inline constexpr size_t kMaxPathLength = 129;
inline constexpr size_t kMaxFieldNameLength = 79;
inline constexpr size_t kMaxCatalogNameLength = 31;
inline constexpr size_t kMaxNamedBlockSize = 61440;
// The buffer the engine hands to the ditto callback holds this many bytes,
// its terminator included; a callback copies no more.
inline constexpr size_t kDittoBufferSize = 32768;
// A field value's length travels as a 16-bit word; kNoText, as a field's
// length, says the field has no text to read.
inline constexpr size_t kMaxValueLength = 0xFFFE;
inline constexpr uint16_t kNoText = 0xFFFF;
// Retrieve entries without a limit of their own.
inline constexpr size_t kDefaultEntryLimit = 240;

// Database field ids lie in 1..kLastFieldId; the structure editor numbers
// its pending fields from 0x7000 up. A report's derived columns have the
// ids -1 to -kDerivedFieldCount.
inline constexpr int kLastFieldId = 0x6FFF;
inline constexpr int kDerivedFieldCount = 160;
// The layout-name callback's buffer: this many characters and a
// terminator, zero-filled before the call.
inline constexpr size_t kLayoutNameRoom = 256;
// A record keeps a column per field beside its id, and SQLite tables hold
// at most 2000 columns.
inline constexpr size_t kMaxFields = 1999;

// Field type bits.
namespace fieldtype {
inline constexpr uint16_t kNumber = 1;
inline constexpr uint16_t kMoney = 2;
inline constexpr uint16_t kDate = 4;
inline constexpr uint16_t kTime = 8;
inline constexpr uint16_t kText = 16;
inline constexpr uint16_t kKeyword = 32;   // text holding keywords separated by ';'
inline constexpr uint16_t kYesNo = 64;
inline constexpr uint16_t kPicture = 128;  // a long value kept outside the record
}  // namespace fieldtype

// Record kinds passed to EngNewRecord and kept with a handle.
namespace recordkind {
inline constexpr uint16_t kPlain = 0;
inline constexpr uint16_t kData = 1;
inline constexpr uint16_t kSpec = 24;
// A field's option texts (input templates, validation texts), one per field.
inline constexpr uint16_t kOptionRecord = 12;
// Kinds kFirstSystemRecord and above (but kSpec) name numbered system
// records when they come from EngReadSystemRecord, and a record of such a
// kind is written back as that system record.
inline constexpr uint16_t kFirstSystemRecord = 2;
// The numbered system records: the stored form of an older database (its
// items are linked records of kind kStoredFormItems), the stored reports
// table, and the recheck record.
inline constexpr uint32_t kStoredFormRecord = 2;
inline constexpr uint16_t kStoredFormItems = 4;
inline constexpr uint32_t kStoredReportsRecord = 3;
// The kind of the linked records a stored report names.
inline constexpr uint16_t kStoredReportItems = 4;
inline constexpr uint32_t kRecheckRecord = 24;
// The recheck record's value of catalog kind k is the dword at
// kRecheckValues + 4 * k.
inline constexpr size_t kRecheckValues = 27;
}  // namespace recordkind

// The stored-reports table of an older layout (system record
// recordkind::kStoredReportsRecord): from kEntriesAt, kEntryCount entries of
// kEntrySize bytes, each a name (NUL ended unless kNameSize long; empty for
// a free entry) and at kType the report's type.
namespace storedreports {
inline constexpr size_t kEntriesAt = 8;
inline constexpr size_t kEntryCount = 200;
inline constexpr size_t kEntrySize = 58;
inline constexpr size_t kNameSize = 32;
inline constexpr size_t kType = 52;
inline constexpr size_t kConverted = 55;
inline constexpr uint8_t kOlderColumnar = 1;
// The catalog kind (kStoredReports with this sub-kind) the entries of
// type kOlderColumnar are listed under.
inline constexpr uint16_t kCatalogSubKind = 1;
}  // namespace storedreports

// Where a record's long value stands (LongValueInfo::valueState).
namespace valuestate {
inline constexpr uint16_t kNone = 0;        // nothing held
inline constexpr uint16_t kNew = 1;         // a new value, not stored yet
inline constexpr uint16_t kHeld = 2;        // held and equal to the stored value
inline constexpr uint16_t kHeldInPart = 3;  // held, read only in part
}  // namespace valuestate

// Modes of EngOpenDatabase.
namespace openmode {
inline constexpr uint16_t kOutsideClient = 0;  // read-only, follow-up done by the engine
inline constexpr uint16_t kProgram = 1;        // read-write
}  // namespace openmode

// The follow-up kind EngOpenDatabase answers: the current format, or one of
// the two older ones that the program converts before EngCompleteOpen.
namespace openedkind {
inline constexpr uint16_t kCurrent = 0;
inline constexpr uint16_t kOlderKind1 = 1;
inline constexpr uint16_t kOlderKind2 = 2;
}  // namespace openedkind

// Selectors of EngGetUserRights.
namespace rightsvalue {
inline constexpr uint16_t kLongValues = 2;         // nonzero: the database keeps long values
inline constexpr uint16_t kFieldRestrictions = 3;  // nonzero: fields are restricted for the user
inline constexpr uint16_t kFieldWidth = 6;         // the field id in, its export width out
}  // namespace rightsvalue

// Modes of EngHasItems.
namespace hasitems {
inline constexpr uint16_t kFieldRestrictions = 0;
inline constexpr uint16_t kRights = 1;  // the rights check of a mask
}  // namespace hasitems

// Modes of EngFindCatalogEntry.
namespace findmode {
inline constexpr uint16_t kPlain = 0;
inline constexpr uint16_t kHoldOpen = 1;  // held open until EngEndCatalogSearch
}  // namespace findmode

// Modes of EngFormProgramStepF: apply the update spec to a record, or (with
// record handle 0) end the run.
namespace stepf {
inline constexpr uint16_t kApplyUpdate = 0;
inline constexpr uint16_t kEndRun = 1;
}  // namespace stepf

// The modes of EngCheckFormula: where the checked program runs.
namespace checkmode {
inline constexpr uint16_t kStructure = 0;
inline constexpr uint16_t kReportOrMerge = 1;
inline constexpr uint16_t kUpdate = 2;
inline constexpr uint16_t kLayout = 3;
}  // namespace checkmode

// Catalog kinds: what an item saved in the catalog is. Kinds from
// kStoredReports up are kept as kStoredReports with the difference as
// sub-kind (EngineKindOf).
namespace catalogkind {
inline constexpr uint16_t kLongValue = 5;  // transfer kind word of a long-value body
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
inline constexpr uint16_t kStoredReports = 2000;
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
    if (kind >= kStoredReports)
        return {kStoredReports, uint16_t(kind - kStoredReports)};
    return {kind, subKind};
}
}  // namespace catalogkind

// Spec kinds: the catalog kinds of the specs that use them.
namespace speckind {
inline constexpr uint16_t kRetrieve = catalogkind::kRetrieve;
inline constexpr uint16_t kSort = catalogkind::kSort;
inline constexpr uint16_t kUpdate = catalogkind::kMassUpdate;
}  // namespace speckind

// Bits of a retrieve spec's option byte.
namespace retrieveoption {
inline constexpr uint8_t kInvert = 0x01;    // the records that do not match
inline constexpr uint8_t kAnyField = 0x02;  // any entry may match instead of all
}  // namespace retrieveoption

// Bits of an update spec's option byte, each set when its form-program step
// is not run before a record is written.
namespace updateoption {
inline constexpr uint8_t kNoEntryProgram = 0x01;
inline constexpr uint8_t kNoRecordStep = 0x02;
inline constexpr uint8_t kNoExitProgram = 0x04;
}  // namespace updateoption

// The letters after a field in a sort text: the direction, and for a date
// the grouping by month or by year.
namespace sortletter {
inline constexpr char kAscending = 'A';
inline constexpr char kDescending = 'D';
inline constexpr char kByMonth = 'M';
inline constexpr char kByYear = 'Y';
}  // namespace sortletter

// Named blocks the engine keeps up to date itself.
namespace namedblock {
inline constexpr uint16_t kKindTable = 35;
// The kind table: 12-byte entries, the kind @0, flags A @4 and flags B @6,
// ended by kind 0. Flags A kNeverRechecked keeps a kind out of the security
// recheck; flags B kSecurityDependent (below) puts it in.
inline constexpr size_t kKindTableEntry = 12;
inline constexpr size_t kKindTableFlagsA = 4;
inline constexpr size_t kKindTableFlagsB = 6;
inline constexpr uint8_t kNeverRechecked = 0x20;
// Per-kind lists of saved items (the named block of the kind's number): @6
// count, 44-byte items from @8 with the dependency flags @6 and the name
// @11. The recheck marks an item the user cannot use with flags
// kUnusableItem.
inline constexpr size_t kItemListCount = 6;
inline constexpr size_t kItemListHeader = 8;
inline constexpr size_t kItemListEntry = 44;
inline constexpr size_t kItemListFlags = 6;
inline constexpr size_t kItemListName = 11;
inline constexpr uint8_t kUnusableItem = 0xFF;
}  // namespace namedblock

// The packed request the query dialogue ends with (EngQueryTakeRequest):
// its kinds, the record actions of kind kRecordAction with their flag, and
// the action codes of the saved items a request runs (their catalog kinds,
// but kOlderReport).
namespace requestkind {
inline constexpr uint16_t kReport = 1;
inline constexpr uint16_t kSummary = 2;
inline constexpr uint16_t kRetrieve = 3;
inline constexpr uint16_t kAdd = 5;
inline constexpr uint16_t kUpdate = 6;
inline constexpr uint16_t kDelete = 7;
inline constexpr uint16_t kRecordAction = 10;
inline constexpr uint16_t kPrint = 11;
inline constexpr uint16_t kRunSaved = 12;
}  // namespace requestkind

namespace recordaction {
inline constexpr int8_t kOpenForm = 0;
inline constexpr int8_t kFirst = 1;
inline constexpr int8_t kLast = 2;
inline constexpr int8_t kPrevious = 3;
inline constexpr int8_t kNext = 4;
inline constexpr int8_t kGoToField = 5;
inline constexpr int8_t kGoToRecord = 6;
inline constexpr uint8_t kFlagField = 1;
inline constexpr uint8_t kFlagRecord = 2;
}  // namespace recordaction

namespace saveditem {
inline constexpr int8_t kOlderReport = 3;  // a stored text-form report
inline constexpr int8_t kRetrieve = catalogkind::kRetrieve;
inline constexpr int8_t kUpdate = catalogkind::kMassUpdate;
inline constexpr int8_t kExport = catalogkind::kExport;
inline constexpr uint16_t kForm = catalogkind::kFormLayout;
inline constexpr int8_t kLabels = catalogkind::kMailingLabel;
inline constexpr int8_t kFreeForm = catalogkind::kFreeFormReport;
inline constexpr int8_t kColumnar = catalogkind::kColumnarReport;
inline constexpr int8_t kScript = catalogkind::kAssistantScript;
}  // namespace saveditem

// Chunks of catalog bodies and long values.
inline constexpr uint32_t kChunkCapacity = 32768;

// Members and groups (the named entries), as entry requests carry them.
namespace entries {
inline constexpr size_t kMaxNameLength = 20;       // a member's name
inline constexpr size_t kMaxGroupNameLength = 31;
inline constexpr size_t kMaxPasswordLength = 10;
inline constexpr uint8_t kGroups = 8;              // numbered groups 1..8
// The 20 bytes of a member: the password text (bytes 0-10, never handed
// out), the hidden-password mark, seven permission flags and the group.
inline constexpr size_t kDataSize = 20;
inline constexpr size_t kPasswordBytes = 11;
inline constexpr size_t kHiddenPassword = 11;
// Permission flag k (byte kPermissionFlags + k, 0 or 1) grants rights mask
// k, from rightsmask::kMembers to kEditRecords. A member with the members
// flag or the structure flag is an administrator: the first fixed group of
// the member lists, in no numbered group, with no field restricted.
inline constexpr size_t kPermissionFlags = 12;
inline constexpr size_t kFlagCount = 7;
inline constexpr size_t kMembersFlag = kPermissionFlags + 0;
inline constexpr size_t kStructureFlag = kPermissionFlags + 1;
// The member's numbered group 1..kGroups, 0 for none.
inline constexpr size_t kGroupByte = 19;
// A field's state for a group.
inline constexpr uint8_t kFull = 0;
inline constexpr uint8_t kReadOnly = 1;
inline constexpr uint8_t kHiddenAsGiven = 2;  // stored as kHidden
inline constexpr uint8_t kHidden = 3;
}  // namespace entries

// Operation codes of an entry request (EntryRequest), with the fields each
// reads and writes.
namespace entryop {
inline constexpr uint16_t kBegin = 0;          // opens a group of requests
inline constexpr uint16_t kRead = 1;           // name -> the member's data
inline constexpr uint16_t kCreate = 2;         // name, data: a new member
inline constexpr uint16_t kDelete = 3;         // name: the member goes
inline constexpr uint16_t kRewrite = 4;        // name, data: the member's data replaced
inline constexpr uint16_t kRename = 5;         // name (new), second name (old)
inline constexpr uint16_t kGroupName = 7;      // slot -> group name, empty for an unused slot
inline constexpr uint16_t kCreateGroup = 8;    // group name -> slot
inline constexpr uint16_t kDeleteGroup = 9;    // slot; its members keep no group
inline constexpr uint16_t kRenameGroup = 10;   // slot, group name
inline constexpr uint16_t kFieldState = 12;    // slot, argument (field) -> value (state)
inline constexpr uint16_t kSetFieldState = 13; // slot, argument (field), value (state)
inline constexpr uint16_t kEnd = 14;           // ends the group, dropping what was not committed
inline constexpr uint16_t kCommit = 15;        // stores the group's changes
}  // namespace entryop

// Rights masks of the rights check, and the permission flag each needs.
namespace rightsmask {
inline constexpr uint16_t kMembers = 0;          // members, passwords, the engine option
inline constexpr uint16_t kStructure = 1;        // field changes, record options
inline constexpr uint16_t kMassDelete = 2;
inline constexpr uint16_t kDeleteRecord = 3;
inline constexpr uint16_t kMassUpdate = 4;
inline constexpr uint16_t kDesign = 5;           // reports, forms, saved items
inline constexpr uint16_t kEditRecords = 6;      // add and change records
inline constexpr uint16_t kTextTable = 11;
inline constexpr uint16_t kDatabaseTexts = 13;
inline constexpr uint16_t kStructureMode = 14;
inline constexpr uint16_t kProtectedFormDesign = 15;
inline constexpr uint16_t kScripts = 0x10;
}  // namespace rightsmask

// Flags B of a kind-table entry: the kind's saved items depend on field rights.
inline constexpr uint16_t kSecurityDependent = 0x04;

// Bit 31 of the keyed text's attribute word: the database is protected,
// so form design needs rightsmask::kProtectedFormDesign.
inline constexpr uint32_t kProtectedDatabase = 0x80000000;

// The answer of a callback that stops the work (the user cancelled).
inline constexpr uint16_t kStopAnswer = 2;

// File formats. A data file carries kDataFileId and its schema version in
// the SQLite header (application id, user version); its index file carries
// kIndexFileId. The two extensions (the resource library shows them to the
// user too); the index file of a data file is IndexPathOf's (Engine.h).
inline constexpr uint32_t kDataFileId = 0x4B444221;   // "KDB!"
inline constexpr uint32_t kIndexFileId = 0x4B445821;  // "KDX!"
inline constexpr int kSchemaVersion = 4;
inline constexpr int kIndexVersion = 1;
inline constexpr const char* kDataExtension = "kdb";
inline constexpr const char* kIndexExtension = "kdx";

// ---- The query dialogue (EngQueryOpen and after) ----

// Dialogue results.
namespace queryresult {
inline constexpr uint16_t kNotAccepted = 8;
inline constexpr uint16_t kChoose = 10;
inline constexpr uint16_t kChooseDefault = 11;
inline constexpr uint16_t kYesNo = 12;
inline constexpr uint16_t kEnded = 13;
inline constexpr uint16_t kComplete = 14;
inline constexpr uint16_t kTypeValue = 15;
inline constexpr uint16_t kTypeNumber = 16;
inline constexpr uint16_t kTypeDate = 17;
inline constexpr uint16_t kTypeName = 18;
inline constexpr uint16_t kTypeRequest = 19;
inline constexpr uint16_t kTypeCount = 20;
inline constexpr uint16_t kTypeContinuation = 21;
}  // namespace queryresult

// The option of EngQuerySetOption: the rows the answer list shows.
inline constexpr uint16_t kQueryRowsOption = 300;

// Answer codes besides the 1-based choices (1 also takes typed text).
namespace querycode {
inline constexpr int16_t kFetchAgain = -107;
inline constexpr int16_t kStart = -103;
inline constexpr int16_t kRestart = -102;
inline constexpr int16_t kBack = -101;
inline constexpr int16_t kTyped = 1;
}  // namespace querycode

// Typed answers are at most this long: requests and continuations, others.
inline constexpr size_t kLongTypedText = 255;
inline constexpr size_t kShortTypedText = 78;

}  // namespace eng
