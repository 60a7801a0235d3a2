/*
 * Runs dialogs modally and reads and sets their controls by id. Each accessor looks its control up
 * afresh and casts it to the kind it needs, so an id that is missing or of another kind gives a
 * neutral answer or does nothing. Template controls and list texts both come from the
 * application's resource module, and the controls must be built before the accessors can find
 * them. Execute places the window and then hands over to the framework's modal loop, while Run
 * adds fetching the result.
 */
#include "core/BaseDialog.h"

#include "core/AppServices.h"
#include "platform/ksscl/Button.h"
#include "platform/ksscl/ButtonGroup.h"
#include "platform/ksscl/ListBox.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/String.h"
#include "platform/win/Constants.h"
#include "platform/win/Cursor.h"
#include "platform/win/Metrics.h"

#include <cstdint>
#include <string>

namespace {

// Accepts either a radio button, answering its group, or the group itself. A null item fails both
// casts and gives null, so callers need not test the lookup first.
cButtonGroup* GroupOf(cView* item)
{
    if (auto* radio = dynamic_cast<cRadioButton*>(item))
        return radio->GetGroup();
    return dynamic_cast<cButtonGroup*>(item);
}

// A null item, or one that is neither kind, is left alone.
void SetChecked(cView* item, bool checked)
{
    if (auto* box = dynamic_cast<cCheckBox*>(item))
        box->SetCheck(checked);
    else if (auto* radio = dynamic_cast<cRadioButton*>(item))
        radio->SetCheck(checked);
}

}  // namespace

// Only the frame's size counts; its old position is dropped. A frame higher than the screen gets a
// negative top.
cRect CentredFrame(const cRect& frame, int32_t screenWidth, int32_t screenHeight)
{
    const int32_t width = frame.Width();
    const int32_t height = frame.Height();
    // A 200 by 100 frame on a 1000 by 700 screen gets left 500 - 100 = 400 and top 600 / 3 = 200.
    return cRect::FromSize(screenWidth / 2 - width / 2, (screenHeight - height) / 3, width, height);
}

cBaseDialog::cBaseDialog(cWindow* parent, uint16_t centre) : cDialog(parent), centre_(centre) {}

cBaseDialog::~cBaseDialog() = default;

uint16_t cBaseDialog::Execute()
{
    // The cursor stays hidden while the dialog runs.
    const cReplacement<HCURSOR> hidden(SetCursor, 0);
    // Must come before the modal run, which returns only once the dialog has closed.
    CentreOnScreen();
    return cDialog::Execute();
}

void cBaseDialog::CentreOnScreen()
{
    if (!centre_)
        return;
    cWindow* window = GetWindow();
    window->SetFrame(CentredFrame(window->GetFrame(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                     false);
}

void cBaseDialog::LoadTemplate(uint16_t number)
{
    BuildFromTemplate(GetAppResourceModule(), number);
}

void cBaseDialog::FillListFromGroup(uint16_t listId, int16_t group, uint16_t first)
{
    cListBox* list = FindListItem(listId);
    if (!list)
        return;
    // The old entries go even when there is no module to load new ones from.
    list->ResetContent();
    const cModule* module = GetAppResourceModule();
    std::string text;
    // Numbers must be consecutive: with texts 1, 2 and 4 present and first = 1, the list gets only
    // 1 and 2.
    for (uint16_t number = first; module && module->FindString(group, number, text); ++number)
        list->AddString(text.c_str());
}

uint16_t cBaseDialog::Run()
{
    // Execute is virtual, so a derived dialog's own version runs here; its return value is dropped
    // in favour of GetResult.
    Execute();
    return GetResult();
}

void cBaseDialog::SelectRadioButton(uint16_t id)
{
    auto* radio = dynamic_cast<cRadioButton*>(FindItem(id));
    // Selection goes through the group rather than the button's own SetCheck, which is what
    // CheckItem calls. A button without a group is ignored.
    if (radio && radio->GetGroup())
        radio->GetGroup()->SelectButton(radio);
}

uint16_t cBaseDialog::GetSelectedRadio(uint16_t groupId)
{
    const cButtonGroup* group = GroupOf(FindItem(groupId));
    return group ? group->GetSelectedId() : 0;
}

uint16_t cBaseDialog::IsItemChecked(uint16_t id)
{
    cView* item = FindItem(id);
    // A check box's value is passed on as it is, while a radio button is reduced to 0 or 1.
    if (const auto* box = dynamic_cast<cCheckBox*>(item))
        return uint16_t(box->GetCheck());
    if (const auto* radio = dynamic_cast<cRadioButton*>(item))
        return radio->IsChecked() ? 1 : 0;
    return 0;
}

void cBaseDialog::CheckItem(uint16_t id)
{
    SetChecked(FindItem(id), true);
}

void cBaseDialog::UncheckItem(uint16_t id)
{
    SetChecked(FindItem(id), false);
}

void cBaseDialog::SetItemCheck(uint16_t id, uint16_t flag)
{
    if (flag)
        CheckItem(id);
    else
        UncheckItem(id);
}

void cBaseDialog::GetItemText(uint16_t id, cString& text)
{
    if (const cView* item = FindItem(id))
        item->GetText(text);
    else
        text.Clear();
}

void cBaseDialog::SetItemText(uint16_t id, const char* text)
{
    if (cView* item = FindItem(id))
        item->SetText(text);
}

int16_t cBaseDialog::GetItemInt(uint16_t id, bool* isNumber)
{
    cLongString text;
    GetItemText(id, text);
    if (isNumber) {
        // The range is tested on the 32-bit value: "40000" exceeds 32767 and is refused, and
        // "12ab" is refused as not whole although 12 is still returned.
        const int32_t value = text.ToLong();
        *isNumber = text.IsWholeNumber() && value >= INT16_MIN && value <= INT16_MAX;
    }
    return text.ToInt();
}

void cBaseDialog::SetItemInt(uint16_t id, int16_t value)
{
    cShortString text;
    text.FormatInt(value);
    SetItemText(id, text.Text());
}
