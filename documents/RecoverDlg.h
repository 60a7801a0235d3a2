// cRecoverDlg: the progress of recovering a damaged database, phase by
// phase: a progress dialog whose line 110 reads "phase p of N" (the
// template's text with parameter 1 the phase and 2 the number of phases)
// above the percent bar of the current phase. The free-form report shows
// its passes over the records with it too.
//
// Right after construction the line shows phase 0; each new phase starts
// the bar at 0 (the caller completes the previous phase to 100 first).
#pragma once

#include "core/StatusDialog.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cApplication;

class cRecoverDlg : public cStatusDialog {
public:
    // Owned by the application (its active window) or by the window.
    cRecoverDlg(cApplication* owner, uint16_t templateNumber, uint16_t phases);
    cRecoverDlg(cWindow* owner, uint16_t templateNumber, uint16_t phases);
    ~cRecoverDlg() override;

    KS_CLASS_IDENTITY(cRecoverDlg, cStatusDialog)

    void SetPhase(uint16_t phase);

private:
    void ShowPhase(uint16_t phase);

    cView* phaseText_ = nullptr;
    // The line's text with the number of phases already in place.
    cLongString phaseTemplate_;
};
