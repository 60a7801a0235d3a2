// Numbers with meaning in record entry: the record statuses every record
// operation answers, the record commands and their tool-bar twins, the
// texts of the record messages, and the states of the record set.
#pragma once

#include "documents/Constants.h"

#include <cstdint>

// ---- Record statuses --------------------------------------------------------
//
// 0 is success; the codes up to 44 are what a record operation answers
// instead of throwing. ReportStatus turns one into what the user sees.
namespace recstatus {
inline constexpr uint16_t kOk = 0;
inline constexpr uint16_t kLockFailed = 1;         // a fatal or unknown lock status, or editing refused
inline constexpr uint16_t kAtFirst = 2;            // already at the first record
inline constexpr uint16_t kReadFailed = 3;         // fetching the record failed
inline constexpr uint16_t kNoRecord = 4;           // no record set, cursor or record
inline constexpr uint16_t kEmptySet = 5;           // nothing to delete or nothing left
inline constexpr uint16_t kAddFailed = 6;
inline constexpr uint16_t kWriteFailed = 7;
inline constexpr uint16_t kDeleteFailed = 8;
inline constexpr uint16_t kNothingToDo = 10;       // no pending change, or not locked exactly once
inline constexpr uint16_t kLockedByOther = 11;     // the lock step showed who holds it
inline constexpr uint16_t kTooManyLocks = 12;      // the lock step showed why
inline constexpr uint16_t kFieldLoop = 13;         // the form programs send the cursor round a loop
inline constexpr uint16_t kNoEnterableField = 14;
inline constexpr uint16_t kEditRefused = 15;       // the open editor's value was refused
inline constexpr uint16_t kValueQuestionNo = 16;   // 16 to 21: the answers to value checks 1 to 6
inline constexpr uint16_t kPictureRefused = 18;    // the field cannot take the picture (as value check 3)
inline constexpr uint16_t kCancelled = 22;         // No to a question, or Escape during a program
inline constexpr uint16_t kCheckFailed = 23;       // the record or a value fails the engine's check
inline constexpr uint16_t kFieldQuestion = 24;
inline constexpr uint16_t kBlankRecord = 25;       // a new record with nothing entered
inline constexpr uint16_t kRefused = 26;           // the session refused and has said so
inline constexpr uint16_t kNoSuchRecord = 27;      // past the end of the set
inline constexpr uint16_t kHandled = 28;           // an engine error handled by the record set
inline constexpr uint16_t kReportError = 29;       // an engine error the caller reports
inline constexpr uint16_t kProgramFailed = 30;
inline constexpr uint16_t kAddDiskFull = 31;
inline constexpr uint16_t kDiscardQuestion = 32;
inline constexpr uint16_t kWriteDiskFull = 33;
inline constexpr uint16_t kNoPreviousField = 35;   // no enterable field before the current one
inline constexpr uint16_t kGoOn = 39;              // not handled here, or Yes to a question
inline constexpr uint16_t kFormWithoutFields = 40; // the form has no data fields to add a record on
inline constexpr uint16_t kCannotWrite = 41;
inline constexpr uint16_t kRegisterRefused = 42;
inline constexpr uint16_t kRegisterFailed = 43;
inline constexpr uint16_t kAddRefused = 44;
inline constexpr uint16_t kDatabaseBusy = 45;      // another user's change kept the database busy: try again
inline constexpr uint16_t kLast = 45;
}  // namespace recstatus

// Statuses of the engine that record entry tells apart beside those the
// engine's header names: this engine does not answer them, but a write or
// lock that did is taken as the record layer always takes them.
namespace engstatus {
inline constexpr uint16_t kSetGone = 0x7005;          // the result set went away
inline constexpr uint16_t kRecordRefused = 0x7107;    // the engine refused the new record
inline constexpr uint16_t kRecordUnchanged = 0x7401;  // a write back that had nothing to write
inline constexpr uint16_t kLockChanged = 0x7402;      // locked, and the stored record had changed
}  // namespace engstatus

// ---- States of the record set ---------------------------------------------

enum class cRecordSetState : uint16_t {
    kNormal = 0,
    kAbandoned = 1,  // the result set was given up (user abort, or the set went)
    kSetUnusable = 2,
    kFailed = 3,
};

// The mode of the browse cursor's record.
enum class cCursorMode : uint16_t {
    kNone = 0,
    kNew = 1,     // a new record not yet stored
    kStored = 2,  // a record of the result set
};

// ---- Commands ---------------------------------------------------------------

inline constexpr uint16_t kGroupRecords = 0x2900;
// The field text dialogs: the modal one, the modeless window, the control
// that shows the text, and the default text (a plain string).
inline constexpr uint16_t kTemplateTextDialog = 30051;
inline constexpr uint16_t kTemplateTextWindow = 30052;
inline constexpr uint16_t kTextViewControl = 101;
inline constexpr uint16_t kDefaultTextString = 50;

inline constexpr uint16_t kCmdNewRecord = 0x2901;
inline constexpr uint16_t kCmdDeleteRecord = 0x2902;
inline constexpr uint16_t kCmdFieldHelp = 0x2903;
inline constexpr uint16_t kCmdCancelChanges = 0x2904;
inline constexpr uint16_t kCmdDittoRecord = 0x2907;
inline constexpr uint16_t kCmdBlankRecord = 0x2908;
inline constexpr uint16_t kCmdEditRecord = 0x2909;
inline constexpr uint16_t kCmdAllRecords = 0x290A;
inline constexpr uint16_t kCmdNextRecord = 0x290B;
inline constexpr uint16_t kCmdPreviousRecord = 0x290C;
inline constexpr uint16_t kCmdFirstRecord = 0x290D;
inline constexpr uint16_t kCmdLastRecord = 0x290E;
inline constexpr uint16_t kCmdValueList = 0x2910;
inline constexpr uint16_t kCmdTableFont = 0x290F;
inline constexpr uint16_t kCmdSwitchView = 0x2915;
inline constexpr uint16_t kCmdFormView = 0x2917;
inline constexpr uint16_t kCmdTableView = 0x2918;
inline constexpr uint16_t kCmdSaveTableLayout = 0x2919;
inline constexpr uint16_t kCmdRecordOptions = 0x291A;
inline constexpr uint16_t kCmdGoToField = 0x291E;
inline constexpr uint16_t kCmdGoToRecord = 0x291F;
inline constexpr uint16_t kCmdNextField = 0x291C;
inline constexpr uint16_t kCmdPreviousField = 0x291D;
inline constexpr uint16_t kCmdFirstField = 0x2920;
inline constexpr uint16_t kCmdLastField = 0x2921;
// The edit commands on the field in edit.
inline constexpr uint16_t kCmdEraseField = 0x2113;  // the field's input template is dropped
inline constexpr uint16_t kCmdDittoField = 0x2114;
// Further twins of next and last record.
inline constexpr uint16_t kCmdNextRecordTwin = 0x650A;
inline constexpr uint16_t kCmdLastRecordTwin = 0x650B;
// What other documents ask of the shown record view.
inline constexpr uint16_t kCmdLeaveRecord = 0x480D;
inline constexpr uint16_t kCmdLeaveField = 0x480E;
inline constexpr uint16_t kCmdCommitRecord = 0x480F;
// The tool bar's twins of the record commands start here (0x4801 new
// record to 0x4808 previous record).
inline constexpr uint16_t kToolRecordBase = 0x4800;
// The record-entry button of the tool bar's mode group.
inline constexpr uint16_t kToolRecordEntryMode = 0x3201;
// The tool bar's view buttons: the group shows the button of the view shown,
// kCmdFormView or kCmdTableView.
inline constexpr uint16_t kToolViewGroup = 0x4833;

// ---- Texts --------------------------------------------------------------------

inline constexpr int16_t kGroupRecordTexts = 2500;
inline constexpr int16_t kGroupReadTexts = 1500;
inline constexpr uint16_t kCaptionProgram = 1000;  // a plain string id

namespace recmsg {
inline constexpr uint16_t kLockedByOther = 100;
inline constexpr uint16_t kTooManyLocks = 101;
inline constexpr uint16_t kNoRecordsFound = 105;
inline constexpr uint16_t kFormViewName = 107;
inline constexpr uint16_t kNote = 108;
inline constexpr uint16_t kSortButton = 109;
inline constexpr uint16_t kDeleteQuestion = 118;
inline constexpr uint16_t kValueNotTaken = 113;  // value check 3, and a required picture cleared
inline constexpr uint16_t kValueRefused = 120;
inline constexpr uint16_t kLongValueText = 129;
inline constexpr uint16_t kDatabaseCount = 130;
inline constexpr uint16_t kEmptyRetrieve = 133;
inline constexpr uint16_t kCancelQuestion = 134;
inline constexpr uint16_t kLockHeldBy = 136;
inline constexpr uint16_t kLockHeldByEnd = 139;
inline constexpr uint16_t kRecordChanged = 140;
inline constexpr uint16_t kPosition = 144;
inline constexpr uint16_t kCountPending = 145;
inline constexpr uint16_t kAtLast = 148;
inline constexpr uint16_t kAtFirst = 149;
inline constexpr uint16_t kFieldRefusedNamed = 157;
inline constexpr uint16_t kFormWithoutFields = 160;
inline constexpr uint16_t kBadOptionNumber = 141;
inline constexpr uint16_t kBadRecordNumber = 178;  // %1 the number of records
inline constexpr uint16_t kValueListCaption = 177;
inline constexpr uint16_t kTemplatePrompt = 156;    // %1 the field's input template
inline constexpr uint16_t kTemplateUnusable = 167;
inline constexpr uint16_t kReadFailed = 45;  // of kGroupReadTexts
}  // namespace recmsg
