// The query room's named numbers: its commands, the texts it shows from the
// resource library and the templates of its dialogs.
#pragma once

#include <cstdint>

namespace query {

// Commands of the specification documents (the retrieve commands, 0x4301
// to 0x4307, are the documents' own).
inline constexpr uint16_t kCmdRunMassUpdate = 0x4304;
inline constexpr uint16_t kCmdRunMassDelete = 0x4305;
inline constexpr uint16_t kCmdNewSpec = 0x4308;
inline constexpr uint16_t kCmdLoadSpec = 0x4309;
inline constexpr uint16_t kCmdSaveSpec = 0x430A;
inline constexpr uint16_t kCmdSaveSpecAs = 0x430B;
inline constexpr uint16_t kCmdDeleteSpec = 0x430C;
inline constexpr uint16_t kCmdSpecOptions = 0x430D;
inline constexpr uint16_t kCmdProgramHelper = 0x430E;
inline constexpr uint16_t kCmdSpecList = 0x4847;  // the tool bar's saved-spec list reports its choice

// The menu groups of the spec documents: the retrieve spec's, the mass
// update's and the mass delete's.
inline constexpr uint16_t kGroupRetrieveMenu = 0x3300;
inline constexpr uint16_t kGroupUpdateMenu = 0x3400;
inline constexpr uint16_t kGroupDeleteMenu = 0x4400;
// The last of the mode commands a retrieve spec turns off (0x3201 on).
inline constexpr uint16_t kLastModeCommand = 0x3208;

// The step commands of the mass update's confirmation dialog.
inline constexpr uint16_t kCmdUpdateThis = 18432;
inline constexpr uint16_t kCmdUpdateAll = 18433;
inline constexpr uint16_t kCmdSkipThis = 18434;

// The field types the program helpers offer: all but pictures.
inline constexpr uint16_t kAllButPictures = 0xFF7F;

// The whole-spec check's modes.
inline constexpr uint16_t kCheckRetrieve = 4;
inline constexpr uint16_t kCheckUpdate = 2;

// The answer of the lock-conflict handler that a mass operation also takes
// as exclusive use.
inline constexpr uint16_t kLockAccepted = 18526;

// The tool bar's layouts of the spec documents.
inline constexpr uint16_t kToolRetrieveSpecLayout = 300;
inline constexpr uint16_t kToolUpdateSpecLayout = 600;

// Dialog templates.
inline constexpr uint16_t kTemplateMassDeleteProgress = 30256;
inline constexpr uint16_t kTemplateUpdateConfirm = 30180;
inline constexpr uint16_t kTemplateSortSpec = 30160;
inline constexpr uint16_t kProgressText = 18512;  // the mass delete progress's text

// The sort dialog's controls.
namespace sortdlg {
inline constexpr uint16_t kSortList = 18435;
inline constexpr uint16_t kFieldList = 18436;
inline constexpr uint16_t kAdd = 18456;
inline constexpr uint16_t kRemove = 18455;
inline constexpr uint16_t kClear = 18461;
inline constexpr uint16_t kAscending = 18462;
inline constexpr uint16_t kDescending = 18463;
inline constexpr uint16_t kSavedSorts = 18502;
inline constexpr uint16_t kNew = 18460;
inline constexpr uint16_t kSave = 18457;
inline constexpr uint16_t kSaveAs = 18458;
inline constexpr uint16_t kDelete = 18453;
// The selected sort field moves up or down a place (Ctrl+Up, Ctrl+Down).
inline constexpr uint16_t kMoveUp = 18522;
inline constexpr uint16_t kMoveDown = 18523;
// The direction marks, ascending then descending, and a sort entry's mark
// states.
inline constexpr uint16_t kMarksPicture = 500;
inline constexpr uint16_t kMarkStates = 2;
inline constexpr uint16_t kMarkAscending = 0;
inline constexpr uint16_t kMarkDescending = 1;
}  // namespace sortdlg

// The retrieve options dialog: the first option (the records that do not
// match) off and on, the second (any entry matches) off and on.
namespace optionsdlg {
inline constexpr uint16_t kTemplate = 30115;
inline constexpr uint16_t kFirstGroup = 18482;
inline constexpr uint16_t kFirstOff = 18462;
inline constexpr uint16_t kFirstOn = 18463;
inline constexpr uint16_t kSecondGroup = 18483;
inline constexpr uint16_t kSecondOff = 18464;
inline constexpr uint16_t kSecondOn = 18465;
}  // namespace optionsdlg

// The missing-fields dialog: its list and its end codes.
namespace missingdlg {
inline constexpr uint16_t kTemplate = 30117;
inline constexpr uint16_t kFromFormTemplate = 30116;
inline constexpr uint16_t kList = 18433;
inline constexpr uint16_t kShowThem = 5;
inline constexpr uint16_t kKeepForm = 3;
}  // namespace missingdlg

// The mass update options dialog: one box per program step.
namespace updateoptionsdlg {
inline constexpr uint16_t kTemplate = 30175;
inline constexpr uint16_t kEntryProgram = 18432;
inline constexpr uint16_t kRecordStep = 18433;
inline constexpr uint16_t kExitProgram = 18434;
}  // namespace updateoptionsdlg

// Text groups.
inline constexpr int16_t kGroupSpecTexts = 1500;
inline constexpr int16_t kGroupOptionTexts = 1570;
inline constexpr int16_t kGroupMassTexts = 1580;
inline constexpr int16_t kGroupUpdateOptionTexts = 1590;
inline constexpr int16_t kGroupSpecKinds = 6000;
inline constexpr int16_t kGroupSpecChecks = 6500;
inline constexpr int16_t kGroupDeleteTexts = 7501;

namespace msg {
// Group 1500.
inline constexpr uint16_t kOptionsLead = 15;
// The accepting button of a sort dialog that offers the owner's sort.
inline constexpr uint16_t kOwnerSortAccept = 20;
inline constexpr uint16_t kAskSaveChanges = 32;
inline constexpr uint16_t kEntryWrongAt = 65;
inline constexpr uint16_t kNoRightToDelete = 67;
inline constexpr uint16_t kNoRightToUpdate = 69;
inline constexpr uint16_t kNoFieldForHelper = 68;
inline constexpr uint16_t kRetrieveHelperCaption = 73;
inline constexpr uint16_t kUpdateHelperCaption = 74;
// Group 1570.
inline constexpr uint16_t kMatchAny = 1;
inline constexpr uint16_t kMatchAll = 2;
inline constexpr uint16_t kInverted = 3;
inline constexpr uint16_t kNotInverted = 4;
// Group 1590, by the update's step.
inline constexpr uint16_t kRunsEntryProgram = 1;
inline constexpr uint16_t kRunsRecordStep = 2;
inline constexpr uint16_t kRunsExitProgram = 3;
// Group 1580.
inline constexpr uint16_t kAtEnd = 15;
inline constexpr uint16_t kUpdateAsk = 20;
inline constexpr uint16_t kNoneSelected = 30;
inline constexpr uint16_t kNoneToUpdate = 35;
inline constexpr uint16_t kUpdatingRecord = 50;
inline constexpr uint16_t kUpdatedMany = 51;
inline constexpr uint16_t kUpdatedOne = 53;
inline constexpr uint16_t kUpdateFailed = 54;
inline constexpr uint16_t kNoValueMany = 55;
inline constexpr uint16_t kNoValueOne = 56;
inline constexpr uint16_t kWorkingOn = 130;
// Group 6000.
inline constexpr uint16_t kRetrieveKind = 10;
inline constexpr uint16_t kUpdateKind = 20;
inline constexpr uint16_t kUnsavedName = 45;
inline constexpr uint16_t kOwnSpecName = 46;
inline constexpr uint16_t kCurrentSpecName = 47;
// Group 6500, by the whole-spec check's code.
inline constexpr uint16_t kCheckHidden = 12;
inline constexpr uint16_t kCheckUnreadable = 13;
inline constexpr uint16_t kCheckTooMany = 14;
inline constexpr uint16_t kCheckExtremes = 15;
inline constexpr uint16_t kCheckFieldGone = 16;
inline constexpr uint16_t kCheckFunction = 24;
// Group 7501.
inline constexpr uint16_t kDeletedMany = 1;
inline constexpr uint16_t kDeleteAsk = 2;
inline constexpr uint16_t kDeletedOne = 5;
inline constexpr uint16_t kDeleteFailed = 6;
}  // namespace msg

// The request dialogue: its template, controls and buttons, and its texts
// (group 8500).
namespace qrdlg {
inline constexpr uint16_t kTemplate = 32000;
inline constexpr uint16_t kRequest = 8237;
inline constexpr uint16_t kAnswers = 8227;
inline constexpr uint16_t kQuestion = 8232;
inline constexpr uint16_t kPrompt = 8222;
inline constexpr uint16_t kAnswer = 8242;
inline constexpr uint16_t kBack = 8252;
inline constexpr uint16_t kStartOver = 8247;
inline constexpr uint16_t kRecall = 8257;
inline constexpr uint16_t kContinueAsScript = 8262;
inline constexpr uint16_t kGo = 2;
inline constexpr uint16_t kCancel = 3;
inline constexpr uint16_t kClose = 258;
inline constexpr int16_t kGroup = 8500;
inline constexpr uint16_t kNotAccepted = 101;
inline constexpr uint16_t kCannotOpen = 102;
inline constexpr uint16_t kReplayFailed = 103;
inline constexpr uint16_t kFieldGone = 111;
inline constexpr uint16_t kConfirm = 112;
// The rows the engine pages choices by when no answer list shows them.
inline constexpr uint16_t kRows = 8;
}  // namespace qrdlg

// The script dialog (its request items are the request dialogue's).
namespace qrscript {
inline constexpr uint16_t kTemplate = 32010;
inline constexpr uint16_t kSavedScripts = 8322;
inline constexpr uint16_t kInsertStep = 8302;
inline constexpr uint16_t kDeleteStep = 8307;
inline constexpr uint16_t kPreviousStep = 8312;
inline constexpr uint16_t kNextStep = 8317;
inline constexpr uint16_t kNew = 18460;
inline constexpr uint16_t kSave = 18457;
inline constexpr uint16_t kSaveAs = 18458;
inline constexpr uint16_t kDelete = 18453;
inline constexpr int16_t kAskGroup = 1500;
inline constexpr uint16_t kAskDiscardEmpty = 31;
inline constexpr uint16_t kAskSave = 32;
inline constexpr int16_t kUntitledGroup = 6000;
inline constexpr uint16_t kUntitled = 45;
// The rows a script run by name asks the engine for.
inline constexpr uint16_t kRunRows = 12;
inline constexpr const char* kStepBreak = "\r\n\r\n";
}  // namespace qrscript

}  // namespace query
