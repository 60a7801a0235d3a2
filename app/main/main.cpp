// KSWIN, the program: enters the utility library, lets the subsystems that
// build on the application core join it, and hands over to the program's
// main function. The controls and the documents join here through their
// providers; mailing labels, reports, import, export and copy, the queries, the
// structure editor, record entry, printing and the layout objects through
// the document services they answer.
#include "app/ProgramMain.h"
#include "controls/ProgramControls.h"
#include "core/DocumentsProvider.h"
#include "documents/ProgramDocuments.h"
#include "engine/EngineError.h"
#include "labels/LabelServices.h"
#include "platform/ksscl/Application.h"
#include "platform/ksutil/Task.h"
#include "platform/win/SystemInfo.h"
#include "reports/StoredReportConvert.h"

#include <vector>

int main(int argc, char** argv)
{
    cApplication::SetArguments(argc, argv);
    if (!UtilEnterTask())
        return 0;
    RegisterEngineExceptionTypes();
    RegisterStoredReportConversion();
    cProgramControls controls;
    SetControlsProvider(&controls);
    cProgramDocuments documents;
    SetDocumentsProvider(&documents);
    cLabelServices rooms;
    SetDocumentServices(&rooms);
    std::vector<char> programFile(size_t(GetModuleFileName(nullptr, 0)) + 1);
    GetModuleFileName(programFile.data(), uint16_t(programFile.size()));
    const int code = ProgramMain(programFile.data());
    SetDocumentServices(nullptr);
    SetDocumentsProvider(nullptr);
    SetControlsProvider(nullptr);
    UtilLeaveTask();
    return code;
}
