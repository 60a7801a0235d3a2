// Token navigation, expressions and range checks of resource scripts, and
// the table of Windows constants that scripts may name.
#include "tools/rescomp/Script.h"

#include <map>

namespace {

// The table is built on the first call and shared by later ones. Values are held in 64 bits, so
// WS_POPUP stays the positive number 0x80000000 while IDC_STATIC can be -1. Names are compared
// exactly, so "ws_child" is not found, unlike keywords, which ignore case. Some entries share a
// value, such as WS_GROUP and WS_MINIMIZEBOX, so a number can't be turned back into one name.
// LBS_STANDARD is a combination: WS_BORDER, WS_VSCROLL, LBS_SORT and LBS_NOTIFY.
const std::map<std::string, int64_t>& WindowsConstants()
{
    static const std::map<std::string, int64_t> constants = {
        // window styles
        {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
        {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
        {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
        {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000},
        // dialog styles
        {"DS_ABSALIGN", 0x01}, {"DS_SYSMODAL", 0x02}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
        // buttons
        {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7},
        {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_OWNERDRAW", 0xB}, {"BS_LEFTTEXT", 0x20},
        // edits
        {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4}, {"ES_UPPERCASE", 0x8},
        {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80},
        {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
        // statics
        {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_NOPREFIX", 0x80},
        // list boxes
        {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
        {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
        {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
        {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
        {"LBS_STANDARD", 0x00A00003},
        // combo boxes
        {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10},
        {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100},
        {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800},
        // scroll bars
        {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1},
        // the framework's closing commands of a dialog, which its buttons send
        {"IDOK", 2}, {"IDCANCEL", 3}, {"IDHELP", 4},
        {"IDC_STATIC", -1},
    };
    return constants;
}

// Words a token for the "but found ..." part of messages. Numbers appear by value in decimal, so
// 0x10 reads as "the number 16"; for a string only the kind is told, not its contents.
std::string Describe(const cToken& t)
{
    switch (t.kind) {
    case cToken::Kind::End: return "the end of the file";
    case cToken::Kind::String: return "a string";
    case cToken::Kind::Number: return "the number " + std::to_string(t.value);
    default: return "'" + t.text + "'";
    }
}

}  // namespace

// Leaves `value` untouched when the name is unknown, so callers may read it only after a true
// result.
bool FindWindowsConstant(const std::string& name, int64_t& value)
{
    auto it = WindowsConstants().find(name);
    if (it == WindowsConstants().end())
        return false;
    value = it->second;
    return true;
}

// Looking past the end yields the last token, so callers can look ahead without checking the
// length. This relies on the list being non-empty and ended by an End token, as the lexer delivers
// it.
const cToken& cScript::Peek(size_t ahead) const
{
    size_t at = pos_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
}

const cToken& cScript::Next()
{
    // The reference stays good after the step forward, because the token list itself is not
    // changed.
    const cToken& t = Peek();
    // The position stops on the last token, so reading at the end returns End again instead of
    // running off the list.
    if (pos_ + 1 < tokens_.size())
        ++pos_;
    return t;
}

// Blames the next unread token, so a check must call this before it consumes the token it objects
// to.
void cScript::Fail(const std::string& message) const
{
    FailAt(Peek(), message);
}

void cScript::FailAt(const cToken& token, const std::string& message) const
{
    throw cCompileError(token.where, message);
}

// On a mismatch the position does not move, so callers can try one alternative after another.
bool cScript::AcceptPunct(const char* punct)
{
    if (!Peek().IsPunct(punct))
        return false;
    Next();
    return true;
}

void cScript::ExpectPunct(const char* punct)
{
    if (!AcceptPunct(punct))
        Fail(std::string("expected '") + punct + "' but found " + Describe(Peek()));
}

bool cScript::AcceptKeyword(const char* word)
{
    if (!Peek().IsKeyword(word))
        return false;
    Next();
    return true;
}

void cScript::ExpectKeyword(const char* word)
{
    if (!AcceptKeyword(word))
        Fail(std::string("expected ") + word + " but found " + Describe(Peek()));
}

std::string cScript::ExpectString(const char* what)
{
    // The kind is tested before Next, so that a failure still points at the offending token.
    if (Peek().kind != cToken::Kind::String)
        Fail(std::string("expected ") + what + " in quotes but found " + Describe(Peek()));
    return Next().text;
}

std::string cScript::ExpectIdentifier(const char* what)
{
    if (Peek().kind != cToken::Kind::Identifier)
        Fail(std::string("expected ") + what + " but found " + Describe(Peek()));
    return Next().text;
}

void cScript::BeginBlock()
{
    // Which opening was used is not remembered, and AtBlockEnd accepts either closing.
    if (!AcceptKeyword("BEGIN") && !AcceptPunct("{"))
        Fail("expected BEGIN but found " + Describe(Peek()));
}

bool cScript::AtBlockEnd()
{
    // The end of the file has to be an error here: Next does not move past the End token, so a
    // loop waiting for the block to close might otherwise never finish.
    if (AtEnd())
        Fail("the block is not closed: END is missing");
    return AcceptKeyword("END") || AcceptPunct("}");
}

// Only looks, consuming nothing. An identifier that is not a known constant gives false, which
// lets a caller tell a keyword from a value. A true result does not promise that the whole
// expression is valid.
bool cScript::StartsExpression(size_t ahead) const
{
    const cToken& t = Peek(ahead);
    int64_t unused;
    return t.kind == cToken::Kind::Number || t.IsPunct("(") || t.IsPunct("-") || t.IsPunct("~") ||
           (t.kind == cToken::Kind::Identifier && FindWindowsConstant(t.text, unused));
}

// Parses by recursive descent: BitOr, BitAnd, Additive, Multiplicative and Unary each call the
// next, tighter-binding level for their operands. Reading stops at the first token that can't
// continue the expression, such as a comma, and leaves it for the caller.
int64_t cScript::Expression(bool* isLong)
{
    bool anyLong = false;
    int64_t v = BitOr(anyLong);
    // The flag is assigned, not accumulated, so a caller's earlier value is replaced even when no
    // operand was long.
    if (isLong)
        *isLong = anyLong;
    return v;
}

int64_t cScript::BitOr(bool& isLong)
{
    int64_t v = BitAnd(isLong);
    // Operands come from BitAnd, which makes "&" bind tighter: 1 | 6 & 3 is 1 | 2 = 3.
    while (AcceptPunct("|"))
        v |= BitAnd(isLong);
    return v;
}

int64_t cScript::BitAnd(bool& isLong)
{
    int64_t v = Additive(isLong);
    while (AcceptPunct("&"))
        v &= Additive(isLong);
    return v;
}

int64_t cScript::Additive(bool& isLong)
{
    int64_t v = Multiplicative(isLong);
    // Looping instead of recursing on the right groups from the left, so 10 - 3 - 2 is 7 - 2 = 5.
    for (;;) {
        if (AcceptPunct("+"))
            v += Multiplicative(isLong);
        else if (AcceptPunct("-"))
            v -= Multiplicative(isLong);
        else
            return v;
    }
}

int64_t cScript::Multiplicative(bool& isLong)
{
    int64_t v = Unary(isLong);
    for (;;) {
        if (AcceptPunct("*")) {
            v *= Unary(isLong);
        } else if (Peek().IsPunct("/")) {
            // The "/" token is kept so that a zero divisor is reported at the operator; by then
            // the position is already past the divisor.
            const cToken& at = Next();
            int64_t d = Unary(isLong);
            if (d == 0)
                FailAt(at, "division by zero");
            // Integer division drops the fraction towards zero: 7 / 2 is 3 and -7 / 2 is -3.
            v /= d;
        } else {
            return v;
        }
    }
}

int64_t cScript::Unary(bool& isLong)
{
    // The sign applies to the next operand alone and may be repeated: -2 * 3 is (-2) * 3, and - -5
    // is 5.
    if (AcceptPunct("-"))
        return -Unary(isLong);
    // The mask keeps the complement a 32-bit value: ~0 gives 0xFFFFFFFF, not -1. It fits Long and
    // Style, but Word refuses it as out of range.
    if (AcceptPunct("~"))
        return ~Unary(isLong) & 0xFFFFFFFF;
    // Parentheses start again at the loosest level, so a full expression may stand inside them.
    if (AcceptPunct("(")) {
        int64_t v = BitOr(isLong);
        ExpectPunct(")");
        return v;
    }
    const cToken& t = Peek();
    if (t.kind == cToken::Kind::Number) {
        // Once set, the flag stays set, so one L operand marks the whole expression as long. Named
        // constants leave it as it is.
        isLong = isLong || t.isLong;
        return Next().value;
    }
    int64_t value;
    if (t.kind == cToken::Kind::Identifier && FindWindowsConstant(t.text, value)) {
        Next();
        return value;
    }
    // Macros were already replaced by the lexer, so a name that gets here is neither a defined
    // macro nor a constant.
    if (t.kind == cToken::Kind::Identifier)
        Fail("unknown name '" + t.text + "'");
    Fail("expected a number but found " + Describe(t));
}

// Applies the terms from left to right to the default bits in `base`. With a base of 0x50000000,
// "NOT WS_VISIBLE | WS_BORDER" first clears 0x10000000 and then sets 0x00800000, giving
// 0x40800000.
uint32_t cScript::Style(uint32_t base)
{
    uint32_t style = base;
    do {
        bool clear = AcceptKeyword("NOT");
        bool unused = false;
        const cToken& at = Peek();
        // Terms are read with BitAnd, not Expression, so the "|" is left for this loop and NOT
        // covers just its own term.
        int64_t v = BitAnd(unused);
        // Negative values down to -2^31 are let through and taken as their 32-bit pattern, so -1
        // means all bits.
        if (v < -0x80000000LL || v > 0xFFFFFFFFLL)
            FailAt(at, "the style does not fit in 32 bits");
        if (clear)
            style &= ~uint32_t(v);
        else
            style |= uint32_t(v);
    } while (AcceptPunct("|"));
    return style;
}

int64_t cScript::Ranged(int64_t low, int64_t high, const char* what)
{
    // The first token is remembered before parsing, so the message gives the line where the value
    // starts, not where reading stopped.
    const cToken& at = Peek();
    int64_t v = Expression();
    if (v < low || v > high)
        FailAt(at, std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(low) + " to " +
                       std::to_string(high) + ")");
    return v;
}

// The range spans signed and unsigned spellings, so -1 and 255 both give the byte 0xFF, while 300
// is refused before the cast could cut it to 44.
uint8_t cScript::Byte(const char* what)
{
    return uint8_t(Ranged(-128, 255, what));
}

uint16_t cScript::Word(const char* what)
{
    return uint16_t(Ranged(-32768, 65535, what));
}

// Unlike Word, this refuses 65535, because the field is signed and the value would turn into -1.
int16_t cScript::SignedWord(const char* what)
{
    return int16_t(Ranged(-32768, 32767, what));
}

uint32_t cScript::Long(const char* what)
{
    return uint32_t(Ranged(-0x80000000LL, 0xFFFFFFFFLL, what));
}
