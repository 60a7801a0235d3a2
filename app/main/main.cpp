// KSWIN, the program: enters the utility library, lets the subsystems that
// build on the application core join it, and hands over to the program's
// main function. The documents subsystem joins here through its provider,
// and the layout objects through the document services they answer;
// the controls subsystem will join the same way (SetControlsProvider), and
// until then the program's controls are the framework's.
#include "app/ProgramMain.h"
#include "core/DocumentsProvider.h"
#include "documents/ProgramDocuments.h"
#include "engine/EngineError.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Application.h"
#include "platform/ksutil/Task.h"
#include "platform/win/SystemInfo.h"

#include <vector>

int main(int argc, char** argv)
{
    cApplication::SetArguments(argc, argv);
    if (!UtilEnterTask())
        return 0;
    RegisterEngineExceptionTypes();
    cProgramDocuments documents;
    SetDocumentsProvider(&documents);
    cLayoutDocumentServices layouts;
    SetDocumentServices(&layouts);
    std::vector<char> programFile(size_t(GetModuleFileName(nullptr, 0)) + 1);
    GetModuleFileName(programFile.data(), uint16_t(programFile.size()));
    const int code = ProgramMain(programFile.data());
    SetDocumentServices(nullptr);
    SetDocumentsProvider(nullptr);
    UtilLeaveTask();
    return code;
}
