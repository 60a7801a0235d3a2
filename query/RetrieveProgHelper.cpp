// The program helpers of the spec documents: a field's entry built from
// the lists and checked by the engine as the spec's own entry.
#include "query/RetrieveProgHelper.h"

#include "core/AppServices.h"
#include "engine/EngineSpec.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/EditField.h"
#include "query/Constants.h"

#include <cstring>

using namespace query;

// Lets the user edit one field's entry, with the spec's engine check deciding whether the text is
// accepted. The constructor keeps the starting text, Run puts it into the dialog, and DoCommand
// later compares the edited text with that same copy. A changed text goes on to the base class.
// The update variant differs here only in its caption.
cRetrieveProgHelper::cRetrieveProgHelper(cWindow* parent, cEngineSpec& spec, eng::FieldId field,
                                         const cString& fieldName, const cString& program)
    : cProgHelperDlg(parent, kTemplate), spec_(spec), field_(field), fieldName_(fieldName), program_(program)
{
}

uint16_t cRetrieveProgHelper::CaptionText() const
{
    return msg::kRetrieveHelperCaption;
}

uint16_t cUpdateProgHelper::CaptionText() const
{
    return msg::kUpdateHelperCaption;
}

uint16_t cRetrieveProgHelper::Run()
{
    SetTitle(cString(kGroupSpecTexts, CaptionText(), GetAppResourceModule()).Text());
    SetItemText(kFieldName, fieldName_.Text());
    if (cEditField* edit = FindEditItem(kProgramEdit))
        edit->LimitText(TextLimit());
    SetProgramText(program_);
    return cProgHelperDlg::Run();
}

uint16_t cRetrieveProgHelper::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    // The comparison is exact, so one added space counts as a change. Returning before the base
    // class also means an unchanged text is not checked again here.
    if (command == kCmdOk && std::strcmp(GetProgramText().Text(), program_.Text()) == 0) {
        SetResult(kCmdCancel);
        EndDialog();
        return 1;
    }
    return cProgHelperDlg::DoCommand(command, source, value);
}

uint16_t cRetrieveProgHelper::CheckOnOk()
{
    const cString text = GetProgramText();
    if (text.IsEmpty())
        return 0;
    uint16_t position = 0;
    // The status alone does not settle it: for ">=5000x" in Salary the call returns 0 yet sets a
    // position. A nonzero status without a position becomes 1, because a result of 0 would report
    // no error.
    if (spec_.CheckText(field_, text.Text(), &position) != 0 && position == 0)
        position = 1;
    if (position)
        ShowProgramError(position);
    return position;
}
