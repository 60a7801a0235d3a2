// The import dialog: its rows, its options and its record loop.
#include "exchange/ImportDlg.h"

#include "exchange/Constants.h"
#include "exchange/FieldDelimiterDlg.h"
#include "exchange/ImportMgr.h"
#include "exchange/Messages.h"
#include "exchange/Thermometer.h"
#include "platform/ksimpexp/ImpExp.h"
#include "platform/ksscl/Constants.h"

#include <string>

namespace exchange {

namespace {

// The manager's targets, made first for a database that has no fields.
std::vector<TargetField> TargetsOf(cImportMgr& manager)
{
    // Runs while the base class's arguments are being made, so the new fields are there before
    // links_ gets its size from the targets.
    if (manager.Targets().empty())
        manager.CreateFieldsFromColumns();
    return manager.Targets();
}

}  // namespace

cImportDlg::cImportDlg(cWindow* owner, cImportMgr& manager)
    : cFieldMapDlg(owner, kTemplateImport, manager.DatabaseName(), manager.Source().filename().string(),
                   TargetsOf(manager)),
      manager_(manager)
{
    // Fields just made from the columns are linked by position, target i to column i, with no
    // matching of names.
    if (manager.MadeFields())
        LinkAllInOrder();
    // Done here and not in the base constructor, because only now is manager_ set and do Sources()
    // and SourceText() reach this class.
    FillLists();
    UpdateButtons();
}

uint16_t cImportDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    switch (command) {
    case kPreviousButton:
        manager_.PreviousSample();
        FillLists();
        return 1;
    case kNextButton:
        manager_.NextSample();
        FillLists();
        return 1;
    case kOptionsButton:
        ChangeOptions();
        return 1;
    case kCmdOk:
        Import();
        return 1;
    case kCmdCancel:
        // The manager lets go of the source before the base class sets the result and ends the
        // dialog.
        manager_.CloseImport();
        return cFieldMapDlg::DoCommand(command, source, value);
    default:
        return cFieldMapDlg::DoCommand(command, source, value);
    }
}

const std::vector<SourceColumn>& cImportDlg::Sources() const
{
    return manager_.Columns();
}

// Row 0 shows the columns' names, a later row its values.
std::string cImportDlg::SourceText(size_t source) const
{
    const std::vector<std::string>& row = manager_.SampleRow();
    return manager_.SampleNumber() == 0 || source >= row.size() ? Sources()[source].name : row[source];
}

int cImportDlg::FindTarget(size_t source, const std::vector<TargetField>& free) const
{
    return FindTargetByName(Sources()[source], manager_.Format(), free);
}

// Turns the links round, from a source per target to a target field per column, with 0 for a
// column that has none. Links {2, -1, 0} over 4 columns give the id of target 2, 0, the id of
// target 0, and 0.
std::vector<eng::FieldId> cImportDlg::Mapping() const
{
    std::vector<eng::FieldId> mapping(Sources().size(), 0);
    for (size_t t = 0; t < Links().size(); ++t)
        if (Links()[t] >= 0 && size_t(Links()[t]) < mapping.size())
            mapping[size_t(Links()[t])] = Targets()[t].id;
    return mapping;
}

void cImportDlg::UpdateButtons()
{
    cFieldMapDlg::UpdateButtons();
    const uint16_t format = manager_.Format();
    EnableItem(kOptionsButton, format == impexp::format::kText || format == impexp::format::kMacText ? 1 : 0);
}

void cImportDlg::Import()
{
    uint16_t status = 0;
    {
        // The block ends the thermometer's life before a message is shown. Its template follows
        // what the manager counts, rows or bytes, and ProgressTotal() is the end of its scale.
        cImpExpThermometer thermometer(nullptr,
                                       manager_.CountsRows() ? kTemplateImportThermometer
                                                             : kTemplateImportBytesThermometer,
                                       manager_.ProgressTotal());
        thermometer.Execute();
        status = manager_.ImportRecords(Mapping(), &thermometer);
    }
    // A stop by the user also ends the dialog as imported, after the count is told. Any other
    // status leaves it open with its links, so the user can try again.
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

// The file is read again with the options chosen; the user's links stay
// with their columns, and the links of columns that are gone are named.
void cImportDlg::ChangeOptions()
{
    const std::string before = manager_.Options();
    // A copy, since Sources() answers a reference to the manager's columns and OpenSource reads
    // the file anew; KeepLinksByName needs the names as they were.
    const std::vector<SourceColumn> columns = Sources();
    const uint16_t format = manager_.Format();
    // The prompt is set for this one call and removed after it, so the second OpenSource does not
    // ask again.
    manager_.SetOptionsPrompt(cFieldDelimiterDlg::Prompt(nullptr));
    uint16_t status = manager_.OpenSource(manager_.Source(), format, before);
    manager_.SetOptionsPrompt(nullptr);
    // When the user cancels the options, the source is opened once more with the former options
    // text.
    if (status == kStoppedByUser)
        status = manager_.OpenSource(manager_.Source(), format, before);
    if (status != 0) {
        Say(kTextImportFailed, manager_.Problem());
        // The links are indices into columns of a source that did not open, so none is kept.
        UnlinkAll();
        return;
    }
    // The call also redraws the lists and buttons, so it is needed even when no link is dropped.
    if (const size_t dropped = KeepLinksByName(columns))
        Say(kTextLinksDropped, std::to_string(dropped));
}

}  // namespace exchange
