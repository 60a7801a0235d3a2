// Starting another program as a process of its own. The program is named
// by the absolute path of its file: no search path is ever consulted, so a
// file of the same name elsewhere on the machine is never started instead.
// Arguments travel as a vector, one string per argument, and never pass
// through a shell, so no text in them is ever taken as a command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The same with arguments, in the caller's working directory.
uint16_t StartProgramWithArguments(const char* path, const std::vector<std::string>& arguments);

// Runs the program to its end with `input` on its standard input and
// answers its exit status; -1 when it could not be started, crashed or ran
// past `timeoutMs` (then it is killed).
int32_t RunProgram(const char* path, const std::vector<std::string>& arguments, const std::string& input,
                   int32_t timeoutMs);

// The absolute path of a program installed with the system (/usr/local/bin,
// /usr/bin, /bin, in that order), or empty. The caller's search path and
// working directory are never looked at.
std::string FindSystemProgram(const char* name);
