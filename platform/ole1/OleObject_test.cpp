// Objects as opaque data: their stream round-trips byte for byte, a
// damaged or hostile stream is refused before anything is made of it, and
// an object reaches the desktop's program only with consent, as a private
// copy under a name we chose.
#include "platform/ole1/OleObject.h"

#include "platform/kssclutl/TestDirectory.h"
#include "platform/ksutil/AllocationTesting.h"
#include "platform/ole1/ObjectClasses.h"
#include "platform/ole1/ObjectViewerTesting.h"
#include "platform/testkit/Fakes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>


namespace {

// A stream in memory with separate ends: Put appends to bytes whatever position is, and Get reads
// from position on, so a test can fill bytes by hand and load from them. Replace bytes only before
// the first Get, since Get subtracts position from the size.
class cMemoryStream : public cOleStream {
public:
    uint32_t Get(void* buffer, uint32_t count) override
    {
        // Clamps to what is left, so a read past the end gives a short count: with 65 bytes and
        // position 61, a request for 5 moves 4, and the next moves 0.
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(count, bytes.size() - position));
        std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(position), n, static_cast<uint8_t*>(buffer));
        position += n;
        return n;
    }
    uint32_t Put(const void* buffer, uint32_t count) override
    {
        const auto* p = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + count);
        return count;
    }
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// The default data has a NUL and a byte above 0x7F, so that handling it as text would show.
// EXPECT_EQ is used because ASSERT_EQ cannot stand in a function that returns a value.
cOleObjectPtr TextObject(std::vector<uint8_t> data = {'h', 'i', 0, 0xFF})
{
    cOleObjectPtr object;
    EXPECT_EQ(cOleObject::Make("TextDocument", "/home/u/notes.txt", std::move(data), {}, "1", object), OLE_OK);
    return object;
}

std::vector<uint8_t> Saved(const cOleObject& object)
{
    cMemoryStream stream;
    EXPECT_EQ(OleSaveToStream(object, stream), OLE_OK);
    return stream.bytes;
}

// Writes in the stream's little-endian order, lowest byte first: 300 becomes 2C 01 00 00. The four
// bytes must already exist, as the offset is not checked.
void PutU32At(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(OleStream, AnObjectSavedAndLoadedKeepsEveryByteAndItsSize)
{
    cOleObjectPtr object = TextObject();
    // A size other than the default 5080 by 3810 shows that the loaded extent comes from the
    // stream and not from a new object's initial values.
    ASSERT_EQ(OleSetBounds(*object, cRect{0, 0, 1234, -567}), OLE_OK);
    const std::vector<uint8_t> bytes = Saved(*object);
    uint32_t size = 0;
    OleQuerySize(*object, size);
    EXPECT_EQ(size, bytes.size());

    cMemoryStream stream;
    stream.bytes = bytes;
    cOleObjectPtr loaded;
    ASSERT_EQ(OleLoadFromStream(stream, "2", loaded), OLE_OK);
    EXPECT_EQ(loaded->GetNativeData(), object->GetNativeData());
    EXPECT_EQ(loaded->GetSourceName(), "/home/u/notes.txt");
    // The object name is not in the stream but comes from the caller of the load, so the second
    // save below can match the first although the names differ.
    EXPECT_EQ(loaded->GetObjectName(), "2");
    cRect bounds;
    OleQueryBounds(*loaded, bounds);
    EXPECT_EQ(bounds, (cRect{0, 0, 1234, -567}));
    EXPECT_EQ(Saved(*loaded), bytes);
    EXPECT_EQ(stream.position, bytes.size()) << "the load reads exactly the object";
}

TEST(OleStream, ADamagedOrHostileStreamIsRefused)
{
    // After the class come the source length at 24, the source at 28 (17 bytes), width at 45,
    // height at 49, presentation length at 53, native length at 57 and native data at 61, 65 bytes
    // in all. So size() - 8 is the native length only while TextObject's default data is four
    // bytes long.
    const std::vector<uint8_t> good = Saved(*TextObject());
    // Offsets: signature 0, type 4, class length 8, class 12 ("TextDocument", 12).
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"signature", [](auto& b) { b[0] = 'X'; }},
        {"linked type", [](auto& b) { PutU32At(b, 4, OT_LINK); }},
        {"unknown type", [](auto& b) { PutU32At(b, 4, 9); }},
        {"class longer than a frame holds", [](auto& b) { PutU32At(b, 8, 300); }},
        {"empty class", [](auto& b) { PutU32At(b, 8, 0); }},
        {"class nobody lists", [](auto& b) { b[12] = 'Q'; }},
        {"control character in the class", [](auto& b) { b[13] = '\n'; }},
        {"native data longer than the limit", [](auto& b) { PutU32At(b, b.size() - 8, 0xFFFFFFF0u); }},
        {"native data longer than the stream", [](auto& b) { PutU32At(b, b.size() - 8, 5); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"empty", [](auto& b) { b.clear(); }},
    };
    // Each round damages a fresh copy of good, so one damage cannot hide another. The linked type
    // fails because a link's stream needs four more bytes for its update option, and a claim of 5
    // native bytes meets only 4. Any refusal will do; the status itself is not compared.
    for (const Case& c : cases) {
        cMemoryStream stream;
        stream.bytes = good;
        c.damage(stream.bytes);
        cOleObjectPtr loaded;
        EXPECT_NE(OleLoadFromStream(stream, "1", loaded), OLE_OK) << c.what;
    }
}

TEST(OleStream, ALengthTheStreamDoesNotHoldTakesNoMemoryBeforeItIsRefused)
{
    std::vector<uint8_t> claimed = Saved(*TextObject());
    // kMaxNative is itself a permitted length, so the limit does not refuse it; the load has to
    // find out that only four bytes follow.
    PutU32At(claimed, claimed.size() - 8, cOleObject::kMaxNative);
    cMemoryStream stream;
    stream.bytes = claimed;
    cOleObjectPtr loaded;
    // A stream's claimed lengths must not become memory before its bytes
    // are there.
    largest::Watch();
    // The status is kept and checked after Stop, so that what the assertions allocate is not
    // measured.
    const uint16_t status = OleLoadFromStream(stream, "1", loaded);
    const size_t block = largest::Stop();
    EXPECT_NE(status, OLE_OK);
    EXPECT_LT(block, size_t(1) << 20) << "a 64 MiB claim in a stream of " << claimed.size() << " bytes";
}

TEST(OleCreateFromFile, TheExtensionChoosesTheClassAndAnUnknownKindNeedsThePackage)
{
    cTestDirectory scratch;
    const auto text = scratch.path() / "Read Me.TXT";
    const auto tool = scratch.path() / "tool.sh";
    std::ofstream(text) << "hello";
    std::ofstream(tool) << "#!/bin/sh\ntouch pwned\n";
    cOleObjectPtr object;
    // With no class given the extension decides, and .TXT in capitals must find the class as .txt
    // does.
    ASSERT_EQ(OleCreateFromFile(nullptr, text.c_str(), "1", object), OLE_OK);
    EXPECT_EQ(object->GetClassName(), "TextDocument");
    EXPECT_EQ(object->GetNativeData(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(OleCreateFromFile(nullptr, tool.c_str(), "2", object), OLE_ERROR_CLASS);
    ASSERT_EQ(OleCreateFromFile(kPackageClass, tool.c_str(), "2", object), OLE_OK);
    EXPECT_EQ(object->GetClassName(), kPackageClass);
    // A missing file answers OLE_ERROR_OBJECT here, not the OLE_ERROR_FILE that links use.
    EXPECT_EQ(OleCreateFromFile(kPackageClass, (scratch.path() / "absent").c_str(), "3", object), OLE_ERROR_OBJECT);
}

TEST(OleActivate, TheDesktopGetsAPrivateCopyOnlyWithConsent)
{
    cViewerRecord viewer;
    cOleObjectPtr object = TextObject();
    std::string askedDescription, askedSource;
    const auto refuse = [&](const std::string& d, const std::string& s) {
        askedDescription = d;
        askedSource = s;
        return false;
    };
    EXPECT_EQ(OleActivate(*object, 0, refuse), OLE_OK);
    EXPECT_EQ(askedDescription, "Plain Text Document");
    EXPECT_EQ(askedSource, "/home/u/notes.txt");
    EXPECT_TRUE(viewer.files.empty());
    // nullptr becomes an empty cOpenConsent, which cannot be called and has to count as a refusal.
    EXPECT_EQ(OleActivate(*object, 0, nullptr), OLE_OK);
    EXPECT_TRUE(viewer.files.empty()) << "no consent asked is no consent";

    EXPECT_EQ(OleActivate(*object, 0, [](auto&, auto&) { return true; }), OLE_OK);
    ASSERT_EQ(viewer.files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(viewer.files[0]).filename(), "notes.txt");
    EXPECT_EQ(viewer.contents[0], object->GetNativeData());
    EXPECT_EQ(viewer.modes[0], 0600u);
    // Consent is given here, so the error comes from the verb, which the class does not list.
    EXPECT_EQ(OleActivate(*object, 1, [](auto&, auto&) { return true; }), OLE_ERROR_FORMAT);
}

// The name sent out is the last part of the source, cut at either kind of slash, and its extension
// stays only when a class lists it: C:\docs\plan.pdf gives plan.pdf, /tmp/run.desktop gives run. A
// bare dot file or an empty source gives the fixed name "object".
TEST(OleActivate, APackageGoesOutUnderAnExtensionOnlyAClassGives)
{
    cViewerRecord viewer;
    const auto yes = [](const std::string&, const std::string&) { return true; };
    struct Case {
        const char* source;
        const char* sent;
    } cases[] = {
        {"/tmp/run.desktop", "run"},
        {"/tmp/tool.sh", "tool"},
        {"C:\\docs\\plan.pdf", "plan.pdf"},
        {"../../.bashrc", "object"},
        {"", "object"},
    };
    for (const Case& c : cases) {
        cOleObjectPtr object;
        ASSERT_EQ(cOleObject::Make(kPackageClass, c.source, {'x'}, {}, "", object), OLE_OK);
        viewer.files.clear();
        EXPECT_EQ(OleActivate(*object, 0, yes), OLE_OK);
        ASSERT_EQ(viewer.files.size(), 1u) << c.source;
        EXPECT_EQ(std::filesystem::path(viewer.files[0]).filename(), c.sent) << c.source;
    }
}

TEST(OleGetData, TheOwnerLinkNamesClassAndSource)
{
    std::vector<uint8_t> data;
    ASSERT_EQ(OleGetData(*TextObject(), "OwnerLink", data), OLE_OK);
    // The length is passed because a plain C string would end at the first NUL: 12 + 1 for the
    // class, 17 + 1 for the source and 1 for the empty item make 32.
    const std::string expected("TextDocument\0/home/u/notes.txt\0\0", 32);
    EXPECT_EQ(std::string(data.begin(), data.end()), expected);
    EXPECT_EQ(OleGetData(*TextObject(), "ObjectLink", data), OLE_ERROR_FORMAT);
}

TEST(OleStream, ALinkKeepsItsFileAndUpdateOptionAndABadOptionIsRefused)
{
    cTestDirectory scratch;
    const std::filesystem::path file = scratch.path() / "rates%.txt";
    std::ofstream(file) << "rates";
    testkit::FakeClipboard clipboard;
    // The file's real name holds a percent sign, which a URL writes as %25; a link that kept the
    // escape would name a file that does not exist.
    const std::string uri = "file://" + (scratch.path() / "rates%25.txt").string() + "\n";
    clipboard.Replace({{"text/uri-list", cClipBytes(uri.begin(), uri.end())}});
    cOleObjectPtr link;
    ASSERT_EQ(OleCreateLinkFromClip("1", link), OLE_OK);
    EXPECT_EQ(link->GetSourceName(), file.string()) << "the URL's escapes undone";
    ASSERT_EQ(OleSetLinkUpdateOptions(*link, OLE_MANUAL), OLE_OK);
    const std::vector<uint8_t> bytes = Saved(*link);
    uint32_t size = 0;
    OleQuerySize(*link, size);
    EXPECT_EQ(size, bytes.size());

    cMemoryStream stream;
    stream.bytes = bytes;
    cOleObjectPtr loaded;
    ASSERT_EQ(OleLoadFromStream(stream, "2", loaded), OLE_OK);
    EXPECT_EQ(loaded->GetType(), uint32_t(OT_LINK));
    EXPECT_EQ(loaded->GetLinkOption(), uint32_t(OLE_MANUAL));
    EXPECT_EQ(loaded->GetSourceName(), file.string());
    EXPECT_EQ(stream.position, bytes.size());

    std::vector<uint8_t> bad = bytes;
    // The update option is the last field of a link's stream, and 1 lies between the two permitted
    // values, 0 and 2.
    PutU32At(bad, bad.size() - 4, 1);
    cMemoryStream damaged;
    damaged.bytes = bad;
    EXPECT_EQ(OleLoadFromStream(damaged, "3", loaded), OLE_ERROR_OBJECT);
    cOleObjectPtr embedded = TextObject();
    EXPECT_EQ(OleSetLinkUpdateOptions(*embedded, OLE_MANUAL), OLE_ERROR_NOT_LINK);
}
