// cInfoDialog: the system information box (template INFOBOX) that the about
// box's Info button opens: one line of facts per static text, each built
// from the program's own format strings. The facts are this system's: the
// program file's date, the memory free and the memory the program holds,
// the free disk space where the program, its settings and its temporary
// files live, the processor and the system.
#pragma once

#include "core/BaseDialog.h"
#include "platform/kssclutl/String.h"
#include "platform/win/SystemInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cProgramModule;

struct cSystemFacts {
    bool stampKnown = false;
    cFileStamp programStamp;
    uint64_t freeMemory = 0;     // bytes
    uint64_t programMemory = 0;  // bytes
    uint64_t programDiskFree = 0;
    uint64_t settingsDiskFree = 0;
    uint64_t temporaryDiskFree = 0;
    std::string processor;
    uint16_t processors = 1;
    std::string system;
};

// The facts now.
cSystemFacts ReadSystemFacts(const cProgramModule& program);
// The box's lines as (control, text), in the order they are filled; the
// executable's line is empty when the program file's date is not known.
std::vector<std::pair<uint16_t, cString>> InfoLines(const cProgramModule& program, const cSystemFacts& facts);
// "03/07/1994" and "16:05": month, day and the whole year; hours and
// minutes.
void FormatProgramDate(const cFileStamp& stamp, cString& date, cString& time);

class cInfoDialog : public cBaseDialog {
public:
    // Owned by the window (the about box's).
    cInfoDialog(cWindow* owner, const cProgramModule& program);

    KS_CLASS_IDENTITY(cInfoDialog, cBaseDialog)

    void OnInitDialog() override;
    // 1 and 2 end the box.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

private:
    const cProgramModule& program_;
};
