// The checks the program makes of the system around it: enough memory and
// resources to start (or, for the database document, to open a database),
// and number separators the program's conversions can read. Their boxes
// use the program's own strings, with the caption of its string 104.
//
// The thresholds: at least 1 MB of free memory, then at least 20 % free of
// the GDI, USER and system resources, tested in that order; the first
// shortage is the one reported (messages 100 to 103).
#pragma once

#include <cstdint>

class cProgramModule;

// What the checks read of the system.
struct cResourceFacts {
    uint64_t freeMemory = 0;  // bytes
    uint16_t gdiPercent = 100;
    uint16_t userPercent = 100;
    uint16_t systemPercent = 100;
};

// The system's facts now.
cResourceFacts ReadResourceFacts();
// The program's message for the first shortage (kOwnLowMemory to
// kOwnLowSystem), or 0 when there is none.
uint16_t FindResourceShortage(const cResourceFacts& facts);

// Nonzero when the facts pass; otherwise the shortage's message is shown in
// a stop box (ShowSystemError) and the answer is 0. Without facts, the
// system's are read.
uint16_t CheckResources(const cProgramModule& program);
uint16_t CheckResources(const cProgramModule& program, const cResourceFacts& facts);
// The same tests and messages in an information box (ShowSystemInfo): a
// warning that leaves the decision to the caller.
uint16_t WarnLowResources(const cProgramModule& program);
uint16_t WarnLowResources(const cProgramModule& program, const cResourceFacts& facts);

// The program's message `number` (at most 256 characters) in a box of the
// icon, captioned by string 104, owned by no window.
void ShowSystemError(const cProgramModule& program, uint16_t number);
void ShowSystemInfo(const cProgramModule& program, uint16_t number);

// Makes the separators of the international number format usable: equal
// separators become '.' and ','; a decimal separator that is not one
// character of string 119 becomes '.'; a thousands separator that is
// neither empty nor one character of string 120 becomes ','. The settings
// record is changed in place, so every later reader sees the new values.
// When anything changed, a stop box says so (strings 110 to 117). Answers
// the number of changes.
uint16_t CheckNumberFormat(const cProgramModule& program);
