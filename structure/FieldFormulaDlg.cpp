// The field formula dialog: each field's formula checked as it is left, and
// the whole program table checked and stored at OK; the statement numbers.
#include "structure/FieldFormulaDlg.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineError.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Exception.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"

using namespace structure;

namespace {

// The check statuses of a program table, as the engine answers them.
enum : uint16_t {
    // Apart from kNotPermitted, which AcceptAll also sets itself after an engine exception, these
    // come from WritePrograms; 0 means that the table was taken.
    kUnreadable = 1,
    kSameNumber = 2,
    kNoTarget = 3,
    kNoRecordProgram = 4,
    kCycle = 5,
    kAssignsPicture = 6,
    kNotPermitted = 7,
    kNoMemory = 8,
};
constexpr uint32_t kTableMemory = 0x8000;

}  // namespace

// The two statement numbers are copied out of the store: index 0 is for entering a record, index 1
// for leaving it. Edits change the copy, and AcceptAll hands it back to the store.
cFieldFormulaDlg::cFieldFormulaDlg(cWindow* owner, cPendingFieldStore& store)
    : cProgHelperLists(owner, store, kTemplateFormulas), numbers_{store.ProgramWord(0), store.ProgramWord(1)}
{
    std::vector<cString> names;
    for (const auto& entry : store.Entries())
        if (!entry->deleted)
            names.push_back(store.StagedName(entry->fieldId));
    SetNameList(std::move(names));
    ShowHelp();
}

uint16_t cFieldFormulaDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    if (command == kCmdStatementNumbers) {
        // The list offers the statements as the selected field now reads.
        if (SelectedField())
            Store(SelectedField());
        // The small dialog writes into numbers_ by reference; the store's own numbers stay as they
        // are until OK.
        cStatementOrderDlg(GetWindow(), Pending(), numbers_).Run();
        return 1;
    }
    return cProgHelperLists::DoCommand(command, source, value);
}

uint16_t cFieldFormulaDlg::StatusText(uint16_t status)
{
    switch (status) {
    case 0:
        return 0;
    case kUnreadable:
        return msg::kProgramUnreadable;
    case kSameNumber:
        return msg::kProgramSameNumber;
    case kNoTarget:
        return msg::kProgramNoTarget;
    case kNoRecordProgram:
        return msg::kProgramNoRecordProgram;
    case kCycle:
        return msg::kProgramCycle;
    case kAssignsPicture:
        return msg::kProgramAssignsPicture;
    case kNotPermitted:
        return msg::kProgramNotPermitted;
    // kNoMemory also ends up here, but AcceptAll throws for it before it asks for a text.
    default:
        return msg::kProgramOther;
    }
}

// The position decides, not a status: it stays 0 for an empty formula, which is accepted
// unchecked, and for one that reads. A stop at the engine's position 5 puts the caret at 4.
bool cFieldFormulaDlg::AcceptField(eng::FieldId field)
{
    const cString formula = TrimmedText(kProgramEdit);
    uint16_t position = 0;
    if (!formula.IsEmpty())
        Pending().CheckFormula(formula.Text(), position);
    // The engine counts from 1.
    return position == 0 || RefuseAt(field, msg::kFormulaError, kProgramEdit, position - 1);
}

bool cFieldFormulaDlg::AcceptAll()
{
    uint16_t status = 0;
    eng::FieldId failing = 0;
    uint16_t number = 0;
    // The store keeps the numbers only when the engine takes the table.
    const std::array<uint16_t, 2> before{Pending().ProgramWord(0), Pending().ProgramWord(1)};
    // The numbers go in before the write, because the engine checks them together with the
    // formulas. Both ways of failing below put the old ones back.
    Pending().SetProgramWords(numbers_[0], numbers_[1]);
    try {
        Pending().WritePrograms(status, failing, number);
    } catch (const cEngineError& failure) {
        Pending().SetProgramWords(before[0], before[1]);
        // Only a missing permission is turned into a status and shown like the other refusals. Any
        // other engine failure is thrown on, after the numbers were restored.
        if (failure.GetStatus() != eng::status::kNotPermitted)
            throw;
        status = kNotPermitted;
    }
    if (!status)
        return true;
    Pending().SetProgramWords(before[0], before[1]);
    // Lack of memory is not the user's mistake, so it leaves as an exception and shows no refusal
    // box.
    if (status == kNoMemory)
        throw cMemoryException(kTableMemory, 1);
    // Here the fault lies with the numbers and not with a field, so both are set back to 0, no
    // statement. Otherwise the failing field is selected before the box appears, unless it is
    // already.
    if (status == kNoRecordProgram)
        numbers_ = {0, 0};
    else if (failing && failing != SelectedField())
        ChooseField(failing);
    cWarningBox box(GetWindow(), StatusText(status), kGroupFieldMessages, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    cString shown;
    // The number the engine gave back fills the message's first parameter; it is still 0 when the
    // engine threw.
    shown.FormatLong(number);
    box.GetText().SubstituteParam(1, shown);
    box.Run();
    return false;
}

void cFieldFormulaDlg::Show(eng::FieldId field)
{
    SetItemText(kProgramEdit, Pending().StagedText(field, eFieldText::kProgram).Text());
}

void cFieldFormulaDlg::Store(eng::FieldId field)
{
    // The text is staged without the blanks around it, the same form that AcceptField checks.
    Pending().StageText(field, eFieldText::kProgram, TrimmedText(kProgramEdit));
}

cString cFieldFormulaDlg::Value(eng::FieldId field)
{
    return Pending().StagedText(field, eFieldText::kProgram);
}

void cFieldFormulaDlg::ApplyAll()
{
    Pending().CommitStagedTexts(eFieldText::kProgram);
}

void cFieldFormulaDlg::Clear(eng::FieldId field)
{
    Pending().StageText(field, eFieldText::kProgram, cString());
    // With every formula gone no statement is left for the numbers to name.
    numbers_ = {0, 0};
}

std::vector<uint16_t> cFieldFormulaDlg::PropertyControls() const
{
    return {kProgramEdit};
}



// ---- Statement numbers ------------------------------------------------------------------

cStatementOrderDlg::cStatementOrderDlg(cWindow* owner, cPendingFieldStore& store, std::array<uint16_t, 2>& numbers)
    : cStructureDialog(owner, kTemplateStatementNumbers), store_(store), numbers_(numbers)
{
    FillList(kEnterStatementList, numbers_[0]);
    FillList(kLeaveStatementList, numbers_[1]);
}

// Each list begins with a row for no statement, whose item data is 0. The number is read from the
// formula's own text, so a formula without one is not offered, and neither is a deleted field's.
void cStatementOrderDlg::FillList(uint16_t id, uint16_t current)
{
    cListBox& list = *FindListItem(id);
    list.SetItemData(list.AddString(cString(kGroupFieldMessages, msg::kNoStatement).Text()), 0);
    for (const auto& entry : store_.Entries()) {
        if (entry->deleted)
            continue;
        const uint16_t number =
            cPendingFieldStore::ProgramOrder(store_.StagedText(entry->fieldId, eFieldText::kProgram).Text());
        if (!number)
            continue;
        cString text(kGroupFieldMessages, msg::kStatementEntry);
        cString shown;
        shown.FormatReal(number, 0, 0, 1, 0, 0, 0, -1);
        text.SubstituteParam(1, shown);
        text.SubstituteParam(2, store_.StagedName(entry->fieldId));
        list.SetItemData(list.AddString(text.Text()), number);
    }
    // The first row is the fallback: a number that no formula carries any more, say 20 after its
    // formula was rewritten, shows as no statement. When two formulas share a number, the first of
    // them is selected.
    list.SetCurSel(0);
    for (int32_t index = 0; index < list.GetCount(); ++index)
        if (list.GetItemData(index) == current) {
            list.SetCurSel(index);
            break;
        }
}

bool cStatementOrderDlg::Accept()
{
    const std::array<uint16_t, 2> ids{kEnterStatementList, kLeaveStatementList};
    for (size_t which = 0; which < ids.size(); ++which) {
        const cListBox& list = *FindListItem(ids[which]);
        const int32_t index = list.GetCurSel();
        // Only here do the caller's numbers change, one per list and in the same order as the
        // array: entering, then leaving. A list without a selection gives 0xFFFF, which differs
        // from the 0 of the no statement row.
        numbers_[which] = index < 0 ? uint16_t(0xFFFF) : uint16_t(list.GetItemData(index));
    }
    return true;
}
