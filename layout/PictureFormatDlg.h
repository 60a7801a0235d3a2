// cPictureFormatDlg: how a picture sits in its frame (a picture field's or
// a picture object's format), for every designer: the sizing (its own
// size, shrunk to fit, stretched), where it goes across and down when it
// does not fill the frame (not asked while it is stretched), and the
// format's option, which a caller may leave unoffered. A sample picture
// shows each choice at once; the caller's format changes only on OK.
//
// cPictureFormatPane: the dialog's sample, the program's sample picture laid
// into the pane by the dialog's working format.
#pragma once

#include "core/BaseDialog.h"
#include "layout/PictureFormat.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <optional>

struct cTemplateItem;

class cPictureFormatPane : public cPane {
public:
    cPictureFormatPane(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cPictureFormatPane, cPane)

    // The format the sample is laid in by (none: the sample is not drawn).
    void SetFormat(const cPictureFormat* format) { format_ = format; }
    // Where the sample goes in the pane by the format.
    cRect SampleRect() const;

    void Draw(cPort& port, const cRect& area) override;

private:
    std::optional<cBitmap> sample_;
    const cPictureFormat* format_ = nullptr;
};

class cPictureFormatDlg : public cBaseDialog {
public:
    enum : uint16_t {
        kTemplate = 31893,
        kAcrossGroup = 200,
        kDownGroup = 201,
        kSample = 202,
        kSizingGroup = 203,
        kOwnSize = 204,
        kShrinkToFit = 205,
        kStretch = 206,
        kOption = 207,
        kLeft = 208,
        kCentreAcross = 209,
        kRight = 210,
        kTop = 211,
        kCentreDown = 212,
        kBottom = 213,
        kSampleBitmap = 790,
    };

    // The caller's format is kept and written only on OK; the option box is
    // offered only when the option is allowed.
    cPictureFormatDlg(cWindow* owner, cPictureFormat& format, bool optionAllowed);

    KS_CLASS_IDENTITY(cPictureFormatDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    const cPictureFormat& GetWorkingFormat() const { return working_; }

private:
    void ShowFormat();
    // The buttons into the working format; the sample follows.
    void UpdateFromControls();
    void EnablePlacement(bool enable);
    void Commit();

    cPictureFormat& format_;
    cPictureFormat working_;
    bool optionAllowed_;
    bool showing_ = false;
    cPictureFormatPane* sample_ = nullptr;
};

// The picture-format dialog on the format: 2 after OK (the format then
// holds the choice), else 3 and the format as it was.
uint16_t RunPictureFormatDlg(cWindow* owner, cPictureFormat& format, bool optionAllowed);
