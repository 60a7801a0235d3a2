// The columnar report task.
#include "reports/ColRepTask.h"

#include "core/WaitCursor.h"
#include "reports/SavedColReport.h"

namespace {

// Creates a columnar report from a field choice: the task opens the dialog, takes the chosen ids
// and fills its saved report with them, while the dialog refuses OK with no field chosen.
constexpr uint16_t kTextColumnarKind = 35;
constexpr uint16_t kAnswerOk = 2;

}  // namespace

cNewColRepFieldDlg::cNewColRepFieldDlg(cWindow* parent, cEngineSession* session)
    : cLayoutFieldDialog(parent, session, kTemplate, 1)
{
}

void cNewColRepFieldDlg::UpdateButtons()
{
    // The base call comes first, so whatever it sets for OK is replaced by the test below.
    cLayoutFieldDialog::UpdateButtons();
    EnableItem(kAnswerOk, GetChosenCount() > 0 ? 1 : 0);
}

uint16_t cNewColRepFieldDlg::Validate()
{
    // Repeats the button's test, so an OK that arrives another way is refused too.
    return GetChosenCount() > 0 ? cLayoutFieldDialog::Validate() : 0;
}

cColRepTask::cColRepTask(cWindow* owner, cEngineSession& session, cSavedColReport& report)
    : cFFRepTask(owner, session, report)
{
}

void cColRepTask::GetKindName(cString& name)
{
    LoadKindCaption(name, kTextColumnarKind);
}

uint16_t cColRepTask::ChooseFields(std::vector<int32_t>& fields, bool&)
{
    cNewColRepFieldDlg dialog(GetOwner(), &GetSession());
    const uint16_t answer = dialog.Run();
    if (answer == kAnswerOk)
        fields = dialog.GetChosenFieldIds();
    return answer;
}

uint16_t cColRepTask::New()
{
    std::vector<int32_t> fields;
    bool labels = false;
    if (ChooseFields(fields, labels) != kAnswerOk || fields.empty())
        return 0;
    cWaitCursor wait;
    cTask::New();
    // The cast relies on the constructor, which takes a cSavedColReport as the report.
    FillNewColumnarReport(static_cast<cSavedColReport&>(GetTarget()),
                          std::vector<eng::FieldId>(fields.begin(), fields.end()));
    return 1;
}
