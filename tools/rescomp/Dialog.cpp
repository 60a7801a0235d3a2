// Parsing DIALOG statements into compiled templates.
#include "tools/rescomp/Dialog.h"

#include "platform/kssclutl/ResourcePack.h"
#include "tools/rescomp/Script.h"

#include <array>
#include <cctype>
#include <set>
#include <string>

namespace {

constexpr uint32_t kChildVisible = 0x40000000 | 0x10000000;                     // WS_CHILD | WS_VISIBLE
constexpr uint32_t kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
// These are WS_GROUP, WS_TABSTOP and WS_BORDER of the Windows headers.
constexpr uint32_t kGroup = 0x00020000, kTabStop = 0x00010000, kBorder = 0x00800000;

// When hasText is false the statement starts with the id, and the item's text keeps its initial
// value.
struct cStandardControl {
    const char* keyword;
    const char* className;
    uint32_t style;
    bool hasText;
};

// The low digits are styles of the control class itself, such as 0x3 for an automatic check box.
// Standard adds kChildVisible, so a PUSHBUTTON starts out as 0x50010000.
const cStandardControl kStandardControls[] = {
    {"LTEXT", "Static", 0x0 | kGroup, true},
    {"RTEXT", "Static", 0x2 | kGroup, true},
    {"CTEXT", "Static", 0x1 | kGroup, true},
    {"PUSHBUTTON", "Button", 0x0 | kTabStop, true},
    {"DEFPUSHBUTTON", "Button", 0x1 | kTabStop, true},
    {"CHECKBOX", "Button", 0x2 | kTabStop, true},
    {"AUTOCHECKBOX", "Button", 0x3 | kTabStop, true},
    {"RADIOBUTTON", "Button", 0x4, true},
    {"AUTORADIOBUTTON", "Button", 0x9, true},
    {"GROUPBOX", "Button", 0x7, true},
    {"EDITTEXT", "Edit", 0x0 | kBorder | kTabStop, false},
    {"LISTBOX", "ListBox", 0x1 | kBorder, false},
    {"COMBOBOX", "ComboBox", 0x1 | kTabStop, false},
    {"SCROLLBAR", "ScrollBar", 0x0, false},
};

const char* const kStandardClasses[] = {"Button", "Edit", "Static", "ListBox", "ComboBox", "ScrollBar"};

// The offset counts bytes within an item's record. Value chooses how to read and store an extra by
// its size alone, so an entry with any size other than 4 or 8 is written as one word.
struct cExtra {
    const char* name;
    size_t offset;
    size_t size;  // 2 or 4; 8 for the four words of frame=
};

const cExtra kExtras[] = {
    {"picture", TemplateItemOffset::kPicture, 2},
    {"flat", TemplateItemOffset::kFlat, 2},
    {"firstCommand", TemplateItemOffset::kFirstCommand, 2},
    {"command", TemplateItemOffset::kCommand, 2},
    {"numberKind", TemplateItemOffset::kNumberKind, 2},
    {"spinPicture", TemplateItemOffset::kSpinPicture, 2},
    {"min", TemplateItemOffset::kMinimum, 2},
    {"format1", TemplateItemOffset::kFormat1, 2},
    {"max", TemplateItemOffset::kMaximum, 2},
    {"format2", TemplateItemOffset::kFormat2, 2},
    {"step", TemplateItemOffset::kStep, 2},
    {"numberFlag", TemplateItemOffset::kNumberFlag, 2},
    {"frame", TemplateItemOffset::kFrame, 8},
    {"sunken", TemplateItemOffset::kSunken, 2},
    {"penWidth", TemplateItemOffset::kPenWidth, 2},
    {"barColour", TemplateItemOffset::kBarColour, 4},
    {"textColour", TemplateItemOffset::kTextColour, 4},
};

// Compares without regard to case. Both must end together, so a word that merely begins with the
// other does not match. The casts are needed because std::tolower is undefined for negative char
// values.
bool SameWord(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; b[i] && i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return b[i] == 0 && i == a.size();
}

// Stores the low byte first. It checks no bounds, so at + 1 must lie within the record.
void Put16(cTemplateItem& item, size_t at, uint16_t v)
{
    item.record[at] = uint8_t(v);
    item.record[at + 1] = uint8_t(v >> 8);
}

// The dialog's own header and its controls share this reader, so both use the order x, y, width,
// height.
void ReadRectangle(cScript& s, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy)
{
    x = s.SignedWord("x");
    s.ExpectPunct(",");
    y = s.SignedWord("y");
    s.ExpectPunct(",");
    cx = s.SignedWord("the width");
    s.ExpectPunct(",");
    cy = s.SignedWord("the height");
}

class cItemReader {
public:
    explicit cItemReader(cScript& s) : s_(s) {}

    // Unlike the shorthand statements, CONTROL names its class and style itself and puts both
    // before the rectangle. The style is required here and optional there.
    cTemplateItem Control()
    {
        cTemplateItem item;
        item.text = s_.ExpectString("the control's text");
        s_.ExpectPunct(",");
        item.id = Id();
        s_.ExpectPunct(",");
        item.className = ClassName();
        s_.ExpectPunct(",");
        item.style = s_.Style(kChildVisible);
        s_.ExpectPunct(",");
        Rectangle(item);
        Extras(item);
        return item;
    }

    cTemplateItem Standard(const cStandardControl& kind)
    {
        cTemplateItem item;
        item.className = kind.className;
        if (kind.hasText) {
            item.text = s_.ExpectString("the control's text");
            s_.ExpectPunct(",");
        }
        item.id = Id();
        s_.ExpectPunct(",");
        Rectangle(item);
        item.style = kChildVisible | kind.style;
        // After the rectangle a comma may lead to a style or to the first extra word. The two
        // tokens behind it decide: in ", picture=1" an identifier is followed by "=", so the comma
        // is left for Extras, which expects to take it itself.
        if (s_.Peek().IsPunct(",") && !IsExtraNext(1)) {
            s_.Next();
            item.style = s_.Style(item.style);
        }
        Extras(item);
        return item;
    }

private:
    // -1 and 65535 give the same id, 0xFFFF, which ParseDialog exempts from its duplicate check.
    uint16_t Id() { return uint16_t(s_.Ranged(-1, 65535, "the control id")); }

    std::string ClassName()
    {
        // A quoted name is taken as written, and only an empty one is refused. An unquoted word
        // must be one of the standard classes and is answered in the table's spelling, so BUTTON
        // becomes Button.
        if (s_.Peek().kind == cToken::Kind::String) {
            std::string name = s_.Next().text;
            if (name.empty())
                s_.Fail("the class name is empty");
            return name;
        }
        std::string word = s_.ExpectIdentifier("a class name");
        for (const char* standard : kStandardClasses)
            if (SameWord(word, standard))
                return standard;
        // The function ends without a return value here, so it depends on Fail not coming back.
        s_.Fail("'" + word + "' is not a standard class; write a registered class name in quotes");
    }

    void Rectangle(cTemplateItem& item) { ReadRectangle(s_, item.x, item.y, item.cx, item.cy); }

    // ahead counts from the next unread token: 0 once the comma has been taken, 1 while it is
    // still to come.
    bool IsExtraNext(size_t ahead) const
    {
        return s_.Peek(ahead).kind == cToken::Kind::Identifier && s_.Peek(ahead + 1).IsPunct("=");
    }

    void Extras(cTemplateItem& item)
    {
        // One flag for each byte of the record. This catches a word given twice as well as two
        // different words whose bytes overlap, where the later value would damage the earlier one.
        std::array<bool, cTemplateItem::kRecordSize> used{};
        while (s_.AcceptPunct(",")) {
            if (!IsExtraNext(0))
                s_.Fail("expected an extra word such as picture=1 after the control's fields");
            const cToken& nameToken = s_.Next();
            s_.ExpectPunct("=");
            const cExtra* extra = nullptr;
            for (const auto& e : kExtras)
                if (SameWord(nameToken.text, e.name))
                    extra = &e;
            if (!extra)
                s_.FailAt(nameToken, "unknown extra word '" + nameToken.text + "'");
            for (size_t i = 0; i < extra->size; ++i) {
                if (used[extra->offset + i])
                    s_.FailAt(nameToken, std::string(extra->name) + "= overlaps an extra word already given (byte " +
                                             std::to_string(extra->offset + i) + ")");
                used[extra->offset + i] = true;
            }
            Value(item, *extra);
        }
    }

    void Value(cTemplateItem& item, const cExtra& extra)
    {
        // The four words of a frame go to offset, offset + 2, + 4 and + 6, and each may be
        // negative.
        if (extra.size == 8) {
            s_.ExpectPunct("(");
            for (size_t i = 0; i < 4; ++i) {
                if (i)
                    s_.ExpectPunct(",");
                Put16(item, extra.offset + 2 * i, uint16_t(s_.SignedWord("a frame coordinate")));
            }
            s_.ExpectPunct(")");
        } else if (extra.size == 4) {
            // The low word is stored first, so 0x00FF8040 lies in the record as 40 80 FF 00.
            uint32_t v = s_.Long(extra.name);
            Put16(item, extra.offset, uint16_t(v));
            Put16(item, extra.offset + 2, uint16_t(v >> 16));
        } else {
            Put16(item, extra.offset, s_.Word(extra.name));
        }
    }

    cScript& s_;
};

// The options may come in any order, and a repeated one replaces the earlier value. The first
// token that is none of them ends the loop and is left for the caller, which then expects the
// block to begin.
void Options(cScript& s, cDialogTemplate& dialog)
{
    for (;;) {
        if (s.AcceptKeyword("STYLE")) {
            // Starting from 0 and not from the current style means that STYLE replaces the default
            // instead of adding to it.
            dialog.style = s.Style(0);
        } else if (s.AcceptKeyword("CAPTION")) {
            dialog.caption = s.ExpectString("the caption");
        } else if (s.AcceptKeyword("FONT")) {
            dialog.fontSize = uint16_t(s.Ranged(1, 255, "the font size"));
            s.ExpectPunct(",");
            dialog.fontName = s.ExpectString("the font name");
            if (dialog.fontName.empty())
                s.Fail("the font name is empty");
        } else {
            return;
        }
    }
}

}  // namespace

std::vector<uint8_t> ParseDialog(cScript& s)
{
    cDialogTemplate dialog;
    // The default must be set before Options runs, or it would overwrite a STYLE from the script.
    dialog.style = kDefaultDialogStyle;
    ReadRectangle(s, dialog.x, dialog.y, dialog.cx, dialog.cy);
    Options(s, dialog);

    s.BeginBlock();
    cItemReader reader(s);
    std::set<uint16_t> ids;
    while (!s.AtBlockEnd()) {
        // The first token of the statement is remembered so that the errors found after reading
        // the whole control still point at its beginning.
        const cToken& start = s.Peek();
        cTemplateItem item;
        const cStandardControl* standard = nullptr;
        // The lookup consumes nothing. The keyword is taken only in the branch that handles it, so
        // Fail below still sees the offending token as the next one.
        for (const auto& kind : kStandardControls)
            if (start.IsKeyword(kind.keyword))
                standard = &kind;
        if (s.AcceptKeyword("CONTROL")) {
            item = reader.Control();
        } else if (standard) {
            s.Next();
            item = reader.Standard(*standard);
        } else {
            s.Fail("expected a control statement (CONTROL, PUSHBUTTON, LTEXT, ...) or END");
        }
        // 0xFFFF is the id of controls nobody looks up, such as labels.
        if (item.id != 0xFFFF && !ids.insert(item.id).second)
            s.FailAt(start, "control id " + std::to_string(item.id) + " is used twice in this dialog");
        // The check runs before the item is added, so 65535 controls are accepted and the next one
        // fails, which keeps the count within 16 bits.
        if (dialog.items.size() == 0xFFFF)
            s.FailAt(start, "too many controls");
        dialog.items.push_back(std::move(item));
    }
    return EncodeTemplate(dialog);
}
