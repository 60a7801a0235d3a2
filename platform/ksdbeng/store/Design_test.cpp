// The design transaction, renames and type changes of fields: what a
// structure change keeps of the records, and what a failure leaves.
#include "platform/ksdbeng/values/EngineTestFixture.h"

namespace eng::test {
namespace {

using Design = EngineTest;

// Walks index, id and name, so the list follows the field order and a removed field leaves no gap
// in it.
std::vector<std::string> FieldNames(SessionNumber sn)
{
    uint16_t count = 0;
    EXPECT_EQ(EngCountFields(sn, count), 0);
    std::vector<std::string> names;
    for (uint16_t i = 0; i < count; ++i) {
        FieldId fid = 0;
        EXPECT_EQ(EngGetFieldId(sn, i, fid), 0);
        char name[84] = {};
        EXPECT_EQ(EngGetFieldName(sn, fid, name), 0);
        names.push_back(name);
    }
    return names;
}

FieldFormat FormatOf(uint16_t type)
{
    FieldFormat format;
    format.type = type;
    return format;
}

TEST_F(Design, ChangesHeldInADesignTransactionLandTogetherOrNotAtAll)
{
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "abandon");
        // Each pass has its own database, so the abandoned run cannot inherit anything from the
        // committed one.
        SessionNumber sn = CreateDatabase(commit ? "kept.kdb" : "undone.kdb");
        FieldId name = AddField(sn, "Name");
        FieldId note = AddField(sn, "Note");
        AddRecord(sn, {{name, "Ada"}, {note, "first"}});

        ASSERT_EQ(EngBeginDesign(sn), 0);
        // One rename, one removal and one addition are held together. The order {"Name", "Note"}
        // should become {"Who", "When"}, all of it or none.
        EXPECT_EQ(EngRenameField(sn, name, "Who"), 0);
        EXPECT_EQ(EngSetStructureWord(sn, note), 0);
        FieldId added = 0;
        EXPECT_EQ(EngCopyStructure(sn, "When", 0x7000, FormatOf(fieldtype::kDate), added), 0);
        // A step the engine refuses undoes only itself.
        FieldId refused = 0;
        // "who" collides with the pending "Who" because names are compared with A-Z folded. The
        // list read next shows that the three earlier steps survived the refusal.
        EXPECT_EQ(EngCopyStructure(sn, "who", 0x7001, FormatOf(fieldtype::kText), refused), status::kNameDuplicate);
        EXPECT_EQ(FieldNames(sn), (std::vector<std::string>{"Who", "When"}));
        EXPECT_EQ(commit ? EngCommitDesign(sn) : EngAbandonDesign(sn), 0);

        std::vector<std::string> expected = commit ? std::vector<std::string>{"Who", "When"}
                                                   : std::vector<std::string>{"Name", "Note"};
        EXPECT_EQ(FieldNames(sn), expected);
        // Reopening makes the catalogue load from the file, so a change that reached only the
        // memory copy would show here.
        EXPECT_EQ(EngCloseDatabase(sn), 0);
        ASSERT_EQ(OpenDatabase(sn), 0);
        EXPECT_EQ(FieldNames(sn), expected);
        // Values are asked for by id, which a rename leaves alone, so one check serves both
        // passes. After a commit `note` is gone and its column can be read only in the abandoned
        // pass.
        EXPECT_EQ(Column(sn, name), (std::vector<std::string>{"Ada"}));
        if (!commit) {
            EXPECT_EQ(Column(sn, note), (std::vector<std::string>{"first"}));
        }
    }
}

TEST_F(Design, RenamesAndNameChecksRefuseWhatWouldBreakUniqueNames)
{
    SessionNumber sn = CreateDatabase();
    FieldId name = AddField(sn, "Name");
    AddField(sn, "City");
    const std::string tooLong(200, 'x');
    // The rows run in order on one database: the first leaves the field named "NAME", and "Name"
    // in the third then collides with it by folding. A fid of 0 stands for a field still to be
    // made, which can be checked but not renamed.
    const struct {
        FieldId fid;
        const char* text;
        Status status;
    } cases[] = {
        {name, "NAME", 0},          // the field itself, in other letters
        {name, "city", status::kNameDuplicate},
        {0, "Name", status::kNameDuplicate},
        {0, "Street", 0},
        {0, "", status::kNameInvalid},
        {0, "Tab\there", status::kNameInvalid},
        {0, tooLong.c_str(), status::kNameInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EngCheckFieldName(sn, c.fid, c.text), c.status);
        if (c.fid) {
            EXPECT_EQ(EngRenameField(sn, c.fid, c.text), c.status);
        }
    }
    EXPECT_EQ(FieldNames(sn), (std::vector<std::string>{"NAME", "City"}));
}

TEST_F(Design, ATypeChangeReadsEachValueAgainAndKeepsTheTextOfOneItCannotRead)
{
    SessionNumber sn = CreateDatabase();
    FieldId value = AddField(sn, "Value");
    EXPECT_EQ(EngSetFieldPropertyC(sn, value, 1), 0);
    AddRecord(sn, {{value, "12.5"}});
    AddRecord(sn, {{value, "lots"}});
    // "12.5" becomes a REAL in the column, while "lots" is no number and stays TEXT in the same
    // column.
    ASSERT_EQ(EngSetFieldFormat(sn, value, FormatOf(fieldtype::kNumber)), 0);
    uint16_t type = 0;
    EXPECT_EQ(EngGetFieldType(sn, value, type), 0);
    EXPECT_EQ(type, fieldtype::kNumber);
    std::vector<std::string> texts = Column(sn, value);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "lots");
    // The way back reads the REAL in its stored form and writes it as text, so both texts must
    // equal those seen under the number type.
    ASSERT_EQ(EngSetFieldFormat(sn, value, FormatOf(fieldtype::kText)), 0);
    EXPECT_EQ(Column(sn, value), texts);
    // A picture's values live apart from the records, so a text field cannot turn into one.
    EXPECT_EQ(EngSetFieldFormat(sn, value, FormatOf(fieldtype::kPicture)), status::kFieldRefused);
}

}  // namespace
}  // namespace eng::test
