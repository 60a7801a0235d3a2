/*
 * Compiles small scripts from start to finish and checks the packed bytes or the error messages,
 * so the lexer is tested through the statements that consume its tokens. Cases that need no other
 * file pass their text through CompileSource or CompileSources. Cases about finding files write a
 * scratch directory first, then give its paths to a cResourceCompiler. There the inputs are added
 * before Finish fills the pack, and messages or the list of read files are examined afterwards.
 */
#include "tools/rescomp/Lexer.h"

#include "tools/rescomp/CompilerTesting.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Creates the parent directories first, so a test can name "parts/table.rci" without any setup.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // Binary mode keeps "\r\n" and zero bytes as given. The temporary stream closes at the end of
    // the statement, so the contents are on disk before a compiler opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Lexer, DefinesExpandWhereTheyAreUsed)
{
    auto compiled = CompileSource(R"(
#define FIRST 0x10
#define SECOND (FIRST + 1)   // a comment after a definition
#define TEXT "t" /* and a block comment */
1 RCDATA BEGIN WORD SECOND TEXT END
#undef FIRST
#define FIRST 3
2 RCDATA BEGIN BYTE FIRST END
)");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    // SECOND expands through FIRST at the point of use: 0x10 + 1 = 0x11, stored as a little-endian
    // word. The string adds its one byte with no terminating zero.
    EXPECT_EQ(compiled.Resource(10, 1), (std::vector<uint8_t>{0x11, 0, 't'}));
    // The same name gives 3 after #undef and a new #define, while resource 1 keeps the value it
    // was compiled with.
    EXPECT_EQ(compiled.Resource(10, 2), (std::vector<uint8_t>{3}));
}

TEST(Lexer, DefinesDoNotLeakIntoTheNextFile)
{
    auto compiled = CompileSources({{"a.rc", "#define N 5\n1 RCDATA BEGIN BYTE N END"},
                                    {"b.rc", "\n2 RCDATA BEGIN BYTE N END"}});
    EXPECT_NE(compiled.Messages().find("b.rc:2: unknown name 'N'"), std::string::npos) << compiled.Messages();
}

TEST(Lexer, IncludesAreFoundBesideTheFileAndInIncludeDirectories)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    Write(dir / "main.rc", "#include \"parts/table.rci\"\n#include <shared.rci>\n1 RCDATA BEGIN BYTE A, B END\n");
    Write(dir / "parts/table.rci", "#define A 1\n");
    Write(dir / "common/shared.rci", "#define B 2\n");
    cResourceCompiler compiler({(dir / "common").string()});
    compiler.AddFile((dir / "main.rc").string());
    cResourcePack pack;
    ASSERT_TRUE(compiler.Finish(pack)) << compiler.Diagnostics().Messages().front();
    // The quoted include supplies A and the one in angle brackets supplies B, so the bytes 1, 2
    // show that both files were found.
    EXPECT_EQ(pack.resources.begin()->second, (std::vector<uint8_t>{1, 2}));
    std::set<std::string> expected = {(dir / "main.rc").string(), (dir / "parts/table.rci").string(),
                                      (dir / "common/shared.rci").string()};
    // Comparing whole sets also proves that the main script is listed and that nothing else is.
    EXPECT_EQ(compiler.FilesRead(), expected);
}

TEST(Lexer, PicturesAreFoundAsIncludesAreAndTakenByteForByte)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    // The explicit length of 10 is needed because the data holds a zero byte, where construction
    // from a plain literal would stop.
    const std::string picture("\x89PNG\r\n\x1a\n\0\xff", 10);
    Write(dir / "main.rc", "signon BITMAP \"art/signon.png\"\n20 BITMAP MOVEABLE \"logo.png\"\n");
    Write(dir / "art/signon.png", picture);
    Write(dir / "common/logo.png", "BM");
    cResourceCompiler compiler({(dir / "common").string()});
    compiler.AddFile((dir / "main.rc").string());
    compiler.AddText("t.rc", "\n1 BITMAP \"nowhere.png\"");
    cResourcePack pack;
    EXPECT_FALSE(compiler.Finish(pack));
    // Exactly one message means that both pictures of main.rc were found, although the compilation
    // as a whole failed.
    ASSERT_EQ(compiler.Diagnostics().Messages(), std::vector<std::string>{"t.rc:2: cannot find the file \"nowhere.png\""});

    cResourceCompiler good({(dir / "common").string()});
    good.AddFile((dir / "main.rc").string());
    ASSERT_TRUE(good.Finish(pack));
    const cResourceKey bitmap = cResourceKey::Number(ResourceType::kBitmap);
    // The script writes signon in lower case, but the key in the pack is upper case.
    EXPECT_EQ(pack.resources.at({bitmap, cResourceKey::Name("SIGNON")}), std::vector<uint8_t>(picture.begin(), picture.end()));
    EXPECT_EQ(pack.resources.at({bitmap, cResourceKey::Number(20)}), (std::vector<uint8_t>{'B', 'M'}));
    // The pictures rebuild the pack when they change.
    EXPECT_EQ(good.FilesRead().count((dir / "art/signon.png").string()), 1u);
    EXPECT_EQ(good.FilesRead().count((dir / "common/logo.png").string()), 1u);
}

TEST(Lexer, ACursorIsItsHotSpotBeforeItsPicture)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    Write(dir / "cursors/field.png", "PNG");
    cResourceCompiler compiler({dir.string()});
    compiler.AddText("a.rc", "600 CURSOR \"cursors/field.png\" HOTSPOT 7, 300");
    compiler.AddText("b.rc", "\n601 CURSOR \"cursors/field.png\"");
    cResourcePack pack;
    EXPECT_FALSE(compiler.Finish(pack));
    const std::vector<std::string> messages = compiler.Diagnostics().Messages();
    ASSERT_EQ(messages.size(), 2u);
    // Each script stops at its own error and the next is still compiled, so the two messages
    // arrive in the order the texts were added.
    EXPECT_EQ(messages[0], "a.rc:1: the hot spot's y 300 is out of range (0 to 255)");
    // rfind with position 0 tests for a prefix, leaving the rest of the message free to change.
    EXPECT_EQ(messages[1].rfind("b.rc:2: expected HOTSPOT", 0), 0u) << messages[1];

    Write(dir / "good.rc", "602 CURSOR \"cursors/field.png\" HOTSPOT 7, 15\n");
    // No include directory is given here, so the picture must be found relative to good.rc.
    cResourceCompiler good;
    good.AddFile((dir / "good.rc").string());
    ASSERT_TRUE(good.Finish(pack));
    // The hot spot 7, 15 becomes two little-endian words, 07 00 0F 00, followed by the picture's
    // bytes unchanged.
    EXPECT_EQ(pack.resources.at({cResourceKey::Number(ResourceType::kCursor), cResourceKey::Number(602)}),
              (std::vector<uint8_t>{7, 0, 15, 0, 'P', 'N', 'G'}));
}

TEST(Lexer, ErrorsInsideAnIncludedFileNameThatFile)
{
    cTestDirectory scratch;
    fs::path dir = scratch.path();
    Write(dir / "main.rc", "\n#include \"inner.rci\"\n");
    Write(dir / "inner.rci", "1 RCDATA BEGIN\n\n  BYTE 300\nEND\n");
    Write(dir / "loop.rc", "#include \"loop.rc\"\n");
    cResourceCompiler compiler;
    compiler.AddFile((dir / "main.rc").string());
    compiler.AddFile((dir / "loop.rc").string());
    compiler.AddFile((dir / "absent.rc").string());
    cResourcePack pack;
    EXPECT_FALSE(compiler.Finish(pack));
    const auto& m = compiler.Diagnostics().Messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], (dir / "inner.rci").string() + ":3: a byte 300 is out of range (-128 to 255)");
    // loop.rc includes itself, so only a limit on nesting ends the reading.
    EXPECT_NE(m[1].find("includes nest too deeply"), std::string::npos) << m[1];
    EXPECT_EQ(m[2], (dir / "absent.rc").string() + ":0: cannot read the file");
}

TEST(Lexer, WindowsLineEndingsAndCaseOfKeywords)
{
    // The block opened by "begin" is closed by "}", which shows that the two spellings may be
    // mixed.
    auto compiled = CompileSource("stringtable\r\nbegin\r\n  1, \"a\"\r\n}\r\n2 rcdata { byte 1 }\r\n");
    ASSERT_TRUE(compiled.ok) << compiled.Messages();
    EXPECT_EQ(compiled.pack.strings.size(), 1u);
    EXPECT_EQ(compiled.Resource(10, 2), (std::vector<uint8_t>{1}));
}

}  // namespace
