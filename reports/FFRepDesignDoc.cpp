// The free-form report design document.
#include "reports/FFRepDesignDoc.h"

#include "layout/DesignToolPane.h"

#include "core/AppServices.h"
#include "core/ErrorReporter.h"
#include "core/ControlsProvider.h"
#include "core/MenuManager.h"
#include "core/MessageBox.h"
#include "documents/Constants.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/Constants.h"
#include "layout/DesignClipboard.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "layout/GraphicObject.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Window.h"
#include "reports/FFDesignTools.h"
#include "reports/FFLayoutColumns.h"
#include "reports/FFOptionsDlg.h"
#include "reports/FieldFormatDlg.h"
#include "reports/PartDlg.h"
#include "reports/PartBlock.h"
#include "reports/PartsDlg.h"
#include "reports/FFRepDoc.h"
#include "reports/FFRepPanorama.h"
#include "reports/ReportPartMoves.h"
#include "reports/ReportDesignConstants.h"
#include "reports/ReportDialog.h"
#include "reports/SavedFFReport.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace {

bool partLabelsShown = true;

// The menus of the report designer: the report and its fields, edit, the
// form designer's, and the groups of the arrange and layout menus.
constexpr uint16_t kMenuGroups[] = {0x4200, kGroupReportMenu, kGroupEdit, kGroupFormEntry, kGroupFormEdit,
                                    0x2400, 0x5200, 0x5250, 0x5300, kGroupFieldMenu};
// The tool bar's sort button, font boxes and style buttons.
constexpr uint16_t kToolBarControls[] = {kCmdSortSpec, kCmdFontFaceList, kCmdFontSizeList,
                                         kCmdStyle1, kCmdStyle2, kCmdStyle4};

constexpr const char* kPartBlockFormatName = "&Kestrel Report Parts";
// The page a run works on when the printer gives none.
const cRect kPartsPage{0, 0, kPartWidth, kPartsMaxHeight};

// Parts that need nothing to break on, so a paste may add them.
bool MayAddForPaste(uint16_t kind)
{
    return kind >= kPartFirstPageHeader && kind <= kPartFirstPageFooter && kind != kPartGroupHeader &&
           kind != kPartGroupFooter && kind != kPartRecord;
}

// The `occurrence`th part of the kind (from 0), or -1.
int32_t FindPartOfKind(const cFFPartList& parts, uint16_t kind, int32_t occurrence)
{
    for (int32_t i = 0; i < parts.Count(); ++i)
        if (const cFFPart* part = parts.At(i); part && part->GetRecord().kind == kind && occurrence-- == 0)
            return i;
    return -1;
}

cClipboard* Clipboard()
{
    cApplication* application = GetApplication();
    return application ? application->GetClipboard() : nullptr;
}

std::optional<eng::DatabaseIdentity> IdentityOf(const cEngineSession* session)
{
    eng::DatabaseIdentity identity{};
    if (!session || eng::EngGetDatabaseIdentity(session->GetSessionNumber(), identity) != 0)
        return std::nullopt;
    return identity;
}

// Takes the objects out of their lists.
void RemoveObjects(const std::vector<cGraphicObject*>& objects)
{
    for (cGraphicObject* object : objects) {
        cGraphicList* owner = object->GetOwner();
        if (!owner)
            continue;
        owner->DeselectAll();
        object->Select();
        owner->DeleteSelection(false);
    }
}

// The objects of the list and the display fields inside its groups.
std::vector<cGraphicObject*> IncomingObjects(const cGraphicList& list)
{
    std::vector<cGraphicObject*> objects;
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object))
        if (!object->IsKind(cObjectKind::DisplayField))
            objects.push_back(object);
    const std::unique_ptr<cFieldCollection> fields = list.CollectDisplayFields(true, true);
    for (int32_t i = 0; i < fields->Count(); ++i)
        objects.push_back(fields->FieldAt(i));
    return objects;
}

// The selected display fields of the list, deep.
std::vector<cDisplayField*> SelectedFields(const cGraphicList& list)
{
    std::vector<cDisplayField*> selected;
    const std::unique_ptr<cFieldCollection> fields = list.CollectDisplayFields(true, true);
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (cGraphicList::IsSelectedObject(*fields->FieldAt(i)))
            selected.push_back(fields->FieldAt(i));
    return selected;
}

bool UsedBySort(const cFFSavedColumnList& columns, uint16_t number)
{
    for (int32_t i = 0; i < columns.Count(); ++i)
        if (const cFFSavedColumn* column = columns.At(i); column && column->field == 0 && column->derivedColumn == number)
            return true;
    return false;
}

bool UsedByParts(const cFFPartList& parts, uint16_t number)
{
    for (int32_t i = 0; i < parts.Count(); ++i) {
        const cFFPart* part = parts.At(i);
        if (part && part->GetRecord().IsGroupPart() && part->GetRecord().breakSource == kBreakOnColumn &&
            part->GetRecord().breakColumn == number)
            return true;
    }
    return false;
}

}  // namespace

// ---- Report fields ---------------------------------------------------------------

cReportColumns::cReportColumns(const cGraphicList& layout) : fields_(layout.CollectDisplayFields(true, true)) {}

cReportColumns::~cReportColumns() = default;

std::vector<cDisplayField*> cReportColumns::Fields() const
{
    std::vector<cDisplayField*> fields;
    for (int32_t i = 0; i < fields_->Count(); ++i)
        fields.push_back(fields_->FieldAt(i));
    return fields;
}

void cReportColumns::Renumber()
{
    constexpr uint16_t kStep = 10;
    uint16_t number = 0;
    for (cDisplayField* field : Fields())
        if (cReportField report(*field); report.HasColumn() && number < kLastColumnNumber - kStep)
            report.SetColumn(number += kStep);
}

cDisplayField* cReportColumns::FindDatabaseField(uint16_t fieldId) const
{
    for (cDisplayField* field : Fields())
        if (cReportField(*field).Class() == kReportDatabaseField && field->GetFieldNumber() == fieldId)
            return field;
    return nullptr;
}

bool cReportColumns::HasSummaryOf(uint16_t number) const
{
    const std::vector<cDisplayField*> fields = Fields();
    return std::any_of(fields.begin(), fields.end(), [number](cDisplayField* field) {
        return cReportField(*field).Class() == kReportSummaryField && cReportField(*field).Column() == number;
    });
}

// ---- The document ----------------------------------------------------------------

cFFRepDesignDoc::cFFRepDesignDoc(cMeridianDoc* manager, cEngineSession* session) : cDesignDoc(manager, session) {}

cFFRepDesignDoc::~cFFRepDesignDoc() = default;

bool cFFRepDesignDoc::GetPartLabelsShown()
{
    return partLabelsShown;
}

void cFFRepDesignDoc::SetPartLabelsShown(bool shown)
{
    partLabelsShown = shown;
}

cFFPartList* cFFRepDesignDoc::GetParts() const
{
    return report_ ? &report_->GetParts() : nullptr;
}

cFFRepPanorama* cFFRepDesignDoc::GetReportSurface() const
{
    return dynamic_cast<cFFRepPanorama*>(GetSurface());
}

void cFFRepDesignDoc::AttachDefinition(cSavedFFReport& report)
{
    report_ = &report;
    SetLayoutList(&report.GetLayout());
    StartUndo();
    Redraw();
}

void cFFRepDesignDoc::DetachDefinition()
{
    report_ = nullptr;
    SetLayoutList(nullptr);
    GetUndoRecord().Clear();
    partsUndo_.Clear();
}

void cFFRepDesignDoc::StartUndo()
{
    GetUndoRecord().Clear();
    partsUndo_.Clear();
    if (!report_)
        return;
    GetUndoRecord().TakeList(report_->GetLayout());
    partsUndo_.Snapshot(report_->GetParts());
}

void cFFRepDesignDoc::SetPageRect(const cRect& rect)
{
    pageRect_ = rect;
    Redraw();
}

void cFFRepDesignDoc::Redraw()
{
    if (cDesignPanorama* surface = GetSurface())
        surface->Invalidate();
}

void cFFRepDesignDoc::Warn(uint16_t text)
{
    cWarningBox box(GetWindow(), text, kReportDesignTexts, kCaptionReportDesign, kReportDesignTexts, kBoxOk);
    box.Run();
}

cWindow* cFFRepDesignDoc::BuildWindow(cWindow* parent, uint16_t flag)
{
    SetPartLabelsShown(true);
    cWindow* window = cDesignDoc::BuildWindow(parent, flag);
    // A report holds no buttons: their tool is not offered.
    if (cDesignToolPane* tools = GetToolPane())
        tools->EnableTool(kCmdButtonTool, false);
    StartUndo();
    return window;
}

cDesignPanorama* cFFRepDesignDoc::MakeSurface(cWindow& window, const cRect& frame)
{
    return new cFFRepPanorama(&window, frame, *this);
}

std::unique_ptr<cGraphicTool> cFFRepDesignDoc::MakeTool(uint16_t command)
{
    if (command == kCmdFieldTool)
        return std::make_unique<cFFFieldTool>(this);
    return cDesignDoc::MakeTool(command);
}

// The definition keeps the live layout; the undo record takes a copy of
// it, and the version to show replaces it.
std::unique_ptr<cGraphicList> cFFRepDesignDoc::ReleaseLayout()
{
    return report_ ? report_->GetLayout().Clone() : nullptr;
}

void cFFRepDesignDoc::AdoptLayout(std::unique_ptr<cGraphicList> list)
{
    report_->SetLayout(std::move(list));
}

void cFFRepDesignDoc::Undo()
{
    if (!report_)
        return;
    partsUndo_.RestoreParts(report_->GetParts());
    cDesignDoc::Undo();
    Redraw();
}

void cFFRepDesignDoc::LayoutChanged()
{
    cDesignDoc::LayoutChanged();
    if (report_)
        partsUndo_.Record(report_->GetParts());
}

void cFFRepDesignDoc::SelectionChanged()
{
    cDesignDoc::SelectionChanged();
    if (report_)
        partsUndo_.Snapshot(report_->GetParts());
}

void cFFRepDesignDoc::GetNameString(cString& name) const
{
    name = report_ ? cString(report_->GetName().c_str()) : cString();
}

cPrinterInfo* cFFRepDesignDoc::GetPrinterInfo() const
{
    return report_ ? &report_->GetPrinterInfo() : nullptr;
}

uint16_t cFFRepDesignDoc::SaveLayout()
{
    return PassToManager(kCmdSaveReport, nullptr, 0);
}

uint16_t cFFRepDesignDoc::SaveLayoutAs()
{
    return PassToManager(kCmdSaveReportAs, nullptr, 0);
}

uint16_t cFFRepDesignDoc::PassToManager(uint16_t command, cObject* source, uint32_t value)
{
    cMeridianDoc* manager = GetParentDocument();
    return manager ? manager->DoCommand(command, source, value) : 0;
}

uint16_t cFFRepDesignDoc::GetDisplayFieldInfoText(eng::FieldId field, cDisplayField* displayField, cString& text)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return cDesignDoc::GetDisplayFieldInfoText(field, displayField, text);
    if (displayField && cReportField(*displayField).Class() == kReportSummaryField) {
        text = SummaryText(*database, *displayField);
        return 0;
    }
    text = database->GetFieldNameString(field);
    if (showColumnNumbers_ && displayField && cReportField(*displayField).Class() == kReportDatabaseField) {
        const cString separator(kLayoutTextGroup, kTextReferenceSeparator, GetAppResourceModule());
        text = cString((std::to_string(cReportField(*displayField).Column()) + separator.Bytes() + text.Bytes()).c_str());
    }
    return 0;
}

cString cFFRepDesignDoc::SummaryText(cEngineDatabase& database, const cDisplayField& field) const
{
    std::string shown;
    uint16_t type = 0;
    if (const eng::FieldId summed = reportfield::DatabaseField(field);
        summed != 0 && database.FindFieldType(summed, type)) {
        shown = database.GetFieldNameString(summed).Bytes();
    } else if (const uint16_t column = reportfield::ColumnNumber(field); FindColumnField(column)) {
        shown = "#" + std::to_string(column);
    } else {
        shown = cString(kReportDesignLabels, kTextNoColumn, GetAppResourceModule()).Bytes();
    }
    if (const std::optional<eSummaryKind> kind = reportfield::FirstSummaryKind(reportfield::SummaryKinds(field))) {
        const auto index = uint16_t(uint16_t(*kind) - uint16_t(eSummaryKind::Total));
        shown = cString(reports::kGroupSummaryKinds, index, GetAppResourceModule()).Bytes() + " " + shown;
    }
    return cString(shown.c_str());
}

// ---- Column numbers ------------------------------------------------------------------

std::unique_ptr<cFFLayoutColumns> cFFRepDesignDoc::GetColumnOwner() const
{
    if (!report_ || !GetSession())
        return nullptr;
    return std::make_unique<cFFLayoutColumns>(*GetSession(), report_->GetLayout(), report_->GetParts(),
                                              report_->GetColumns(), [this] { return DerivedResultTypes(); });
}

std::map<uint16_t, uint16_t> cFFRepDesignDoc::DerivedResultTypes() const
{
    cEngineSession* session = GetSession();
    if (!report_ || !session)
        return {};
    // The engine knows a derived column's type once a report run holds a
    // record: a quiet run that only begins.
    cFFRepDoc view(const_cast<cFFRepDesignDoc*>(this), *session, *report_);
    view.SetQuiet();
    const cRect page = pageRect_.Height() > 0 ? cRect{0, 0, pageRect_.Width(), pageRect_.Height()} : kPartsPage;
    std::map<uint16_t, uint16_t> types;
    if (view.BeginPrinting(1, page))
        types = view.DerivedColumnTypes();
    view.EndPrinting();
    return types;
}

bool cFFRepDesignDoc::IsColumnNumberTaken(uint16_t number) const
{
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    return owner && owner->IsColumnNumberTaken(number);
}

uint16_t cFFRepDesignDoc::NextColumnNumber() const
{
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    return owner ? owner->NextColumnNumber() : 0;
}

uint16_t cFFRepDesignDoc::FindDataFieldColumn(uint16_t fieldId) const
{
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    return owner ? owner->FindDataFieldColumn(fieldId) : 0;
}

cDisplayField* cFFRepDesignDoc::FindColumnField(uint16_t number) const
{
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    return owner ? owner->FindColumnField(number) : nullptr;
}

bool cFFRepDesignDoc::HasSummaryOf(cDisplayField& field) const
{
    return GetLayoutList() && cReportColumns(*GetLayoutList()).HasSummaryOf(cReportField(field).Column());
}

void cFFRepDesignDoc::RenumberColumn(uint16_t fieldId, uint16_t oldNumber, uint16_t newNumber)
{
    if (const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner()) {
        owner->RenumberColumn(fieldId, oldNumber, newNumber);
        labelsInStep_ = false;
    }
}

// ---- Commands ----------------------------------------------------------------------

uint16_t cFFRepDesignDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cGraphicList* list = GetLayoutList();
    try {
        switch (command) {
        case kCmdChooseReport:
        case kCmdSaveReport:
        case kCmdSaveReportAs:
        case kCmdCloseAndChooseReport: return PassToManager(command, source, value);
        case kCmdPrintPreview:
        case kCmdPageSetup:
        case kCmdPrint:
        case kCmdPrintSetup:
            if (list)
                list->EndEditing();
            return PassToManager(command, source, value);
        case kCmdButtonTool:
            Warn(kTextNoButtonsInReports);
            SelectTool(kCmdSelectTool);
            return 1;
        case kCmdReportParts: RunPartsDialog(); return 1;
        case kCmdFieldProperties: EditSelectedFields(); return 1;
        case kCmdFormatOther:
        case kCmdFormatNumber:
        case kCmdFormatMoney:
        case kCmdFormatDate:
        case kCmdFormatTime:
        case kCmdFormatPicture:
        case kCmdFormatDerived:
        case kCmdFormatSummary: FormatSelectedFields(command); return 1;
        case kCmdReportOptions:
            if (list)
                list->EndEditing();
            if (report_ && RunFFOptionsDlg(GetWindow(), report_->GetOptions()))
                SetFlags(uint16_t(GetFlags() | kDocModified));
            return 1;
        case kCmdShowPartLabels:
            SetPartLabelsShown(!GetPartLabelsShown());
            Redraw();
            return 1;
        case kCmdShowColumnNumbers:
            showColumnNumbers_ = !showColumnNumbers_;
            Redraw();
            return 1;
        case kCmdDuplicate: DuplicateSelection(); return 1;
        case kCmdPaste:
        case kCmdEditPaste: PasteFromClipboard(); return 1;
        case kCmdCut:
        case kCmdEditCut:
            if (!MayDeleteSelection())
                return 1;
            break;
        case kCmdUndo:
        case kCmdEditUndo: Undo(); return 1;
        // A layout of the report's own is the manager's to make and delete.
        case kCmdNewLayout: return 0;
        case kCmdDeleteLayout:
            if (list)
                list->EndEditing();
            return PassToManager(command, source, value);
        default: break;
        }
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    return cDesignDoc::DoCommand(command, source, value);
}

uint16_t cFFRepDesignDoc::FormatType(cDisplayField& field) const
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    const cReportField report(field);
    // A derived column whose result type is not known formats as text.
    const auto derivedType = [&](uint16_t number) {
        const uint16_t type = owner ? owner->DerivedColumnType(number) : 0;
        return type ? type : uint16_t(eng::fieldtype::kYesNo);
    };
    uint16_t type = 0;
    if (report.Class() == kReportDerivedColumn)
        type = derivedType(report.Column());
    else if (report.Class() == kReportSummaryField && report.FieldId() == 0)
        type = derivedType(report.Column());
    else if (database)
        type = database->GetFieldType(report.FieldId());
    // The text-like types share one format.
    return type == eng::fieldtype::kKeyword || type == eng::fieldtype::kYesNo ? uint16_t(eng::fieldtype::kText) : type;
}

uint16_t cFFRepDesignDoc::RunFormatDialog(cEngineDatabase& database, cDisplayField& field)
{
    return RunReportFormatDlg(GetWindow(), database, field, FormatType(field));
}

void cFFRepDesignDoc::FormatSelectedFields(uint16_t command)
{
    cGraphicList* list = GetLayoutList();
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!list || !database)
        return;
    const auto matches = [&](cDisplayField& field) {
        const uint16_t kind = cReportField(field).Class();
        switch (command) {
        case kCmdFormatDerived: return kind == kReportDerivedColumn;
        case kCmdFormatSummary: return kind == kReportSummaryField;
        default: break;
        }
        if (kind != kReportDatabaseField)
            return false;
        const uint16_t type = FormatType(field);
        return (command == kCmdFormatNumber && type == eng::fieldtype::kNumber) ||
               (command == kCmdFormatMoney && type == eng::fieldtype::kMoney) ||
               (command == kCmdFormatDate && type == eng::fieldtype::kDate) ||
               (command == kCmdFormatTime && type == eng::fieldtype::kTime) ||
               (command == kCmdFormatPicture && type == eng::fieldtype::kPicture) ||
               (command == kCmdFormatOther && type == eng::fieldtype::kText);
    };
    cDisplayField* first = nullptr;
    for (cDisplayField* field : SelectedFields(*list)) {
        if (field->IsHidden() || !matches(*field))
            continue;
        if (!first) {
            // The first one's dialog decides for the others of its type.
            if (RunFormatDialog(*database, *field) != 2)
                return;
            first = field;
        } else if (const uint16_t type = FormatType(*field); type == FormatType(*first)) {
            if (type == eng::fieldtype::kPicture) {
                field->SetPictureFormat(first->GetPictureFormat());
                continue;
            }
            cReportField(*field).SetFormatKind(cReportField(*first).FormatKind());
            field->SetFieldFormatWord(first->GetFieldFormatWord());
        }
    }
    if (!first)
        return;
    list->Recompute();
    LayoutChanged();
    Redraw();
}

void cFFRepDesignDoc::ScrollToSelection()
{
    if (!labelsInStep_) {
        const cFFRepPanorama* surface = GetReportSurface();
        const cFFPartList* parts = GetParts();
        for (int32_t i = 0; surface && parts && i < parts->Count(); ++i)
            if (parts->At(i) && parts->At(i)->GetRecord().IsGroupPart())
                surface->PartLabel(i);
        Redraw();
        labelsInStep_ = true;
    }
    ShowSelectionState();
}

void cFFRepDesignDoc::EditSelectedFields()
{
    cGraphicList* list = GetLayoutList();
    if (!list)
        return;
    list->EndEditing();
    bool accepted = false;
    for (cDisplayField* field : SelectedFields(*list))
        if (!field->IsHidden())
            accepted = ChangeField(*field);
    if (!accepted)
        return;
    list->Recompute();
    LayoutChanged();
    Redraw();
    ScrollToSelection();
}

cMenuManager* cFFRepDesignDoc::UpdateMenus(cMenuManager* menus)
{
    cDesignDoc::UpdateMenus(menus);
    if (menus)
        for (const uint16_t group : kMenuGroups)
            menus->SetGroupState(group, 1);
    return menus;
}

void cFFRepDesignDoc::UpdateToolBar(cAppToolDirector* toolBar)
{
    cDesignDoc::UpdateToolBar(toolBar);
    if (!toolBar)
        return;
    for (const uint16_t control : kToolBarControls)
        if (cToolBarItem* item = toolBar->FindItem(control))
            item->SetState(1);
}

cRect cFFRepDesignDoc::GetSurfaceRect(const cRect& extent) const
{
    const cFFPartList* parts = GetParts();
    if (!parts || parts->Empty())
        return extent;
    const int32_t bottom = parts->GetPartsBottom();
    cRect clipped = extent;
    if (extent.top >= bottom)
        clipped = {0, 0, extent.right, std::min(extent.Height(), bottom)};
    else if (extent.bottom > bottom)
        clipped.bottom = bottom;
    return clipped;
}

void cFFRepDesignDoc::RunPartsDialog()
{
    cGraphicList* list = GetLayoutList();
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    if (!list || !owner)
        return;
    list->EndEditing();
    list->DeselectAll();
    // The dialog changes the parts as the user goes: whatever it answers,
    // the report changed, and its undo starts again from here.
    RunFFPartsDlg(GetWindow(), *owner, report_->GetParts());
    SetFlags(uint16_t(GetFlags() | kDocModified));
    StartUndo();
    Redraw();
}

bool cFFRepDesignDoc::EditPart(int32_t index)
{
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    if (!owner)
        return false;
    cFFPartDlg dialog(GetWindow(), *owner, *report_->GetParts().At(index), report_->GetParts(), false);
    if (dialog.Run() != 2)
        return false;
    LayoutChanged();
    Redraw();
    return true;
}

void cFFRepDesignDoc::UpdateCommands(cCommandState& target)
{
    cDesignDoc::UpdateCommands(target);
    target.Enable(kCmdButtonTool, 0);
    target.Enable(kCmdNewLayout, 0);
    target.Enable(kCmdDeleteLayout, report_ && report_->IsStored() ? 1 : 0);
    target.Enable(kCmdSaveLayout, 0);
    target.Enable(kCmdSaveLayoutAs, 0);
    for (const uint16_t command : std::initializer_list<uint16_t>{kCmdReportParts, kCmdReportOptions, kCmdEnterSpec, kCmdSortSpec,
                                   kCmdShowPartLabels, kCmdShowColumnNumbers})
        target.Enable(command);
    target.Enable(kCmdUndo, GetUndo().IsDone() ? 1 : 0);
    target.Enable(kCmdCloseAndChooseReport, report_ && report_->IsStored() ? 1 : 0);
    target.SetChecked(kCmdShowPartLabels, GetPartLabelsShown());
    target.SetChecked(kCmdShowColumnNumbers, showColumnNumbers_);
    // The field commands follow the selected fields' classes and types.
    for (const uint16_t command : std::initializer_list<uint16_t>{kCmdFieldProperties, kCmdFormatOther, kCmdFormatNumber, kCmdFormatMoney,
                                   kCmdFormatDate, kCmdFormatTime, kCmdFormatPicture, kCmdFormatDerived,
                                   kCmdFormatSummary})
        target.Enable(command, 0);
    cGraphicList* list = GetLayoutList();
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!list)
        return;
    int32_t counted = 0;
    for (cDisplayField* field : SelectedFields(*list)) {
        if (field->IsHidden())
            continue;
        ++counted;
        switch (cReportField(*field).Class()) {
        case kReportDerivedColumn: target.Enable(kCmdFormatDerived); break;
        case kReportSummaryField: target.Enable(kCmdFormatSummary); break;
        default: {
            const uint16_t type = database ? database->GetFieldType(field->GetFieldNumber()) : 0;
            target.Enable(type == eng::fieldtype::kPicture ? kCmdFormatPicture
                          : type == eng::fieldtype::kNumber ? kCmdFormatNumber
                          : type == eng::fieldtype::kMoney  ? kCmdFormatMoney
                          : type == eng::fieldtype::kDate   ? kCmdFormatDate
                          : type == eng::fieldtype::kTime   ? kCmdFormatTime
                                                            : kCmdFormatOther);
            break;
        }
        }
    }
    target.Enable(kCmdFieldProperties, counted == 1 ? 1 : 0);
}

// ---- Changes -------------------------------------------------------------------------

bool cFFRepDesignDoc::MayDeleteSelection()
{
    cGraphicList* list = GetLayoutList();
    if (!list || !report_)
        return true;
    const cReportColumns columns(*list);
    for (cDisplayField* field : SelectedFields(*list)) {
        if (cReportField(*field).Class() != kReportDerivedColumn || !labelsInStep_)
            continue;
        const uint16_t number = cReportField(*field).Column();
        if (!UsedBySort(report_->GetColumns(), number) && !UsedByParts(report_->GetParts(), number) &&
            !columns.HasSummaryOf(number))
            continue;
        cWarningBox ask(GetWindow(), kTextDeleteReferencedColumn, kReportDesignTexts, kCaptionReportDesign,
                        kReportDesignTexts, kBoxYesNo);
        if (ask.Run() == kBoxAnswerNo)
            return false;
        labelsInStep_ = false;
    }
    return true;
}

void cFFRepDesignDoc::DeleteSelection()
{
    if (MayDeleteSelection())
        cDesignDoc::DeleteSelection();
}

bool cFFRepDesignDoc::ChangeField(cGraphicObject& object)
{
    auto* field = dynamic_cast<cDisplayField*>(&object);
    const std::unique_ptr<cGraphicTool> tool = field ? NewFieldTool(*this, *field) : nullptr;
    return tool && tool->CompleteObject(object, 1) != 0;
}

int32_t cFFRepDesignDoc::CheckFields(const std::vector<cGraphicObject*>& objects, bool checkOrigin)
{
    cGraphicList* list = GetLayoutList();
    const std::unique_ptr<cFFLayoutColumns> owner = GetColumnOwner();
    if (!list || !owner)
        return 0;
    const cReportColumns columns(*list);
    std::vector<cGraphicObject*> removed;
    // Numbers given here count as taken for the fields after, also for a
    // field not in the layout yet.
    std::set<uint16_t> given;
    const auto nextFree = [&] {
        uint16_t number = owner->NextColumnNumber();
        while (given.count(number) != 0)
            number = uint16_t(number + 1);
        given.insert(number);
        return number;
    };
    for (cGraphicObject* object : objects) {
        auto* field = dynamic_cast<cDisplayField*>(object);
        if (object->IsKind(cObjectKind::Button) || (field && checkOrigin)) {
            removed.push_back(object);
            continue;
        }
        if (!field)
            continue;
        switch (cReportField(*field).Class()) {
        case kReportDerivedColumn: {
            const cDisplayField* holder = owner->FindColumnField(cReportField(*field).Column());
            if ((holder && holder != field) || given.count(cReportField(*field).Column()) != 0)
                cReportField(*field).SetColumn(nextFree());
            else
                given.insert(cReportField(*field).Column());
            labelsInStep_ = false;
            break;
        }
        case kReportDatabaseField:
            if (field->GetFieldNumber() == kNoField) {
                removed.push_back(field);
            } else if (cDisplayField* same = columns.FindDatabaseField(field->GetFieldNumber());
                       same && same != field) {
                cReportField(*field).SetColumn(cReportField(*same).Column());
            } else {
                cReportField(*field).SetColumn(nextFree());
            }
            break;
        default: break;
        }
    }
    RemoveObjects(removed);
    if (!removed.empty())
        Warn(kTextFieldsRemoved);
    return int32_t(removed.size());
}

void cFFRepDesignDoc::DuplicateSelection()
{
    cGraphicList* list = GetLayoutList();
    if (!list || list->CountSelected() == 0)
        return;
    list->EndEditing();
    std::unique_ptr<cGraphicList> copies = list->CloneSelection();
    copies->SelectAll();
    copies->MoveSelectionBy({10, 10});
    const std::vector<cDisplayField*> fields = SelectedFields(*copies);
    list->PasteList(std::move(copies));
    // Duplicates never share a derived column's number.
    for (cDisplayField* field : fields)
        if (cReportField(*field).Class() == kReportDerivedColumn)
            cReportField(*field).SetColumn(NextColumnNumber());
    list->Recompute();
    LayoutChanged();
    ScrollToSelection();
}

void cFFRepDesignDoc::PasteFromClipboard()
{
    cGraphicList* list = GetLayoutList();
    cClipboard* clipboard = Clipboard();
    if (!list || !clipboard)
        return;
    cPastedLayout pasted = PasteLayoutFromClipboard(*clipboard, IdentityOf(GetSession()));
    if (pasted.refused)
        Warn(kTextClipboardRefused);
    if (!pasted.list)
        return;
    if (pasted.list->GetHead() == pasted.list->GetTailSentinel())
        return;
    // The pasted objects are checked where they will lie: in the layout.
    const std::vector<cGraphicObject*> objects = IncomingObjects(*pasted.list);
    list->EndEditing();
    list->DeselectAll();
    PlaceInParts(*pasted.list, *clipboard);
    list->PasteList(std::move(pasted.list));
    CheckFields(objects, !pasted.sameDatabase);
    list->Recompute();
    LayoutChanged();
    ScrollToSelection();
}

// ---- Parts on the clipboard ------------------------------------------------------

std::map<uint16_t, std::vector<uint8_t>> cFFRepDesignDoc::CopyFormats(cClipboard& clipboard) const
{
    if (!report_)
        return {};
    const cFFRepPanorama* surface = GetReportSurface();
    const auto labelBox = [surface](int32_t index) {
        return surface ? cPixelRect{surface->LabelBox(index)} : cPixelRect{};
    };
    return {{clipboard.RegisterFormatName(kPartBlockFormatName), WritePartBlock(report_->GetParts(), labelBox)}};
}

void cFFRepDesignDoc::PlaceInParts(cGraphicList& pasted, cClipboard& clipboard)
{
    cClipBytes bytes;
    if (!report_ || !clipboard.GetData(clipboard.RegisterFormatName(kPartBlockFormatName), bytes))
        return;
    const std::optional<std::vector<cPartBlockEntry>> source = ReadPartBlock(bytes.data(), bytes.size());
    if (!source || source->empty())
        return;
    cFFPartList& parts = report_->GetParts();
    // Where each object goes is found before any part is added: an added
    // part moves the parts below it.
    struct cMove {
        cGraphicObject* object;
        uint16_t kind;
        int32_t occurrence;
        int32_t offset;
    };
    std::vector<cMove> moves;
    for (cGraphicObject* object = pasted.GetHead(); object != pasted.GetTailSentinel(); object = pasted.NextOf(object)) {
        const int32_t top = object->GetRect().top;
        // Above the first part counts as in it, as the run takes it.
        size_t from = 0;
        while (from + 1 < source->size() && top >= (*source)[from].rect.bottom)
            ++from;
        const cPartBlockEntry& entry = (*source)[from];
        int32_t occurrence = 0;
        for (size_t i = 0; i < from; ++i)
            occurrence += (*source)[i].kind == entry.kind ? 1 : 0;
        moves.push_back({object, entry.kind, occurrence, top - entry.rect.top});
    }
    for (const cMove& move : moves) {
        int32_t target = FindPartOfKind(parts, move.kind, move.occurrence);
        if (target < 0 && move.occurrence == 0 && MayAddForPaste(move.kind) && parts.CanAddPart() &&
            FindPartOfKind(parts, move.kind, 0) < 0) {
            const auto& entry = *std::find_if(source->begin(), source->end(),
                                              [&move](const cPartBlockEntry& e) { return e.kind == move.kind; });
            target = parts.GetInsertPosition(move.kind);
            auto part = std::make_unique<cFFPart>(move.kind, cPixelRect{{0, 0, kPartWidth, entry.rect.Height()}});
            InsertPartWithObjects(parts, target, std::move(part), report_->GetLayout());
        }
        if (target < 0)
            continue;
        const cRect& rect = move.object->GetRect();
        move.object->MoveBy({0, parts.At(target)->GetRect().top + move.offset - rect.top});
    }
}
