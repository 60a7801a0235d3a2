// The print and print setup dialogs. Running them is a service
// (cPrintDialogs): the framework's shows Qt's print dialog over the setup;
// tests put in one that answers for the user.
//
// The print dialog edits the setup's printer, copies, collation and page
// range, and offers the caller's print choices; it answers what the user
// chose: print, preview (when offered), or cancel.
#pragma once

#include "platform/ksscl/PrintSetup.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <vector>

class cWindow;

enum class cPrintDialogAnswer : uint8_t { Failed, Print, Preview, Cancel };

struct cPrintDialogRecord {
    cWindow* owner = nullptr;
    cPrintSetup* setup = nullptr;
    // Offered in a list when not empty; `choice` comes back as the index
    // chosen (it is left alone when there is no list).
    std::vector<cString> choices;
    int16_t choice = -1;
    bool offerSetupAndPreview = true;
};

class cPrintDialogs {
public:
    virtual ~cPrintDialogs() = default;
    virtual cPrintDialogAnswer RunPrintDialog(cPrintDialogRecord& record) = 0;
    // The printer and its paper; false when cancelled.
    virtual bool RunPrintSetupDialog(cWindow* owner, cPrintSetup& setup) = 0;
};

// Answers the dialogs it replaces; none puts the framework's back.
cPrintDialogs* SetPrintDialogs(cPrintDialogs* dialogs);
cPrintDialogs& PrintDialogs();
// The framework's own, whatever is installed.
cPrintDialogs& FrameworkPrintDialogs();
