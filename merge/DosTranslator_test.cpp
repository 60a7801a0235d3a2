// The DOS database translators on small files written here block by block:
// field names from the names block (4.0) or the form's labels (3.0), the
// kinds and texts of the fields, records of older forms and deleted ones,
// case options and templates, the access list and access levels, and the
// files refused before anything is asked.
#include "merge/DosTranslator.h"

#include "merge/DosFileTesting.h"

#include "platform/kssclutl/TestDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Version = cDosTranslator::Version;
using namespace dostest;

// Builds small databases in memory, writes them to a temporary directory and checks what the
// translator offers and merges from them. Version4 supplies the common 4.0 file, which tests alter
// with an access list or an open mark before handing it to the fixture's Open. Merged runs the
// full merge, so expected texts show both the reading and the output formatting. The 3.0 test lays
// out a form page byte by byte, since its field names come from labels there.
constexpr uint8_t kText = 0x80;

// Names, a money field, a date, a part number with a template, a code in
// upper case and a hidden note; three records of form 1, one deleted, and
// one of an older form 2 that lacks the part number.
cDosFile Version4()
{
    cDosFile file(Version::k4);
    // After the name come the access bits, the template, whether the field is offered, and the
    // length. 0x0008 is bit 3, which hides the Note from level 1.
    file.Fields({Field(11, kText, 0, "Name"), Field(12, 0, 13, "Price"), Field(13, 0, 24, "Ordered"),
                 Field(14, kText, 0, "Part", 0, "99-99"), Field(15, kText, 1, "Code"),
                 Field(16, kText, 0, "Note", 0x0008), Field(17, kText, 0, "Internal", 0, "", false)});
    // Form 2 stores the same fields in another order and has no 14, so its record can only be read
    // through the form's map.
    file.Forms({{1, {11, 12, 13, 14, 15, 16, 17}}, {2, {13, 11, 15, 12}}});
    // FF 01 is a line break code. The literal is split because "cd" would otherwise be taken as
    // more hex digits of \x01.
    file.Record(1, {"Anna", "12.5", "1994/03/05", "1234", "ab\xFF\x01" "cd", "x", "i"});
    // The last argument marks the record deleted.
    file.Record(1, {"Gone", "1", "1990/01/01", "0000", "", "", ""}, true);
    // FF 25 01 02 is a four-byte code that must vanish whole, and the tab in "e\tf" must come out
    // escaped.
    file.Record(1, {"Boris\xFF\x25\x01\x02", "-3", "2001/12/24", "12", "e\tf", "", ""});
    // Texts follow form 2's order: date, name, code, price.
    file.Record(2, {"1999/07/01", "Clara", "old", "7"});
    // "12a4" cannot fill 99-99, which exercises the fallback to the plain text.
    file.Record(1, {"Dora", "100", "", "12a4", "", "", ""});
    return file;
}

// GoogleTest makes a new fixture for each test, so the directory, reason and cancel flag are not
// shared between tests.
class DosTranslator : public testing::Test {
protected:
    // The file comes by value, so a test can keep its own description and change it later. A
    // second call in one test writes over the same SALES.DB.
    std::unique_ptr<cDosTranslator> Open(cDosFile file, Version version, DosAccessPrompt prompt = {})
    {
        const std::filesystem::path path = file.Write(dir.path() / "SALES.DB");
        return cDosTranslator::Open(path, version, prompt, why, &cancelled);
    }
    static std::vector<std::string> Names(const cDosTranslator& translator)
    {
        std::vector<std::string> names;
        for (const cMergeField& field : translator.Fields())
            names.push_back(field.name);
        return names;
    }
    static std::vector<std::vector<std::string>> Merged(cDosTranslator& translator, const cMergeSpec& spec = {})
    {
        std::vector<cMergedRecord> merged;
        // A static method cannot reach the fixture's why, so it keeps its own.
        std::string why;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(RunMerge(translator, spec, merged, why)) << why;
        std::vector<std::vector<std::string>> texts;
        for (const cMergedRecord& record : merged)
            texts.push_back(record.texts);
        return texts;
    }

    cTestDirectory dir;
    std::string why;
    bool cancelled = false;
};

TEST_F(DosTranslator, Version4OffersItsFieldsByKind)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    EXPECT_EQ(Names(*translator), (std::vector<std::string>{"Name", "Price", "Ordered", "Part", "Code", "Note"}))
        << "a field marked not to be offered is left out";
    std::vector<uint8_t> types;
    for (const cMergeField& field : translator->Fields())
        types.push_back(field.type);
    EXPECT_EQ(types, (std::vector<uint8_t>{MergeType::kText, MergeType::kMoney, MergeType::kDate, MergeType::kText,
                                           MergeType::kText, MergeType::kText}));
    // Five records were written and one is deleted.
    EXPECT_EQ(translator->TotalRecords(), 4u);
}

TEST_F(DosTranslator, Version4RecordsMergeWithTheirFormsCasesAndTemplates)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    const auto records = Merged(*translator);
    // Clara's Part and Note are empty because form 2 lacks both. Boris's "12" fills half the
    // template and blanks take the rest.
    const std::vector<std::vector<std::string>> expected = {
        {"Anna", "$12.50", "03/05/1994", "12-34", "AB\x1b\r\nCD", "x"},
        {"Boris", "($3.00)", "12/24/2001", "12-  ", "E\x1b\tF", ""},
        {"Clara", "$7.00", "07/01/1999", "", "OLD", ""},
        {"Dora", "$100.00", "", "12a4", "", ""},
    };
    ASSERT_EQ(records.size(), expected.size()) << "the deleted record is left out";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(records[i], expected[i]);
}

TEST_F(DosTranslator, RestrictionsAndSortsWorkOnTheFieldsTexts)
{
    const auto translator = Open(Version4(), Version::k4);
    ASSERT_TRUE(translator) << why;
    cMergeSpec spec;
    cMergeRestriction cheap;
    // Counts from 0 among the offered fields: 1 is Price, and the sort's 2 is Ordered.
    cheap.field = 1;
    cheap.test = MergeTest::kLess;
    // Proves a numeric compare: as text, "7" would not be below "50" and Clara would drop out,
    // while Dora's "100" would pass.
    cheap.value = "50";
    spec.restrictions.push_back(cheap);
    spec.sorts.push_back({2, true});
    const auto records = Merged(*translator, spec);
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record[0]);
    // Newest date first: 2001, 1999, 1994.
    EXPECT_EQ(names, (std::vector<std::string>{"Boris", "Clara", "Anna"}));
}

TEST_F(DosTranslator, TheAccessListAdmitsOnlyItsPairsAndHidesByLevel)
{
    // Level 1 may not see fields whose bit 3 is set (the Note).
    const uint16_t levelOne = 0x20 | (1 << 9);
    struct Case {
        const char* user;
        const char* password;
        bool admitted;
    };
    // Each refused pair differs in one way: the case of the password, the case of the user, or an
    // unknown user with a listed password.
    for (const Case& c : {Case{"MARY", "rose", true}, Case{"MARY", "Rose", false}, Case{"mary", "rose", false},
                          Case{"JOHN", "rose", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        cDosFile file = Version4();
        // MARY's rights are 0x0220, level 1; BOSS has none, hence no level.
        file.Access({{"MARY", "rose", levelOne}, {"BOSS", "oak", 0}});
        std::string typed;
        const auto translator = Open(file, Version::k4, [&](std::string& user, std::string& password) {
            user = c.user;
            password = c.password;
            return true;
        });
        EXPECT_EQ(translator != nullptr, c.admitted);
        if (!translator) {
            EXPECT_EQ(why, "Access Denied.");
            continue;
        }
        // The Note is gone through the access level, and Internal because it is not offered to
        // anyone.
        EXPECT_EQ(Names(*translator), (std::vector<std::string>{"Name", "Price", "Ordered", "Part", "Code"}));
    }
}

TEST_F(DosTranslator, ACancelledPromptIsSilentAndAClosedFileIsRefusedFirst)
{
    cDosFile file = Version4();
    file.Access({{"MARY", "rose", 0}}, false);
    // Returning false stands for the user's cancel, which must give a null translator and no
    // reason.
    EXPECT_FALSE(Open(file, Version::k4, [](std::string&, std::string&) { return false; }));
    EXPECT_TRUE(cancelled) << "asked although access control is off: an access list is there";
    EXPECT_EQ(why, "");
    cDosFile open = Version4();
    open.Access({{"MARY", "rose", 0}});
    open.SetOpen();
    bool asked = false;
    // The prompt would record the call and agree, so asked staying false shows that the open mark
    // was tested first.
    EXPECT_FALSE(Open(open, Version::k4, [&](std::string&, std::string&) { return asked = true; }));
    EXPECT_EQ(why, "File not Properly Closed.");
    EXPECT_FALSE(asked);
}

TEST_F(DosTranslator, FilesOfAnotherKindAreRefusedWithTheirReason)
{
    // The signature matches here and only the version byte differs, which selects the version
    // message.
    EXPECT_FALSE(Open(Version4(), Version::k3));
    EXPECT_EQ(why, "This is not a Kestrel version 3.0 file.");
    // 600 bytes exceed the 512-byte header, so the signature and not the length causes the
    // refusal.
    std::ofstream(dir.path() / "OTHER.DB") << std::string(600, 'x');
    EXPECT_FALSE(cDosTranslator::Open(dir.path() / "OTHER.DB", Version::k4, {}, why));
    EXPECT_EQ(why, "This is not a Kestrel database.");
    EXPECT_FALSE(cDosTranslator::Open(dir.path() / "NONE.DB", Version::k4, {}, why));
    EXPECT_EQ(why, "The merge database file could not be opened.");
    const std::filesystem::path path = Version4().Write(dir.path() / "SALES.DB");
    EXPECT_TRUE(cDosTranslator::Check(path, Version::k4));
    EXPECT_FALSE(cDosTranslator::Check(path, Version::k3));
    // A file cut anywhere is refused or read without reading past its end.
    std::ifstream in(path, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 97 shares no factor with the 64-byte and 512-byte units, so the cuts fall at changing places
    // within them. Size 0 covers the empty file.
    for (size_t size = 0; size < whole.size(); size += 97) {
        std::ofstream(dir.path() / "CUT.DB", std::ios::binary) << whole.substr(0, size);
        // Either outcome is accepted, and the merge's result is not checked; the loop only has to
        // get through every cut.
        if (auto cut = cDosTranslator::Open(dir.path() / "CUT.DB", Version::k4, {}, why)) {
            std::vector<cMergedRecord> merged;
            RunMerge(*cut, {}, merged, why);
        }
    }
}

TEST_F(DosTranslator, Version3NamesFieldsByTheirLabelsAndCutsTextsToTheirLength)
{
    cDosFile file(Version::k3);
    // Lengths of 4 and 10 are set for the two text fields. The third keeps no length, and with
    // neither flags nor format it is a number.
    file.Fields({Field(21, kText, 0, "", 0, "", true, 4), Field(22, kText, 0, "", 0, "", true, 10), Field(23, 0, 0, "")});
    file.Forms({{1, {21, 22, 23}}});
    // A label "City:  ", the first field, a skipped item, the second field
    // with no label before it, the third after the label "Count".
    const auto label = [](const std::string& text) {
        std::string item(10, '\0');
        item[9] = char(text.size());
        return item + text;
    };
    // 0x10 in the first byte marks a field item, and the third byte holds the field's position on
    // the page, from 1.
    const auto fieldItem = [](uint8_t position) {
        std::string item(18, '\0');
        item[0] = 0x10;
        item[2] = char(position);
        return item;
    };
    // Bit 7 marks an item to pass over: three bytes, then as many as the third one says, here two.
    std::string skipped(3 + 2, '\0');
    skipped[0] = char(0x80);
    skipped[2] = 2;
    // The skipped item stands between fields 1 and 2, so a wrong length there would lose the names
    // after it.
    file.Page(label("City:  ") + fieldItem(1) + skipped + fieldItem(2) + label("Count") + fieldItem(3) + "\xFF");
    file.Record(1, {"Bostonian", "anything", "42"});
    file.Access({{"ANN", "pw", 0}});
    bool asked = false;
    const auto translator = Open(file, Version::k3, [&](std::string& user, std::string& password) {
        asked = true;
        user = "ANN";
        password = "pw";
        return true;
    });
    ASSERT_TRUE(translator) << why;
    EXPECT_TRUE(asked) << "listing the fields of a protected file asks too";
    // Field 2 has no label of its own, and "City" must not carry over to it.
    EXPECT_EQ(Names(*translator), (std::vector<std::string>{"City", "NONAME_2", "Count"}));
    const auto records = Merged(*translator);
    ASSERT_EQ(records.size(), 1u);
    // "Bostonian" is cut to its length of 4, while "anything" is shorter than 10 and stays whole.
    EXPECT_EQ(records[0], (std::vector<std::string>{"Bost", "anything", "42.00"}));
}

}  // namespace
