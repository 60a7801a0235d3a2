// Numbers of the report run in the resource library: its message texts
// (string group 2004, captions 8 and 9), the part labels (group 2001 for
// kinds and break modes, group 2005 for what follows a group label), and
// the template of the passes' progress dialog.
#pragma once

#include <cstdint>

inline constexpr int16_t kReportMessageGroup = 2004;
inline constexpr int16_t kPartLabelGroup = 2001;
inline constexpr int16_t kPartLabelSuffixGroup = 2005;

enum : uint16_t {
    kReportCaption = 8,
    kReportQuestionCaption = 9,
    kReportMessageGroupNotSorted = 10,
    kReportMessageGroupNotDate = 11,
    kReportMessageSortOrder = 12,
    kReportMessageSortNotReady = 14,
    kReportMessageNoRecords = 16,
    kReportMessageUnusableFormula = 17,
    kReportMessageNoRoom = 18,
    kReportMessageGroupDropped = 19,
    kReportMessageGroupMissing = 23,
    kReportMessageInvalidFormula = 27,
    kReportMessageSummaryWithoutColumn = 32,
    kReportMessagePictureField = 35,
    kReportMessageTooManyDerived = 36,
};

// Labels: kinds 1-9, break modes at 10 + mode.
inline constexpr uint16_t kPartLabelBreakModes = 10;
enum : uint16_t { kPartLabelMissing = 1, kPartLabelHeader = 2, kPartLabelFooter = 3 };

inline constexpr uint16_t kTemplateReportPasses = 31894;
