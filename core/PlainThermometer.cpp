/*
 * Draws a percent bar with a caption across it and can enter itself in a class registry, whose
 * factory call then builds one for a window. The percent drives both the bar and the text: a
 * change is capped, put into a fresh copy of the caption and painted straight away.
 */
#include "core/PlainThermometer.h"

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <string>

namespace {

constexpr const char* kThermometerClass = "cThermometer";
constexpr uint16_t kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

cPlainThermometer::cPlainThermometer(cView* enclosure, const cTemplateItem& item)
    : cPane(enclosure, item), caption_(item.text.c_str())
{
    SetBackground(PALETTEINDEX(kPaletteButtonFace));
    // percent_ already holds 0 from its initializer, so the first text shows 0.
    BuildShownText();
}

void cPlainThermometer::SetPercent(int16_t percent)
{
    if (percent == percent_)
        return;
    percent_ = percent > 100 ? 100 : percent;
    BuildShownText();
    Invalidate();
    // Update paints now instead of leaving it to the message loop, which a long job may not reach.
    Update();
}

void cPlainThermometer::SetText(const char* text)
{
    caption_ = text;
}

void cPlainThermometer::BuildShownText()
{
    // Starts from the caption each time, because substitution uses up the parameter's place in
    // shown_.
    shown_ = caption_;
    shown_.SubstituteParam(1, std::to_string(percent_).c_str());
}

// The text is drawn twice, each time clipped to one part of the bar, so it
// reads on the filled part and on the rest alike.
void cPlainThermometer::Draw(cPort& port, const cRect&)
{
    const cRect frame = GetBounds();
    port.SetPen(cPen(1, cColor::Palette(kPaletteShadow)));
    port.SetBrush(cBrush(cColor::Palette(kPaletteWindow)));
    port.Rectangle(frame);
    const cRect bar = frame.Inflate(-2, -2);
    // Multiplying before dividing keeps the fraction: a bar 200 wide at 37 percent fills 7400 /
    // 100 = 74. A negative percent fills nothing.
    const int32_t filled = percent_ > 0 ? bar.Width() * percent_ / 100 : 0;
    const cRect done{bar.left, bar.top, bar.left + filled, bar.bottom};
    const cRect rest{done.right, bar.top, bar.right, bar.bottom};
    port.FillRect(done, cColor::Palette(kPaletteStatusText));
    port.SetBackMode(TRANSPARENT);
    port.SetFont(GetFont());
    for (const auto& [part, colour] : {std::pair{rest, kPaletteBlack}, std::pair{done, kPaletteWindow}}) {
        // At 0 percent done is empty, at 100 percent rest is.
        if (part.IsEmpty())
            continue;
        port.SaveState();
        port.SetClipRect(part);
        port.SetTextColor(cColor::Palette(colour));
        // Both passes lay the text out in the whole bar, not in their part, so the two halves of a
        // letter meet at the edge.
        cRect box = bar;
        port.DrawText(shown_.Text(), box, kCentred);
        port.RestoreState();
    }
}

cView* cPlainThermometer::Create(uint32_t windowId, const cTemplateItem& item, cDirector&)
{
    cView* owner = ResolveParentObject(LookupWindowObject(windowId));
    return owner ? new cPlainThermometer(owner, item) : nullptr;
}

void cPlainThermometer::RegisterAsThermometer(cClassRegistry& registry)
{
    if (registry.Lookup(kThermometerClass))
        return;
    cString name(kThermometerClass);
    registry.AddFactory(std::make_unique<cShortString>(name), name.Key(), &Create);
}
