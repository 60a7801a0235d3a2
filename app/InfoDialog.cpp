// The system information box.
#include "app/InfoDialog.h"

#include "app/Constants.h"
#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Directory.h"

namespace {

cString Number(uint64_t value)
{
    cString text;
    // The cast matches the argument to %llu, since uint64_t may be a different type of the same
    // size.
    text.Format("%llu", static_cast<unsigned long long>(value));
    return text;
}

cString Megabytes(uint64_t bytes)
{
    // The shift divides by 1048576 and rounds down: 1572864 bytes give 1, and anything below
    // 1048576 gives 0.
    return Number(bytes >> 20);
}

std::string Directory(uint16_t (*query)(char*, uint16_t))
{
    char path[4096];
    // A query that returns 0 gives an empty path, so the buffer isn't read in that case.
    return query(path, sizeof path) ? path : "";
}

}  // namespace

void FormatProgramDate(const cFileStamp& stamp, cString& date, cString& time)
{
    // The 02 is a least width and not a limit, so month 3 prints as 03 while the year 1994 keeps
    // its four digits.
    date.Format("%02u/%02u/%02u", unsigned(stamp.month), unsigned(stamp.day), unsigned(stamp.year));
    time.Format("%02u:%02u", unsigned(stamp.hour), unsigned(stamp.minute));
}

cSystemFacts ReadSystemFacts(const cProgramModule& program)
{
    cSystemFacts facts;
    // The result decides whether programStamp may be shown; InfoLines leaves the executable's line
    // empty when it is false.
    facts.stampKnown = GetFileStamp(program.GetProgramFile().c_str(), facts.programStamp);
    facts.freeMemory = GetFreeMemory();
    facts.programMemory = GetProgramMemory();
    facts.programDiskFree = GetDiskFreeSpace(program.GetModulePath().c_str());
    facts.settingsDiskFree = GetDiskFreeSpace(Directory(GetWindowsDirectory).c_str());
    facts.temporaryDiskFree = GetDiskFreeSpace(Directory(GetTempPath).c_str());
    facts.processor = GetProcessorName();
    facts.processors = GetProcessorCount();
    facts.system = GetSystemName();
    return facts;
}

// The numbers passed to each format string must keep their order, as the disks line shows:
// program, settings, then temporary files. The texts are formatted into the returned strings, so
// the result doesn't depend on the facts afterwards.
std::vector<std::pair<uint16_t, cString>> InfoLines(const cProgramModule& program, const cSystemFacts& facts)
{
    cString date, time;
    FormatProgramDate(facts.programStamp, date, time);
    // A program file that cannot be read has no date to show.
    return {
        {kInfoExecutableLine, facts.stampKnown ? program.Format(kOwnInfoExecutable, {date, time}) : cString()},
        {kInfoMemoryLine, program.Format(kOwnInfoMemory, {Megabytes(facts.freeMemory)})},
        {kInfoProgramMemoryLine, program.Format(kOwnInfoProgramMemory, {Megabytes(facts.programMemory)})},
        {kInfoDisksLine, program.Format(kOwnInfoDisks, {Megabytes(facts.programDiskFree),
                                                         Megabytes(facts.settingsDiskFree),
                                                         Megabytes(facts.temporaryDiskFree)})},
        {kInfoProcessorLine, program.Format(kOwnInfoProcessor, {cString(facts.processor), Number(facts.processors)})},
        {kInfoSystemLine, program.Format(kOwnInfoSystem, {cString(facts.system)})},
    };
}

cInfoDialog::cInfoDialog(cWindow* owner, const cProgramModule& program) : cBaseDialog(owner, 1), program_(program)
{
    BuildFromTemplate(&program_, kInfoBoxTemplate);
}

void cInfoDialog::OnInitDialog()
{
    // The facts are read once, when the box opens, so the lines don't change while it is shown.
    // Each text finds its control by number, so the order of the lines doesn't affect the outcome.
    for (const auto& [control, text] : InfoLines(program_, ReadSystemFacts(program_)))
        SetItemText(control, text.Text());
}

uint16_t cInfoDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // Other commands, Cancel among them, are left to cBaseDialog.
    if (command == kOwnBoxOkButton || command == kCmdOk) {
        SetResult(command);
        EndDialog();
        return 1;
    }
    return cBaseDialog::DoCommand(command, source, value);
}
