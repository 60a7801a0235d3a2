// The structure editor's named numbers: its dialog templates and control
// ids, and the message texts it shows (texts of the resource library, by
// group and number).
#pragma once

#include <cstddef>
#include <cstdint>

namespace structure {

// The first id of a field added in the editor and not yet made by the
// engine; ids below it are fields of the database.
inline constexpr uint16_t kFirstNewFieldId = 0x7000;
// The longest name the name edit takes.
inline constexpr int32_t kNameEditLimit = 78;
// The most fields that may be indexed.
inline constexpr size_t kMaxIndexedFields = 115;

// Dialog templates.
inline constexpr uint16_t kTemplateDefineFields = 31300;
inline constexpr uint16_t kTemplateChangeField = 31320;
inline constexpr uint16_t kTemplateMarkedText = 31100;
inline constexpr uint16_t kTemplateFormulas = 31111;
inline constexpr uint16_t kTemplateChoice = 31140;
inline constexpr uint16_t kTemplateLongText = 31220;
inline constexpr uint16_t kTemplatePattern = 31340;
inline constexpr uint16_t kTemplateDatabaseTexts = 31384;
inline constexpr uint16_t kTemplatePasswordOptions = 31383;
inline constexpr uint16_t kTemplatePasswordPrompt = 31382;
inline constexpr uint16_t kTemplateMembers = 31350;
inline constexpr uint16_t kTemplateTextTable = 31260;
inline constexpr uint16_t kTemplateRowOrder = 31390;
inline constexpr uint16_t kTemplateDatabaseFormats = 31230;
inline constexpr uint16_t kTemplateEngineOption = 31240;
// The format page's frame; its page for a type is this + the type's bit.
inline constexpr uint16_t kTemplateFormat = 31330;
inline constexpr uint16_t kTemplateDisplayText = 31385;
inline constexpr uint16_t kTemplateFirstFormatPage = kTemplateFormat + 16;
inline constexpr uint16_t kTemplateVisibleColumns = 31400;
inline constexpr uint16_t kTemplateStatementNumbers = 31410;
// The row order dialog's buttons: 100 + the order; the order in the low
// bits of the settings' order code.
inline constexpr uint16_t kOrderButtonBase = 100;
inline constexpr uint16_t kRowOrders = 5;
inline constexpr uint16_t kOrderMask = 0x7F;

// Controls of the field definition dialog.
inline constexpr uint16_t kNameEdit = 200;
inline constexpr uint16_t kFieldList = 201;
inline constexpr uint16_t kTypeGroup = 10;
// The type buttons are numbered 100 + the type's bit.
inline constexpr uint16_t kTypeButtonBase = 100;
inline constexpr uint16_t kCmdAddField = 150;
inline constexpr uint16_t kCmdChangeField = 151;
inline constexpr uint16_t kCmdDeleteField = 152;

// Controls of the property pages: the frame's clear command, the text
// edit (kNameEdit), the check boxes, the value list and the buttons.
inline constexpr uint16_t kCmdClearAll = 150;
inline constexpr uint16_t kTextEdit = 200;
inline constexpr uint16_t kStrictBox = 100;
inline constexpr uint16_t kRequiredBox = 101;
inline constexpr uint16_t kValuesEdit = 202;
inline constexpr uint16_t kButtonGroup = 10;
inline constexpr uint16_t kChoiceButtonBase = 100;
inline constexpr uint16_t kPatternNone = 100;
inline constexpr uint16_t kPatternOwn = 104;
// The members and groups dialog, the member dialog and the group prompt.
inline constexpr uint16_t kTemplateGroupName = 31351;
inline constexpr uint16_t kTemplateNewMember = 31370;
inline constexpr uint16_t kTemplateEditMember = 31371;
inline constexpr uint16_t kGroupList = 100;
inline constexpr uint16_t kMemberList = 101;
inline constexpr uint16_t kCmdNewGroup = 110;
inline constexpr uint16_t kCmdNewMember = 120;
inline constexpr uint16_t kCmdEditMember = 121;
inline constexpr uint16_t kCmdDeleteMembers = 122;
inline constexpr uint16_t kCmdCopyMember = 125;
inline constexpr uint16_t kCmdEditGroup = 111;
inline constexpr uint16_t kCmdDeleteGroup = 112;
inline constexpr uint16_t kCmdMoveMembers = 123;
inline constexpr uint16_t kCmdFindMember = 124;
inline constexpr uint16_t kTemplateMoveMembers = 31360;
inline constexpr uint16_t kTemplateFindMember = 31373;
// The move dialog's list of groups.
inline constexpr uint16_t kTargetGroupList = 100;
inline constexpr uint16_t kPasswordEdit = 201;
inline constexpr uint16_t kPasswordAgainEdit = 202;
inline constexpr uint16_t kNoPasswordBox = 108;
inline constexpr uint16_t kGroupFieldList = 20;
// The radio buttons of a field's state for a group: 100 + the state.
inline constexpr uint16_t kStateButtonBase = 100;
inline constexpr uint16_t kPasswordNote = 203;
// Where the text table dialog places its table.
inline constexpr uint16_t kTextTablePlace = 10;
// The formula dialog's program edit.
inline constexpr uint16_t kProgramEdit = 18440;

// Commands of the structure document: the property of column 0, 1, 2, 8,
// 3, 4, 5, 6 and 7 (in that order) for the current row, and the database's
// dialogs.
inline constexpr uint16_t kCmdFirstProperty = 10019;
inline constexpr uint16_t kCmdLastProperty = 10027;
inline constexpr uint16_t kCmdPasswordOptions = 9998;
inline constexpr uint16_t kCmdDatabaseTexts = 10002;
inline constexpr uint16_t kCmdMembersAndGroups = 10011;
inline constexpr uint16_t kCmdTextTable = 9749;
inline constexpr uint16_t kCmdRowOrder = 10015;
inline constexpr uint16_t kCmdDatabaseFormats = 10005;
inline constexpr uint16_t kCmdEngineOption = 10012;
inline constexpr uint16_t kCmdVisibleColumns = 10030;
// The formula dialog's button that opens the statement numbers.
inline constexpr uint16_t kCmdStatementNumbers = 160;

// Controls of the database formats dialog: the number style group (100,
// 101, 102 the system's), the symbol position group (120 before, 121
// after), the blank box, the symbol edit and the lists of money decimals,
// date formats, time formats and sort orders.
inline constexpr uint16_t kNumberStyleGroup = 10;
inline constexpr uint16_t kNumberStyleBase = 99;
inline constexpr uint16_t kSystemNumberStyle = 102;
inline constexpr uint16_t kSymbolPlaceGroup = 15;
inline constexpr uint16_t kSymbolPlaceBase = 119;
inline constexpr uint16_t kSymbolBlankBox = 131;
inline constexpr uint16_t kSymbolEdit = 200;
inline constexpr int32_t kSymbolLimit = 5;
inline constexpr uint16_t kMoneyDecimalsList = 50;
inline constexpr uint16_t kDateFormatList = 110;
inline constexpr uint16_t kTimeFormatList = 111;
inline constexpr uint16_t kSortOrderList = 60;
// Date formats above this come from the format block's second date byte;
// this time format is the system's.
inline constexpr int32_t kPlainDateFormats = 20;
inline constexpr int32_t kSystemTimeFormat = 4;
// Controls of the format page: the area its type's page takes, the case
// buttons 100 + the format choice, the decimals list (entry 0 for none),
// the thousands box and the example of the database's date or time format.
inline constexpr uint16_t kFormatPageArea = 250;
inline constexpr uint16_t kCaseButtonBase = 100;
inline constexpr uint16_t kCaseChoices = 4;
inline constexpr uint16_t kDecimalsList = 160;
inline constexpr uint16_t kSeparatorBox = 170;
inline constexpr uint16_t kFormatExample = 200;
// The write safety buttons: 101 fast (0), 102 safest (2), 103 normal (1).
inline constexpr uint16_t kSafetyButtonFast = 101;
inline constexpr uint16_t kSafetyButtonSafest = 102;
inline constexpr uint16_t kSafetyButtonNormal = 103;
// The display text page: none (250), the named texts 251 to 253 (texts of
// kGroupFieldMessages by the same numbers) and the user's own (254, in
// edit 200), at most 65 characters.
inline constexpr uint16_t kDisplayNone = 250;
inline constexpr uint16_t kDisplayOwn = 254;
inline constexpr int32_t kDisplayTextLimit = 65;
// The visible-columns boxes: 100 + the column's bit.
inline constexpr uint16_t kColumnBoxBase = 100;
inline constexpr uint16_t kColumnBoxes = 32;
// The statement number lists: on entering and on leaving a record.
inline constexpr uint16_t kEnterStatementList = 100;
inline constexpr uint16_t kLeaveStatementList = 110;
// The Structure menu.
inline constexpr uint16_t kGroupStructureMenu = 0x2700;

// The structure editor's render formats: the table's column descriptions,
// and a cell to make current (row, column: two words).
inline constexpr uint16_t kRenderColumnDescriptions = 5;
inline constexpr uint16_t kRenderCurrentCell = 6;

// Message groups.
inline constexpr int16_t kGroupFieldMessages = 229;
inline constexpr int16_t kGroupTypeNames = 216;
inline constexpr int16_t kGroupTypeMessages = 232;
// The case options by format choice, and the decimals by list index + 1.
inline constexpr int16_t kGroupFormatChoices = 217;
inline constexpr int16_t kGroupDecimals = 230;
inline constexpr int16_t kGroupDateFormats = 201;
inline constexpr int16_t kGroupTimeFormats = 202;
// The field table's column titles, by column id.
inline constexpr int16_t kGroupColumnTitles = 215;
// The texts of members, groups and the protection.
inline constexpr int16_t kGroupMemberTexts = 228;

namespace msg {
// Group kGroupFieldMessages.
inline constexpr uint16_t kNameEmpty = 1017;
inline constexpr uint16_t kConfirmRemoveFields = 1018;
inline constexpr uint16_t kNameInUse = 1025;
inline constexpr uint16_t kNoMoreFields = 1026;
inline constexpr uint16_t kNameRefused = 1027;
inline constexpr uint16_t kNameDuplicate = 1028;
inline constexpr uint16_t kApplyFailed = 1040;
inline constexpr uint16_t kEditorClosed = 1041;
inline constexpr uint16_t kEditorInUse = 1044;
inline constexpr uint16_t kClearAllFields = 1029;
inline constexpr uint16_t kConfirmProtection = 1021;
inline constexpr uint16_t kTooManyIndexed = 1016;
inline constexpr uint16_t kConfirmSortOrder = 1020;
inline constexpr uint16_t kSafetyForOthersLater = 1022;
inline constexpr uint16_t kSafetyChanged = 1023;
inline constexpr uint16_t kNoStatement = 270;
inline constexpr uint16_t kStatementEntry = 281;
inline constexpr uint16_t kValidationRefused = 2012;
inline constexpr uint16_t kLockedCell = 10;
inline constexpr uint16_t kChoiceIndexed = 260;
inline constexpr uint16_t kChoiceIndexedWarned = 261;
inline constexpr uint16_t kChoiceIndexedWords = 262;
inline constexpr uint16_t kFormatSeparator = 271;
inline constexpr uint16_t kStrictPrefix = 275;
inline constexpr uint16_t kThousandsMark = 280;
inline constexpr uint16_t kRequiredMark = 276;
// Names of the engine's templates 1 to 3.
inline constexpr uint16_t kNamedPatternBase = 300;
// The formula check's statuses 1 to 7 and any other.
inline constexpr uint16_t kProgramUnreadable = 1011;
inline constexpr uint16_t kProgramSameNumber = 1001;
inline constexpr uint16_t kProgramNoTarget = 1003;
inline constexpr uint16_t kProgramNoRecordProgram = 1009;
inline constexpr uint16_t kProgramCycle = 1005;
inline constexpr uint16_t kProgramAssignsPicture = 1007;
inline constexpr uint16_t kProgramNotPermitted = 1015;
inline constexpr uint16_t kProgramOther = 1013;
inline constexpr uint16_t kFormulaError = 1030;
// The text table's column titles.
inline constexpr uint16_t kTextTableTitles = 2000;
// Group kGroupMemberTexts.
inline constexpr uint16_t kAdministratorsGroup = 1;
inline constexpr uint16_t kUngroupedGroup = 2;
inline constexpr uint16_t kNewGroupTitle = 10;
inline constexpr uint16_t kEditGroupTitle = 20;
inline constexpr uint16_t kKeepGroupMembers = 31;
inline constexpr uint16_t kNoSuchMember = 37;
inline constexpr uint16_t kMoveMemberTitle = 58;
inline constexpr uint16_t kMoveMembersTitle = 59;
inline constexpr uint16_t kDeleteGroup = 61;
inline constexpr uint16_t kGroupTooLarge = 70;
inline constexpr uint16_t kDeleteMember = 33;
inline constexpr uint16_t kDeleteMembers = 34;
inline constexpr uint16_t kGroupNameInUse = 39;
inline constexpr uint16_t kMemberNameInUse = 51;
inline constexpr uint16_t kJoinsAdministrators = 53;
inline constexpr uint16_t kLeavesAdministrators = 55;
inline constexpr uint16_t kNoAdministrator = 57;
inline constexpr uint16_t kPasswordKept = 65;
inline constexpr uint16_t kWrongProtection = 67;
inline constexpr uint16_t kNoMembersLeft = 69;
inline constexpr uint16_t kPasswordNeeded = 71;
inline constexpr uint16_t kPasswordsDiffer = 72;
inline constexpr uint16_t kProtectionNeeded = 73;
inline constexpr uint16_t kTooManyTries = 74;
// The names of the field states full, read only and hidden.
inline constexpr uint16_t kFieldStateBase = 80;
// Group kGroupTypeMessages.
inline constexpr uint16_t kPictureStaysPicture = 2003;
inline constexpr uint16_t kPictureOnlyForNew = 2001;
inline constexpr uint16_t kOnlyTextTypes = 2005;
inline constexpr uint16_t kOnlyText = 2007;
inline constexpr uint16_t kDisplayTextNeedsText = 2013;
inline constexpr uint16_t kNoDisplayTextWithLimit = 2017;
inline constexpr uint16_t kTextTableTooLarge = 2015;
}  // namespace msg

}  // namespace structure
