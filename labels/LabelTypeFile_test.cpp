// The label-type file byte for byte: its making, adding, replacing and
// removing types (also across the chunks the removal moves), listing with a
// match, and damaged files refused without a byte changed.
#include "labels/LabelTypeFile.h"

#include "core/ProgramTesting.h"
#include "core/StreamTesting.h"
#include "platform/kssclutl/Constants.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Profile.h"
#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using streamtesting::Bytes;
using streamtesting::Joined;
using streamtesting::Le16;
using Problem = cLabelTypeFile::Problem;

// Eight bytes in all: the marker, the four letters, a NUL and the count low byte first, so
// Header(3) ends in 3, 0.
Bytes Header(uint16_t count)
{
    return Joined({{0x1A, 'K', 'S', 'M', 'L', 0}, Le16(count)});
}

// Only the width tells these types apart; the margins and gaps keep what a new cLabelInfo holds,
// so two calls with the same width give equal records.
cLabelInfo TypeOfWidth(double width)
{
    cLabelInfo info;
    info.lengths[cLabelInfo::kWidth].inches = width;
    info.lengths[cLabelInfo::kHeight].inches = 1.0;
    info.lengths[cLabelInfo::kPaperWidth].inches = 8.5;
    info.lengths[cLabelInfo::kPaperHeight].inches = 11.0;
    info.shape = kLabelShapeRectangle;
    return info;
}

// One entry as the file must hold it: 33 + 2 + 102 = 137 bytes. The resize pads the name with
// NULs, so a name of 32 characters keeps exactly one as its end.
Bytes Slot(const std::string& name, const cLabelInfo& info)
{
    Bytes bytes(name.begin(), name.end());
    bytes.resize(kLabelTypeNameSize, 0);
    const cLabelInfo::Image image = info.ToImage();
    return Joined({bytes, Le16(102), Bytes(image.begin(), image.end())});
}

// The base of each test: a scratch folder with one file path, and the shipped resources as the
// default module. The destructor puts the earlier module back while resources_ is still alive,
// since members go only after the destructor's body.
class LabelTypeFileTest : public testing::Test {
protected:
    LabelTypeFileTest() { previousModule_ = SetDefaultModule(resources_.get()); }
    ~LabelTypeFileTest() override { SetDefaultModule(previousModule_); }

    std::string Path() const { return (dir_.path() / "labels.kml").string(); }
    // Reads the disk afresh on each call, so a test sees what an operation left after closing the
    // file, not what the object remembers.
    Bytes Contents() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. The stream closes at the end of the function, so the bytes are
    // written before file_ opens the same path.
    void Put(const Bytes& bytes) const
    {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<cString> Names()
    {
        std::vector<cString> names;
        EXPECT_EQ(file_.ListTypes(names), 1);
        return names;
    }
    // The types "T0", "T1", ... of widths 1, 2, ...
    Bytes FileOf(uint16_t count, uint16_t skip = UINT16_MAX) const
    {
        // The default skip lies above every count used here and leaves nothing out. FileOf(10, 3)
        // has a count of 9 and the types T0 to T2 and T4 to T9, each with its own width still, as
        // a file looks once T3 is deleted.
        Bytes bytes = Header(uint16_t(count - (skip < count ? 1 : 0)));
        for (uint16_t i = 0; i < count; ++i)
            if (i != skip)
                bytes = Joined({bytes, Slot("T" + std::to_string(i), TypeOfWidth(i + 1))});
        return bytes;
    }

    std::unique_ptr<cResourceLibrary> resources_ = ShippedResources();
    cModule* previousModule_ = nullptr;
    cTestDirectory dir_;
    // Must stay below dir_: members are built in the order they are declared, and Path() needs the
    // folder to be there already.
    cLabelTypeFile file_{Path().c_str()};
};

TEST_F(LabelTypeFileTest, ListingAMissingFileMakesAnEmptyOne)
{
    // This call has to come first, since the listing is what makes the file that the next lines
    // look at.
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(file_.WasCreated());
    EXPECT_EQ(Contents(), Header(0));
    EXPECT_FALSE(file_.IsOpen());
}

TEST_F(LabelTypeFileTest, StoringAddsEntriesInOrderAndTheCountOnClose)
{
    cLabelInfo oval = TypeOfWidth(2.0);
    oval.shape = kLabelShapeOval;
    EXPECT_EQ(file_.Store("Address", TypeOfWidth(2.625), false), 1);
    EXPECT_EQ(file_.Store("Round", oval, false), 1);
    // The two stores each opened and closed the file, so a count of 2 shows that the second one
    // went on from the count the first one wrote.
    EXPECT_EQ(Contents(), Joined({Header(2), Slot("Address", TypeOfWidth(2.625)), Slot("Round", oval)}));

    cLabelInfo loaded;
    ASSERT_EQ(file_.Load("Round", loaded), 1);
    EXPECT_EQ(loaded.lengths, oval.lengths);
    EXPECT_EQ(loaded.shape, kLabelShapeOval);
    EXPECT_EQ(Names(), (std::vector<cString>{"Address", "Round"}));
}

TEST_F(LabelTypeFileTest, AnExistingNameIsReplacedOnlyWhenAskedAndMovesToTheEnd)
{
    Put(FileOf(3));
    EXPECT_EQ(file_.Store("T0", TypeOfWidth(9.0), false), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::NameTaken);
    // The refusal must come before the old entry is removed; otherwise T0 would be lost here.
    EXPECT_EQ(Contents(), FileOf(3));

    EXPECT_EQ(file_.Store("T0", TypeOfWidth(9.0), true), 1);
    // One type goes and one comes, so the count stays 3 while T1 and T2 each move forward by one
    // entry of 137 bytes.
    EXPECT_EQ(Contents(), Joined({Header(3), Slot("T1", TypeOfWidth(2.0)), Slot("T2", TypeOfWidth(3.0)),
                                  Slot("T0", TypeOfWidth(9.0))}));
}

TEST_F(LabelTypeFileTest, DeletingMovesEveryLaterTypeForwardWhateverItsChunks)
{
    // Ten types: the bytes after the one removed run from none to 1233,
    // across one and two full chunks of 512 and the shorter last ones.
    constexpr uint16_t kCount = 10;
    // Removing T5 leaves four types to move, 548 bytes: one full chunk and 36 more. Removing T9
    // leaves none to move, and the file need only be shortened.
    for (uint16_t removed = 0; removed < kCount; ++removed) {
        // Each round starts from a whole file, so a wrong result for one position does not spoil
        // the next.
        Put(FileOf(kCount));
        EXPECT_EQ(file_.Delete(("T" + std::to_string(removed)).c_str()), 1) << removed;
        EXPECT_EQ(Contents(), FileOf(kCount, removed)) << removed;
    }
}

TEST_F(LabelTypeFileTest, DeletingTheOnlyTypeLeavesTheBareHeader)
{
    Put(FileOf(1));
    EXPECT_EQ(file_.Delete("T0"), 1);
    // The file itself must shrink to 8 bytes. With the count alone lowered, the old entry would
    // remain as extra bytes and the next opening would refuse the file.
    EXPECT_EQ(Contents(), Header(0));
}

TEST_F(LabelTypeFileTest, AnAbsentNameIsNeitherLoadedNorDeleted)
{
    Put(FileOf(2));
    cLabelInfo record;
    EXPECT_EQ(file_.Load("T9", record), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::NameAbsent);
    // The lower-case letter is meant: names are compared with regard to case, so "t0" does not
    // find T0.
    EXPECT_EQ(file_.Delete("t0"), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::NameAbsent);
    EXPECT_EQ(Contents(), FileOf(2));
}

TEST_F(LabelTypeFileTest, NamesTakeAtMostThirtyTwoCharacters)
{
    // With its NUL this name fills the 33-byte field exactly. One character more is refused, and
    // the count stays 1.
    const std::string longest(32, 'x');
    EXPECT_EQ(file_.Store(longest.c_str(), TypeOfWidth(1.0), false), 1);
    EXPECT_EQ(file_.Store((longest + "y").c_str(), TypeOfWidth(1.0), false), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::NameTooLong);
    EXPECT_EQ(Contents(), Joined({Header(1), Slot(longest, TypeOfWidth(1.0))}));
}

TEST_F(LabelTypeFileTest, ListingWithAMatchNamesTheFirstTypePlacedAlikeAndGivesItsPaper)
{
    // This type differs from the match in its paper alone, which kind 1 leaves out of the
    // comparison. "Letter" equals the match in paper too, but stands later in the file, so the
    // first one still wins.
    cLabelInfo a4 = TypeOfWidth(3.0);
    a4.lengths[cLabelInfo::kPaperWidth].inches = 8.27;
    a4.lengths[cLabelInfo::kPaperHeight].inches = 11.69;
    Put(Joined({Header(3), Slot("Other", TypeOfWidth(1.0)), Slot("A4 sheet", a4), Slot("Letter", TypeOfWidth(3.0))}));

    cLabelInfo match = TypeOfWidth(3.0);
    cString found;
    std::vector<cString> names;
    ASSERT_EQ(file_.ListTypes(names, &match, &found), 1);
    EXPECT_EQ(names, (std::vector<cString>{"Other", "A4 sheet", "Letter"}));
    EXPECT_EQ(found, "A4 sheet");
    // The match came in with paper 8.5 by 11 inches; it now holds the found type's own record.
    EXPECT_EQ(match.lengths[cLabelInfo::kPaperWidth].inches, 8.27);
    EXPECT_EQ(match.lengths[cLabelInfo::kPaperHeight].inches, 11.69);
}

TEST_F(LabelTypeFileTest, TheMarkerByteIsNotCheckedButTheSignatureIs)
{
    Bytes otherMarker = FileOf(1);
    otherMarker[0] = 0;
    Put(otherMarker);
    EXPECT_EQ(Names(), (std::vector<cString>{"T0"}));

    Bytes otherText = FileOf(1);
    // Byte 4 is the "L" of the signature.
    otherText[4] = 'X';
    Put(otherText);
    std::vector<cString> names;
    EXPECT_EQ(file_.ListTypes(names), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::NotLabelTypes);
    EXPECT_TRUE(names.empty());
}

// One way to spoil a sound file: `damage` gets its own copy of the bytes and returns the spoilt
// ones, and `what` names the case when an expectation fails.
struct DamageCase {
    const char* what;
    std::function<Bytes(Bytes)> damage;
    Problem problem;
};

TEST_F(LabelTypeFileTest, ADamagedFileIsRefusedByEveryOperationAndLeftAsItWas)
{
    // Offsets are for a file of two types, 8 + 2 x 137 = 282 bytes. The second entry starts at 145
    // and its record length at 178, where 101 replaces the low byte of 102. A file too short for
    // its header counts as a wrong signature, not as cut.
    const DamageCase cases[] = {
        {"cut inside its header", [](Bytes b) { return Bytes(b.begin(), b.begin() + 5); }, Problem::NotLabelTypes},
        {"cut inside an entry", [](Bytes b) { return Bytes(b.begin(), b.begin() + 8 + 137 + 20); }, Problem::Cut},
        {"cut inside the last record", [](Bytes b) { b.pop_back(); return b; }, Problem::Cut},
        {"count beyond the types", [](Bytes b) { b[6] = 3; return b; }, Problem::Cut},
        {"count far beyond the file", [](Bytes b) { b[6] = 0xFF; b[7] = 0xFF; return b; }, Problem::Cut},
        {"a record length of 101", [](Bytes b) { b[8 + 137 + 33] = 101; return b; }, Problem::BadRecordSize},
        {"a record length of 65535", [](Bytes b) { b[8 + 33] = 0xFF; b[8 + 34] = 0xFF; return b; },
         Problem::BadRecordSize},
        {"a name without its end", [](Bytes b) { std::fill(b.begin() + 8, b.begin() + 8 + 33, 'n'); return b; },
         Problem::BadName},
        {"bytes after the last type", [](Bytes b) { b.push_back(0); return b; }, Problem::ExtraBytes},
        {"a count below the types", [](Bytes b) { b[6] = 1; return b; }, Problem::ExtraBytes},
    };
    // The operations run one after another on the same damaged file, so the comparison at the end
    // of the round covers them all, the replacing store included.
    for (const DamageCase& c : cases) {
        const Bytes damaged = c.damage(FileOf(2));
        Put(damaged);
        cLabelInfo record;
        std::vector<cString> names;
        EXPECT_EQ(file_.ListTypes(names), 0) << c.what;
        EXPECT_EQ(file_.GetProblem(), c.problem) << c.what;
        EXPECT_TRUE(names.empty()) << c.what;
        EXPECT_EQ(file_.Load("T0", record), 0) << c.what;
        EXPECT_EQ(file_.Store("New", TypeOfWidth(5.0), false), 0) << c.what;
        EXPECT_EQ(file_.Store("T1", TypeOfWidth(5.0), true), 0) << c.what;
        EXPECT_EQ(file_.Delete("T0"), 0) << c.what;
        EXPECT_EQ(file_.GetProblem(), c.problem) << c.what;
        EXPECT_FALSE(cLabelTypeFile::DescribeProblem(c.problem).IsEmpty()) << c.what;
        EXPECT_EQ(Contents(), damaged) << c.what;
    }
}

TEST_F(LabelTypeFileTest, TheSharedFileLivesInTheUsersDataFolder)
{
    const cString path = cLabelTypeFile::DefaultPath();
    EXPECT_EQ(path.Bytes(), std::string(cProfile::GetDataDirectory().Text()) + "/Labels.kml");
}

TEST_F(LabelTypeFileTest, EveryProblemHasItsOwnText)
{
    // The loop relies on the problems being numbered without gaps from CannotOpen, 1, to Full, 11.
    // A problem added after Full is not reached until the loop's end is moved.
    std::vector<std::string> texts;
    for (uint16_t problem = uint16_t(Problem::CannotOpen); problem <= uint16_t(Problem::Full); ++problem) {
        const cString text = cLabelTypeFile::DescribeProblem(Problem(problem));
        EXPECT_FALSE(text.IsEmpty()) << problem;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), text.Bytes()), texts.end()) << problem;
        texts.push_back(text.Bytes());
    }
    EXPECT_TRUE(cLabelTypeFile::DescribeProblem(Problem::None).IsEmpty());
}

TEST_F(LabelTypeFileTest, AFileBeingChangedCannotBeReadMeanwhile)
{
    Put(FileOf(1));
    // A second object on the same path stands for another program. It holds the file with
    // exclusive sharing, so file_ cannot open it until the writer closes.
    cLabelTypeFile writer(Path().c_str());
    ASSERT_EQ(writer.Open(kFileReadWrite | kFileShareExclusive), 1);
    cLabelInfo record;
    EXPECT_EQ(file_.Load("T0", record), 0);
    EXPECT_EQ(file_.GetProblem(), Problem::CannotOpen);
    writer.Close();
    EXPECT_EQ(file_.Load("T0", record), 1);
}

}  // namespace
