// The progress dialogs of import, export and copy. cImpExpThermometer shows
// "%1 of %2" (the value reached and the run's total) above the bar, and a
// Stop button whose press the run hears between two rows or records
// (StopRequested). cCopyStatusDlg names the phase of a design copy that the
// engine is in and moves its bar a fixed share per phase; it cannot be
// stopped.
//
// Both are status dialogs (core/StatusDialog.h): shown on Execute, and
// deleted by their owner when the run ends.
#pragma once

#include "core/StatusDialog.h"
#include "exchange/Progress.h"
#include "platform/kssclutl/String.h"

#include <cstdint>

class cView;

namespace exchange {

class cImpExpThermometer : public cStatusDialog, public cProgress {
public:
    // Built from the template (the export's, or the import's by rows or by
    // bytes) for a run of the total.
    cImpExpThermometer(cWindow* owner, uint16_t templateNumber, uint32_t total);
    KS_CLASS_IDENTITY(cImpExpThermometer, cStatusDialog)

    void Update(uint32_t done) override;
    bool StopRequested() const override { return IsCancelled() != 0; }
    uint32_t Total() const { return total_; }
    // The line the dialog shows now.
    cString Line() const;

private:
    void ShowLine(uint32_t done);

    uint32_t total_;
    cView* line_ = nullptr;
    cLongString template_;
};

class cCopyStatusDlg : public cStatusDialog {
public:
    explicit cCopyStatusDlg(cWindow* owner);
    ~cCopyStatusDlg() override;
    KS_CLASS_IDENTITY(cCopyStatusDlg, cStatusDialog)

    // One phase: its name in the line, and the bar at (steps - 1) of the
    // phases.
    void Step(int16_t phase);
    uint16_t Percent() const { return percent_; }

private:
    cView* line_ = nullptr;
    cLongString template_;
    uint16_t steps_ = 0;
    uint16_t percent_ = 0;
};

}  // namespace exchange
