// The drawing tools: what each makes, its kind, and completing display
// fields and buttons through the designer's dialogs.
#include "layout/GraphicTools.h"

#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/LayoutTesting.h"
#include "layout/PictureObjects.h"
#include "layout/TextObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace layouttest {
namespace {

// Shared setting for the tests: a list, a font from that list's registry, and a fake designer
// whose fields steer the dialogs' answers and record what was shown. Tests call the tools
// directly, with no mouse drag, and an object that Make returns belongs to the test.
class Tools : public LayoutTest {
protected:
    // The default rectangle has equal corners, the point a drag starts from. The object gets the
    // list as its owner but is not appended to it.
    std::unique_ptr<cGraphicObject> Make(cGraphicTool& tool, const cRect& rect = {20, 30, 20, 30})
    {
        return tool.CreateObject(list.get(), cDrawAttributes(), rect, &font);
    }

    // The list must be declared before the font, whose initialiser uses the list's font registry.
    std::unique_ptr<cGraphicList> list = ShownList();
    cFontDescriptor font{cFont("Liberation Serif", 18), list->GetFontRegistry()};
    FakeDesigner designer;
};

TEST_F(Tools, EachToolMakesItsKindAndAnswersItsToolKind)
{
    struct Case {
        std::unique_ptr<cGraphicTool> tool;
        cObjectKind kind;
        uint16_t toolKind;
    };
    // The tools are made without a designer, which CreateObject and GetToolKind do not need. Two
    // rows rest on inheritance: the select tool makes cRectTool's box, and the field label tool
    // answers cTextTool's kind.
    Case cases[] = {
        {std::make_unique<cGraphicTool>(), cObjectKind::Base, kToolKindShape},
        {std::make_unique<cRectTool>(), cObjectKind::Box, kToolKindShape},
        {std::make_unique<cRoundRectTool>(), cObjectKind::RoundBox, kToolKindShape},
        {std::make_unique<cOvalTool>(), cObjectKind::Oval, kToolKindShape},
        {std::make_unique<cLineTool>(), cObjectKind::Line, kToolKindShape},
        {std::make_unique<cTextTool>(), cObjectKind::Text, kToolKindText},
        {std::make_unique<cFieldLabelTool>(), cObjectKind::FieldLabel, kToolKindText},
        {std::make_unique<cDisplayFieldTool>(), cObjectKind::DisplayField, kToolKindDisplayField},
        {std::make_unique<cSelectTool>(), cObjectKind::Box, kToolKindSelect},
        {std::make_unique<cPictureTool>(), cObjectKind::MetafilePicture, kToolKindPicture},
        {std::make_unique<cButtonTool>(), cObjectKind::Button, kToolKindButton},
    };
    for (Case& c : cases) {
        const std::unique_ptr<cGraphicObject> object = Make(*c.tool);
        // The class name in the message tells which row failed, as all rows share these lines.
        EXPECT_TRUE(object->IsKind(c.kind)) << c.tool->GetClassName();
        EXPECT_EQ(c.tool->GetToolKind(), c.toolKind) << c.tool->GetClassName();
        EXPECT_EQ(object->GetOwner(), list.get()) << c.tool->GetClassName();
    }
}

TEST_F(Tools, TextKindsTakeTheDesignersFont)
{
    std::vector<std::unique_ptr<cGraphicTool>> tools;
    tools.push_back(std::make_unique<cTextTool>());
    tools.push_back(std::make_unique<cFieldLabelTool>());
    tools.push_back(std::make_unique<cDisplayFieldTool>());
    for (const std::unique_ptr<cGraphicTool>& tool : tools) {
        const std::unique_ptr<cGraphicObject> object = Make(*tool);
        // Comparing keys shows that the font handed to CreateObject reached the object, for each
        // tool that goes through InFont.
        EXPECT_EQ(object->GetFont()->key, font.key) << tool->GetClassName();
    }
}

TEST_F(Tools, TheLineToolMakesALineOnThePointOfTheMousePress)
{
    cLineTool tool;
    const std::unique_ptr<cGraphicObject> object = Make(tool, {40, 50, 40, 50});
    const auto* line = static_cast<cLineObject*>(object.get());
    EXPECT_EQ(line->GetStartPoint(), (cPoint{40, 50}));
    EXPECT_EQ(line->GetEndPoint(), (cPoint{40, 50}));
}

TEST_F(Tools, ANewDisplayFieldAsksForItsFieldAndKeepsTheLabelChoice)
{
    cDisplayFieldTool tool(&designer);
    std::unique_ptr<cGraphicObject> object = Make(tool, {200, 30, 300, 50});
    auto* field = static_cast<cDisplayField*>(object.get());
    EXPECT_EQ(field->GetFieldNumber(), 0);
    // The fake dialog will hand back a checked label box, while the remembered choice still starts
    // at 0.
    designer.checksLabel = 1;
    EXPECT_EQ(tool.CompleteObject(*field, 0), 1);
    // The number 3 is the fake designer's pick; the field had 0 before the call.
    EXPECT_EQ(field->GetFieldNumber(), 3);
    EXPECT_EQ(designer.labelChoice, 1);
    // Make appended nothing, so whatever is in the list now was put there by completing the field.
    // The assertion also guards the use of the tail below.
    ASSERT_FALSE(list->IsEmpty());
    auto* label = dynamic_cast<cFieldLabelObject*>(list->GetTail());
    ASSERT_NE(label, nullptr) << "the checked box made a label";
    EXPECT_EQ(label->GetFieldReference(), field->GetFieldReference());

    // The next new field's dialog starts with the box as it was left.
    std::unique_ptr<cGraphicObject> next = Make(tool);
    designer.checksLabel = 0;
    tool.CompleteObject(*next, 0);
    // The last number is the box's state when the dialog opened: 0 the first time, then 1, which
    // SetLabelChoice kept from the first field. The second dialog hands back 0, and that replaces
    // the choice in turn.
    EXPECT_EQ(designer.shown, (std::vector<std::string>{"field 30750 32768 0", "field 30750 32768 1"}));
    EXPECT_EQ(designer.labelChoice, 0);
}

TEST_F(Tools, CancellingTheFieldDialogDropsANewFieldAndKeepsAnExistingOne)
{
    cDisplayFieldTool tool(&designer);
    designer.cancels = true;
    std::unique_ptr<cGraphicObject> object = Make(tool);
    EXPECT_EQ(tool.CompleteObject(*object, 0), 0);
    auto* field = static_cast<cDisplayField*>(object.get());
    // A number of its own makes an unwanted change visible: the field must still have 9 after the
    // cancelled change.
    field->SetFieldNumber(9);
    EXPECT_EQ(tool.CompleteObject(*field, 1), 0);
    EXPECT_EQ(field->GetFieldNumber(), 9);
    // An existing field opens a different template from a new one, with its present number 9
    // already chosen.
    EXPECT_EQ(designer.shown.back(), "field 30755 9 0");
    // Neither cancelled dialog may leave a label behind.
    EXPECT_TRUE(list->IsEmpty());
}

TEST_F(Tools, AButtonTakesTheChosenScriptAndCaptionOrIsDropped)
{
    cButtonTool tool(&designer);
    std::unique_ptr<cGraphicObject> object = Make(tool);
    auto* button = static_cast<cButtonObject*>(object.get());
    EXPECT_EQ(tool.CompleteObject(*button, 0), 1);
    EXPECT_EQ(*button->GetScriptName(), "Monthly");
    EXPECT_EQ(*button->GetCaption(), "Run it");
    // The second call acts on a button that already has a script. Cancelling answers 0 but must
    // not take the name away.
    designer.cancels = true;
    EXPECT_EQ(tool.CompleteObject(*button, 1), 0);
    // The first dialog opens with both strings empty, as the new button has neither. The second
    // opens with what the first one set.
    EXPECT_EQ(designer.shown, (std::vector<std::string>{"script /", "script Monthly/Run it"}));
    EXPECT_EQ(*button->GetScriptName(), "Monthly");
}

TEST_F(Tools, AToolMadeForADesignerEndsTheInPlaceEditingThere)
{
    // With both set, the tool's constructor takes its full path, including the repaint.
    designer.edited = list.get();
    designer.surface = view;
    int notices = 0;
    list->SetEmptiedTextNotice([&notices] { ++notices; });
    // A text with something in it stays, selected; one left empty goes.
    for (const char* typed : {"Note", ""}) {
        SCOPED_TRACE(typed);
        auto text = std::make_unique<cTextObject>(list.get(), cDrawAttributes(), cRect{10, 10, 100, 40});
        text->SetText(cString(typed));
        // The plain pointer is taken before the list receives ownership, as the moved-from pointer
        // is null afterwards.
        cTextObject* edited = text.get();
        list->Append(std::move(text));
        edited->SetEditing();
        list->SetEditedObject(edited);
        // Constructing the tool is the whole action under test; nothing is called on it.
        const cRectTool tool(&designer);
        EXPECT_EQ(list->GetEditedObject(), nullptr);
        EXPECT_EQ(list->GetEditingActive(), 0);
        // In the empty round the text has been removed from the list, so `edited` must not be
        // followed there.
        if (*typed) {
            EXPECT_FALSE(edited->IsEditing());
            EXPECT_TRUE(edited->IsSelected());
            EXPECT_EQ(list->GetTail(), edited);
        }
    }
    // Head and tail being the same object means that the list holds exactly one.
    EXPECT_EQ(list->GetHead(), list->GetTail()) << "the kept text alone";
    EXPECT_EQ(notices, 1) << "the designer hears of the text that went";
}

}  // namespace
}  // namespace layouttest
