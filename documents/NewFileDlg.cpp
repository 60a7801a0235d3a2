// The database file dialogs: the new-database dialog and the open dialog,
// each checking the typed name (its extension, whether the data file and
// its index file exist) before the dialog may close.
#include "documents/NewFileDlg.h"

#include "core/AppServices.h"
#include "documents/Constants.h"
#include "documents/TextBox.h"
#include "engine/DatabaseFiles.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Help.h"

namespace {

// A typed name taken apart: the directory and name as typed, the extension
// the file ends up with.
struct cDatabaseName {
    cString directory;
    cString name;
    cString typedExtension;

    explicit cDatabaseName(const cString& typed)
    {
        const cFilePath path(typed.Text());
        directory = path.GetDirectory();
        name = path.GetName();
        typedExtension = path.GetExtension();
    }
    // Nonzero when the typed extension is none or the one wanted; shows why
    // not otherwise.
    bool HasExtension(const cString& wanted, cWindow* owner) const
    {
        if (typedExtension.IsEmpty() || typedExtension.Compare(wanted, kCompareExact) == 0)
            return true;
        ShowTextBox<cStopBox>(owner, kGroupFileDialogs, kTextWrongExtension);
        return false;
    }
    cString WithExtension(const cString& extension) const
    {
        cString path(directory);
        path.Append(name).Append('.').Append(extension);
        return path;
    }
    cString Path(const cString& defaultExtension) const
    {
        return WithExtension(typedExtension.IsEmpty() ? defaultExtension : typedExtension);
    }
};

cString FullPath(const cString& path)
{
    return cFilePath(path.Text()).GetFullPath();
}

bool FileExists(const cString& path)
{
    return cFilePath(path.Text()).Exists();
}

// The framework's run; after OK the dialog's path and the chosen path are
// the checked path.
uint16_t RunChecked(cFileDialog& dialog, const cString& checkedPath, cString& chosenPath)
{
    const uint16_t result = dialog.cFileDialog::Run();
    if (result == cFileDialog::kChosen) {
        dialog.GetPath().SetFromText(checkedPath.Text());
        chosenPath = dialog.GetPath().GetFullPath();
    }
    return result;
}

void ShowHelp(uint16_t context)
{
    if (cApplication* application = GetApplication())
        application->GetHelp().ShowContext(context);
}

cWindow* OwnerOfBoxes()
{
    return GetApplication() ? GetApplication()->GetActiveWindow() : nullptr;
}

// The dialog starts in the directory, with no name.
cFilePath DirectoryOf(const cFilePath& path)
{
    return cFilePath(path.GetDirectory().Text(), kPathDirectory);
}

}  // namespace

// ---- cNewFileDlg ------------------------------------------------------------

cNewFileDlg::cNewFileDlg(cWindow* owner, const cFilePath& path, std::vector<cFileType> filters,
                         const char* defaultExtension)
    : cSaveFileDialog(owner, DirectoryOf(path), std::move(filters)),
      helpContext_(kHelpNewFile),
      defaultExtension_(defaultExtension ? cShortString(defaultExtension) : cShortString(DataFileExtension()))
{
    SetTitle(cString(kGroupFileDialogs, kTextNewDatabaseTitle, GetAppResourceModule()).Text());
    SetFlags(kNewFileFlagsSet);
    ClearFlags(kNewFileFlagsCleared);
}

uint16_t cNewFileDlg::Run()
{
    return RunChecked(*this, checkedPath_, chosenPath_);
}

uint16_t cNewFileDlg::Validate(const cString& typedName)
{
    const cDatabaseName typed(typedName);
    if (!typed.HasExtension(defaultExtension_, OwnerOfBoxes()))
        return 0;
    const cString path = typed.Path(defaultExtension_);
    if (FileExists(path)) {
        ShowTextBox<cStopBox>(OwnerOfBoxes(), kGroupFileDialogs, kTextFileExists, {FullPath(path).Text()});
        return 0;
    }
    checkedPath_ = path;
    return 1;
}

void cNewFileDlg::Help()
{
    ShowHelp(helpContext_);
}

// ---- cOpenFileDlg -----------------------------------------------------------

// The framework's dialog is told nothing must exist: the check here knows
// the extension a typed name ends up with and what to say.
cOpenFileDlg::cOpenFileDlg(cWindow* owner, const cFilePath& path, std::vector<cFileType> filters, uint16_t mustExist,
                           uint16_t indexCheck)
    : cOpenFileDialog(owner, DirectoryOf(path), std::move(filters), 0),
      helpContext_(kHelpOpenFile),
      defaultExtension_(DataFileExtension()),
      mustExist_(mustExist),
      indexCheck_(indexCheck)
{
    SetFlags(kNewFileFlagsSet);
    ClearFlags(kNewFileFlagsCleared);
}

uint16_t cOpenFileDlg::Run()
{
    return RunChecked(*this, checkedPath_, chosenPath_);
}

uint16_t cOpenFileDlg::Validate(const cString& typedName)
{
    cWindow* owner = OwnerOfBoxes();
    const cDatabaseName typed(typedName);
    if (!typed.HasExtension(defaultExtension_, owner))
        return 0;
    const cString path = typed.Path(defaultExtension_);
    const cString indexPath = IndexFileOf(path);
    const bool exists = FileExists(path);
    if (!exists && mustExist_) {
        ShowTextBox<cStopBox>(owner, kGroupFileDialogs, kTextDatabaseMissing, {FullPath(path).Text()});
        return 0;
    }
    if (!exists) {
        if (ShowTextBox<cQuestionBox>(owner, kGroupFileDialogs, kTextCreateMissing, {FullPath(path).Text()},
                                      kBoxYesNo) != kBoxAnswerYes)
            return 0;
    } else if (indexCheck_ && !FileExists(indexPath)) {
        ShowTextBox<cStopBox>(owner, kGroupFileDialogs, kTextIndexMissing, {FullPath(indexPath).Text()});
        return 0;
    }
    exists_ = exists ? 1 : 0;
    checkedPath_ = path;
    return 1;
}

void cOpenFileDlg::Help()
{
    ShowHelp(helpContext_);
}
