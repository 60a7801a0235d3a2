// The free-form report task.
#include "reports/FFRepTask.h"

#include "core/Preferences.h"
#include "core/ProgramServices.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "layout/LayoutServices.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Font.h"
#include "core/AppServices.h"
#include "platform/kssclutl/String.h"
#include "reports/FFRepDesignDoc.h"
#include "layout/FieldSelectDlg.h"
#include "reports/ReportDesignConstants.h"
#include "reports/SavedFFReport.h"

namespace {

// The first object lies this far into the record part.
constexpr cPoint kFirstObject{8, 64};

// Without program services or preferences the result is a default-constructed font, so callers
// always get one to pass on.
cFont DefaultFont()
{
    cFont font;
    cProgramServices* program = ProgramServicesOf(GetApplication());
    if (const cPreferences* preferences = program ? program->GetPreferences() : nullptr)
        preferences->GetDefaultFont(font);
    return font;
}

}  // namespace

cFFRepTask::cFFRepTask(cWindow* owner, cEngineSession& session, cSavedFFReport& report)
    : cTask(owner, session, report)
{
}

void cFFRepTask::GetKindName(cString& name)
{
    LoadKindCaption(name, kTextFreeFormKind);
}

// Both outputs are written only for answer 2; for any other answer the caller's values stay as
// they were.
uint16_t cFFRepTask::ChooseFields(std::vector<int32_t>& fields, bool& labels)
{
    cLayoutFieldDialog dialog(GetOwner(), &GetSession(), kTemplateNewFreeFormFields, 1);
    const uint16_t answer = dialog.Run();
    if (answer != 2)
        return answer;
    fields = dialog.GetChosenFieldIds();
    // Only a checked box asks for labels; an unchecked one answers 2.
    labels = dialog.GetOptionState() == cLayoutFieldDialog::kOptionChecked;
    return answer;
}

uint16_t cFFRepTask::New()
{
    std::vector<int32_t> fields;
    bool labels = false;
    if (ChooseFields(fields, labels) != 2)
        return 0;
    // The base class starts the new definition only after the dialog was accepted. Called earlier,
    // it would touch the definition even when the user cancels.
    cTask::New();
    BuildNewReport(fields, labels);
    return 1;
}

void cFFRepTask::BuildNewReport(const std::vector<int32_t>& fields, bool labels)
{
    auto& report = static_cast<cSavedFFReport&>(GetTarget());
    cGraphicList& layout = report.GetLayout();
    // Without a database no fields are placed, yet the report still gets its default parts and
    // name.
    if (cEngineDatabase* database = GetSession().GetDatabase()) {
        cDatabaseFields source(*database);
        const cFont font = DefaultFont();
        // The layout takes 16-bit field ids, so the chosen 32-bit ids are narrowed here and must
        // fit that range.
        const std::vector<uint16_t> ids(fields.begin(), fields.end());
        layout.BuildFieldLayout(ids, &font, source, {0, 0}, labels, true);
    }
    cReportColumns(layout).Renumber();
    int32_t height = 0;
    // An empty layout has its head at the tail sentinel; the height then stays 0 and nothing is
    // moved.
    if (layout.GetHead() != layout.GetTailSentinel()) {
        const cRect bounds = layout.GetBounds();
        height = bounds.bottom - bounds.top;
        layout.SelectAll();
        // The vertical shift is relative to the present top: with a top of 5 the fields move down
        // 59 and start at 64. Horizontally they move by a fixed 8.
        layout.MoveSelectionBy({kFirstObject.x, kFirstObject.y - bounds.top});
        layout.DeselectAll();
    }
    // Needs the height measured above, from which the default parts are built.
    BuildDefaultParts(report.GetParts(), height);
    report.SetName(cString(kReportTaskTexts, kTextNewReportName, GetAppResourceModule()).Text());
}
