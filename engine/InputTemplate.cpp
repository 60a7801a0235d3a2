// Input templates: editing the entered characters, the display, and the
// checks and shaping of whole texts.
#include "engine/InputTemplate.h"

#include "engine/Constants.h"
#include "platform/kssclutl/String.h"
#include "platform/ksutil/Text.h"

#include <algorithm>

namespace {

constexpr uint16_t kClassLiteral = 0;
constexpr uint16_t kClassDigit = 1;
constexpr uint16_t kClassLetter = 3;
constexpr uint16_t kClassEscape = 4;
// The class of each template character, in the resource string's order.
constexpr uint16_t kClassOfTemplateChar[] = {1, 1, 2, 3, 4};

constexpr char kBlank = ' ';
constexpr char kBang = '!';

char UpperAscii(char character)
{
    return character >= 'a' && character <= 'z' ? char(character - 'a' + 'A') : character;
}

size_t SkipBlanks(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && text[at] == kBlank)
        ++at;
    return at;
}

}  // namespace

cInputTemplate::cInputTemplate(const cModule* module)
    : templateChars_(cString(inputtemplate::kCharsGroup, inputtemplate::kCharsNumber, module)
                         .Bytes()
                         .substr(0, std::size(kClassOfTemplateChar)))
{
}

void cInputTemplate::SetTemplate(std::string_view text)
{
    bang_ = !text.empty() && text.front() == kBang;
    if (bang_)
        text.remove_prefix(1);
    template_ = std::string(text.substr(0, kMaxTemplate));
    Parse();
}

void cInputTemplate::SetEntered(std::string_view text)
{
    entered_ = std::string(text.substr(0, kMaxText));
    index_ = uint16_t(std::min<size_t>(index_, entered_.size()));
}

// ---- Classes and positions ------------------------------------------------

uint16_t cInputTemplate::CharClass(char character) const
{
    const size_t found = templateChars_.find(UpperAscii(character));
    return found == std::string::npos ? kClassLiteral : kClassOfTemplateChar[found];
}

bool cInputTemplate::Accepts(uint16_t charClass, char character)
{
    const uint8_t byte = uint8_t(character);
    switch (charClass) {
    case kClassDigit:
        return UtilIsCharClass(byte, kCharDigit) != 0;
    case kClassLetter:
        return UtilIsCharClass(byte, kCharLetterOrDigit) != 0 && UtilIsCharClass(byte, kCharDigit) == 0;
    default:
        return true;
    }
}

void cInputTemplate::Parse()
{
    elements_.clear();
    for (size_t at = 0; at < template_.size(); ++at) {
        const uint16_t charClass = CharClass(template_[at]);
        if (charClass == kClassEscape && at + 1 < template_.size()) {
            elements_.push_back({kClassLiteral, template_[at + 1], true, at});
            ++at;
        } else if (charClass == kClassEscape || charClass == kClassLiteral) {
            elements_.push_back({kClassLiteral, template_[at], false, at});
        } else {
            elements_.push_back({charClass, template_[at], false, at});
        }
    }
}

int cInputTemplate::LastIndex(std::string_view text)
{
    return std::max(int(text.size()) - 1, 0);
}

int cInputTemplate::InputCount() const
{
    return int(std::count_if(elements_.begin(), elements_.end(), [](const Element& e) { return e.IsInput(); }));
}

int cInputTemplate::LastInputIndex() const
{
    return InputCount() - 1;
}

size_t cInputTemplate::TemplateIndex(int n) const
{
    int seen = 0;
    for (const Element& element : elements_)
        if (element.IsInput() && seen++ == n)
            return element.templateIndex;
    return template_.size();
}

int cInputTemplate::DisplayColumn(int n) const
{
    n = std::min(n, LastIndex(template_));
    int seen = 0;
    for (size_t column = 0; column < elements_.size(); ++column)
        if (elements_[column].IsInput() && seen++ == n)
            return int(column);
    return int(elements_.size());
}

int cInputTemplate::InputPositionsBefore(int column) const
{
    const size_t end = std::min(size_t(std::max(column, 0)), elements_.size());
    return int(std::count_if(elements_.begin(), elements_.begin() + end, [](const Element& e) { return e.IsInput(); }));
}

uint16_t cInputTemplate::ClassAt(int entryIndex) const
{
    const size_t at = TemplateIndex(entryIndex);
    return at < template_.size() ? CharClass(template_[at]) : kClassLiteral;
}

char cInputTemplate::EnteredAt(int entryIndex) const
{
    return size_t(entryIndex) < entered_.size() ? entered_[entryIndex] : 0;
}

uint16_t cInputTemplate::ContainsTemplateChar(std::string_view text) const
{
    for (const char character : text)
        if (character != 0 && templateChars_.find(character) != std::string::npos)
            return 1;
    return 0;
}

// ---- Editing --------------------------------------------------------------

void cInputTemplate::Advance()
{
    if (index_ < LastIndex(entered_) || index_ < LastInputIndex()) {
        if (index_ >= entered_.size() && entered_.size() < kMaxText)
            entered_.resize(size_t(index_) + 1, kBlank);
        if (index_ < entered_.size())
            ++index_;
    }
}

bool cInputTemplate::CheckedStep(uint16_t cursorClass, bool single)
{
    if (!Accepts(cursorClass, EnteredAt(index_)))
        return false;
    if (single && index_ == LastInputIndex()) {
        error_ = true;
        return false;
    }
    const uint16_t before = index_;
    Advance();
    return index_ != before;
}

void cInputTemplate::TypeCharacter(char character, uint16_t cursorClass)
{
    if (!Accepts(cursorClass, character) || (character == kBlank && index_ == 0))
        return;
    if (insert_) {
        entered_.insert(entered_.begin() + index_, character);
        entered_.resize(std::min(entered_.size(), size_t(std::max(InputCount(), 0))));
    } else if (index_ < entered_.size()) {
        entered_[index_] = character;
    } else if (entered_.size() < kMaxText) {
        entered_.push_back(character);
    }
    entered_.resize(std::min(entered_.size(), kMaxText));
    index_ = uint16_t(std::min<size_t>(index_, entered_.size()));
    modified_ = true;
    Advance();
}

void cInputTemplate::HandleKey(uint16_t code)
{
    const uint16_t cursorClass = ClassAt(index_);
    switch (code) {
    case kFirstPosition:
        index_ = 0;
        break;
    case kEnd: {
        int at = LastIndex(entered_);
        while (at > 0 && entered_[at] == kBlank)
            --at;
        index_ = uint16_t(at);
        const char there = EnteredAt(at);
        if (there != 0 && there != kBlank && DisplayColumn(at) < LastIndex(template_))
            Advance();
        break;
    }
    case kClear:
        index_ = 0;
        entered_.clear();
        modified_ = true;
        break;
    case kClearToEnd:
        entered_.resize(std::min<size_t>(entered_.size(), index_));
        modified_ = true;
        break;
    case kLeft:
        if (index_ == 0)
            error_ = true;
        else
            --index_;
        break;
    case kRight:
        CheckedStep(cursorClass, true);
        break;
    case kBackspace:
        if (index_ == 0)
            break;
        --index_;
        [[fallthrough]];
    case kDelete:
        if (index_ < entered_.size()) {
            entered_.erase(index_, 1);
            modified_ = true;
        }
        break;
    case kGoToColumn: {
        index_ = 0;
        const int steps = InputPositionsBefore(targetColumn_);
        for (int step = 0; step < steps; ++step)
            if (!CheckedStep(cursorClass, false))
                break;
        break;
    }
    default:
        if (code & 0x8000)
            error_ = true;
        else
            TypeCharacter(char(code & 0xFF), cursorClass);
        break;
    }
    Refresh();
}

void cInputTemplate::Refresh()
{
    const size_t blanks = SkipBlanks(entered_);
    entered_.erase(0, blanks);
    index_ = uint16_t(index_ > blanks ? index_ - blanks : 0);
    index_ = uint16_t(std::min<size_t>(index_, entered_.size()));
    MergeDisplay();
    caretColumn_ = uint16_t(DisplayColumn(index_) + 1);
}

void cInputTemplate::MergeDisplay()
{
    if (entered_.size() > size_t(InputCount())) {
        display_ = entered_;
        return;
    }
    display_.clear();
    size_t next = 0;
    for (const Element& element : elements_) {
        if (element.IsInput())
            display_ += next < entered_.size() ? entered_[next++] : kBlank;
        else
            display_ += element.character;
    }
    display_.resize(std::min(display_.size(), kMaxText));
}

void cInputTemplate::Reformat()
{
    modified_ = false;
    error_ = false;
    index_ = 0;
    insert_ = true;
    HandleKey(kFirstPosition);
    std::string extracted;
    if (ExtractEntered(extracted, entered_) == 0) {
        entered_ = extracted;
        Refresh();
    }
}

// ---- Whole texts ----------------------------------------------------------

size_t cInputTemplate::FirstElement() const
{
    size_t first = 0;
    while (first < elements_.size() && !elements_[first].IsInput() && !elements_[first].escaped &&
           elements_[first].character == kBlank)
        ++first;
    return first;
}

uint16_t cInputTemplate::ExtractEntered(std::string& out, std::string_view text) const
{
    const std::string_view given = text;
    text.remove_prefix(SkipBlanks(text));
    std::string taken;
    bool blankSeen = false;
    size_t at = 0;
    bool fits = true;
    for (size_t e = FirstElement(); fits && e < elements_.size() && at < text.size(); ++e) {
        const Element& element = elements_[e];
        const char character = text[at++];
        if (!element.IsInput()) {
            fits = character == element.character;
        } else if (character == kBlank) {
            blankSeen = true;
            taken += character;
        } else {
            fits = !blankSeen && Accepts(element.charClass, character);
            taken += character;
        }
    }
    if (fits && at == text.size()) {
        out = taken;
        return 0;
    }
    out = std::string(given.substr(0, kMaxText));
    return 1;
}

bool cInputTemplate::FormatAsEntered(std::string& out, std::string_view text) const
{
    size_t at = 0;
    for (size_t e = FirstElement(); e < elements_.size(); ++e) {
        const Element& element = elements_[e];
        if (!element.IsInput()) {
            out += element.character;
        } else if (at == text.size()) {
            out += kBlank;
        } else if (Accepts(element.charClass, text[at])) {
            out += text[at++];
        } else {
            return false;
        }
    }
    return at == text.size();
}

bool cInputTemplate::FormatAsDisplay(std::string& out, std::string_view text) const
{
    size_t at = 0;
    for (size_t e = FirstElement(); e < elements_.size(); ++e) {
        const Element& element = elements_[e];
        if (element.escaped) {
            out += element.character;
        } else if (!element.IsInput()) {
            out += element.character;
            if (at < text.size()) {
                if (text[at] != kBlank && text[at] != element.character)
                    return false;
                ++at;
            }
        } else if (at == text.size()) {
            out += kBlank;
        } else if (Accepts(element.charClass, text[at])) {
            out += text[at++];
        } else {
            return false;
        }
    }
    return at == text.size();
}

uint16_t cInputTemplate::FormatText(std::string& out, std::string_view text) const
{
    const std::string_view trimmed = text.substr(SkipBlanks(text));
    for (const auto attempt : {&cInputTemplate::FormatAsEntered, &cInputTemplate::FormatAsDisplay}) {
        std::string shaped;
        if ((this->*attempt)(shaped, trimmed)) {
            out = shaped.substr(0, kMaxText);
            return 0;
        }
    }
    out = std::string(text.substr(0, kMaxFailedCopy));
    return 1;
}

uint16_t cInputTemplate::Fits() const
{
    std::string scratch;
    return ExtractEntered(scratch, entered_) == 0 || FormatText(scratch, entered_) == 0 ? 1 : 0;
}
