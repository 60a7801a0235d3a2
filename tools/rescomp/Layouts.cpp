// Parsing the menu, tool-bar layout, defaults record and the lists into
// their binary layouts.
#include "tools/rescomp/Layouts.h"

#include "platform/kssclutl/ResourcePack.h"
#include "tools/rescomp/Script.h"

#include <cctype>
#include <set>
#include <string>

namespace {

// Bits of the stored key flags, combined with OR: Ctrl+Shift is 2 | 4 = 6.
constexpr uint16_t kAlt = 1, kControl = 2, kShift = 4;
// Marks the end of a tool layout in the place of an id, so no control may have this id.
constexpr uint16_t kLayoutEnd = 0xFFFF;
constexpr uint16_t kSelected = 1, kDisabled = 2;

struct cNamedKey {
    const char* name;
    uint16_t code;
};

// Windows virtual-key codes. The names must be in upper case, since VirtualKey compares them with
// the upper-cased word; several names may share one code.
const cNamedKey kNamedKeys[] = {
    {"BACK", 0x08}, {"TAB", 0x09}, {"ENTER", 0x0D}, {"RETURN", 0x0D}, {"ESC", 0x1B}, {"ESCAPE", 0x1B},
    {"SPACE", 0x20}, {"PGUP", 0x21}, {"PAGEUP", 0x21}, {"PGDN", 0x22}, {"PAGEDOWN", 0x22}, {"END", 0x23},
    {"HOME", 0x24}, {"LEFT", 0x25}, {"UP", 0x26}, {"RIGHT", 0x27}, {"DOWN", 0x28}, {"INS", 0x2D},
    {"INSERT", 0x2D}, {"DEL", 0x2E}, {"DELETE", 0x2E},
};

// The cast matters: toupper is undefined for a negative char, which a Windows-1252 letter can be.
std::string Upper(std::string s)
{
    for (auto& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

uint16_t VirtualKey(cScript& s)
{
    // A digit key arrives as a number token, and its code equals the ASCII digit: 9 gives 0x39.
    // Larger numbers fall through to the error below.
    const cToken& t = s.Next();
    if (t.kind == cToken::Kind::Number && t.value <= 9)
        return uint16_t('0' + t.value);
    if (t.kind != cToken::Kind::Identifier)
        s.FailAt(t, "expected a key name");
    std::string name = Upper(t.text);
    // Tested before the function keys, so a lone F is the letter.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return uint16_t(name[0]);
    // Comparing with the number written back refuses spellings such as F01 or F2X, for which stoi
    // would still find a number. F2 gives 0x70 + 2 - 1 = 0x71.
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int n = std::stoi(name.substr(1));
        if (n >= 1 && n <= 24 && name == "F" + std::to_string(n))
            return uint16_t(0x70 + n - 1);
    }
    for (const auto& key : kNamedKeys)
        if (name == key.name)
            return key.code;
    s.FailAt(t, "unknown key '" + t.text + "'");
}

// Ctrl+Shift+F2 and the like.
void KeySpec(cScript& s, uint16_t& flags, uint16_t& key)
{
    flags = 0;
    for (;;) {
        const cToken& t = s.Peek();
        std::string word = t.kind == cToken::Kind::Identifier ? Upper(t.text) : "";
        uint16_t modifier = word == "CTRL" || word == "CONTROL" ? kControl
                          : word == "ALT"                        ? kAlt
                          : word == "SHIFT"                      ? kShift
                                                                 : 0;
        // A modifier counts as one when a "+" follows. A lone "Ctrl" goes on to VirtualKey and
        // fails there as an unknown key.
        if (!modifier || !s.Peek(1).IsPunct("+"))
            break;
        if (flags & modifier)
            s.Fail(t.text + " is given twice");
        flags |= modifier;
        // Takes the modifier and then its "+".
        s.Next();
        s.Next();
    }
    key = VirtualKey(s);
}

// The zeros are what gets written when an item names no command or key, as for a separator.
struct cMenuRecord {
    uint16_t group = 0;
    uint16_t command = 0;
    uint16_t keyFlags = 0;
    uint16_t key = 0;
};

// The options after an item's text and command: GROUP g, KEY k.
void ItemOptions(cScript& s, cMenuRecord& r, bool allowKey)
{
    // Holds the options already read, so that they may come in either order but not twice.
    std::set<std::string> seen;
    while (s.AcceptPunct(",")) {
        const cToken& t = s.Peek();
        std::string option = t.kind == cToken::Kind::Identifier ? Upper(t.text) : "";
        if (option != "GROUP" && !(option == "KEY" && allowKey))
            s.Fail(allowKey ? "expected GROUP or KEY" : "expected GROUP");
        if (!seen.insert(option).second)
            s.Fail(option + " is given twice");
        s.Next();
        // Replaces the group that the caller filled in from the enclosing popup.
        if (option == "GROUP")
            r.group = s.Word("the group");
        else
            KeySpec(s, r.keyFlags, r.key);
    }
}

// Eleven bytes plus the text. The length takes one byte, so the text must not exceed 255
// characters; MenuText sees to that, and separators pass an empty one.
void WriteRecord(cByteWriter& w, uint16_t level, const cMenuRecord& r, const std::string& text)
{
    w.U16(level);
    w.U16(r.group);
    w.U16(r.command);
    w.U16(r.keyFlags);
    w.U16(r.key);
    w.U8(uint8_t(text.size()));
    w.Bytes(text.data(), text.size());
}

std::string MenuText(cScript& s)
{
    const cToken& t = s.Peek();
    std::string text = s.ExpectString("the item's text");
    if (text.size() > 255)
        s.FailAt(t, "a menu text holds at most 255 characters");
    return text;
}

// Writes a popup's record before it calls itself for the children, so the list is in reading order
// and the level alone tells the nesting. The writer is shared by all depths.
void MenuItems(cScript& s, uint16_t level, uint16_t group, cByteWriter& w)
{
    while (!s.AtBlockEnd()) {
        cMenuRecord r;
        r.group = group;
        if (s.AcceptKeyword("POPUP")) {
            std::string text = MenuText(s);
            // Looks past the comma to tell a command from an option. In "&Recent", 0xFFFF the
            // comma is taken here; in "&File", GROUP 0x2000 it must stay, because ItemOptions
            // starts by accepting it.
            if (s.Peek().IsPunct(",") && !s.Peek(1).IsKeyword("GROUP") && !s.Peek(1).IsKeyword("KEY")) {
                s.Next();
                r.command = s.Word("the command");
            }
            ItemOptions(s, r, true);
            WriteRecord(w, level, r, text);
            const cToken& open = s.Peek();
            s.BeginBlock();
            // Taken after the popup's own record is written. A child adds at least 11 bytes, so an
            // unchanged size means that the block was empty.
            size_t before = w.Size();
            MenuItems(s, uint16_t(level + 1), r.group, w);
            if (w.Size() == before)
                s.FailAt(open, "a POPUP needs at least one item");
        } else if (s.AcceptKeyword("MENUITEM")) {
            if (s.AcceptKeyword("SEPARATOR")) {
                ItemOptions(s, r, false);
                WriteRecord(w, level, r, "");
                continue;
            }
            std::string text = MenuText(s);
            s.ExpectPunct(",");
            // A menu item must have a command; 0 is left to separators and to popups without one.
            r.command = uint16_t(s.Ranged(1, 65535, "the command"));
            ItemOptions(s, r, true);
            WriteRecord(w, level, r, text);
        } else {
            s.Fail("expected POPUP, MENUITEM or END");
        }
    }
}

// Offset and size are in bytes; the size of a text field includes its closing NUL.
struct cDefaultsField {
    const char* name;
    size_t offset;
    size_t size;
    bool text;
};

// The fields lie without gaps: each offset is the previous offset plus its size, and the last, 626
// + 2, ends at kDefaultsRecordSize. Resizing one moves those after it.
const cDefaultsField kDefaultsFields[] = {
    {"NetworkID", 0, 32, true},
    {"MaximizeOnStartup", 32, 2, false},
    {"ShowStatusBar", 34, 2, false},
    {"FieldSortOrder", 36, 2, false},
    {"Units", 38, 2, false},
    {"DOSAccelerators", 40, 2, false},
    {"DefaultFont", 42, 256, true},
    {"DefaultPath", 298, 256, true},
    {"DefaultUserID", 554, 32, true},
    {"DefaultPassword", 586, 32, true},
    {"DivisionsPerUnit", 618, 2, false},
    {"SnapToGrid", 620, 2, false},
    {"SnapToFontHeight", 622, 2, false},
    {"ShowGrid", 624, 2, false},
    {"ShowRulers", 626, 2, false},
};

// A block of entries, each introduced by `keyword`, after a count of
// `countSize` bytes.
template <typename F>
std::vector<uint8_t> CountedList(cScript& s, const char* keyword, size_t countSize, F entry)
{
    // Reserves room for the count, which is known only after the last entry and is then put in
    // place at offset 0. The entries are appended behind it.
    std::vector<uint8_t> out(countSize, 0);
    cByteWriter w(out);
    uint32_t count = 0;
    const uint32_t most = countSize == 2 ? 0xFFFF : 0xFFFFFFFF;
    s.BeginBlock();
    while (!s.AtBlockEnd()) {
        s.ExpectKeyword(keyword);
        // Tested before the entry is read, so with a 2-byte count 65535 entries pass and the next
        // one fails, where the count would wrap to 0.
        if (count == most)
            s.Fail("the list is too long");
        entry(w);
        ++count;
    }
    if (countSize == 2)
        w.Put16(0, uint16_t(count));
    else
        w.Put32(0, count);
    return out;
}

}  // namespace

std::vector<uint8_t> ParseCommandMenu(cScript& s)
{
    std::vector<uint8_t> out;
    cByteWriter w(out);
    s.BeginBlock();
    // The top level is 1 because a level of 0 is the end mark written below; group 0 is what items
    // outside a popup get.
    MenuItems(s, 1, 0, w);
    w.U16(0);
    return out;
}

std::vector<uint8_t> ParseToolLayout(cScript& s)
{
    std::vector<uint8_t> out;
    cByteWriter w(out);
    std::set<uint16_t> ids;
    s.BeginBlock();
    while (!s.AtBlockEnd()) {
        s.ExpectKeyword("PLACE");
        const cToken& at = s.Peek();
        // Stops at 0xFFFE, as 0xFFFF would read as the end of the layout.
        uint16_t id = uint16_t(s.Ranged(0, kLayoutEnd - 1, "the control id"));
        if (!ids.insert(id).second)
            s.FailAt(at, "control " + std::to_string(id) + " is placed twice");
        int16_t values[4];
        const char* names[4] = {"x", "y", "the width", "the height"};
        for (int i = 0; i < 4; ++i) {
            s.ExpectPunct(",");
            // Negative values are stored in two's complement, so -1 becomes 0xFFFF as well. A
            // reader must therefore look for the end mark at the start of a record, where the id
            // is.
            values[i] = s.SignedWord(names[i]);
        }
        uint16_t flags = 0;
        while (s.AcceptPunct(",")) {
            // The flags may come in any order, and repeating one changes nothing.
            if (s.AcceptKeyword("SELECTED"))
                flags |= kSelected;
            else if (s.AcceptKeyword("DISABLED"))
                flags |= kDisabled;
            else
                s.Fail("expected SELECTED or DISABLED");
        }
        w.U16(id);
        w.U16(flags);
        for (int16_t v : values)
            w.U16(uint16_t(v));
    }
    w.U16(kLayoutEnd);
    return out;
}

std::vector<uint8_t> ParseDefaults(cScript& s)
{
    // Full size and zeroed from the start: values are put at their offsets instead of appended,
    // and the untouched bytes after a text serve as its NUL.
    std::vector<uint8_t> out(kDefaultsRecordSize, 0);
    cByteWriter w(out);
    std::set<std::string> given;
    const cToken& open = s.Peek();
    s.BeginBlock();
    while (!s.AtBlockEnd()) {
        const cToken& nameToken = s.Peek();
        std::string name = s.ExpectIdentifier("a field of the defaults record");
        const cDefaultsField* field = nullptr;
        for (const auto& f : kDefaultsFields)
            if (Upper(name) == Upper(f.name))
                field = &f;
        if (!field)
            s.FailAt(nameToken, "the defaults record has no field '" + name + "'");
        // Uses the table's spelling, so that "units" after "Units" is still found to be a
        // duplicate.
        if (!given.insert(field->name).second)
            s.FailAt(nameToken, std::string(field->name) + " is given twice");
        if (field->text) {
            const cToken& at = s.Peek();
            std::string text = s.ExpectString(field->name);
            // Leaves room for the NUL: a 32-byte field takes at most 31 characters.
            if (text.size() >= field->size)
                s.FailAt(at, std::string(field->name) + " holds at most " + std::to_string(field->size - 1) +
                                 " characters");
            if (text.find('\0') != std::string::npos)
                s.FailAt(at, "a text of the defaults record cannot hold a NUL");
            std::copy(text.begin(), text.end(), out.begin() + field->offset);
        } else {
            w.Put16(field->offset, s.Word(field->name));
        }
    }
    // A missing field has no token of its own, so the error points to the start of the block. It
    // names the first one missing in table order.
    for (const auto& f : kDefaultsFields)
        if (!given.count(f.name))
            s.FailAt(open, std::string("the defaults record lacks ") + f.name);
    return out;
}

std::vector<uint8_t> ParseColourList(cScript& s)
{
    return CountedList(s, "COLOUR", 2, [&](cByteWriter& w) {
        const char* names[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i) {
            // Commas stand between the components, not after the keyword.
            if (i)
                s.ExpectPunct(",");
            // Multiplying by 257 repeats the byte in both halves of the word: 128 gives 0x8080 and
            // 255 gives 0xFFFF. The range check keeps the product within 16 bits.
            w.U16(uint16_t(s.Ranged(0, 255, names[i]) * 257));
        }
    });
}

std::vector<uint8_t> ParsePatternList(cScript& s)
{
    return CountedList(s, "PATTERN", 2, [&](cByteWriter& w) { w.U16(s.Word("the pattern")); });
}

std::vector<uint8_t> ParseNameList(cScript& s)
{
    return CountedList(s, "NAME", 4, [&](cByteWriter& w) {
        const cToken& at = s.Peek();
        std::string name = s.ExpectString("the name");
        // A NUL inside would end the name early and leave the list with more names than its count.
        // An empty name is allowed and takes one byte.
        if (name.find('\0') != std::string::npos)
            s.FailAt(at, "a name cannot hold a NUL");
        w.Text(name);
    });
}

std::vector<uint8_t> ParseAccelerators(cScript& s)
{
    // Holds resolved pairs of flags and code, so Ctrl+Del and Control+Delete, both {2, 0x2E},
    // count as the same key. One command may still have several keys.
    std::set<std::pair<uint16_t, uint16_t>> keys;
    return CountedList(s, "KEY", 2, [&](cByteWriter& w) {
        const cToken& at = s.Peek();
        uint16_t flags = 0, key = 0;
        KeySpec(s, flags, key);
        if (!keys.insert({flags, key}).second)
            s.FailAt(at, "the key is given twice");
        s.ExpectPunct(",");
        w.U16(flags);
        w.U16(key);
        w.U16(uint16_t(s.Ranged(1, 65535, "the command")));
    });
}
