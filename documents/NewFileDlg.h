// The file dialogs of database files: cNewFileDlg names a database to be
// made (the framework's save dialog), cOpenFileDlg picks one to open (its
// open dialog). Both check the name the user typed before the dialog may
// close: a name without an extension takes the database extension (string
// 107), any other extension is refused; the new dialog refuses a file that
// exists, the open dialog a database that is missing (or asks whether to
// go on with it) and, when asked to, one whose index file (extension
// string 111) is missing. After OK the chosen path is the checked one, made
// absolute. F1 shows each dialog's help.
#pragma once

#include "platform/ksscl/FileDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cNewFileDlg : public cSaveFileDialog {
public:
    // The dialog starts in the path's directory with an empty name; none for
    // `defaultExtension` takes the database extension.
    cNewFileDlg(cWindow* owner, const cFilePath& path, std::vector<cFileType> filters, const char* defaultExtension);

    KS_CLASS_IDENTITY(cNewFileDlg, cSaveFileDialog)

    // 2 with the chosen path, or 3.
    uint16_t Run() override;
    const cString& GetChosenPath() const { return chosenPath_; }
    const cString& GetDefaultExtension() const { return defaultExtension_; }

    uint16_t Validate(const cString& typedName) override;
    void Help() override;

private:
    uint16_t helpContext_;
    cShortString defaultExtension_;
    cString checkedPath_;
    cString chosenPath_;
};

class cOpenFileDlg : public cOpenFileDialog {
public:
    // With `mustExist` a missing database is refused, else the user is asked;
    // with `indexCheck` an existing database needs its index file too.
    cOpenFileDlg(cWindow* owner, const cFilePath& path, std::vector<cFileType> filters, uint16_t mustExist,
                 uint16_t indexCheck);

    KS_CLASS_IDENTITY(cOpenFileDlg, cOpenFileDialog)

    uint16_t Run() override;
    const cString& GetChosenPath() const { return chosenPath_; }
    // After OK: whether the chosen database file exists.
    uint16_t ChoseExistingDatabase() const { return exists_; }
    bool ChoseExistingFile() const override { return exists_ != 0; }

    uint16_t Validate(const cString& typedName) override;
    void Help() override;

private:
    uint16_t helpContext_;
    cString chosenPath_;
    cShortString defaultExtension_;
    uint16_t mustExist_;
    uint16_t exists_ = 0;
    uint16_t indexCheck_;
    cString checkedPath_;
};
