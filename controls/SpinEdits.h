// Spin edits: edit fields with a spin button glued to their right side.
// Typing edits the value; the button's upper half steps it up, the lower
// half down. Every step tells the director (the control's own command, the
// control as source, word 1).
//
//   cSpinEditControl        no value of its own: a step only tells
//   cShortSpinEditControl   a 16-bit integer in [minimum, maximum], shown as
//                           decimal; min=, max= and step= in a template
//   cDoubleSpinEditControl  a real in [minimum, maximum] (0, 0 and step 1 at
//                           first), shown with its two format words (the
//                           least and most decimals; format1= and format2=)
//   cLengthSpinEditControl  a real length in the current unit, shown with
//                           the unit's name; it steps by 0.125 in inches,
//                           else by 0.1
//
// A value out of range or not a number is corrected (held to the nearer
// bound, or the minimum for no number) when the user presses Enter, steps
// it or leaves the field; characters that cannot be part of a value ring
// the bell and are dropped. An empty integer field neither steps nor
// tells; an empty real field is valid.
//
// The integer kind holds a step at its bound: 9 stepped up by 5 with
// maximum 10 gives 10.
//
// In a template, spinPicture= names the button's picture (four images).
#pragma once

#include "controls/SpinButton.h"
#include "platform/ksscl/EditField.h"

#include <cstdint>

class cSpinEditControl : public cEditField, public cSpinClient {
public:
    cSpinEditControl(cView* enclosure, const cTemplateItem& item);
    cSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);
    ~cSpinEditControl() override;

    KS_CLASS_IDENTITY(cSpinEditControl, cEditField)

    virtual void LayoutSpinButton() { PlaceSpinButton(); }
    cSpinButton* GetSpinButton() const { return spin_; }
    const cRect& GetSpinButtonRect() const { return spinRect_; }

    // cSpinClient.
    void StepUp() override { NotifyStep(); }
    void StepDown() override { NotifyStep(); }
    // The field gives the button's width up on its right; the button
    // overlaps the field by the border width.
    void PlaceSpinButton() override;
    void FocusAtEnd() override;
    void SetSpinButtonRect(const cRect& rect) override { spinRect_ = rect; }
    void ForgetSpinButton() override { spin_ = nullptr; }

protected:
    void NotifyStep();
    // Sets the text with the caret after it.
    void SetTextAtEnd(const cString& text);
    bool IsEmpty() const { return GetTextLength() == 0; }
    // The character class a value's characters belong to; Backspace and
    // the class reach the field, anything else rings the bell.
    uint16_t FilterChar(uint16_t character, uint16_t repeat, uint16_t flags, uint32_t accepted);

private:
    void BuildSpinButton(uint16_t picture);

    cSpinButton* spin_ = nullptr;  // a view of the enclosure, which deletes it
    cRect spinRect_;
};

class cShortSpinEditControl : public cSpinEditControl {
public:
    cShortSpinEditControl(cView* enclosure, const cTemplateItem& item);
    cShortSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, int16_t minimum, int16_t maximum,
                          int16_t step, uint16_t picture);
    cShortSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);

    KS_CLASS_IDENTITY(cShortSpinEditControl, cSpinEditControl)

    void StepUp() override;
    void StepDown() override;
    virtual bool IsValid() const;
    virtual void CorrectValue();
    void SetMinimum(int16_t minimum) { minimum_ = minimum; }
    void SetMaximum(int16_t maximum) { maximum_ = maximum; }
    void SetRange(int16_t minimum, int16_t maximum, int16_t step);
    void SetStep(int16_t step) { step_ = step; }
    void GetRange(int16_t& minimum, int16_t& maximum, int16_t& step) const;
    // The integer the text begins with.
    int16_t GetValue() const;

    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t CanLoseFocus() override;

private:
    void Step(int32_t by);
    bool IsInteger() const;

    int16_t minimum_ = 0;
    int16_t maximum_ = 0;
    int16_t step_ = 0;
};

class cDoubleSpinEditControl : public cSpinEditControl {
public:
    cDoubleSpinEditControl(cView* enclosure, const cTemplateItem& item);
    cDoubleSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);

    KS_CLASS_IDENTITY(cDoubleSpinEditControl, cSpinEditControl)

    void StepUp() override;
    void StepDown() override;
    virtual bool IsValid() const;
    virtual void CorrectValue();
    double GetMinimum() const { return minimum_; }
    double GetMaximum() const { return maximum_; }
    double GetStep() const { return step_; }
    void GetRange(double& minimum, double& maximum, double& step) const;
    // The number the text holds (0 for none).
    double GetValue() const;
    virtual void SetValue(double value);
    void SetMinimum(double minimum) { minimum_ = minimum; }
    void SetMaximum(double maximum) { maximum_ = maximum; }
    void SetRange(double minimum, double maximum, double step);
    void SetStep(double step) { step_ = step; }
    void GetFormat(int16_t& word1, int16_t& word2) const;
    void SetFormat(int16_t word1, int16_t word2);

    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    uint16_t HandleKey(uint16_t virtualKey, uint16_t flags) override;
    uint16_t CanLoseFocus() override;

protected:
    // The number the text holds, false when it holds none.
    virtual bool ReadNumber(const cString& text, double& value) const;

private:
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double step_ = 1.0;
    int16_t format1_ = 0;
    int16_t format2_ = 0;
};

class cLengthSpinEditControl : public cDoubleSpinEditControl {
public:
    cLengthSpinEditControl(cView* enclosure, const cTemplateItem& item);
    cLengthSpinEditControl(cView* enclosure, const cRect& frame, uint16_t id, uint16_t picture);

    KS_CLASS_IDENTITY(cLengthSpinEditControl, cDoubleSpinEditControl)

    void SetValue(double value) override;
    uint16_t HandleChar(uint16_t character, uint16_t repeat, uint16_t flags) override;
    // After the real kind's check, the text is written again in its
    // canonical form (the minimum when it is empty).
    uint16_t CanLoseFocus() override;

protected:
    // The number before the current unit's name, if the text ends in it.
    bool ReadNumber(const cString& text, double& value) const override;

private:
    void SetUnitStep();
};
