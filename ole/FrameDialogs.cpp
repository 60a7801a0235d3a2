// The dialogs' controls and the rules that enable them.
#include "ole/FrameDialogs.h"

#include "ole/Constants.h"
#include "ole/FrameDrawing.h"
#include "ole/OleHost.h"
#include "ole/Texts.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/EditField.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Template numbers and items.
constexpr uint16_t kBorderTemplate = 50;
constexpr uint16_t kMarginsTemplate = 100;
// The items of both templates share this list, so numbers repeat: 10 is kAll in one dialog and the
// left margin in the other, 14 is kBottom or kFitBox. DoCommand tests ranges (kAll to kBottom,
// kTopLeft to kBottomRight) and the margin fields are found by adding 0 to 3, so these runs must
// stay unbroken.
enum : uint16_t {
    kAll = 10, kLeft = 11, kTop = 12, kRight = 13, kBottom = 14,
    kLocation = 17, kLocationLabel = 18, kStyle = 19, kBorderColour = 21, kBorderColourLabel = 22,
    kPattern = 23, kPatternColour = 24, kPatternColourLabel = 25, kBackground = 26, kBackgroundLabel = 27,
    kTopLeft = 28, kTopRight = 29, kBottomLeft = 30, kBottomRight = 31,
    kOk = 2,
    kFitBox = 14,
    kMarginFirstField = 10,  // left, top, right, bottom
};
constexpr uint16_t kTextStyleFirst = 12960;
constexpr uint8_t kFirstShadowStyle = 13;
constexpr int32_t kTwipsPerInch = 1440;
// In inches. 22 inches are 31680 twips, which still fits the int16_t of a margin; a limit above
// 22.75 would not.
constexpr double kLargestMargin = 22.0;

struct cSideBox {
    uint16_t id;
    uint8_t side;
};
constexpr cSideBox kSideBoxes[] = {{kLeft, cBorderSpec::kLeft},
                                   {kTop, cBorderSpec::kTop},
                                   {kRight, cBorderSpec::kRight},
                                   {kBottom, cBorderSpec::kBottom}};
struct cCorner {
    uint16_t id;
    uint8_t sides;
};
// A shadow's corner is stored as the two sides that meet there, so 12 is right and bottom
// together. CornerOf is the way back and must agree with this table.
constexpr cCorner kCorners[] = {{kTopLeft, 3}, {kTopRight, 6}, {kBottomLeft, 9}, {kBottomRight, 12}};

// Appends without clearing, so each list is filled once. A selection at or past the end of the
// list falls back to the first entry.
void Fill(cComboBox* box, const std::vector<std::string>& items, int32_t selection)
{
    if (!box)
        return;
    for (const std::string& item : items)
        box->AddString(item.c_str());
    box->SetCurSel(selection < box->GetCount() ? selection : 0);
}

void EnableControl(const cDialog& dialog, uint16_t id, bool enable)
{
    if (cView* item = dialog.FindItem(id))
        item->Enable(enable);
}

void ShowControl(const cDialog& dialog, uint16_t id, bool show)
{
    if (cView* item = dialog.FindItem(id))
        show ? item->Show() : item->Hide();
}

// The corner button a shadow's sides name.
uint16_t CornerOf(uint8_t sides)
{
    if (sides & cBorderSpec::kTop)
        return (sides & cBorderSpec::kRight) ? kTopRight : kTopLeft;
    // Without the top or left bit the answer is bottom right, so sides of 0 also land there, the
    // same corner Collect falls back to.
    return (sides & cBorderSpec::kLeft) ? kBottomLeft : kBottomRight;
}

// Four decimals give every twip back exactly; trailing zeros go.
std::string Inches(int16_t twips)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(twips) / kTwipsPerInch);
    // The decimal point stops the trimming, so 14400 twips become 10.0000, then "10." and then
    // "10", with the zero of the ten kept. 540 twips give 0.375.
    std::string inches = text;
    inches.erase(inches.find_last_not_of('0') + 1);
    if (inches.back() == '.')
        inches.pop_back();
    return inches;
}

// The preview's place in the dialog, in pixels, and its sample margins.
constexpr cRect kPreviewFrame{240, 150, 360, 252};
// In twips, left, top, right, bottom. At 96 pixels to the inch they are 36 and 24 pixels, which
// leaves 48 by 54 of the 120 by 102 frame for the object.
constexpr cMargins kPreviewMargins{540, 360, 540, 360};

}  // namespace

// The sample frame: the dialog's choices drawn into the pane, with the
// frame's edge dashed and the object's area dotted in red.
class cBorderPreview : public cPane {
public:
    // Keeps a reference to the dialog and asks it for its values at each drawing, so the dialog
    // must outlive the pane.
    cBorderPreview(cView* enclosure, const cBorderDialog& dialog, cOleHost& host, uint16_t owner)
        : cPane(enclosure, kPreviewFrame), dialog_(dialog), host_(host), owner_(owner)
    {
    }

    void Draw(cPort& port, const cRect& area) override
    {
        cPane::Draw(port, area);
        const cRect frame = cRect::FromSize(0, 0, kPreviewFrame.Width(), kPreviewFrame.Height());
        port.FillRect(frame, cColor(RGB(255, 255, 255)));
        const cFrameDrawing drawing{host_, owner_, 100, true, {cPort::PixelsPerInch(), cPort::PixelsPerInch()}};
        // Collect reads the controls as they stand now, so a change shows on the next repaint
        // without being stored in the frame's spec.
        DrawFrameBorder(port, drawing, dialog_.Collect(), frame, kPreviewMargins);
        // The two guide rectangles come after the border and need the hollow brush, or their
        // filling would cover what was just drawn.
        port.SetBrush(cBrush::Hollow());
        port.SetPen(cPen(1, cColor(RGB(255, 0, 0)), cColor(kColorTransparent), kPenDash));
        port.Rectangle(frame);
        port.SetPen(cPen(1, cColor(RGB(255, 0, 0)), cColor(kColorTransparent), kPenDot));
        // Uses the same margins, zoom and resolution as the border above; with different ones the
        // dotted line would no longer match the object's place in the plan.
        port.Rectangle(ObjectArea(frame, kPreviewMargins, 100, drawing.resolution));
    }

private:
    const cBorderDialog& dialog_;
    cOleHost& host_;
    uint16_t owner_;
};

cBorderDialog::cBorderDialog(cBorderSpec& spec, bool readOnly, cOleHost& host, uint16_t owner)
    : spec_(spec), readOnly_(readOnly), host_(host), owner_(owner)
{
}

bool cBorderDialog::Run()
{
    // The controls have to exist before Execute, which ends by reading them.
    Build();
    return Execute() == kOk;
}

void cBorderDialog::Build()
{
    BuildFromTemplate(DriverModule(), kBorderTemplate);
}

uint16_t cBorderDialog::Execute()
{
    const uint16_t result = cDialog::Execute();
    // The values are read after the base class has returned, so the controls must still be there.
    // Any other result leaves the caller's spec as it was.
    if (result == kOk)
        spec_ = Collect();
    return result;
}

void cBorderDialog::OnInitDialog()
{
    std::vector<std::string> locations, styles;
    // The position in a list is the stored value: location 0 is text 12945 and location 4 is text
    // 12949. The texts must therefore keep the order of the locations, and likewise for the styles
    // below.
    for (uint16_t i = 0; i < 5; ++i)
        locations.push_back(DriverText(static_cast<uint16_t>(kTextLocationFirst + i)).substr(0, 40));
    for (uint16_t i = 0; i < 16; ++i)
        styles.push_back(DriverText(static_cast<uint16_t>(kTextStyleFirst + i)));
    Fill(dynamic_cast<cComboBox*>(FindItem(kLocation)), locations, spec_.location);
    Fill(dynamic_cast<cComboBox*>(FindItem(kStyle)), styles, spec_.style);
    const std::vector<std::string> colours = host_.ColourNames(owner_);
    Fill(dynamic_cast<cComboBox*>(FindItem(kBorderColour)), colours, spec_.borderColour);
    Fill(dynamic_cast<cComboBox*>(FindItem(kPattern)), host_.PatternNames(owner_), spec_.pattern);
    Fill(dynamic_cast<cComboBox*>(FindItem(kPatternColour)), colours, spec_.patternColour);
    Fill(dynamic_cast<cComboBox*>(FindItem(kBackground)), colours, spec_.backgroundColour);
    // The meaning of sides depends on the style: separate lines below 13, one corner from 13 on.
    // Only the matching set of buttons is set here.
    if (spec_.style < kFirstShadowStyle) {
        for (const cSideBox& box : kSideBoxes)
            SetChecked(box.id, spec_.sides & box.side);
        SetChecked(kAll, spec_.sides == cBorderSpec::kAllSides);
    } else {
        SetChecked(CornerOf(spec_.sides), true);
    }
    // This and EnablePatternColours look at the lists' selections, not at spec_, so they have to
    // follow the Fill calls.
    ShowSidesOrCorners();
    EnableBorderColour(spec_.sides != 0 || spec_.style >= kFirstShadowStyle);
    EnablePatternColours();
    EnableControl(*this, kOk, !readOnly_);
    // Made last because its drawing calls Collect, which needs the lists filled and the buttons
    // set. Until then preview_ is null, which the handlers check before repainting.
    preview_ = new cBorderPreview(GetWindow()->GetClientView(), *this, host_, owner_);
}

uint16_t cBorderDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    const bool corner = command >= kTopLeft && command <= kBottomRight;
    // Checking All checks the four sides. Clearing it goes to the next branch, where All is worked
    // out again from the sides.
    if (command == kAll && IsChecked(kAll)) {
        for (const cSideBox& box : kSideBoxes)
            SetChecked(box.id, true);
        EnableBorderColour(true);
    } else if (command >= kAll && command <= kBottom) {
        const bool any = AnySide();
        bool all = true;
        for (const cSideBox& box : kSideBoxes)
            all = all && IsChecked(box.id);
        // All mirrors the four boxes: clearing one side clears All, and checking the last open
        // side sets it.
        SetChecked(kAll, any && all);
        EnableBorderColour(any || IsShadowStyle());
    } else if (!corner) {
        // Everything else, OK included, belongs to the base class and causes no repaint. A corner
        // button needs only the repaint below.
        return cDialog::DoCommand(command, source, value);
    }
    if (preview_)
        preview_->Invalidate();
    return 1;
}

void cBorderDialog::OnListNotify(cView* list)
{
    if (!list)
        return;
    if (list->GetId() == kStyle) {
        ShowSidesOrCorners();
        if (IsShadowStyle()) {
            bool cornerChosen = false;
            for (const cCorner& corner : kCorners)
                cornerChosen = cornerChosen || IsChecked(corner.id);
            // A shadow needs a corner. Bottom right is what Collect would assume anyway, so
            // checking it keeps the button and the preview in step.
            if (!cornerChosen)
                SetChecked(kBottomRight, true);
        }
        EnableBorderColour(IsShadowStyle() || AnySide());
    } else if (list->GetId() == kPattern) {
        EnablePatternColours();
    }
    if (preview_)
        preview_->Invalidate();
}

cBorderSpec cBorderDialog::Collect() const
{
    // Starts from the stored spec so that a field without a control here keeps its value. Each
    // value below is masked to 0 to 15.
    cBorderSpec spec = spec_;
    spec.borderColour = static_cast<uint8_t>(Selection(kBorderColour) & 15);
    spec.patternColour = static_cast<uint8_t>(Selection(kPatternColour) & 15);
    spec.backgroundColour = static_cast<uint8_t>(Selection(kBackground) & 15);
    spec.location = static_cast<uint8_t>(Selection(kLocation) & 15);
    spec.style = static_cast<uint8_t>(Selection(kStyle) & 15);
    spec.pattern = static_cast<uint8_t>(Selection(kPattern) & 15);
    // With pattern 0 the background list is disabled, so its selection is ignored and a fixed
    // colour index of 1 is stored.
    if (spec.pattern == 0)
        spec.backgroundColour = 1;
    spec.sides = 0;
    if (!IsShadowStyle()) {
        for (const cSideBox& box : kSideBoxes)
            if (IsChecked(box.id) || IsChecked(kAll))
                spec.sides |= box.side;
    } else {
        // Sides 12, bottom right, holds when no corner is checked. If several were, the last in
        // kCorners would win.
        spec.sides = 12;
        for (const cCorner& corner : kCorners)
            if (IsChecked(corner.id))
                spec.sides = corner.sides;
    }
    return spec;
}

bool cBorderDialog::IsShadowStyle() const
{
    return Selection(kStyle) >= kFirstShadowStyle;
}

bool cBorderDialog::AnySide() const
{
    for (const cSideBox& box : kSideBoxes)
        if (IsChecked(box.id))
            return true;
    return false;
}

void cBorderDialog::ShowSidesOrCorners()
{
    const bool shadow = IsShadowStyle();
    for (uint16_t id : {kAll, kLeft, kTop, kRight, kBottom})
        ShowControl(*this, id, !shadow);
    for (const cCorner& corner : kCorners)
        ShowControl(*this, corner.id, shadow);
}

void cBorderDialog::EnableBorderColour(bool enable)
{
    // Colour and location both describe the border, so they are enabled together and go grey when
    // no side is drawn.
    for (uint16_t id : {kBorderColour, kBorderColourLabel, kLocation, kLocationLabel})
        EnableControl(*this, id, enable);
}

void cBorderDialog::EnablePatternColours()
{
    // Pattern 0 disables both colours, 1 enables the background alone, and 2 or more enables the
    // pattern's colour as well.
    const int32_t pattern = Selection(kPattern);
    for (uint16_t id : {kBackground, kBackgroundLabel})
        EnableControl(*this, id, pattern > 0);
    for (uint16_t id : {kPatternColour, kPatternColourLabel})
        EnableControl(*this, id, pattern > 1);
}

void cBorderDialog::SetChecked(uint16_t id, bool checked)
{
    // The same call serves the side check boxes and the corner radio buttons, so both types are
    // tried. An id that is neither is ignored.
    if (auto* box = dynamic_cast<cCheckBox*>(FindItem(id)))
        box->SetCheck(checked);
    else if (auto* radio = dynamic_cast<cRadioButton*>(FindItem(id)))
        radio->SetCheck(checked);
}

bool cBorderDialog::IsChecked(uint16_t id) const
{
    if (const auto* box = dynamic_cast<const cCheckBox*>(FindItem(id)))
        return box->IsChecked();
    if (const auto* radio = dynamic_cast<const cRadioButton*>(FindItem(id)))
        return radio->IsChecked();
    return false;
}

int32_t cBorderDialog::Selection(uint16_t id) const
{
    const auto* box = dynamic_cast<const cComboBox*>(FindItem(id));
    // A negative index, as when nothing is selected, counts as entry 0, and so does a missing
    // list; callers can cast the result without a sign check.
    return box ? std::max(0, box->GetCurSel()) : 0;
}

cMarginsDialog::cMarginsDialog(cOleFrameRecord& record, bool readOnly) : record_(record), readOnly_(readOnly) {}

bool cMarginsDialog::Run()
{
    Build();
    return Execute() == kOk;
}

void cMarginsDialog::Build()
{
    BuildFromTemplate(DriverModule(), kMarginsTemplate);
}

void cMarginsDialog::OnInitDialog()
{
    // The order must match the fields from kMarginFirstField on and the array in DoCommand, or the
    // margins would change places.
    const int16_t margins[] = {record_.marginLeft, record_.marginTop, record_.marginRight, record_.marginBottom};
    for (uint16_t i = 0; i < 4; ++i)
        if (cView* field = FindItem(static_cast<uint16_t>(kMarginFirstField + i)))
            field->SetText(Inches(margins[i]).c_str());
    if (auto* fit = dynamic_cast<cCheckBox*>(FindItem(kFitBox)))
        fit->SetCheck((record_.frameFlags & kFrameFit) != 0);
    EnableControl(*this, kOk, !readOnly_);
}

uint16_t cMarginsDialog::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kOk) {
        int16_t* margins[] = {&record_.marginLeft, &record_.marginTop, &record_.marginRight, &record_.marginBottom};
        // All four fields are parsed into typed before any is stored, so a bad third field leaves
        // the first two margins of the record unchanged too.
        int16_t typed[4] = {};
        for (uint16_t i = 0; i < 4; ++i) {
            cString text;
            if (cView* field = FindItem(static_cast<uint16_t>(kMarginFirstField + i)))
                field->GetText(text);
            if (!ParseMargin(text.Text(), typed[i])) {
                // The focus goes to the refused field, and returning here keeps OK from reaching
                // the base class.
                FocusItem(static_cast<uint16_t>(kMarginFirstField + i));
                return 1;
            }
        }
        for (uint16_t i = 0; i < 4; ++i)
            *margins[i] = typed[i];
        const auto* fit = dynamic_cast<const cCheckBox*>(FindItem(kFitBox));
        // Replaces the fit bit alone; the other frame flags pass through.
        record_.frameFlags = static_cast<uint16_t>((record_.frameFlags & ~kFrameFit) |
                                                   (fit && fit->IsChecked() ? kFrameFit : 0));
    }
    return cDialog::DoCommand(command, source, value);
}

bool cMarginsDialog::ParseMargin(const std::string& text, int16_t& twips)
{
    char* end = nullptr;
    const double inches = std::strtod(text.c_str(), &end);
    while (end && *end == ' ')
        ++end;
    // Only spaces may follow the number, so "1.5 " passes and "1.5in" does not. The negated
    // comparison also refuses a NaN, which strtod can return and a plain test for below zero would
    // let through.
    if (text.empty() || !end || *end || !(inches >= 0) || inches > kLargestMargin)
        return false;
    // Rounds to the nearest twip, because four decimals are rarely a whole number of them: 0.0007
    // inches are 1.008 twips and become 1.
    twips = static_cast<int16_t>(std::lround(inches * kTwipsPerInch));
    return true;
}
