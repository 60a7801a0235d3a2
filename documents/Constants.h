// Numbers with meaning in the document tree: the commands and command
// groups its documents handle, the answers of navigation and requests, the
// tool-bar controls it reads, the clipboard formats it renders and the texts
// it shows.
#pragma once

#include <cstdint>

// Commands the document tree handles (the framework's cut, copy, paste and
// clear, 0x201 to 0x204, and its help and render commands are handled too).
inline constexpr uint16_t kCmdCloseDatabase = 0x0102;
inline constexpr uint16_t kCmdPrintPreview = 0x2010;
inline constexpr uint16_t kCmdPageSetup = 0x2011;
inline constexpr uint16_t kCmdPrint = 0x2012;
inline constexpr uint16_t kCmdPrintSetup = 0x2013;
inline constexpr uint16_t kCmdUndo = 0x2106;
inline constexpr uint16_t kCmdCut = 0x2107;
inline constexpr uint16_t kCmdCopy = 0x2108;
inline constexpr uint16_t kCmdPaste = 0x2109;
inline constexpr uint16_t kCmdSelectAll = 0x2110;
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

// Command groups of the menus.
inline constexpr uint16_t kGroupDatabase = 0x2000;
inline constexpr uint16_t kGroupEdit = 0x2100;
inline constexpr uint16_t kGroupModes = 0x3200;
inline constexpr uint16_t kGroupFormEntry = 0x5000;
inline constexpr uint16_t kGroupFormEdit = 0x5100;

// Tool-bar controls the documents read.
inline constexpr uint16_t kToolLayoutBox = 0x4846;     // control 18502
inline constexpr uint16_t kToolLeaveSpec = 0x4307;
inline constexpr uint16_t kToolDefaultLayout = 100;    // the layout a document of set 0 gets

// Answers of field navigation and of natural-language requests.
inline constexpr uint16_t kNoSuchField = 10;
inline constexpr uint16_t kRequestNotApplicable = 1050;
inline constexpr uint16_t kRequestFormNotFound = 1060;
inline constexpr uint16_t kRequestFieldNotReached = 1070;

// Request kind 10 (a record action) and its actions.
inline constexpr uint16_t kRequestRecordAction = 10;
inline constexpr uint16_t kActionSwitchForm = 0;
inline constexpr uint16_t kActionFirstField = 1;
inline constexpr uint16_t kActionLastField = 2;
inline constexpr uint16_t kActionPreviousField = 3;
inline constexpr uint16_t kActionNextField = 4;
inline constexpr uint16_t kActionGoToField = 5;

// Results of the choosers and modal dialogs.
inline constexpr uint16_t kDialogCancelled = 3;
inline constexpr uint16_t kChooserChose = 120;

// Clipboard formats a view renders on request (the panorama's private
// message kRenderRequestMessage with wParam 0x7000 names one).
inline constexpr uint16_t kRenderStatusTexts = 1;
inline constexpr uint16_t kRenderEditObject = 2;
inline constexpr uint16_t kRenderPanoramaOrigin = 8;
inline constexpr uint16_t kRenderRequestMessage = 0x501;

// Texts of the resource library the tree shows. Group 4100 holds the
// tree's own texts.
inline constexpr int16_t kTreeTextGroup = 4100;
inline constexpr int16_t kDatabaseMessageGroup = 6500;
inline constexpr int16_t kSpecNameGroup = 6000;
inline constexpr int16_t kAssistantMessageGroup = 8500;
inline constexpr uint16_t kTextDefaultDocName = 1;
inline constexpr uint16_t kTextTestValues = 2;
inline constexpr uint16_t kTextSaveChanges = 3;
inline constexpr uint16_t kMessageLayoutNotFound = 5;       // of group 6500
inline constexpr uint16_t kTextDefaultSpecName = 45;        // of group 6000
inline constexpr uint16_t kMessageScriptNotRunnable = 110;  // of group 8500
inline constexpr uint16_t kMessageNotAvailable = 4100;      // of the reporter's group 5500
inline constexpr uint16_t kStatusTextOffset = 49479;        // status text of help context h: plain string h + 49479

// Engine statuses the documents tell apart.
inline constexpr uint16_t kStatusItemInUse = 0x7400;
inline constexpr uint16_t kStatusItemNotFound = 0x7602;

// The catalog kind of a form layout, and the key word of the layout items
// the program makes.
inline constexpr uint16_t kCatalogFormLayout = 20;
inline constexpr uint32_t kProgramLayoutKey = 0x00010000;

// Layout list item flags: the item keeps its own text; it names a layout not
// stored yet.
inline constexpr uint16_t kItemOwnText = 0x0001;
inline constexpr uint16_t kItemNotStored = 0x0200;

// Values of the view documents.
inline constexpr uint16_t kFieldDrawPlain = 1;
inline constexpr uint16_t kFieldDrawEditing = 3;    // while a field editor is open
inline constexpr uint16_t kFieldBorderOwn = 3;      // display fields keep their own border
inline constexpr uint16_t kFieldStyleMultiLine = 0x0004;
inline constexpr uint16_t kDisplayPrinting = 1;     // display state of a layout object while printing
inline constexpr uint16_t kFieldClassLong = 1;      // ClassifyField: a long-value field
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

// The flag bit of a spec document's framework flag word that the manager
// sets from GetDataDocFlag, and the manager's reload flag.
inline constexpr uint16_t kSpecDocDataFlag = 0x0002;
inline constexpr uint16_t kManagerReloadSpec = 0x0001;
