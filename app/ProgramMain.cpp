// The program's main function.
#include "app/ProgramMain.h"

#include "app/MeridianApp.h"
#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "core/SystemChecks.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssel/CatchFrame.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr const char* kResourceLibraryName = "KSWinRes.dll";
constexpr const char* kEngineLibraryName = "EngRes.dll";

}  // namespace

int ProgramMain(const char* programFile)
{
    std::string error;
    const std::unique_ptr<cResourceLibrary> library = cResourceLibrary::Load(kResourceLibraryName, error);
    if (!library) {
        std::cerr << error << '\n';
        return 0;
    }
    cProgramModule program(library.get(), programFile ? programFile : "");
    try {
        cCatchFrame frame;
        cMeridianApp application(&program, library.get());
        if (!CheckResources(program))
            return 0;
        // Without the engine's language tables every yes or no would be
        // stored empty: the program says which file it lacks and stops.
        if (eng::EngStartup() != eng::status::kOk) {
            ShowMessageBox(program.Format(kOwnProgramMissing, {cString(kEngineLibraryName)}).Text(),
                           program.Text(kOwnCaption).Text(), kBoxOk | kBoxIconStop);
            return 0;
        }
        CheckNumberFormat(program);
        application.Run();
    } catch (...) {
        // Whatever ended the application ends the program.
    }
    return 0;
}
