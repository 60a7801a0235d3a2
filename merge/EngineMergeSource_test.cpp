// The merge over our own databases on a copy of the sample: logins and
// what a login sees, the probe, the records a retrieve hands out with
// plain and programmed fields, values that look like operators, and the
// end of a merge.
#include "merge/EngineMergeSource.h"

#include "merge/MergeSourceTesting.h"
#include "merge/SourceSyntax.h"
#include "platform/kssclutl/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace mergesource;

namespace {

// Runs a real source on the sample database, with a scripted user in place of the dialogs and
// scripted message boxes. Drain and Choosing work as a pair: Choosing fills in the specs while
// Retrieve runs, and Drain then reads the records to the end, which also ends the merge.
class MergeSource : public mergetest::cSampleSourceTest {
protected:
    // The texts of every record the source hands out, slot by slot.
    std::vector<std::vector<std::string>> Drain()
    {
        // The texts are copied out, because NextRecord overwrites the same slots for each record.
        std::vector<std::vector<std::string>> records;
        while (const std::vector<cMergeSlot>* slots = source.NextRecord()) {
            std::vector<std::string> texts;
            for (const cMergeSlot& slot : *slots)
                texts.push_back(slot.text);
            records.push_back(texts);
        }
        return records;
    }
    // A retrieve whose dialog puts these restrictions and sort entries.
    std::function<bool(cSourceSpecs&)> Choosing(std::vector<std::pair<std::string, cSourceRestriction>> restrictions,
                                                std::vector<std::pair<std::string, bool>> sorts = {})
    {
        // Both lists are captured by value, since the function runs later, inside Retrieve, when
        // the arguments of Choosing are gone.
        return [restrictions, sorts](cSourceSpecs& specs) {
            const auto id = [&](const std::string& name) {
                for (const cSourceField& field : specs.Fields())
                    if (field.name == name)
                        return field.id;
                ADD_FAILURE() << name << " is not offered";
                return eng::FieldId(0);
            };
            for (const auto& [name, restriction] : restrictions)
                EXPECT_TRUE(specs.Put(SpecKind::kRetrieve, id(name), RestrictionText(restriction, specs.Escape())));
            // Sort levels count from 1 in the order of the list, so the first entry is the main
            // sort key.
            uint8_t level = 0;
            for (const auto& [name, descending] : sorts)
                EXPECT_TRUE(specs.Put(SpecKind::kSort, id(name), SortText(++level, descending)));
            return true;
        };
    }
    static std::vector<cMergeRequest> Request(std::initializer_list<const char*> fields,
                                              std::initializer_list<const char*> formulas = {})
    {
        // Fields go before formulas, because every entry after the first programmed one is read as
        // a formula. The formulas do not carry kWanted; BuildSlots adds it to those that have
        // something to print.
        std::vector<cMergeRequest> request;
        for (const char* field : fields)
            request.push_back({requestflag::kWanted, field});
        for (const char* formula : formulas)
            request.push_back({requestflag::kProgrammed, formula});
        return request;
    }

    // Declared before the source, which keeps a reference to it: members are destroyed in reverse
    // order, so the user outlives the source's destructor.
    mergetest::cScriptedSourceUser user;
    cEngineMergeSource source{user};
    cMessageBoxScript boxes;
};

TEST_F(MergeSource, AnOpenDatabaseOffersItsFields)
{
    std::vector<std::string> names;
    ASSERT_TRUE(source.FieldNames(info, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Company", "City", "State", "Phone", "Hired", "Salary",
                                               "Active"}));
    EXPECT_EQ(user.asked, 0);
    EXPECT_FALSE(source.IsConnected()) << "the names are read and the database let go";
}

TEST_F(MergeSource, ALoginSeesWhatItsGroupMaySee)
{
    MakeMembers();
    struct Case {
        const char* user;
        const char* password;
        bool salary;
    };
    for (const Case& c : {Case{"Clerk", "Ledger", false}, Case{"Admin", "Secret1", true}}) {
        SCOPED_TRACE(c.user);
        // A new info for each login, so the Admin round cannot log in with the pair kept from the
        // Clerk round.
        cMergeSourceInfo fresh;
        fresh.path = Path();
        user.logins = {{c.user, c.password}};
        std::vector<std::string> names;
        ASSERT_TRUE(source.FieldNames(fresh, names));
        EXPECT_EQ(std::find(names.begin(), names.end(), "Salary") != names.end(), c.salary);
        EXPECT_EQ(names.size(), c.salary ? 8u : 7u);
        EXPECT_TRUE(fresh.HasPair());
    }
}

// The wrong pair is refused and the engine asks again, which brings up the warning; Cancel there
// ends the login. Exactly one box shows that the failed open that follows stays silent.
TEST_F(MergeSource, ALoginThatFailsGetsNothing)
{
    MakeMembers();
    user.logins = {{"Clerk", "wrong"}};
    boxes.Answer(kBoxAnswerCancel);
    // Filled beforehand to show that FieldNames empties the list even when it fails.
    std::vector<std::string> names{"left over"};
    EXPECT_FALSE(source.FieldNames(info, names));
    EXPECT_TRUE(names.empty());
    ASSERT_EQ(boxes.Shown().size(), 1u) << "a refused pair is told, then Cancel stops";
    EXPECT_EQ(boxes.Shown()[0].text, "Bad Username or Password");
    EXPECT_FALSE(info.HasPair());
    // The dialog must not be reached: Retrieve gives up when Connect fails, before any specs are
    // made.
    user.choose = [](cSourceSpecs&) {
        ADD_FAILURE() << "no records are chosen without a login";
        return false;
    };
    EXPECT_FALSE(source.Retrieve(info, Request({"Name"})));
    EXPECT_EQ(source.NextRecord(), nullptr);
}

// The count of login dialogs tells where the pair came from. It stays at 1 for the second connect
// and rises to 2 after Forget. The empty list of boxes also shows that a cancelled login brings up
// no message.
TEST_F(MergeSource, TheKeptPairLogsInOnceWithoutAsking)
{
    MakeMembers();
    user.logins = {{"Clerk", "Ledger"}};
    std::vector<std::string> names;
    ASSERT_TRUE(source.FieldNames(info, names));
    ASSERT_EQ(user.asked, 1);
    ASSERT_TRUE(source.FieldNames(info, names));
    EXPECT_EQ(user.asked, 1) << "the pair that logged in is tried first";
    info.Forget();
    EXPECT_FALSE(source.FieldNames(info, names)) << "a forgotten pair is asked for again (and cancelled here)";
    EXPECT_EQ(user.asked, 2);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Covers both ways to a yes: a plain database opens, and one with members asks for a password,
// which the probe refuses and takes as proof. A text file with the right extension and a missing
// file are both a no.
TEST_F(MergeSource, TheProbeKnowsOurDatabasesWithoutALogin)
{
    std::ofstream(dir.path() / "notes.kdb") << "not a database";
    EXPECT_TRUE(source.IsDatabase(Path()));
    EXPECT_FALSE(source.IsDatabase((dir.path() / "notes.kdb").string()));
    EXPECT_FALSE(source.IsDatabase((dir.path() / "missing.kdb").string()));
    MakeMembers();
    EXPECT_TRUE(source.IsDatabase(Path())) << "a database with members is one";
    EXPECT_EQ(user.asked, 0);
    EXPECT_TRUE(boxes.Shown().empty()) << "the probe shows nothing";
}

TEST_F(MergeSource, AMissingDatabaseIsToldByName)
{
    info.path = (dir.path() / "gone.kdb").string();
    std::vector<std::string> names;
    EXPECT_FALSE(source.FieldNames(info, names));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Cannot locate database \"" + info.path + "\"");
    EXPECT_EQ(boxes.Shown()[0].caption, "Kestrel Write Mail Merge");
}

// Seven slots come back for three fields and four formulas, in the order of the request. The two
// WA records show the second sort key at work: names descend, so Yuki Tanabe comes before Priya
// Nair.
TEST_F(MergeSource, ARetrieveHandsOutTheChosenRecordsInTheirOrder)
{
    user.choose = Choosing({{"Salary", {Restriction::kGreaterThan, "50000", ""}}}, {{"State", false}, {"Name", true}});
    ASSERT_TRUE(source.Retrieve(info, Request({"Name", "State", "Missing"}, {"Salary * 2", "IF Salary > 60000 THEN",
                                                                            "SET x = 1", "Salary *"})));
    EXPECT_EQ(source.RecordCount(), 7u);
    EXPECT_FALSE(user.progressShown) << "the progress goes once the retrieve is done";
    const auto records = Drain();
    const std::string error = "#MAIL MERGE ERROR!";
    std::vector<std::string> names, states;
    for (const auto& record : records) {
        ASSERT_EQ(record.size(), 7u);
        names.push_back(record[0]);
        states.push_back(record[1]);
        EXPECT_EQ(record[2], error) << "no such field";
        EXPECT_EQ(record[5], "") << "a SET statement has nothing for the letter";
        EXPECT_EQ(record[6], error) << "a formula the engine does not understand";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Lena Okafor", "Grace Holm", "Ada Byrne", "Hannah Kim", "Yuki Tanabe",
                                               "Priya Nair", "Sofia Brandt"}));
    EXPECT_EQ(states, (std::vector<std::string>{"IA", "IL", "MA", "RI", "WA", "WA", "WI"}));
    EXPECT_EQ(records[0][3], "$117,800.00") << "Salary * 2 of 58900";
    EXPECT_EQ(records[0][4], "No") << "58900 > 60000";
    EXPECT_EQ(records[1][4], "Yes") << "61500 > 60000";
    EXPECT_FALSE(source.IsConnected()) << "the end of the records ends the merge";
}

// The rights of the login reach into formulas too: Salary * 2 fails like the plain field, while
// the formula on Name after it still works. One unresolved entry does not disturb the slots beside
// it.
TEST_F(MergeSource, AHiddenFieldIsNeitherMergedNorComputed)
{
    MakeMembers();
    user.logins = {{"Clerk", "Ledger"}};
    user.choose = Choosing({{"State", {Restriction::kEquals, "MA", ""}}}, {{"Name", false}});
    ASSERT_TRUE(source.Retrieve(info, Request({"Name", "Salary"}, {"Salary * 2", "Name + \"!\""})));
    const auto records = Drain();
    EXPECT_EQ(records, (std::vector<std::vector<std::string>>{
                           {"Ada Byrne", "#MAIL MERGE ERROR!", "#MAIL MERGE ERROR!", "Ada Byrne!"},
                           {"Tomas Reyes", "#MAIL MERGE ERROR!", "#MAIL MERGE ERROR!", "Tomas Reyes!"}}));
}

TEST_F(MergeSource, ValuesThatLookLikeOperatorsStayPlain)
{
    struct Case {
        cSourceRestriction restriction;
        size_t records;
    };
    // The counts tell a plain value from an operator. Read as "or", MA;IL would find at least the
    // two MA records, and M? as a wildcard would find them as well; taken literally, both find
    // none.
    const Case cases[] = {
        {{Restriction::kEquals, "MA", ""}, 2},
        {{Restriction::kEquals, "MA;IL", ""}, 0},  // not "MA or IL"
        {{Restriction::kEquals, "A..Z", ""}, 0},   // not a range
        {{Restriction::kEquals, "M?", ""}, 0},     // not a wildcard
        {{Restriction::kEquals, "/=", ""}, 0},     // not "not empty"
        {{Restriction::kContains, "A", ""}, 5},
        {{Restriction::kRange, "IA", "MA"}, 5},
        {{Restriction::kIsNotEmpty, "", ""}, 12},
        {{Restriction::kEquals, std::string(180, 'x'), ""}, 0},  // a spec longer than any fixed block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RestrictionText(c.restriction, '\\'));
        // The cases without a match bring up a box at the first NextRecord, so an answer is laid
        // ready.
        boxes.Answer(kBoxAnswerOk);
        user.choose = Choosing({{"State", c.restriction}});
        ASSERT_TRUE(source.Retrieve(info, Request({"State"})));
        EXPECT_EQ(Drain().size(), c.records);
    }
}

// The message depends on no record having been delivered. The second merge hands out one record
// before it reaches its end, so the number of boxes stays at 1. It also shows that a source can be
// used again after an empty merge.
TEST_F(MergeSource, NoMatchIsToldAtTheFirstRecordOnly)
{
    user.choose = Choosing({{"State", {Restriction::kEquals, "XX", ""}}});
    ASSERT_TRUE(source.Retrieve(info, Request({"Name"})));
    EXPECT_EQ(source.NextRecord(), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "No records match your retrieval spec");
    user.choose = Choosing({{"State", {Restriction::kEquals, "ME", ""}}});
    ASSERT_TRUE(source.Retrieve(info, Request({"Name"})));
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// At the time of the Cancel the session is open and the slots are built; Retrieve has to undo
// both, and a later NextRecord finds no result set.
TEST_F(MergeSource, CancelInTheRetrieveDialogMergesNothing)
{
    user.choose = [](cSourceSpecs&) { return false; };
    EXPECT_FALSE(source.Retrieve(info, Request({"Name"})));
    EXPECT_FALSE(source.IsConnected());
    EXPECT_EQ(source.NextRecord(), nullptr);
}

TEST_F(MergeSource, AProgrammedFieldIsCheckedWhereTheUserWroteIt)
{
    EXPECT_EQ(source.CheckProgrammedField(info, "Salary * 2"), 0);
    EXPECT_EQ(source.CheckProgrammedField(info, "IF Salary > 5 THEN \"x\""), 0);
    // The condition starts after "IF ", three characters into the text, so a place counted from
    // the start of the whole formula must be above 3. A place counted within the condition would
    // lack that offset.
    EXPECT_GT(source.CheckProgrammedField(info, "IF Salary > * THEN"), 3u) << "the place counts from the whole text";
    EXPECT_FALSE(source.IsConnected());
}

}  // namespace

namespace {

// The result is the same whether the engine stops at the cancel or finishes first, since
// RunRetrieve checks for both. The progress has to be closed on this path as well, and the
// connection with it.
TEST_F(MergeSource, CancelInTheProgressStopsTheRetrieve)
{
    user.choose = Choosing({{"Name", {Restriction::kContains, "a", ""}}}, {{"City", false}});
    user.cancelAtProgress = true;
    EXPECT_FALSE(source.Retrieve(info, Request({"Name"})));
    EXPECT_FALSE(user.progress.empty());
    EXPECT_FALSE(user.progressShown);
    EXPECT_FALSE(source.IsConnected());
    EXPECT_EQ(source.NextRecord(), nullptr);
}

}  // namespace

namespace {

TEST_F(MergeSource, AProgrammedFieldLooksNothingUpInOtherFiles)
{
    // Both files of the sample are copied under a new name, cutting the four characters of ".kdb"
    // from the path. The lookup thus has a real database with the same records to find, and an
    // empty result cannot come from missing data.
    for (const char* extension : {".kdb", ".kdx"})
        std::filesystem::copy_file(Path().substr(0, Path().size() - 4) + extension,
                                   dir.path() / (std::string("Other") + extension));
    user.choose = Choosing({{"State", {Restriction::kEquals, "ME", ""}}});
    const std::string lookup = "@XLOOKUP(\"" + (dir.path() / "Other.kdb").string() + "\", Name, \"Name\", \"City\")";
    // City is passed as a formula and not as a field, so it goes the same way through the engine
    // as the lookup beside it.
    ASSERT_TRUE(source.Retrieve(info, Request({"Name"}, {lookup.c_str(), "City"})));
    const auto records = Drain();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][2], "Portland") << "the same field read plainly";
    EXPECT_EQ(records[0][1], "") << "a letter's formula opens no other file";
}

}  // namespace

namespace {

// Follows the sum through the three texts. Name takes 31000 bytes and one more, so 31001 are used.
// Company would need 31001 + 31000 + 2 = 62003 and is left empty. State needs 31001 + 2 + 2 =
// 31005 and still fits.
TEST_F(MergeSource, ATextThatNoLongerFitsTheRecordIsHandedOutEmpty)
{
    const eng::SessionNumber sn = OpenForChanges();
    eng::FieldId name = 0, company = 0, state = 0;
    ASSERT_EQ(eng::EngFindFieldId(sn, "Name", name), 0);
    ASSERT_EQ(eng::EngFindFieldId(sn, "Company", company), 0);
    ASSERT_EQ(eng::EngFindFieldId(sn, "State", state), 0);
    eng::RecordHandle record = 0;
    ASSERT_EQ(eng::EngNewRecord(sn, record, eng::recordkind::kData), 0);
    const std::string longText(31000, 'n');
    ASSERT_EQ(eng::EngPutFieldText(sn, record, name, longText), 0);
    ASSERT_EQ(eng::EngPutFieldText(sn, record, company, longText), 0);
    ASSERT_EQ(eng::EngPutFieldText(sn, record, state, "ZZ"), 0);
    ASSERT_EQ(eng::EngAddRecord(sn, record, 0), 0);
    // The record handle is separate from the stored record and has to be freed after the add,
    // while the session is still open.
    eng::EngFreeRecord(sn, record);
    Close(sn);
    user.choose = Choosing({{"State", {Restriction::kEquals, "ZZ", ""}}});
    ASSERT_TRUE(source.Retrieve(info, Request({"Name", "Company", "State"})));
    const auto records = Drain();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{longText, "", "ZZ"})) << "the record's texts share 60 000 bytes";
}

}  // namespace
