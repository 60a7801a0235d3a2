// The start-up checks: memory and resources against their thresholds, and
// the number separators replaced with a warning.
#include "core/SystemChecks.h"

#include "core/Constants.h"
#include "core/ProgramModule.h"
#include "core/ProgramTesting.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/MessageBox.h"
#include "platform/ksutil/IntlSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint64_t kMegabyte = 1u << 20;
// The GDI, USER and system shortages share one wording, so the box text cannot tell them apart.
// ResourceShortage below checks their message numbers instead.
const char* const kNoMemory =
    "There is not enough memory to complete this operation.  Close other applications and restart Kestrel.";
const char* const kNoResources = "There are not enough system resources available to complete this operation.  "
                                 "Close other applications and restart Kestrel.";

// The program is given a plain pointer to the resources, so they are declared first: members are
// destroyed in reverse order, and the library outlives the program. The script records the boxes,
// which the tests read back through Shown().
class SystemChecksTest : public testing::Test {
protected:
    std::unique_ptr<cResourceLibrary> resources = ShippedResources();
    cProgramModule program{resources.get(), "/opt/kestrel/KSWIN"};
    cMessageBoxScript boxes;
};

struct cResourceCase {
    const char* name;
    cResourceFacts facts;
    const char* message;  // none: the checks pass
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes.
void PrintTo(const cResourceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResourceChecks : public SystemChecksTest, public testing::WithParamInterface<cResourceCase> {};

// Both checks run on the same facts in one test, so a shortage leaves two boxes in call order: the
// stop box first, then the information box. A passing case must leave none.
TEST_P(ResourceChecks, TheFirstShortageIsShownAndEndsTheStart)
{
    const cResourceCase& c = GetParam();
    EXPECT_EQ(CheckResources(program, c.facts), c.message ? 0 : 1);
    EXPECT_EQ(WarnLowResources(program, c.facts), c.message ? 0 : 1);
    if (!c.message) {
        EXPECT_TRUE(boxes.Shown().empty());
        return;
    }
    // A fatal assertion, because the lines below index both boxes.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, c.message);
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
    EXPECT_EQ(boxes.Shown()[0].style & kBoxIconMask, kBoxIconStop);
    EXPECT_EQ(boxes.Shown()[1].text, c.message);
    EXPECT_EQ(boxes.Shown()[1].style & kBoxIconMask, kBoxIconInformation);
}

// The first case sits on every threshold at once, and the failing ones go one step below: a byte
// less than a megabyte, or 19 % in place of 20. Cases with several shortages pin the order of the
// tests.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ResourceChecks,
    testing::Values(cResourceCase{"exactly one megabyte passes", {kMegabyte, 20, 20, 20}, nullptr},
                    cResourceCase{"plenty passes", {512 * kMegabyte, 100, 100, 100}, nullptr},
                    cResourceCase{"a byte short of a megabyte", {kMegabyte - 1, 100, 100, 100}, kNoMemory},
                    cResourceCase{"memory is tested first", {0, 5, 5, 5}, kNoMemory},
                    cResourceCase{"19 % GDI before USER and system", {kMegabyte, 19, 0, 0}, kNoResources},
                    cResourceCase{"19 % USER", {kMegabyte, 20, 19, 100}, kNoResources},
                    cResourceCase{"19 % system", {kMegabyte, 100, 100, 19}, kNoResources}));

// Needs no fixture, since the search works on bare facts and touches neither strings nor boxes.
// Later values are also low in the first two cases, so a changed order would return another
// number.
TEST(ResourceShortage, NamesTheMessageOfTheFirstShortage)
{
    EXPECT_EQ(FindResourceShortage({kMegabyte, 19, 0, 0}), kOwnLowGdi);
    EXPECT_EQ(FindResourceShortage({kMegabyte, 20, 19, 0}), kOwnLowUser);
    EXPECT_EQ(FindResourceShortage({kMegabyte, 20, 20, 19}), kOwnLowSystem);
    EXPECT_EQ(FindResourceShortage({kMegabyte - 1, 100, 100, 100}), kOwnLowMemory);
    // This reads the real machine, so it fails on one with less than 1 MB free or with any
    // resource below 20 %.
    EXPECT_EQ(FindResourceShortage(ReadResourceFacts()), 0u) << "the machine running the tests starts the program";
}

// The separators before and after the check, and the number of changes it should answer.
struct cSeparatorCase {
    const char* decimal;
    const char* thousands;
    const char* decimalAfter;
    const char* thousandsAfter;
    uint16_t changes;
};

void PrintTo(const cSeparatorCase& c, std::ostream* out)
{
    *out << "'" << c.decimal << "' and '" << c.thousands << "'";
}

class NumberFormatCheck : public SystemChecksTest, public testing::WithParamInterface<cSeparatorCase> {
protected:
    // The settings record outlives a test, so it is reset here. A destructor also runs after a
    // fatal assertion, so altered separators do not leak into the next case.
    ~NumberFormatCheck() override { UtilResetIntlSettings(); }
};

TEST_P(NumberFormatCheck, UnusableSeparatorsAreReplacedInPlaceWithAWarning)
{
    const cSeparatorCase& c = GetParam();
    UtilNumberFormat& number = UtilGetIntlSettings()->number;
    number.decimalSeparator.Set(c.decimal);
    number.thousandsSeparator.Set(c.thousands);
    EXPECT_EQ(CheckNumberFormat(program), c.changes);
    // The settings are fetched again to show that the shared record itself changed. Text and
    // length are stored separately, so both are compared for the decimal separator.
    EXPECT_STREQ(UtilGetIntlSettings()->number.decimalSeparator.text, c.decimalAfter);
    EXPECT_EQ(UtilGetIntlSettings()->number.decimalSeparator.length, std::string(c.decimalAfter).size());
    EXPECT_STREQ(UtilGetIntlSettings()->number.thousandsSeparator.text, c.thousandsAfter);
    if (!c.changes) {
        EXPECT_TRUE(boxes.Shown().empty());
        return;
    }
    // One box is expected even when both separators were replaced.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Kestrel cannot use the current Control Panel settings for Number Format and "
                                     "will use modified settings instead.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel");
    EXPECT_EQ(boxes.Shown()[0].style & kBoxIconMask, kBoxIconStop);
}

// Swapped '.' and ',' pass, as does an empty thousands separator, while an empty decimal becomes
// '.'. An equal pair counts once, but ';' with an apostrophe fails both separate tests and counts
// 2.
INSTANTIATE_TEST_SUITE_P(
    Separators, NumberFormatCheck,
    testing::Values(cSeparatorCase{".", ",", ".", ",", 0}, cSeparatorCase{",", ".", ",", ".", 0},
                    cSeparatorCase{".", "", ".", "", 0}, cSeparatorCase{",", " ", ",", " ", 0},
                    cSeparatorCase{",", ",", ".", ",", 1}, cSeparatorCase{".", ".", ".", ",", 1},
                    cSeparatorCase{";", ",", ".", ",", 1}, cSeparatorCase{".", "'", ".", ",", 1},
                    cSeparatorCase{"..", ",", ".", ",", 1}, cSeparatorCase{"", ",", ".", ",", 1},
                    cSeparatorCase{";", "'", ".", ",", 2}));

}  // namespace
