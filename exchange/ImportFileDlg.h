// cImportFileDlg: the file dialog of an import: an existing file of one of
// the import formats' types, "All formats" first.
#pragma once

#include "platform/ksscl/FileDialog.h"

namespace exchange {

class cImportFileDlg : public cFileDialog {
public:
    cImportFileDlg(cWindow* parent, std::vector<cFileType> types);
    KS_CLASS_IDENTITY(cImportFileDlg, cFileDialog)
};

}  // namespace exchange
