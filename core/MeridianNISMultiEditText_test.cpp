/*
 * Checks that the multi-line field can be built by name from a dialog template as well as directly
 * by its constructor, and that its redraw counter goes from 1 to 0 and stays there. Both tests set
 * up a module and an application before they create a dialog. The template test depends on the
 * class name in the template matching the name entered in the registry.
 */
#include "core/MeridianNISMultiEditText.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Dialog.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"

#include <gtest/gtest.h>

namespace {

cDialogTemplate TemplateWithTheField()
{
    cDialogTemplate dialog;
    dialog.cx = 160;
    dialog.cy = 80;
    dialog.fontSize = 8;
    cTemplateItem item;
    item.className = "cMeridianNISMultiEditText";
    item.id = 200;
    item.x = 4;
    item.y = 4;
    item.cx = 150;
    item.cy = 60;
    item.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE;
    item.text = "first line";
    dialog.items.push_back(item);
    return dialog;
}

TEST(MeridianNISMultiEditText, IsBuiltFromATemplateThroughItsFactory)
{
    cMemoryModule module;
    cApplication application(&module, &module);
    cString name("cMeridianNISMultiEditText");
    // The factory has to be registered before BuildFromTemplate runs, since the template carries
    // the class name only as text.
    application.GetClassRegistry().AddFactory(std::make_unique<cShortString>(name), name.Key(),
                                              &cMeridianNISMultiEditText::Create);
    cDialog dialog;
    dialog.BuildFromTemplate(TemplateWithTheField());
    auto* field = dynamic_cast<cMeridianNISMultiEditText*>(dialog.FindItem(200));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsMultiLine());
    cString text;
    field->GetText(text);
    EXPECT_EQ(text.Bytes(), "first line");
}

TEST(MeridianNISMultiEditText, OnlyTheFirstRedrawIsRoutedPastTheField)
{
    cMemoryModule module;
    cApplication application(&module, &module);
    cDialog dialog;
    // Style 0 is passed, so the multi-line answer below comes from the ES_MULTILINE bit the
    // constructor adds.
    cMeridianNISMultiEditText field(dialog.GetWindow()->GetClientView(), cRect::FromSize(0, 0, 100, 40), 7, 0);
    EXPECT_EQ(field.GetLimit(), cMeridianNISMultiEditText::kTextLimit);
    EXPECT_TRUE(field.IsMultiLine());
    EXPECT_EQ(field.GetRedrawsToRoute(), 1);
    field.Redraw();
    EXPECT_EQ(field.GetRedrawsToRoute(), 0);
    // The second redraw finds 0 and must leave it there instead of wrapping to 65535.
    field.Redraw();
    EXPECT_EQ(field.GetRedrawsToRoute(), 0);
}

}  // namespace
