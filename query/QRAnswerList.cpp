// The answer list of the request and script dialogues: choices added as
// the engine gives them, type-ahead through the owner, and the hidden
// widths report.
#include "query/QRAnswerList.h"

#include "controls/Constants.h"
#include "core/MessageBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/ClassRegistry.h"
#include "platform/win/Constants.h"
#include "query/QRDlgDir.h"

#include <algorithm>
#include <string>

namespace {

// Windows gives letter keys the code of their capital, so these compare directly with a virtual
// key, whether Shift is down or not.
constexpr uint16_t kKeyA = 'A';
constexpr uint16_t kKeyJ = 'J';
// Between the texts and the row's edges.
constexpr int32_t kMargin = 2;
// The key column holds the widest capital and a margin.
constexpr const char* kWidestKey = "W";

// Draws the text with its left edge at x, over what the row has.
void DrawAt(cPort& port, const cRect& row, int32_t x, const std::string& text)
{
    // The right edge is never left of x, so a text that starts beyond the row gets an empty
    // rectangle instead of an inverted one.
    cRect area{x, row.top, std::max(x, row.right), row.bottom};
    port.DrawText(text.c_str(), area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// ---- A choice -----------------------------------------------------------------------

cOwnerDrawQRObject::cOwnerDrawQRObject(std::string value, std::string description, char key,
                                       const cOwnerDrawQRListBox& list)
    : cOwnerDrawObject(kOwnText), value_(std::move(value)), description_(std::move(description)), key_(key),
      list_(list)
{
}

void cOwnerDrawQRObject::GetText(cString& text) const
{
    if (!key_) {
        text = value_.c_str();
        return;
    }
    // The search starts at 1 to pass over the key: "A - Rose" gives "Rose". When nothing but
    // blanks or dashes follows, the search finds no position and the value's size is used, which
    // gives an empty text where substr would otherwise throw.
    const size_t start = std::min(value_.find_first_not_of(" -", 1), value_.size());
    text = value_.substr(start).c_str();
}

void cOwnerDrawQRObject::Draw(cPort& port, const cRect& rect, int16_t indent)
{
    // The base draws first so that the texts land on top of it. The port belongs to the caller, so
    // its back colour and mode are put back at the end.
    cOwnerDrawObject::Draw(port, rect, indent);
    const cColor back = port.GetBackColor();
    port.SetBackColor(cColor(kColourHollow));
    const uint16_t mode = port.SetBackMode(TRANSPARENT);
    int32_t x = rect.left + kMargin;
    if (key_) {
        DrawAt(port, rect, x, std::string(1, key_));
        x = rect.left + list_.GetKeyColumnWidth() + kMargin;
    }
    cString shown;
    GetText(shown);
    DrawAt(port, rect, x, shown.Bytes());
    if (!description_.empty())
        DrawAt(port, rect, rect.right - port.TextWidth(description_.c_str()) - kMargin, description_);
    port.SetBackMode(mode);
    port.SetBackColor(back);
}

// ---- The list -----------------------------------------------------------------------

cOwnerDrawQRListBox::cOwnerDrawQRListBox(cView* enclosure, const cTemplateItem& item, cQRDlgDir* owner)
    : cListBox(enclosure, item), owner_(owner)
{
    SetItemHelper(&helper_);
    // At least 1, since the row height is a divisor when rows are counted.
    SetItemHeight(std::max(LineHeight(), 1));
    cPort port(*this);
    keyWidth_ = port.TextWidth(kWidestKey) + kMargin;
}

cOwnerDrawQRListBox::~cOwnerDrawQRListBox()
{
    // The rows point at the entries, which go first.
    ResetContent();
    // helper_ is destroyed before the base class destructor runs, so the base must not be left
    // with its address.
    SetItemHelper(nullptr);
}

uint16_t cOwnerDrawQRListBox::GetVisibleRows() const
{
    // The 2 added lets a last row that lacks up to two pixels count as shown: height 58 with rows
    // of 20 gives 60 / 20 = 3.
    return uint16_t(std::max(0, (GetClientArea().Height() + 2) / std::max(GetItemHeight(), 1)));
}

void cOwnerDrawQRListBox::ClearEntries()
{
    ResetContent();
    entries_.clear();
}

const cOwnerDrawQRObject* cOwnerDrawQRListBox::EntryAt(int32_t index) const
{
    // Null when the row's object is not one of these choices, so callers must check.
    return dynamic_cast<const cOwnerDrawQRObject*>(ItemObject(index));
}

cView* cOwnerDrawQRListBox::Create(uint32_t windowId, const cTemplateItem& item, cDirector& dialog)
{
    cView* enclosure = ResolveParentObject(LookupWindowObject(windowId));
    // In a dialog that is not a cQRDlgDir the owner is null; the list then works without
    // type-ahead and without the report.
    return enclosure ? new cOwnerDrawQRListBox(enclosure, item, dynamic_cast<cQRDlgDir*>(&dialog)) : nullptr;
}

void cOwnerDrawQRListBox::AddEntry(const std::string& value, const std::string& description, bool keyed)
{
    const char key = keyed && !value.empty() ? value[0] : 0;
    // entries_ owns the choice and the row gets its bare address; held by unique_ptr, the object
    // stays in place when the vector grows.
    entries_.push_back(std::make_unique<cOwnerDrawQRObject>(value, description, key, *this));
    AddItem(entries_.back().get());
}

// diagnosticState_ counts how much of the key sequence has been seen. A repeated Ctrl+A starts
// again at 1, Ctrl+J counts only straight after it, and other keys reset to 0. Ctrl and Shift
// pressed alone change nothing, so Ctrl may be let go between the letters.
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
    // The owner is asked first; only a character it does not take reaches the list box's own
    // search.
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
        // A dash as the third character, as in "A -Rose", marks a keyed value here; 4 is added to
        // its width, and its first letter competes for the widest letter.
        if (value.size() > 2 && value[2] == '-') {
            width += 4;
            const std::string first = value.substr(0, 1);
            if (const int32_t letterWidth = port.TextWidth(first.c_str()); letterWidth > widestLetter) {
                widestLetter = letterWidth;
                letter = first[0];
            }
        }
        // Of equally wide values the first is kept; with no values the report shows width 0 and an
        // empty string.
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
    // The values measured are those of the owner's current answer, not the rows in entries_.
    const std::string text = Diagnostic(owner_->GetAnswer().values);
    cStopBox(owner_->GetWindow(), text.c_str(), "", kBoxOk).Run();
}
