// The two dialogs of an object's menu: "Borders & Background" (template
// 50) edits a working copy of the frame's cBorderSpec, shown on a sample
// frame as it changes, which goes back to the frame only on OK; "Margins" (template 100) edits the four margins
// (shown in inches) and whether the frame fits its object. A read-only
// frame shows both with OK disabled.
#pragma once

#include "ole/FrameRecord.h"
#include "platform/ksscl/Dialog.h"

#include <string>
#include <vector>

class cBorderPreview;
class cOleHost;

class cBorderDialog : public cDialog {
public:
    // The host names its colours and patterns and draws them for the
    // preview, which shows the dialog's choices on a sample frame.
    cBorderDialog(cBorderSpec& spec, bool readOnly, cOleHost& host, uint16_t owner);
    KS_CLASS_IDENTITY(cBorderDialog, cDialog)

    // Builds from the driver's template and runs; true for OK.
    bool Run();
    void Build();
    // Runs the built dialog; OK takes its values into the spec.
    uint16_t Execute() override;

    void OnInitDialog() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;

    // The dialog's values as a spec.
    cBorderSpec Collect() const;

private:
    bool IsShadowStyle() const;
    bool AnySide() const;
    void ShowSidesOrCorners();
    void EnableBorderColour(bool enable);
    void EnablePatternColours();
    void SetChecked(uint16_t id, bool checked);
    bool IsChecked(uint16_t id) const;
    int32_t Selection(uint16_t id) const;

    cBorderSpec& spec_;
    bool readOnly_;
    cOleHost& host_;
    uint16_t owner_;
    cBorderPreview* preview_ = nullptr;  // a view of the dialog's window
};

class cMarginsDialog : public cDialog {
public:
    cMarginsDialog(cOleFrameRecord& record, bool readOnly);
    KS_CLASS_IDENTITY(cMarginsDialog, cDialog)

    bool Run();
    void Build();

    void OnInitDialog() override;
    // OK takes the values into the record, unless one is not a margin.
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    // A margin typed in inches, in twips; false when it is not a length
    // from 0 to 22 inches.
    static bool ParseMargin(const std::string& text, int16_t& twips);

private:
    cOleFrameRecord& record_;
    bool readOnly_;
};
