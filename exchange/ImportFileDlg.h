// cImportFileDlg: the file dialog of an import: an existing file of one of
// the import formats' types, "All formats" first; F1 shows the import's
// help.
#pragma once

#include "platform/ksscl/FileDialog.h"

namespace exchange {

class cImportFileDlg : public cFileDialog {
public:
    cImportFileDlg(cWindow* parent, std::vector<cFileType> types);
    KS_CLASS_IDENTITY(cImportFileDlg, cFileDialog)

    void Help() override;
};

}  // namespace exchange
