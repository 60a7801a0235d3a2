// The program's own module: its strings apart from the resource library's,
// its directory, and the printf-style texts filled without trusting them.
#include "core/ProgramModule.h"

#include "core/Constants.h"
#include "core/ProgramTesting.h"
#include "platform/kssclutl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProgramModule, ItsStringsAreItsOwnAndTheResourceLibrarysStayApart)
{
    const auto resources = ShippedResources();
    // The module keeps only the raw pointer, so `resources` must outlive it.
    const cProgramModule program(resources.get(), "/opt/kestrel/bin/KSWIN");
    EXPECT_STREQ(program.Text(kOwnCaption).Text(), "Kestrel");
    EXPECT_STREQ(program.Text(111).Text(), "settings for Number Format and will use modified ");
    // The same number asked of the library directly gives another text, because the program's
    // strings sit in kOwnStringGroup.
    EXPECT_STREQ(cString(uint16_t(111), resources.get()).Text(), "kdx") << "the library's own string 111";
    std::string text;
    EXPECT_FALSE(program.FindString(kMessageGroup, 10, text)) << "only plain strings are the program's";
    EXPECT_THROW(program.Text(999), cResourceException);
    EXPECT_EQ(program.GetModulePath(), "/opt/kestrel/bin");
    EXPECT_STREQ(program.FileBesideProgram(kOwnWordProcessor).Text(), "/opt/kestrel/bin/KSWRITE");
    EXPECT_EQ(cProgramModule(resources.get(), "/KSWIN").GetModulePath(), "/");
}

// One row: the format, the arguments in the order they are taken, and the text expected.
struct cFillCase {
    const char* format;
    std::vector<cString> arguments;
    const char* filled;
};

class FillConversionsTest : public testing::TestWithParam<cFillCase> {};

TEST_P(FillConversionsTest, EachConversionTakesTheNextArgument)
{
    EXPECT_STREQ(FillConversions(cString(GetParam().format), GetParam().arguments).Text(), GetParam().filled);
}

// The rows cover the edges of the scan: a two-letter conversion, arguments used in order, "%%"
// right after a conversion, punctuation straight after a letter, a conversion with no argument
// left, and last an unknown "%n" and a closing '%', both kept while the argument "x" goes unused.
INSTANTIATE_TEST_SUITE_P(
    Formats, FillConversionsTest,
    testing::Values(cFillCase{"Memory - %lu MB.", {"512"}, "Memory - 512 MB."},
                    cFillCase{"%s CPU, %u processors.", {"x86_64", "8"}, "x86_64 CPU, 8 processors."},
                    cFillCase{"GDI : %u%%", {"90"}, "GDI : 90%"},
                    cFillCase{"[%c:] %d", {"C", "-3"}, "[C:] -3"},
                    cFillCase{"%s and %s", {"one"}, "one and "},
                    cFillCase{"%n stays, 100%", {"x"}, "%n stays, 100%"}));

}  // namespace
