// The ASCII text filter: text into RTF memory and files (escaping,
// wrapping, the memory limit, character sets), RTF into text (skipped
// groups, escaped characters, damaged RTF), checked also against an
// outside RTF reader.
#include "platform/wordproc/HostFile.h"
#include "wpfilters/frame/TextFilterTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace texttest;

// Drives the built filter library through its exported functions, as a word processor would, and
// compares what comes out byte for byte. FromText and ToText carry most round trips through
// memory, while the file tests read back the path the filter hands over. A recording host keeps
// the messages and status windows the filter asks for, so that tests can check them too.
// OutsideBody reads some of the same RTF with another reader, which keeps a shared mistake in both
// directions of the filter from passing unseen.
constexpr const char* kLibrary = "ASCII.so";
constexpr const char* kOpening = "{\\rtf1\\ansi\\pard ";

struct AsciiTest : ::testing::Test {
    cFilterFolder folder;
    cRecordingHost host;
    // Declared after the host, so it is destroyed before it.
    cLoadedFilter filter{kLibrary};

    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    std::string FromText(const std::string& text, int16_t expected = TextResult::kDone)
    {
        std::string rtf = "untouched";
        EXPECT_EQ(filter.FromFileToMemory(0, Put(folder, "in.txt", text), rtf), expected);
        return rtf;
    }
    std::string ToText(const std::string& rtf, int16_t expected = TextResult::kDone)
    {
        const std::string out = (folder.path() / "out.txt").string();
        EXPECT_EQ(filter.MemoryToFile(0, rtf, out), expected);
        return ReadText(out);
    }
};

TEST_F(AsciiTest, TextIntoMemoryIsWrappedAndEscaped)
{
    const std::string rtf = FromText("a{b}\\x\r\n");
    // The carriage return stays in the RTF behind its \par, and the line feed follows unchanged.
    EXPECT_EQ(rtf, std::string(kOpening) + "a\\{b\\}\\\\x\\par \r\n}");
    EXPECT_EQ(OutsideBody(rtf, folder), "a{b}\\x");
}

TEST_F(AsciiTest, TextIntoAFileIsCopiedUnlessItLooksLikeRtf)
{
    // The first text has braces but starts with a letter, so it is copied. The empty one gives an
    // empty file, not an empty RTF group. The last has blanks both before the brace and between
    // brace and backslash, and still counts as RTF.
    struct Case {
        std::string text;
        std::string file;
    } cases[] = {
        {"a{b}\\x\r\n", "a{b}\\x\r\n"},
        {"", ""},
        {" \r\n{ \\b x}\r\n", std::string(kOpening) + " \\par \r\n\\{ \\\\b x\\}\\par \r\n}"},
    };
    for (const Case& c : cases) {
        std::string made;
        ASSERT_EQ(filter.FromFile(0, Put(folder, "in.txt", c.text), made), TextResult::kDone);
        EXPECT_EQ(ReadText(made), c.file) << c.text;
        // A finished conversion leaves its file to the caller, so it is removed here before the
        // check below that nothing else stays behind.
        std::filesystem::remove(made);
    }
    EXPECT_TRUE(folder.FilesOf("ASC").empty());
}

TEST_F(AsciiTest, RtfLookingTextReadsBackAsTheSameCharacters)
{
    std::string made;
    // A break goes out as \par followed by the raw carriage return and line feed. It must come
    // back once, from the \par, so the reader has to pass over the raw pair.
    const std::string text = "\r\n{\\rtf1 not really}\r\n";
    ASSERT_EQ(filter.FromFile(0, Put(folder, "in.txt", text), made), TextResult::kDone);
    const std::string rtf = ReadText(made);
    std::filesystem::remove(made);
    EXPECT_EQ(ToText(rtf), text);
}

TEST_F(AsciiTest, DosCharactersBecomeWindowsCharactersAndBack)
{
    // 0x82 is e acute in the DOS page, 0xE9 in the Windows page, which
    // RTF writes by its code so that every reader reads it.
    const std::string rtf = FromText("caf\x82 M\x81ller");
    EXPECT_EQ(rtf, std::string(kOpening) + "caf\\'e9 M\\'fcller}");
    EXPECT_EQ(OutsideBody(rtf, folder), "caf\xE9 M\xFCller");
    EXPECT_EQ(ToText(rtf), "caf\x82 M\x81ller");
    EXPECT_EQ(ToText("{\\rtf1 caf\\'e9}"), "caf\x82");
}

TEST_F(AsciiTest, MemoryStopsAtTheLimit)
{
    // The block starts at 2075 bytes and grows by 2048 while fewer than 12 are free. 60000
    // characters need 61467 bytes and must fit; 70000 would need 71707 and must not.
    FromText(std::string(70000, 'x'), TextResult::kTooLong);
    // The 18 are the 17 characters of the opening and the closing brace.
    EXPECT_EQ(FromText(std::string(60000, 'x')).size(), 60000u + 18u);
}

TEST_F(AsciiTest, AnotherVersionWordIsRefusedWithNothingWritten)
{
    const uint16_t version = 2;
    const std::string source = Put(folder, "in.txt", "text");
    char path[kHostPathSize] = {};
    const cRtfTarget target{path, nullptr};
    cLoadedLibrary library;
    std::string why;
    ASSERT_TRUE(library.Open(kLibrary, why)) << why;
    // Calls the export directly, because the test has to pass its own version word.
    const auto from = reinterpret_cast<ConvertFromFunction>(library.Symbol(kConvertFromName));
    EXPECT_EQ(from(0, &version, source.c_str(), &target), TextResult::kNoStatus);
    EXPECT_TRUE(folder.FilesOf("ASC").empty());
}

TEST_F(AsciiTest, RtfBecomesItsBodyText)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}{\\info{\\title Kept out}}"
        "{\\*\\generator x;}{\\*\\unknown y}\\pard\\plain First\\_line\\tab end\\par "
        "{\\b bold} \\{braces\\} and \\\\\\line"
        "{\\pict\\bin2 {}}after picture\\par}";
    const std::string text = ToText(rtf);
    EXPECT_EQ(text, "First-line\tend\r\nbold {braces} and \\\r\nafter picture\r\n");
    std::string spaced;
    for (const char c : text)
        spaced += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    EXPECT_EQ(OutsideBody("{\\rtf1\\ansi\\pard First-line end\\par {\\b bold} \\{braces\\} and \\\\\\line after picture\\par}",
                          folder),
              "First-line end bold {braces} and \\ after picture");
}

TEST_F(AsciiTest, AgreesWithAnOutsideReaderOnADocument)
{
    const std::string rtf = ReadText(std::string(KESTREL_ASCII_TESTDATA) + "/sample.rtf");
    // Runs of white space become one blank, and blanks at both ends go, to match the form in which
    // the outside reader gives its text.
    std::string words;
    for (const char c : ToText(rtf)) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    EXPECT_EQ(words, OutsideBody(rtf, folder));
    // Fixed words as well, so that two readers that are wrong in the same way do not pass.
    EXPECT_EQ(words, "Hello {x} there bold end after");
}

TEST_F(AsciiTest, DamagedRtfIsAClearError)
{
    struct Case {
        const char* rtf;
        const char* message;
    } cases[] = {
        {"{\\rtf1 a", "Kestrel Write: The RTF text is damaged: 1 group(s) are not closed at the end"},
        {"{\\rtf1 a}}", "Kestrel Write: The RTF text is damaged: a group is closed that was never opened"},
        {"{\\rtf1 {\\pict\\bin900 ab}}", "Kestrel Write: The RTF text is damaged: \\bin900 runs past the end of the text"},
    };
    for (const Case& c : cases) {
        // The host gathers messages over the whole test, and each case expects exactly one.
        host.messages.clear();
        ToText(c.rtf, TextResult::kDamagedRtf);
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message}) << c.rtf;
    }
}

TEST_F(AsciiTest, StatusShowsTheFileAndTheFormat)
{
    std::string rtf;
    ASSERT_EQ(filter.FromFileToMemory(kTextShowStatus, Put(folder, "note.txt", "x"), rtf), TextResult::kDone);
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].caption, "Kestrel Write");
    EXPECT_EQ(host.popups[0].fileLabel, "Reading File 'note.txt'");
    EXPECT_EQ(host.popups[0].percentLabel, "in ASCII Format");
    EXPECT_EQ(host.closed, 1);
}

TEST_F(AsciiTest, MissingFilesAreRefused)
{
    std::string rtf;
    EXPECT_EQ(filter.FromFileToMemory(0, (folder.path() / "none.txt").string(), rtf), TextResult::kCannotOpen);
    // CONVERTTO creates its output before it opens the source, so o.txt must be in a folder that
    // exists for the missing source to be what is reported.
    EXPECT_EQ(filter.ToFile(0, (folder.path() / "none.rtf").string(), (folder.path() / "o.txt").string()),
              TextResult::kCannotOpen);
    EXPECT_EQ(filter.MemoryToFile(0, "{}", (folder.path() / "no/such/o.txt").string()), TextResult::kCannotCreate);
    EXPECT_EQ(filter.Check(Put(folder, "any.txt", "{\\rtf1}")), 0);
}

}  // namespace
