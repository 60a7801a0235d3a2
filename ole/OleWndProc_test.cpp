// The exports as the word processor calls them: start and class list,
// names, a file inserted and written as RTF, the menu, and save and load
// through SAVEPROC and LOADPROC.
#include "ole/OleWndProc.h"

#include "ole/Constants.h"
#include "ole/MemoryHost.h"
#include "ole/OleDriver.h"
#include "platform/kssclutl/File.h"
#include "platform/kssclutl/TestDirectory.h"
#include "platform/ole1/ObjectClasses.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Calls the exports with filled records, as a host does, and checks both the answers and the
// fields written back. The fixture supplies a memory host and a scratch directory, while the
// driver itself is a single instance shared by the tests. Each test therefore starts it first, and
// the fixture's destructor stops it again.
constexpr uint16_t kWindow = 5;

uintptr_t Ptr(void* record)
{
    return reinterpret_cast<uintptr_t>(record);
}

class OleWndProcTest : public testing::Test {
protected:
    ~OleWndProcTest() override
    {
        // A start succeeds only on a stopped driver, so the release is repeated until it has
        // stopped. This body runs before the members are destroyed, so the host still exists
        // meanwhile.
        while (cOleDriver::Instance().IsStarted())
            OLEWNDPROC(kWindow, kRequestReleaseClass, 0, 0);
    }
    uint32_t InsertFile(const std::string& content)
    {
        const auto file = scratch.path() / "note.txt";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the paste reads it.
        std::ofstream(file) << content;
        // The record holds only a pointer, so this string must live until the request returns.
        const std::string name = file.string();
        PasteRecord paste;
        paste.ownerWindow = kWindow;
        paste.source = kPasteFile;
        paste.fileName = name.c_str();
        EXPECT_EQ(OLEWNDPROC(kWindow, kRequestPaste, 0, Ptr(&paste)), 1u);
        EXPECT_GT(paste.width, 0);
        return paste.objectId;
    }

    cMemoryOleHost host;
    cTestDirectory scratch;
};

}  // namespace

TEST_F(OleWndProcTest, TheStartNamesTheDriverThenEachClass)
{
    DriverInfoRecord info;
    info.host = &host;
    // Values other than 0, so that the check below proves the start cleared them.
    info.reserved1 = info.reserved2 = 7;
    ASSERT_EQ(OLEWNDPROC(kWindow, kRequestStart, 0, Ptr(&info)), 1u);
    EXPECT_STREQ(info.name, "Ole Object");
    EXPECT_EQ(info.kind, kObjectKind);
    EXPECT_EQ(info.reserved1, 0);
    EXPECT_EQ(info.counter, kFirstClassCounter);
    size_t listed = 0;
    // The call that ends the list also answers 1 but sets the counter to 0, so it is not counted.
    while (info.counter != 0) {
        ASSERT_EQ(OLEWNDPROC(kWindow, kRequestStart, 0, Ptr(&info)), 1u);
        if (info.counter)
            ++listed;
    }
    EXPECT_EQ(listed, ObjectClasses().size());
    DriverInfoRecord again;
    again.host = &host;
    EXPECT_EQ(OLEWNDPROC(kWindow, kRequestStart, 0, Ptr(&again)), 0u) << "a second start";
    EXPECT_EQ(OLEWNDPROC(kWindow, 0x499, 0, 0), 0u) << "an unknown request";
}

TEST_F(OleWndProcTest, AnInsertedFileIsNamedListedWrittenSavedAndLoaded)
{
    DriverInfoRecord info;
    info.host = &host;
    ASSERT_EQ(OLEWNDPROC(kWindow, kRequestStart, 0, Ptr(&info)), 1u);
    const uint32_t id = InsertFile("hello");

    char name[20];
    NameQueryRecord query{kObjectKind, kWindow, id, name};
    EXPECT_EQ(OLEWNDPROC(kWindow, kRequestName, 0, Ptr(&query)), 1u);
    // These 19 characters and the NUL fill the 20-byte buffer exactly.
    EXPECT_STREQ(name, "Plain Text Document");

    char text[50];
    // Command 0 asks for the first menu item.
    MenuCommandRecord menu{id, kWindow, 0, 0, text};
    ASSERT_EQ(OLEWNDPROC(kWindow, kRequestMenu, 0, Ptr(&menu)), 1u);
    EXPECT_STREQ(text, "&Margins...");
    EXPECT_EQ(menu.command, kCommandMargins);

    std::string rtf;
    RtfWriteRecord write{id, kWindow, &rtf};
    ASSERT_EQ(OLEWNDPROC(kWindow, kRequestWriteRtf, 0, Ptr(&write)), 1u);
    size_t position = 0;
    PasteRecord paste;
    paste.ownerWindow = kWindow;
    // Any source above kPasteFile is taken as RTF.
    paste.source = 1000;
    paste.rtf = rtf.data();
    paste.rtfLength = rtf.size();
    paste.rtfPosition = &position;
    ASSERT_EQ(OLEWNDPROC(kWindow, kRequestPaste, 0, Ptr(&paste)), 1u);
    EXPECT_EQ(position, rtf.size());

    const auto document = scratch.path() / "doc.bin";
    {
        // The block ends the writing file's life before the document is opened again for reading.
        cFile file(document.c_str());
        file.Open(kFileReadWrite | kFileCreateWhenMissing);
        EXPECT_EQ(SAVEPROC(&file, kWindow, id, 1), 0);
    }
    // The load goes into an existing store entry, so one of a frame record's size is made first.
    host.AllocObject(kWindow, 77)->resize(cOleFrameRecord::kSize);
    cFile file(document.c_str());
    file.Open(kFileRead);
    EXPECT_EQ(LOADPROC(&file, kWindow, 77, 1), 0);
    EXPECT_EQ(cOleDriver::Instance().ObjectOf(kWindow, 77)->GetNativeData(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(SAVEPROC(nullptr, kWindow, id, 1), -1);
    EXPECT_EQ(LOADPROC(nullptr, kWindow, 77, 1), 1);

    // A delete answers 0 even when it worked, so the store is asked whether the object is gone.
    EXPECT_EQ(OLEWNDPROC(kWindow, kRequestDelete, kWindow, id), 0u);
    EXPECT_EQ(host.FindObject(kWindow, id), nullptr);
}
