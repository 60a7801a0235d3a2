// The colour chooser: the common colour dialog run like the program's other
// dialogs. It keeps the colour chosen and sixteen custom colours, which the
// dialog shows and changes and a stream can keep. Its flag opens the
// dialog with the custom colours shown; it may centre the dialog on the
// screen. It has no class name of its own and answers to the dialog's.
#pragma once

#include "framework/ksscladv/Constants.h"
#include "platform/ksscl/CommonDialog.h"
#include "platform/ksscl/Dialog.h"

#include <array>
#include <cstdint>

class cStream;

class cColorChooser : public cDialog {
public:
    explicit cColorChooser(cWindow* parent = nullptr, cHandler* supervisor = nullptr);

    uint32_t* SetColor(uint32_t color);
    uint32_t GetColor() const { return color_; }
    void SetFlags(uint16_t flags) { flags_ = flags; }
    void SetCentered() { centred_ = 1; }
    const std::array<uint32_t, cChooseColorRecord::kCustomColors>& GetCustomColors() const { return custom_; }

    // Runs the common dialog; answers kChooserConfirmed with the colour
    // chosen, or kChooserCancelled.
    uint16_t Execute() override;
    // The 64 bytes of the custom colours.
    void ReadCustomColors(cStream& stream);
    void WriteCustomColors(cStream& stream) const;
    // Help asks Help; showing centres the dialog when asked. 1 when
    // handled.
    virtual uint16_t HookMessage(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam);
    virtual void Help() {}

private:
    static uint16_t Hook(cCommonDialogWindow& window, uint16_t message, uint16_t wParam, uint32_t lParam);

    static cColorChooser* running_;

    uint32_t color_ = kChooserInitialColor;
    std::array<uint32_t, cChooseColorRecord::kCustomColors> custom_;
    uint16_t flags_ = 0;
    uint16_t centred_ = 0;
};
