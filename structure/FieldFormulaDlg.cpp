// The field formula dialog: each field's formula checked as it is left, and
// the whole program table checked and stored at OK.
#include "structure/FieldFormulaDlg.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "engine/EngineError.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksscl/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "structure/Constants.h"
#include "structure/PendingFieldStore.h"

using namespace structure;

namespace {

// The check statuses of a program table, as the engine answers them.
enum : uint16_t {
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

cFieldFormulaDlg::cFieldFormulaDlg(cWindow* owner, cPendingFieldStore& store)
    : cFieldPropertyDlg(owner, store, kTemplateFormulas)
{
}

uint16_t cFieldFormulaDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // Clearing every formula leaves no statement for the numbers to name.
    if (command == kCmdClearAll)
        Pending().SetProgramWords(0, 0);
    return cFieldPropertyDlg::DoCommand(command, source, value);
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
    default:
        return msg::kProgramOther;
    }
}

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
    try {
        Pending().WritePrograms(status, failing, number);
    } catch (const cEngineError& failure) {
        if (failure.GetStatus() != eng::status::kNotPermitted)
            throw;
        status = kNotPermitted;
    }
    if (status == kNoMemory)
        throw cMemoryException(kTableMemory, 1);
    if (!status)
        return true;
    if (status == kNoRecordProgram)
        Pending().SetProgramWords(0, 0);
    else if (failing && failing != SelectedField())
        ChooseField(failing);
    cWarningBox box(GetWindow(), StatusText(status), kGroupFieldMessages, kProgramCaptionString, kPlainStringGroup,
                    kBoxOk);
    cString shown;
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
}

std::vector<uint16_t> cFieldFormulaDlg::PropertyControls() const
{
    return {kProgramEdit};
}


