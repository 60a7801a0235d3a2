// The transports: the desktop's mail program and a sendmail-compatible one
// get argument vectors and messages in which no text given by a user or a
// document can become an option, a header or a command.
#include "platform/mapi/DesktopMail.h"
#include "platform/mapi/MailTransport.h"
#include "platform/mapi/ProgramMail.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/win/ProgramTesting.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A program that writes its arguments, one a line, to <out>.args and its
// input to <out>.input, then exits with `status`.
fs::path RecordingProgram(const fs::path& folder, int status = 0)
{
    const fs::path program = folder / "recorder";
    const std::string out = (folder / "out").string();
    // The arguments go to a .part file that gets its final name only after the input has been read
    // to its end. So once out.args exists, out.input is complete too.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out
                           << ".args.part'\ncat > '" << out << ".input'\nmv '" << out << ".args.part' '" << out
                           << ".args'\nexit " << status << "\n";
    // A newly written file has no execute permission, and the program could not be started without
    // it. The temporary stream above is closed by the end of its statement, so the script is fully
    // on disk here.
    chmod(program.c_str(), 0755);
    return program;
}

std::vector<std::string> RecordedArguments(const fs::path& folder)
{
    return WaitForLines(folder / "out.args");
}

std::string RecordedInput(const fs::path& folder)
{
    std::ifstream in(folder / "out.input", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SplitMailList, PartsBetweenTheDelimiters)
{
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> parts;
    } cases[] = {
        {"/a;/b", ";", {"/a", "/b"}},
        {"/a;;/b;", ";", {"/a", "/b"}},
        {"/a b,/c", ",", {"/a b", "/c"}},
        {"/a;/b", "", {"/a;/b"}},
        {"", ";", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitMailList(c.text, c.delimiter), c.parts) << c.text;
}

TEST(ProgramMail, TheRecipientFollowsTheEndOfOptionsAndTheMessageCarriesTheDocuments)
{
    cTestDirectory scratch;
    const fs::path program = RecordingProgram(scratch.path());
    std::ofstream(scratch.path() / "a.txt") << "alpha";
    // The explicit length keeps the leading zero byte, at which a plain C string would end. The
    // three bytes 0, 1, 2 are the AAEC looked for below.
    std::ofstream(scratch.path() / "b.bin") << std::string("\0\1\2", 3);
    cProgramMailTransport transport(program.string(), "desk@example.org");
    const std::string paths = (scratch.path() / "a.txt").string() + ";" + (scratch.path() / "b.bin").string();
    // The names split at the semicolon into two titles, which SendDocuments pairs with the two
    // paths by position. The first title carries quotes and a line break followed by a would-be
    // header.
    ASSERT_EQ(transport.SendDocuments(";", paths, "Report \"final\"\r\nBcc: x@y.z;Data"), kMailSuccess);
    EXPECT_EQ(RecordedArguments(scratch.path()), (std::vector<std::string>{"-i", "--", "desk@example.org"}));
    const std::string message = RecordedInput(scratch.path());
    EXPECT_NE(message.find("To: desk@example.org\r\n"), std::string::npos);
    // Each quote became an underscore, and CR and LF one space each, hence the two spaces before
    // Bcc.
    EXPECT_NE(message.find("filename=\"Report _final_  Bcc: x@y.z\""), std::string::npos) << message;
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos) << "a name became a header";
    // The text searched for runs from the file name over the blank line into the content, so it
    // also proves that the second title stands with the second document.
    EXPECT_NE(message.find("filename=\"Data\"\r\n\r\nAAEC\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("YWxwaGE=\r\n"), std::string::npos);
}

TEST(ProgramMail, ANoteKeepsItsSubjectOnOneHeaderLine)
{
    cTestDirectory scratch;
    cProgramMailTransport transport(RecordingProgram(scratch.path()).string(), "desk@example.org");
    ASSERT_EQ(transport.SendNote(0, "Hi\r\nBcc: evil@example.org", "Text\r\n", kMailShowDialog), kMailSuccess);
    // Called for its wait alone: when out.args is there, the recorded input can be read whole.
    RecordedArguments(scratch.path());
    const std::string message = RecordedInput(scratch.path());
    EXPECT_NE(message.find("Subject: Hi  Bcc: evil@example.org\r\n"), std::string::npos) << message;
    EXPECT_NE(message.find("VGV4dA0K\r\n"), std::string::npos) << "the note and its CR LF, base64";
}

namespace {

// The Subject header's lines as the message holds them.
std::vector<std::string> SubjectLines(const std::string& message)
{
    std::vector<std::string> lines;
    size_t at = message.find("Subject: ");
    while (at != std::string::npos) {
        const size_t end = message.find("\r\n", at);
        lines.push_back(message.substr(at, end - at));
        // A line that begins with a space after the CR LF continues the header; anything else
        // starts the next header and ends the loop.
        at = message.compare(end + 2, 1, " ") == 0 ? end + 2 : std::string::npos;
    }
    return lines;
}

// The subject as a reader gets it back: folds undone, encoded words decoded
// and joined.
std::string ReadSubject(const std::vector<std::string>& lines)
{
    std::string value;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The 9 characters are "Subject: ". Later lines keep their leading space, because
        // FoldAtSpaces breaks before a space that belongs to the subject itself.
        std::string line = i == 0 ? lines[i].substr(9) : lines[i];
        if (line.find("=?UTF-8?B?") != std::string::npos) {
            // Skips the 10 characters of "=?UTF-8?B?" and, on a continued line, the fold's space
            // before them. The closing "?=" is cut off by the next line.
            line = line.substr(line.find("=?") + 10);
            line = QByteArray::fromBase64(QByteArray::fromStdString(line.substr(0, line.size() - 2))).toStdString();
        }
        value += line;
    }
    return value;
}

}  // namespace

// However long a subject, no header line passes the mail format's limit and
// a reader gets the whole subject back.
TEST(ProgramMail, ALongSubjectIsFoldedIntoLinesAReaderJoinsAgain)
{
    // Gives "word0 word1 word2" and so on up to at least 2000 characters, with each word short
    // enough for folding at spaces.
    std::string words;
    for (int i = 0; words.size() < 2000; ++i)
        words += (i ? " " : "") + std::string("word") + std::to_string(i);
    const struct {
        const char* what;
        std::string subject;
        std::string read;  // what the reader gets, UTF-8
        // Folded plain text stays within 78. An encoded line is longest behind the header's name:
        // 9 characters for "Subject: ", 12 for the word's marks and 60 of base64 make 81, which
        // the bound of 84 admits.
        size_t widest;
    } cases[] = {
        {"plain words", words, words, 78},
        {"one word of 2000 letters", std::string(2000, 'x'), std::string(2000, 'x'), 84},
        {"accented letters", std::string(700, '\xE9'), [] {
             // The 700 letters are 1400 bytes in UTF-8. A cut at 45 bytes would split a letter, so
             // EncodedWords steps back and puts 44 bytes, 22 letters, in each full word.
             std::string e;
             for (int i = 0; i < 700; ++i)
                 e += "\xC3\xA9";
             return e;
         }(), 84},
        {"a short one", "Quarterly figures", "Quarterly figures", 78},
    };
    for (const auto& c : cases) {
        const std::string message = cProgramMailTransport::BuildMessage("desk@example.org", c.subject, "", {});
        const std::vector<std::string> lines = SubjectLines(message);
        ASSERT_FALSE(lines.empty()) << c.what;
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), c.widest) << c.what;
        EXPECT_EQ(ReadSubject(lines), c.read) << c.what;
    }
}

TEST(ProgramMail, AddressesThatCouldBeOptionsOrSeveralAreRefusedBeforeAnythingStarts)
{
    cTestDirectory scratch;
    const fs::path program = RecordingProgram(scratch.path());
    // In turn: empty, a leading hyphen despite the @, a blank, a line feed, no @ at all, and two
    // addresses joined by a comma or a semicolon.
    for (const char* address : {"", "-oQ/tmp/x@y", "a b@c", "x@y\nBcc: z@w", "nobody", "a@b,c@d", "a@b;c@d"}) {
        EXPECT_FALSE(cProgramMailTransport::IsPlainAddress(address)) << address;
        cProgramMailTransport transport(program.string(), address);
        EXPECT_EQ(transport.SendNote(0, "s", "n", 0), kMailBadRecipient) << address;
    }
    // The recorder creates out.input whenever it runs, even on empty input, so its absence shows
    // that no send got as far as Deliver.
    EXPECT_FALSE(fs::exists(scratch.path() / "out.input"));
    EXPECT_TRUE(cProgramMailTransport::IsPlainAddress("first.last+tag@example.org"));
}

TEST(ProgramMail, AFailingProgramOrAMissingDocumentIsReported)
{
    cTestDirectory scratch;
    // The recorder does its work and then exits with 75; Deliver turns every result but 0 into
    // kMailFailure.
    cProgramMailTransport failing(RecordingProgram(scratch.path(), 75).string(), "desk@example.org");
    EXPECT_EQ(failing.SendNote(0, "s", "n", 0), kMailFailure);
    // Documents are read before the program is started, so the missing file is reported and not
    // the program's exit status.
    EXPECT_EQ(failing.SendDocuments(";", (scratch.path() / "absent").string(), ""), kMailAttachmentMissing);
    EXPECT_EQ(failing.SendDocuments(";", "relative.txt", ""), kMailAttachmentMissing);
    cProgramMailTransport absent((scratch.path() / "no-such-program").string(), "desk@example.org");
    EXPECT_EQ(absent.SendNote(0, "s", "n", 0), kMailFailure);
}

TEST(DesktopMail, TheMailProgramGetsTheDocumentsAndTheNoteAsSeparateArguments)
{
    cTestDirectory scratch;
    const fs::path program = RecordingProgram(scratch.path());
    // The file name holds a shell substitution. It can come back unchanged below only if no shell
    // expanded it on the way.
    const fs::path document = scratch.path() / "$(id).txt";
    std::ofstream(document) << "x";
    cDesktopMailTransport transport(program.string());
    // This transport does not use the names, so the third text must not turn up among the
    // arguments.
    ASSERT_EQ(transport.SendDocuments(";", document.string(), "ignored"), kMailSuccess);
    EXPECT_EQ(RecordedArguments(scratch.path()),
              (std::vector<std::string>{"--utf8", "--attach", document.string()}));
    EXPECT_EQ(transport.SendDocuments(";", "relative.txt", ""), kMailAttachmentMissing);

    // Builds the arguments without starting anything. The one byte E9 becomes the two bytes C3 A9,
    // while the backquotes and the CR LF pass through as they are.
    EXPECT_EQ(cDesktopMailTransport::NoteArguments("Caf\xE9 `id`", "Line\r\n"),
              (std::vector<std::string>{"--utf8", "--subject", "Caf\xC3\xA9 `id`", "--body", "Line\r\n"}));
}

TEST(OpenMailSystem, AConfiguredProgramComesFirst)
{
    // OpenConfigured does not check that this path exists, so the test does not need sendmail on
    // the machine.
    setenv("KESTREL_MAIL_PROGRAM", "/usr/sbin/sendmail", 1);
    setenv("KESTREL_MAIL_TO", "desk@example.org", 1);
    const cMailSystem configured = OpenMailSystem();
    EXPECT_EQ(configured.kind, kProgramMail);
    EXPECT_NE(dynamic_cast<cProgramMailTransport*>(configured.transport.get()), nullptr);
    unsetenv("KESTREL_MAIL_PROGRAM");
    unsetenv("KESTREL_MAIL_TO");
    // The variables are read at each opening, so this second call already sees them gone.
    const cMailSystem standard = OpenMailSystem();
    // The result depends on the machine: kDesktopMail is expected exactly when xdg-email stands in
    // one of these three folders.
    EXPECT_EQ(standard.kind == kDesktopMail, fs::exists("/usr/bin/xdg-email") || fs::exists("/bin/xdg-email") ||
                                                 fs::exists("/usr/local/bin/xdg-email"));
}
