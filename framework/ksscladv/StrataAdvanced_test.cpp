// The module object: registration of the twelve classes, the identity of
// every class, resources through the program's module, and one dialog of
// the library's fields and panes built from a template and looked at.
#include "framework/ksscladv/StrataAdvanced.h"

#include "framework/ksscladv/ColorChooser.h"
#include "framework/ksscladv/EditText.h"
#include "framework/ksscladv/FontChooser.h"
#include "framework/ksscladv/MetafilePane.h"
#include "framework/ksscladv/MultiScrollPane.h"
#include "framework/ksscladv/PasswordField.h"
#include "framework/ksscladv/PicturePane.h"
#include "framework/ksscladv/StatusBar.h"
#include "framework/ksscladv/TextSelection.h"
#include "framework/ksscladv/ValidatedField.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/ResourcePack.h"
#include "platform/ksutil/IntlSettings.h"
#include "platform/ksutil/Text.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"
#include "platform/testkit/MetafileBuilder.h"
#include "platform/testkit/Templates.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testkit::TemplateItem;

// Checks the module object from registration to a finished dialog. The fixture puts the library's
// module over a memory module that tests fill with strings and data, and most tests then register
// the classes, build dialogs from templates made here and look items up by their ids. The last
// test combines these steps: it builds one dialog with every registered class, fills the panes
// that need content, takes a screenshot and checks that each item left ink in its own area.
cDialogTemplate Template(std::vector<cTemplateItem> items, int16_t cx, int16_t cy)
{
    return testkit::DialogTemplate(std::move(items), cx, cy, "Advanced Fields");
}

class StrataAdvancedTest : public testing::Test {
protected:
    // The order of these members matters: strata holds a pointer to the module, and registration
    // needs a living application. Destruction runs the other way, so the application goes before
    // the module object that served it.
    cMemoryModule module;
    cStrataAdvanced strata{&module};
    cApplication app{&module, &module};
};

TEST_F(StrataAdvancedTest, TheTwelveClassesAreRegisteredByName)
{
    // The registry may hold classes of the application already, so only the growth is checked.
    const int32_t before = app.GetClassRegistry().Count();
    strata.RegisterAdvancedClasses();
    EXPECT_EQ(app.GetClassRegistry().Count(), before + 12);
    const std::vector<std::string> expected = {"cPicturePane", "cBitmapPane",   "cIconPane",      "cStatusBar",
                                               "cStaticText",  "cSelectText",   "cEditText",      "cNumberField",
                                               "cPasswordField", "cDateField", "cTimeField", "cMultiScrollPane"};
    ASSERT_EQ(cStrataAdvanced::RegisteredNames().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The expected names are std::string, so this compares the characters and not the
        // pointers.
        EXPECT_EQ(cStrataAdvanced::RegisteredNames()[i], expected[i]);
        EXPECT_NE(app.GetClassRegistry().Lookup(expected[i].c_str()), nullptr) << expected[i];
    }
    // Classes of the library outside the table stay unknown to the registry, even a base of
    // registered ones such as cValidatedField.
    for (const char* unregistered : {"cMetafilePane", "cColorChooser", "cGraphicPane", "cValidatedField",
                                     "cFontChooser", "cTextSelection"})
        EXPECT_EQ(app.GetClassRegistry().Lookup(unregistered), nullptr) << unregistered;
}

TEST_F(StrataAdvancedTest, TemplateItemsOfRegisteredNamesAreBuiltAsTheirClasses)
{
    strata.RegisterAdvancedClasses();
    cTemplateItem number = TemplateItem("cNumberField", 10, 5, 5, 60, 12, "42", WS_BORDER);
    // These two bytes of the item's record choose the kind of number; with both at 1 the field
    // takes the grouped integer characters, as checked below.
    number.record[TemplateItemOffset::kNumberKind] = 1;
    number.record[TemplateItemOffset::kNumberFlag] = 1;
    cDialog dialog;
    dialog.BuildFromTemplate(Template({number, TemplateItem("cStaticText", 11, 5, 20, 60, 10, "Label"),
                                       TemplateItem("cPasswordField", 12, 5, 35, 60, 12)},
                                      100, 60));
    auto* field = dynamic_cast<cNumberField*>(dialog.FindItem(10));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetCharClass(), uint32_t(kCharGroupedInteger));
    // The factory resolved the window id to the dialog's window object and passed it on as the
    // enclosure.
    EXPECT_EQ(field->GetEnclosure(), dialog.GetWindow());
    // The item's text "42" has become the field's value.
    EXPECT_EQ(field->GetLong(), 42);
    auto* label = dynamic_cast<cStaticText*>(dialog.FindItem(11));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetOwnString(), "Label");
    EXPECT_TRUE(dynamic_cast<cPasswordField*>(dialog.FindItem(12))->IsPassword());

    for (const char* unregistered : {"cMetafilePane", "cColorChooser"}) {
        // A new dialog for each name, so that none is used again after its build has thrown.
        cDialog other;
        EXPECT_THROW(other.BuildFromTemplate(Template({TemplateItem(unregistered, 1, 0, 0, 10, 10)}, 50, 50)),
                     cWindowCreationException)
            << unregistered;
    }
}

TEST_F(StrataAdvancedTest, EveryClassAnswersToItsNameAndItsBases)
{
    // Declared before the views, so it is destroyed after them.
    cWindow window;
    window.Create(0, cRect{0, 0, 300, 200});
    const cRect frame{0, 0, 100, 40};
    cDateField date(&window, frame, 1, 0);
    cEditText edit(&window, frame);
    cMetafilePane metafile(&window, frame);
    cColorChooser colours;
    cFontChooser fonts;
    struct Case {
        const cObject* object;
        const char* name;
        // For these names IsA has to return the object itself; for those in notTo it has to return
        // null.
        std::vector<const char*> answersTo;
        std::vector<const char*> notTo;
    };
    // The metafile pane and the colour chooser report the name of a base and do not answer to
    // their own, while the font chooser has a name of its own. The edit text descends from the
    // panorama and so is no cEditField. The module object also derives from cModule in C++, but
    // its identity follows cObject alone, hence the null for "cModule".
    const Case cases[] = {
        {&date, "cDateField", {"cDateField", "cValidatedField", "cEditField", "cControl", "cView"},
         {"cTimeField", "cNumberField", "cPasswordField"}},
        {&edit, "cEditText", {"cEditText", "cSelectText", "cStaticText", "cPanorama", "cPane"}, {"cEditField"}},
        {&metafile, "cGraphicPane", {"cGraphicPane", "cPane"}, {"cMetafilePane"}},
        {&colours, "cDialog", {"cDialog", "cDirector"}, {"cColorChooser", "cFontChooser"}},
        {&fonts, "cFontChooser", {"cFontChooser", "cDialog"}, {"cColorChooser"}},
        {&strata, "cStrataAdvanced", {"cStrataAdvanced"}, {"cModule", "cStaticText"}},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object->GetClassName(), c.name);
        for (const char* name : c.answersTo)
            EXPECT_EQ(c.object->IsA(name), c.object) << c.name << " as " << name;
        for (const char* name : c.notTo)
            EXPECT_EQ(c.object->IsA(name), nullptr) << c.name << " as " << name;
    }
    // The static names, without an object.
    EXPECT_STREQ(cValidatedField::ClassName(), "cValidatedField");
    EXPECT_STREQ(cTextSelection::ClassName(), "cTextSelection");
    EXPECT_STREQ(cMultiScrollPane::ClassName(), "cMultiScrollPane");
}

TEST_F(StrataAdvancedTest, TheModuleAnswersThroughTheProgramsModule)
{
    module.AddString(1000, 5, "Kestrel");
    module.AddData(10, 3, {1, 2, 3});
    std::string text;
    EXPECT_TRUE(strata.FindString(1000, 5, text));
    EXPECT_EQ(text, "Kestrel");
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(strata.FindData(10, 3, bytes));
    // The type exists but number 4 was not added, so both have to match.
    EXPECT_FALSE(strata.FindData(10, 4, bytes));
    EXPECT_NE(strata.GetInstanceHandle(), 0u);
    // With no module behind it every lookup fails, yet the instance handle is there.
    const cStrataAdvanced alone(nullptr);
    EXPECT_FALSE(alone.FindString(1000, 5, text));
    EXPECT_EQ(alone.GetInstanceHandle(), strata.GetInstanceHandle());  // one library
}

// A picture object of the test: a framed sun.
class SunPicture : public cPicture {
public:
    uint16_t Draw(cPort& port) override
    {
        const cRect frame = GetFrame();
        port.FillRect(frame, cColor(RGB(200, 230, 255)));
        // Pen and brush stay selected until these objects go out of scope, so both have to live
        // past the ellipse.
        const cPortSelection pen(port, cPen(1, cColor(RGB(200, 120, 0))));
        const cPortSelection brush(port, cBrush(cColor(RGB(255, 200, 0))));
        // Each side moves in by a quarter of the frame. For the 90 by 60 frame used below that is
        // 22 and 15, which leaves an ellipse 46 wide and 30 high in the middle.
        port.Ellipse(frame.Inflate(-frame.Width() / 4, -frame.Height() / 4));
        return 1;
    }
};

TEST_F(StrataAdvancedTest, ADialogOfEveryFieldAndPaneShowsInTheShippedLook)
{
    // The settings are shared by the whole program. Resetting them in a destructor covers the
    // early returns of the ASSERT checks below as well.
    struct IntlReset {
        ~IntlReset() { UtilResetIntlSettings(); }
    } reset;
    UtilIntlSettings& intl = *UtilGetIntlSettings();
    // The order and the separator make "12/31/2023" a valid date; read with the day first, 31
    // would be the month.
    intl.date.order = kDateMonthDayYear;
    intl.date.separator.Set("/");
    // A bitmap 40 wide and 24 high in squares of 8 pixels. At x 8, y 0 the sum is 1, which gives
    // blue; at x 8, y 8 it is 2, which gives the light grey.
    const std::vector<std::vector<uint32_t>> checks = [] {
        std::vector<std::vector<uint32_t>> rows(24, std::vector<uint32_t>(40));
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                rows[y][x] = (x / 8 + y / 8) % 2 ? RGB(0, 96, 160) : RGB(240, 240, 240);
        return rows;
    }();
    // The bitmap pane's item refers to this data by its text "#7", and the icon pane's item to
    // number 12 by "#12". Both are added before the dialog is built.
    module.AddData(2, 7, testkit::BitmapFile(checks));
    // A red square with both diagonals in white.
    std::vector<std::vector<uint32_t>> icon(16, std::vector<uint32_t>(16, RGB(160, 30, 30)));
    for (size_t i = 0; i < 16; ++i)
        icon[i][i] = icon[i][15 - i] = RGB(255, 255, 255);
    module.AddData(cIcon::kResourceType, 12, testkit::BitmapFile(icon));
    strata.RegisterAdvancedClasses();

    cTemplateItem number = TemplateItem("cNumberField", 110, 60, 56, 70, 12, "1,234.50", WS_BORDER);
    // The ids are what the code below uses to find the items. The status bar ends at 146 + 12 =
    // 158 and is 260 wide, so it fills the bottom of the 260 by 158 template.
    const std::vector<cTemplateItem> items = {
        TemplateItem("cStaticText", 100, 7, 6, 120, 10, "Static text, one line of its own"),
        TemplateItem("Static", 101, 7, 20, 50, 8, "Select text:"),
        TemplateItem("cSelectText", 102, 60, 19, 120, 20, "", WS_BORDER),
        TemplateItem("Static", 103, 7, 42, 50, 8, "Edit text:"),
        TemplateItem("cEditText", 104, 60, 41, 120, 12, "", WS_BORDER),
        TemplateItem("Static", 105, 7, 58, 50, 8, "Number:"),
        number,
        TemplateItem("Static", 111, 7, 74, 50, 8, "Date:"),
        TemplateItem("cDateField", 112, 60, 72, 70, 12, "12/31/2023", WS_BORDER),
        TemplateItem("Static", 113, 7, 90, 50, 8, "Time:"),
        TemplateItem("cTimeField", 114, 60, 88, 70, 12, "1:30 PM", WS_BORDER),
        TemplateItem("Static", 115, 7, 106, 50, 8, "Password:"),
        TemplateItem("cPasswordField", 116, 60, 104, 70, 12, "secret", WS_BORDER),
        TemplateItem("cPicturePane", 120, 190, 6, 60, 40),
        TemplateItem("cBitmapPane", 121, 190, 52, 40, 26, "#7"),
        TemplateItem("cIconPane", 122, 236, 52, 16, 16, "#12"),
        TemplateItem("cMultiScrollPane", 123, 140, 72, 110, 48),
        TemplateItem("Button", 2, 150, 126, 50, 14, "OK", BS_DEFPUSHBUTTON),
        TemplateItem("Button", 3, 205, 126, 50, 14, "Cancel"),
        TemplateItem("cStatusBar", 130, 0, 146, 260, 12, "Ready"),
    };
    // Declared before the dialog, so it is still there when the dialog and the pane that points to
    // it are destroyed.
    SunPicture sun;  // shown, not owned, by the picture pane
    sun.SetFrame(cRect{0, 0, 90, 60});
    cDialog dialog;
    dialog.BuildFromTemplate(Template(items, 260, 158));

    auto* select = dynamic_cast<cSelectText*>(dialog.FindItem(102));
    ASSERT_NE(select, nullptr);
    // The template gave this item no text, so its lines come from a storage, which the control
    // owns from here on.
    select->SetTextStorage(std::make_unique<cTextStorage>(
        std::vector<cString>{cString("Select a word: double"), cString("click the word click.")}));
    select->MoveCaretTo(1, 2);
    select->SelectWord();
    auto* edit = dynamic_cast<cEditText*>(dialog.FindItem(104));
    ASSERT_NE(edit, nullptr);
    edit->SetTextStorage(std::make_unique<cTextStorage>(std::vector<cString>{cString("Typed")}));
    // Column -1 puts the caret at the end of the line, at 5 after "Typed". The five characters
    // inserted next take it to 10.
    edit->MoveCaretTo(0, -1);
    for (char c : std::string(" here"))
        edit->InsertChar(c);
    dynamic_cast<cPicturePane*>(dialog.FindItem(120))->SetPicture(&sun);
    auto* scroller = dynamic_cast<cMultiScrollPane*>(dialog.FindItem(123));
    ASSERT_NE(scroller, nullptr);
    // The list is created with the scroller as its enclosure and fills the area the scroller
    // leaves for its panes.
    const cRect area = scroller->GetPaneArea();
    auto* list = new cStaticText(scroller, area);
    std::vector<cString> lines;
    for (const char* line : {"Linked panoramas", "scroll together", "with the bars", "of this pane,", "line 5",
                             "line 6", "line 7"})
        lines.emplace_back(line);
    list->SetTextStorage(std::make_unique<cTextStorage>(lines));
    // The list is linked before the scrolling, as ScrollLinked has to reach it. One line height
    // down brings "scroll together" to the top.
    scroller->AddLinked(list);
    scroller->ScrollLinked(0, list->GetLineHeight());

    // The metafile pane has no name for templates; the dialog's owner adds it.
    auto* metafile = new cMetafilePane(dialog.GetWindow(), cRect{10, 182, 130, 212});
    // The window origin and extent equal the pane's frame: 10, 182 and 130 - 10 = 120 by 212 - 182
    // = 30. The record's coordinates are thus those of the dialog's window, and the rectangle
    // stays two units inside the frame. SelectObject takes the objects by their order of creation:
    // 0 the pen, 1 the brush, 2 the font.
    metafile->SetMetafile(std::make_unique<cMetafile>(testkit::MetafileBuilder()
                                                          .SetWindowOrg(10, 182)
                                                          .SetWindowExt(120, 30)
                                                          .CreatePen(0, 1, RGB(0, 0, 0))
                                                          .CreateBrush(0, RGB(0, 160, 80))
                                                          .SelectObject(0)
                                                          .SelectObject(1)
                                                          .Rectangle(12, 184, 128, 210)
                                                          .CreateFont(-14, "Liberation Sans", 700)
                                                          .SelectObject(2)
                                                          .SetBkMode(TRANSPARENT)
                                                          .SetTextColor(RGB(255, 255, 255))
                                                          .TextOut(36, 188, "Metafile")
                                                          .Build()));
    dialog.Show();
    // Set once the dialog is shown, so this text replaces "Ready" in the screenshot. It is the
    // longer one and covers the old text.
    dynamic_cast<cStatusBar*>(dialog.FindItem(130))->SetText("All twelve named classes and the metafile pane");
    // Lets the waiting messages be handled, so that the drawing is done before the picture is
    // taken.
    testkit::Pump();
    const testkit::Screenshot shot = testkit::WriteScreenshot(*dialog.GetWindow(), "ksscladv-fields-and-panes");
    // Every item and the metafile pane are drawn where they stand.
    for (const cTemplateItem& item : items)
        EXPECT_TRUE(shot.HasInk(shot.AreaOf(*dialog.FindItem(item.id)))) << item.className << " " << item.id;
    // The metafile pane is not among the items and has no id to look up, so it is checked by its
    // pointer.
    EXPECT_TRUE(shot.HasInk(shot.AreaOf(*metafile)));

    // What the picture shows of the fields.
    cString text;
    // The field gives back its real text, whatever it shows on the screen.
    dialog.FindEditItem(116)->GetText(text);
    EXPECT_EQ(text, "secret");
    EXPECT_TRUE(dynamic_cast<cDateField*>(dialog.FindItem(112))->IsValid());
    EXPECT_TRUE(dynamic_cast<cTimeField*>(dialog.FindItem(114))->IsValid());
    cString selected;
    select->GetSelectedText(selected);
    EXPECT_EQ(selected, "click");
    EXPECT_EQ(edit->GetCaret(), (cTextPosition{0, 10}));
}

}  // namespace
