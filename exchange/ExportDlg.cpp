// The export dialog, the export command and the run into a chosen file.
#include "exchange/ExportDlg.h"

#include "core/AppServices.h"
#include "core/Constants.h"
#include "core/ErrorReporter.h"
#include "documents/DatabaseDoc.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/StringList.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"
#include "exchange/ExportFileDlg.h"
#include "exchange/ExportMgr.h"
#include "exchange/FieldDelimiterDlg.h"
#include "exchange/ImportMgr.h"
#include "exchange/RetrieveChoiceDlg.h"
#include "exchange/Thermometer.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/ComboBox.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"
#include "platform/kssclutl/Exception.h"

#include <algorithm>
#include <string>

namespace exchange {

namespace {

// Gathers what an export needs (fields in column order, a format, options) from the dialog or from
// a saved export, and passes it to one shared run that asks for the file, shows progress and
// reports the outcome. In the dialog, order_ is the real state: the edits change it first, then
// redraw the list boxes and buttons from it, so a row in the right list is also a position in
// order_. Options stay with the manager instead of being passed along, so they must be set on it
// before the run starts.
constexpr uint16_t kSavedExportKind = eng::catalogkind::kExport;

}  // namespace

uint16_t ExportToChosenFile(cExportMgr& manager, const std::vector<eng::FieldId>& fields, uint16_t format)
{
    const impexp::FoundFormat* found = manager.FindFormat(format);
    if (!found) {
        Say(kTextNoFormat);
        return 0;
    }
    // Empty extensions are dropped, since the chooser would turn one into a bare "*." pattern and
    // could end a typed name with a lone dot.
    std::vector<std::string> extensions;
    for (const std::string& extension : found->info.extensions)
        if (!extension.empty())
            extensions.push_back(extension);
    cExportFileDlg chooser(nullptr, cString(found->info.description), extensions);
    if (chooser.Run() != cFileDialog::kChosen)
        return 0;
    const uint32_t total = manager.CountRecords();
    uint16_t status = 0;
    {
        // The inner block destroys the thermometer before a message box opens; status is declared
        // outside it so that the result survives.
        cImpExpThermometer thermometer(nullptr, kTemplateExportThermometer, total);
        thermometer.Execute();
        status = manager.RunExport(fields, format, chooser.Chosen(), 0, &thermometer);
    }
    // The manager reports success as 0, while this function and the export command answer 1 for
    // success.
    if (status == 0) {
        // A file written whole but not as the records hold it says so once.
        if (!manager.Notice().empty())
            Say(kTextExportLeftOut, manager.Notice());
        if (manager.Replaced() != 0)
            Say(kTextCharactersReplaced, std::to_string(manager.Replaced()));
        return 1;
    }
    // A failure with nothing counted is told as having no records; otherwise the manager's own
    // problem text is shown, or the file name when it gave none.
    if (manager.Counted() == 0)
        Say(kTextNoRecords);
    else
        Say(kTextExportFailed, manager.Problem().empty() ? chooser.Chosen() : manager.Problem());
    return 0;
}

uint16_t RunExportCommand(cDatabaseDocBase& database, cEngineSession& session, const char* savedExport)
{
    try {
        cExportMgr manager(session, cImportMgr::FilterDirectory());
        if (manager.Formats().empty()) {
            Say(kTextNoFilters);
            return 0;
        }
        // Null and an empty name both mean that no saved export was asked for, and lead to the
        // dialog.
        if (savedExport && *savedExport) {
            SavedExport saved;
            if (!manager.LoadSavedExport(savedExport, saved))
                return 0;
            // ExportToChosenFile takes fields and format but no options, so the saved ones have to
            // be on the manager before the call.
            manager.SetOptions(saved.options);
            return ExportToChosenFile(manager, saved.fields, saved.format);
        }
        // Only a cDatabaseDoc can supply a current retrieve; with another document class the
        // dialog opens with null in its place.
        auto* document = dynamic_cast<cDatabaseDoc*>(&database);
        cExportDlg dialog(nullptr, manager, session, document ? document->GetRetrieveSpec() : nullptr);
        return dialog.Run() == kDialogImported ? 1 : 0;
    } catch (const cExceptionObject& exception) {
        // The exception stops here: it is reported and the caller sees 0, as for a cancelled
        // export.
        ReportException(exception);
        return 0;
    }
}

cExportDlg::cExportDlg(cWindow* owner, cExportMgr& manager, cEngineSession& session, cRetrieveSpec* current)
    : cBaseDialog(owner, 1), manager_(manager), session_(session), current_(current),
      fields_(manager.ExportableFields())
{
    LoadTemplate(kTemplateExport);
    if (cComboBox* formats = FormatBox()) {
        for (const impexp::FoundFormat& found : manager.Formats()) {
            const int32_t index = formats->AddString(found.info.description.c_str());
            // The format's code travels as item data, so Format and SelectFormat work by code and
            // do not depend on a row's position.
            formats->SetItemData(index, found.info.code);
        }
        formats->SetCurSel(0);
    }
    FillSaved();
    FillLists();
    UpdateButtons();
}

cListBox* cExportDlg::FieldList() const
{
    return FindListItem(kExportFieldList);
}

cListBox* cExportDlg::OrderList() const
{
    return FindListItem(kExportOrderList);
}

cComboBox* cExportDlg::FormatBox() const
{
    return dynamic_cast<cComboBox*>(FindItem(kExportFormat));
}

uint16_t cExportDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cListBox* fields = FieldList();
    cListBox* order = OrderList();
    switch (command) {
    case kExportAdd:
        if (fields && fields->GetCurSel() >= 0)
            AddField(fields->ItemText(fields->GetCurSel()).Text());
        return 1;
    // A selection of -1 must not reach the size_t cast, where it would become a huge position. The
    // command still counts as handled when no row is selected.
    case kExportRemove:
        if (order && order->GetCurSel() >= 0)
            RemoveAt(size_t(order->GetCurSel()));
        return 1;
    case kExportUp:
    case kExportDown:
        if (order && order->GetCurSel() >= 0)
            Move(size_t(order->GetCurSel()), command == kExportUp ? -1 : 1);
        return 1;
    case kExportSave: {
        cString name;
        GetItemText(kExportSaveName, name);
        if (!name.IsEmpty())
            SaveAs(name.Text());
        return 1;
    }
    case kExportRecords:
        ChooseRecords();
        return 1;
    case kCmdOk:
        Export();
        return 1;
    case kCmdCancel:
        SetResult(kDialogCancelled);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cExportDlg::OnListNotify(cView* list)
{
    auto* saved = dynamic_cast<cComboBox*>(FindItem(kExportSaved));
    // Picking a saved export loads it at once, replacing the order, options and possibly the
    // format.
    if (list == saved && saved->GetCurSel() >= 0)
        LoadSaved(saved->ItemText(saved->GetCurSel()).Text());
    UpdateButtons();
}

void cExportDlg::OnListDoubleClick(cView* list)
{
    // Goes through DoCommand so that a double click meets the same selection checks as the
    // buttons.
    DoCommand(list == FieldList() ? kExportAdd : kExportRemove);
}

bool cExportDlg::AddField(const char* name)
{
    cEngineDatabase& database = *session_.GetDatabase();
    const eng::FieldId id = database.FindFieldByName(name);
    // Refuses an unknown name (id 0), a field outside the exportable ones and one already in the
    // order, so adding never puts a field in twice.
    if (id == 0 || std::find(fields_.begin(), fields_.end(), id) == fields_.end() ||
        std::find(order_.begin(), order_.end(), id) != order_.end())
        return false;
    order_.push_back(id);
    FillLists();
    UpdateButtons();
    return true;
}

void cExportDlg::RemoveAt(size_t position)
{
    if (position < order_.size())
        order_.erase(order_.begin() + ptrdiff_t(position));
    FillLists();
    UpdateButtons();
}

void cExportDlg::Move(size_t position, int by)
{
    // Signed arithmetic lets a move past the top show as -1. With three fields, moving position 0
    // up gives -1 and moving position 2 down gives 3; both are refused and nothing changes.
    const ptrdiff_t to = ptrdiff_t(position) + by;
    if (position >= order_.size() || to < 0 || size_t(to) >= order_.size())
        return;
    std::swap(order_[position], order_[size_t(to)]);
    FillLists();
    // FillLists reselects the old row, which now holds the other field. Selecting the new row
    // keeps the moved field selected, so repeated clicks on Up or Down carry it further.
    if (cListBox* order = OrderList())
        order->SetCurSel(int32_t(to));
    UpdateButtons();
}

bool cExportDlg::SelectFormat(uint16_t code)
{
    cComboBox* formats = FormatBox();
    for (int32_t i = 0; formats && i < formats->GetCount(); ++i)
        if (formats->GetItemData(i) == code) {
            formats->SetCurSel(i);
            return true;
        }
    // An unknown code leaves the current format selected.
    return false;
}

uint16_t cExportDlg::Format() const
{
    cComboBox* formats = FormatBox();
    return formats && formats->GetCurSel() >= 0 ? uint16_t(formats->GetItemData(formats->GetCurSel())) : 0;
}

void cExportDlg::SaveAs(const char* name)
{
    manager_.SaveExport(name, {Format(), manager_.Options(), order_});
    // The list of saved names is rebuilt first, so that the name just saved can be found and
    // selected in it.
    FillSaved();
    auto* saved = dynamic_cast<cComboBox*>(FindItem(kExportSaved));
    if (saved)
        saved->SetCurSel(saved->FindStringExact(-1, name));
}

bool cExportDlg::LoadSaved(const char* name)
{
    SavedExport saved;
    // The export is read into a local, so a failed load leaves the dialog's order, options and
    // format as they were.
    if (!manager_.LoadSavedExport(name, saved))
        return false;
    order_.clear();
    // Saved ids that are not exportable now are skipped and the rest keep their order: saved
    // fields 4, 9, 2 against exportable 2, 4, 5 give the order 4, 2.
    for (eng::FieldId id : saved.fields)
        if (id != 0 && std::find(fields_.begin(), fields_.end(), id) != fields_.end())
            order_.push_back(id);
    manager_.SetOptions(saved.options);
    SelectFormat(saved.format);
    FillLists();
    UpdateButtons();
    return true;
}

uint16_t cExportDlg::ChooseRecords()
{
    cRetrieveChoiceDlg choice(GetWindow(), session_, current_, manager_.Records());
    return choice.Run();
}

void cExportDlg::FillLists()
{
    cEngineDatabase& database = *session_.GetDatabase();
    cListBox* fields = FieldList();
    cListBox* order = OrderList();
    if (!fields || !order)
        return;
    fields->ResetContent();
    // The left list is fields_ without the ones in order_, in field order, so a removed field
    // returns to its old place.
    for (eng::FieldId id : fields_)
        if (std::find(order_.begin(), order_.end(), id) == order_.end())
            fields->AddString(database.GetFieldNameString(id).Text());
    // Read before ResetContent empties the list, so that the selection can be restored below.
    const int32_t selected = order->GetCurSel();
    order->ResetContent();
    for (eng::FieldId id : order_)
        order->AddString(database.GetFieldNameString(id).Text());
    fields->SetCurSel(0);
    // Keeps the row when it still exists, otherwise takes the last one: with row 2 of three
    // removed, two rows remain and row 1 is selected. An empty list gives -1, no selection.
    order->SetCurSel(selected >= 0 && selected < order->GetCount() ? selected : order->GetCount() - 1);
}

void cExportDlg::FillSaved()
{
    auto* saved = dynamic_cast<cComboBox*>(FindItem(kExportSaved));
    if (!saved)
        return;
    saved->ResetContent();
    // A null list of names is accepted and leaves the box empty.
    std::unique_ptr<cStringList> names = session_.ListCatalogNames(kSavedExportKind, 0);
    for (int32_t i = 0; names && i < names->Count(); ++i)
        saved->AddString(names->At(i)->Text());
}

void cExportDlg::UpdateButtons()
{
    EnableItem(kCmdOk, order_.empty() ? 0 : 1);
    EnableItem(kExportRemove, order_.empty() ? 0 : 1);
    // Add stays enabled while some exportable field is still outside the order, judged by the two
    // sizes alone.
    EnableItem(kExportAdd, order_.size() < fields_.size() ? 1 : 0);
}

// The text formats ask for their options first.
void cExportDlg::Export()
{
    const uint16_t format = Format();
    // The prompt is installed just for the options call below and taken off again before the run.
    manager_.SetOptionsPrompt(cFieldDelimiterDlg::Prompt(nullptr));
    const uint16_t options = manager_.PromptFormatOptions(format);
    manager_.SetOptionsPrompt(nullptr);
    // A nonzero answer from the options step, or a run that wrote nothing, leaves the dialog open
    // with its choices intact.
    if (options != 0 || !ExportToChosenFile(manager_, order_, format))
        return;
    SetResult(kDialogImported);
    EndDialog();
}

}  // namespace exchange
