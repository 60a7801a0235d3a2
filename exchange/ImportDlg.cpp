// The import dialog: its lists, its links and its record loop.
#include "exchange/ImportDlg.h"

#include "core/WaitCursor.h"
#include "exchange/Constants.h"
#include "exchange/Messages.h"
#include "exchange/FieldDelimiterDlg.h"
#include "exchange/ImportMgr.h"
#include "exchange/Thermometer.h"
#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>

namespace exchange {

cImportDlg::cImportDlg(cWindow* owner, cImportMgr& manager) : cBaseDialog(owner, 1), manager_(manager)
{
    LoadTemplate(kTemplateImport);
    SetItemText(kSourceName, manager.Source().filename().string().c_str());
    SetItemText(kTargetName, manager.DatabaseName().c_str());
    if (manager.Targets().empty()) {
        manager.CreateFieldsFromColumns();
        targets_ = manager.Targets();
        links_.assign(targets_.size(), -1);
        for (size_t i = 0; i < targets_.size() && i < manager.Columns().size(); ++i)
            links_[i] = int(i);
    } else {
        targets_ = manager.Targets();
        links_.assign(targets_.size(), -1);
    }
    FillTargets();
    FillSources();
    UpdateButtons();
}

uint16_t cImportDlg::Run()
{
    Execute();
    return GetResult();
}

cListBox* cImportDlg::TargetList() const
{
    return FindListItem(kTargetList);
}

cListBox* cImportDlg::SourceList() const
{
    return FindListItem(kSourceList);
}

uint16_t cImportDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cListBox* targets = TargetList();
    cListBox* sources = SourceList();
    switch (command) {
    case kMatchButton:
        MatchByName();
        return 1;
    case kLinkButton:
        if (targets && sources && targets->GetCurSel() >= 0 && sources->GetCurSel() >= 0)
            Link(size_t(targets->GetCurSel()), size_t(sources->GetCurSel()));
        return 1;
    case kUnlinkButton:
        if (targets && targets->GetCurSel() >= 0)
            Unlink(size_t(targets->GetCurSel()));
        return 1;
    case kUnlinkAllButton:
        UnlinkAll();
        return 1;
    case kPreviousButton:
        manager_.PreviousSample();
        FillSources();
        return 1;
    case kNextButton:
        manager_.NextSample();
        FillSources();
        return 1;
    case kOptionsButton:
        ChangeOptions();
        return 1;
    case kCmdOk:
        Import();
        return 1;
    case kCmdCancel:
        manager_.CloseImport();
        SetResult(kDialogCancelled);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cImportDlg::OnListNotify(cView*)
{
    UpdateButtons();
}

// A double-click on a column links it to the selected field; on a field,
// unlinks it.
void cImportDlg::OnListDoubleClick(cView* list)
{
    DoCommand(list == SourceList() ? kLinkButton : kUnlinkButton);
}

bool cImportDlg::Link(size_t target, size_t column)
{
    if (target >= targets_.size() || column >= manager_.Columns().size())
        return false;
    std::replace(links_.begin(), links_.end(), int(column), -1);
    links_[target] = int(column);
    FillTargets();
    FillSources();
    if (cListBox* list = TargetList())
        list->SetCurSel(int32_t(std::min(target + 1, targets_.size() - 1)));
    UpdateButtons();
    return true;
}

void cImportDlg::Unlink(size_t target)
{
    if (target < links_.size())
        links_[target] = -1;
    FillTargets();
    FillSources();
    UpdateButtons();
}

void cImportDlg::UnlinkAll()
{
    std::fill(links_.begin(), links_.end(), -1);
    FillTargets();
    FillSources();
    UpdateButtons();
}

void cImportDlg::MatchByName()
{
    cWaitCursor wait;
    const std::vector<SourceColumn>& columns = manager_.Columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (std::find(links_.begin(), links_.end(), int(c)) != links_.end())
            continue;
        std::vector<TargetField> free;
        std::vector<size_t> where;
        for (size_t t = 0; t < targets_.size(); ++t)
            if (links_[t] < 0) {
                free.push_back(targets_[t]);
                where.push_back(t);
            }
        const int found = FindTargetByName(columns[c], manager_.Format(), free);
        if (found >= 0)
            links_[where[size_t(found)]] = int(c);
    }
    FillTargets();
    FillSources();
    UpdateButtons();
}

std::vector<eng::FieldId> cImportDlg::Mapping() const
{
    std::vector<eng::FieldId> mapping(manager_.Columns().size(), 0);
    for (size_t t = 0; t < links_.size(); ++t)
        if (links_[t] >= 0 && size_t(links_[t]) < mapping.size())
            mapping[size_t(links_[t])] = targets_[t].id;
    return mapping;
}

void cImportDlg::FillTargets()
{
    cListBox* list = TargetList();
    if (!list)
        return;
    const int32_t selected = list->GetCurSel();
    list->ResetContent();
    const std::vector<SourceColumn>& columns = manager_.Columns();
    for (size_t t = 0; t < targets_.size(); ++t) {
        std::string row = targets_[t].name;
        if (links_[t] >= 0 && size_t(links_[t]) < columns.size())
            row += "  <-  " + columns[size_t(links_[t])].name;
        list->AddString(row.c_str());
    }
    list->SetCurSel(selected >= 0 ? selected : 0);
}

// Row 0 shows the columns' names, a later row its values; a column already
// linked is marked.
void cImportDlg::FillSources()
{
    cListBox* list = SourceList();
    if (!list)
        return;
    const int32_t selected = list->GetCurSel();
    list->ResetContent();
    const std::vector<SourceColumn>& columns = manager_.Columns();
    const std::vector<std::string>& row = manager_.SampleRow();
    for (size_t c = 0; c < columns.size(); ++c) {
        const bool linked = std::find(links_.begin(), links_.end(), int(c)) != links_.end();
        std::string text = manager_.SampleNumber() == 0 || c >= row.size() ? columns[c].name : row[c];
        list->AddString(((linked ? "* " : "  ") + text).c_str());
    }
    list->SetCurSel(selected >= 0 ? selected : 0);
}

bool cImportDlg::CanMatch() const
{
    const std::vector<SourceColumn>& columns = manager_.Columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (std::find(links_.begin(), links_.end(), int(c)) != links_.end())
            continue;
        for (size_t t = 0; t < targets_.size(); ++t)
            if (links_[t] < 0 && FindTargetByName(columns[c], manager_.Format(), {targets_[t]}) == 0)
                return true;
    }
    return false;
}

void cImportDlg::UpdateButtons()
{
    const bool any = std::any_of(links_.begin(), links_.end(), [](int link) { return link >= 0; });
    EnableItem(kCmdOk, any ? 1 : 0);
    EnableItem(kUnlinkAllButton, any ? 1 : 0);
    EnableItem(kMatchButton, CanMatch() ? 1 : 0);
    EnableItem(kOptionsButton, manager_.Format() == impexp::format::kText ||
                                       manager_.Format() == impexp::format::kMacText
                                   ? 1
                                   : 0);
}

void cImportDlg::Import()
{
    uint16_t status = 0;
    {
        cImpExpThermometer thermometer(nullptr,
                                       manager_.CountsRows() ? kTemplateImportThermometer
                                                             : kTemplateImportBytesThermometer,
                                       manager_.ProgressTotal());
        thermometer.Execute();
        status = manager_.ImportRecords(Mapping(), &thermometer);
    }
    if (status == 0 || status == kStoppedByUser) {
        if (status == kStoppedByUser)
            Say(kTextStopped, std::to_string(manager_.Imported()));
        manager_.CloseImport();
        SetResult(kDialogImported);
        EndDialog();
        return;
    }
    Say(kTextImportFailed, manager_.Problem());
}

// New options read the source again from its header; the links go, as the
// columns may be others.
void cImportDlg::ChangeOptions()
{
    const std::string before = manager_.Options();
    const uint16_t format = manager_.Format();
    manager_.SetOptionsPrompt(cFieldDelimiterDlg::Prompt(nullptr));
    uint16_t status = manager_.OpenSource(manager_.Source(), format, before);
    manager_.SetOptionsPrompt(nullptr);
    if (status == kStoppedByUser)
        status = manager_.OpenSource(manager_.Source(), format, before);
    if (status != 0)
        Say(kTextImportFailed, manager_.Problem());
    UnlinkAll();
}

}  // namespace exchange
