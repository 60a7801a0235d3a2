/*
 * Compiles short dialog scripts, decodes the resulting type 5 resource and compares its header,
 * items and extra words with values worked out by hand. Template turns the compiled bytes into a
 * cDialogTemplate, and RecordValue reads the extra words straight from an item's raw record. The
 * error cases go the other way: a parameterised test puts a bad body inside a fixed dialog and
 * looks for the message with its line number. The tests share no state, as each compiles its own
 * source.
 */
#include "tools/rescomp/Dialog.h"

#include "tools/rescomp/CompilerTesting.h"

namespace {

// WS_CHILD (0x40000000) plus WS_VISIBLE (0x10000000). The scripts do not spell these out, so the
// expected item styles add them.
constexpr uint32_t kChildVisible = 0x50000000;

// The record's little-endian words (the framework's accessors are not part of the host tool).
uint32_t RecordValue(const cTemplateItem& item, size_t at, size_t size)
{
    // Starts at the highest byte so that the lower ones shift in beneath it: with size 2 the bytes
    // 34 12 give 0x1234. Up to 4 bytes fit the result.
    uint32_t v = 0;
    for (size_t i = size; i-- > 0;)
        v = v << 8 | item.record[at + i];
    return v;
}

cDialogTemplate Template(const cCompiled& compiled, uint16_t number)
{
    cDialogTemplate dialog;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
    // and the test goes on. The callers therefore assert the item count before they index the
    // items.
    EXPECT_TRUE(DecodeTemplate(compiled.Resource(5, number), dialog, error)) << error;
    return dialog;
}

TEST(Dialogs, HeaderAndStandardControls)
{
    // In a raw string the \xE9 reaches the script unchanged, so it is the resource lexer that
    // resolves it, not the C++ compiler.
    auto compiled = CompileSource(R"(
31540 DIALOG 10, -2, 220, 140
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
CAPTION "Pr\xE9f\xE9rences"
FONT 8, "Helv"
BEGIN
    LTEXT "&Name:", -1, 8, 10, 40, 8
    EDITTEXT 100, 50, 8, 110, 12, ES_AUTOHSCROLL | NOT WS_TABSTOP
    AUTOCHECKBOX "&Check", 113, 14, 76, 90, 10
    DEFPUSHBUTTON "OK", IDOK, 130, 130, 50, 14
    LISTBOX 120, 126, 40, 106, 50, LBS_STANDARD
    CONTROL "Custom", 150, "cMeridianPushButton", WS_TABSTOP | 0x8000L, 1, 2, 3, 4
    CONTROL "Std", 151, button, BS_GROUPBOX, 1, 2, 3, 4
END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    cDialogTemplate d = Template(compiled, 31540);
    // WS_POPUP 0x80000000, WS_CAPTION 0x00C00000 and DS_MODALFRAME 0x80 together.
    EXPECT_EQ(d.style, 0x80C00080u);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, -2);
    EXPECT_EQ(d.cx, 220);
    EXPECT_EQ(d.cy, 140);
    // The literal is split because a C++ hex escape takes as many hex digits as follow and would
    // swallow the "f". The script's own \x stops after two digits and needs no split.
    EXPECT_EQ(d.caption, "Pr\xE9" "f\xE9rences");
    EXPECT_EQ(d.fontName, "Helv");
    EXPECT_EQ(d.fontSize, 8);

    // One row per control, in script order. The id -1 is stored as 0xFFFF. LBS_STANDARD is notify
    // 1, sort 2, scroll bar 0x00200000 and border 0x00800000, hence 0x00A00003. The custom control
    // gets just what its line names: tab stop 0x00010000 plus 0x8000.
    struct Expected {
        const char* className;
        uint16_t id;
        const char* text;
        uint32_t style;
        int16_t x, y, cx, cy;
    } expected[] = {
        {"Static", 0xFFFF, "&Name:", kChildVisible | 0x00020000, 8, 10, 40, 8},
        {"Edit", 100, "", kChildVisible | 0x00800000 | 0x80, 50, 8, 110, 12},  // tab stop removed
        {"Button", 113, "&Check", kChildVisible | 0x00010000 | 0x3, 14, 76, 90, 10},
        {"Button", 2, "OK", kChildVisible | 0x00010000 | 0x1, 130, 130, 50, 14},  // IDOK is the framework's OK command
        {"ListBox", 120, "", kChildVisible | 0x00A00003, 126, 40, 106, 50},
        {"cMeridianPushButton", 150, "Custom", kChildVisible | 0x00018000, 1, 2, 3, 4},
        {"Button", 151, "Std", kChildVisible | 0x7, 1, 2, 3, 4},
    };
    ASSERT_EQ(d.items.size(), std::size(expected));
    for (size_t i = 0; i < d.items.size(); ++i) {
        const auto& item = d.items[i];
        const auto& e = expected[i];
        EXPECT_EQ(item.className, e.className) << i;
        EXPECT_EQ(item.id, e.id) << i;
        EXPECT_EQ(item.text, e.text) << i;
        EXPECT_EQ(item.style, e.style) << i;
        EXPECT_EQ(item.x, e.x) << i;
        EXPECT_EQ(item.y, e.y) << i;
        EXPECT_EQ(item.cx, e.cx) << i;
        EXPECT_EQ(item.cy, e.cy) << i;
    }
}

TEST(Dialogs, ExtraWordsLandAtTheirOffsets)
{
    auto compiled = CompileSource(R"(
1 DIALOG 0, 0, 100, 100
BEGIN
    CONTROL "", 10, "cToolBar", 0, 0, 0, 300, 24, flat=1
    CONTROL "", 11, "cPopupSelector", 0, 0, 0, 20, 20, picture=0x1234, firstCommand=21830
    CONTROL "", 12, "cShortSpinEditControl", 0, 0, 0, 40, 12, spinPicture=700, min=-5, max=99, step=2
    CONTROL "", 13, "cDoubleSpinEditControl", 0, 0, 0, 40, 12, format1=3, format2=0xFFFF
    CONTROL "", 14, "cNumberField", 0, 0, 0, 40, 12, numberKind=2, numberFlag=1
    CONTROL "", 15, "cMeridianShadeBox", 0, 0, 0, 40, 12, frame=(1, -2, 300, 4), sunken=1, penWidth=3
    PUSHBUTTON "", 16, 0, 0, 40, 12, barColour=0x01000008, textColour=0x02000000
    CONTROL "", 0x290B, "cTBPushButton", 0, 0, 0, 22, 22, picture=0x290B, command=0x4807
END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    cDialogTemplate d = Template(compiled, 1);
    ASSERT_EQ(d.items.size(), 8u);
    namespace O = TemplateItemOffset;
    // Offsets are bytes into the item record. Negative words are compared in their unsigned 16-bit
    // form, so min=-5 is expected as 0xFFFB; isLong selects a 4-byte read for the colours.
    struct Case {
        size_t item, offset;
        uint32_t value;
        bool isLong;
    } cases[] = {
        {0, O::kFlat, 1, false},
        {1, O::kPicture, 0x1234, false},
        {1, O::kFirstCommand, 21830, false},
        {7, O::kPicture, 0x290B, false},
        {7, O::kCommand, 0x4807, false},
        {2, O::kSpinPicture, 700, false},
        {2, O::kMinimum, uint16_t(-5), false},
        {2, O::kMaximum, 99, false},
        {2, O::kStep, 2, false},
        {3, O::kFormat1, 3, false},
        {3, O::kFormat2, 0xFFFF, false},
        {4, O::kNumberKind, 2, false},
        {4, O::kNumberFlag, 1, false},
        {5, O::kFrame, 1, false},
        {5, O::kFrame + 2, uint16_t(-2), false},
        {5, O::kFrame + 4, 300, false},
        {5, O::kFrame + 6, 4, false},
        {5, O::kSunken, 1, false},
        {5, O::kPenWidth, 3, false},
        {6, O::kBarColour, 0x01000008, true},
        {6, O::kTextColour, 0x02000000, true},
    };
    for (const auto& c : cases) {
        const auto& item = d.items[c.item];
        EXPECT_EQ(RecordValue(item, c.offset, c.isLong ? 4 : 2), c.value) << c.item << "@" << c.offset;
    }
    // Nothing else was written into the extra bytes.
    int nonZero = 0;
    // Catches a value written to a wrong or additional place, which the offset checks above would
    // miss. The sum below goes item by item: the second has picture 0x1234 and firstCommand 21830
    // (0x5546), four non-zero bytes, while the colours of the seventh give two and one. A changed
    // value in the script may change this sum.
    for (const auto& item : d.items)
        for (size_t b = O::kFirstExtra; b < cTemplateItem::kRecordSize; ++b)
            nonZero += item.record[b] != 0;
    EXPECT_EQ(nonZero, 1 + 4 + 6 + 3 + 2 + 8 + 3 + 4);  // the non-zero bytes of the values above
}

// The body is one or more control lines; the message is the text expected somewhere in the
// compiler's output.
struct cDialogError {
    const char* body;
    const char* message;
};

// Names the test case after the message it expects.
void PrintTo(const cDialogError& c, std::ostream* out)
{
    *out << c.message;
}

class DialogErrors : public testing::TestWithParam<cDialogError> {};

TEST_P(DialogErrors, FailWithFileAndLine)
{
    auto compiled = CompileSource(std::string("1 DIALOG 0, 0, 10, 10\nBEGIN\n") + GetParam().body + "\nEND\n");
    EXPECT_FALSE(compiled.ok);
    // A substring search, so the output may hold further text around the expected message.
    EXPECT_NE(compiled.Messages().find(GetParam().message), std::string::npos) << "got:\n" << compiled.Messages();
}

INSTANTIATE_TEST_SUITE_P(
    Items, DialogErrors,
    testing::Values(
        cDialogError{"PUSHBUTTON \"a\", 5, 0, 0, 1, 1\nPUSHBUTTON \"b\", 5, 0, 0, 1, 1",
                     "t.rc:4: control id 5 is used twice in this dialog"},
        cDialogError{"CONTROL \"\", 5, \"c\", 0, 0, 0, 1, 1, colour=3", "t.rc:3: unknown extra word 'colour'"},
        cDialogError{"CONTROL \"\", 5, \"c\", 0, 0, 0, 1, 1, picture=3, flat=1",
                     "t.rc:3: flat= overlaps an extra word already given (byte 38)"},
        cDialogError{"CONTROL \"\", 5, \"c\", 0, 0, 0, 1, 1, picture=70000", "t.rc:3: picture 70000 is out of range"},
        cDialogError{"CONTROL \"\", 5, \"c\", 0, 0, 0, 1, 1, frame=(1, 2, 3)", "t.rc:3: expected ','"},
        cDialogError{"CONTROL \"\", 5, listbox2, 0, 0, 0, 1, 1", "t.rc:3: 'listbox2' is not a standard class"},
        cDialogError{"CONTROL \"\", 5, \"\", 0, 0, 0, 1, 1", "t.rc:3: the class name is empty"},
        cDialogError{"PUSHBUTTON \"a\", 5, 0, 0, 1", "t.rc:4: expected ',' but found 'END'"},
        cDialogError{"PUSHBUTTON \"a\", 70000, 0, 0, 1, 1", "t.rc:3: the control id 70000 is out of range"},
        cDialogError{"PUSHBUTTON \"a\", 5, 0, 0, 1, 1, 7, 8",
                     "t.rc:3: expected an extra word such as picture=1"},  // a second style
        cDialogError{"BUTTON \"a\", 5, 0, 0, 1, 1", "t.rc:3: expected a control statement"}));

TEST(Dialogs, NamedDialogIsRefused)
{
    auto compiled = CompileSource("\nPREFS DIALOG 0, 0, 1, 1 BEGIN END");
    EXPECT_NE(compiled.Messages().find("t.rc:2: a dialog template is found by its number"), std::string::npos)
        << compiled.Messages();
}

}  // namespace
