// Starting another program as a process of its own. The program is named
// by the absolute path of its file: no search path is ever consulted, so a
// file of the same name elsewhere on the machine is never started instead.
#pragma once

#include <cstdint>

// Reasons below kProgramStarted, as the old system numbered them.
enum : uint16_t {
    kProgramNotStarted = 0,     // the system refused to start it
    kProgramFileNotFound = 2,   // no such file
    kProgramPathNotFound = 3,   // the path is not absolute
    kProgramAccessDenied = 5,   // the file is not an executable one
    kProgramStarted = 32,
};

// Starts the program file at the absolute path with no arguments, in the
// working directory given (none or empty: the caller's). Answers
// kProgramStarted, or the reason it was not started.
uint16_t StartProgram(const char* path, const char* workingDirectory = nullptr);
