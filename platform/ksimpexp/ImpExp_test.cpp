// The contract's rules: the export width rule, the options text and the
// separator table; and the host: the formats it finds, the filter it
// chooses for a source, and what it answers without one.
#include "platform/ksimpexp/FilterHost.h"
#include "platform/ksimpexp/ImpExp.h"

#include "platform/kssclutl/TestDirectory.h"
#include "tools/impexp/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace impexp;

// One line of the width table: fields made from the columns, exported in the format, must get
// these widths in the same order.
struct WidthCase {
    const char* what;
    uint16_t format;
    // Column codes as an import delivers them; the rule itself tests the engine field types it
    // asks the session for.
    std::vector<uint8_t> columns;
    std::vector<uint16_t> widths;
};

// The two texts after a date show that the share is only a ceiling: 8 bytes are used, so the first
// could take (4095 - 8) / 2 = 2043, and the 80 of an unknown length wins.
TEST(WidthRule, FixedWidthsByTypeAndTextsShareWhatIsLeftOfTheRecord)
{
    const std::vector<WidthCase> cases = {
        {"dates by format", format::kParadox3, {column::kDate, column::kNumber, column::kMoney}, {4, 8, 8}},
        {"dBASE II", format::kDbase2, {column::kDate, column::kNumber, column::kLogical}, {20, 15, 1}},
        {"text file", format::kText, {column::kDate, column::kNumber, column::kLogical}, {8, 19, 1}},
        {"a text takes 80 when its length is not known", format::kDbase3, {column::kText}, {80}},
        {"texts share what is left of 4095 bytes", format::kDbase3, {column::kDate, column::kText, column::kText}, {8, 80, 80}},
    };
    cTestDirectory folder;
    for (const WidthCase& c : cases) {
        std::vector<std::string> names;
        for (size_t i = 0; i < c.columns.size(); ++i)
            names.push_back("F" + std::to_string(i));
        impexptool::cScratchDatabase database(folder.path() / "db", names, c.columns);
        ASSERT_EQ(database.Opened(), 0);
        ExportContext context;
        context.format = c.format;
        context.session = database.Session();
        context.fields = database.Fields();
        ASSERT_EQ(ApplyWidthRule(context), 0) << c.what;
        const std::vector<uint16_t>& widths = c.widths;
        EXPECT_EQ(context.widths, widths) << c.what;
        // Checked before the loop reads offsets[i + 1]: there is one offset more than fields, and
        // the last is the length of the whole record.
        ASSERT_EQ(context.offsets.size(), widths.size() + 1);
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_EQ(context.offsets[i + 1], context.offsets[i] + widths[i]) << c.what;
    }
}

// Here the share decides, since 59 texts of 80 would need 4720 bytes. It is worked out anew at
// each field, so bytes lost to rounding go to later texts: 54 texts get 69, the last five get 70,
// and 19 + 3726 + 350 fills the 4095 exactly.
TEST(WidthRule, ManyTextsShareTheRecordAndNeverPassIt)
{
    cTestDirectory folder;
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i)
        names.push_back("F" + std::to_string(i));
    std::vector<uint8_t> columns(60, column::kText);
    columns[0] = column::kNumber;
    impexptool::cScratchDatabase database(folder.path() / "db", names, columns);
    ExportContext context;
    context.format = format::kDbase3;
    context.session = database.Session();
    context.fields = database.Fields();
    ASSERT_EQ(ApplyWidthRule(context), 0);
    // After the number's 19 bytes each text gets (4095 - offset) / (texts left).
    EXPECT_EQ(context.widths[0], 19);
    EXPECT_EQ(context.widths[1], (4095 - 19) / 59);
    // The cast keeps the division in int; 60 - i is a size_t, and std::min takes two arguments of
    // one type.
    for (size_t i = 1; i < 60; ++i)
        EXPECT_EQ(context.widths[i], std::min(80, (4095 - context.offsets[i]) / int(60 - i))) << i;
    EXPECT_LE(context.offsets.back(), 4095);
}

// The defaults are reached by two ways: "1" is shorter than three characters, while "bad" is long
// enough but yields no number. An unknown character set such as 999 drops only itself, and the
// fields before it stand.
TEST(TextOptions, ReadAndWriteTheirTextWithDefaultsForWhatIsMissing)
{
    const struct {
        std::string text;
        uint16_t control;
        bool quotes, templates;
        uint16_t charset;
    } cases[] = {
        {"", 103, true, false, 0},          {"1", 103, true, false, 0},         {"104,0", 104, false, false, 0},
        {"105,1,1", 105, true, true, 0},    {"bad", 103, true, false, 0},       {"107,0,0", 107, false, false, 0},
        {"108,1,0,65001", 108, true, false, 65001}, {"103,1,1,1252", 103, true, true, 1252},
        {"103,1,0,999", 103, true, false, 0},
    };
    for (const auto& c : cases) {
        TextOptions options = TextOptions::Parse(c.text);
        EXPECT_EQ(options.control, c.control) << c.text;
        EXPECT_EQ(options.quotes, c.quotes) << c.text;
        EXPECT_EQ(options.templates, c.templates) << c.text;
        EXPECT_EQ(options.charset, c.charset) << c.text;
    }
    // The import text has no place for templates, so the true given here is lost.
    EXPECT_EQ((TextOptions{106, false, true}).ImportText(), "106,0");
    EXPECT_EQ((TextOptions{106, false, true}).ExportText(), "106,0,1");
    // A chosen character set is kept where the older texts end.
    EXPECT_EQ((TextOptions{106, false, true, charset::kUtf8}).ImportText(), "106,0,0,65001");
    // The set is read only as the fourth number, which is why the import text above puts a 0 in
    // the templates' place.
    EXPECT_EQ((TextOptions{106, false, true, charset::kWindows}).ExportText(), "106,0,1,1252");
    // Controls 103 to 108 are comma, tab, return, semicolon, space, pipe.
    const uint16_t codes[] = {separator::kComma, separator::kTab, separator::kReturn, separator::kSemicolon,
                              separator::kSpace, separator::kPipe};
    // Control numbers and separator codes run in different orders, so both directions are checked:
    // 105 is return, code 5, and 106 is semicolon, code 3.
    for (uint16_t control = 103; control <= 108; ++control) {
        EXPECT_EQ(separator::CodeOfControl(control), codes[control - 103]);
        EXPECT_EQ(separator::ControlOfCode(codes[control - 103]), control);
    }
    EXPECT_EQ(separator::CodeOfControl(99), separator::kComma);
    EXPECT_EQ(separator::Text(separator::kReturn), "\r\n");
    EXPECT_EQ(separator::Text(0), ",");
}

// The test must run in the folder that holds the filter libraries, as it searches the current
// directory.
TEST(FilterHost, FindsTheFormatsOfTheFiltersInAFolder)
{
    std::vector<uint16_t> imports, exports;
    for (const FoundFormat& found : cImpExpHost::GetFormats(Direction::kImport, fs::current_path()))
        imports.push_back(found.info.code);
    for (const FoundFormat& found : cImpExpHost::GetFormats(Direction::kExport, fs::current_path()))
        exports.push_back(found.info.code);
    // The vectors are compared element by element, so the order of the formats counts as well as
    // their presence.
    const std::vector<uint16_t> all = {4, 5, 6, 7, 8, 1, 101, 10, 11, 12, 13, 14};
    EXPECT_EQ(imports, all);
    EXPECT_EQ(exports, all);
    cTestDirectory folder;
    EXPECT_TRUE(cImpExpHost::GetFormats(Direction::kImport, folder.path()).empty());
    // A library of the name that is no filter is passed over.
    std::ofstream(folder.path() / "IMPFAKE.so") << "not a library";
    EXPECT_TRUE(cImpExpHost::GetFormats(Direction::kImport, folder.path()).empty());
}

// A wanted format of 0 leaves the choice to the host. A named one is tried without falling back:
// the dBASE file asked for as text stays text, but plain.csv asked for as dBASE III ends with 0.
TEST(FilterHost, ChoosesTheFilterThatAcceptsTheSourceTheTextOneLast)
{
    cTestDirectory folder;
    const fs::path fixtures = KESTREL_DBTABLES_FIXTURES;
    std::ofstream(folder.path() / "plain.csv") << "a,b\r\n";
    const struct {
        fs::path source;
        uint16_t wanted, chosen;
    } cases[] = {
        {fixtures / "dbase3-cp437.dbf", 0, format::kDbase3},
        {fixtures / "dbase4-memo.dbf", 0, format::kDbase4},
        {fixtures / "paradox.db", 0, format::kParadox2},
        {folder.path() / "plain.csv", 0, format::kText},
        {fixtures / "dbase3-cp437.dbf", format::kText, format::kText},
        {folder.path() / "plain.csv", format::kDbase3, 0},
        {folder.path() / "missing.csv", 0, 0},
    };
    for (const auto& c : cases) {
        // A new host and context for each case, so that no format or problem left by one source
        // can pass for the result of the next.
        cImpExpHost host;
        ImportContext context;
        context.filterDirectory = fs::current_path();
        context.source = c.source;
        // This field carries the wish in and the choice out; BeginImport leaves 0 in it when no
        // filter takes the source.
        context.format = c.wanted;
        host.BeginImport(context);
        EXPECT_EQ(context.format, c.chosen) << c.source;
        if (c.chosen == 0) {
            EXPECT_NE(context.problem.find(c.source.string()), std::string::npos) << context.problem;
            // kBadFile is negative as an int16_t, -28412; the cast gives the unsigned 0x9104 to
            // compare with.
            EXPECT_EQ(host.OpenImport(context), uint16_t(result::kBadFile));
            EXPECT_EQ(host.NextRow(context), uint16_t(result::kBadFile));
        }
        host.EndImport(context);
    }
}

}  // namespace
