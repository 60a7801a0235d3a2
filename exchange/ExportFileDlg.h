// cExportFileDlg: the file dialog of an export. A name typed without an
// extension gets the format's first; a name whose file exists is written
// over only when the user says so (No chooses again). The path to write is
// Chosen(), completed as it was checked. F1 shows the export's help.
#pragma once

#include "platform/ksscl/FileDialog.h"

#include <string>
#include <vector>

namespace exchange {

// The typed name completed with the first of the extensions (without
// their dots) when it has none.
std::string CompleteExportName(const std::string& typed, const std::vector<std::string>& extensions);

class cExportFileDlg : public cFileDialog {
public:
    cExportFileDlg(cWindow* parent, const cString& description, std::vector<std::string> extensions);
    KS_CLASS_IDENTITY(cExportFileDlg, cFileDialog)

    uint16_t Validate(const cString& typed) override;
    void Help() override;
    const std::string& Chosen() const { return chosen_; }

private:
    std::vector<std::string> extensions_;
    std::string chosen_;
};

}  // namespace exchange
