// The import's file dialog.
#include "exchange/ImportFileDlg.h"

#include "core/AppServices.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"

namespace exchange {

namespace {
// Asks for one existing file of the given types, starting from the path *.* under the import's
// caption, and turns a help request into the import's help topic.
constexpr uint16_t kMustExist = 1;
}  // namespace

cImportFileDlg::cImportFileDlg(cWindow* parent, std::vector<cFileType> types)
    : cFileDialog(false, parent, cFilePath("*.*"), std::move(types), kMustExist, 0)
{
    SetTitle(cString(kGroupExchange, kTextImportTitle, GetAppResourceModule()).Text());
}

void cImportFileDlg::Help()
{
    ShowHelpContext(kHelpImport);
}

}  // namespace exchange
