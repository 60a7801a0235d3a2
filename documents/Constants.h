// Numbers with meaning in the documents and the database session: the
// dialog templates and their control ids, the texts of the resource library
// the dialogs and documents show, the catalog kinds of layouts and reports,
// the results and statuses the dialogs answer, and the commands, command
// groups, tool-bar controls, clipboard formats and answers of the document
// tree.
#pragma once

#include "controls/EditCommands.h"
#include "engine/Constants.h"

#include <cstdint>

// ---- Catalog kinds of layouts and reports ---------------------------------

// Besides the engine's catalog kinds: the older stored text-form columnar
// report, listed by the engine as its old-format kind 2000, sub-kind 1.
inline constexpr uint16_t kKindStoredTextReport = eng::catalogkind::kStoredReports + 1;

// ---- Dialog templates -----------------------------------------------------

enum : uint16_t {
    kTemplateReportList = 31600,
    kTemplateLayoutName = 31602,
    kTemplateReportOpen = 31605,
    kTemplateReportPick = 31610,
    kTemplateRecovery = 31651,
    kTemplateLogin = 31690,
    kTemplateLockStatus = 31693,
    kTemplateLockQuery = 31694,
};

// ---- Chooser dialogs ------------------------------------------------------

enum : uint16_t {
    kChooserList = 100,
    kChooserOpen = 120,  // also the result of a choice
    kChooserPreview = 121,  // the report shown, not printed; also its result
    kChooserKindSelector = 140,
    kChooserNewGroup = 160,
    kChooserNewFreeForm = 170,
    kChooserNewColumnar = 180,
    kChooserNewLabels = 190,
    kChooserOpenExisting = 195,
    kChooserSpecSelector = 200,
};

// The kind choice list of the report list dialogs: an RCDATA of entries
// {16-bit value, zero-ended text}, ended by the value 0.
enum : uint16_t { kResourceKindChoices = 4500 };

// Values of the kind choice list.
enum : uint16_t {
    kKindChoiceAll = 10,
    kKindChoiceFreeForm = 20,
    kKindChoiceColumnar = 30,
    kKindChoiceLabels = 40,
    kKindChoiceStoredText = 50,
};

// ---- Login dialog ---------------------------------------------------------

enum : uint16_t {
    kLoginGroup = 100,
    kLoginGuest = 105,
    kLoginNamed = 110,
    kLoginUserName = 120,
    kLoginPassword = 130,
    kLoginChangeBox = 140,
    kLoginNewPassword = 150,
};

enum : int32_t {
    kLoginUserNameLimit = 20,
    kLoginPasswordLimit = 10,
};

// ---- Lock dialogs ---------------------------------------------------------

enum : uint16_t { kLockHolderList = 18433 };

// The lock query dialog's third choice, handed back to its caller.
enum : uint16_t { kLockQueryChoice = 0x485E };

// ---- Recovery dialog ------------------------------------------------------

enum : uint16_t {
    kStatusThermometer = 100,
    kRecoveryPhaseText = 110,
};

// ---- File dialogs ---------------------------------------------------------

enum : uint16_t {
    kHelpNewFile = 31500,
    kHelpOpenFile = 31510,
};

// Dialog flags the file dialogs keep for the framework.
enum : uint32_t {
    kNewFileFlagsSet = 0x0804,      // hide read-only, path must exist
    kNewFileFlagsCleared = 0x2002,  // no overwrite or create prompt: the program checks itself
};

// ---- Texts ----------------------------------------------------------------

// String groups of the resource library.
enum : int16_t {
    kGroupFileDialogs = 4510,
    kGroupSessionTexts = 4520,
    kGroupTaskTexts = 6000,
    kGroupDocumentMessages = 6500,
};

// (kGroupFileDialogs, n)
enum : uint16_t {
    kTextNewDatabaseTitle = 10,
    kTextFileExists = 20,
    kTextWrongExtension = 30,
    kTextIndexMissing = 50,
    kTextDatabaseMissing = 60,
    kTextCreateMissing = 70,
};

// (kGroupSessionTexts, n)
enum : uint16_t {
    kTextGuestUser = 10,
    kTextNoUsersListed = 60,
    kTextUsersUnnamed = 70,
};

// (kGroupTaskTexts, n): the first two entries of the report pick dialog's
// retrieve-spec list.
enum : uint16_t {
    kTextNoSpec = 46,
    kTextCurrentSpec = 47,
};

// (kGroupTaskTexts, n): the name of a new form layout until it is saved.
enum : uint16_t { kTextNewLayoutName = 44 };

// (kGroupDocumentMessages, n)
enum : uint16_t {
    kMessageNoSuchEntry = 5,
    kMessageEntryInUseBy = 21,
    kMessageEntryInUse = 140,
};

// ---- Bitmaps of the layout items ------------------------------------------

enum : uint16_t {
    kBitmapFormItems = 700,    // one image
    kBitmapReportItems = 710,  // four images, by report kind
};
enum : uint16_t { kReportItemImages = 4 };

// ---- The document tree ----------------------------------------------------

// Commands the document tree handles (the framework's cut, copy, paste and
// clear, 0x201 to 0x204, its help and render commands, and the application's
// close command are handled too).
inline constexpr uint16_t kCmdPrintPreview = 0x2010;
inline constexpr uint16_t kCmdPageSetup = 0x2011;
inline constexpr uint16_t kCmdPrint = 0x2012;
inline constexpr uint16_t kCmdPrintSetup = 0x2013;
inline constexpr uint16_t kCmdEditExtra = 0x2111;  // disabled in the edit-access menus
inline constexpr uint16_t kCmdInsertDate = 0x210E;
inline constexpr uint16_t kCmdInsertTime = 0x210F;
inline constexpr uint16_t kCmdChooseLayout = 0x3209;
inline constexpr uint16_t kCmdEnterSpec = 0x4301;
inline constexpr uint16_t kCmdSortSpec = 0x4302;
inline constexpr uint16_t kCmdRetrieve = 0x4303;
inline constexpr uint16_t kCmdRetrieveAgain = 0x4306;
inline constexpr uint16_t kCmdLeaveSpec = 0x4307;
inline constexpr uint16_t kCmdLayoutBox = 0x4846;  // the tool bar's layout box reports its choice

// Report design: the new-report commands of the three types, choosing,
// saving and reopening reports, and the tool bar's report box reporting its
// choice.
inline constexpr uint16_t kCmdNewLabels = 0x4202;
inline constexpr uint16_t kCmdNewFreeForm = 0x4203;
inline constexpr uint16_t kCmdNewColumnar = 0x4204;
inline constexpr uint16_t kCmdChooseReport = 0x4309;
inline constexpr uint16_t kCmdSaveReport = 0x430A;
inline constexpr uint16_t kCmdSaveReportAs = 0x430B;
inline constexpr uint16_t kCmdCloseAndChooseReport = 0x430C;
inline constexpr uint16_t kCmdReportBox = 0x4848;

// Report types of the report design manager.
inline constexpr uint16_t kReportTypeNone = 0;
inline constexpr uint16_t kReportTypeFreeForm = 1;
inline constexpr uint16_t kReportTypeLabels = 2;
inline constexpr uint16_t kReportTypeColumnar = 3;

// Command groups of the menus.
inline constexpr uint16_t kGroupDatabase = 0x2000;
inline constexpr uint16_t kGroupEdit = 0x2100;
inline constexpr uint16_t kGroupModes = 0x3200;
inline constexpr uint16_t kGroupAssistant = 0x4600;
inline constexpr uint16_t kGroupFormEntry = 0x5000;
inline constexpr uint16_t kGroupFormEdit = 0x5100;

// Tool-bar controls the documents read (the application names the layout
// box).
inline constexpr uint16_t kToolLeaveSpec = 0x4307;
inline constexpr uint16_t kToolDefaultLayout = 100;  // the layout a document of set 0 gets
inline constexpr uint16_t kToolFormViewLayout = 200;  // the record views'
inline constexpr uint16_t kToolReportViewLayout = 700;  // the structure editor's and the report views'

// The accelerator tables the views load while the DOS keys are on.
inline constexpr uint16_t kAcceleratorsUpdateSpec = 100;
inline constexpr uint16_t kAcceleratorsDeleteSpec = 110;
inline constexpr uint16_t kAcceleratorsRetrieveSpec = 140;
inline constexpr uint16_t kAcceleratorsReportDesign = 150;

// Answers of field navigation and of natural-language requests.
inline constexpr uint16_t kNoSuchField = 10;
inline constexpr uint16_t kRequestNotApplicable = 1050;
inline constexpr uint16_t kRequestFormNotFound = 1060;
inline constexpr uint16_t kRequestFieldNotReached = 1070;

// Clipboard formats a view renders on request (the panorama's private
// message kRenderRequestMessage with wParam 0x7000 names one).
inline constexpr uint16_t kRenderStatusTexts = 1;
inline constexpr uint16_t kRenderEditObject = 2;
inline constexpr uint16_t kRenderPanoramaOrigin = 8;
inline constexpr uint16_t kRenderRequestMessage = 0x501;

// Texts of the resource library the tree shows. Group 4100 holds the
// tree's own texts.
inline constexpr int16_t kTreeTextGroup = 4100;
inline constexpr int16_t kAssistantMessageGroup = 8500;
inline constexpr uint16_t kTextTestValues = 2;
inline constexpr uint16_t kTextSaveChanges = 3;
inline constexpr uint16_t kTextDefaultSpecName = 45;  // of group 6000
inline constexpr uint16_t kMessageScriptNotRunnable = 110;  // of group 8500
inline constexpr uint16_t kStatusTextOffset = 49479;  // status text of help context h: plain string h + 49479

// Values of the view documents.
inline constexpr uint16_t kFieldDrawPlain = 1;
inline constexpr uint16_t kFieldDrawEditing = 3;  // while a field editor is open
inline constexpr uint16_t kFieldBorderOwn = 3;  // display fields keep their own border
inline constexpr uint16_t kFieldStyleMultiLine = 0x0004;
inline constexpr uint16_t kDisplayPrinting = 1;  // display state of a layout object while printing
inline constexpr uint16_t kFieldClassLong = 1;  // ClassifyField: a long-value field
inline constexpr uint16_t kFieldClassPlain = 2;

// The field editor's select-all range, the hot spots' room and the
// panorama's scroll step.
inline constexpr int32_t kSelectAllEnd = 0x7FFD;
inline constexpr int32_t kHotSpotRoom = 20;
inline constexpr int32_t kPanoramaScrollStep = 20;
// Margin kept below a field brought into view.
inline constexpr int32_t kShowFieldMargin = 200;

// Attempts a view makes at building its window while each one raises a
// framework exception.
inline constexpr int kWindowBuildAttempts = 3;

// The flag bit of a retrieve spec document's framework flag word that the manager
// sets from GetDataDocFlag, and the manager's reload flag.
inline constexpr uint16_t kSpecDocDataFlag = 0x0002;
inline constexpr uint16_t kManagerReloadSpec = 0x0001;

// ---- The database document and its session --------------------------------

// The database's modes.
inline constexpr uint16_t kModeNone = 0;
inline constexpr uint16_t kModeRecordEntry = 1;
inline constexpr uint16_t kModeFormDesign = 2;
inline constexpr uint16_t kModeReportDesign = 3;
inline constexpr uint16_t kModeStructure = 4;
inline constexpr uint16_t kModeMassUpdate = 5;
inline constexpr uint16_t kModeMassDelete = 6;

// The mode commands are kCmdModeBase + mode; the print-report command and
// the assistant's commands follow.
inline constexpr uint16_t kCmdModeBase = 0x3200;
inline constexpr uint16_t kCmdPrintReport = 0x3207;
inline constexpr uint16_t kCmdAskAssistant = 0x4601;
inline constexpr uint16_t kCmdScripts = 0x4602;
inline constexpr uint16_t kCmdScriptPreferences = 0x4603;
inline constexpr uint16_t kCmdListedScript = 0x4620;  // ten of them
inline constexpr uint16_t kListedScripts = 10;
// The record views' query whether they may be left now.
inline constexpr uint16_t kQueryMayLeaveView = 0x480D;

// Progress dialogs of the session's engine work.
enum : uint16_t {
    kTemplateIndexProgress = 31652,
    kTemplateSearchProgress = 31653,
    kTemplateSortProgress = 31654,
    kTemplateLexProgress = 31655,
    kTemplateConvertProgress = 31657,
    kTemplateMassUpdateProgress = 30181,
};
// ShowProgress's two commands besides a percentage.
inline constexpr int16_t kProgressOpen = -2;
inline constexpr int16_t kProgressClose = -1;
inline constexpr uint32_t kProgressShowDelay = 2000;
inline constexpr uint32_t kProgressPumpInterval = 1000;

// ---- The user's settings ------------------------------------------------------

// The per-user settings: entries of named block 30 keyed by the user's
// name, of which the database document keeps 46 bytes; the word at byte 24
// is the catalog number of the form layout shown first.
inline constexpr uint16_t kBlockUserSettings = 30;
inline constexpr size_t kUserSettingsSize = 46;
inline constexpr size_t kUserSettingsLayoutAt = 24;

// Attempts at making each of the objects of an opened database while each
// one raises a framework exception.
inline constexpr int kPrepareAttempts = 3;

// Plain string identifiers of the session's texts.
enum : uint16_t {
    kStringLoginCaption = 106,
    kStringDefaultLayoutName = 109,
};

// (kGroupDocumentMessages, n): what opening, creating and the session's
// alerts say.
enum : uint16_t {
    kMessageNoMemory = 1,
    kMessageNoDiskSpace = 7,
    kMessageReadOnlyRights = 23,
    kMessageNotPermitted = 25,
    kMessageNewerVersion = 30,
    kMessageNotADatabase = 40,
    kMessageHeldBy = 50,
    kMessageInUseBy = 55,
    kMessageIndexRebuilt = 70,
    kMessageCannotOpen = 80,
    kMessageNotOurs = 82,
    kMessageCannotCreate = 85,
    kMessageDamaged = 90,
    kMessageIndexReadOnly = 100,
    kMessageIndexUnusable = 120,
    kMessageNotClosed = 130,
    kMessageInUse = 140,
    kMessageBeingRecovered = 150,
    kMessageItemNotConverted = 160,
};

// (kGroupDatabaseInfo, n): the session's notes.
inline constexpr int16_t kGroupDatabaseInfo = 6510;
enum : uint16_t {
    kInfoIndexRebuilding = 10010,
    kInfoDatabaseWorking = 10020,
    kInfoDatabaseWaiting = 10030,
};

// (kGroupLoginTexts, n).
inline constexpr int16_t kGroupLoginTexts = 4530;
enum : uint16_t {
    kTextLoginRefused = 20,
    kTextLoginAsk = 30,
    kTextFatalEngine = 40,
};

// (kGroupSessionTexts, n).
enum : uint16_t {
    kTextUpgradeAsk = 30,
    kTextRecoverAsk = 40,
    kTextConvertingForm = 90,
    kTextConvertingLayout = 100,
};

// (kGroupTaskTexts, n): the names of the saved items' kinds.
enum : uint16_t {
    kTextKindRetrieve = 10,
    kTextKindSort = 15,
    kTextKindMassUpdate = 20,
    kTextKindExport = 21,
    kTextKindFreeForm = 30,
    kTextKindColumnar = 35,
    kTextKindLabels = 40,
};

// (kAssistantMessageGroup, n): the script runner's status texts.
enum : uint16_t {
    kTextScriptStep = 105,
    kTextScriptStopped = 106,
    kTextScriptDone = 109,
    kTextScriptTooDeep = 114,
    kTextScriptGoOn = 115,
    kTextScriptNoOpenSpec = 116,
};

// A script step's result.
enum : uint16_t {
    kStepDone = 0,
    kStepNoRights = 1000,
    kStepNotApplicable = kRequestNotApplicable,
    kStepModeNotReached = kRequestFieldNotReached,
    kStepTooDeep = 1080,
    kStepStopped = 1200,
};
// Scripts started by scripts: at most this deep.
inline constexpr uint16_t kScriptNestingLimit = 9;
