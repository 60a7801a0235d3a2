// The enabling of the record commands as a function of the record state.
#include "records/RecordCommands.h"

#include "core/Constants.h"
#include "documents/Constants.h"
#include "platform/ksscl/Constants.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A stored record at the position of a set of five, viewed in a form with
// fields.
cRecordCommandState Viewing(int32_t position)
{
    cRecordCommandState state;
    state.hasCursor = true;
    state.mode = cCursorMode::kStored;
    state.hasRecord = true;
    state.formHasFields = true;
    state.hasResultSet = true;
    state.sizeFinal = true;
    state.count = 5;
    state.position = position;
    return state;
}

// Whether each command is offered; commands left as they were are missing.
std::map<uint16_t, bool> Offered(const cRecordCommandState& state, std::initializer_list<uint16_t> commands)
{
    const cRecordCommandDecisions decisions = RecordCommandsFor(state);
    std::map<uint16_t, bool> offered;
    for (uint16_t command : commands)
        if (decisions.Decides(command))
            offered[command] = decisions.Offers(command);
    return offered;
}

TEST(RecordCommandEnabling, MovesFollowThePositionInTheSet)
{
    const std::initializer_list<uint16_t> moves{kCmdPreviousRecord, kCmdFirstRecord, kCmdNextRecord, kCmdLastRecord};
    const struct {
        const char* what;
        cRecordCommandState state;
        bool back, forward;
    } cases[] = {
        {"first of five", Viewing(0), false, true},
        {"middle", Viewing(2), true, true},
        {"last", Viewing(4), true, false},
        {"empty set", [] { auto s = Viewing(0); s.count = 0; return s; }(), false, false},
        {"size not final yet", [] { auto s = Viewing(4); s.sizeFinal = false; return s; }(), true, true},
        {"adding, on the new record", [] { auto s = Viewing(5); s.adding = true; s.mode = cCursorMode::kNew; return s; }(),
         true, false},
        {"adding, on a stored record", [] { auto s = Viewing(3); s.adding = true; return s; }(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Offered(c.state, moves), (std::map<uint16_t, bool>{{kCmdPreviousRecord, c.back},
                                                                    {kCmdFirstRecord, c.back},
                                                                    {kCmdNextRecord, c.forward},
                                                                    {kCmdLastRecord, c.forward}}));
    }
}

TEST(RecordCommandEnabling, RecordCommandsFollowTheRecordAndItsLock)
{
    const std::initializer_list<uint16_t> commands{kCmdEditRecord, kCmdDeleteRecord, kCmdCancelChanges, kCmdNewRecord,
                                                   kCmdSortSpec,   kCmdDittoRecord,  kCmdBlankRecord,   kCmdGoToRecord,
                                                   kCmdNextField,  kCmdLastField,    kCmdPrint,         kCmdPageSetup};
    auto locked = Viewing(1);
    locked.locked = true;
    locked.lockState = 1;
    auto typing = Viewing(1);
    typing.currentField = 3;
    typing.editorOpen = true;
    typing.editorModified = true;
    auto none = Viewing(0);
    none.mode = cCursorMode::kNone;
    none.hasRecord = false;
    auto empty = none;
    empty.count = 0;
    auto adding = Viewing(5);
    adding.adding = true;
    adding.mode = cCursorMode::kNew;
    adding.hasRecordCopy = true;
    auto noFields = Viewing(0);
    noFields.formHasFields = false;
    // Edit, delete, cancel, new, sort, ditto, blank, go to, the field moves; printing is always offered.
    const auto offered = [](bool edit, bool remove, bool cancel, bool add, bool sort, bool blank, bool goTo,
                            bool fields, bool ditto = false) {
        std::map<uint16_t, bool> expected{{kCmdEditRecord, edit}, {kCmdDeleteRecord, remove}, {kCmdCancelChanges, cancel},
                                          {kCmdNewRecord, add},   {kCmdSortSpec, sort},       {kCmdBlankRecord, blank},
                                          {kCmdGoToRecord, goTo}, {kCmdNextField, fields},    {kCmdLastField, fields},
                                          {kCmdPrint, true},      {kCmdPageSetup, true}};
        if (ditto)
            expected[kCmdDittoRecord] = true;
        return expected;
    };
    const struct {
        const char* what;
        cRecordCommandState state;
        std::map<uint16_t, bool> offered;
    } cases[] = {
        {"viewing", Viewing(1), offered(false, true, false, true, true, true, true, true)},
        {"locked for editing", locked, offered(true, true, true, true, true, true, true, true)},
        {"typing into a field", typing, offered(false, true, true, true, true, true, true, true)},
        {"no record", none, offered(false, false, false, true, true, false, true, false)},
        {"an empty set", empty, offered(false, false, false, true, true, false, false, false)},
        {"adding after a record", adding, offered(false, true, false, true, false, true, true, true, true)},
        {"a form without fields", noFields, offered(false, true, false, false, true, true, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Offered(c.state, commands), c.offered);
    }
}

TEST(RecordCommandEnabling, AnUnusableSetSwitchesTheGroupsOffAndAnAbandonedOneKeepsTheWayBack)
{
    for (cRecordSetState state : {cRecordSetState::kAbandoned, cRecordSetState::kSetUnusable, cRecordSetState::kFailed}) {
        auto s = Viewing(2);
        s.setState = state;
        const cRecordCommandDecisions decisions = RecordCommandsFor(s);
        EXPECT_EQ(decisions.disabledGroups,
                  (std::vector<uint16_t>{kGroupEdit, kGroupFormEntry, kGroupFormEdit, kGroupRecords}));
        const bool abandoned = state == cRecordSetState::kAbandoned;
        EXPECT_EQ(decisions.commands.size(), abandoned ? 2u : 0u);
        EXPECT_EQ(decisions.Offers(kCmdEnterSpec), abandoned);
        EXPECT_EQ(decisions.Offers(kCmdAllRecords), abandoned);
        EXPECT_FALSE(decisions.Decides(kCmdNextRecord));
    }
}

TEST(RecordCommandEnabling, EditCommandsNeedAnOpenEditor)
{
    auto editing = Viewing(0);
    editing.currentField = 2;
    editing.editorOpen = true;
    editing.clipboardHasText = true;
    editing.fieldValueEmpty = false;
    const std::initializer_list<uint16_t> edits{kCmdInsertDate, kCmdInsertTime, kCmdPaste, kCmdCopy, kCmdUndo, 0x210B};
    EXPECT_EQ(Offered(editing, edits),
              (std::map<uint16_t, bool>{{kCmdInsertDate, true}, {kCmdInsertTime, true}, {kCmdPaste, true}, {0x210B, false}}));
    EXPECT_EQ(Offered(Viewing(0), edits),
              (std::map<uint16_t, bool>{{kCmdInsertDate, false}, {kCmdInsertTime, false}, {kCmdPaste, false},
                                        {kCmdCopy, false}, {kCmdUndo, false}, {0x210B, false}}));
    // Without a cursor the record commands are left alone.
    auto cursorless = Viewing(0);
    cursorless.hasCursor = false;
    EXPECT_FALSE(RecordCommandsFor(cursorless).Decides(kCmdNextRecord));
    EXPECT_TRUE(RecordCommandsFor(cursorless).Decides(kCmdPaste));
}

TEST(RecordCommandEnabling, APictureEditorOffersWhatItsPictureAndTheClipboardAllow)
{
    const std::initializer_list<uint16_t> edits{kCmdCut,        kCmdCopy,       uint16_t(kCmdEditClear), kCmdPaste,
                                                kCmdUndo,       kCmdInsertDate, kCmdInsertTime,          kCmdSelectAll,
                                                kCmdEraseField};
    const auto offered = [](bool cut, bool paste, bool undo) {
        return std::map<uint16_t, bool>{{kCmdCut, cut},          {kCmdCopy, cut},        {kCmdEditClear, cut},
                                        {kCmdPaste, paste},      {kCmdUndo, undo},       {kCmdInsertDate, false},
                                        {kCmdInsertTime, false}, {kCmdSelectAll, false}, {kCmdEraseField, false}};
    };
    const struct {
        const char* name;
        bool held;
        bool undoable;
        bool clipboardHasPicture;
        std::map<uint16_t, bool> expected;
    } cases[] = {
        {"an empty field, a picture to paste", false, false, true, offered(false, true, false)},
        {"a picture held, text on the clipboard", true, false, false, offered(true, false, false)},
        {"a change to undo", true, true, true, offered(true, true, true)},
    };
    for (const auto& c : cases) {
        auto editing = Viewing(0);
        editing.currentField = 2;
        editing.editorOpen = true;
        editing.pictureEditor = true;
        editing.clipboardHasText = true;  // a picture field pastes no text
        editing.fieldValueEmpty = false;
        editing.pictureHeld = c.held;
        editing.pictureUndoable = c.undoable;
        editing.clipboardHasPicture = c.clipboardHasPicture;
        EXPECT_EQ(Offered(editing, edits), c.expected) << c.name;
    }
}

}  // namespace
