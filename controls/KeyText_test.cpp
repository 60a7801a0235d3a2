// Key names as the key-name field and the menus show them, and the field
// itself pressed through the keyboard.
#include "controls/KeyText.h"

#include "controls/ControlsTesting.h"
#include "controls/Factory.h"
#include "core/MenuManager.h"
#include "platform/ksscl/Constants.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/TemplateItems.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name table compares KeyNameText with the English texts of the resource library and the
// keyboard driver. One test then asks a menu manager for the same names before and after the
// controls library starts. The KeyField tests create the field from a dialog template and press
// keys on it, while a fake keyboard supplies the modifiers held.
struct KeyNameCase {
    const char* name;
    uint16_t modifiers;
    uint16_t key;
    const char* expected;
};

// The names are read from resources, so the cases need the ControlsTest fixture. It is already a
// test class, which is why only the parameter interface is added.
class KeyNames : public ControlsTest, public testing::WithParamInterface<KeyNameCase> {};

TEST_P(KeyNames, AreTheModifiersThenTheKey)
{
    const KeyNameCase& c = GetParam();
    EXPECT_EQ(KeyNameText(c.modifiers, c.key), c.expected);
}

// Home and the keypad's 7 share a scan code and differ only in the extended bit, so the pair fails
// if that bit is lost; Delete checks the same. The case with all modifiers lists them out of order
// because the output order is fixed.
INSTANTIATE_TEST_SUITE_P(
    Combinations, KeyNames,
    testing::Values(KeyNameCase{"Nothing", 0, 0, "(None)"}, KeyNameCase{"CtrlAlone", kKeyControl, 0, "Ctrl+"},
                    KeyNameCase{"CtrlF5", kKeyControl, VK_F5, "Ctrl+F5"},
                    KeyNameCase{"AllModifiersInOrder", kKeyShift | kKeyAlt | kKeyControl, 'X', "Alt+Ctrl+Shift+X"},
                    KeyNameCase{"ArrowsByTheirOwnTexts", kKeyShift, VK_UP, "Shift+Up"},
                    KeyNameCase{"LeftArrow", 0, VK_LEFT, "Left"},
                    KeyNameCase{"HomeIsNotTheKeypadsSeven", 0, VK_HOME, "Home"},
                    KeyNameCase{"TheKeypadsSeven", 0, VK_NUMPAD0 + 7, "Num 7"},
                    KeyNameCase{"DeleteIsNotTheKeypadsDel", kKeyControl, VK_DELETE, "Ctrl+Delete"},
                    KeyNameCase{"Escape", 0, VK_ESCAPE, "Esc"}, KeyNameCase{"F12", 0, VK_F12, "F12"}),
    [](const testing::TestParamInfo<KeyNameCase>& info) { return info.param.name; });

TEST_F(ControlsTest, TheMenusShowTheirShortcutsByTheKeyNames)
{
    cMenuManager menus(nullptr, resources.get(), 10000);
    cMenuItemRecord item;
    item.level = 2;
    item.text = "&Copy";
    item.keyFlags = kKeyControl;
    item.virtualKey = 'C';
    cString text;
    menus.ItemText(text, item);
    EXPECT_EQ(text, "&Copy") << "no key names before the library starts";
    // The same menu manager gives a different text after this call, so it must look for the key
    // names at each request and not once when it is built.
    controls.controls.StartUp(application);
    menus.ItemText(text, item);
    EXPECT_EQ(text, "&Copy\tCtrl+C");
    controls.controls.ShutDown();
}

class KeyField : public ControlsTest {
protected:
    KeyField()
    {
        dialog = Dialog({testkit::TemplateItem("cMeridianKeyText", 100, 4, 4, 80, 12, 0, "typed")});
        field = dynamic_cast<cMeridianKeyText*>(dialog->FindItem(100));
        dialog->Show();
        testkit::MakeActive(*dialog->GetWindow());
        field->Activate();
    }
    std::string Shown() const
    {
        cString text;
        field->GetText(text);
        return text.Bytes();
    }
    void Press(uint16_t key, uint16_t flags = 0) { testkit::PressVirtualKey(key, flags, field); }

    std::unique_ptr<cDialog> dialog;
    cMeridianKeyText* field = nullptr;
    testkit::FakeKeyboard keyboard;
};

TEST_F(KeyField, ShowsTheCombinationPressedAndLettersTypeNothing)
{
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetStyle() & WS_BORDER) << "the template's field gets a border";
    // The field ignores the flags of the key message and asks for the modifiers held, so Ctrl must
    // be held here too; the flag given to Press would not be enough.
    keyboard.Hold(VK_CONTROL);
    Press(VK_CONTROL, kKeyControl);
    EXPECT_EQ(Shown(), "Ctrl+");
    Press(VK_F5, kKeyControl);
    EXPECT_EQ(Shown(), "Ctrl+F5");
    uint16_t modifiers = 0, key = 0;
    field->GetKey(modifiers, key);
    EXPECT_EQ(modifiers, kKeyControl);
    EXPECT_EQ(key, VK_F5);
    // Ctrl has to be up before Space is pressed below, since Space with a modifier counts as a
    // key.
    keyboard.Release(VK_CONTROL);
    EXPECT_EQ(field->HandleChar('q', 1, 0), 1);
    EXPECT_EQ(Shown(), "Ctrl+F5") << "a typed letter changes nothing";
    Press(VK_SPACE);
    EXPECT_EQ(Shown(), "(None)") << "Space alone is no key";
}

}  // namespace
