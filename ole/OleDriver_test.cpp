// The driver's requests on a memory host: the class list, names and menus,
// objects inserted from files, saved and loaded with a document byte for
// byte, carried in RTF, opened only when the user agrees, sized, copied
// and deleted.
#include "ole/OleDriver.h"

#include "ole/Constants.h"
#include "ole/OleTesting.h"
#include "platform/kssclutl/File.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/ole1/ObjectViewerTesting.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using oletest::cDriverTest;
namespace fs = std::filesystem;

// Objects are keyed by owner and id, so these two owners stand for two documents served by one
// driver. An id found under one says nothing about the other.
constexpr uint16_t kOwner = 7;
constexpr uint16_t kOtherOwner = 8;

// Reads through stream-buffer iterators, which skip no whitespace, from a stream opened in binary,
// so the result can be compared byte for byte. A file that can't be opened gives an empty vector,
// not an error.
std::vector<uint8_t> FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The base fixture supplies a memory host and a driver that is already started on it. The helpers
// go through the driver's public requests and then look at what the host holds.
class OleDriverTest : public cDriverTest {
protected:
    // The .txt ending is what makes the result a TextDocument. The same figures.txt is rewritten
    // on each call, which leaves earlier embedded objects alone because they hold copies. A failed
    // insert is reported but the helper still returns, with id 0.
    cNewObject InsertText(const std::string& content = "The quarterly figures.\n")
    {
        const fs::path file = scratch.path() / "figures.txt";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the driver reads it.
        std::ofstream(file) << content;
        cNewObject made;
        EXPECT_TRUE(driver.InsertFromFile(kOwner, file.string(), made));
        return made;
    }
    // Decodes a fresh snapshot from the host's block, so it must be called again after a request
    // that changes the record. An object the host doesn't hold gives a default record, which a
    // comparison with real values then exposes.
    cOleFrameRecord RecordOf(uint16_t owner, uint32_t id)
    {
        const std::vector<uint8_t>* block = host.FindObject(owner, id);
        return block ? cOleFrameRecord::Decode(block->data()) : cOleFrameRecord();
    }
    // Writes from the start of the file in mode 1, the one mode that saves. The file object goes
    // out of scope on return, before a test reads the bytes back.
    int16_t Save(const fs::path& path, uint16_t owner, uint32_t id)
    {
        cFile file(path.c_str());
        file.Open(kFileReadWrite | kFileCreateWhenMissing);
        return driver.Save(file, owner, id, 1);
    }
    uint16_t Load(const fs::path& path, uint16_t owner, uint32_t id)
    {
        // The host must already hold a block of the full record size when Load is called: a record
        // of another size counts as no object, and the load would fail before reading the file.
        host.AllocObject(owner, id)->resize(cOleFrameRecord::kSize);
        cFile file(path.c_str());
        file.Open(kFileRead);
        return driver.Load(file, owner, id, 1);
    }

    cTestDirectory scratch;
    // Answers are queued before the request that asks. Shown() keeps growing through a test, so
    // indexes and counts into it run from the test's start.
    cMessageBoxScript boxes;
};

}  // namespace

TEST_F(OleDriverTest, TheClassListNamesEachClassShortAndAStartedDriverRefusesAnotherStart)
{
    // The fixture has already started the driver, so this second start must be refused and leave
    // the running one usable for the listing below.
    EXPECT_FALSE(driver.Start(2, host));
    std::vector<std::string> names;
    uint16_t counter = kFirstClassCounter;
    // The counter is both cursor and end mark: a call that names a class moves it on, and the call
    // that finds no more sets it to 0 and ends the loop.
    for (std::string name; driver.ListClass(counter, name);)
        names.push_back(name);
    EXPECT_EQ(counter, 0);
    // Names are cut at 19 characters: "Plain Text Document" is exactly 19 and stays whole, while
    // the chart class loses the end of its last word, leaving "Chart Drawing Docum".
    EXPECT_EQ(names, (std::vector<std::string>{"Plain Text Document", "Chart Drawing Docum", "Exactly Nineteen Ch",
                                               "Package"}));
    // A counter below the starting value of 100 names no class. It is answered like the end of the
    // list, with false and the counter at 0.
    counter = 3;
    std::string name;
    EXPECT_FALSE(driver.ListClass(counter, name));
    EXPECT_EQ(counter, 0);
}

TEST_F(OleDriverTest, TheMenuListsMarginsBordersThenTheClassesVerbs)
{
    const cNewObject made = InsertText();
    std::vector<std::pair<uint16_t, std::string>> items;
    // The command just returned is handed back to get the item after it, starting from 0. The loop
    // therefore relies on each item having its own command number.
    uint16_t command = 0;
    for (std::string text; driver.MenuItem(kOwner, made.objectId, command, text);)
        items.emplace_back(command, text);
    EXPECT_EQ(items, (std::vector<std::pair<uint16_t, std::string>>{
                         {kCommandMargins, "&Margins..."},
                         {kCommandBorders, "&Borders && Background..."},
                         {1, "&Edit Plain Text Document"},
                         {2, "&Play Plain Text Document"},
                     }));
    EXPECT_EQ(driver.NameOf(kObjectKind, kOwner, made.objectId), "Plain Text Document");
    // The id is a real object's, yet the name is empty: the kind is tested on its own and decides
    // whether there is an object to name.
    EXPECT_EQ(driver.NameOf(kObjectKind - 1, kOwner, made.objectId), "");
}

TEST_F(OleDriverTest, AFileOfNoClassBecomesAPackageAndAMissingOneIsNamed)
{
    const fs::path script = scratch.path() / "install.sh";
    // If anything ran the script, it would leave a file called "ran" beside it. The execute
    // permission set next makes that possible, so the absence checked at the end means something.
    std::ofstream(script) << "#!/bin/sh\ntouch '" << (scratch.path() / "ran").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    cNewObject made;
    ASSERT_TRUE(driver.InsertFromFile(kOwner, script.string(), made));
    const cOleFrameRecord record = RecordOf(kOwner, made.objectId);
    EXPECT_EQ(record.className, kPackageClass);
    EXPECT_EQ(record.objectType, OT_EMBEDDED);
    EXPECT_GT(made.width, 360);
    EXPECT_EQ(record.frameWidth, made.width);
    EXPECT_EQ(driver.ObjectOf(kOwner, made.objectId)->GetNativeData(), FileBytes(script));

    // Counted after the first insert succeeded, so the failed insert must bring the host back to
    // exactly this number: its record is made first and given up afterwards.
    const size_t before = host.ObjectCount();
    const std::string missing = (scratch.path() / "absent.doc").string();
    EXPECT_FALSE(driver.InsertFromFile(kOwner, missing, made));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Don't know how to insert '" + missing + "'");
    EXPECT_EQ(host.ObjectCount(), before) << "the new record was given up";
    // Checked last, so that it covers both inserts.
    EXPECT_FALSE(fs::exists(scratch.path() / "ran"));
}

TEST_F(OleDriverTest, ADocumentSavedAndLoadedKeepsEveryByte)
{
    const cNewObject made = InsertText();
    const fs::path document = scratch.path() / "letter.doc";
    ASSERT_EQ(Save(document, kOwner, made.objectId), 0);
    const std::vector<uint8_t> saved = FileBytes(document);
    // The saved form is the 632-byte record followed by the object's stream, so a file no longer
    // than the record would hold no object.
    ASSERT_GT(saved.size(), cOleFrameRecord::kSize);

    ASSERT_EQ(Load(document, kOtherOwner, 40), 0);
    const cOleFrameRecord loaded = RecordOf(kOtherOwner, 40);
    // The loaded record may differ from the saved one in owner and id alone, which Load must
    // replace with those of the request. If the saved ones stayed, the record would name an object
    // in the other document.
    cOleFrameRecord expected = RecordOf(kOwner, made.objectId);
    expected.ownerWindow = kOtherOwner;
    expected.objectId = 40;
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(host.Notices().back().a, kObjectLoaded);
    EXPECT_EQ(driver.ObjectOf(kOtherOwner, 40)->GetNativeData(), driver.ObjectOf(kOwner, made.objectId)->GetNativeData());

    const fs::path again = scratch.path() / "again.doc";
    ASSERT_EQ(Save(again, kOtherOwner, 40), 0);
    // Six bytes from offset 618, a 16-bit owner and a 32-bit id, legitimately differ after loading
    // under another owner. They are copied back from the first save so that the rest can be
    // compared as a whole.
    std::vector<uint8_t> resaved = FileBytes(again);
    // The owner and id are the loading host's; every other byte is as saved.
    std::copy(saved.begin() + 618, saved.begin() + 624, resaved.begin() + 618);
    EXPECT_EQ(resaved, saved);
    // The file is never opened here: a mode other than 1 is answered with 1, distinct from the -1
    // of a failed save.
    EXPECT_EQ(driver.Save(*std::make_unique<cFile>(again.c_str()), kOtherOwner, 40, 2), 1) << "another mode";
}

TEST_F(OleDriverTest, ALoadedRecordEndsItsNamesAndTakesItsClassAndTypeFromTheObject)
{
    const cNewObject made = InsertText();
    const fs::path document = scratch.path() / "forged.doc";
    ASSERT_EQ(Save(document, kOwner, made.objectId), 0);
    std::vector<uint8_t> bytes = FileBytes(document);
    // Overwrites the class name and description completely, leaving no NUL in either. The class
    // name is later replaced from the object. The description keeps the file's text and is ended
    // at its last byte, so 299 of the X's survive.
    std::fill(bytes.begin(), bytes.begin() + 600, 'X');  // names without an end
    bytes[628] = 99;                                     // a type no object has
    // Opening for output empties the old file, and the unnamed stream closes at the end of the
    // statement, so Load sees the complete forged bytes.
    std::ofstream(document, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(Load(document, kOtherOwner, 41), 0);
    const cOleFrameRecord loaded = RecordOf(kOtherOwner, 41);
    EXPECT_EQ(loaded.className, "TextDocument");
    EXPECT_EQ(loaded.classDescription, std::string(299, 'X'));
    EXPECT_EQ(loaded.objectType, OT_EMBEDDED);

    // The stream begins right after the record, at 632. Its length is kept, so the load has to
    // fail on content and not for want of bytes. No object may then remain under the id.
    std::fill(bytes.begin() + 632, bytes.end(), 0);  // the object's stream damaged
    std::ofstream(document, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(Load(document, kOtherOwner, 42), 1);
    EXPECT_EQ(driver.ObjectOf(kOtherOwner, 42), nullptr);
}

TEST_F(OleDriverTest, AFrameWrittenAsRtfPastesBackAsTheSameFrame)
{
    const cNewObject made = InsertText();
    std::string rtf;
    ASSERT_TRUE(driver.WriteRtf(kOwner, made.objectId, rtf));
    const std::string document = "{\\rtf1 Before " + rtf + " after}";
    // The position must stand on the opening brace of the frame's group. The search passes over
    // "{\rtf1" because its backslash is followed by a letter, not a star.
    size_t position = document.find("{\\*");
    cNewObject pasted;
    ASSERT_TRUE(driver.PasteFromRtf(kOtherOwner, document, position, pasted));
    // The paste moves the position just past the group's closing brace, so a reader can go on from
    // there. The brace left at the end belongs to the surrounding document.
    EXPECT_EQ(document.substr(position), " after}");
    cOleFrameRecord expected = RecordOf(kOwner, made.objectId);
    expected.ownerWindow = kOtherOwner;
    expected.objectId = pasted.objectId;
    EXPECT_EQ(RecordOf(kOtherOwner, pasted.objectId), expected);
    EXPECT_EQ(pasted.width, expected.frameWidth);
    EXPECT_EQ(driver.ObjectOf(kOtherOwner, pasted.objectId)->GetNativeData(),
              driver.ObjectOf(kOwner, made.objectId)->GetNativeData());
}

TEST_F(OleDriverTest, RtfWhoseDataIsNoObjectOfItsClassIsRefused)
{
    const cNewObject made = InsertText();
    std::string rtf;
    ASSERT_TRUE(driver.WriteRtf(kOwner, made.objectId, rtf));
    const size_t before = host.ObjectCount();
    // Each case spoils one thing in otherwise valid RTF. The class name is swapped for a listed
    // and for an unlisted one, the first eight digits after the kodesc group are overwritten, and
    // the last takes nine characters off the end and closes the group again, so the data is short
    // but the braces still match.
    struct Case {
        const char* what;
        std::string rtf;
    } cases[] = {
        {"another class named", std::string(rtf).replace(rtf.find("TextDocument"), 12, "ChartDocument")},
        {"a class nobody lists", std::string(rtf).replace(rtf.find("TextDocument"), 12, "Evil")},
        {"data that is no object", std::string(rtf).replace(rtf.find("}", rtf.find("kodesc")) + 1, 8, "deadbeef")},
        {"data cut short", rtf.substr(0, rtf.size() - 9) + "}"},
    };
    for (const Case& c : cases) {
        // The position is moved by the call, so each case needs its own, starting at 0 where the
        // group begins.
        size_t position = 0;
        cNewObject pasted;
        EXPECT_FALSE(driver.PasteFromRtf(kOtherOwner, c.rtf, position, pasted)) << c.what;
        EXPECT_EQ(host.ObjectCount(), before) << c.what;
    }
    EXPECT_TRUE(boxes.Shown().empty()) << "a failed paste from RTF is quiet";
}

TEST_F(OleDriverTest, OpeningHandsTheDataToTheDesktopOnlyWhenTheUserAgrees)
{
    // Takes the place of the desktop's program and must exist before anything is opened. It
    // records the files handed over and their contents.
    cViewerRecord viewer;
    const cNewObject made = InsertText("secret plans");
    boxes.Answer(kBoxAnswerNo);
    driver.Open(kOwner, made.objectId);
    EXPECT_TRUE(viewer.files.empty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string question = boxes.Shown()[0].text;
    // The question must name both the kind and the source file, since these are what the user's
    // consent is based on.
    EXPECT_NE(question.find("Plain Text Document"), std::string::npos) << question;
    EXPECT_NE(question.find("figures.txt"), std::string::npos) << question;

    boxes.Answer(kBoxAnswerYes);
    EXPECT_TRUE(driver.Open(kOwner, made.objectId));
    ASSERT_EQ(viewer.files.size(), 1u);
    EXPECT_EQ(viewer.contents[0], (std::vector<uint8_t>{'s', 'e', 'c', 'r', 'e', 't', ' ', 'p', 'l', 'a', 'n', 's'}));

    // Consent covers one opening. The verb below asks again and needs its own answer.
    boxes.Answer(kBoxAnswerYes);
    EXPECT_TRUE(driver.MenuCommand(kOwner, made.objectId, 2, false)) << "a listed verb opens too";
    EXPECT_EQ(viewer.files.size(), 2u);
}

TEST_F(OleDriverTest, AFrameFittedToItsObjectAsksBeforeItsSizeChanges)
{
    const cNewObject made = InsertText();
    // Two zeros make the call a query: it fills in the frame's size and asks nothing.
    int16_t width = 0, height = 0;
    driver.CheckSize(kOwner, made.objectId, width, height);
    EXPECT_EQ(width, made.width);
    EXPECT_EQ(height, made.height);

    boxes.Answer(kBoxAnswerNo);
    width = 5000;
    height = 4000;
    driver.CheckSize(kOwner, made.objectId, width, height);
    // Zero tells the host that the change was refused, and the frame stays fitted. The wanted size
    // has to be set again before the next attempt.
    EXPECT_EQ(width, 0) << "refused";
    EXPECT_TRUE(RecordOf(kOwner, made.objectId).frameFlags & kFrameFit);

    boxes.Answer(kBoxAnswerYes);
    width = 5000;
    height = 4000;
    driver.CheckSize(kOwner, made.objectId, width, height);
    EXPECT_EQ(width, 5000);
    // Agreeing ends the fit, so the frame no longer follows its object's size and a later resize
    // has nothing to ask about.
    EXPECT_FALSE(RecordOf(kOwner, made.objectId).frameFlags & kFrameFit);
    EXPECT_EQ(boxes.Shown()[0].text, "Frame is sized to fit object.  Override?");

    driver.SetSize(kOwner, made.objectId, 1800, 1800);
    EXPECT_EQ(RecordOf(kOwner, made.objectId).frameWidth, 1800);
    cRect bounds;
    OleQueryBounds(*driver.ObjectOf(kOwner, made.objectId), bounds);
    // Bounds are in hundredths of a millimetre, with y growing upwards, hence the negative height.
    // 2540 of them are one inch, or 1440 twips, so the 1800-twip frame leaves 360 twips for the
    // two margins in each direction.
    EXPECT_EQ(bounds, (cRect{0, 0, 2540, -2540})) << "the object is the frame less its margins";
}

TEST_F(OleDriverTest, ACopyLivesInTheOtherDocumentAndADeleteGivesTheRecordUp)
{
    const cNewObject made = InsertText();
    const uint32_t copy = driver.Clone(kOwner, made.objectId, kOtherOwner);
    ASSERT_NE(copy, 0u);
    // The copied record must carry its new owner and id, or requests on the copy would lead back
    // to the source.
    EXPECT_EQ(RecordOf(kOtherOwner, copy).ownerWindow, kOtherOwner);
    EXPECT_EQ(RecordOf(kOtherOwner, copy).objectId, copy);
    EXPECT_EQ(driver.ObjectOf(kOtherOwner, copy)->GetNativeData(), driver.ObjectOf(kOwner, made.objectId)->GetNativeData());

    // Cleared so that the first notice below comes from the delete, not from the insert or the
    // clone.
    host.ClearNotices();
    driver.Delete(kOwner, made.objectId);
    EXPECT_EQ(host.FindObject(kOwner, made.objectId), nullptr);
    EXPECT_EQ(driver.ObjectOf(kOwner, made.objectId), nullptr);
    ASSERT_FALSE(host.Notices().empty());
    EXPECT_EQ(host.Notices()[0].what, cMemoryOleHost::cNotice::What::Deleting);
    // The copy owns its own object, so deleting the source must not take it along.
    EXPECT_NE(driver.ObjectOf(kOtherOwner, copy), nullptr);
}

namespace {

// Builds one entry of a text/uri-list, whose lines end in CR LF. The path goes in unescaped, so it
// must be absolute and free of characters that need percent encoding.
std::string UriOf(const fs::path& file)
{
    return "file://" + file.string() + "\r\n";
}

class OleDriverClipboardTest : public OleDriverTest {
protected:
    void CopyFile(const fs::path& file) { clipboard.Replace({{"text/uri-list", Bytes(UriOf(file))}}); }
    static cClipBytes Bytes(const std::string& text) { return cClipBytes(text.begin(), text.end()); }
    // Writing a name again replaces the contents, which is how the tests change a file behind an
    // existing link.
    fs::path Write(const std::string& name, const std::string& content)
    {
        const fs::path file = scratch.path() / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        return file;
    }
    // An object that isn't a link leaves the text empty, so an empty result also serves as the
    // test for an embedded object.
    std::string LinkText(uint32_t id)
    {
        std::string text;
        driver.LinkCommand(kOwner, id, kLinkLineText, text);
        return text;
    }
    // The object must exist under kOwner. The bytes are copied out, so the result stays as it was
    // when the object is updated later.
    std::string Native(uint32_t id)
    {
        const auto& data = driver.ObjectOf(kOwner, id)->GetNativeData();
        return std::string(data.begin(), data.end());
    }

    testkit::FakeClipboard clipboard;
};

}  // namespace

TEST_F(OleDriverClipboardTest, PasteMakesAnObjectOfTheCopiedFileOrTextAndSaysWhenThereIsNothing)
{
    cNewObject made;
    clipboard.Replace({{"text/plain", Bytes("Minutes of Tuesday")}});
    ASSERT_TRUE(driver.PasteFromClipboard(kOwner, false, made));
    EXPECT_EQ(RecordOf(kOwner, made.objectId).className, "TextDocument");
    EXPECT_EQ(Native(made.objectId), "Minutes of Tuesday");
    EXPECT_GT(made.width, 0);

    CopyFile(Write("plan.chart", "chart bytes"));
    ASSERT_TRUE(driver.PasteFromClipboard(kOwner, false, made));
    EXPECT_EQ(RecordOf(kOwner, made.objectId).className, "ChartDocument") << "the class by the file's kind";
    EXPECT_EQ(driver.ObjectOf(kOwner, made.objectId)->GetType(), uint32_t(OT_EMBEDDED));
    EXPECT_TRUE(LinkText(made.objectId).empty()) << "an embedded object has no link";

    // Three pastes must fail from here: an unknown format, a link without a copied file, and a
    // link to a file that doesn't exist. Each shows one box, so index 2 belongs to the missing
    // file.
    const size_t objects = host.ObjectCount();
    clipboard.Replace({{"image/x-unknown", Bytes("?")}});
    EXPECT_FALSE(driver.PasteFromClipboard(kOwner, false, made));
    EXPECT_FALSE(driver.PasteFromClipboard(kOwner, true, made)) << "a link needs a copied file";
    CopyFile(scratch.path() / "gone.txt");
    EXPECT_FALSE(driver.PasteFromClipboard(kOwner, true, made));
    EXPECT_EQ(host.ObjectCount(), objects) << "nothing is left of a failed paste";
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "Requested format is not available");
    EXPECT_EQ(boxes.Shown()[2].text, "Can't access file '" + (scratch.path() / "gone.txt").string() + "'.");
}

TEST_F(OleDriverClipboardTest, ALinkShowsItsFileAsItIsAndFollowsItsUpdateOption)
{
    const fs::path file = Write("budget.txt", "first draft");
    CopyFile(file);
    cNewObject made;
    ASSERT_TRUE(driver.PasteFromClipboard(kOwner, true, made));
    EXPECT_EQ(LinkText(made.objectId), "Plain Text Document\t" + file.string() + "\t");
    EXPECT_EQ(Native(made.objectId), "first draft");

    Write("budget.txt", "second draft");
    // Asking whether the link is out of date doesn't refresh it. The new contents arrive with
    // Update Now, which also tells the host that the object changed.
    EXPECT_EQ(OleQueryOutOfDate(*driver.ObjectOf(kOwner, made.objectId)), OLE_ERROR_OUTOFDATE);
    std::string text;
    EXPECT_EQ(driver.LinkCommand(kOwner, made.objectId, kLinkUpdateNow, text), 0u);
    EXPECT_EQ(Native(made.objectId), "second draft");
    EXPECT_NE(std::find(host.Notices().begin(), host.Notices().end(),
                        cMemoryOleHost::cNotice{cMemoryOleHost::cNotice::What::Changed, kOwner, made.objectId}),
              host.Notices().end());

    // Read back from RTF: an automatic link takes its file as it is now, a
    // manual one waits for Update Now.
    for (const uint16_t option : {kLinkAutomatic, kLinkManual}) {
        // The order of the options matters. The automatic link is written to RTF showing "second
        // draft" and picks up "third draft" when read. That object, made manual, is written
        // showing "third draft" and keeps it although the file now says "fourth draft". Both
        // passes therefore expect the same text.
        EXPECT_EQ(driver.LinkCommand(kOwner, made.objectId, option, text), 0u);
        std::string rtf;
        ASSERT_TRUE(driver.WriteRtf(kOwner, made.objectId, rtf));
        Write("budget.txt", option == kLinkAutomatic ? "third draft" : "fourth draft");
        size_t position = 0;
        cNewObject back;
        ASSERT_TRUE(driver.PasteFromRtf(kOwner, rtf, position, back));
        EXPECT_EQ(Native(back.objectId), "third draft")
            << (option == kLinkAutomatic ? "updated when read" : "a manual link keeps what it showed");
        EXPECT_EQ(driver.ObjectOf(kOwner, back.objectId)->GetType(), uint32_t(OT_LINK));
        // The next pass must start from the object that shows "third draft"; the earlier one still
        // shows "second draft".
        made = back;
    }
    // An automatic link read from RTF updates without a question, unlike one loaded from a
    // document.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(OleDriverClipboardTest, ChangeLinkAsksForAFileThatCanBeReadAndTheLoadedLinkAsksToUpdate)
{
    CopyFile(Write("old.txt", "old figures"));
    cNewObject made;
    ASSERT_TRUE(driver.PasteFromClipboard(kOwner, true, made));
    const fs::path other = Write("new.txt", "new figures");
    testkit::FakeFileChooser chooser;
    // Two answers are queued for one change: the unreadable file is refused with a message, and
    // the choice goes on to the second. A single request is recorded for both.
    chooser.Answer((scratch.path() / "missing.txt").c_str());
    chooser.Answer(other.c_str());
    std::string text;
    EXPECT_EQ(driver.LinkCommand(kOwner, made.objectId, kLinkChange, text), 1u);
    // After a change the text starts with the class name, whereas the line text of a link starts
    // with the class description.
    EXPECT_EQ(text, "TextDocument\t" + other.string() + "\t");
    EXPECT_EQ(Native(made.objectId), "new figures");
    ASSERT_EQ(chooser.Requests().size(), 1u);
    EXPECT_EQ(chooser.Requests()[0].title, ("Change Link - " + (scratch.path() / "old.txt").string()).c_str());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Can't access file '" + (scratch.path() / "missing.txt").string() + "'.");

    // An empty choice is Cancel: the answer is 0, meaning no change, and the link keeps its file
    // and data.
    chooser.Answer("");
    text.clear();
    EXPECT_EQ(driver.LinkCommand(kOwner, made.objectId, kLinkChange, text), 0u) << "Cancel";
    EXPECT_EQ(Native(made.objectId), "new figures");

    const fs::path document = scratch.path() / "letter.doc";
    ASSERT_EQ(Save(document, kOwner, made.objectId), 0);
    // Changed after the save, so the document holds "new figures" while the file has moved on.
    // That difference is what makes the load ask.
    Write("new.txt", "newer figures");
    boxes.Answer(kBoxAnswerYes);
    ASSERT_EQ(Load(document, kOtherOwner, 40), 0);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Object is out of date. Update now?");
    // Read directly because Native looks under kOwner, and this object was loaded for the other
    // owner.
    const auto& data = driver.ObjectOf(kOtherOwner, 40)->GetNativeData();
    EXPECT_EQ(std::string(data.begin(), data.end()), "newer figures");
}

TEST_F(OleDriverClipboardTest, ChangesSavedInTheDesktopsProgramComeBackOnlyWhenTheUserSaysSo)
{
    // The callback does nothing, so the copy handed over stays unchanged until the test writes to
    // it in the program's place.
    cViewerRecord viewer([](const std::string&) {});
    const cNewObject made = InsertText("draft one");
    EXPECT_EQ(driver.TakeBackChanges(kOwner), 0) << "nothing is open";
    boxes.Answer(kBoxAnswerYes);
    ASSERT_TRUE(driver.Open(kOwner, made.objectId));
    ASSERT_EQ(viewer.files.size(), 1u);
    EXPECT_EQ(driver.TakeBackChanges(kOwner), 0) << "the copy is unchanged";
    // The one box is the question asked by Open; an unchanged copy must not bring up another.
    EXPECT_EQ(boxes.Shown().size(), 1u) << "and nothing is asked";

    std::ofstream(viewer.files[0], std::ios::trunc) << "draft two";
    // Refusing keeps the document's data but doesn't discard the change: the same saved copy is
    // offered again at the next call, without a new write.
    boxes.Answer(kBoxAnswerNo);
    EXPECT_EQ(driver.TakeBackChanges(kOwner), 0);
    EXPECT_EQ(Native(made.objectId), "draft one");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text,
              "The Plain Text Document was changed and saved in its program. Take the changes into the document?");

    // Without this, a notice from an earlier step could satisfy the search for Changed below.
    host.ClearNotices();
    boxes.Answer(kBoxAnswerYes);
    EXPECT_EQ(driver.TakeBackChanges(kOwner), 1);
    EXPECT_EQ(Native(made.objectId), "draft two");
    // Once taken, the copy counts as unchanged again, so the same save isn't offered twice.
    EXPECT_EQ(driver.TakeBackChanges(kOwner), 0) << "taken once";
    EXPECT_NE(std::find(host.Notices().begin(), host.Notices().end(),
                        cMemoryOleHost::cNotice{cMemoryOleHost::cNotice::What::Changed, kOwner, made.objectId}),
              host.Notices().end());
}
