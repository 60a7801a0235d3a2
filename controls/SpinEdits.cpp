// The spin edits: the button glued to the field, and each kind's steps,
// checks, corrections and accepted characters.
#include "controls/SpinEdits.h"

#include "core/Length.h"
#include "platform/ksscl/Application.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/kssclutl/String.h"
#include "platform/ksutil/Text.h"
#include "platform/win/Constants.h"
#include "platform/win/Metrics.h"

#include <algorithm>

namespace {

// Joins a text field to a spin button and turns its presses into changes of the text. The text is
// the only store of the value: it is parsed at each read and written back formatted, while the
// members hold just bounds, step and format words. A step checks the text, writes a bounded new
// value or corrects a bad one, and then notifies; Enter and leaving the field use the same check
// and correction. The base constructor creates the button, and the integer and real kinds place it
// from their own constructors. The length kind overrides reading and writing, so the real kind's
// stepping serves it too.
constexpr uint32_t kStepWord = 1;  // the word a step's notice goes with
constexpr uint16_t kTab = '\t';
constexpr uint16_t kBackspace = 8;
constexpr uint16_t kEnter = '\r';
// The real kinds take the characters of a real number and letters (a
// unit's name).
constexpr uint32_t kRealCharacters = kCharReal | kCharLetter;
// The length kind's text: at least two decimals, at most five.
constexpr int16_t kLengthLeastDecimals = 2;
constexpr int16_t kLengthMostDecimals = 5;
// An eighth needs three decimals, which the limits above leave room for: 1 stepped up is 1.125.
constexpr double kInchStep = 0.125;
constexpr double kMetricStep = 0.1;

int16_t TemplateShort(const cTemplateItem& item, size_t offset)
{
    // The cast restores the sign of a template word, so 0xFFFF becomes -1 and negative bounds
    // work.
    return int16_t(item.Word(offset));
}

cString IntegerText(int32_t value)
{
    cString text;
    text.FormatLong(value);
    return text;
}

}  // namespace

// ---- The base -----------------------------------------------------------------------

cSpinEditControl::cSpinEditControl(cView* enclosure, const cTemplateItem& item) : cEditField(enclosure, item)
{
    BuildSpinButton(item.Word(TemplateItemOffset::kSpinPicture));
}

cSpinEditControl::cSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cEditField(enclosure, frame, id, ES_AUTOHSCROLL)
{
    BuildSpinButton(picture);
}

cSpinEditControl::~cSpinEditControl()
{
    // The enclosure owns the button, which can therefore outlive this field; without this call a
    // press or a running repeat would step a destroyed edit. spin_ is null when the button went
    // first.
    if (spin_)
        spin_->ForgetClient();
}

// The button starts at the field's right edge and sizes itself to its
// picture.
void cSpinEditControl::BuildSpinButton(uint16_t picture)
{
    const cRect frame = GetFrame();
    // The button's constructor already calls back into this object with its frame, before spin_ is
    // assigned. That works because SetSpinButtonRect only stores the rectangle, whose width
    // PlaceSpinButton needs later.
    spin_ = new cSpinButton(GetEnclosure(), cRect{frame.right, frame.top, frame.right, frame.bottom}, this, picture);
}

void cSpinEditControl::PlaceSpinButton()
{
    if (!spin_)
        return;
    // The width comes off the field's present frame, so each call narrows the field again; call it
    // once for each full-width frame. With a field from 0 to 100, a 16 wide button and a border of
    // 1, the field ends at 84 and the button spans 83 to 99.
    cRect field = GetFrame();
    const int32_t width = spinRect_.Width();
    field.right -= width;
    SetFrame(field, true);
    const int32_t left = field.right - GetSystemMetrics(SM_CXBORDER);
    spin_->SetFrame(cRect{left, field.top, left + width, field.bottom}, true);
}

void cSpinEditControl::FocusAtEnd()
{
    Activate();
    const int32_t end = GetTextLength();
    SetSel(end, end);
}

void cSpinEditControl::NotifyStep()
{
    DoCommand(GetCommand(), this, kStepWord);
}

void cSpinEditControl::SetTextAtEnd(const cString& text)
{
    SetText(text);
    const int32_t end = GetTextLength();
    SetSel(end, end);
}

// Returns 1 when the character is used up here and 0 when the field may have it. Tab is swallowed
// without the bell.
uint16_t cSpinEditControl::FilterChar(uint16_t character, uint16_t, uint16_t, uint32_t accepted)
{
    if (character == kTab)
        return 1;
    if (character == kBackspace || character == kEnter)
        return 0;
    // The range test must come before the cast: 0x141 cut to a byte would be 0x41 and pass as the
    // letter A.
    if (character < 0x100 && UtilIsCharClass(uint8_t(character), accepted))
        return 0;
    MessageBeep(0);
    return 1;
}

// ---- The integer kind ---------------------------------------------------------------

cShortSpinEditControl::cShortSpinEditControl(cView* enclosure, const cTemplateItem& item)
    : cSpinEditControl(enclosure, item),
      minimum_(TemplateShort(item, TemplateItemOffset::kMinimum)),
      maximum_(TemplateShort(item, TemplateItemOffset::kMaximum)),
      step_(TemplateShort(item, TemplateItemOffset::kStep))
{
    // Placed here and not in the base constructor, where a virtual call would not yet reach an
    // override of this class.
    LayoutSpinButton();
}

cShortSpinEditControl::cShortSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, int16_t minimum,
                                             int16_t maximum, int16_t step, uint16_t picture)
    : cSpinEditControl(enclosure, frame, id, picture), minimum_(minimum), maximum_(maximum), step_(step)
{
    LayoutSpinButton();
}

cShortSpinEditControl::cShortSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cShortSpinEditControl(enclosure, frame, id, 0, 0, 0, picture)
{
}

void cShortSpinEditControl::SetRange(int16_t minimum, int16_t maximum, int16_t step)
{
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
}

void cShortSpinEditControl::GetRange(int16_t& minimum, int16_t& maximum, int16_t& step) const
{
    minimum = minimum_;
    maximum = maximum_;
    step = step_;
}

int16_t cShortSpinEditControl::GetValue() const
{
    cString text;
    GetText(text);
    return text.ToInt();
}

bool cShortSpinEditControl::IsInteger() const
{
    cString text;
    GetText(text);
    return text.IsWholeNumber();
}

bool cShortSpinEditControl::IsValid() const
{
    // An empty text is invalid here, though the real kind accepts one.
    if (IsEmpty() || !IsInteger())
        return false;
    const int16_t value = GetValue();
    return minimum_ <= value && value <= maximum_;
}

// Expects a text that IsValid has refused. A whole number not below the minimum must then be above
// the maximum, so one comparison picks the bound. With 1 to 10, 25 becomes 10, while 0, an empty
// text and letters become 1. Called on a valid 5 it would write 10.
void cShortSpinEditControl::CorrectValue()
{
    const bool number = !IsEmpty() && IsInteger();
    const int16_t value = number && GetValue() >= minimum_ ? maximum_ : minimum_;
    SetTextAtEnd(IntegerText(value));
}

// A step never passes the bound it moves toward.
void cShortSpinEditControl::Step(int32_t by)
{
    if (IsEmpty())
        return;
    if (IsValid()) {
        // The sum is made in 32 bits so that it cannot wrap before it is limited: 32760 + 10 is
        // 32770, held to a maximum of 32767.
        const int32_t value = GetValue();
        if (by > 0 && value < maximum_)
            SetText(IntegerText(std::min<int32_t>(value + by, maximum_)));
        else if (by < 0 && value > minimum_)
            SetText(IntegerText(std::max<int32_t>(value + by, minimum_)));
    } else {
        // The correction takes the place of the step: with 1 to 10, a 25 stepped down becomes 10,
        // not 9.
        CorrectValue();
    }
    // Sent after the text is written, so a listener reads the new value. It is sent even at a
    // bound, where the text did not change.
    NotifyStep();
}

void cShortSpinEditControl::StepUp()
{
    Step(step_);
}

void cShortSpinEditControl::StepDown()
{
    Step(-int32_t(step_));
}

uint16_t cShortSpinEditControl::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Corrected before the filter lets Enter through, so whatever handles Enter next finds a valid
    // text.
    if (character == kEnter && !IsValid())
        CorrectValue();
    return FilterChar(character, repeat, flags, kCharInteger);
}

uint16_t cShortSpinEditControl::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_RETURN && !IsValid())
        CorrectValue();
    return cSpinEditControl::HandleKey(virtualKey, flags);
}

uint16_t cShortSpinEditControl::CanLoseFocus()
{
    // When the base refuses, the focus stays and the text is left as typed.
    if (!cSpinEditControl::CanLoseFocus())
        return 0;
    if (!IsValid())
        CorrectValue();
    return 1;
}

// ---- The real kind ---------------------------------------------------------------------

cDoubleSpinEditControl::cDoubleSpinEditControl(cView* enclosure, const cTemplateItem& item)
    : cSpinEditControl(enclosure, item),
      format1_(TemplateShort(item, TemplateItemOffset::kFormat1)),
      format2_(TemplateShort(item, TemplateItemOffset::kFormat2))
{
    // The template supplies only the format words. Both bounds are still 0 after construction, so
    // 0 is the only valid number until a range is set.
    LayoutSpinButton();
}

cDoubleSpinEditControl::cDoubleSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cSpinEditControl(enclosure, frame, id, picture)
{
    LayoutSpinButton();
}

void cDoubleSpinEditControl::GetRange(double& minimum, double& maximum, double& step) const
{
    minimum = minimum_;
    maximum = maximum_;
    step = step_;
}

void cDoubleSpinEditControl::SetRange(double minimum, double maximum, double step)
{
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
}

void cDoubleSpinEditControl::GetFormat(int16_t& word1, int16_t& word2) const
{
    word1 = format1_;
    word2 = format2_;
}

void cDoubleSpinEditControl::SetFormat(int16_t word1, int16_t word2)
{
    format1_ = word1;
    format2_ = word2;
}

// On failure value is left untouched, and callers rely on it: GetValue presets 0 and the length
// kind's CanLoseFocus presets the minimum. Being virtual, it lets the length kind strip a unit's
// name for all the checks and steps here.
bool cDoubleSpinEditControl::ReadNumber(const cString& text, double& value) const
{
    if (!text.IsNumeric())
        return false;
    value = text.ToReal();
    return true;
}

double cDoubleSpinEditControl::GetValue() const
{
    cString text;
    GetText(text);
    double value = 0.0;
    ReadNumber(text, value);
    return value;
}

void cDoubleSpinEditControl::SetValue(double value)
{
    cString text;
    text.FormatReal(value, 0, 1, 0, 0, format1_, format2_, -1);
    SetText(text);
}

bool cDoubleSpinEditControl::IsValid() const
{
    cString text;
    GetText(text);
    if (text.Length() == 0)
        return true;
    double value = 0.0;
    if (!ReadNumber(text, value))
        return false;
    return minimum_ <= value && value <= maximum_;
}

void cDoubleSpinEditControl::CorrectValue()
{
    cString text;
    GetText(text);
    if (text.Length() == 0)
        return;
    double value = 0.0;
    // Text that is no number only rings the bell and stays as it is, unlike in the integer kind,
    // which replaces it with the minimum.
    if (!ReadNumber(text, value))
        MessageBeep(0);
    else
        SetValue(value < minimum_ ? minimum_ : maximum_);
    const int32_t end = GetTextLength();
    SetSel(end, end);
}

// A value beyond a bound (or not comparable with it) stops at the bound.
void cDoubleSpinEditControl::StepUp()
{
    if (IsEmpty())
        return;
    if (IsValid()) {
        const double next = GetValue() + step_;
        // From 9.5 with step 1 and maximum 10, next is 10.5 and the text becomes 10. SetValue is
        // virtual, so a length also gets its unit's name back.
        SetValue(next <= maximum_ ? next : maximum_);
    } else {
        CorrectValue();
    }
    NotifyStep();
}

void cDoubleSpinEditControl::StepDown()
{
    if (IsEmpty())
        return;
    if (IsValid()) {
        const double next = GetValue() - step_;
        SetValue(next >= minimum_ ? next : minimum_);
    } else {
        CorrectValue();
    }
    NotifyStep();
}

uint16_t cDoubleSpinEditControl::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    if (character == kEnter && !IsValid())
        CorrectValue();
    return FilterChar(character, repeat, flags, kRealCharacters);
}

uint16_t cDoubleSpinEditControl::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_RETURN && !IsValid())
        CorrectValue();
    return cSpinEditControl::HandleKey(virtualKey, flags);
}

uint16_t cDoubleSpinEditControl::CanLoseFocus()
{
    // The correction comes first, so the base answers for the corrected text, and the correction
    // stands even if the base refuses.
    if (!IsValid())
        CorrectValue();
    return cSpinEditControl::CanLoseFocus();
}

// ---- The length kind -------------------------------------------------------------------

cLengthSpinEditControl::cLengthSpinEditControl(cView* enclosure, const cTemplateItem& item)
    : cDoubleSpinEditControl(enclosure, item)
{
    SetUnitStep();
}

cLengthSpinEditControl::cLengthSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture)
    : cDoubleSpinEditControl(enclosure, frame, id, picture)
{
    SetUnitStep();
}

void cLengthSpinEditControl::SetUnitStep()
{
    // Runs only from the constructors, so a later change of the current unit does not alter the
    // step. It replaces the real kind's initial 1.
    SetStep(GetCurrentUnit() == kUnitInch ? kInchStep : kMetricStep);
}

void cLengthSpinEditControl::SetValue(double value)
{
    cString text;
    FormatNumberInCurrentUnit(value, text, true, kLengthLeastDecimals, kLengthMostDecimals);
    SetText(text);
}

// Learns the unit's name by writing zero with and without it: whatever the first text has beyond
// the length of the second is the name with its separator. If these were "0 mm" and "0", the name
// would be " mm" and "12.5 mm" would be read as 12.5. A text without that exact ending is passed
// on whole.
bool cLengthSpinEditControl::ReadNumber(const cString& text, double& value) const
{
    cString named, plain;
    FormatNumberInCurrentUnit(0.0, named, true, 0, 0);
    FormatNumberInCurrentUnit(0.0, plain, false, 0, 0);
    const std::string unitName = named.Bytes().substr(size_t(plain.Length()));
    std::string number = text.Bytes();
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the name.
    if (number.size() >= unitName.size() && number.compare(number.size() - unitName.size(), unitName.size(), unitName) == 0)
        number.resize(number.size() - unitName.size());
    return cDoubleSpinEditControl::ReadNumber(cString(number), value);
}

uint16_t cLengthSpinEditControl::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Turned away before the real kind's filter, so it stays out whatever that filter accepts.
    if (character == '"') {
        MessageBeep(0);
        return 1;
    }
    return cDoubleSpinEditControl::HandleChar(character, repeat, flags);
}

uint16_t cLengthSpinEditControl::CanLoseFocus()
{
    const uint16_t answer = cDoubleSpinEditControl::CanLoseFocus();
    cString text;
    GetText(text);
    double value = GetMinimum();
    // An empty text skips the reading and keeps the preset minimum. ParseNumber gets only text
    // that ReadNumber could not take.
    if (text.Length() != 0 && !ReadNumber(text, value))
        value = ParseNumber(text);
    // Written even when the text was already valid or the answer is 0, so a typed 3 gains its two
    // decimals and the unit's name.
    SetValue(value);
    return answer;
}
