// The thermometer's line and percent, and the copy-status dialog's phases.
#include "exchange/Thermometer.h"

#include "core/AppServices.h"
#include "core/ControlsProvider.h"
#include "exchange/Constants.h"

#include <string>
#include "platform/ksscl/View.h"

namespace exchange {

namespace {

// Shown at once; messages are let through often enough that Stop is heard
// within a moment.
constexpr uint16_t kShowAtOnce = 0;
constexpr uint32_t kShowDelay = 2000;
constexpr uint32_t kPumpInterval = 100;

}  // namespace

cImpExpThermometer::cImpExpThermometer(cWindow* owner, uint16_t templateNumber, uint32_t total)
    : cStatusDialog(owner, templateNumber, kShowAtOnce, kShowDelay, kPumpInterval), total_(total)
{
    line_ = FindItem(kThermometerText);
    if (line_)
        line_->GetText(template_);
    // The total never changes during a run, so %2 is filled once here, while %1 stays open for
    // ShowLine.
    template_.SubstituteParam(2, std::to_string(total).c_str());
    ShowLine(0);
}

void cImpExpThermometer::ShowLine(uint32_t done)
{
    // Works on a copy, because filling %1 in the template itself would leave no place for the next
    // number.
    cLongString line(template_);
    line.SubstituteParam(1, std::to_string(done).c_str());
    if (line_)
        line_->SetText(line);
}

cString cImpExpThermometer::Line() const
{
    cString text;
    // Reads the text back from the control; without the control the answer is empty.
    if (line_)
        line_->GetText(text);
    return text;
}

void cImpExpThermometer::Update(uint32_t done)
{
    ShowLine(done);
    SetProgress(ProgressPercent(done, total_));
}

cCopyStatusDlg::cCopyStatusDlg(cWindow* owner) : cStatusDialog(owner, kTemplateCopyStatus, kShowAtOnce, kShowDelay, kPumpInterval)
{
    line_ = FindItem(kCopyStatusText);
    if (line_) {
        // The text is kept as the template and the item blanked, so no raw %1 shows before the
        // first Step.
        line_->GetText(template_);
        line_->SetText(cString());
    }
}

cCopyStatusDlg::~cCopyStatusDlg()
{
    // Fills the bar at the end, since Step counts only phases already passed.
    if (auto* bar = dynamic_cast<cProgressBar*>(GetProgressControl()))
        bar->SetPercent(100);
}

void cCopyStatusDlg::Step(int16_t phase)
{
    ++steps_;
    cLongString line(template_);
    line.SubstituteParam(1, cString(kGroupCopyPhases, uint16_t(phase), GetAppResourceModule()));
    if (line_)
        line_->SetText(line);
    // The phase only picks the text; the percent comes from the number of calls. The phase just
    // begun isn't counted: if kCopyPhases were 8, the third call would show 2 * 100 / 8 = 25.
    // Extra calls stop at 100.
    percent_ = uint16_t(std::min<uint32_t>(100, uint32_t(steps_ - 1) * 100 / kCopyPhases));
    if (auto* bar = dynamic_cast<cProgressBar*>(GetProgressControl()))
        bar->SetPercent(int16_t(percent_));
}

}  // namespace exchange
