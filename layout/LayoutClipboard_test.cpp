// The layout clipboard format: real layouts travel through it, and bytes
// of other classes, of too deep groups, with trailing or missing bytes, or
// without the end word are refused.
#include "layout/LayoutClipboard.h"

#include "layout/GraphicCollection.h"
#include "layout/GroupObject.h"
#include "layout/LayoutTesting.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <iterator>

namespace layouttest {
namespace {

Bytes TestData(const char* name)
{
    std::ifstream file(std::string(KESTREL_LAYOUT_TESTDATA "/") + name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Bytes StoredSample()
{
    return TestData("sample-layout.bin");
}

// A layout of one group nesting the given number of levels (one: a group of
// a box), built directly since the designers stop grouping before that.
std::unique_ptr<cGraphicList> Nested(int levels)
{
    auto layout = std::make_unique<cGraphicList>();
    layout->Append(std::make_unique<cBoxObject>(layout.get(), cDrawAttributes(), cRect{0, 0, 9, 9}));
    for (int level = 0; level < levels; ++level) {
        auto group = std::make_unique<cGroupObject>(layout.get(), cDrawAttributes(), cRect{0, 0, 9, 9});
        cListNode* before = nullptr;
        layout->SelectAll();
        group->SetMembers(layout->CutSelection(before));
        layout->Append(std::move(group));
    }
    return layout;
}

TEST(LayoutClipboard, ARealLayoutTravelsThroughTheClipboard)
{
    const Bytes stored = StoredSample();
    ASSERT_FALSE(stored.empty());
    const std::unique_ptr<cGraphicList> read = ReadLayoutClip(stored.data(), stored.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(WriteLayoutClip(*read), stored);
    const Bytes deepest = WriteLayoutClip(*Nested(kMostPastedGroupNesting));
    EXPECT_NE(ReadLayoutClip(deepest.data(), deepest.size()), nullptr) << "groups nested as deep as allowed";
}

TEST(LayoutClipboard, ForeignOrDamagedBytesAreRefused)
{
    const Bytes stored = StoredSample();
    Bytes trailing = stored;
    trailing.insert(trailing.end(), {0xAD, 0xDE});
    Bytes noEndWord = stored;
    noEndWord[noEndWord.size() - 1] = 0;
    // The plain linked list is a stream class, but no part of a layout.
    RegisterLayoutStreamClasses();
    cLinkedList foreign;
    const Bytes foreignClass = WrittenRoot(foreign);
    const Bytes tooDeep = WriteLayoutClip(*Nested(kMostPastedGroupNesting + 1));
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"trailing bytes", trailing},
        {"no end word", noEndWord},
        {"cut short", Bytes(stored.begin(), stored.end() - 3)},
        {"a class outside layouts", Joined({foreignClass, Le16(0xDEAD)})},
        {"groups nested too deep", tooDeep},
        // A text as the list's head: deleted after the registry its font is
        // in, it would use freed memory.
        {"a sentinel that is not a base object", TestData("text-sentinel.bin")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLayoutClip(c.bytes.data(), c.bytes.size()), nullptr) << c.what;
    EXPECT_THROW(ReadRoot<cGraphicList>(TestData("text-sentinel.bin")), cStreamException) << "stored layouts too";
}

TEST(LayoutClipboard, AnObjectWhoseKindWordNamesAnotherClassIsTakenForItsClass)
{
    // A box stored with the display field's kind word: nothing takes it for
    // a field (the sanitizer build tells a wrong cast).
    const Bytes bytes = TestData("box-of-field-kind.bin");
    const std::unique_ptr<cGraphicList> layout = ReadLayoutClip(bytes.data(), bytes.size());
    ASSERT_NE(layout, nullptr);
    layout->CollectDisplayFields(true, true);
    layout->SelectAll();
    uint16_t flags = 0;
    layout->GetSelectionTextFlags(flags);
    EXPECT_FALSE(layout->DescribeObjects().empty());
}

TEST(LayoutClipboard, PastedObjectsLieOnTopAloneSelected)
{
    RegisterLayoutStreamClasses();
    cGraphicList copied;
    copied.Append(std::make_unique<cTextObject>(&copied, cDrawAttributes(), cRect{0, 0, 40, 20}, cString("t")));
    const Bytes clip = WriteLayoutClip(copied);
    cGraphicList layout;
    layout.Append(std::make_unique<cBoxObject>(&layout, cDrawAttributes(), cRect{0, 0, 9, 9}));
    layout.SelectAll();
    ASSERT_TRUE(layout.PasteObjects(clip.data(), clip.size()));
    ASSERT_TRUE(layout.GetTail()->IsKind(cObjectKind::Text));
    EXPECT_TRUE(layout.GetTail()->IsSelected());
    EXPECT_FALSE(layout.GetHead()->IsSelected());
    const auto* text = static_cast<const cTextObject*>(layout.GetTail());
    EXPECT_EQ(text->GetFont()->GetRegistry(), layout.GetFontRegistry()) << "the font came with it";
    EXPECT_FALSE(layout.PasteObjects(clip.data(), clip.size() - 1));
    EXPECT_EQ(layout.CountSelected(), 1) << "refused bytes change nothing";
}

}  // namespace
}  // namespace layouttest
