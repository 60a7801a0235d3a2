// Starting the word processor and the tutorial.
#include "app/HelperPrograms.h"

#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/win/Program.h"

namespace {

constexpr int32_t kCaptionLimit = 32;

}  // namespace

cString cHelperPrograms::ProgramPath(uint16_t number) const
{
    return program_.FileBesideProgram(number);
}

cString cHelperPrograms::TutorialDirectory() const
{
    // The string's text is joined straight onto the module path, and kPathDirectory has the result
    // read as a directory, not as a file name.
    cString directory(program_.GetModulePath());
    directory.Append(program_.Text(kOwnTutorialDirectory));
    return cFilePath(directory.Text(), kPathDirectory).GetFullPath();
}

uint16_t cHelperPrograms::WordProcessorExists()
{
    // Only this query uses the remembered answer; StartWordProcessor tries the file afresh each
    // time.
    if (!existsKnown_) {
        exists_ = cFilePath(ProgramPath(kOwnWordProcessor).Text()).Exists() ? 1 : 0;
        existsKnown_ = true;
    }
    return exists_;
}

uint16_t cHelperPrograms::StartWordProcessor()
{
    return RunProgramByStringId(kOwnWordProcessor, nullptr);
}

uint16_t cHelperPrograms::StartTutorial()
{
    const cString directory = TutorialDirectory();
    // A missing tutorial directory doesn't stop the start: the tutorial is then run with a null
    // working directory.
    const bool there = cFilePath(directory.Text(), kPathDirectory).Exists();
    return RunProgramByStringId(kOwnTutorial, there ? directory.Text() : nullptr);
}

uint16_t cHelperPrograms::RunProgramByStringId(uint16_t number, const char* workingDirectory)
{
    const cString path = ProgramPath(number);
    // Results from kProgramStarted upwards count as started; a lower one leads to the message,
    // which carries the full path that was tried.
    if (StartProgram(path.Text(), workingDirectory) >= kProgramStarted)
        return 0;
    cString caption = program_.Text(kOwnCaption);
    // A caption longer than 32 characters is cut at that position.
    if (caption.Length() > kCaptionLimit)
        caption.Delete(kCaptionLimit);
    ShowMessageBox(program_.Format(kOwnProgramMissing, {path}).Text(), caption.Text(), kBoxOk | kBoxIconStop);
    return 1;
}
