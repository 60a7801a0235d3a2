// The field editor: moving between fields by key, and keeping the caret in
// view.
#include "documents/EditAccessEditField.h"

#include "documents/EditAccessPanorama.h"
#include "platform/ksscl/Constants.h"
#include "platform/win/Constants.h"

cEditAccessEditField::cEditAccessEditField(cEditAccessPanorama* panorama, const cRect& frame, uint32_t style,
                                           int32_t limit)
    : cEditField(panorama, frame, 0, style, limit), panorama_(panorama)
{
}

cString cEditAccessEditField::GetSelectedText() const
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    cString text;
    GetText(text);
    return text.SubString(start, end - start);
}

bool cEditAccessEditField::HasSelection() const
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    return start != end;
}

uint16_t cEditAccessEditField::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    if (virtualKey == VK_TAB) {
        if (flags & kKeyShift)
            panorama_->PreviousField();
        else
            panorama_->NextField();
        return 1;
    }
    if (virtualKey == VK_RETURN && !(flags & kKeyControl)) {
        panorama_->NextField();
        return 1;
    }
    return cEditField::HandleKey(virtualKey, flags);
}

void cEditAccessEditField::OnCaretMoved(cPoint caret, uint16_t mode)
{
    if (panorama_->GetFieldEditor() == this)
        panorama_->ShowCaret(*this, caret, mode);
}
