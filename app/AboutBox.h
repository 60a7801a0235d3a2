// The about box (template ABOUTBOX): the sign-on picture with the OK and
// Info buttons in its lower right corner, and a hidden hot spot near them
// that opens the credits. The window classes of the hot spot ("Secret")
// and of the credits' area ("Space") are registered only while the box is
// up.
#pragma once

#include "core/BaseDialog.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"

#include <cstdint>
#include <memory>

class cApplication;
class cProgramModule;

// Runs the about box over the main window.
void ShowAboutBox(cApplication& application, const cProgramModule& program);

// The sign-on picture of the program's module, or none when it has none.
std::unique_ptr<cBitmap> LoadSignOn(const cProgramModule& program);
// Sizes the dialog's window to the picture (nothing for none) and puts the
// hot spot, 20 by 20 pixels, near its lower right corner. The template has
// no caption, but a window manager frames the box all the same: its title
// is the program's name (string 104).
void SizeAboutBox(cDialog& dialog, const cProgramModule& program, const cBitmap* picture);

// Shows the sign-on picture behind the about box's buttons.
class cSignOnPane : public cPane {
public:
    cSignOnPane(cView* enclosure, const cBitmap* picture);

    KS_CLASS_IDENTITY(cSignOnPane, cPane)
    void Draw(cPort& port, const cRect& area) override;
    uint16_t AcceptsClicks() const override { return 0; }

private:
    const cBitmap* picture_;
};

class cAboutBox : public cBaseDialog {
public:
    // Owned by the window (the main window). The window class "Secret" must
    // be registered while the box is built.
    cAboutBox(cWindow* owner, const cProgramModule& program);
    ~cAboutBox() override;

    KS_CLASS_IDENTITY(cAboutBox, cBaseDialog)

    // The picture's size, the buttons in its lower right corner.
    void OnInitDialog() override;
    // 1 and 2 end the box; 101 opens the information box.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // The hot spot's work: the credits, over the box.
    void ShowCredits();

    const cBitmap* GetPicture() const { return picture_.get(); }

private:
    const cProgramModule& program_;
    std::unique_ptr<cBitmap> picture_;
};

// The hot spot: it shows the picture under it, so nothing gives it away.
class cSecretPane : public cPane {
public:
    cSecretPane(cView* enclosure, const cTemplateItem& item, cAboutBox& about);

    KS_CLASS_IDENTITY(cSecretPane, cPane)
    void Draw(cPort& port, const cRect& area) override;
    void DoMouseDown(cPoint point, uint16_t flags) override;

    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDialog& dialog);

private:
    cAboutBox& about_;
};
