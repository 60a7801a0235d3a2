/*
 * Builds a small sample pack in memory, writes it to a scratch directory and opens it through
 * cResourceLibrary, so encoding, decoding and lookup are tested together. The lookup tests read
 * the sample as it is. The damage tests alter either the encoded bytes or the pack before
 * encoding, and expect Open to fail with a particular reason. Altered bytes are caught by the
 * checksum unless it is computed again, which is how the deeper checks are reached.
 */
#include "platform/kssclutl/ResourceLibrary.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Truncates an existing file, so the loops below can reuse one file name without bytes of a longer
// earlier case staying at its end.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The standard CRC-32, written out here to forge packs whose checksum is
// right but whose directory is not.
uint32_t Crc32(const uint8_t* p, size_t n)
{
    // Starts with all bits set and is inverted at the end, as the standard sum requires. Leaving
    // out either step would give a value that Open refuses.
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // Works bit by bit from the lowest, with the polynomial in its reflected form: a set low
        // bit means shift and XOR, a clear one just shift.
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// Overwrites four bytes in place, lowest first: 0x10000000 at 12 puts 0x10 into byte 15. The
// vector must already reach at + 4.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// Makes the checksum at byte 20 match again after a forgery. It covers the bytes from 24 on, so
// the header's own fields are outside it. The pack must hold at least 24 bytes, or the length
// would wrap.
void Reseal(std::vector<uint8_t>& b)
{
    Put32(b, 20, Crc32(b.data() + 24, b.size() - 24));
}

cResourceId Id(uint16_t type, uint16_t name)
{
    return {cResourceKey::Number(type), cResourceKey::Number(name)};
}

// The negative y and the spin item's negative x show that coordinates keep their sign through the
// 16-bit fields.
cDialogTemplate SampleDialog()
{
    cDialogTemplate dialog;
    dialog.style = 0x80C80080;
    dialog.x = 10;
    dialog.y = -4;
    dialog.cx = 200;
    dialog.cy = 120;
    dialog.caption = "Sample";
    dialog.fontName = "Helv";
    dialog.fontSize = 8;
    cTemplateItem ok;
    ok.className = "Button";
    ok.id = 1;
    ok.x = 140;
    ok.y = 100;
    ok.cx = 50;
    ok.cy = 14;
    ok.style = 0x50010001;
    ok.text = "OK";
    cTemplateItem spin;
    spin.className = "cShortSpinEditControl";
    spin.id = 150;
    spin.x = -2;
    spin.cx = 40;
    spin.cy = 12;
    // These bytes go straight into the item's raw record, lowest first: 0x34, 0x12 must read back
    // as the word 0x1234, and 0x01 in the fourth byte of the colour as 0x01000000.
    spin.record[TemplateItemOffset::kSpinPicture] = 0x34;
    spin.record[TemplateItemOffset::kSpinPicture + 1] = 0x12;
    spin.record[TemplateItemOffset::kTextColour + 3] = 0x01;
    dialog.items = {ok, spin};
    return dialog;
}

cResourcePack SamplePack()
{
    cResourcePack pack;
    // Chosen around the sums: 1000/30 alone answers for 1030 because 1020/10 is exact, while
    // 2000/1 and 1999/2 share 2001 and so neither answers for it.
    pack.strings = {
        {-1, 5, false, "plain five"},
        {1000, 30, false, "pair 1000/30"},
        {1020, 10, true, "exact 1020/10"},  // same sum as 1000/30, kept out of the fallback
        {2000, 1, false, "first of a clash"},
        {1999, 2, false, "second of a clash"},
        {-1, 7, false, "%1 of %2"},
    };
    pack.resources[Id(300, 10000)] = {1, 0, 0, 0x20, 0, 0};
    pack.resources[{cResourceKey::Name("MyType"), cResourceKey::Number(3)}] = {'n', 't'};
    pack.resources[{cResourceKey::Number(400), cResourceKey::Name("NL_GRAMMAR")}] = {0, 0, 11, 0};
    pack.resources[Id(ResourceType::kDialog, 31540)] = EncodeTemplate(SampleDialog());
    // A count of 2 in four bytes, lowest first, then "a" and "bc", each ended by a zero byte.
    pack.resources[Id(ResourceType::kNameList, 201)] = {2, 0, 0, 0, 'a', 0, 'b', 'c', 0};
    pack.resources[Id(ResourceType::kNameList, 202)] = {3, 0, 0, 0, 'a', 0};  // claims more names than it holds
    return pack;
}

// A gtest ASSERT cannot be used in a function that returns a value, so a failure is only recorded
// here and callers assert the pointer before using it.
std::unique_ptr<cResourceLibrary> OpenSample(const fs::path& dir)
{
    fs::path file = dir / "Sample.res";
    WriteBytes(file, EncodePack(SamplePack()));
    std::string error;
    auto library = cResourceLibrary::Open(file.string(), error);
    EXPECT_TRUE(library) << error;
    return library;
}

TEST(ResourceLibrary, StringsByPairAndByPlainIdentifier)
{
    cTestDirectory scratch;
    auto library = OpenSample(scratch.path());
    ASSERT_TRUE(library);
    struct Case {
        int16_t group;
        uint16_t number;
        const char* expected;  // null: not found
    } cases[] = {
        {-1, 5, "plain five"},
        {-1, 7, "%1 of %2"},
        {1000, 30, "pair 1000/30"},
        {1020, 10, "exact 1020/10"},
        {-1, 1030, "pair 1000/30"},  // the sum falls back to the one non-exact pair
        {-1, 2001, nullptr},         // two pairs add up to 2001: no fallback
        {1000, 31, nullptr},
        {-1, 999, nullptr},
        {5, 0, nullptr},             // a pair never falls back to a plain string
    };
    for (const auto& c : cases) {
        // The marker shows that a failed lookup leaves the caller's string alone.
        std::string text = "untouched";
        bool found = library->FindString(c.group, c.number, text);
        EXPECT_EQ(found, c.expected != nullptr) << c.group << "/" << c.number;
        EXPECT_EQ(text, c.expected ? c.expected : "untouched") << c.group << "/" << c.number;
    }
}

TEST(ResourceLibrary, DataByNumberTypeNameAndResourceName)
{
    cTestDirectory scratch;
    auto library = OpenSample(scratch.path());
    ASSERT_TRUE(library);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(library->FindData(300, 10000, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0x20, 0, 0}));
    // A miss between two hits: the type exists, but not under this number.
    EXPECT_FALSE(library->FindData(300, 10001, bytes));
    EXPECT_TRUE(library->FindNamedData("mytype", 3, bytes));  // names ignore case
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'n', 't'}));
    EXPECT_FALSE(library->FindNamedData("MYTYPE", 4, bytes));
    EXPECT_TRUE(library->FindDataByName(400, "NL_Grammar", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 11, 0}));
    // The name exists under type 400 only, so the type must match as well.
    EXPECT_FALSE(library->FindDataByName(401, "NL_GRAMMAR", bytes));
    EXPECT_FALSE(library->FindData(ResourceType::kStringTable, 1, bytes));  // the table is no resource

    std::vector<std::string> names;
    EXPECT_TRUE(library->FindNameList(201, names));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "bc"}));
    EXPECT_FALSE(library->FindNameList(202, names));
    // Still the names of list 201: a list that fails part way must not hand out the names read so
    // far.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "bc"}));
}

TEST(ResourceLibrary, TemplateKeepsItemsAndTheirExtraWords)
{
    cTestDirectory scratch;
    auto library = OpenSample(scratch.path());
    ASSERT_TRUE(library);
    cDialogTemplate dialog;
    ASSERT_TRUE(library->FindTemplate(31540, dialog));
    // Asked for between the good lookup and the checks, so the checks below also prove that a miss
    // leaves the dialog as it was.
    EXPECT_FALSE(library->FindTemplate(31541, dialog));
    // SampleDialog sets no number; FindTemplate fills it in from the number asked for.
    EXPECT_EQ(dialog.number, 31540);
    EXPECT_EQ(dialog.style, 0x80C80080u);
    EXPECT_EQ(dialog.y, -4);
    EXPECT_EQ(dialog.cx, 200);
    EXPECT_EQ(dialog.caption, "Sample");
    EXPECT_EQ(dialog.fontName, "Helv");
    EXPECT_EQ(dialog.fontSize, 8);
    ASSERT_EQ(dialog.items.size(), 2u);
    const cTemplateItem& ok = dialog.items[0];
    EXPECT_EQ(ok.className, "Button");
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.x, 140);
    EXPECT_EQ(ok.cy, 14);
    EXPECT_EQ(ok.style, 0x50010001u);
    const cTemplateItem& spin = dialog.items[1];
    EXPECT_EQ(spin.className, "cShortSpinEditControl");
    EXPECT_EQ(spin.x, -2);
    EXPECT_EQ(spin.Word(TemplateItemOffset::kSpinPicture), 0x1234);
    // Only the fourth byte was set, so this also shows that the three below it stayed zero.
    EXPECT_EQ(spin.Long(TemplateItemOffset::kTextColour), 0x01000000u);
    EXPECT_EQ(spin.Word(TemplateItemOffset::kX), uint16_t(-2));  // the record carries the fields too
}

TEST(ResourceLibrary, DamagedFilesAreRefusedWithTheFileNamed)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    const std::vector<uint8_t> good = EncodePack(SamplePack());
    // The reasons fix which check speaks first. A lost or added byte would upset the checksum too,
    // but the message must tell of the length. Magic and version lie in the header, outside the
    // checksum, and need checks of their own; bytes 30 and size - 3 lie behind it and are left to
    // the checksum.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "not a resource pack"},
        {"header only", [](auto& b) { b.resize(24); }, "truncated"},
        {"last byte lost", [](auto& b) { b.pop_back(); }, "truncated"},
        {"bytes appended", [](auto& b) { b.push_back(0); }, "beyond its end"},
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a resource pack"},
        {"version", [](auto& b) { b[8] = 2; }, "format 2"},
        {"a data byte", [](auto& b) { b[b.size() - 3] ^= 0x40; }, "checksum"},
        {"a directory byte", [](auto& b) { b[30] ^= 1; }, "checksum"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        fs::path file = dir / "Damaged.res";
        WriteBytes(file, bytes);
        std::string error;
        EXPECT_FALSE(cResourceLibrary::Open(file.string(), error)) << c.name;
        // The message must name the file as well as the reason, since a caller of Load knows only
        // the library name.
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ResourceLibrary, DirectoryDamageBehindAValidChecksumIsFound)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    const std::vector<uint8_t> good = EncodePack(SamplePack());
    // The first entry's {type name, name, data offset, data size} at bytes 28 to 43.
    struct Case {
        // The large values probe the arithmetic of the bounds checks. A size of 0xFFFFFFFF added
        // to an offset of 200 in 32 bits would wrap to 199 and seem to fit. The count 0x10000000
        // claims 268,435,456 entries, far more than the file holds.
        const char* name;
        size_t field;
        uint32_t value;
        const char* reason;
    } cases[] = {
        {"data past the end", 36, 0x7FFFFFF0, "outside the file"},
        {"size past the end", 40, 0xFFFFFFFF, "outside the file"},
        {"name past the end", 32, 0x7FFFFFF0, "damaged name"},
        {"entry count", 12, 0x10000000, "directory is damaged"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = good;
        Put32(bytes, c.field, c.value);
        // Without this the checksum would refuse the file first and the directory checks would not
        // be reached. For the entry count at byte 12 it changes nothing, as the sum starts at 24.
        Reseal(bytes);
        fs::path file = dir / "Forged.res";
        WriteBytes(file, bytes);
        std::string error;
        EXPECT_FALSE(cResourceLibrary::Open(file.string(), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ResourceLibrary, InnerDamageBehindAValidChecksumIsFound)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    // Here the damage is done to the pack before it is encoded, so checksum and directory are
    // right and only the contents of one resource are wrong. Open must find it, not a later
    // FindTemplate.
    struct Case {
        const char* name;
        std::function<void(cResourcePack&)> damage;
        const char* reason;
    } cases[] = {
        {"template too short", [](auto& p) { p.resources[Id(5, 7)] = {1, 2, 3}; }, "dialog template 7"},
        {"template text outside",
         [](auto& p) {
             auto bytes = EncodeTemplate(SampleDialog());
             // Bytes 38 and 39 of the template become 0xFFFF, an offset of 65535, far beyond the
             // end of this small template. The message must name the item by its index.
             bytes[24 + 14] = 0xFF;  // first item's class name offset
             bytes[24 + 15] = 0xFF;
             p.resources[Id(5, 8)] = bytes;
         },
         "item 0"},
    };
    for (const auto& c : cases) {
        cResourcePack pack = SamplePack();
        c.damage(pack);
        fs::path file = dir / "Inner.res";
        WriteBytes(file, EncodePack(pack));
        std::string error;
        EXPECT_FALSE(cResourceLibrary::Open(file.string(), error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ResourceLibrary, LoadFindsThePackOfALibraryName)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    WriteBytes(dir / "Sample.res", EncodePack(SamplePack()));
    // The first directory does not exist, so finding the pack shows that the search goes on to the
    // next.
    setenv(cResourceLibrary::kSearchPathVariable, ("/nonexistent:" + dir.string()).c_str(), 1);

    std::string error;
    auto library = cResourceLibrary::Load("Sample.dll", error);
    ASSERT_TRUE(library) << error;
    // The module path is the directory the pack was found in, without the file name.
    EXPECT_EQ(fs::path(library->GetModulePath()), dir);
    EXPECT_EQ(fs::path(library->GetFilePath()), dir / "Sample.res");

    EXPECT_FALSE(cResourceLibrary::Load("Missing.dll", error));
    // The message carries the name asked for, the pack name made from it and the directories
    // searched.
    EXPECT_NE(error.find("Missing.dll"), std::string::npos) << error;
    EXPECT_NE(error.find("Missing.res"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;

    // Open takes the path as given and does not search, so its message names that path.
    EXPECT_FALSE(cResourceLibrary::Open((dir / "Absent.res").string(), error));
    EXPECT_NE(error.find("Absent.res"), std::string::npos) << error;
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv(cResourceLibrary::kSearchPathVariable);
}

TEST(ResourceLibrary, PackFileNames)
{
    // The extension is replaced whatever its case and added where there is none; leading
    // directories are dropped.
    EXPECT_EQ(cResourceLibrary::PackFileName("KSWinRes.dll"), "KSWinRes.res");
    EXPECT_EQ(cResourceLibrary::PackFileName("EngRes.DLL"), "EngRes.res");
    EXPECT_EQ(cResourceLibrary::PackFileName("EngRes"), "EngRes.res");
    EXPECT_EQ(cResourceLibrary::PackFileName("dir/Other.dll"), "Other.res");
}

}  // namespace
