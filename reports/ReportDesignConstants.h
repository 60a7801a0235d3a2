// The resource numbers of the free-form report designer: its texts, their
// string groups and the templates of its dialogs.
#pragma once

#include <cstdint>

// Messages and captions of the designer.
inline constexpr int16_t kReportDesignTexts = 2004;
enum : uint16_t {
    kCaptionReportDesign = 9,
    kTextDeleteReferencedColumn = 25,
    kTextPagePartHasNoSettings = 28,
    kTextNoButtonsInReports = 30,
    kTextFieldsRemoved = 38,
    kTextClipboardRefused = 39,
};

// The manager's print choices and the designer's text for a summary of a
// column that is gone.
inline constexpr int16_t kReportDesignLabels = 2005;
enum : uint16_t { kTextPrintReport = 4, kTextPrintDesign = 5, kTextNoColumn = 7 };

// The report designer's own menus (the menu resource's groups).
inline constexpr uint16_t kGroupReportMenu = 0x3900;
inline constexpr uint16_t kGroupFieldMenu = 0x2C00;

// The names of reports and report tasks.
inline constexpr int16_t kReportTaskTexts = 6000;
enum : uint16_t { kTextFreeFormKind = 30, kTextNewReportName = 42 };

// The new free-form report's field selection.
inline constexpr uint16_t kTemplateNewFreeFormFields = 31630;
