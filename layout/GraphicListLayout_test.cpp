// The object list behind the documents' layout interface: a saved layout
// answers it, record entry walks its fields in tab order, presses find the
// buttons' scripts, and the clipboard block holds the layout.
#include "documents/LayoutObject.h"
#include "engine/SavedLayout.h"
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/LayoutClipboard.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace layouttest {
namespace {

// Fields 1 to 4 one below the other with tab orders 3, 0, 1, 2 (field 2 out
// of the tab order), field 5 hidden, an unbound field and a button.
std::unique_ptr<cGraphicList> Form()
{
    auto form = std::make_unique<cGraphicList>();
    // Indexed by id - 1; the hidden field 5 gets order 4, so it would come last among the ordered
    // fields if it were not passed over.
    const uint16_t orders[] = {3, 0, 1, 2, 4};
    for (uint16_t id = 1; id <= 5; ++id) {
        auto field = std::make_unique<cDisplayField>(form.get(), cDrawAttributes(),
                                                     cRect::FromSize(100, 30 * id, 100, 20), id);
        field->SetSequenceNumber(orders[id - 1]);
        if (id == 5)
            field->Hide();
        form->Append(std::move(field));
    }
    // Keeps no number and lies above and left of the others, clear of the points pressed in the
    // tests.
    form->Append(std::make_unique<cDisplayField>(form.get(), cDrawAttributes(), cRect{0, 0, 50, 20}, kNoField));
    auto button = std::make_unique<cButtonObject>(form.get(), cDrawAttributes(), cRect{300, 30, 380, 60});
    button->SetScriptName("Monthly");
    // The button goes in last, so the tests can reach it as the tail.
    form->Append(std::move(button));
    return form;
}

std::vector<uint32_t> Walk(cFieldNavigator& navigator)
{
    std::vector<uint32_t> ids;
    // Ends on the first null from Next, which leaves the navigator on the last field and not past
    // it.
    for (cFieldObject* field = navigator.First(); field; field = navigator.Next())
        ids.push_back(field->GetFieldId());
    return ids;
}

TEST(GraphicListLayout, RecordEntryWalksTheShownFieldsInTabOrder)
{
    const std::unique_ptr<cGraphicList> form = Form();
    const std::unique_ptr<cFieldNavigator> navigator = form->CreateFieldNavigator();
    // Orders 1, 2 and 3 belong to fields 3, 4 and 1; field 2 with order 0 follows them, and the
    // unbound and hidden fields are absent.
    EXPECT_EQ(Walk(*navigator), (std::vector<uint32_t>{3, 4, 1, 2}));
    EXPECT_EQ(navigator->Next(), nullptr);
    EXPECT_EQ(navigator->Current()->GetFieldId(), 2u) << "the last move stays";
    // Takes a field id, not a position: before field 1 in the walk comes field 4.
    ASSERT_NE(navigator->PositionAt(1), nullptr);
    EXPECT_EQ(navigator->Previous()->GetFieldId(), 4u);
    EXPECT_EQ(navigator->PositionAt(5), nullptr) << "hidden fields are passed over";
    // Field 2 spans 100 to 200 across and 60 to 80 down, so the point falls inside it.
    const cFieldObject* under = navigator->FieldAt({150, 70});
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->GetFieldId(), 2u);
    EXPECT_EQ(under->GetFieldRect(), cRect::FromSize(100, 60, 100, 20));
    navigator->Reset();
    EXPECT_EQ(navigator->Current(), nullptr);
}

TEST(GraphicListLayout, PressesFindTheButtonsScriptAndTheListNamesTheButtons)
{
    const std::unique_ptr<cGraphicList> form = Form();
    cString script;
    const cObject* pressed = form->ObjectAt({320, 40}, script);
    ASSERT_NE(pressed, nullptr);
    EXPECT_STREQ(script.Text(), "Monthly");
    // The script still holds Monthly from the press above, so its length of 0 afterwards shows
    // that the call clears it.
    EXPECT_NE(form->ObjectAt({150, 40}, script), nullptr);
    EXPECT_EQ(script.Length(), 0) << "a field runs no script";
    EXPECT_EQ(form->ObjectAt({900, 900}, script), nullptr);
    const std::vector<cScriptButton> buttons = form->GetScriptButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].id, 1);
    EXPECT_EQ(buttons[0].rect, form->GetTail()->GetBounds());
}

TEST(GraphicListLayout, ASavedLayoutAnswersTheDocumentsAndTheClipboardHoldsIt)
{
    // Registered before ReadLayoutClip below, which has to make objects again from the stream.
    RegisterLayoutStreamClasses();
    std::unique_ptr<cGraphicList> form = Form();
    // SetLayout takes the ownership, so the plain pointer is kept for the rest of the test.
    cGraphicList* list = form.get();
    FieldDatabase database("seams.kdb", {});
    cSavedLayout item(*database.session);
    item.SetLayout(std::move(form));
    EXPECT_EQ(LayoutObjectOf(&item), list);

    const std::vector<uint8_t> bytes = WriteLayoutClip(*list);
    // Sized to the whole clip, because RenderToClipboard cuts the copy off at the size it is
    // given.
    std::vector<uint8_t> block(bytes.size());
    list->RenderToClipboard(block.data(), uint32_t(block.size()));
    EXPECT_EQ(block, bytes);
    const std::unique_ptr<cGraphicList> pasted = ReadLayoutClip(block.data(), block.size());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBounds(), list->GetBounds());

    const cRect before = list->GetBounds();
    list->OffsetBy({-100, -30});
    EXPECT_EQ(list->GetBounds(), before.Offset(-100, -30));
}

}  // namespace
}  // namespace layouttest
