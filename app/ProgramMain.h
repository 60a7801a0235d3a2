// The program's main function: what runs between the process's start and
// its end once the utility library is entered.
//
//   1. The resource library "KSWinRes.dll" is opened; without it the
//      program ends at once (the loader's message goes to the standard
//      error stream).
//   2. The application object is built; it brings the window system up,
//      so the start-up checks that follow can show their boxes.
//   3. Too little memory or resources end the program after a box; unusable
//      number separators are replaced after a warning.
//   4. The framework's run drives the application until the quit command.
// Any exception that leaves the application is dropped without a message.
// The answer is always 0.
#pragma once

int ProgramMain(const char* programFile);
