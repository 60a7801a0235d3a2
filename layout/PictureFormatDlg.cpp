// The picture-format dialog and its sample.
#include "layout/PictureFormatDlg.h"

#include "controls/Factory.h"
#include "core/AppServices.h"
#include "core/MessageBox.h"
#include "layout/Constants.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <initializer_list>

namespace {

// Lets the user edit a copy of the caller's format and see each choice on a sample. ShowFormat
// puts the copy into the buttons; a button's command then goes through DoCommand to
// UpdateFromControls, which reads the buttons back and has the sample redrawn. The sample pane
// holds a pointer to that same copy, so it needs no further call to learn of a change. Commit,
// reached on OK, is the one place that writes to the caller's format.
enum : int16_t { kDesignMessageGroup = 2004 };
enum : uint16_t { kTextFormatNotChanged = 15, kCaptionFormat = 8 };

// The template names the sample pane by its class name, so this has to run before the template is
// loaded.
void RegisterSampleClass()
{
    if (cApplication* application = GetApplication())
        FileFactory(application->GetClassRegistry(), "cPictureFormatPane", MakeFromTemplate<cPictureFormatPane>);
}

}  // namespace

cPictureFormatPane::cPictureFormatPane(cView* enclosure, const cTemplateItem& item) : cPane(enclosure, item)
{
    SetBackground(RGB(255, 255, 255));
    // Without a resource module the bitmap stays unset, and SampleRect then answers with an empty
    // rectangle.
    if (const cModule* resources = GetAppResourceModule())
        sample_.emplace(*resources, cPictureFormatDlg::kSampleBitmap);
}

cRect cPictureFormatPane::SampleRect() const
{
    if (!sample_ || !format_)
        return {};
    const cRect bounds = GetBounds();
    // Four pixels are kept free on each side, the same margin that Draw clips to.
    const cRect frame{bounds.left + 4, bounds.top + 4, bounds.right - 4, bounds.bottom - 4};
    return FitPictureInFrame(frame, sample_->ImageSize(), *format_);
}

void cPictureFormatPane::Draw(cPort& port, const cRect&)
{
    const cRect placed = SampleRect();
    // This test also guards the use of the bitmap below: the rectangle is empty whenever the
    // bitmap or the format is missing.
    if (placed.IsEmpty())
        return;
    const cPortState kept(port);
    const cRect bounds = GetBounds();
    // A picture at its own size may be larger than the frame, so the clip keeps it off the margin.
    port.SetClipRect({bounds.left + 4, bounds.top + 4, bounds.right - 4, bounds.bottom - 4});
    sample_->DrawImageStretched(port, 0, placed, SRCCOPY);
}

cPictureFormatDlg::cPictureFormatDlg(cWindow* owner, cPictureFormat& format, bool optionAllowed)
    : cBaseDialog(owner, 1), format_(format), working_(format), optionAllowed_(optionAllowed)
{
    RegisterSampleClass();
    LoadTemplate(kTemplate);
    // The cast fails when the item is missing or is of another class, and the constructor then
    // throws rather than leave a null sample for later use.
    sample_ = dynamic_cast<cPictureFormatPane*>(FindItem(kSample));
    if (!sample_)
        throw cResourceException();
    sample_->SetFormat(&working_);
    ShowFormat();
}

void cPictureFormatDlg::ShowFormat()
{
    // Selecting a button delivers its command: the format is read back
    // only once every button shows it.
    showing_ = true;
    // Placements past the buttons show the near one, as they are drawn.
    SelectRadioButton(working_.horizontal <= 2 ? uint16_t(kLeft + working_.horizontal) : uint16_t(kLeft));
    SelectRadioButton(working_.vertical <= 2 ? uint16_t(kTop + working_.vertical) : uint16_t(kTop));
    // Sizings other than the first two select the stretch button, so a stored 7 shows as
    // stretched.
    const uint16_t sizing = working_.sizing == kPictureOwnSize      ? kOwnSize
                            : working_.sizing == kPictureScaledToFit ? kShrinkToFit
                                                                     : kStretch;
    SelectRadioButton(sizing);
    EnablePlacement(sizing != kStretch);
    SetItemCheck(kOption, optionAllowed_ && working_.option != 0);
    EnableItem(kOption, optionAllowed_ ? 1 : 0);
    showing_ = false;
}

void cPictureFormatDlg::EnablePlacement(bool enable)
{
    // The two groups are switched along with their six buttons.
    for (const uint16_t id : {kAcrossGroup, kLeft, kCentreAcross, kRight, kDownGroup, kTop, kCentreDown, kBottom})
        EnableItem(id, enable ? 1 : 0);
}

void cPictureFormatDlg::UpdateFromControls()
{
    const uint16_t sizing = GetSelectedRadio(kSizingGroup);
    const bool stretched = sizing == kStretch;
    working_.sizing = stretched ? kPictureStretched : sizing == kShrinkToFit ? kPictureScaledToFit : kPictureOwnSize;
    EnablePlacement(!stretched);
    // A stretched picture keeps the placement last chosen.
    if (!stretched) {
        // An answer of 0 means no button is selected, and the placement then stays. Otherwise the
        // ids count up from the near button: kRight gives 210 - 208 = 2, the far placement.
        if (const uint16_t across = GetSelectedRadio(kAcrossGroup))
            working_.horizontal = uint16_t(across - kLeft);
        if (const uint16_t down = GetSelectedRadio(kDownGroup))
            working_.vertical = uint16_t(down - kTop);
    }
    sample_->Invalidate();
}

void cPictureFormatDlg::Commit()
{
    // The option is read from its box only here, so the working format keeps the old value until
    // then.
    const uint16_t option = IsItemChecked(kOption) ? 1 : 0;
    format_ = working_;
    format_.option = option;
}

uint16_t cPictureFormatDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        // Commands that ShowFormat's own selecting sets off are swallowed, or half-set buttons
        // would overwrite the working format.
        if (showing_)
            return 1;
        // The option box, 207, lies between the two ranges and goes on to the base class, as it
        // does not affect the sample.
        if ((command >= kOwnSize && command <= kStretch) || (command >= kLeft && command <= kBottom)) {
            UpdateFromControls();
            return 1;
        }
        // The choice is committed before the base class handles OK. An exception from either ends
        // in the warning below, and the command counts as handled.
        if (command == kDialogConfirmed)
            Commit();
        return cBaseDialog::DoCommand(command, source, value);
    } catch (const cException&) {
        cWarningBox box(GetWindow(), kTextFormatNotChanged, kDesignMessageGroup, kCaptionFormat, kDesignMessageGroup, kBoxOk);
        box.Run();
        return 1;
    }
}

uint16_t RunPictureFormatDlg(cWindow* owner, cPictureFormat& format, bool optionAllowed)
{
    cPictureFormatDlg dialog(owner, format, optionAllowed);
    // Any result other than OK is reported as Cancel, so callers have two answers to deal with.
    return dialog.Execute() == kDialogConfirmed ? kDialogConfirmed : kDialogCancelled;
}
