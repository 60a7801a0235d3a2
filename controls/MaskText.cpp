// The masked edit field: keys, characters and clicks through the input
// template, and the texts it shows and stores.
#include "controls/MaskText.h"

#include "core/AppServices.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

namespace {

// A stored text of this length or more is never taken apart by the template.
constexpr int32_t kExtractLimit = 65;

}  // namespace

cMeridianMaskText::cMeridianMaskText(cView* owner, const cRect& frame, uint16_t id, uint32_t style)
    : cFieldEditBase(owner, frame, id, style), template_(GetAppResourceModule())
{
}

cMeridianMaskText::cMeridianMaskText(cView* owner, const cRect& frame, uint16_t id, uint32_t style,
                                     int32_t maxWidth, int32_t maxHeight)
    : cFieldEditBase(owner, frame, id, style, maxWidth, maxHeight), template_(GetAppResourceModule())
{
}

cMeridianMaskText::cMeridianMaskText(cView* owner, const cTemplateItem& item)
    : cFieldEditBase(owner, item), template_(GetAppResourceModule())
{
}

void cMeridianMaskText::SetInputTemplate(const char* text)
{
    if (!text || !*text) {
        SwitchTemplateOff();
        return;
    }
    noTemplate_ = false;
    SetTextValidated(true);
    template_.SetTemplate(text);
}

void cMeridianMaskText::SwitchTemplateOff()
{
    noTemplate_ = true;
    SetTextValidated(false);
}

void cMeridianMaskText::SetText(const char* text)
{
    if (noTemplate_) {
        cFieldEditBase::SetText(text);
        return;
    }
    template_.SetEntered(text ? text : "");
    if (!template_.Fits()) {
        SwitchTemplateOff();
        cFieldEditBase::SetText(text);
        return;
    }
    template_.Reformat();
    ShowDisplayText();
}

// With the template on, the undo keeps the whole text as it was.
void cMeridianMaskText::SetTextKeepUndo(const char* text, bool keepUndo)
{
    if (keepUndo)
        SaveUndoState();
    cFieldEditBase::SetTextKeepUndo(text, keepUndo);
}

void cMeridianMaskText::GetText(cString& text) const
{
    if (noTemplate_)
        cFieldEditBase::GetText(text);
    else
        text = cString(template_.GetDisplay());
}

void cMeridianMaskText::GetFieldText(cString& text) const
{
    if (!noTemplate_) {
        text = template_.GetEntered().empty() ? cString() : cString(template_.GetDisplay());
        return;
    }
    cFieldEditBase::GetText(text);
    if (template_.GetTemplate().empty() || text.IsEmpty() || text.Length() >= kExtractLimit)
        return;
    std::string entered;
    template_.ExtractEntered(entered, text.Bytes());
    text = cString(entered);
}

void cMeridianMaskText::ShowDisplayText()
{
    if (noTemplate_)
        return;
    cFieldEditBase::SetText(template_.GetDisplay().c_str());
    PlaceCaret();
}

// Straight in the edit window: the undo group stays as it is.
void cMeridianMaskText::PlaceCaret()
{
    const int32_t at = std::max<int32_t>(0, template_.GetCaretColumn() - 1);
    SetSel(at, at);
}

void cMeridianMaskText::ShowTemplateResult()
{
    if (template_.HasError()) {
        template_.ClearError();
        MessageBeep();
    }
    cFieldEditBase::SetText(template_.GetDisplay().c_str());
    SetModify(true);
    PlaceCaret();
}

void cMeridianMaskText::Command(uint16_t code)
{
    template_.HandleKey(code);
    PlaceCaret();
}

// The entered characters at the input positions inside the selection go:
// as many as the selection covers, from the first position at or after its
// start (a selection that ends on a literal takes nothing after it).
void cMeridianMaskText::DeleteSelection()
{
    SaveUndoState();
    int32_t start = 0, end = 0;
    GetSel(start, end);
    const int32_t covered = template_.InputPositionsBefore(end) - template_.InputPositionsBefore(start);
    template_.SetTargetColumn(uint16_t(start));
    template_.HandleKey(cInputTemplate::kGoToColumn);
    for (int32_t i = 0; i < covered; ++i)
        template_.HandleKey(cInputTemplate::kDelete);
}

void cMeridianMaskText::Cut()
{
    if (noTemplate_) {
        cFieldEditBase::Cut();
        return;
    }
    Copy();
    Clear();
}

void cMeridianMaskText::Clear()
{
    if (noTemplate_) {
        cFieldEditBase::Clear();
        return;
    }
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start == end)
        return;
    DeleteSelection();
    ShowTemplateResult();
}

uint16_t cMeridianMaskText::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (noTemplate_)
        return cFieldEditBase::HandleKey(virtualKey, flags);
    const bool shift = flags & kKeyShift;
    switch (virtualKey) {
    case VK_HOME:
    case VK_END:
        if (shift)
            break;
        Command(virtualKey == VK_HOME ? cInputTemplate::kFirstPosition : cInputTemplate::kEnd);
        SaveUndoState();
        return 1;
    case VK_LEFT:
    case VK_RIGHT:
        if (shift)
            break;
        Command(virtualKey == VK_LEFT ? cInputTemplate::kLeft : cInputTemplate::kRight);
        return 1;
    case VK_DELETE: {
        SetDeletePending(true);
        int32_t start = 0, end = 0;
        GetSel(start, end);
        if (start != end)
            DeleteSelection();
        else
            template_.HandleKey(cInputTemplate::kDelete);
        SetDeletePending(false);
        ShowTemplateResult();
        return 1;
    }
    default:
        break;
    }
    return cFieldEditBase::HandleKey(virtualKey, flags);
}

// While the template is on, the keys that would move the caret off its
// positions or switch the edit window's typing mode do nothing; keys that
// type go on to HandleChar, and Tab, Enter and Esc to the dialog.
uint16_t cMeridianMaskText::HandleKeystroke(uint16_t virtualKey, uint16_t flags)
{
    const bool lineMove = (virtualKey == VK_UP || virtualKey == VK_DOWN) && !(flags & kKeyShift);
    if (!noTemplate_ && (lineMove || virtualKey == VK_INSERT))
        return 1;
    return cFieldEditBase::HandleKeystroke(virtualKey, flags);
}

uint16_t cMeridianMaskText::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    if (noTemplate_ || character == '\t')
        return cFieldEditBase::HandleChar(character, repeat, flags);
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start != end)
        DeleteSelection();
    if (character == '\n' || character == '\r')
        return 1;
    template_.HandleKey(character == '\b' ? uint16_t(cInputTemplate::kBackspace) : uint16_t(character & 0xFF));
    ShowTemplateResult();
    return 1;
}

// A click (no drag) snaps the caret to the nearest entry position.
void cMeridianMaskText::MouseReleased(cPoint point, uint16_t flags)
{
    cFieldEditBase::MouseReleased(point, flags);
    if (noTemplate_)
        return;
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start != end)
        return;
    SaveUndoState();
    template_.SetTargetColumn(uint16_t(start));
    Command(cInputTemplate::kGoToColumn);
}

void cMeridianMaskText::AttachCaret()
{
    cFieldEditBase::AttachCaret();
    if (!noTemplate_)
        PlaceCaret();
}
