// Numbers with meaning in the documents and the database session: the
// dialog templates and their control ids, the texts of the resource library
// the dialogs show, the catalog kinds of layouts and reports, and the
// results and statuses the dialogs answer.
#pragma once

#include "engine/Constants.h"

#include <cstdint>

// ---- Catalog kinds of layouts and reports ---------------------------------

// Besides the engine interface's kinds: the older stored text-form columnar
// report, listed by the engine as its old-format kind 2000, sub-kind 1.
inline constexpr uint16_t kKindStoredTextReport = catkind::kOldFormatKinds + 1;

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

// Plain string identifiers.
enum : uint16_t {
    kStringDatabaseExtension = 107,
    kStringIndexExtension = 111,
};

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
// spec selector.
enum : uint16_t {
    kTextNoSpec = 46,
    kTextCurrentSpec = 47,
};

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
