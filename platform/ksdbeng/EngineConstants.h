// Named values of the engine: the statuses it returns, the limits it keeps,
// the record, field and catalog kinds the program passes, and the versions
// of the two files of a database.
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
inline constexpr Status kCatalogNameInvalid = 0x7605;  // catalog name empty or too long
}  // namespace status

// Statuses of users, rights, locks and recovery.
namespace status {
inline constexpr Status kPartlyRecovered = 0x7101;     // recovered, but some records could not be read
inline constexpr Status kNotPermitted = 0x710D;        // the user lacks the right
inline constexpr Status kRecoveryFailed = 0x7110;      // the database could not be recovered
inline constexpr Status kNotRecoverable = 0x7111;      // recovery: not a database of this program
inline constexpr Status kOpenRefused = 0x711A;         // the database is being recovered
inline constexpr Status kNotClosedProperly = 0x711E;   // a process died with the database open; cleaned up
// Loading a saved item that names a field hidden from the user; detail B
// is kHiddenFieldDetail.
inline constexpr Status kHiddenField = 0x7200;
inline constexpr uint16_t kHiddenFieldDetail = 0x800;
inline constexpr Status kRightsRefused = 0x730A;       // the right is refused: the database is read-only
inline constexpr Status kAlreadyLocked = 0x7403;       // the record is already locked by this session
inline constexpr Status kTooManyLocks = 0x7404;        // no room for another record lock
}  // namespace status

// Statuses of form programs and of the query dialogue.
namespace status {
inline constexpr Status kProgramFailed = 0x7120;       // a form program failed; the user was told why
inline constexpr Status kLookupFailed = 0x7121;        // an outside lookup failed; the user was told why
inline constexpr Status kQueryUnavailable = 0x7122;    // a query is open already, or the grammar data is bad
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
// A field value's length travels as a 16-bit word; 0xFFFF would mean "no text".
inline constexpr size_t kMaxValueLength = 0xFFFE;
// Retrieve entries without a limit of their own.
inline constexpr size_t kDefaultEntryLimit = 240;

// Database field ids lie in 1..kLastFieldId; the structure editor numbers
// its pending fields from 0x7000 up.
inline constexpr int kLastFieldId = 0x6FFF;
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
// Kinds 2 and above (but kSpec) name numbered system records when they
// come from EngReadSystemRecord.
inline constexpr uint32_t kRecheckRecord = 24;
// Its recheck value of catalog kind k is the dword at kRecheckValues + 4 * k.
inline constexpr size_t kRecheckValues = 27;
}  // namespace recordkind

// The modes of EngCheckFormula: where the checked program runs.
namespace checkmode {
inline constexpr uint16_t kStructure = 0;
inline constexpr uint16_t kReportOrMerge = 1;
inline constexpr uint16_t kUpdate = 2;
inline constexpr uint16_t kLayout = 3;
}  // namespace checkmode

// Spec kinds (the catalog kinds of the specs that use them).
namespace speckind {
inline constexpr uint16_t kRetrieve = 8;
inline constexpr uint16_t kSort = 9;
inline constexpr uint16_t kUpdate = 11;
}  // namespace speckind

// Catalog kinds with a meaning to the engine.
namespace catalogkind {
inline constexpr uint16_t kLongValue = 5;       // transfer kind word of a long-value body
inline constexpr uint16_t kStoredReports = 2000;
}  // namespace catalogkind

// Named blocks the engine keeps up to date itself.
namespace namedblock {
inline constexpr uint16_t kKindTable = 35;
// The kind table: 12-byte entries, the kind @0 and flags B @6, ended by kind 0.
inline constexpr size_t kKindTableEntry = 12;
inline constexpr size_t kKindTableFlagsB = 6;
// Per-kind lists of saved items: @6 count, 44-byte items from @8 with the
// dependency flags @6 and the name @11.
inline constexpr size_t kItemListHeader = 8;
inline constexpr size_t kItemListEntry = 44;
inline constexpr size_t kItemListFlags = 6;
inline constexpr size_t kItemListName = 11;
}  // namespace namedblock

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
inline constexpr size_t kFirstFlag = 12;
inline constexpr size_t kFlagCount = 7;
inline constexpr size_t kGroupByte = 19;
// A field's state for a group.
inline constexpr uint8_t kFull = 0;
inline constexpr uint8_t kReadOnly = 1;
inline constexpr uint8_t kHiddenAsGiven = 2;  // stored as kHidden
inline constexpr uint8_t kHidden = 3;
}  // namespace entries

// Operation codes of an entry request.
namespace entryop {
inline constexpr uint16_t kBegin = 0;
inline constexpr uint16_t kRead = 1;
inline constexpr uint16_t kCreate = 2;
inline constexpr uint16_t kDelete = 3;
inline constexpr uint16_t kRewrite = 4;
inline constexpr uint16_t kRename = 5;
inline constexpr uint16_t kGroupName = 7;
inline constexpr uint16_t kCreateGroup = 8;
inline constexpr uint16_t kDeleteGroup = 9;
inline constexpr uint16_t kRenameGroup = 10;
inline constexpr uint16_t kFieldState = 12;
inline constexpr uint16_t kSetFieldState = 13;
inline constexpr uint16_t kEnd = 14;
inline constexpr uint16_t kCommit = 15;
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

// The answer of a callback that stops the work (the user cancelled).
inline constexpr uint16_t kStopAnswer = 2;

// File formats. A data file carries kDataFileId and its schema version in
// the SQLite header (application id, user version); its index file carries
// kIndexFileId. Extensions as the resource library names them.
inline constexpr uint32_t kDataFileId = 0x4B444221;   // "KDB!"
inline constexpr uint32_t kIndexFileId = 0x4B445821;  // "KDX!"
inline constexpr int kSchemaVersion = 3;
inline constexpr int kIndexVersion = 1;
inline constexpr const char* kDataExtension = "kdb";
inline constexpr const char* kIndexExtension = "kdx";

}  // namespace eng
