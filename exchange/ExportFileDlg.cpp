// Completing and checking an export's file name.
#include "exchange/ExportFileDlg.h"

#include "core/AppServices.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"
#include "platform/kssclutl/Constants.h"

#include <filesystem>

namespace exchange {

namespace {

// Builds the chooser's file type from a format's extensions, completes a typed name with the first
// of them, and accepts it once any overwriting is confirmed.
std::vector<cFileType> TypesOf(const cString& description, const std::vector<std::string>& extensions)
{
    cString patterns;
    // Extensions csv and txt give the pattern "*.csv;*.txt".
    for (const std::string& extension : extensions)
        patterns.Append(((patterns.IsEmpty() ? "*." : ";*.") + extension).c_str());
    return {{description, patterns}};
}

}  // namespace

std::string CompleteExportName(const std::string& typed, const std::vector<std::string>& extensions)
{
    const std::filesystem::path path(typed);
    // With csv first, "sales" becomes "sales.csv", while "sales.v2" already has an extension and
    // stays; so does a path ending in a slash.
    if (path.has_extension() || extensions.empty() || !path.has_filename())
        return typed;
    return typed + "." + extensions.front();
}

cExportFileDlg::cExportFileDlg(cWindow* parent, const cString& description, std::vector<std::string> extensions)
    : cFileDialog(true, parent,
                  cFilePath(extensions.empty() ? "*.*" : ("*." + extensions.front()).c_str()),
                  TypesOf(description, extensions), 0, 0),
      extensions_(std::move(extensions))
{
    SetTitle(cString(kGroupExchange, kTextExportTitle, GetAppResourceModule()).Text());
}

uint16_t cExportFileDlg::Validate(const cString& typed)
{
    const std::string completed = CompleteExportName(typed.Bytes(), extensions_);
    std::error_code error;
    // The error_code form does not throw; a check that fails counts as no existing file.
    if (std::filesystem::exists(completed, error)) {
        if (Ask(kTextOverwrite, completed) != kBoxAnswerYes)
            return 0;
    }
    // Set only on acceptance, and to the completed name, so the path written is the one checked.
    chosen_ = completed;
    return 1;
}

void cExportFileDlg::Help()
{
    ShowHelpContext(kHelpExport);
}

}  // namespace exchange
