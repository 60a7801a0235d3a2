// KSWIN, the program: enters the utility library, lets the subsystems that
// build on the application core join it, and hands over to the program's
// main function. The documents and controls subsystems join here through
// their providers (SetDocumentsProvider, SetControlsProvider) once they
// exist; until then their commands answer "not available".
#include "app/ProgramMain.h"
#include "engine/EngineError.h"
#include "platform/ksscl/ksscl/Application.h"
#include "platform/ksscl/ksutil/Task.h"
#include "platform/win/SystemInfo.h"

#include <vector>

int main(int argc, char** argv)
{
    cApplication::SetArguments(argc, argv);
    if (!UtilEnterTask())
        return 0;
    RegisterEngineExceptionTypes();
    std::vector<char> programFile(size_t(GetModuleFileName(nullptr, 0)) + 1);
    GetModuleFileName(programFile.data(), uint16_t(programFile.size()));
    const int code = ProgramMain(programFile.data());
    UtilLeaveTask();
    return code;
}
