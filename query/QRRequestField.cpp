// The request field of the request and script dialogues: stepping keys,
// refused Paste and Clear, and a click's paragraph handed to the owner.
#include "query/QRRequestField.h"

#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/win/Constants.h"
#include "query/QRDlgDir.h"

#include <algorithm>
#include <string_view>

cMeridianQRMultiEditText::cMeridianQRMultiEditText(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner)
    : cEditField(enclosure, item), owner_(owner)
{
}

// In a dialog that is not a cQRDlgDir the cast gives a null owner. The field still works there,
// which is why each use of owner_ is guarded.
cView* cMeridianQRMultiEditText::Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog)
{
    cView* enclosure = ResolveParentObject(LookupWindowObject(windowId));
    return enclosure ? new cMeridianQRMultiEditText(enclosure, item, dynamic_cast<cQRDlgDir*>(&dialog)) : nullptr;
}

// The stepping keys return 1 even without an owner, so they never reach the base field and the
// caret stays put.
uint16_t cMeridianQRMultiEditText::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    switch (virtualKey) {
    case VK_UP:
        if (owner_)
            owner_->PreviousStep();
        return 1;
    case VK_DOWN:
    case VK_RETURN:
        if (owner_)
            owner_->NextStep();
        return 1;
    case VK_LEFT:
    case VK_RIGHT: return 1;
    case VK_INSERT:
        // Ctrl+Insert goes on to the base field as a copy; Insert alone or with Shift, the paste
        // key, stops here.
        if (!(flags & kKeyControl))
            return 1;
        break;
    default: break;
    }
    return cEditField::HandleKey(virtualKey, flags);
}

uint16_t cMeridianQRMultiEditText::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    // Ctrl+C copies as in any field; everything else is typed here and
    // goes no further, so the dialog's own character keys stay out of it.
    constexpr uint16_t kCopyCharacter = 3;
    if (character == kCopyCharacter)
        return cEditField::HandleChar(character, repeat, flags);
    // TypeCharacter takes a single byte, so codes above 0xFF are dropped rather than cut down to
    // another character.
    if (character <= 0xFF)
        TypeCharacter(uint8_t(character));
    return 1;
}

uint16_t cMeridianQRMultiEditText::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdEditPaste || command == kCmdEditClear)
        return 1;
    return cEditField::DoCommand(command, source, value);
}

// Counts, from 0, the breaks that end at or before the position. In "ab\r\n\r\ncd" the break ends
// at 6, so position 5 is still step 0 and position 6 is step 1. Negative positions count as 0, and
// those past the end as the end.
int32_t cMeridianQRMultiEditText::ParagraphAt(const std::string& text, int32_t position)
{
    static constexpr std::string_view kBreak = "\r\n\r\n";
    const size_t end = std::min(text.size(), size_t(std::max(position, 0)));
    int32_t paragraph = 0;
    for (size_t at = text.find(kBreak); at != std::string::npos && at + kBreak.size() <= end;
         at = text.find(kBreak, at + kBreak.size()))
        ++paragraph;
    return paragraph;
}

void cMeridianQRMultiEditText::MouseReleased(cPoint, uint16_t)
{
    if (!owner_)
        return;
    int32_t start = 0, end = 0;
    // The start of the selection decides the step, so dragging over several paragraphs picks the
    // first of them.
    GetSel(start, end);
    cString text;
    GetText(text);
    owner_->GoToStep(*this, ParagraphAt(text.Bytes(), start));
}
