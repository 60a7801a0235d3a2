// The file dialogs: choose a file to open or a name to save under. The
// choosing itself is a service (cFileChooser): the framework's shows a file
// dialog of its own look (so that Validate and F1 work), and tests put in a
// chooser that answers for the user.
#pragma once

#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <functional>
#include <vector>

class cWindow;

// One entry of the type list: "Database files" with "*.ksd", patterns
// separated by ';'.
struct cFileType {
    cString description;
    cString patterns;
};

class cFileChooser {
public:
    struct Request {
        bool save = false;
        bool mustExist = false;
        cString title;
        cString directory;
        cString fileName;
        std::vector<cFileType> types;
        cWindow* parent = nullptr;
        // Nonzero accepts the path; the chooser asks again otherwise.
        std::function<uint16_t(const cString&)> validate;
        // F1 in the dialog.
        std::function<void()> help;
    };
    virtual ~cFileChooser() = default;
    // True with the chosen path when the user chose one.
    virtual bool Choose(const Request& request, cString& path) = 0;
};

// Answers the chooser it replaces; none puts the framework's back.
cFileChooser* SetFileChooser(cFileChooser* chooser);
// The chooser the dialogs use now.
cFileChooser& CurrentFileChooser();

class cFileDialog : public cObject {
public:
    static constexpr uint16_t kChosen = 2;
    static constexpr uint16_t kCancelled = 3;

    KS_CLASS_IDENTITY(cFileDialog, cObject)

    void SetTitle(const char* title) { title_ = title; }
    void SetInitialDirectory(const char* directory) { directory_ = directory; }
    // The dialog's option bits, kept for the program.
    void SetFlags(uint32_t flags) { flags_ |= flags; }
    void ClearFlags(uint32_t flags) { flags_ &= ~flags; }
    uint32_t GetFlags() const { return flags_; }

    // kChosen with the path set, or kCancelled. The program's dialogs check
    // and complete the chosen path.
    virtual uint16_t Run();
    cFilePath& GetPath() { return path_; }
    // Whether the file chosen existed.
    virtual bool ChoseExistingFile() const { return existing_; }

    // Nonzero accepts the chosen path; the base accepts every one.
    virtual uint16_t Validate(const cString&) { return 1; }
    virtual void Help() {}

protected:
    // `kind` 1: the file must exist; `flag` is kept for the program. The
    // path's directory and name start the dialog; a wild-card name is the
    // first pattern.
    cFileDialog(bool save, cWindow* parent, const cFilePath& path, std::vector<cFileType> types, uint16_t kind,
                uint16_t flag);

private:
    bool save_;
    cWindow* parent_;
    cFilePath path_;
    std::vector<cFileType> types_;
    bool mustExist_;
    uint16_t flag_;
    uint32_t flags_ = 0;
    cString title_;
    cString directory_;
    bool existing_ = false;
};

class cOpenFileDialog : public cFileDialog {
public:
    cOpenFileDialog(cWindow* parent, const cFilePath& path, std::vector<cFileType> types, uint16_t kind = 1,
                    uint16_t flag = 0)
        : cFileDialog(false, parent, path, std::move(types), kind, flag)
    {
    }
    const char* GetClassName() const override { return "cOpenFileDialog"; }
};

class cSaveFileDialog : public cFileDialog {
public:
    cSaveFileDialog(cWindow* parent, const cFilePath& path, std::vector<cFileType> types, uint16_t flag = 0)
        : cFileDialog(true, parent, path, std::move(types), 0, flag)
    {
    }
    const char* GetClassName() const override { return "cSaveFileDialog"; }
};
