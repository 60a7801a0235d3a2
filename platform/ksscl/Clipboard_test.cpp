// The clipboard: private formats registered by name, rendered when put and
// read back as new objects, bytes of several formats put together, and text
// in Windows-1252.
#include "platform/ksscl/Clipboard.h"

#include "platform/kssclutl/Exception.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// A copied layout stands in as a few bytes.
class Layout : public cObject {
public:
    explicit Layout(std::string bytes) : bytes(std::move(bytes)) {}
    std::string bytes;
};

class LayoutFormat : public cClipFormat {
public:
    using cClipFormat::cClipFormat;
    bool RenderFormat(const cObject& object, cClipBytes& bytes) const override
    {
        // Objects of another class are refused, which PutObject takes as "not in this format" and
        // goes on to the next handler.
        const auto* layout = dynamic_cast<const Layout*>(&object);
        if (!layout)
            return false;
        bytes.assign(layout->bytes.begin(), layout->bytes.end());
        return true;
    }
    std::unique_ptr<cObject> ReadFormat(const cClipBytes& bytes) const override
    {
        return std::make_unique<Layout>(std::string(bytes.begin(), bytes.end()));
    }
};

TEST(Clipboard, APrivateFormatRoundTripsThroughTheClipboard)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    const uint16_t format = clipboard.RegisterFormatName("&Kestrel Layout");
    EXPECT_GE(format, kClipFirstPrivate);
    // Names are compared without regard to case, so the number stays the same.
    EXPECT_EQ(clipboard.RegisterFormatName("&KESTREL LAYOUT"), format);
    EXPECT_NE(clipboard.RegisterFormatName("Other"), format);
    EXPECT_EQ(clipboard.MimeTypeOf(format), "application/x-kestrel-layout");
    clipboard.AddFormatHandler(std::make_unique<LayoutFormat>(format));

    // The length is given because the data holds a zero byte, which would end a plain C string
    // after the first byte. With 0xFF beside it, this shows that private bytes are carried
    // unchanged.
    clipboard.PutObject(std::make_unique<Layout>(std::string("\x01\x00\xff", 3)), format);
    EXPECT_EQ(store.Data().count("application/x-kestrel-layout"), 1u);
    EXPECT_TRUE(clipboard.IsAnyAvailable({kClipText, format}));
    EXPECT_FALSE(clipboard.HasText());

    uint16_t found = 0;
    // Text is asked for first but is not there, so the search must go on to the second format and
    // report that one.
    std::unique_ptr<cObject> read = clipboard.GetFirstAvailable({kClipText, format}, found);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(found, format);
    EXPECT_EQ(dynamic_cast<Layout&>(*read).bytes, std::string("\x01\x00\xff", 3));

    // Text replaces the layout.
    clipboard.PutText("Caf\xe9 \x80");
    EXPECT_FALSE(clipboard.IsAvailable(format));
    // Both characters lie outside ASCII and travel as UTF-8. 0x80 is the euro sign in Windows-1252
    // but a control character in Latin-1, so it tells the two encodings apart.
    EXPECT_EQ(clipboard.GetText(), "Caf\xe9 \x80");
    EXPECT_EQ(clipboard.GetFirstAvailable({format}, found), nullptr);
}

TEST(Clipboard, AnObjectNoHandlerRendersIsRefused)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    clipboard.PutText("kept");
    // No handler was added, so nothing can be rendered and the put throws before it reaches the
    // store.
    EXPECT_THROW(clipboard.PutObject(std::make_unique<cObject>(), kClipFirstPrivate), cClipboardException);
}

TEST(Clipboard, BytesOfSeveralFormatsArePutTogetherAndReplaceWhatWasThere)
{
    testkit::FakeClipboard store;
    cClipboard clipboard;
    clipboard.PutText("before");
    const uint16_t layout = clipboard.RegisterFormatName("&Kestrel Layout");
    // The longer name becomes application/x-kestrel-layout-source, a type of its own, so the two
    // formats do not overwrite each other in one put.
    const uint16_t source = clipboard.RegisterFormatName("&Kestrel Layout Source");
    clipboard.PutData({{layout, {1, 2, 3}}, {source, {9}}});
    // The text was not among the formats put, so it must be gone.
    EXPECT_FALSE(clipboard.HasText());
    cClipBytes bytes;
    ASSERT_TRUE(clipboard.GetData(layout, bytes));
    EXPECT_EQ(bytes, (cClipBytes{1, 2, 3}));
    ASSERT_TRUE(clipboard.GetData(source, bytes));
    EXPECT_EQ(bytes, (cClipBytes{9}));
}


}  // namespace
