// The HP-GL filter: plots drawn as hp2xx draws them, the metafile's frame
// and records, and plots it cannot read.
#include "platform/wordproc/FilterHost.h"
#include "platform/wordproc/GraphicsFilter.h"
#include "platform/testkit/GuiTest.h"
#include "wpfilters/frame/FilterTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace filtertest;

// The path comes from a macro, so the build has to define KESTREL_HPGL_TESTDATA for this target or
// nothing here compiles.
const std::filesystem::path kFixtures = KESTREL_HPGL_TESTDATA;
constexpr const char* kLibrary = "HPGL.so";

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Puts the plot text into the folder as a file and converts that, since the filter reads from a
// path. Tests that expect warnings or messages pass kConvertReportErrors; the default of 0 leaves
// it out.
cRun ConvertText(const cFilterFolder& folder, const std::string& plot, uint16_t flags = 0)
{
    return Convert(kLibrary, flags, folder.Put("plot.hpgl", Bytes(plot)));
}

// A polyline record holds its count in word 0 and then x, y pairs, so point i sits at words 1 + 2i
// and 2 + 2i: point 2 is words 5 and 6. The coordinates are read as signed because a frame may
// reach below zero.
std::vector<std::pair<int16_t, int16_t>> PointsOf(const cMetaRecord& polyline)
{
    std::vector<std::pair<int16_t, int16_t>> points;
    for (uint32_t i = 0; i < polyline.Word(0); ++i)
        points.emplace_back(polyline.Int(1 + 2 * i), polyline.Int(2 + 2 * i));
    return points;
}

class HpglPlots : public testing::TestWithParam<const char*> {};

TEST_P(HpglPlots, DrawWhatHp2xxDraws)
{
    cFilterFolder folder;
    const std::filesystem::path plot = kFixtures / GetParam();
    const cDrawn drawn = ExpectMetafile(kLibrary, plot, 1016, folder, std::string("hpgl-") + GetParam());
    const cRgbPicture& ours = drawn.picture;
    ASSERT_GT(ours.width, 0);
    const std::filesystem::path theirs = folder.path() / "hp2xx.png";
    // A nonzero exit stops the test here, before a missing picture is decoded. Input comes from
    // /dev/null so that hp2xx cannot wait on the terminal.
    ASSERT_EQ(std::system(("hp2xx -q -m png -f '" + theirs.string() + "' '" + plot.string() + "' </dev/null >/dev/null 2>&1").c_str()), 0);
    const cRgbPicture reference = DecodeOutside(theirs, folder.path());
    ASSERT_GT(reference.width, 0);
    // Line types are kept, not drawn, so dashes differ a little.
    EXPECT_LT(DrawingDifference(ours, reference), 0.1) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HpglPlots, testing::Values("lt.hp", "shapes.hpgl", "scaled.hpgl", "pens.hpgl",
                                                                  "negative.hpgl"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "lt.hp" becomes "lt". Two fixtures that differ only after
                             // the first dot would clash.
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(Hpgl, ASquareGivesItsFrameAndIsTurnedOver)
{
    cFilterFolder folder;
    const cRun run = ConvertText(folder, "IN;PU0,0;PD1016,0,1016,1016;PU;");
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(placeable.left, 0);
    EXPECT_EQ(placeable.top, 0);
    EXPECT_EQ(placeable.right, 1016);
    EXPECT_EQ(placeable.bottom, 1016);
    const auto polylines = RecordsOf(placeable, MetaRecord::kPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    // With y running from 0 to 1016, each y becomes 1016 - y: the start (0,0) lands at (0,1016)
    // and the last corner (1016,1016) at (1016,0).
    EXPECT_EQ(PointsOf(polylines[0]), (std::vector<std::pair<int16_t, int16_t>>{{0, 1016}, {1016, 1016}, {1016, 0}}));
    const auto extent = RecordsOf(placeable, MetaRecord::kSetWindowExt);
    ASSERT_EQ(extent.size(), 1u);
    // The window extent counts both edges, 1016 - 0 + 1, while the placeable frame above holds the
    // edges themselves.
    EXPECT_EQ(extent[0].Int(0), 1017);
    EXPECT_EQ(extent[0].Int(1), 1017);
}

TEST(Hpgl, TheFrameReachesBelowTheOrigin)
{
    cFilterFolder folder;
    // Uneven bounds show that the turning uses both of them: -300 + 700 is 400, so y = -300 goes
    // to 700. Taking y from the top alone would give 1000, outside the frame.
    const cRun run = ConvertText(folder, "IN;PU-500,-300;PD500,-300,500,700;PU;");
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(placeable.left, -500);
    EXPECT_EQ(placeable.top, -300);
    EXPECT_EQ(placeable.right, 500);
    EXPECT_EQ(placeable.bottom, 700);
    const auto polylines = RecordsOf(placeable, MetaRecord::kPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    // Turned over within the frame: y becomes -300 + 700 - y.
    EXPECT_EQ(PointsOf(polylines[0]), (std::vector<std::pair<int16_t, int16_t>>{{-500, 700}, {500, 700}, {500, -300}}));
}

TEST(Hpgl, LongPolylinesAreDrawnInPiecesThatShareAPoint)
{
    cFilterFolder folder;
    std::string plot = "IN;PU0,0;PD";
    // The PU point and 299 more make 300. The last pair ends in a semicolon rather than a comma,
    // which would promise another number.
    for (int i = 1; i < 300; ++i)
        plot += std::to_string(i * 10) + "," + std::to_string(i % 2 * 100) + (i < 299 ? "," : ";");
    const cRun run = ConvertText(folder, plot);
    ASSERT_EQ(run.result, 0);
    const auto polylines = RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kPolyline);
    ASSERT_EQ(polylines.size(), 2u);
    const auto first = PointsOf(polylines[0]);
    const auto second = PointsOf(polylines[1]);
    EXPECT_EQ(first.size(), 256u);
    // The second piece starts again at point 256, which gives 45 points rather than 44. Without
    // the repeat the drawn line would have a gap between the pieces.
    EXPECT_EQ(second.size(), 300u - 256u + 1u);
    EXPECT_EQ(first.back(), second.front());
}

TEST(Hpgl, PointsOutsideThePlotterAreDrawnButDoNotWidenTheFrame)
{
    cFilterFolder folder;
    // The point at x = 30000 is left out of the extent, so the right edge stays at 200, yet it
    // still fits a signed 16-bit coordinate and is kept in the polyline.
    const cRun run = ConvertText(folder, "IN;PU100,100;PD200,200,30000,200;");
    ASSERT_EQ(run.result, 0);
    const cPlaceable placeable = ReadPlaceable(run.bytes);
    EXPECT_EQ(placeable.right, 200);
    const auto polylines = RecordsOf(placeable, MetaRecord::kPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(PointsOf(polylines[0]).back().first, 30000);
}

TEST(Hpgl, ALabelEndsAtItsTerminatorAndALongOneIsCut)
{
    cFilterFolder folder;
    // DT# makes # the terminator, and PU may follow it with no semicolon between. A bare DT brings
    // back byte 3, which ends the second label; its 200 characters are cut to kLargestLabel, 149.
    const cRun run = ConvertText(folder, "IN;PU100,100;DT#;LBhello#PU200,200;DT;LB" + std::string(200, 'x') + "\x03;");
    ASSERT_EQ(run.result, 0);
    const auto texts = RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kTextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Word(0), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(texts[0].params + 2), 5), "hello");
    EXPECT_EQ(texts[1].Word(0), 149u);
}

TEST(Hpgl, PensPastTheTableDrawBlack)
{
    cFilterFolder folder;
    const cRun run = ConvertText(folder, "IN;SP4;PU0,0;PD100,100;SP12;PD200,0;");
    ASSERT_EQ(run.result, 0);
    const auto pens = RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kCreatePenIndirect);
    ASSERT_EQ(pens.size(), 2u);
    // The colour follows the pen's style and its two width words, hence word 3. It is stored as
    // 0x00BBGGRR, so 0x0000FF is red.
    EXPECT_EQ(pens[0].Long(3), 0x0000FFu);
    EXPECT_EQ(pens[1].Long(3), 0u);
}

TEST(Hpgl, ThePenLeftDownStillDraws)
{
    cFilterFolder folder;
    // Neither a PU nor a closing semicolon follows, so the points still waiting when the data ends
    // have to be written out.
    const cRun run = ConvertText(folder, "IN;PU0,0;PD500,500");
    ASSERT_EQ(run.result, 0);
    EXPECT_EQ(RecordsOf(ReadPlaceable(run.bytes), MetaRecord::kPolyline).size(), 1u);
}

// Scaling to a range of no width is refused with the integer warning.
TEST(Hpgl, ARangeOfNoWidthIsWarnedOf)
{
    cFilterFolder folder;
    // The host is never handed to the conversion, yet it records what the filter reports, so it
    // has to exist before ConvertText is called.
    cRecordingHost host;
    const cRun ignored = ConvertText(folder, "IN;SC0,0,0,100;PU0,0;PD100,100;", kConvertReportErrors);
    EXPECT_EQ(ignored.result, 0);
    ASSERT_FALSE(host.warnings.empty());
    // The offset counts the bytes read when the range is refused: the semicolon closing SC is byte
    // 14 counted from 0, so 15 have been read.
    EXPECT_EQ(host.warnings[0], "SC: Bad integer argument. Offset:15");
    host.answer = WarningChoice::kAbort;
    EXPECT_EQ(ConvertText(folder, "IN;SC0,0,0,100;PU0,0;PD100,100;", kConvertReportErrors).result, -5);
    EXPECT_TRUE(folder.FilesOf("HPGL").empty());
}

TEST(Hpgl, IgnoreAllSilencesTheRestOfTheConversion)
{
    cFilterFolder folder;
    cRecordingHost host;
    host.answer = WarningChoice::kIgnoreAll;
    // The first warning is answered with ignore-all, so later ones must not reach the host. The
    // conversion still succeeds because a line is drawn afterwards.
    EXPECT_EQ(ConvertText(folder, "IN;LT9;LT9;IP1;PU0,0;PD10,10;", kConvertReportErrors).result, 0);
    EXPECT_EQ(host.warnings.size(), 1u);
}

// One plot that has to fail. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct Bad {
    const char* name;
    const char* plot;
    int16_t result;
};

class HpglBadPlots : public testing::TestWithParam<Bad> {};

TEST_P(HpglBadPlots, FailWithTheirResultAndLeaveNoFile)
{
    cFilterFolder folder;
    cRecordingHost host;
    EXPECT_EQ(ConvertText(folder, GetParam().plot, kConvertReportErrors).result, GetParam().result);
    EXPECT_TRUE(folder.FilesOf("HPGL").empty());
    // A failure is told to the user exactly once, whichever result it ends in.
    EXPECT_EQ(host.messages.size(), 1u);
}

// The result -5 stands for a pass that failed, even after a line was drawn, as with the lone P or
// the 20 that has no y. The result -6 stands for a plot read to its end with nothing drawn, which
// includes an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, HpglBadPlots,
                         testing::Values(Bad{"nothing_drawn", "IN;SP1;LT2;VS10;", -6},
                                         Bad{"empty", "", -6},
                                         Bad{"cut_command", "IN;PU0,0;PD10,10;P", -5},
                                         Bad{"half_a_pair", "IN;PU0,0;PD10,10,20;", -5},
                                         Bad{"label_without_end", "IN;LBnever ends", -5},
                                         Bad{"binary", "\x01\x02\x03\x04\x05", -6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Hpgl, NothingIsRecognisedByContent)
{
    cFilterLibrary filter;
    std::string why;
    ASSERT_TRUE(filter.Load(kLibrary, why)) << why;
    // The plot is one that HpglPlots converts, so the refusal is not due to a bad file: HP-GL is
    // never claimed from its content.
    EXPECT_FALSE(filter.Check((kFixtures / "shapes.hpgl").string()));
}

}  // namespace
