// cPlainThermometer: a plain percent bar that progress dialogs show as
// their control 100 while the program has no thermometer class of its
// own. It fills from the left by percent and shows its caption (the item's
// text) with the percent in parameter 1, centred.
//
// RegisterAsThermometer enters it under the class name the templates use,
// "cThermometer", unless the registry already knows that name.
#pragma once

#include "platform/ksscl/Pane.h"

#include <cstdint>

class cClassRegistry;
class cDialog;

class cPlainThermometer : public cPane {
public:
    cPlainThermometer(cView* enclosure, const cTemplateItem& item);

    KS_CLASS_IDENTITY(cPlainThermometer, cPane)

    // Nothing for the value it holds; above 100 counts as 100. Repaints at
    // once.
    void SetPercent(int16_t percent);
    int16_t GetPercent() const { return percent_; }
    // The caption; the shown text follows at the next new percent.
    void SetText(const char* text) override;
    using cView::SetText;
    const cString& GetShownText() const { return shown_; }

    void Draw(cPort& port, const cRect& area) override;

    static cView* Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog);
    static void RegisterAsThermometer(cClassRegistry& registry);

private:
    void BuildShownText();

    cString caption_;
    cString shown_;
    int16_t percent_ = 0;
};
