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
#include "platform/kssclutl/MessageBox.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/ole1/ObjectViewerTesting.h"
#include "platform/testkit/Fakes.h"
#include "platform/testkit/GuiTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs the host's commands in process on files in a scratch directory and judges them by the
// files, stream texts and pixels they leave behind. The base fixture holds the directory and the
// two streams; the derived one adds the application, a fake clipboard and scripted message box
// answers. The streams keep growing through a test, so an exact comparison of `out` covers what
// every command before it wrote. Later commands rewrite the same document, so the steps within a
// test depend on their order.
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
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the host reads it.
        std::ofstream(file, std::ios::binary) << content;
        const fs::path rtf = scratch.path() / (name + ".rtf");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function answers a path.
        EXPECT_EQ(objhost::EmbedFile(file.string(), rtf.string(), err), 0) << err.str();
        return rtf;
    }

    cTestDirectory scratch;
    std::ostringstream out, err;
};

}  // namespace

TEST_F(ObjectHostTest, AnEmbeddedFileComesBackOutByteForByte)
{
    // 18 characters of text and then the 256 byte values make 274 bytes. Among them are NUL, CR
    // and LF, so a copy that stops at a NUL or translates line ends does not compare equal.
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
    // The plain source file is handed over as if it were the document: having no object to
    // extract, it has to answer 1.
    EXPECT_EQ(objhost::ExtractObject((scratch.path() / "report.txt").string(), "/dev/null", err), 1)
        << "a file without a frame";
}

TEST_F(ObjectHostTest, TheDocumentsFrameIsDrawnOffscreen)
{
    // The module and the application are declared before the window, so they are destroyed after
    // it.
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
        // The block ends the port's life before the screenshot reads the pane.
        cPort port(*pane);
        port.FillRect(pane->GetBounds(), cColor(RGB(255, 255, 255)));
        ASSERT_TRUE(objhost::DrawFirstFrame(rtf.string(), port, frame, err)) << err.str();
    }
    const testkit::Screenshot shot = testkit::WriteScreenshot(*pane, "ksobjhost-embedded-frame");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(frame.left, 20);
    EXPECT_GT(frame.Width(), 100);
    // With the frame's left edge at 20, this reads the pixel at x = 33, 13 pixels in and 13 down
    // from the frame's corner.
    EXPECT_EQ(shot.Pixel(frame.left + 13, frame.top + 13), RGB(236, 240, 248)) << "the object inside its margins";
    EXPECT_TRUE(shot.HasInk(frame));

    const fs::path png = scratch.path() / "frame.png";
    ASSERT_EQ(objhost::DrawToPng(rtf.string(), png.string(), err), 0) << err.str();
    const cBitmap picture = cBitmap::FromBytes(Bytes(png));
    // The frame starts 20 pixels in, so its right edge plus 20 leaves the same space on both
    // sides: a frame from 20 to 140 gives a picture 160 wide. `frame` still holds what
    // DrawFirstFrame filled in above, so both ways of drawing must agree on the size.
    EXPECT_EQ(picture.GetWidth(), frame.right + 20);
    EXPECT_EQ(picture.GetHeight(), frame.bottom + 20);
}

TEST_F(ObjectHostTest, ADocumentAndANoteReachTheRecordingMailSystem)
{
    const fs::path document = scratch.path() / "letter.txt";
    std::ofstream(document) << "Dear all";
    // The test never writes the second path; a dry run only lists what it is given.
    EXPECT_EQ(objhost::SendDocuments({document.string(), "/tmp/second.txt"}, true, out, err), 0) << err.str();
    EXPECT_EQ(objhost::SendNote("Meeting; Friday", "Bring the `figures`", true, out, err), 0) << err.str();
    const std::string list = document.string() + ";/tmp/second.txt";
    // Both commands wrote to the same stream, so their lines stand together. The semicolon in the
    // subject and the backquotes come through unchanged, while the note's text gains a CR LF at
    // its end.
    EXPECT_EQ(out.str(), "documents: paths \"" + list + "\" names \"" + list + "\" delimiter \";\"\n"
                         "note: subject \"Meeting; Friday\" text \"Bring the `figures`\r\n\" flags 8\n");
}

namespace {

class ObjectHostClipboardTest : public ObjectHostTest {
protected:
    // Hides the file-reading function of the same name, which is why this fixture and its tests
    // write `::Bytes` for that one.
    cClipBytes Bytes(const std::string& text) { return cClipBytes(text.begin(), text.end()); }
    fs::path Write(const std::string& name, const std::string& content)
    {
        const fs::path file = scratch.path() / name;
        // Truncating lets a second call with the same name replace the content, which is how the
        // link test changes a file behind the document's back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        return file;
    }
    std::string Extracted(const fs::path& rtf)
    {
        // One file serves every call, so each extraction must replace what the last one left.
        const fs::path back = scratch.path() / "extracted";
        EXPECT_EQ(objhost::ExtractObject(rtf.string(), back.string(), err), 0) << err.str();
        const std::vector<uint8_t> bytes = ::Bytes(back);
        return std::string(bytes.begin(), bytes.end());
    }

    cMemoryModule module;
    cApplication app{&module, &module};
    testkit::FakeClipboard clipboard;
    cMessageBoxScript boxes;
};

}  // namespace

TEST_F(ObjectHostClipboardTest, AnImagePastedOpenedAndChangedOutsideComesBackAfterTheQuestion)
{
    cBitmap red(8, 8);
    {
        cPort port(red);
        port.FillRect(cRect{0, 0, 8, 8}, cColor(RGB(200, 0, 0)));
    }
    const fs::path png = scratch.path() / "red.png";
    ASSERT_TRUE(red.WritePng(png.c_str()));
    // The clipboard gets the PNG file's own bytes, so the comparison below fails if the picture is
    // decoded and encoded anew on its way through the document.
    const std::vector<uint8_t> redBytes = ::Bytes(png);
    clipboard.Replace({{"image/png", redBytes}});
    const fs::path rtf = scratch.path() / "note.rtf";
    ASSERT_EQ(objhost::PasteClipboard(false, rtf.string(), err), 0) << err.str();
    EXPECT_EQ(Extracted(rtf), std::string(redBytes.begin(), redBytes.end()));

    // The desktop's program saves a blue picture over its copy.
    cBitmap blue(8, 8);
    {
        cPort port(blue);
        port.FillRect(cRect{0, 0, 8, 8}, cColor(RGB(0, 0, 200)));
    }
    std::string edited;
    // Stands in for the desktop's program on both openings. It captures `edited` by reference and
    // fills it with the bytes it saved, which the last check expects in the document.
    cViewerRecord viewer([&](const std::string& file) {
        EXPECT_EQ(fs::path(file).extension(), ".png");
        ASSERT_TRUE(blue.WritePng(file.c_str()));
        const std::vector<uint8_t> bytes = ::Bytes(file);
        edited.assign(bytes.begin(), bytes.end());
    });
    // OpenObject waits for a line; one newline means the user is back at once. The second opening
    // gets a stream of its own because this one is used up.
    std::istringstream enter("\n");
    // Answers are queued in the order the questions come, two for each opening.
    boxes.Answer(kBoxAnswerYes);  // open it
    boxes.Answer(kBoxAnswerNo);   // keep the document as it was
    ASSERT_EQ(objhost::OpenObject(rtf.string(), enter, out, err), 0) << err.str();
    EXPECT_EQ(Extracted(rtf), std::string(redBytes.begin(), redBytes.end())) << "No keeps the document";

    std::istringstream again("\n");
    boxes.Answer(kBoxAnswerYes);
    boxes.Answer(kBoxAnswerYes);
    ASSERT_EQ(objhost::OpenObject(rtf.string(), again, out, err), 0) << err.str();
    // Two openings with two questions each make four boxes, so index 3 is the second opening's
    // question about the changes.
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[3].text,
              "The PNG Image was changed and saved in its program. Take the changes into the document?");
    EXPECT_EQ(Extracted(rtf), edited);
    EXPECT_NE(out.str().find("press Enter"), std::string::npos) << out.str();
}

TEST_F(ObjectHostClipboardTest, ALinkedFileIsListedUpdatedAndChangedFromTheCommandLine)
{
    const fs::path file = Write("prices.txt", "old prices");
    // In a URI list, lines starting with `#` are comments and lines end in CR LF, so the host has
    // to pass over the first line to reach the file.
    clipboard.Replace({{"text/uri-list", Bytes("# a comment\r\nfile://" + file.string() + "\r\n")}});
    const fs::path rtf = scratch.path() / "quote.rtf";
    ASSERT_EQ(objhost::PasteClipboard(true, rtf.string(), err), 0) << err.str();
    ASSERT_EQ(objhost::LinkCommand(rtf.string(), {}, out, err), 0) << err.str();
    // The item is empty for a link to a whole file, so the line ends in a tab. The whole of `out`
    // can be compared because nothing was written to it before.
    EXPECT_EQ(out.str(), "Plain Text Document\t" + file.string() + "\t\n");

    // Must come before the file is rewritten: the check below shows that a manual link keeps the
    // data stored in the document until it is updated.
    ASSERT_EQ(objhost::LinkCommand(rtf.string(), {"manual"}, out, err), 0) << err.str();
    Write("prices.txt", "new prices");
    EXPECT_EQ(Extracted(rtf), "old prices") << "a manual link waits";
    ASSERT_EQ(objhost::LinkCommand(rtf.string(), {"update"}, out, err), 0) << err.str();
    EXPECT_EQ(Extracted(rtf), "new prices");

    // The space in the name checks that such a path survives being stored in the link.
    const fs::path other = Write("prices 2027.txt", "next year's prices");
    // Changing to a missing file answers 1, and the same document still takes the next change.
    EXPECT_EQ(objhost::LinkCommand(rtf.string(), {"change", (scratch.path() / "none.txt").string()}, out, err), 1);
    ASSERT_EQ(objhost::LinkCommand(rtf.string(), {"change", other.string()}, out, err), 0) << err.str();
    EXPECT_EQ(Extracted(rtf), "next year's prices");
    // An unknown word answers 2, as wrong usage does in the program itself, apart from the 1 of a
    // command that failed.
    EXPECT_EQ(objhost::LinkCommand(rtf.string(), {"sideways"}, out, err), 2);

    const fs::path embedded = Embedded("memo.txt", "a memo");
    EXPECT_EQ(objhost::LinkCommand(embedded.string(), {}, out, err), 1);
    EXPECT_NE(err.str().find("embedded, not linked"), std::string::npos) << err.str();
}
