// Buttons: push buttons, check boxes and radio buttons. Each sends its
// command to its director when the user presses it; a push button without
// a command tells the director instead (OnItemEvent). Radio buttons belong
// to a button group, which keeps one of them selected.
#pragma once

#include "platform/ksscl/Control.h"

#include <cstdint>

class cButtonGroup;

class cPushButton : public cControl {
public:
    cPushButton(cView* enclosure, const cTemplateItem& item);
    cPushButton(cView* enclosure, const cRect& frame, uint16_t id, const char* text, bool isDefault = false);

    KS_CLASS_IDENTITY(cPushButton, cControl)

    bool IsDefault() const;
    void SetDefault(bool isDefault);
    // Presses the button as the user would.
    void Press();
    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;

private:
    void Build(const cString& text, bool isDefault);
};

// What a check box shows; only three-state boxes show kIndeterminate.
enum class cCheckState : uint16_t { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };

class cCheckBox : public cControl {
public:
    cCheckBox(cView* enclosure, const cTemplateItem& item);
    cCheckBox(cView* enclosure, const cRect& frame, uint16_t id, const char* text);

    KS_CLASS_IDENTITY(cCheckBox, cControl)

    cCheckState GetCheck() const;
    void SetCheck(cCheckState state);
    void SetCheck(bool checked) { SetCheck(checked ? cCheckState::kChecked : cCheckState::kUnchecked); }
    bool IsChecked() const { return GetCheck() == cCheckState::kChecked; }
    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;

private:
    void Build(const cString& text, bool threeState);
};

class cRadioButton : public cControl {
public:
    cRadioButton(cView* enclosure, const cTemplateItem& item);
    cRadioButton(cView* enclosure, const cRect& frame, uint16_t id, const char* text);
    ~cRadioButton() override;

    KS_CLASS_IDENTITY(cRadioButton, cControl)

    bool IsChecked() const;
    // Checks or clears the button alone; use the group's SelectButton to
    // select it as the user would.
    void SetCheck(bool checked);
    cButtonGroup* GetGroup() const { return group_; }
    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;

private:
    friend class cButtonGroup;
    void Build(const cString& text);
    // From the group: the user clicked, or the group selected it by code.
    void Selected();

    cButtonGroup* group_ = nullptr;
};
