// The label designer.
#include "labels/LabelDesignDoc.h"

#include "core/ErrorReporter.h"
#include "core/GlobalMemory.h"
#include "core/MenuManager.h"
#include "documents/Constants.h"
#include "documents/DocumentServices.h"
#include "documents/TextBox.h"
#include "labels/Constants.h"
#include "labels/LabelGeometry.h"
#include "labels/LabelOptionsDlg.h"
#include "labels/LabelPanorama.h"
#include "labels/LabelSizeDlg.h"
#include "labels/LabelSlideDlg.h"
#include "labels/LabelTypeMgrDlg.h"
#include "labels/SavedLabel.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/Constants.h"
#include "layout/DisplayField.h"
#include "layout/GraphicCollection.h"
#include "layout/GraphicList.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Handler.h"
#include "platform/ksscl/Window.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Exception.h"
#include "reports/FieldFormatDlg.h"

#include <cstring>
#include <initializer_list>
#include <vector>

cLabelDesignDoc::cLabelDesignDoc(cMeridianDoc* manager, cEngineSession* session, std::string typeFile)
    : cDesignDoc(manager, session), manager_(manager), typeFile_(std::move(typeFile))
{
}

cLabelDesignDoc::~cLabelDesignDoc() = default;

void cLabelDesignDoc::SetLabelDefinition(cSavedLabel* label)
{
    label_ = label;
    RefreshFromLabel();
}

void cLabelDesignDoc::RefreshFromLabel()
{
    if (!label_)
        return;
    RemoveInvalidFields(label_->GetLayout());
    if (surface_)
        surface_->SetGeometry(label_->GetGeometry());
    SetLayoutList(&label_->GetLayout());
}

cDesignPanorama* cLabelDesignDoc::MakeSurface(cWindow& window, const cRect& frame)
{
    surface_ = new cLabelPanorama(&window, frame, *this);
    if (label_)
        surface_->SetGeometry(label_->GetGeometry());
    return surface_;
}

cWindow* cLabelDesignDoc::BuildWindow(cWindow* parent, uint16_t flag)
{
    cWindow* window = cDesignDoc::BuildWindow(parent, flag);
    RefreshFromLabel();
    return window;
}

void cLabelDesignDoc::Modified()
{
    SetFlags(GetFlags() | kDocModified);
    if (surface_)
        surface_->Invalidate();
}

void cLabelDesignDoc::GetNameString(cString& name) const
{
    name = label_ ? label_->GetName().c_str() : "";
}

cPrinterInfo* cLabelDesignDoc::GetPrinterInfo() const
{
    return label_ ? &label_->GetPrinterInfo() : nullptr;
}

uint32_t cLabelDesignDoc::GetHelpContext()
{
    return kLabelDesignHelp;
}

uint16_t cLabelDesignDoc::GetToolBarSet()
{
    return kLabelToolBarSet;
}

uint16_t cLabelDesignDoc::GetAcceleratorId()
{
    return kLabelAccelerators;
}

cMenuManager* cLabelDesignDoc::UpdateMenus(cMenuManager* menus)
{
    cDesignDoc::UpdateMenus(menus);
    if (!menus)
        return menus;
    for (const uint16_t group : kLabelMenuGroups)
        menus->SetGroupState(group, 1);
    return menus;
}

uint16_t cLabelDesignDoc::RenderClipboardFormat(uint16_t format, HGLOBAL handle)
{
    if (format != kRenderLabelOutline)
        return cDesignDoc::RenderClipboardFormat(format, handle);
    const cRect outline = surface_ ? surface_->GetOutlineRect() : cRect{};
    const int32_t corners[4] = {outline.left, outline.top, outline.right, outline.bottom};
    cGlobalLock lock(handle);
    if (GlobalSize(handle) < sizeof(corners))
        return 0;
    std::memcpy(lock.GetPointer(), corners, sizeof(corners));
    return 1;
}

uint16_t cLabelDesignDoc::CanClose(uint16_t, uint16_t)
{
    if (cGraphicList* list = GetLayoutList())
        list->EndEditing();
    return 1;
}

uint16_t cLabelDesignDoc::SaveLayout()
{
    return manager_ ? manager_->DoCommand(kCmdSaveLayout) : 0;
}

uint16_t cLabelDesignDoc::SaveLayoutAs()
{
    return manager_ ? manager_->DoCommand(kCmdSaveLayoutAs) : 0;
}

// ---- The label commands ---------------------------------------------------------

uint16_t cLabelDesignDoc::RunLabelSizeDialog()
{
    if (!label_)
        return 0;
    cLabelSizeDlg dialog(GetWindow(), *label_, typeFile_.c_str());
    if (dialog.Execute() != 2)
        return 0;
    if (surface_)
        surface_->SetGeometry(label_->GetGeometry());
    Modified();
    return 1;
}

uint16_t cLabelDesignDoc::RunLabelOptionsDialog()
{
    if (!label_ || !settings_)
        return 0;
    cLabelOptionsDlg dialog(GetWindow(), *label_, *settings_);
    if (dialog.Execute() != 2)
        return 0;
    Modified();
    return 1;
}

uint16_t cLabelDesignDoc::RunLabelTypeManager()
{
    if (!label_)
        return 0;
    cLabelTypeMgrDlg dialog(GetWindow(), *label_, typeFile_.c_str());
    return dialog.Execute() == 2 ? 1 : 0;
}

uint16_t cLabelDesignDoc::RunSlideDialog()
{
    cGraphicList* list = GetLayoutList();
    if (!list)
        return 0;
    const std::unique_ptr<cGraphicCollection> selected = list->CollectSelected(false, false);
    std::vector<cGraphicObject*> objects(selected->begin(), selected->end());
    if (objects.empty())
        return 0;
    cLabelSlideDlg dialog(GetWindow(), objects);
    dialog.ShowFlags();
    if (dialog.Execute() != 2)
        return 0;
    LayoutChanged();
    Modified();
    return 1;
}

void cLabelDesignDoc::ShowSlideMarkers(bool shown)
{
    if (cGraphicList* list = GetLayoutList()) {
        list->SetMarkersShown(shown);
        if (surface_)
            surface_->Invalidate();
    }
}

bool cLabelDesignDoc::AreSlideMarkersShown() const
{
    const cGraphicList* list = GetLayoutList();
    return list && list->GetMarkersShown();
}

namespace {

// The commands of the format dialogs and the field types each formats.
struct cFormatCommand {
    uint16_t command;
    uint16_t types;
};
constexpr cFormatCommand kFormatCommands[] = {
    {kCmdFormatNumberFields, eng::fieldtype::kNumber}, {kCmdFormatMoneyFields, eng::fieldtype::kMoney},
    {kCmdFormatDateFields, eng::fieldtype::kDate},     {kCmdFormatTimeFields, eng::fieldtype::kTime},
    {kCmdFormatOtherFields, kOtherFieldTypes},
};

bool IsOfTypes(uint16_t type, uint16_t types)
{
    constexpr uint16_t kOwnDialogs = eng::fieldtype::kNumber | eng::fieldtype::kMoney | eng::fieldtype::kDate |
                                     eng::fieldtype::kTime | eng::fieldtype::kPicture;
    if (types == kOtherFieldTypes)
        return (type & kOwnDialogs) == 0;
    return (type & types) != 0;
}

}  // namespace

std::vector<cDisplayField*> cLabelDesignDoc::SelectedFieldsOf(uint16_t types) const
{
    std::vector<cDisplayField*> fields;
    const cGraphicList* list = GetLayoutList();
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    if (!list || !database)
        return fields;
    const std::unique_ptr<cGraphicCollection> selected = list->CollectSelected(false, false);
    for (cGraphicObject* object : *selected)
        if (auto* field = dynamic_cast<cDisplayField*>(object);
            field && field->ShowsDatabaseField() &&
            IsOfTypes(database->GetFieldType(eng::FieldId(field->GetFieldNumber())), types))
            fields.push_back(field);
    return fields;
}

uint16_t cLabelDesignDoc::FormatSelectedFields(uint16_t types)
{
    const std::vector<cDisplayField*> fields = SelectedFieldsOf(types);
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    if (fields.empty() || !database)
        return 0;
    cDisplayField& first = *fields.front();
    const uint16_t type = database->GetFieldType(eng::FieldId(first.GetFieldNumber()));
    if (RunFieldFormatDlg(GetWindow(), *database, first, type, 0) != 2)
        return 0;
    for (cDisplayField* field : fields) {
        field->SetFieldFormatWord(first.GetFieldFormatWord());
        field->SetFormatMode(first.GetFormatMode());
        field->SetPictureFormat(first.GetPictureFormat());
    }
    LayoutChanged();
    Modified();
    return 1;
}

size_t cLabelDesignDoc::RemoveInvalidFields(cGraphicList& list)
{
    std::vector<cGraphicObject*> invalid;
    for (cGraphicObject* object = list.GetHead(); object != list.GetTailSentinel(); object = list.NextOf(object)) {
        if (object->IsKind(cObjectKind::Button))
            invalid.push_back(object);
        else if (auto* field = dynamic_cast<cDisplayField*>(object); field && !field->ShowsDatabaseField())
            invalid.push_back(object);
    }
    for (cGraphicObject* object : invalid)
        object->GetPrev()->DeleteNext();
    if (!invalid.empty())
        ShowTextBox<cWarningBox>(GetWindow(), kLabelMessageGroup, kMessageInvalidFieldsRemoved);
    return invalid.size();
}

uint16_t cLabelDesignDoc::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    try {
        switch (command) {
        case kCmdLabelSize: RunLabelSizeDialog(); return 1;
        case kCmdLabelOptions: RunLabelOptionsDialog(); return 1;
        case kCmdLabelTypes: RunLabelTypeManager(); return 1;
        case kCmdSlideSettings: RunSlideDialog(); return 1;
        case kCmdSlideMarkers: ShowSlideMarkers(!AreSlideMarkersShown()); return 1;
        // The whole label run prints, from the manager.
        case kCmdPrintPreview:
        case kCmdPageSetup:
        case kCmdPrint:
        case kCmdPrintSetup:
            return manager_ ? manager_->DoCommand(command, source, value) : 0;
        // The label has no layout of its own to start afresh; deleting it
        // is the manager's.
        case kCmdNewLayout: return 0;
        case kCmdDeleteLayout: return manager_ ? manager_->DoCommand(command, source, value) : 0;
        default:
            for (const cFormatCommand& format : kFormatCommands)
                if (command == format.command) {
                    FormatSelectedFields(format.types);
                    return 1;
                }
            break;
        }
    } catch (const cException& e) {
        ReportException(e);
        return 0;
    }
    return cDesignDoc::DoCommand(command, source, value);
}

void cLabelDesignDoc::UpdateCommands(cCommandState& target)
{
    cDesignDoc::UpdateCommands(target);
    for (const uint16_t command : {kCmdLabelSize, kCmdLabelOptions, kCmdLabelTypes, kCmdSlideMarkers})
        target.Enable(command);
    const cGraphicList* list = GetLayoutList();
    target.Enable(kCmdSlideSettings, list && list->CountSelected() > 0 ? 1 : 0);
    // The entry after the markers' names the other choice.
    if (cMenuManager* menus = DocumentServices().GetMenuManager())
        menus->SetAlternateText(kCmdSlideMarkers, AreSlideMarkersShown() ? 1 : 0);
    target.Enable(kCmdNewLayout, 0);
    target.Enable(kCmdDeleteLayout, label_ && label_->IsStored() ? 1 : 0);
    // A type's format command while a field of the type is selected.
    for (const cFormatCommand& format : kFormatCommands)
        if (!SelectedFieldsOf(format.types).empty())
            target.Enable(format.command);
}
