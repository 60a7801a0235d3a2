// The columnar report task.
#include "reports/ColRepTask.h"

#include "core/WaitCursor.h"
#include "reports/FieldSelectDlg.h"
#include "reports/SavedColReport.h"

namespace {

constexpr uint16_t kTemplateNewColumnarFields = 31640;
constexpr uint16_t kTextColumnarKind = 35;
constexpr uint16_t kAnswerOk = 2;

}  // namespace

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
    cLayoutFieldDialog dialog(GetOwner(), &GetSession(), kTemplateNewColumnarFields, 1);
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
    FillNewColumnarReport(static_cast<cSavedColReport&>(GetTarget()),
                          std::vector<eng::FieldId>(fields.begin(), fields.end()));
    return 1;
}
