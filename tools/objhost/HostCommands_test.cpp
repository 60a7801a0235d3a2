// The command-line host from end to end: a file embedded into an RTF
// document comes back out byte for byte, the document's frame is drawn
// offscreen (kept as a screenshot and as the host's own picture), and a
// document and a note reach the recording mail system as given.
#include "tools/objhost/HostCommands.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/MemoryModule.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class ObjectHostTest : public testing::Test {
protected:
    fs::path Embedded(const std::string& name, const std::string& content)
    {
        const fs::path file = scratch.path() / name;
        std::ofstream(file, std::ios::binary) << content;
        const fs::path rtf = scratch.path() / (name + ".rtf");
        EXPECT_EQ(objhost::EmbedFile(file.string(), rtf.string(), err), 0) << err.str();
        return rtf;
    }

    cTestDirectory scratch;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(ObjectHostTest, AnEmbeddedFileComesBackOutByteForByte)
{
    std::string content = "Quarterly report\r\n";
    for (int i = 0; i < 256; ++i)
        content += static_cast<char>(i);
    for (const char* name : {"report.txt", "tool.sh"}) {
        const fs::path rtf = Embedded(name, content);
        EXPECT_EQ(Bytes(rtf).front(), '{');
        const fs::path back = scratch.path() / (std::string(name) + ".back");
        ASSERT_EQ(objhost::ExtractObject(rtf.string(), back.string(), err), 0) << err.str();
        EXPECT_EQ(Bytes(back), Bytes(scratch.path() / name)) << name;
    }
    EXPECT_EQ(objhost::ExtractObject((scratch.path() / "report.txt").string(), "/dev/null", err), 1)
        << "a file without a frame";
}

TEST_F(ObjectHostTest, TheDocumentsFrameIsDrawnOffscreen)
{
    cMemoryModule module;
    cApplication app{&module, &module};
    const fs::path rtf = Embedded("minutes.txt", "Minutes of the meeting");
    cWindow window;
    window.SetFrame(cRect{0, 0, 320, 260});
    auto* pane = new cPane(&window, cRect{0, 0, 320, 260});
    window.Show(1);
    testkit::Pump();
    cRect frame;
    {
        cPort port(*pane);
        port.FillRect(pane->GetBounds(), cColor(RGB(255, 255, 255)));
        ASSERT_TRUE(objhost::DrawFirstFrame(rtf.string(), port, frame, err)) << err.str();
    }
    const testkit::Screenshot shot = testkit::WriteScreenshot(*pane, "ksobjhost-embedded-frame");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(frame.left, 20);
    EXPECT_GT(frame.Width(), 100);
    EXPECT_EQ(shot.Pixel(frame.left + 13, frame.top + 13), RGB(236, 240, 248)) << "the object inside its margins";
    EXPECT_TRUE(shot.HasInk(frame));

    const fs::path png = scratch.path() / "frame.png";
    ASSERT_EQ(objhost::DrawToPng(rtf.string(), png.string(), err), 0) << err.str();
    const cBitmap picture = cBitmap::FromBytes(Bytes(png));
    EXPECT_EQ(picture.GetWidth(), frame.right + 20);
    EXPECT_EQ(picture.GetHeight(), frame.bottom + 20);
}

TEST_F(ObjectHostTest, ADocumentAndANoteReachTheRecordingMailSystem)
{
    const fs::path document = scratch.path() / "letter.txt";
    std::ofstream(document) << "Dear all";
    EXPECT_EQ(objhost::SendDocuments({document.string(), "/tmp/second.txt"}, true, out, err), 0) << err.str();
    EXPECT_EQ(objhost::SendNote("Meeting; Friday", "Bring the `figures`", true, out, err), 0) << err.str();
    const std::string list = document.string() + ";/tmp/second.txt";
    EXPECT_EQ(out.str(), "documents: paths \"" + list + "\" names \"" + list + "\" delimiter \";\"\n"
                         "note: subject \"Meeting; Friday\" text \"Bring the `figures`\r\n\" flags 8\n");
}
