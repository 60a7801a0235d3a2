// The members and groups dialog and the member dialog: entry requests in
// one group, the rules OK keeps, and passwords that are only ever typed in.
#include "structure/MemberGroupsDlg.h"

#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "core/MessageBox.h"
#include "engine/EngineError.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Exception.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"

#include <algorithm>
#include <cstring>

using namespace structure;
namespace entries = eng::entries;

namespace {

// The check box of each permission flag 0 to 6.
constexpr std::array<uint16_t, entries::kFlagCount> kFlagBoxes = {101, 102, 106, 107, 105, 104, 103};

// Either flag alone makes an administrator. cMemberDlg::Accept compares this answer for the old
// data with the boxes to see whether the member joins or leaves the administrators.
bool IsAdministrator(cEngineDatabase::ConstEntryData data)
{
    return data[entries::kMembersFlag] || data[entries::kStructureFlag];
}

// Any answer but Yes counts as no, so a box that is closed without a choice never lets a deletion
// go ahead.
bool Ask(cWindow* window, uint16_t number)
{
    cQuestionBox box(window, number, kGroupMemberTexts, kProgramCaptionString, kPlainStringGroup, kBoxYesNo);
    return box.Run() == kBoxAnswerYes;
}

// Group 0 means that nothing is selected. kAdministrators and kUngrouped must lie outside 1 to
// kGroups, because this test is what keeps them from being edited, deleted or written into the
// group byte.
bool IsNumberedGroup(uint16_t group)
{
    return group >= 1 && group <= entries::kGroups;
}

// The two fixed groups, then the numbered ones, each entry's data its id;
// the group `except` is left out.
void FillGroupList(cListBox& list, cEngineDatabase& db, uint16_t except = 0)
{
    // The default `except` of 0 matches no group, so nothing is left out then.
    list.ResetContent();
    const auto add = [&list, except](const cString& name, uint16_t group) {
        if (group != except)
            list.SetItemData(list.AddString(name.Text()), group);
    };
    add(cString(kGroupMemberTexts, msg::kAdministratorsGroup), cMemberGroupsDlg::kAdministrators);
    add(cString(kGroupMemberTexts, msg::kUngroupedGroup), cMemberGroupsDlg::kUngrouped);
    // A slot without a name is unused and gets no row, so the rows can have gaps in their numbers:
    // with slots 1 and 3 in use there are four rows. That is why a group is found by its item data
    // and not by its row.
    for (uint8_t slot = 1; slot <= entries::kGroups; ++slot) {
        cString name;
        db.GetEntryNameAt(slot, name);
        if (!name.IsEmpty())
            add(name, slot);
    }
}

// The largest number of members a numbered group may have.
constexpr int32_t kMaxGroupMembers = 120;

}  // namespace

// ---- Members and groups -----------------------------------------------------------

cMemberGroupsDlg::cMemberGroupsDlg(cWindow* owner, cPendingFieldStore& store)
    : cStructureDialog(owner, kTemplateMembers), db_(store), store_(store)
{
    // From here on the changes made in the dialog are requests in one open group, which Accept
    // commits. groupOpen_ remembers whether the group still has to be ended by the destructor.
    groupOpen_ = db_.BeginEntryRequests() == eng::status::kOk;
    FillGroups();
    SelectGroup(kUngrouped);
    // Kept for MayCommit, which lets an empty list pass without a question only if it was empty at
    // the start.
    membersAtStart_ = db_.ListEntryNames(cEngineDatabase::kAllEntries)->Count();
}

cMemberGroupsDlg::~cMemberGroupsDlg()
{
    // A dialog that ended otherwise than by OK leaves nothing behind.
    if (groupOpen_)
        db_.EndEntryRequests();
}

// The command methods throw through CheckEngineStatus when the engine refuses a request. The
// exception ends here in a report, and the dialog stays open with its buttons matched to the lists
// as they are now.
uint16_t cMemberGroupsDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        switch (command) {
        case kCmdNewGroup:
            NewGroup();
            break;
        case kCmdNewMember:
            NewMember();
            break;
        case kCmdEditMember:
            EditMember();
            break;
        case kCmdDeleteMembers:
            DeleteMembers();
            break;
        case kCmdCopyMember:
            CopyMember();
            break;
        case kCmdEditGroup:
            EditGroup();
            break;
        case kCmdDeleteGroup:
            DeleteGroup();
            break;
        case kCmdMoveMembers:
            MoveMembers();
            break;
        case kCmdFindMember:
            FindMember();
            break;
        default:
            return cStructureDialog::DoCommand(command, source, value);
        }
    } catch (const cException& failure) {
        ReportException(failure);
    }
    UpdateButtons();
    return 1;
}

void cMemberGroupsDlg::OnListNotify(cView* list)
{
    // The members are refilled only for the group list. Doing it for the member list too would
    // wipe the selection the user is just making.
    if (list == FindListItem(kGroupList))
        FillMembers();
    UpdateButtons();
}

void cMemberGroupsDlg::OnListDoubleClick(cView* list)
{
    if (list == FindListItem(kGroupList)) {
        // The two fixed groups have no name or field states to edit, so a double click on them
        // does nothing.
        if (IsNumberedGroup(SelectedGroup()))
            DoCommand(kCmdEditGroup);
        return;
    }
    // The double click leaves the clicked member the only one chosen.
    if (list == FindListItem(kMemberList) && FindListItem(kMemberList)->GetSelCount() == 1)
        DoCommand(kCmdEditMember);
}

// Returns the id stored with the row, or 0 when no row is selected; the other methods rely on that
// 0.
uint16_t cMemberGroupsDlg::SelectedGroup() const
{
    const cListBox* groups = FindListItem(kGroupList);
    const int32_t index = groups->GetCurSel();
    return index < 0 ? 0 : uint16_t(groups->GetItemData(index));
}

// Refills the member list for the group, which clears the selection of members, so callers choose
// members after this call and not before. If the group has no row, the selected group stays as it
// was.
void cMemberGroupsDlg::SelectGroup(uint16_t group)
{
    cListBox* groups = FindListItem(kGroupList);
    for (int32_t index = 0; index < groups->GetCount(); ++index)
        if (groups->GetItemData(index) == group)
            groups->SetCurSel(index);
    FillMembers();
    UpdateButtons();
}

// The list allows several choices; the name is given only when exactly one member is chosen, and
// is empty otherwise.
cString cMemberGroupsDlg::SelectedMember() const
{
    const cListBox* members = FindListItem(kMemberList);
    if (members->GetSelCount() != 1)
        return cString();
    for (int32_t index = 0; index < members->GetCount(); ++index)
        if (members->GetSel(index))
            return members->ItemText(index);
    return cString();
}

// Chooses the member with exactly this spelling and clears the others. With no match, no member is
// left chosen.
void cMemberGroupsDlg::SelectMember(const char* name)
{
    cListBox* members = FindListItem(kMemberList);
    for (int32_t index = 0; index < members->GetCount(); ++index)
        members->SetSel(index, members->ItemText(index) == name);
    UpdateButtons();
}

// Rebuilding the list drops its selection, so the callers follow this with SelectGroup.
void cMemberGroupsDlg::FillGroups()
{
    FillGroupList(*FindListItem(kGroupList), db_);
}

void cMemberGroupsDlg::FillMembers()
{
    cListBox* members = FindListItem(kMemberList);
    members->ResetContent();
    // Without a selected group the list stays empty.
    const uint16_t group = SelectedGroup();
    if (!group)
        return;
    std::unique_ptr<cStringList> names = db_.ListEntryNames(group);
    for (int32_t i = 0; i < names->Count(); ++i)
        members->AddString(names->At(i)->Text());
}

void cMemberGroupsDlg::UpdateButtons()
{
    const uint16_t group = SelectedGroup();
    const int32_t chosen = FindListItem(kMemberList)->GetSelCount();
    // The list holds the two fixed groups and one row for each slot in use, so the button goes off
    // when all slots are taken.
    EnableItem(kCmdNewGroup, FindListItem(kGroupList)->GetCount() < 2 + entries::kGroups);
    EnableItem(kCmdNewMember, group != 0);
    EnableItem(kCmdEditMember, chosen == 1);
    EnableItem(kCmdCopyMember, chosen == 1);
    EnableItem(kCmdDeleteMembers, chosen > 0);
    EnableItem(kCmdMoveMembers, chosen > 0);
    EnableItem(kCmdEditGroup, IsNumberedGroup(group));
    EnableItem(kCmdDeleteGroup, IsNumberedGroup(group));
}

std::vector<cString> cMemberGroupsDlg::ChosenMembers() const
{
    const cListBox* members = FindListItem(kMemberList);
    std::vector<cString> names;
    for (int32_t index = 0; index < members->GetCount(); ++index)
        if (members->GetSel(index))
            names.push_back(members->ItemText(index));
    return names;
}

// The dialog makes the group itself in its Accept; what is left here is to show it. GetSlot gives
// the number the new group was found under.
void cMemberGroupsDlg::NewGroup()
{
    cGroupDlg dialog(GetWindow(), store_);
    if (!dialog.Run())
        return;
    FillGroups();
    SelectGroup(dialog.GetSlot());
}

void cMemberGroupsDlg::EditGroup()
{
    const uint16_t group = SelectedGroup();
    if (!IsNumberedGroup(group))
        return;
    cString name;
    db_.GetEntryNameAt(uint8_t(group), name);
    cGroupDlg dialog(GetWindow(), store_, uint8_t(group), name);
    if (!dialog.Run())
        return;
    // The list is rebuilt to show a changed name. The slot number is the same after a rename, so
    // it still finds the row.
    FillGroups();
    SelectGroup(group);
}

void cMemberGroupsDlg::DeleteGroup()
{
    const uint16_t group = SelectedGroup();
    if (!IsNumberedGroup(group))
        return;
    const eng::SessionNumber sn = store_.GetSession().GetSessionNumber();
    // The names are taken before anything is asked or changed: their number decides whether the
    // question about keeping them is needed, and the loop below works from this list.
    std::unique_ptr<cStringList> members = db_.ListEntryNames(group);
    bool keep = true;
    if (members->Count() > 0) {
        cQuestionBox box(GetWindow(), msg::kKeepGroupMembers, kGroupMemberTexts, kProgramCaptionString,
                         kPlainStringGroup, kBoxYesNoCancel);
        const uint16_t answer = box.Run();
        // Anything but Yes or No is a cancel and leaves the group as it is. For a group without
        // members this question is skipped and only the second one is asked.
        if (answer != kBoxAnswerYes && answer != kBoxAnswerNo)
            return;
        keep = answer == kBoxAnswerYes;
    }
    if (!Ask(GetWindow(), msg::kDeleteGroup))
        return;
    for (int32_t i = members->Count() - 1; i >= 0; --i) {
        const std::string name = members->At(i)->Bytes();
        if (keep) {
            std::array<uint8_t, entries::kDataSize> data{};
            CheckEngineStatus(sn, db_.GetEntryData(name, data));
            // A kept member only loses its group number. The rest of its data is written back as
            // it was read.
            data[entries::kGroupByte] = 0;
            CheckEngineStatus(sn, db_.SetEntryData4(data, name));
        } else {
            CheckEngineStatus(sn, db_.EntryRequestOp3(name));
        }
    }
    // The group goes last, after its members have been detached or removed.
    CheckEngineStatus(sn, db_.EntryRequestOp9(uint8_t(group)));
    FillGroups();
    SelectGroup(kUngrouped);
}

void cMemberGroupsDlg::NewMember()
{
    const uint16_t group = SelectedGroup();
    std::array<uint8_t, entries::kDataSize> data{};
    // Flags 2 to 6 start switched on. Flags 0 and 1 are left out because their boxes are the ones
    // cMemberDlg counts as administrator; a new member gets those rights only in the
    // administrators group.
    for (size_t flag = 2; flag < entries::kFlagCount; ++flag)
        data[entries::kPermissionFlags + flag] = 1;
    if (group == kAdministrators)
        data[entries::kMembersFlag] = data[entries::kStructureFlag] = 1;
    else if (group != kUngrouped)
        data[entries::kGroupByte] = uint8_t(group);
    CreateMember(data);
}

void cMemberGroupsDlg::EditMember()
{
    const cString name = SelectedMember();
    if (name.IsEmpty())
        return;
    std::array<uint8_t, entries::kDataSize> data{};
    CheckEngineStatus(store_.GetSession().GetSessionNumber(), db_.GetEntryData(name.Bytes(), data));
    cMemberDlg dialog(GetWindow(), cMemberDlg::Mode::kEdit, name, data);
    if (!dialog.Run())
        return;
    // The rename comes before the data, because the data is then written under the new name.
    if (!(dialog.Name() == name))
        CheckEngineStatus(store_.GetSession().GetSessionNumber(),
                          db_.EntryRequestOp5(dialog.Name().Bytes(), name.Bytes()));
    db_.SetEntryData4(dialog.Data(), dialog.Name().Bytes());
    // The group is worked out from the edited data, not taken from the list, since ticking or
    // clearing the administrator boxes may have moved the member.
    SelectGroup(cEngineDatabase::ClassifyEntryData(dialog.Data()));
    SelectMember(dialog.Name().Text());
}

void cMemberGroupsDlg::DeleteMembers()
{
    cListBox* members = FindListItem(kMemberList);
    const int32_t chosen = members->GetSelCount();
    if (!chosen || !Ask(GetWindow(), chosen == 1 ? msg::kDeleteMember : msg::kDeleteMembers))
        return;
    // Going from the end keeps the indices valid while rows are deleted: with rows 1 and 3 chosen,
    // 3 goes first and 1 is still row 1. Counting upwards would skip the row that moves into the
    // gap.
    for (int32_t index = members->GetCount() - 1; index >= 0; --index)
        if (members->GetSel(index)) {
            CheckEngineStatus(store_.GetSession().GetSessionNumber(),
                              db_.EntryRequestOp3(members->ItemText(index).Bytes()));
            members->DeleteString(index);
        }
}

// The copy takes the flags and the group; its password is its own.
void cMemberGroupsDlg::CopyMember()
{
    const cString name = SelectedMember();
    if (name.IsEmpty())
        return;
    std::array<uint8_t, entries::kDataSize> data{};
    CheckEngineStatus(store_.GetSession().GetSessionNumber(), db_.GetEntryData(name.Bytes(), data));
    // Clears the password bytes and the one after them. CreateMember also opens the dialog in kNew
    // mode, where hadPassword_ is false, so a password must be typed or the box for none ticked.
    std::fill_n(data.begin(), entries::kPasswordBytes + 1, 0);
    CreateMember(data);
}

void cMemberGroupsDlg::MoveMembers()
{
    // The names are copied out of the list, because SelectGroup refills it below and they are
    // needed again to choose the moved members.
    const std::vector<cString> names = ChosenMembers();
    if (names.empty())
        return;
    const uint16_t current = SelectedGroup();
    cMoveMembersDlg dialog(GetWindow(), db_, current, names.size());
    // A cancelled dialog, or a choice of 0, moves nobody.
    if (!dialog.Run() || !dialog.Chosen())
        return;
    const uint16_t target = dialog.Chosen();
    const eng::SessionNumber sn = store_.GetSession().GetSessionNumber();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        std::array<uint8_t, entries::kDataSize> data{};
        CheckEngineStatus(sn, db_.GetEntryData(name->Bytes(), data));
        // The fixed groups have no number of their own in the data: both are written as 0, and the
        // flags tell them apart.
        data[entries::kGroupByte] = IsNumberedGroup(target) ? uint8_t(target) : 0;
        const uint8_t administrator = target == kAdministrators ? 1 : 0;
        // Both flags are set or cleared together. Moving a member from the administrators to slot
        // 3 gives group byte 3 and both flags 0; moving it back gives 0 and both flags 1.
        data[entries::kMembersFlag] = data[entries::kStructureFlag] = administrator;
        // The bytes as read carry the mark that keeps the password.
        CheckEngineStatus(sn, db_.SetEntryData4(data, name->Bytes()));
    }
    // Shows the target group with a fresh list, so the loops below leave exactly the moved members
    // chosen among those already there.
    SelectGroup(target);
    for (const cString& name : names)
        for (int32_t index = 0; index < FindListItem(kMemberList)->GetCount(); ++index)
            if (FindListItem(kMemberList)->ItemText(index) == name)
                FindListItem(kMemberList)->SetSel(index, true);
}

void cMemberGroupsDlg::FindMember()
{
    cFindMemberDlg dialog(GetWindow(), db_);
    if (!dialog.Run())
        return;
    std::array<uint8_t, entries::kDataSize> data{};
    CheckEngineStatus(store_.GetSession().GetSessionNumber(), db_.GetEntryData(dialog.Name().Bytes(), data));
    // The group must be shown before the member can be chosen, as the list holds the members of
    // one group only.
    SelectGroup(cEngineDatabase::ClassifyEntryData(data));
    // The list spells the name as it was made.
    cListBox* members = FindListItem(kMemberList);
    // The name comes back as the user typed it, which may differ in case, so SelectMember with its
    // exact comparison would not do here.
    for (int32_t index = 0; index < members->GetCount(); ++index)
        members->SetSel(index, members->ItemText(index).Compare(dialog.Name(), kCompareIgnoreCase) == 0);
}

void cMemberGroupsDlg::CreateMember(cEngineDatabase::ConstEntryData data)
{
    cMemberDlg dialog(GetWindow(), cMemberDlg::Mode::kNew, cString(), data);
    // A name already in use brings the same dialog up again after the warning; cancelling it ends
    // the loop with nothing written.
    while (dialog.Run()) {
        std::array<uint8_t, entries::kDataSize> existing{};
        if (db_.GetEntryData(dialog.Name().Bytes(), existing) == eng::status::kOk) {
            Warn(msg::kMemberNameInUse);
            continue;
        }
        db_.SetEntryData2(dialog.Data(), dialog.Name().Bytes());
        // The data decides which group is shown, as after an edit, so the new member is visible
        // and chosen.
        SelectGroup(cEngineDatabase::ClassifyEntryData(dialog.Data()));
        SelectMember(dialog.Name().Text());
        return;
    }
}

// Checks the state that the pending requests would leave, in order: no members at all, nobody who
// may manage members, a group that is too large. On the last two it selects the group in question
// so that the user sees where to act.
bool cMemberGroupsDlg::MayCommit()
{
    std::unique_ptr<cStringList> all = db_.ListEntryNames(cEngineDatabase::kAllEntries);
    if (all->Count() == 0)
        return membersAtStart_ == 0 || Ask(GetWindow(), msg::kNoMembersLeft);
    bool managed = false;
    // Indexed by slot number, so element 0 stays unused.
    std::array<int32_t, entries::kGroups + 1> members{};
    for (int32_t i = 0; i < all->Count(); ++i) {
        std::array<uint8_t, entries::kDataSize> data{};
        db_.GetEntryData(all->At(i)->Bytes(), data);
        // Only kMembersFlag counts here. A member with kStructureFlag alone is listed as an
        // administrator but does not meet this rule.
        managed = managed || data[entries::kMembersFlag] != 0;
        const uint16_t group = cEngineDatabase::ClassifyEntryData(data);
        if (IsNumberedGroup(group))
            ++members[group];
    }
    if (!managed) {
        SelectGroup(kAdministrators);
        return Warn(msg::kNoAdministrator);
    }
    // 120 members pass and 121 do not. The first slot over the limit ends the check.
    for (uint8_t slot = 1; slot <= entries::kGroups; ++slot)
        if (members[slot] > kMaxGroupMembers) {
            cString name;
            db_.GetEntryNameAt(slot, name);
            cWarningBox box(GetWindow(), msg::kGroupTooLarge, kGroupMemberTexts, kProgramCaptionString,
                            kPlainStringGroup, kBoxOk);
            box.GetText().SubstituteParam(1, name);
            box.Run();
            SelectGroup(slot);
            return false;
        }
    return true;
}

bool cMemberGroupsDlg::Accept()
{
    if (!MayCommit())
        return false;
    db_.CommitEntryRequests();
    // With the group committed, the destructor must not end it again.
    groupOpen_ = false;
    return true;
}

// Returns false so that a check can warn and refuse in a single statement.
bool cMemberGroupsDlg::Warn(uint16_t number)
{
    cWarningBox box(GetWindow(), number, kGroupMemberTexts, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
    return false;
}

// ---- A new group ---------------------------------------------------------------------

cGroupDlg::cGroupDlg(cWindow* owner, cPendingFieldStore& store, uint8_t slot, const cString& name)
    : cStructureDialog(owner, kTemplateGroupName), db_(store), slot_(slot), name_(name)
{
    // Slot 0 means a new group, here and in Accept.
    SetTitle(cString(kGroupMemberTexts, slot ? msg::kEditGroupTitle : msg::kNewGroupTitle).Text());
    SetTextLimit(kTextEdit, int32_t(entries::kMaxGroupNameLength));
    SetItemText(kTextEdit, name.Text());
    cListBox* list = FindListItem(kGroupFieldList);
    for (const auto& entry : store.Entries()) {
        // Deleted fields get no row. Row i of the list, fields_[i] and states_[i] must belong
        // together, so all three are filled in this loop and the row number of an entry in the
        // store is not used.
        if (entry->deleted)
            continue;
        fields_.push_back(entry->fieldId);
        const uint8_t state = slot ? db_.ReadFieldState(slot, uint16_t(entry->fieldId)) : entries::kFull;
        // A state read as kHidden is kept as kHiddenAsGiven, the highest state DoCommand takes
        // from the buttons, so that the row and its button agree.
        states_.push_back(state == entries::kHidden ? entries::kHiddenAsGiven : state);
        // RowText reads both vectors, so the field and its state have to be added before this
        // call.
        list->AddString(RowText(fields_.size() - 1).Text());
    }
    EnableItem(kCmdOk, !name.IsEmpty());
}

uint16_t cGroupDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    const int32_t index = FindListItem(kGroupFieldList)->GetCurSel();
    // The button's number less the base is the state itself, so the buttons must be numbered in
    // the order of the states. Without a selected row no state changes; the command goes on to the
    // base class in either case.
    if (command >= kStateButtonBase && command <= kStateButtonBase + entries::kHiddenAsGiven && index >= 0)
        SetState(fields_[size_t(index)], uint8_t(command - kStateButtonBase));
    return cStructureDialog::DoCommand(command, source, value);
}

void cGroupDlg::OnListNotify(cView*)
{
    const int32_t index = FindListItem(kGroupFieldList)->GetCurSel();
    // Lets the buttons show the state of the row just selected.
    if (index >= 0)
        SelectRadioButton(uint16_t(kStateButtonBase + states_[size_t(index)]));
}

void cGroupDlg::OnTextChanged(cEditField*)
{
    EnableItem(kCmdOk, !TrimmedText(kTextEdit).IsEmpty());
}

void cGroupDlg::SetState(eng::FieldId field, uint8_t state)
{
    cListBox* list = FindListItem(kGroupFieldList);
    for (size_t index = 0; index < fields_.size(); ++index)
        if (fields_[index] == field) {
            states_[index] = state;
            list->SetItemText(int32_t(index), RowText(index).Text());
        }
}

cString cGroupDlg::RowText(size_t index) const
{
    cString row(db_.GetFieldNameString(fields_[index]));
    row.Append('\t');
    // The text of a state is found by adding it to the base, so state 2 shows string
    // kFieldStateBase + 2.
    row.Append(cString(kGroupMemberTexts, uint16_t(msg::kFieldStateBase + states_[index])));
    return row;
}

bool cGroupDlg::Accept()
{
    const cString name = TrimmedText(kTextEdit);
    if (name.IsEmpty())
        return false;
    // The group may keep its own name, in other letters too.
    const uint8_t named = db_.FindEntryIndex(name.Bytes());
    // FindEntryIndex gives 0 for an unused name. For a new group slot_ is 0 as well, so any slot
    // found there is another group's and is refused.
    if (named && named != slot_) {
        cWarningBox box(GetWindow(), msg::kGroupNameInUse, kGroupMemberTexts, kProgramCaptionString,
                        kPlainStringGroup, kBoxOk);
        box.Run();
        return false;
    }
    const eng::SessionNumber sn = db_.GetSession().GetSessionNumber();
    // Taken before slot_ is set below, since the loop over the fields still has to know that the
    // group is new.
    const bool made = slot_ == 0;
    if (made) {
        CheckEngineStatus(sn, db_.EntryRequestOp8(name.Bytes()));
        // The request takes just the name, so the slot the group landed in is looked up
        // afterwards. The field states need it, and so does GetSlot.
        slot_ = db_.FindEntryIndex(name.Bytes());
    } else if (!(name == name_)) {
        CheckEngineStatus(sn, db_.EntryRequestSetByte(name.Bytes(), slot_));
    }
    // For a new group the rows still at kFull, the state they started with, are not written. For
    // an existing group every row is, because a field may have been set back to kFull.
    for (size_t index = 0; index < fields_.size(); ++index)
        if (!made || states_[index] != entries::kFull)
            CheckEngineStatus(sn, db_.EntryRequestOp13(slot_, uint16_t(fields_[index]), states_[index]));
    name_ = name;
    return true;
}

// ---- Moving members ------------------------------------------------------------------

cMoveMembersDlg::cMoveMembersDlg(cWindow* owner, cEngineDatabase& db, uint16_t current, size_t members)
    : cStructureDialog(owner, kTemplateMoveMembers)
{
    // The number of members serves only to pick the title. The group the members are in now is
    // left out of the list, so a move always has another group as its target.
    SetTitle(cString(kGroupMemberTexts, members == 1 ? msg::kMoveMemberTitle : msg::kMoveMembersTitle).Text());
    FillGroupList(*FindListItem(kTargetGroupList), db, current);
    EnableItem(kCmdOk, 0);
}

void cMoveMembersDlg::OnListNotify(cView*)
{
    EnableItem(kCmdOk, FindListItem(kTargetGroupList)->GetCurSel() >= 0);
}

// Has the same effect as choosing the row and pressing OK.
void cMoveMembersDlg::OnListDoubleClick(cView*)
{
    if (FindListItem(kTargetGroupList)->GetCurSel() >= 0)
        DoCommand(kCmdOk);
}

bool cMoveMembersDlg::Accept()
{
    const cListBox& list = *FindListItem(kTargetGroupList);
    const int32_t index = list.GetCurSel();
    if (index < 0)
        return false;
    // The group id is kept rather than the row, because the row numbers here differ from those of
    // the main dialog, where no group is left out.
    chosen_ = uint16_t(list.GetItemData(index));
    return true;
}

// ---- Finding a member --------------------------------------------------------------------

cFindMemberDlg::cFindMemberDlg(cWindow* owner, cEngineDatabase& db)
    : cStructureDialog(owner, kTemplateFindMember), db_(db)
{
    SetTextLimit(kTextEdit, int32_t(entries::kMaxNameLength));
    EnableItem(kCmdOk, 0);
}

void cFindMemberDlg::OnTextChanged(cEditField*)
{
    EnableItem(kCmdOk, !TrimmedText(kTextEdit).IsEmpty());
}

bool cFindMemberDlg::Accept()
{
    const cString name = TrimmedText(kTextEdit);
    std::array<uint8_t, entries::kDataSize> data{};
    // The empty name is tested first, so the engine is not asked about it. Both cases show the
    // same message, put the focus back in the field and keep the dialog open.
    if (name.IsEmpty() || db_.GetEntryData(name.Bytes(), data) != eng::status::kOk) {
        cInfoBox box(GetWindow(), msg::kNoSuchMember, kGroupMemberTexts, kProgramCaptionString, kPlainStringGroup,
                     kBoxOk);
        box.Run();
        FocusItem(kTextEdit);
        return false;
    }
    name_ = name;
    return true;
}

// ---- One member ------------------------------------------------------------------------

cMemberDlg::cMemberDlg(cWindow* owner, Mode mode, const cString& name, cEngineDatabase::ConstEntryData data)
    : cStructureDialog(owner, mode == Mode::kNew ? kTemplateNewMember : kTemplateEditMember),
      name_(name),
      hadPassword_(mode == Mode::kEdit && data[entries::kHiddenPassword])
{
    std::copy(data.begin(), data.end(), data_.begin());
    // Whatever password bytes came in are not kept, nor shown.
    SetTextLimit(kTextEdit, int32_t(entries::kMaxNameLength));
    SetTextLimit(kPasswordEdit, int32_t(entries::kMaxPasswordLength));
    SetTextLimit(kPasswordAgainEdit, int32_t(entries::kMaxPasswordLength));
    SetItemText(kTextEdit, name.Text());
    // Box and flag are tied by their place in kFlagBoxes; Accept reads them back in the same
    // order.
    for (size_t flag = 0; flag < entries::kFlagCount; ++flag)
        SetItemCheck(kFlagBoxes[flag], data_[entries::kPermissionFlags + flag]);
    SetItemText(kPasswordNote, hadPassword_ ? cString(kGroupMemberTexts, msg::kPasswordKept).Text() : "");
    const bool administrator = IsAdministrator(data_);
    // A new member outside the administrators cannot be given the first two rights here. For an
    // existing member the boxes are open, and Accept asks before the change is taken.
    EnableItem(kFlagBoxes[0], mode == Mode::kEdit || administrator);
    EnableItem(kFlagBoxes[1], mode == Mode::kEdit || administrator);
    EnableItem(kCmdOk, !name.IsEmpty());
}

cMemberDlg::~cMemberDlg()
{
    // The typed password leaves no copy here.
    std::fill(data_.begin(), data_.end(), 0);
}

void cMemberDlg::OnTextChanged(cEditField*)
{
    EnableItem(kCmdOk, !TrimmedText(kTextEdit).IsEmpty());
}

bool cMemberDlg::Accept()
{
    const cString name = TrimmedText(kTextEdit);
    if (name.IsEmpty())
        return false;
    // Read before data_ is changed, as it must tell what the member was. All checks come before
    // the first write, so a refused OK leaves data_ untouched.
    const bool wasAdministrator = IsAdministrator(data_);
    const bool administrator = IsItemChecked(kFlagBoxes[0]) || IsItemChecked(kFlagBoxes[1]);
    if (wasAdministrator && !administrator && !Ask(GetWindow(), msg::kLeavesAdministrators))
        return false;
    if (!wasAdministrator && administrator && !Ask(GetWindow(), msg::kJoinsAdministrators))
        return false;
    cString password;
    cString again;
    GetItemText(kPasswordEdit, password);
    GetItemText(kPasswordAgainEdit, again);
    const bool none = IsItemChecked(kNoPasswordBox);
    if (!(password == again))
        return Refuse(msg::kPasswordsDiffer);
    // A new member has a password only when one is typed, or none when that
    // is chosen; there is no password the program makes up.
    if (password.IsEmpty() && !none && !hadPassword_)
        return Refuse(msg::kPasswordNeeded);
    for (size_t flag = 0; flag < entries::kFlagCount; ++flag)
        data_[entries::kPermissionFlags + flag] = IsItemChecked(kFlagBoxes[flag]) ? 1 : 0;
    // An administrator belongs to no numbered group, so ticking one of the first two boxes takes
    // the member out of its group.
    if (administrator)
        data_[entries::kGroupByte] = 0;
    // Cleared before the copy, so that the bytes behind a short password are zero: one of 5
    // characters fills bytes 0 to 4 and leaves the rest empty. The copy is held to
    // kMaxPasswordLength bytes.
    std::fill_n(data_.begin(), entries::kPasswordBytes + 1, 0);
    std::memcpy(data_.data(), password.Text(), std::min<size_t>(password.Length(), entries::kMaxPasswordLength));
    // Nothing typed for a member who has a password keeps it, unless the
    // user chose none.
    data_[entries::kHiddenPassword] = password.IsEmpty() && hadPassword_ && !none ? 1 : 0;
    name_ = name;
    return true;
}

// Used for the password messages, so the focus goes back to the first password field. The false it
// returns keeps the dialog open.
bool cMemberDlg::Refuse(uint16_t number)
{
    cWarningBox box(GetWindow(), number, kGroupMemberTexts, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
    FocusItem(kPasswordEdit);
    return false;
}
