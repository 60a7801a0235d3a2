// The answer list of the request and script dialogues: choices added as
// the engine gives them, type-ahead through the owner, and the hidden
// widths report.
#include "query/QRAnswerList.h"

#include "core/MessageBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/win/Constants.h"
#include "query/QRDlgDir.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint16_t kKeyA = 'A';
constexpr uint16_t kKeyJ = 'J';

}  // namespace

cOwnerDrawQRListBox::cOwnerDrawQRListBox(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner)
    : cListBox(enclosure, item), owner_(owner)
{
    const int32_t height = std::max(GetItemHeight(), 1);
    visibleRows_ = uint16_t(std::max(0, (GetClientArea().Height() + 2) / height));
}

cView* cOwnerDrawQRListBox::Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog)
{
    cView* enclosure = ResolveParentObject(LookupWindowObject(windowId));
    return enclosure ? new cOwnerDrawQRListBox(enclosure, item, dynamic_cast<cQRDlgDir*>(&dialog)) : nullptr;
}

void cOwnerDrawQRListBox::AddEntry(const std::string& value, const std::string& description, bool keyed)
{
    std::string text = keyed && !value.empty() ? value.substr(1) : value;
    if (!description.empty())
        text += "  " + description;
    AddString(text.c_str());
}

uint16_t cOwnerDrawQRListBox::HandleKey(uint16_t virtualKey, uint16_t flags)
{
    const bool control = (flags & kKeyControl) != 0;
    if (control && virtualKey == kKeyA) {
        if (diagnosticState_ == 2) {
            diagnosticState_ = 0;
            ShowDiagnostic();
            return 1;
        }
        diagnosticState_ = 1;
    } else if (control && virtualKey == kKeyJ) {
        diagnosticState_ = diagnosticState_ == 1 ? 2 : 0;
    } else if (virtualKey != VK_CONTROL && virtualKey != VK_SHIFT) {
        diagnosticState_ = 0;
    }
    return cListBox::HandleKey(virtualKey, flags);
}

uint16_t cOwnerDrawQRListBox::HandleChar(uint16_t character, uint16_t repeat, uint16_t flags)
{
    if (owner_ && owner_->HandleListChar(character))
        return 1;
    return cListBox::HandleChar(character, repeat, flags);
}

std::string cOwnerDrawQRListBox::Diagnostic(const std::vector<std::string>& values)
{
    cPort port(*this);
    int32_t widest = 0, widestLetter = 0;
    std::string widestText;
    char letter = ' ';
    for (const std::string& value : values) {
        int32_t width = port.TextWidth(value.c_str());
        if (value.size() > 2 && value[2] == '-') {
            width += 4;
            const std::string first = value.substr(0, 1);
            if (const int32_t letterWidth = port.TextWidth(first.c_str()); letterWidth > widestLetter) {
                widestLetter = letterWidth;
                letter = first[0];
            }
        }
        if (width > widest) {
            widest = width;
            widestText = value;
        }
    }
    // Built as a string: a value of any length shows whole.
    return "Width of widest string is " + std::to_string(widest) + ".  String is:\n\"" + widestText +
           "\"\nWidest character is '" + letter + "' - width is " + std::to_string(widestLetter) +
           "\nFontunits needed per row is " + std::to_string(GetItemHeight()) + "\n";
}

void cOwnerDrawQRListBox::ShowDiagnostic()
{
    if (!owner_)
        return;
    const std::string text = Diagnostic(owner_->GetAnswer().values);
    cStopBox(owner_->GetWindow(), text.c_str(), "", kBoxOk).Run();
}
