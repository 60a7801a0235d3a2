// The engine's operations as the program, the filters and the merge source
// call them. Each returns a status (0 = success, see EngineConstants.h);
// after a failure EngGetLastError describes it. Texts are 8-bit bytes; a
// `const char*` is zero-terminated, a string_view or span carries its length.
// Results of unknown length come back in a Buffer, which grows or reports
// status::kNoMemory when the caller's fixed block cannot hold them; fixed
// output spans are never written past their size.
//
// Everything runs on the caller's thread. Callbacks (EngineTypes.h) run
// inside the operation that causes them and reach the session whose number
// they carry.
#pragma once

#include "platform/ksdbeng/Buffer.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// ---- Engine-wide ----------------------------------------------------------

// Once before any session; loads the engine's resource tables. kFatal
// when its resource library (EngRes) cannot be found or holds no tables:
// the engine is not to be used then.
Status EngStartup();
// Once at the end; drops every session.
Status EngShutdown();
uint16_t EngGetVersion();
// Relative database paths resolve against this directory.
Status EngSetWorkDirectory(const char* path);
// Advisory cache sizes; 0 = not given.
Status EngSetBufferSizes(uint16_t cit, uint16_t idx, uint16_t seq, uint16_t map);
// This station's name, kept with the sessions opened after it.
Status EngSetNetworkId(const char* networkId);
// Drops half-made state after a failed create or open; safe at any time.
Status EngReset();
// Collating compare of two characters under the current database's
// collating sequence: order < 0, 0 or > 0.
Status EngCompareChars(uint8_t first, uint8_t second, int16_t& order);
// The same for two texts.
Status EngCompareText(SessionNumber sn, const char* first, const char* second, int16_t& order);

// ---- Sessions -------------------------------------------------------------

// Opens a session without a database; the block is copied and the session
// number written back into it.
Status EngOpenSession(EngineParamBlock* block, SessionNumber& sn, void* instance);
Status EngCloseSession(SessionNumber sn);
// Emergency close in any state; calls nothing back.
Status EngDropSession(SessionNumber sn);
Status EngGetSessionBlock(SessionNumber sn, EngineParamBlock* block);
// Only the callback slots are taken over.
Status EngSetSessionBlock(SessionNumber sn, const EngineParamBlock* block);
// Commits the writes held open for bulk work and brings the write-ahead log
// into the data file.
Status EngActivityBoundary(SessionNumber sn);
// Nonzero when the catalog changed since this session last read or wrote it.
Status EngGetChangeFlag(SessionNumber sn, uint8_t& changed);
// The data file's own identity, made with it and kept for its life: the
// same database answers the same bytes in every session and after every
// reopening, another database other bytes.
inline constexpr size_t kDatabaseIdentityBytes = 16;
using DatabaseIdentity = std::array<uint8_t, kDatabaseIdentityBytes>;
Status EngGetDatabaseIdentity(SessionNumber sn, DatabaseIdentity& identity);
Status EngFinishWrites(SessionNumber sn);
// Keeps the preset status word and fills the details and text when they
// belong to it.
Status EngGetLastError(SessionNumber sn, ErrorRecord* record);

// ---- Database files -------------------------------------------------------

// The index file of a data file: the data path with kIndexExtension in
// place of its extension, or behind it when the data path ends in that
// extension already. The engine opens, creates and recovers that file; the
// program asks here where it is, never building the name itself.
std::string IndexPathOf(std::string_view dataPath);

// Opens the session's path in an openmode (the program's read-write, or an
// outside client's read-only). `kind` is an openedkind; byteB nonzero asks
// for a security recheck before EngCompleteOpen. A database with
// members asks for the login through _GETPASSWORD (status::kCannotOpen when
// it fails). status::kLockedByOther while another session has exclusive
// use, kOpenRefused while it is recovered, kNotClosedProperly once after a
// process died with it open. A file of an older layout opened for writing
// is converted only when _UPGRADEPROMPT agrees (status::kCannotOpen when
// it does not).
Status EngOpenDatabase(SessionNumber sn, uint16_t mode, uint16_t& kind, uint8_t& byteA, uint8_t& byteB);
// Completing a writable open of an older layout with stored reports first
// has _RECALCSECURITY (mask 0) convert them; the file is then current.
Status EngCompleteOpen(SessionNumber sn);
// Creates the session's path (which must not exist yet), empty, and opens
// it in exclusive use.
Status EngCreateDatabase(SessionNumber sn);
Status EngCloseDatabase(SessionNumber sn);
// The value of a rightsvalue selector: long values are supported, field
// restrictions apply, or (with a field id in `value`) the field's export
// width.
Status EngGetUserRights(SessionNumber sn, uint16_t selector, uint32_t& value);
// The protection text is kept as a salted hash and never handed back;
// bit 31 of the attribute word says the database is protected.
Status EngGetKeyedText(SessionNumber sn, std::span<char> text, uint32_t& attributes);
// A null text keeps the text and changes only the attributes; an empty
// one removes it.
Status EngSetKeyedText(SessionNumber sn, const char* text, const uint32_t& attributes);
// Whether the text is the protection text, compared exactly through its
// hash in constant time (no text kept: only the empty text matches).
Status EngVerifyKeyedText(SessionNumber sn, const char* text, uint8_t& matches);
Status EngGetDatabaseTexts(SessionNumber sn, std::span<char> first, std::span<char> second);
Status EngSetDatabaseTexts(SessionNumber sn, const char* first, const char* second);
// Today's date and the time as texts.
Status EngGetOpenDatabaseTexts(SessionNumber sn, std::span<char> date, std::span<char> time);
Status EngGetFieldSet(SessionNumber sn, FormatBlock& block);
Status EngPutFieldSet(SessionNumber sn, const FormatBlock& block);
// Repairs the session's path, which is not open: damage is detected, the
// records and catalog that can be read are copied into a new data file (the
// damaged one is kept beside it), and the index file is built again.
// status::kPartlyRecovered when something could not be recovered: detail A
// the count of unreadable ranges (a table, a range of rows, a page that
// led astray, or commits a lost log took along, one each), detail B the
// records lost (at most: a record deleted before may be counted; 0xFFFF
// when they could not all be counted).
Status EngRecoverDatabase(SessionNumber sn);
// What the session's last EngRecoverDatabase could not bring back; all
// zero after one that recovered everything, or before any.
Status EngGetRecoveryLosses(SessionNumber sn, RecoveryLosses& losses);

// ---- Users, rights and locks ----------------------------------------------

// Exclusive use of the whole database; status::kLockedByOther, naming a
// user, while other sessions have it open.
Status EngLockExclusive(SessionNumber sn);
Status EngUnlockExclusive(SessionNumber sn);
// The users and stations that have the database open (other than this
// session), zero-terminated end to end; works also after an open failed.
Status EngListUsers(SessionNumber sn, Buffer& names, uint16_t selector, uint16_t& count);
// The user who holds the database (alone, or else the first user in it).
Status EngGetLockOwner(SessionNumber sn, Buffer& name);
// Mode hasitems::kRights: status 0 when the user holds the rights of the
// mask, status::kNotPermitted when not, status::kRightsRefused in a
// read-only database. Mode kFieldRestrictions: nonzero when field
// definitions are restricted for the user.
Status EngHasItems(SessionNumber sn, uint16_t mask, uint16_t mode);
// The one gate to the members and groups: the EntryRequest record with its
// entryop operation code.
Status EngRequestEntry(SessionNumber sn, EntryRequest* request);
// Every member's name, zero-terminated, ended by an empty name; `count`
// members, `groups` numbered groups.
Status EngListEntryNames(SessionNumber sn, Buffer& names, uint16_t& count, uint16_t& groups);

// Locks a stored record for this session until it is updated, deleted,
// unlocked or freed. `changed` = 1 when the stored record differed from what
// the handle held, which then holds the stored values (but its own changes).
// status::kAlreadyLocked, kLockedByOther (naming the holder), kTooManyLocks.
Status EngLockRecord(SessionNumber sn, RecordHandle h, uint8_t& changed);
Status EngUnlockRecord(SessionNumber sn, RecordHandle h);
// New record: 1 once something was entered. Stored record: 1 while locked
// by this session.
Status EngGetRecordLockState(SessionNumber sn, RecordHandle h, uint8_t& state);
// The holder of the record's lock when another session holds it; else empty.
Status EngGetRecordLockInfo(SessionNumber sn, RecordHandle h, std::span<char> text);

// ---- Field catalogue ------------------------------------------------------

Status EngCountFields(SessionNumber sn, uint16_t& count);
Status EngGetFieldId(SessionNumber sn, uint16_t index, FieldId& fid);
Status EngGetFieldType(SessionNumber sn, FieldId fid, uint16_t& type);
Status EngGetFieldName(SessionNumber sn, FieldId fid, std::span<char> name);
// Exact name (A-Z without case); a miss is status::kFieldRefused.
Status EngFindFieldId(SessionNumber sn, const char* name, FieldId& fid);
// Nonzero: a value is required.
Status EngGetFieldFlags(SessionNumber sn, FieldId fid, uint8_t& flags);
// The locked word; status 0 also means the field exists.
Status EngGetFieldAttribute(SessionNumber sn, FieldId fid, uint16_t& word);
Status EngSetFieldAttribute(SessionNumber sn, FieldId fid, uint16_t word);
Status EngIsFieldHidden(SessionNumber sn, FieldId fid, uint8_t& hidden);
// 0: the user may see and change the field.
Status EngGetFieldRight(SessionNumber sn, FieldId fid, uint8_t& right);
Status EngGetFieldFormat(SessionNumber sn, FieldId fid, FieldFormat& format);
// The value list: zero-terminated texts end to end.
Status EngListFieldTexts(SessionNumber sn, FieldId fid, uint16_t& count, Buffer& texts);
// Writes the value list (`count` zero-terminated texts end to end; count 0
// with one text: one value, other values allowed), the required mark, and
// the field's help text.
Status EngSetFieldTexts(SessionNumber sn, FieldId fid, uint16_t count, std::string_view texts);
Status EngSetFieldFlags(SessionNumber sn, FieldId fid, uint8_t flags);
Status EngReadFieldHelp(SessionNumber sn, FieldId fid, Buffer& text, uint16_t& length);
Status EngSetFieldHelp(SessionNumber sn, FieldId fid, std::string_view text);
// The engine's named input templates: the code (1 to 3) of a template text,
// 0 for the user's own; and the text of a code.
Status EngGetPatternCode(SessionNumber sn, const char* text, uint16_t& code);
Status EngGetPatternText(SessionNumber sn, uint16_t code, std::span<char> text);
// Creates a field with the name and type block. `hint` is the caller's
// pending id (0x7000 up) or 0; `newId` the engine's. status::kFieldNotCreated
// when no id is left.
Status EngCopyStructure(SessionNumber sn, const char* name, FieldId hint, const FieldFormat& typeBlock,
                        FieldId& newId);
// Copies the source's design into the target, a database without fields
// or records (status::kFieldRefused otherwise, and for a source that is
// the target): the fields with their ids and properties, the structure's
// programs, record options and lookup table, the database's texts and
// settings, and unless `fieldsOnly` everything its catalog holds; its
// members and their rights with `withMembers`. The source needs the
// structure right; its copy-design callback hears phase 0, the steps and
// -1. Nothing is copied when a step fails.
Status EngCopyDesign(SessionNumber source, SessionNumber target, bool withMembers, bool fieldsOnly);
// Nonzero `offered` when the database has members, which a design copy
// may take along.
Status EngQueryCopyOption(SessionNumber sn, uint8_t& offered);
// Deletes a field and its values.
Status EngSetStructureWord(SessionNumber sn, FieldId fid);
// status::kNameInvalid (empty, too long, control bytes) or kNameDuplicate
// unless the name may name field `fid` (0: a field still to be made).
Status EngCheckFieldName(SessionNumber sn, FieldId fid, const char* name);
Status EngRenameField(SessionNumber sn, FieldId fid, const char* name);
// A new type block: each record's value is read again under the new type
// (one it cannot read keeps its text). status::kFieldRefused for a change
// to or from a picture field.
Status EngSetFieldFormat(SessionNumber sn, FieldId fid, const FieldFormat& typeBlock);
// The design transaction: every catalogue change after EngBeginDesign is
// held until EngCommitDesign keeps them all or EngAbandonDesign undoes them
// all. A step that fails undoes only itself. Without one, each change is
// committed as it is made and EngCommitDesign does nothing.
Status EngBeginDesign(SessionNumber sn);
Status EngCommitDesign(SessionNumber sn);
Status EngAbandonDesign(SessionNumber sn);
// The field's security flags: bit k = restricted for group k.
Status EngGetItemFlags(SessionNumber sn, FieldId fid, uint8_t& flags);
// A formula from its stored form (field tokens) to its editable form
// (field names), and back. `length` counts the terminator for the second.
Status EngReadTextItem(SessionNumber sn, const char* stored, Buffer& editable, uint16_t& length);
Status EngReadTextItemEx(SessionNumber sn, const char* editable, Buffer& stored, uint16_t& length,
                         uint8_t& flag);

// ---- Records --------------------------------------------------------------

Status EngNewRecord(SessionNumber sn, RecordHandle& h, uint16_t kind);
Status EngFreeRecord(SessionNumber sn, RecordHandle h);
Status EngGetFieldLength(SessionNumber sn, RecordHandle h, FieldId fid, uint16_t& length);
// Copies at most buffer.size() bytes and a terminator when there is room.
Status EngGetFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer);
// The stored text, zero-terminated; status::kEmptyValue for an empty value.
Status EngGetFieldRawText(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer);
// An empty text empties the field.
Status EngPutFieldText(SessionNumber sn, RecordHandle h, FieldId fid, std::string_view text);
// A whole row at once: texts[i] into fields[i], as EngPutFieldText puts
// each, for every i below both sizes; a failure leaves the texts before it
// put and the rest not.
Status EngPutFieldTexts(SessionNumber sn, RecordHandle h, std::span<const FieldId> fields,
                        std::span<const std::string> texts);
// Flag 1 adds in bulk: the write is held until EngFinishWrites, the activity
// boundary or the close.
Status EngAddRecord(SessionNumber sn, RecordHandle h, uint16_t flag);
// Adds the records in bulk, in their order, as EngAddRecord with flag 1
// adds each (the same checks, record step, ids and commits), writing
// several rows a statement. `added` answers how many were added from the
// first; a record that cannot be added is refused with the status and last
// error EngAddRecord gives it, those before it added, those after it not
// tried.
Status EngAddRecords(SessionNumber sn, std::span<const RecordHandle> handles, uint32_t& added);
// Flag 1 writes in bulk, held as the bulk adds are; the record stays locked
// against other sessions until the held writes are committed.
Status EngUpdateRecord(SessionNumber sn, RecordHandle h, uint16_t flag);
Status EngWriteSystemRecord(SessionNumber sn, RecordHandle h);
// Removes the record from the database and from every set of the session.
// Flag 1 deletes in bulk, held as the bulk writes are.
Status EngDeleteRecord(SessionNumber sn, RecordHandle h, uint16_t flag);
Status EngCanCopyRecord(SessionNumber sn, RecordHandle source, RecordHandle target, uint8_t& yes);
// The record's raw block, valid until EngUnlockRecordData. For system
// records changes to it are what EngWriteSystemRecord writes.
Status EngLockRecordData(SessionNumber sn, RecordHandle h, uint32_t& size, uint8_t*& data);
Status EngUnlockRecordData(SessionNumber sn, RecordHandle h);
Status EngGetRecordSize(SessionNumber sn, RecordHandle h, uint32_t& size);
Status EngWriteRecordData(SessionNumber sn, RecordHandle h, const uint8_t* data, uint32_t size);
// A numbered system record; handle 0 when there is none.
Status EngReadSystemRecord(SessionNumber sn, uint32_t number, RecordHandle& h);
// The linked record of a database of an older layout (its stored form's
// items, its stored reports' records): its data block and its field
// texts. status::kNoRecord and handle 0 for a link no record has, or one
// of another kind.
Status EngReadLinkedRecord(SessionNumber sn, const uint32_t& link, uint16_t kind, RecordHandle& h);
Status EngCountAllRecords(SessionNumber sn, uint32_t& count);
// fid 0 walks the record's long-value fields; fieldId 0 ends the walk.
Status EngGetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, LongValueInfo& info);
Status EngSetLongValueInfo(SessionNumber sn, RecordHandle h, FieldId fid, const LongValueInfo& info);

// ---- Result sets ----------------------------------------------------------

// A specification's texts in their spec-text and sort-text forms; an empty sort span = no sort.
Status EngRunRetrieve(SessionNumber sn, std::span<const uint8_t> retrieveText,
                      std::span<const uint8_t> sortText, SetHandle& set);
Status EngNewResultSetFromSpec(SessionNumber sn, std::span<const uint8_t> retrieveText, SetHandle& set);
Status EngNewFullResultSet(SessionNumber sn, SetHandle& set);
Status EngFreeResultSet(SessionNumber sn, SetHandle set);
// Each fetch gives a new record handle; status::kNoRecord past either end.
Status EngFetchNext(SessionNumber sn, SetHandle set, RecordHandle& h);
Status EngFetchPrevious(SessionNumber sn, SetHandle set, RecordHandle& h);
// The current record again.
Status EngFetchOther(SessionNumber sn, SetHandle set, RecordHandle& h);
// 0 = the first record, 1 = the next, any other value a record id.
Status EngFetchById(SessionNumber sn, SetHandle set, uint32_t id, RecordHandle& h);
// Position from 0; moves the cursor EngFetchNext goes on from.
Status EngFetchAt(SessionNumber sn, SetHandle set, uint32_t position, RecordHandle& h);
// The first record without moving the cursor; handle 0 for an empty set.
Status EngProbeRecord(SessionNumber sn, SetHandle set, RecordHandle& h);
Status EngAddToResultSet(SessionNumber sn, SetHandle set, RecordHandle h);
Status EngGetResultSetState(SessionNumber sn, SetHandle set, uint8_t& final);
Status EngCountRecords(SessionNumber sn, SetHandle set, uint32_t& count);
// The keyword that placed the current record in a keyword sort; empty
// without one.
Status EngReadSetText(SessionNumber sn, SetHandle set, Buffer& text, FieldId fid = 0);
// What a mass update did with the records it came to: written; refused
// (the right gone, the record locked by another user); left as they were
// because a program gave a field no value for them.
struct UpdateCounts {
    uint32_t written = 0;
    uint32_t refused = 0;
    uint32_t noValue = 0;
};
// Applies the update spec last set on the session to the current record and
// every following one. status::kNotPermitted when records were refused
// (detail A their number, at most 0xFFFF), else status::kNoValue when
// records were left for want of a value (detail A likewise).
Status EngApplyMassUpdate(SessionNumber sn, SetHandle set, uint16_t option1, uint16_t option3,
                          uint16_t option2, UpdateCounts& counts);

// ---- Specifications (records of kind 24) ----------------------------------

// Serialises the specification into its spec-text form behind `optionCount` free
// bytes; `length` counts those bytes too.
Status EngGetSpecText(SessionNumber sn, RecordHandle h, Buffer& text, uint16_t kind, uint16_t optionCount,
                      uint16_t& length);
Status EngSetSpecText(SessionNumber sn, RecordHandle h, std::span<const uint8_t> text, uint16_t optionCount,
                      uint16_t& detail);
Status EngSetSortSpecText(SessionNumber sn, RecordHandle h, std::span<const uint8_t> text, uint16_t& detail);
Status EngClearSpec(SessionNumber sn, RecordHandle h);
// The mark that makes the next character of a retrieve entry plain, so a
// value a client writes into an entry cannot read as an operator.
char EngEntryEscape();
// position 0 accepts; otherwise the 1-based place of the fault.
Status EngCheckRetrieveText(SessionNumber sn, FieldId fid, const char* text, uint16_t& position);
Status EngCheckFormula(SessionNumber sn, const char* text, uint16_t mode, uint16_t& position);
Status EngResetUpdateCheck(SessionNumber sn);
Status EngGetSpecDependencies(SessionNumber sn, RecordHandle h, uint16_t kind, uint8_t& flags);
// Leaves `unusable` 0 when a spec with those flags is usable by the user.
Status EngCheckSpecDependencies(SessionNumber sn, uint8_t flags, uint8_t& unusable);
// The saved item's self-delimiting body behind `optionCount` free bytes.
Status EngSaveSpec(SessionNumber sn, RecordHandle h, Buffer& body, uint16_t kind, uint16_t optionCount,
                   uint16_t& length);
// Fills the specification from a body whose first `optionCount` bytes are its option
// bytes; `used` = body bytes read after them.
Status EngLoadSpec(SessionNumber sn, RecordHandle h, std::span<const uint8_t> body, uint16_t optionCount,
                   uint16_t& used, uint16_t kind, uint8_t& engineByte);
// The retrieve spec of a stored report of an older layout, from the linked
// record of the reference; status::kNoRecord when there is none.
Status EngLoadStoredSpec(SessionNumber sn, RecordHandle h, uint32_t reference);

// ---- Values, their formats and checks --------------------------------------

// Form 2 of a value: the raw text with yes/no as 1 and 0.
Status EngGetFieldTextForm2(SessionNumber sn, RecordHandle h, FieldId fid, std::span<char> buffer);
// A number (kind 1), money (2), a day number (4) or minutes (8) as text, by
// the format of field `option` (0 = field 1) or else the database's. With
// variant 1 `code` chooses: decimals + 1 (0 = as many as needed) or the date
// or time format. Decimals other than -1 override. At most 255 characters.
Status EngFormatValue(SessionNumber sn, uint16_t option, double value, uint16_t kind, uint16_t code,
                      uint16_t variant, int16_t decimals, std::span<char> text);
// The calendar date of a day number (as the values of date fields are);
// false for a day number no date has.
bool EngDateOfDayNumber(double dayNumber, int& year, int& month, int& day);
// A field's text as a number: a date as its day number, a time in minutes,
// yes/no as 1 or 0, texts 0. status::kFieldRefused when it is no value.
Status EngParseFieldValue(SessionNumber sn, FieldId fid, const char* text, double& value);
Status EngTextToReal(SessionNumber sn, FieldId fid, const char* text, double& value);
// The checked store of an edited value. Mode 0 stores only what passes and
// answers why a value did not: 1 fails the validation, 2 not in the value
// list, 3 not a value of the type, 4 fails a strict validation or is a
// duplicate where none are allowed, 5 a duplicate where they are warned of,
// 6 does not fit the input template. Mode 1 stores whatever it can (a text
// that is no value stores empty); answer 0 = stored.
Status EngStoreFieldValue(SessionNumber sn, RecordHandle h, FieldId fid, std::string_view text, uint16_t modified,
                          uint16_t mode, uint16_t& answer);
// Required fields filled and strict validations met; otherwise
// status::kFieldRefused naming the field.
Status EngCheckRecord(SessionNumber sn, RecordHandle h);

// ---- Field search properties ---------------------------------------------

// The choice word: 0 not indexed, 1 indexed, 2 indexed with duplicates
// warned of, 3 indexed without duplicates. At most 115 fields are indexed.
Status EngGetFieldPropertyC(SessionNumber sn, FieldId fid, uint16_t& word);
Status EngSetFieldPropertyC(SessionNumber sn, FieldId fid, uint16_t word);
// Checks a validation text (a retrieve entry on the field, "!" first for a
// strict one); position 0 accepts.
Status EngSetFieldPropertyA(SessionNumber sn, FieldId fid, const char* text, uint16_t& position);
// The longest retrieve entry the field takes.
Status EngGetEntryLimit(SessionNumber sn, FieldId fid, uint16_t& limit);
// Option records: a record with one text per field, the input templates
// (A) or the validation texts (B). Writing B checks every text and answers
// status::kOptionRecordRefused naming the first field that fails.
Status EngReadOptionRecordA(SessionNumber sn, RecordHandle& h);
Status EngWriteOptionRecordA(SessionNumber sn, RecordHandle h);
Status EngReadOptionRecordB(SessionNumber sn, RecordHandle& h);
Status EngWriteOptionRecordB(SessionNumber sn, RecordHandle h);
// The display texts of text fields (C), at most 65 characters each; a
// longer one answers status::kOptionRecordRefused naming its field.
Status EngReadOptionRecordC(SessionNumber sn, RecordHandle& h);
Status EngWriteOptionRecordC(SessionNumber sn, RecordHandle h);
// The fields' names (D), written all at once (names may change hands); a
// text that is no name or that two fields would share answers
// status::kOptionRecordRefused naming the field, and no name changes.
// Writing needs the structure right.
Status EngReadOptionRecordD(SessionNumber sn, RecordHandle& h);
Status EngWriteOptionRecordD(SessionNumber sn, RecordHandle h);

// ---- Collating sequences --------------------------------------------------

// The names of the collating sequences, zero-terminated end to end.
Status EngReadNameList(SessionNumber sn, uint16_t& count, Buffer& names);
// The database's collating sequence: a place in that list. A change
// re-sorts every index.
Status EngGetDatabaseWord(SessionNumber sn, uint16_t& word);
Status EngSetDatabaseWord(SessionNumber sn, uint16_t word);

// ---- Write safety ---------------------------------------------------------

// How a commit reaches the disk: 0 without waiting for it (a crash of the
// machine can lose the last commits), 1 waiting at checkpoints (the
// default: a killed program loses nothing), 2 waiting at every commit.
// Kept with the database; a change made while others have it open answers
// status::kOptionForOthersLater.
Status EngGetWriteSafety(SessionNumber sn, uint16_t& value);
Status EngSetWriteSafety(SessionNumber sn, uint16_t value);

// ---- Retrieve and sort ----------------------------------------------------

inline Status EngCheckRetrieveEntry(SessionNumber sn, FieldId fid, const char* text, uint16_t& position)
{
    return EngCheckRetrieveText(sn, fid, text, position);
}
// The whole-spec check of a retrieve spec (mode 4) with its option byte:
// code 0 usable; 1 an entry on a field the user may not see; 2 an entry
// that no longer reads; 3 more than `number` tests; 5 MAX or MIN in more
// than one field or with "any field"; 7 an expression naming a field that
// is gone, hidden or a picture; 10 an expression using a function a
// retrieve cannot run. `fid` names the field.
Status EngCheckWholeSpec(SessionNumber sn, RecordHandle h, uint16_t mode, uint8_t options, uint16_t& code,
                         FieldId& fid, uint16_t& number);
// The break level of the set's current record against the one before on
// sort field `fid` (0: the next sort level, in order, after each fetch).
// Mode 1 dates: 1 day, 2 month, 3 year changed; mode 2 whole values and
// mode 0 the leading character or whole number: 1 changed. 0 no break; the
// first record answers 3.
Status EngGetBreakLevel(SessionNumber sn, SetHandle set, uint16_t mode, uint8_t sortKind, uint8_t& level,
                        FieldId fid = 0);

// ---- Catalog --------------------------------------------------------------

// By (kind, subKind, name), or by entry number when `name` is null (null
// and 0: any entry of the kind). With a transfer block the body transfer
// begins. Mode findmode::kHoldOpen holds the entry open until
// EngEndCatalogSearch.
Status EngFindCatalogEntry(SessionNumber sn, const char* name, uint16_t kind, uint16_t subKind, uint16_t entryNo,
                           uint16_t mode, CatalogEntry* entry, TransferBlock* transfer);
// A body not reached through the catalog: word 5 with a long value's
// reference.
Status EngBeginReadEntry(SessionNumber sn, uint16_t word, uint32_t argument, TransferBlock& transfer);
// The next chunk; chunkLength 0 at the end. A capacity of 0 ends early.
Status EngReadEntryChunk(SessionNumber sn, TransferBlock& transfer);
// Kind 5 writes a long value; any other kind a catalog body.
Status EngBeginWriteEntry(SessionNumber sn, uint16_t kind, TransferBlock& transfer);
// A chunk of length 0 ends the write and sets storedSize.
Status EngWriteEntryChunk(SessionNumber sn, TransferBlock& transfer);
// Stores the entry with the body written last, under entry.name.
Status EngStoreCatalogEntry(SessionNumber sn, CatalogEntry& entry, uint32_t size, uint16_t replace);
Status EngEndCatalogSearch(SessionNumber sn, CatalogEntry& entry);
Status EngDeleteCatalogEntry(SessionNumber sn, uint16_t kind, const char* name);
// Names of a kind, zero-terminated end to end. The buffer's first bytes are
// an input filter: a zero-ended array of u16 entry ids, empty for all.
Status EngListCatalogNames(SessionNumber sn, uint16_t kind, uint16_t subKind, Buffer& names, uint16_t& count);
Status EngMustCheckLayout(SessionNumber sn, uint8_t& flag);

// ---- Named blocks ---------------------------------------------------------

// Replaces the buffer's contents by the block; a block never written leaves
// them as they are. `reference` names the block for the write that follows.
Status EngReadNamedBlock(SessionNumber sn, Buffer& contents, uint16_t blockId, uint8_t selector,
                         uint32_t& reference, uint16_t& readValue);
// Writes the whole block that `reference` names, at most 61440 bytes.
Status EngWriteNamedBlock(SessionNumber sn, std::span<const uint8_t> data, uint32_t& reference,
                          uint8_t selector);

// ---- Form-program steps ---------------------------------------------------

// During a mass update's run, the record step and the record-entry program
// answer status::kNoValue when a program gave a field no value: the record
// is then not written.
Status EngRunRecordStep(SessionNumber sn, RecordHandle h);
Status EngRunRecordEntryProgram(SessionNumber sn, RecordHandle h, uint32_t& startField);
Status EngRunRecordExitProgram(SessionNumber sn, RecordHandle h);
Status EngRunFieldEntryProgram(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& nextField);
Status EngRunFieldExitProgram(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& nextField);
// stepf::kApplyUpdate applies the update spec to the record and works its
// calculated fields out again (status::kNoValue, the record unchanged, when
// a program gives a field no value); kEndRun with
// record handle 0 ends the run.
Status EngFormProgramStepF(SessionNumber sn, RecordHandle h, uint16_t mode);
Status EngFormProgramStepG(SessionNumber sn, RecordHandle h, uint16_t word);

// The names the record cursor's handler uses for the same steps.
inline Status EngFormProgramStepA(SessionNumber sn, RecordHandle h) { return EngRunRecordStep(sn, h); }
inline Status EngFormProgramStepB(SessionNumber sn, RecordHandle h, uint32_t& out)
{
    return EngRunRecordEntryProgram(sn, h, out);
}
inline Status EngFormProgramStepC(SessionNumber sn, RecordHandle h) { return EngRunRecordExitProgram(sn, h); }
inline Status EngFormProgramStepD(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& next)
{
    return EngRunFieldEntryProgram(sn, h, fid, next);
}
inline Status EngFormProgramStepE(SessionNumber sn, RecordHandle h, uint32_t fid, uint32_t& next)
{
    return EngRunFieldExitProgram(sn, h, fid, next);
}

// ---- Program tables, record options and the form in use -------------------

// The structure's programs: a new record (kind 9) with each field's formula
// in its editable form, and the statement numbers of the record-entry and
// record-exit programs.
Status EngReadFieldTable(SessionNumber sn, RecordHandle& h, uint16_t& first, uint16_t& second);
// Checks a record of formulas as a whole (`result`, `field` and `number` as
// ProgramTable.h lists them; 0 = good). Mode 0 then stores them as the
// structure's with the two statement numbers. Mode 3 checks a layout's
// programs, `first` its record-entry number: the record's texts become their
// editable form and `stored` a new record of their stored form.
Status EngWriteFieldTable(SessionNumber sn, RecordHandle h, uint16_t mode, uint16_t& result, FieldId& field,
                          uint16_t& number, uint16_t first, uint16_t second, RecordHandle& stored);
// The two record-entry options: `first` 1 runs the record step when a
// changed field is left, `second` 1 after the field's exit program (else
// before); and the database's next number (at most 9 digits).
Status EngGetRecordOptions(SessionNumber sn, uint16_t& first, uint16_t& second);
Status EngSetRecordOptions(SessionNumber sn, uint16_t first, uint16_t second);
Status EngGetRecordOptionNumber(SessionNumber sn, uint32_t& number);
Status EngSetRecordOptionNumber(SessionNumber sn, uint32_t number);
// The form record entry shows: its fields in cursor order with their pages
// and layout programs, and its record-entry statement number. No fields:
// none, the structure's programs alone.
Status EngRegisterFormFields(SessionNumber sn, std::span<const FormFieldEntry> fields, uint16_t recordEntry);
// The lookup table: a new record whose raw block (EngLockRecordData) holds
// the cells row after row, five a row, each zero-terminated; written back
// from such a record's block (EngWriteRecordData first).
Status EngReadDesignRecord(SessionNumber sn, RecordHandle& h);
Status EngWriteDesignRecord(SessionNumber sn, RecordHandle h);

// ---- Derived fields and reports ---------------------------------------------

// Byte 0: 1 = derived mode on; byte 1: 1 once the first pre-report record
// was taken.
Status EngSetDerivedMode(SessionNumber sn, const std::array<uint8_t, 2>& state);
Status EngBeginDerived(SessionNumber sn);
// `id` 0 asks for the next report id (-1, -2, ...); another is kept.
Status EngDefineDerived(SessionNumber sn, const char* formula, int16_t key, FieldId& id);
// Evaluates every derived field once on the report record.
Status EngResolveDerived(SessionNumber sn);
// A trial evaluation: `unusable` when a column or field it names stands for
// nothing usable, `typeError` when its operands never go together, `type`
// the field type of its value.
Status EngEvaluateFormula(SessionNumber sn, const char* formula, uint16_t& unusable, uint16_t& typeError,
                          uint16_t& type);
Status EngEndDerived(SessionNumber sn);
Status EngClearDerivedFields(SessionNumber sn);
inline Status EngBeginDerivedFields(SessionNumber sn) { return EngBeginDerived(sn); }
inline Status EngAddDerivedField(SessionNumber sn, const char* formula, int16_t key, FieldId& id)
{
    return EngDefineDerived(sn, formula, key, id);
}
inline Status EngEndDerivedFields(SessionNumber sn) { return EngEndDerived(sn); }
// Before a pass over the records: derived values are computed anew.
Status EngRewindReport(SessionNumber sn);
// A field's form-2 text in record h, 0 = the report record.
Status EngGetReportRecordText(SessionNumber sn, RecordHandle h, std::span<char> text, FieldId fid);

// ---- Query dialogue -------------------------------------------------------
//
// One query at a time, for the whole engine: the other calls name it by 0.
// See Querent.h for the dialogue and the packed request it ends with.

// Opens the query on session `sn` (0: the session whose database opened
// last) with the grammar data of the record; writes the grammar's identity
// into it. Mode 1 replays scripts; flag 1 offers fields in name order.
// status::kQueryUnavailable while a query is open or when the grammar data
// is bad.
Status EngQueryOpen(SessionNumber sn, QueryOpenRecord& record, uint16_t mode, uint16_t flag);
// Option 300: the rows the answer list shows.
Status EngQuerySetOption(uint16_t query, uint16_t option, uint16_t value);
// One step of the dialogue; answers its result (Parser.h, queryresult).
// The record's texts stay valid until the next call.
uint16_t EngQueryAnswer(uint16_t query, QueryAnswerRecord& answer, int16_t code, uint16_t topRow, const char* text);
// The complete request (the size the answer gave) into `buffer`; ends the
// query. status::kConfirmRequest when the user should confirm it first.
Status EngQueryTakeRequest(uint16_t query, std::span<uint8_t> buffer);
// Ends the one current query, if one is open.
Status EngQueryClose(uint16_t query);

}  // namespace eng
