// The Windows numbers the program keeps: window messages, virtual keys,
// window and control styles, system colours and metrics, cursor ids, scroll
// codes, text formats and raster operations. The framework and the program
// speak in these numbers; only the layer over Qt translates them.
#pragma once

#include <cstdint>

// Window messages.
inline constexpr uint16_t WM_CREATE = 0x0001;
inline constexpr uint16_t WM_DESTROY = 0x0002;
inline constexpr uint16_t WM_MOVE = 0x0003;
inline constexpr uint16_t WM_SIZE = 0x0005;
inline constexpr uint16_t WM_SETFOCUS = 0x0007;
inline constexpr uint16_t WM_KILLFOCUS = 0x0008;
inline constexpr uint16_t WM_PAINT = 0x000F;
inline constexpr uint16_t WM_CLOSE = 0x0010;
// In Windows a nonzero answer says the background has been erased; zero leaves the erasing to be
// done when painting.
inline constexpr uint16_t WM_ERASEBKGND = 0x0014;
inline constexpr uint16_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint16_t WM_KEYDOWN = 0x0100;
inline constexpr uint16_t WM_KEYUP = 0x0101;
// Carries a translated character, where WM_KEYDOWN carries a virtual key: the A key without Shift
// gives key 0x41 but character 0x61.
inline constexpr uint16_t WM_CHAR = 0x0102;
// The three system key messages are the plain ones plus 4 and arrive for keys pressed with Alt,
// and for F10.
inline constexpr uint16_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint16_t WM_SYSKEYUP = 0x0105;
inline constexpr uint16_t WM_SYSCHAR = 0x0106;
inline constexpr uint16_t WM_INITDIALOG = 0x0110;
inline constexpr uint16_t WM_COMMAND = 0x0111;
inline constexpr uint16_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint16_t WM_TIMER = 0x0113;
inline constexpr uint16_t WM_INITMENUPOPUP = 0x0117;
inline constexpr uint16_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint16_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint16_t WM_LBUTTONUP = 0x0202;
// Takes the place of the second button-down, so a double click arrives as down, up, double click,
// up.
inline constexpr uint16_t WM_LBUTTONDBLCLK = 0x0203;
// Private messages start here, for example WM_USER + 1 = 0x0401. Their meaning belongs to the
// receiving window class, so two classes can use one number differently.
inline constexpr uint16_t WM_USER = 0x0400;

// Windows uses the low four bits of the command itself, so mask with 0xFFF0 before comparing:
// 0xF063 becomes 0xF060, SC_CLOSE.
inline constexpr uint16_t SC_MINIMIZE = 0xF020;
inline constexpr uint16_t SC_MAXIMIZE = 0xF030;
inline constexpr uint16_t SC_CLOSE = 0xF060;

// Virtual keys.
inline constexpr uint16_t VK_LBUTTON = 0x01;
inline constexpr uint16_t VK_RBUTTON = 0x02;
inline constexpr uint16_t VK_CANCEL = 0x03;
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_CLEAR = 0x0C;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_CONTROL = 0x11;
// This is the Alt key, not the key that opens a context menu.
inline constexpr uint16_t VK_MENU = 0x12;
inline constexpr uint16_t VK_PAUSE = 0x13;
inline constexpr uint16_t VK_CAPITAL = 0x14;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
// Page Up; VK_NEXT below is Page Down.
inline constexpr uint16_t VK_PRIOR = 0x21;
inline constexpr uint16_t VK_NEXT = 0x22;
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A.
inline constexpr uint16_t VK_NUMPAD0 = 0x60;
// The keypad digits run from VK_NUMPAD0 to 0x69, so digit 7 is 0x60 + 7 = 0x67 and the operators
// follow directly.
inline constexpr uint16_t VK_MULTIPLY = 0x6A;
inline constexpr uint16_t VK_ADD = 0x6B;
inline constexpr uint16_t VK_SEPARATOR = 0x6C;
inline constexpr uint16_t VK_SUBTRACT = 0x6D;
inline constexpr uint16_t VK_DECIMAL = 0x6E;
inline constexpr uint16_t VK_DIVIDE = 0x6F;
// Function keys are consecutive, key n being 0x6F + n: F12 is 0x7B and F24 is 0x87. A key not
// named here can be reached the same way, F3 as VK_F1 + 2.
inline constexpr uint16_t VK_F1 = 0x70;
inline constexpr uint16_t VK_F2 = 0x71;
inline constexpr uint16_t VK_F5 = 0x74;
inline constexpr uint16_t VK_F9 = 0x78;
inline constexpr uint16_t VK_F10 = 0x79;
inline constexpr uint16_t VK_F11 = 0x7A;
inline constexpr uint16_t VK_F12 = 0x7B;
inline constexpr uint16_t VK_F15 = 0x7E;
inline constexpr uint16_t VK_F24 = 0x87;
inline constexpr uint16_t VK_NUMLOCK = 0x90;
inline constexpr uint16_t VK_SCROLL = 0x91;
// The numbered OEM keys depend on the keyboard layout; the characters noted beside them are those
// of the US layout.
inline constexpr uint16_t VK_OEM_1 = 0xBA;  // ;:
// Named for the plus sign, but on a US keyboard this is the = key, which needs Shift to give a
// plus.
inline constexpr uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr uint16_t VK_OEM_COMMA = 0xBC;
inline constexpr uint16_t VK_OEM_MINUS = 0xBD;
inline constexpr uint16_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint16_t VK_OEM_2 = 0xBF;  // /?
inline constexpr uint16_t VK_OEM_3 = 0xC0;  // `~
inline constexpr uint16_t VK_OEM_4 = 0xDB;  // [{
inline constexpr uint16_t VK_OEM_5 = 0xDC;  // \|
inline constexpr uint16_t VK_OEM_6 = 0xDD;  // ]}
inline constexpr uint16_t VK_OEM_7 = 0xDE;  // '"

// Window styles.
inline constexpr uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
// Starts a group of controls that runs until the next control with this bit; arrow keys and
// automatic radio buttons work within it.
inline constexpr uint32_t WS_GROUP = 0x00020000;
// The same bit as WS_TABSTOP, as WS_MINIMIZEBOX is the same as WS_GROUP. The meaning depends on
// the window: a control in a dialog or a frame with a caption.
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
// Equals WS_BORDER | WS_DLGFRAME, so test for a caption with (style & WS_CAPTION) == WS_CAPTION; a
// plain nonzero test also accepts a window with only a border.
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
// The top bit of the word: held in a signed 32-bit integer, such a style would be negative, so
// styles stay unsigned.
inline constexpr uint32_t WS_POPUP = 0x80000000;

// Button styles (the low four bits pick the kind).
inline constexpr uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr uint32_t BS_CHECKBOX = 0x2;
// The automatic kinds change their own check mark when clicked; BS_CHECKBOX leaves that to its
// owner.
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
inline constexpr uint32_t BS_RADIOBUTTON = 0x4;
inline constexpr uint32_t BS_3STATE = 0x5;
inline constexpr uint32_t BS_AUTO3STATE = 0x6;
inline constexpr uint32_t BS_GROUPBOX = 0x7;
inline constexpr uint32_t BS_USERBUTTON = 0x8;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
inline constexpr uint32_t BS_OWNERDRAW = 0xB;
// Kinds are numbers, not flags: 0x3 contains the bits of 0x1 and 0x2. Mask first and then compare,
// so that 0x23 gives BS_AUTOCHECKBOX with BS_LEFTTEXT set apart.
inline constexpr uint32_t BS_KINDMASK = 0xF;
inline constexpr uint32_t BS_LEFTTEXT = 0x20;

// Edit styles.
inline constexpr uint32_t ES_LEFT = 0x0000;
inline constexpr uint32_t ES_CENTER = 0x0001;
inline constexpr uint32_t ES_RIGHT = 0x0002;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_UPPERCASE = 0x0008;
inline constexpr uint32_t ES_LOWERCASE = 0x0010;
inline constexpr uint32_t ES_PASSWORD = 0x0020;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr uint32_t ES_READONLY = 0x0800;
// In a multiline field of a dialog, Enter then starts a new line instead of pressing the default
// button.
inline constexpr uint32_t ES_WANTRETURN = 0x1000;

// Static styles (the low four bits pick the kind).
inline constexpr uint32_t SS_LEFT = 0x0;
inline constexpr uint32_t SS_CENTER = 0x1;
inline constexpr uint32_t SS_RIGHT = 0x2;
inline constexpr uint32_t SS_ICON = 0x3;
inline constexpr uint32_t SS_BLACKRECT = 0x4;
inline constexpr uint32_t SS_GRAYRECT = 0x5;
inline constexpr uint32_t SS_WHITERECT = 0x6;
inline constexpr uint32_t SS_BLACKFRAME = 0x7;
inline constexpr uint32_t SS_GRAYFRAME = 0x8;
inline constexpr uint32_t SS_WHITEFRAME = 0x9;
inline constexpr uint32_t SS_SIMPLE = 0xB;
inline constexpr uint32_t SS_LEFTNOWORDWRAP = 0xC;
// As with buttons, mask before comparing: SS_ICON, 0x3, would otherwise seem to include SS_CENTER
// and SS_RIGHT.
inline constexpr uint32_t SS_KINDMASK = 0xF;
// Shows an ampersand as it is; without this bit it underlines the next character.
inline constexpr uint32_t SS_NOPREFIX = 0x80;

// List box and combo box styles.
inline constexpr uint32_t LBS_NOTIFY = 0x0001;
inline constexpr uint32_t LBS_SORT = 0x0002;
inline constexpr uint32_t LBS_MULTIPLESEL = 0x0008;
inline constexpr uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;
// Makes an owner-drawn list keep its items' text; without it such a list holds only a value for
// each item.
inline constexpr uint32_t LBS_HASSTRINGS = 0x0040;
inline constexpr uint32_t LBS_EXTENDEDSEL = 0x0800;
inline constexpr uint32_t CBS_SIMPLE = 0x0001;
inline constexpr uint32_t CBS_DROPDOWN = 0x0002;
// This is both other kinds' bits together, so testing for CBS_DROPDOWN alone also matches it;
// compare under CBS_KINDMASK.
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr uint32_t CBS_KINDMASK = 0x0003;
inline constexpr uint32_t CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
// Not the value of LBS_SORT: that bit, 0x0002, selects CBS_DROPDOWN in a combo box.
inline constexpr uint32_t CBS_SORT = 0x0100;

// System colours.
inline constexpr uint16_t COLOR_SCROLLBAR = 0;
// These are indexes, not colours. Where Windows takes one as a window class's background brush it
// expects the index plus one, COLOR_WINDOW becoming 6, because zero there means no brush.
inline constexpr uint16_t COLOR_BACKGROUND = 1;
inline constexpr uint16_t COLOR_ACTIVECAPTION = 2;
inline constexpr uint16_t COLOR_INACTIVECAPTION = 3;
inline constexpr uint16_t COLOR_MENU = 4;
inline constexpr uint16_t COLOR_WINDOW = 5;
inline constexpr uint16_t COLOR_WINDOWFRAME = 6;
inline constexpr uint16_t COLOR_MENUTEXT = 7;
inline constexpr uint16_t COLOR_WINDOWTEXT = 8;
inline constexpr uint16_t COLOR_CAPTIONTEXT = 9;
inline constexpr uint16_t COLOR_ACTIVEBORDER = 10;
inline constexpr uint16_t COLOR_INACTIVEBORDER = 11;
inline constexpr uint16_t COLOR_APPWORKSPACE = 12;
inline constexpr uint16_t COLOR_HIGHLIGHT = 13;
inline constexpr uint16_t COLOR_HIGHLIGHTTEXT = 14;
inline constexpr uint16_t COLOR_BTNFACE = 15;
inline constexpr uint16_t COLOR_BTNSHADOW = 16;
inline constexpr uint16_t COLOR_GRAYTEXT = 17;
inline constexpr uint16_t COLOR_BTNTEXT = 18;
inline constexpr uint16_t COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr uint16_t COLOR_BTNHIGHLIGHT = 20;

// System metrics.
inline constexpr uint16_t SM_CXSCREEN = 0;
inline constexpr uint16_t SM_CYSCREEN = 1;
// The width of a vertical scroll bar; the next value is the height of a horizontal one.
inline constexpr uint16_t SM_CXVSCROLL = 2;
inline constexpr uint16_t SM_CYHSCROLL = 3;
inline constexpr uint16_t SM_CYCAPTION = 4;
inline constexpr uint16_t SM_CXBORDER = 5;
inline constexpr uint16_t SM_CYBORDER = 6;
inline constexpr uint16_t SM_PENWINDOWS = 41;

// Standard cursors.
inline constexpr uint16_t IDC_ARROW = 32512;
inline constexpr uint16_t IDC_IBEAM = 32513;
inline constexpr uint16_t IDC_WAIT = 32514;
inline constexpr uint16_t IDC_CROSS = 32515;
inline constexpr uint16_t IDC_UPARROW = 32516;
// The letters name the compass directions of the arrows: this one points to the upper left and
// lower right corners.
inline constexpr uint16_t IDC_SIZENWSE = 32642;
inline constexpr uint16_t IDC_SIZENESW = 32643;
inline constexpr uint16_t IDC_SIZEWE = 32644;
inline constexpr uint16_t IDC_SIZENS = 32645;
inline constexpr uint16_t IDC_SIZEALL = 32646;

// Scroll requests.
inline constexpr uint16_t SB_LINEUP = 0;
inline constexpr uint16_t SB_LINEDOWN = 1;
inline constexpr uint16_t SB_PAGEUP = 2;
inline constexpr uint16_t SB_PAGEDOWN = 3;
// Sent when the thumb is released, while SB_THUMBTRACK repeats during the drag.
inline constexpr uint16_t SB_THUMBPOSITION = 4;
inline constexpr uint16_t SB_THUMBTRACK = 5;
inline constexpr uint16_t SB_TOP = 6;
inline constexpr uint16_t SB_BOTTOM = 7;
inline constexpr uint16_t SB_ENDSCROLL = 8;
// The last two values name a scroll bar, not a request, so they may repeat 0 and 1 from above.
inline constexpr uint16_t SB_HORZ = 0;
inline constexpr uint16_t SB_VERT = 1;

// Text formats of DrawText.
inline constexpr uint16_t DT_LEFT = 0x0000;
// Left and top are both zero, so no bit test can find them; they hold when the other alignment
// bits are absent.
inline constexpr uint16_t DT_TOP = 0x0000;
inline constexpr uint16_t DT_CENTER = 0x0001;
inline constexpr uint16_t DT_RIGHT = 0x0002;
// Vertical centring and DT_BOTTOM take effect only together with DT_SINGLELINE.
inline constexpr uint16_t DT_VCENTER = 0x0004;
inline constexpr uint16_t DT_BOTTOM = 0x0008;
inline constexpr uint16_t DT_WORDBREAK = 0x0010;
inline constexpr uint16_t DT_SINGLELINE = 0x0020;
inline constexpr uint16_t DT_EXPANDTABS = 0x0040;
inline constexpr uint16_t DT_NOCLIP = 0x0100;
// Measures the text and adjusts the rectangle without drawing anything.
inline constexpr uint16_t DT_CALCRECT = 0x0400;
inline constexpr uint16_t DT_NOPREFIX = 0x0800;

// Binary raster operations (pen modes) and ternary raster operations.
inline constexpr uint16_t R2_BLACK = 1;
// Each mode less one is a truth table whose bit number is pen * 2 + destination. R2_COPYPEN gives
// 12, binary 1100, which is the pen; R2_NOT gives 5, binary 0101, the inverted destination.
inline constexpr uint16_t R2_NOT = 6;
// Drawing the same shape twice in this mode restores the picture, which suits rubber-band
// outlines.
inline constexpr uint16_t R2_XORPEN = 7;
inline constexpr uint16_t R2_NOTXORPEN = 10;
inline constexpr uint16_t R2_NOP = 11;
inline constexpr uint16_t R2_COPYPEN = 13;
inline constexpr uint16_t R2_WHITE = 16;
// Bits 16 to 23 are a truth table indexed by pattern * 4 + source * 2 + destination: 0xCC is set
// exactly where the source is, and 0x88 in SRCAND where source and destination both are.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t MERGEPAINT = 0x00BB0226;
inline constexpr uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;

// Background modes.
inline constexpr uint16_t TRANSPARENT = 1;
inline constexpr uint16_t OPAQUE = 2;

// Mapping modes.
inline constexpr uint16_t MM_TEXT = 1;
// Units are hundredths of a millimetre, 2540 to the inch, and y grows upwards, unlike in MM_TEXT.
inline constexpr uint16_t MM_HIMETRIC = 3;
inline constexpr uint16_t MM_ISOTROPIC = 7;
// The two axes scale independently; MM_ISOTROPIC keeps their units equal in size.
inline constexpr uint16_t MM_ANISOTROPIC = 8;

// Text alignment of TextOut.
inline constexpr uint16_t TA_NOUPDATECP = 0x00;
// Text starts at the current position, which then advances, and the coordinates passed to the call
// are ignored.
inline constexpr uint16_t TA_UPDATECP = 0x01;
inline constexpr uint16_t TA_LEFT = 0x00;
inline constexpr uint16_t TA_RIGHT = 0x02;
// Contains the bit of TA_RIGHT, so compare under TA_HORIZONTALMASK: 0x06 & 0x02 is nonzero for
// centred text too.
inline constexpr uint16_t TA_CENTER = 0x06;
inline constexpr uint16_t TA_HORIZONTALMASK = 0x06;
inline constexpr uint16_t TA_TOP = 0x00;
inline constexpr uint16_t TA_BOTTOM = 0x08;
// Likewise contains the bit of TA_BOTTOM; compare under TA_VERTICALMASK.
inline constexpr uint16_t TA_BASELINE = 0x18;
inline constexpr uint16_t TA_VERTICALMASK = 0x18;

// Polygon fill modes.
inline constexpr uint16_t ALTERNATE = 1;
// Fills the middle of a five-pointed star drawn in one stroke, which ALTERNATE leaves empty.
inline constexpr uint16_t WINDING = 2;

// Flags of the common font dialog (CHOOSEFONT).
inline constexpr uint32_t CF_SCREENFONTS = 0x00000001;
inline constexpr uint32_t CF_PRINTERFONTS = 0x00000002;
inline constexpr uint32_t CF_SHOWHELP = 0x00000004;
inline constexpr uint32_t CF_ENABLEHOOK = 0x00000008;
inline constexpr uint32_t CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr uint32_t CF_EFFECTS = 0x00000100;
inline constexpr uint32_t CF_FIXEDPITCHONLY = 0x00004000;
// A font type reported to callbacks, not one of the dialog's flags, so it must not be combined
// with them.
inline constexpr uint16_t SCREEN_FONTTYPE = 0x2000;

// Flags of the common colour dialog (CHOOSECOLOR).
inline constexpr uint32_t CC_RGBINIT = 0x00000001;
inline constexpr uint32_t CC_FULLOPEN = 0x00000002;
// The two dialogs number their flags differently: this value is CF_ENABLEHOOK in the font dialog,
// so the CF_ and CC_ sets cannot be exchanged.
inline constexpr uint32_t CC_SHOWHELP = 0x00000008;
inline constexpr uint32_t CC_ENABLEHOOK = 0x00000010;

// The Help button of the common dialogs.
inline constexpr uint16_t IDC_COMMDLG_HELP = 1038;  // pshHelp
