// The form view over a database's form: the form's own handling of the
// record moves (a new record started at the end, an untouched new record
// dropped, a field in edit kept), its keys and clicks, the tool bar's
// record buttons, the plain-English record requests it carries out, and the
// form's own field programs, which the engine runs while the form shows.
#include "documents/Constants.h"
#include "engine/SavedLayout.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/testkit/GuiTest.h"
#include "platform/win/Constants.h"
#include "records/Constants.h"
#include "records/FormEditPanorama.h"
#include "records/ParsedRequest.h"
#include "records/RecordsTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace rectest {
namespace {

// The tests lean on this order: Name is the first field in the form's tab order and Notes the
// last, so Tab from Notes comes round to Name.
const std::vector<std::string> kFields{"Name", "City", "Notes"};

// Each test starts on a fresh set of six stored records at positions 0 (Ann) to 5 (Fay). The first
// record added therefore lands at position 6. Notes is empty in every record, so whatever shows up
// there was put there by the test.
class FormView : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        MakeRecords("people", kFields,
                    {{"Ann", "Oslo", ""}, {"Bob", "Rome", ""}, {"Cy", "Lima", ""}, {"Dee", "Kyiv", ""},
                     {"Eve", "Nice", ""}, {"Fay", "Bern", ""}});
        Open("people");
    }
    uint16_t Command(uint16_t command, uint32_t argument = 0) { return View().DoRecordCommand(command, argument); }
    int32_t Position() const { return Records().GetCurrentPosition(); }
    uint16_t LockCount() const { return Records().GetCursor()->GetLockCount(); }
    // The name of the field in edit, or an empty string when no editor is open, so one comparison
    // covers both the right field and a closed editor.
    std::string EditorField() const
    {
        const uint32_t field = View().GetEditorField();
        return field ? Session().GetDatabase()->GetFieldNameString(eng::FieldId(field)).Bytes() : "";
    }
    // A request of the kind with the sections (tag, body).
    static std::vector<uint8_t> Block(uint16_t kind, const std::vector<std::pair<uint8_t, std::string>>& sections)
    {
        // The block starts with 24 bytes: a two-byte slot for each tag from 1 to 11, then the kind
        // at byte 22. A tag of 12 would write its slot over the kind. A slot left at zero stands
        // for a section that is not there.
        std::vector<uint8_t> block(24, 0);
        block[22] = uint8_t(kind);
        for (const auto& [tag, body] : sections) {
            // The tag goes in at block.size(), so the entry is the offset of the body just behind
            // it. The first section has its tag at 24 and its entry is 25; for tag 4 that is
            // stored low byte first in bytes 6 and 7.
            const size_t entry = block.size() + 1;
            block[size_t(tag - 1) * 2] = uint8_t(entry & 0xFF);
            block[size_t(tag - 1) * 2 + 1] = uint8_t(entry >> 8);
            block.push_back(tag);
            block.insert(block.end(), body.begin(), body.end());
        }
        return block;
    }
    uint16_t Request(uint16_t kind, const std::vector<std::pair<uint8_t, std::string>>& sections)
    {
        // The block is a local declared before the request, which is given a pointer to its bytes,
        // so it is destroyed after the request.
        const std::vector<uint8_t> block = Block(kind, sections);
        cParsedRequest request(&Session(), block.data(), uint32_t(block.size()));
        return View().ExecuteRequest(&request);
    }
    // The update section that gives the field the value.
    std::string Values(const char* field, const std::string& value) const
    {
        // Twice the field number plus 257 is odd and above 255, so neither byte of the token is
        // zero in a text that ends in zeros. Field 3 gives 263, written low byte first as 07 01.
        const uint16_t token = uint16_t(2 * Field(field) + 257);
        std::string text = std::string(1, '\x02') + "\xFF\xFD" + char(token & 0xFF) + char(token >> 8) + value;
        // The zeros are added as a counted string, because a literal would end at its first zero
        // and add nothing.
        return text + std::string(3, '\0');
    }
    // The braces build the string from three single characters, so the closing zero, and a flag of
    // 0, count as part of it.
    static std::string Action(int8_t code, uint8_t flag) { return std::string{char(code), char(flag), '\0'}; }
};

TEST_F(FormView, TheFormShowsTheDatabasesLayoutAndItsFieldsInTabOrder)
{
    ASSERT_NE(View().GetLayout(), nullptr);
    std::vector<uint32_t> order;
    for (const std::string& name : kFields)
        order.push_back(uint32_t(Field(name.c_str())));
    // The default form lists the fields in the order the record set was made with, and that is
    // also the tab order.
    EXPECT_EQ(View().GetFieldOrder(), order);
    for (uint32_t field : order)
        EXPECT_FALSE(View().GetFieldRect(field).IsEmpty());
    EXPECT_EQ(View().GetHelpContext(), 10040u);
    cString name;
    View().GetDocName(name);
    EXPECT_STREQ(name.Text(), "Form");
}

// A form's program for a field runs when the field is left; a form whose
// programs the engine refuses is reported and runs none of them, not even
// those of the form registered before it.
TEST_F(FormView, TheFormsOwnProgramsRunAndARefusedFormRunsNone)
{
    // The document hands out the general layout type; finding the object of a field needs the
    // concrete graphic list.
    auto* layout = dynamic_cast<cGraphicList*>(View().GetLayout());
    ASSERT_NE(layout, nullptr);
    auto* city = dynamic_cast<cDisplayField*>(layout->FindFieldObject(uint16_t(Field("City"))));
    ASSERT_NE(city, nullptr);
    // Enters City, types a value and leaves by the same call as Tab. The result is the field the
    // editor lands on, which shows whether a program ran: Notes is simply next in tab order, Name
    // comes from the program.
    const auto leaveCity = [&](const char* typed) {
        EXPECT_EQ(View().EnterField(uint32_t(Field("City"))), 0);
        View().TypeText(typed);
        View().AdvanceFromEditor();
        return EditorField();
    };
    EXPECT_EQ(leaveCity("Pisa"), "Notes") << "no program: the next field";

    struct cCase {
        const char* program;
        const char* lands;
        std::vector<std::string> boxes;
    };
    // In turn: the refused form follows one whose program ran.
    const cCase cases[] = {
        {"GOTO [Name]", "Name", {}},
        {"GOTO (", "Notes", {Text(kGroupRecordTexts, 171)}},
        {"", "Notes", {}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.program);
        const cString program(c.program);
        city->SetThirdExtraText(&program);
        // The program text was changed on the layout object, so the form's fields are registered
        // again before City is left. A refusal is reported here, at registration, which is why the
        // boxes are taken before the field is entered.
        Records().RegisterFormFields();
        EXPECT_EQ(TakeBoxes(), c.boxes);
        EXPECT_EQ(leaveCity("Pisa"), c.lands);
    }
    // TakeBoxes empties the list, so this covers the last round: leaving City must not have
    // brought up a box of its own.
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FormView, AtTheEndOfTheRecordsBeingAddedNextStartsANewRecordAndLastStays)
{
    // The new record opens behind the six stored ones, at position 6, with the editor already on a
    // field.
    ASSERT_EQ(Command(kCmdNewRecord), 0);
    EXPECT_EQ(EditorField(), "Name") << "the editor waits on the first field";
    EXPECT_EQ(LockCount(), 0) << "nothing is locked before the first change";
    View().TypeText("Gus");
    // Typing enters the record for the change, and that is what takes the lock.
    EXPECT_EQ(LockCount(), 1);
    EXPECT_EQ(Command(kCmdLastRecord), recstatus::kNoSuchRecord) << "Last on a new record stays";
    EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kNew);
    // The move stores Gus at position 6 and opens another new record behind it, hence seven stored
    // records and position 7.
    EXPECT_EQ(Command(kCmdNextRecord), 0) << "Next at the end while adding starts a new record";
    EXPECT_EQ(StoredCount(), 7u);
    EXPECT_EQ(Stored(6, "Name"), "Gus");
    EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kNew);
    EXPECT_EQ(Position(), 7);
    TakeBoxes();
}

TEST_F(FormView, FirstOrPreviousFromAnUntouchedNewRecordDropsIt)
{
    // Both moves start from a new record at the end. First goes to position 0, Previous to 5, the
    // last stored record. The count of six proves that the dropped record was not written on the
    // way.
    for (const uint16_t move : {kCmdFirstRecord, kCmdPreviousRecord}) {
        SCOPED_TRACE(move);
        ASSERT_EQ(Command(kCmdNewRecord), 0);
        ASSERT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kNew);
        EXPECT_EQ(Command(move), 0);
        EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kStored);
        EXPECT_EQ(Position(), move == kCmdFirstRecord ? 0 : 5);
        EXPECT_EQ(StoredCount(), 6u);
        EXPECT_TRUE(TakeBoxes().empty()) << "nothing to say about a record never touched";
    }
}

TEST_F(FormView, AFieldInEditStaysInEditAcrossMovesAndTheFirstChangeLocksTheRecord)
{
    ASSERT_EQ(View().EnterField(Field("City")), 0);
    // TypeText replaces the whole text, so the old Oslo is gone and the stored value is just what
    // was typed.
    View().TypeText("Oslo Sentrum");
    EXPECT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(Stored(0, "City"), "Oslo Sentrum");
    EXPECT_EQ(EditorField(), "City");
    // The editor stayed on City but was filled again from the record moved to, which is Bob's.
    EXPECT_EQ(std::string(View().GetEditorText().Bytes()), "Rome");
    EXPECT_EQ(LockCount(), 0) << "moving on does not hold the next record";
    // The character joins the text at the caret, which stands at the end after the move: Rome
    // becomes Rome!, as the stored value shows below.
    EXPECT_EQ(View().TypeCharacter('!'), 0);
    EXPECT_EQ(LockCount(), 1);
    // The command's argument counts from 0, so 4 is the fifth record, Eve. A request for a record
    // counts from 1 instead.
    EXPECT_EQ(Command(kCmdGoToRecord, 4), 0);
    EXPECT_EQ(Stored(1, "City"), "Rome!");
    EXPECT_EQ(Position(), 4);
    EXPECT_EQ(EditorField(), "City");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FormView, ARecordAnotherUserHoldsShowsAsHeldWhenTypedIntoAndKeepsTheirEdit)
{
    OpenOther("people");
    // The other user's lock is on position 1, Bob. The record object stays in hand because the
    // change is written through it further down.
    const std::unique_ptr<cEngineRecord> held = LockElsewhere(1);
    // Moving to a held record works, since a move takes no lock. Entering a field is what asks for
    // the lock and is refused.
    ASSERT_EQ(Command(kCmdNextRecord), 0);
    ASSERT_EQ(View().EnterField(Field("Name")), recstatus::kLockedByOther);
    const std::vector<std::string> shown = TakeBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(Text(kGroupRecordTexts, recmsg::kLockHeldBy)), std::string::npos);
    held->SetFieldString(Field("Name"), "Robert");
    ASSERT_EQ(held->Update(1), 0);
    // Their change is written and this view shows it; nothing of it is lost.
    EXPECT_EQ(Stored(1, "Name"), "Robert");
    // Going away and back makes the view show the record anew, with the value the other user
    // stored.
    ASSERT_EQ(Command(kCmdPreviousRecord), 0);
    ASSERT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(Value("Name"), "Robert");
}

TEST_F(FormView, AFormWithoutFieldsTakesNoNewRecord)
{
    auto empty = std::make_unique<cSavedLayout>(Session());
    empty->SetLayout(std::make_unique<cGraphicList>());
    // The test gives up its pointer here, so the layout is not deleted at the end of the test
    // while the view still shows it.
    database->SetCurrentLayout(empty.release());
    EXPECT_EQ(Command(kCmdNewRecord), recstatus::kFormWithoutFields);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{Text(kGroupRecordTexts, recmsg::kFormWithoutFields)}));
    // The refusal leaves no trace: nothing was stored and the view is still on a stored record.
    EXPECT_EQ(StoredCount(), 6u);
    EXPECT_EQ(Records().GetCurrentRecordMode(), cCursorMode::kStored);
}

TEST_F(FormView, TabShiftTabAndClicksMoveBetweenTheFormsFields)
{
    const cView* pane = View().GetFormPanorama();
    ASSERT_NE(pane, nullptr);
    // Each step starts where the last one ended. The first Tab finds no field in edit and enters
    // Name, Shift+Tab on Name goes round to Notes, Tab on Notes goes round to Name, and Return
    // moves on just as Tab does.
    const struct {
        uint16_t key;
        uint16_t flags;
        const char* field;
    } steps[] = {
        {VK_TAB, 0, "Name"},          {VK_TAB, 0, "City"},          {VK_TAB, kKeyShift, "Name"},
        {VK_TAB, kKeyShift, "Notes"}, {VK_TAB, 0, "Name"},          {VK_RETURN, 0, "City"},
    };
    for (const auto& step : steps) {
        testkit::PressVirtualKey(step.key, step.flags, pane);
        EXPECT_EQ(EditorField(), step.field);
    }
    const cRect notes = View().GetFieldRect(Field("Notes"));
    // Field rectangles are in the form's coordinates and clicks in the pane's, so the scroll
    // position is taken off each point.
    const cPoint at = View().GetFormPanorama()->GetScrollPosition();
    testkit::Click(*pane, {(notes.left + notes.right) / 2 - at.x, (notes.top + notes.bottom) / 2 - at.y});
    EXPECT_EQ(EditorField(), "Notes");
    // These are key codes, which for letters are the capitals' codes. Pressed without Shift they
    // type small letters, hence "hi" below.
    for (char key : std::string("HI"))
        testkit::PressVirtualKey(uint16_t(key), 0, pane);
    // A click outside every field leaves the field in edit.
    const cPoint empty{notes.right - at.x + 200, notes.bottom - at.y + 200};
    testkit::Click(*pane, empty);
    EXPECT_EQ(EditorField(), "");
    // Leaving the field by the click put the typed text into the record; it was not thrown away.
    EXPECT_EQ(Value("Notes"), "hi");
    EXPECT_TRUE(TakeBoxes().empty());
    // Without a field in edit, a press there outlines the fields until the
    // button comes up.
    testkit::MousePress(*pane, empty);
    EXPECT_TRUE(View().GetFormPanorama()->IsShowingFields());
    const testkit::Screenshot outlined = testkit::WriteScreenshot(*pane, "form-view-fields-outlined");
    testkit::MouseRelease(*pane, empty);
    EXPECT_FALSE(View().GetFormPanorama()->IsShowingFields());
    const testkit::Screenshot plain = testkit::WriteScreenshot(*pane, "form-view-fields-plain");
    ASSERT_FALSE(outlined.IsEmpty());
    ASSERT_FALSE(plain.IsEmpty());
    // The frames are drawn one unit outside each field, so the pixel up and left of the corner of
    // Notes is on the frame.
    EXPECT_NE(outlined.Pixel(notes.left - at.x - 1, notes.top - at.y - 1), plain.Pixel(notes.left - at.x - 1, notes.top - at.y - 1))
        << "the field's frame shows while the button is down";
}

TEST_F(FormView, TheToolBarsRecordButtonsAreTheirMenuTwins)
{
    // The positions follow from one another, starting at record 0: the first two commands each go
    // one record on, to 1 and then 2, and the third goes to 5, the last.
    const struct {
        uint16_t command;
        int32_t position;
    } steps[] = {
        {0x4807, 1}, {0x650A, 2}, {0x4806, 5}, {0x4808, 4}, {0x4805, 0}, {0x650B, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        EXPECT_EQ(Command(step.command), 0);
        EXPECT_EQ(Position(), step.position);
    }
    EXPECT_EQ(Command(0x4809), 0);
    EXPECT_EQ(EditorField(), "Name") << "the first field";
    EXPECT_EQ(Command(0x480A), 0);
    EXPECT_EQ(EditorField(), "Notes") << "the last field";
}

TEST_F(FormView, RecordRequestsAddChangeDeleteAndMove)
{
    EXPECT_EQ(Request(eng::requestkind::kAdd, {{4, Values("Name", "Hal")}}), 0);
    EXPECT_EQ(Value("Name"), "Hal");
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{9, Action(eng::recordaction::kFirst, 2)}}), 0);
    EXPECT_EQ(StoredCount(), 7u) << "the added record is written by the move";
    EXPECT_EQ(Stored(6, "Name"), "Hal");
    // The request before moved to position 0, so Ann's record is the one changed.
    EXPECT_EQ(Request(eng::requestkind::kUpdate, {{4, Values("City", "Bergen")}, {8, ""}}), 0);
    EXPECT_EQ(Value("City"), "Bergen");

    // The rows run on from position 0 among seven records, so the last is 6 and the one before it
    // 5. A request counts records from 1: "5" leads to position 4. The refused rows after it must
    // leave the view there.
    const struct {
        int8_t action;
        uint8_t flag;
        std::vector<std::pair<uint8_t, std::string>> more;
        uint16_t result;
        int32_t position;
    } moves[] = {
        {eng::recordaction::kNext, 2, {}, 0, 1},
        {eng::recordaction::kLast, 2, {}, 0, 6},
        {eng::recordaction::kPrevious, 2, {}, 0, 5},
        {eng::recordaction::kGoToRecord, 0, {{4, std::string("5") + '\0'}}, 0, 4},
        {eng::recordaction::kGoToRecord, 0, {{4, std::string("99") + '\0'}}, kRequestFieldNotReached, 4},
        {eng::recordaction::kFirst, 7, {}, kRequestNotApplicable, 4},
        {17, 1, {}, kRequestNotApplicable, 4},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(int(move.action));
        // The table is constant, so the sections are copied before the action is added. Their
        // order does not matter, as Block files each one by its tag.
        std::vector<std::pair<uint8_t, std::string>> sections = move.more;
        sections.emplace_back(9, Action(move.action, move.flag));
        EXPECT_EQ(Request(eng::requestkind::kRecordAction, sections), move.result);
        EXPECT_EQ(Position(), move.position);
    }
    // The update was still pending when the moves began; leaving the record stored it.
    EXPECT_EQ(Stored(0, "City"), "Bergen");
    TakeBoxes();

    const uint16_t city = uint16_t(Field("City"));
    // The field list holds the number in two bytes, low byte first, then the name and its closing
    // zeros.
    const std::string fields = std::string{char(city & 0xFF), char(city >> 8)} + "City" + '\0' + '\0' + '\0' + '\0';
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{2, fields}, {9, Action(eng::recordaction::kGoToField, 0)}}),
              0);
    EXPECT_EQ(EditorField(), "City");
    // The flag decides what the action moves over: with 2 the same action went from record to
    // record above, with 1 it goes from field to field.
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{9, Action(eng::recordaction::kNext, 1)}}), 0);
    EXPECT_EQ(EditorField(), "Notes");
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{9, Action(eng::recordaction::kFirst, 1)}}), 0);
    EXPECT_EQ(EditorField(), "Name");

    // The answer has to be in place before the request, because deleting asks for consent while it
    // runs.
    boxes->Answer(kBoxAnswerYes);
    EXPECT_EQ(Request(eng::requestkind::kDelete, {{8, ""}}), 0);
    EXPECT_EQ(StoredCount(), 6u);
    // The view stood at position 4, on Eve. With her record gone Fay moves up from 5 to 4, and
    // Hal's added record makes the count six again.
    EXPECT_EQ(Stored(4, "Name"), "Fay");
}

TEST_F(FormView, TheEditCommandsWorkOnTheFieldInEdit)
{
    cClipboard& clipboard = *app->GetClipboard();
    ASSERT_EQ(View().EnterField(Field("City")), 0);
    // The commands act on the selection: first the whole text.
    EXPECT_EQ(Command(kCmdSelectAll), 0);
    EXPECT_EQ(Command(kCmdCopy), 0);
    EXPECT_STREQ(clipboard.GetText().Text(), "Oslo");
    // Notes is empty in this record, so the paste leaves just Oslo, with the caret behind it where
    // the date then goes in.
    ASSERT_EQ(View().EnterField(Field("Notes")), 0);
    EXPECT_EQ(Command(kCmdPaste), 0);
    EXPECT_EQ(Command(kCmdInsertDate), 0);
    cString date, other;
    Session().GetDatabaseTexts(date, other);
    EXPECT_EQ(std::string(View().GetEditorText().Bytes()), std::string("Oslo") + date.Bytes());
    EXPECT_EQ(Command(kCmdSelectAll), 0);
    EXPECT_EQ(Command(kCmdCut), 0);
    EXPECT_EQ(std::string(View().GetEditorText().Bytes()), "");
    EXPECT_EQ(std::string(clipboard.GetText().Bytes()), std::string("Oslo") + date.Bytes());
    // The cut emptied the editor. The text is put back so that the move has a value to store.
    EXPECT_EQ(Command(kCmdPaste), 0);
    EXPECT_EQ(Command(kCmdNextRecord), 0);
    EXPECT_EQ(Stored(0, "Notes"), std::string("Oslo") + date.Bytes());
    // The move kept Notes in edit, so the editor must be closed before the case without one can be
    // tried.
    View().CloseFieldEditor();
    EXPECT_EQ(Command(kCmdCopy), recstatus::kGoOn) << "without an editor the command goes on to the document";
}

TEST_F(FormView, DittoCopiesTheRecordLeftIntoTheNewOne)
{
    // Ditto copies from the record the user came from, so the test goes to Fay before it starts
    // the new record.
    ASSERT_EQ(Command(kCmdLastRecord), 0);
    ASSERT_EQ(Command(kCmdNewRecord), 0);
    EXPECT_EQ(Command(kCmdDittoField), 0);
    EXPECT_EQ(std::string(View().GetEditorText().Bytes()), "Fay") << "the field in edit from the record left";
    // The first ditto filled the field in edit alone; this one fills the others too, as City
    // shows.
    EXPECT_EQ(Command(kCmdDittoRecord), 0);
    EXPECT_EQ(Value("City"), "Bern");
    EXPECT_EQ(EditorField(), "Name");
    ASSERT_EQ(Command(kCmdFirstRecord), 0);
    // First drops a new record that was never touched, but this one holds copied values, so it is
    // stored.
    EXPECT_EQ(StoredCount(), 7u);
    EXPECT_EQ(Stored(6, "City"), "Bern");
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FormView, ARequestOpensTheFormItNames)
{
    auto shortForm = std::make_unique<cSavedLayout>(Session());
    shortForm->SetLayout(BuildDefaultFormLayout(Session(), {int16_t(Field("Name"))}, cFont()));
    // The request finds a form by the name it has in the catalog, so the form is written there
    // first.
    ASSERT_EQ(shortForm->WriteToCatalog("Names only", 0, 0), 0);
    // The section is two zero bytes, the form's name and a closing zero.
    const std::string section = std::string(2, '\0') + "Names only" + '\0';
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{7, section}, {9, Action(eng::recordaction::kOpenForm, 0)}}),
              0);
    EXPECT_EQ(View().GetFieldOrder(), std::vector<uint32_t>{uint32_t(Field("Name"))});
    const std::string missing = std::string(2, '\0') + "No such form" + '\0';
    EXPECT_EQ(Request(eng::requestkind::kRecordAction, {{7, missing}, {9, Action(eng::recordaction::kOpenForm, 0)}}),
              kRequestFormNotFound);
    EXPECT_EQ(View().GetFieldOrder(), std::vector<uint32_t>{uint32_t(Field("Name"))}) << "the form stays";
}

// Clicks that pass the field programs: a program that sends the caret
// elsewhere wins, and programs that send it round in a circle end the walk.
class FormViewPrograms : public RecordsTest {
protected:
    // The programs differ from test to test, so each test makes and opens its records itself. One
    // record is enough, as the caret stays within it.
    void OpenWith(const std::map<std::string, std::string>& programs)
    {
        MakeRecords("people", kFields, {{"Ann", "Oslo", ""}}, programs);
        Open("people");
    }
    void ClickOn(const char* field)
    {
        const cRect rect = View().GetFieldRect(Field(field));
        const cPoint at = View().GetFormPanorama()->GetScrollPosition();
        testkit::Click(*View().GetFormPanorama(),
                       {(rect.left + rect.right) / 2 - at.x, (rect.top + rect.bottom) / 2 - at.y});
    }
};

TEST_F(FormViewPrograms, AClickedFieldGivesWayToTheFieldAProgramNames)
{
    OpenWith({{"Name", "GOTO [Notes]"}});
    ClickOn("Name");
    // Name has to be in edit first, because its program runs when the field is left, which the
    // next click brings about.
    ASSERT_EQ(View().GetEditorField(), uint32_t(Field("Name")));
    ClickOn("City");
    EXPECT_EQ(View().GetEditorField(), uint32_t(Field("Notes"))) << "Name's exit program wins";
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(FormViewPrograms, ProgramsThatSendTheCaretRoundACircleEndTheClick)
{
    // These programs act when their field is entered: the click on City sends the caret to Notes,
    // and Notes sends it back to City, without end unless the walk is stopped.
    OpenWith({{"City", "<GOTO [Notes]"}, {"Notes", "<GOTO [City]"}});
    ClickOn("Name");
    ASSERT_EQ(View().GetEditorField(), uint32_t(Field("Name")));
    ClickOn("City");
    EXPECT_EQ(View().GetEditorField(), uint32_t(Field("Name"))) << "the caret stays where it was";
    // The editor and the record layer each keep a field, and after the broken-off click both must
    // still name the same one.
    EXPECT_EQ(Records().GetCurrentField(), uint32_t(Field("Name")));
}

}  // namespace
}  // namespace rectest
