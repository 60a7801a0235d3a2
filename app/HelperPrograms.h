// cHelperPrograms: the two programs that come with Kestrel, the word
// processor and the tutorial. Both are started by the absolute path of
// their file beside the program (the program's own strings 500 and 501
// name the files), never through a search path, so that no other file of
// the same name is started in their place; when the file is not there or
// will not start, the program's message 109 names it.
//
// The tutorial runs in the tutorial directory below the program's (string
// 316). A copy of the word processor that is already running cannot be
// found from here (the system offers no way to find another program's
// windows), so the command always starts one.
#pragma once

#include "platform/kssclutl/String.h"

#include <cstdint>

class cProgramModule;

class cHelperPrograms {
public:
    explicit cHelperPrograms(const cProgramModule& program) : program_(program) {}

    // 1 when the word processor's file is beside the program. The answer of
    // the first call holds for the object's lifetime.
    uint16_t WordProcessorExists();
    // 0 when started; 1 when the message was shown instead.
    uint16_t StartWordProcessor();
    uint16_t StartTutorial();

    // The full path of the helper that the program's string names.
    cString ProgramPath(uint16_t number) const;
    // The tutorial's working directory.
    cString TutorialDirectory() const;

private:
    uint16_t RunProgramByStringId(uint16_t number, const char* workingDirectory);

    const cProgramModule& program_;
    bool existsKnown_ = false;
    uint16_t exists_ = 0;
};
