// The field matching's lists, links and buttons.
#include "exchange/FieldMapDlg.h"

#include "core/WaitCursor.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "exchange/Constants.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/ListBox.h"

#include <algorithm>
#include <filesystem>

namespace exchange {

namespace {

// Matches source rows to target rows and shows the result in two lists. links_ is the one record
// of the matching: it has an entry per target, holding a source index or -1, and the lists and
// buttons are redrawn from it after a change. Commands and double clicks lead to Link, Unlink,
// UnlinkAll or MatchByName. The sources, their texts, the matching rule and the button states are
// virtual, so a derived dialog can run the same steps over its own columns.
std::vector<TargetField> FieldsOf(cEngineSession& session)
{
    std::vector<TargetField> fields;
    cEngineDatabase& database = *session.GetDatabase();
    for (uint16_t i = 0, count = database.GetFieldCount(); i < count; ++i) {
        const eng::FieldId id = database.GetFieldIdAt(i);
        const uint16_t type = database.GetFieldType(id);
        // Pictures are copied too: both ends are our own databases.
        if (!database.IsFieldHidden(id))
            fields.push_back({database.GetFieldNameString(id).Bytes(), id, type});
    }
    return fields;
}

std::string FileNameOf(cEngineSession& session)
{
    return std::filesystem::path(session.DataPath().Bytes()).filename().string();
}

}  // namespace

// targets_ is declared before links_ and so is initialised first; links_ takes its size from the
// member because the parameter has been moved from. The lists are not filled here, since a virtual
// call in this constructor would not reach a derived class's Sources().
cFieldMapDlg::cFieldMapDlg(cWindow* owner, uint16_t templateNumber, const std::string& targetName,
                           const std::string& sourceName, std::vector<TargetField> targets)
    : cBaseDialog(owner, 1), targets_(std::move(targets)), links_(targets_.size(), -1)
{
    LoadTemplate(templateNumber);
    SetItemText(kTargetName, targetName.c_str());
    SetItemText(kSourceName, sourceName.c_str());
}

cFieldMapDlg::cFieldMapDlg(cWindow* owner, cEngineSession& source, cEngineSession& target)
    : cFieldMapDlg(owner, kTemplateCopyMap, FileNameOf(target), FileNameOf(source), FieldsOf(target))
{
    // The three source vectors grow together, so one index means the same field in each of them.
    for (const TargetField& field : FieldsOf(source)) {
        // The type travels in the column's place: the copy compares types.
        sources_.push_back({field.name, 0});
        sourceIds_.push_back(field.id);
        sourceTypes_.push_back(field.type);
    }
    FillLists();
    UpdateButtons();
}

cListBox* cFieldMapDlg::TargetList() const
{
    return FindListItem(kTargetList);
}

cListBox* cFieldMapDlg::SourceList() const
{
    return FindListItem(kSourceList);
}

uint16_t cFieldMapDlg::DoCommand(uint16_t command, cObject* source, uint32_t value)
{
    cListBox* targets = TargetList();
    cListBox* sources = SourceList();
    switch (command) {
    case kMatchButton:
        MatchByName();
        return 1;
    case kLinkButton:
        // A negative selection means no row is chosen; it must be caught before the cast to size_t
        // turns it into a huge index.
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
    case kCmdOk:
        SetResult(kDialogImported);
        EndDialog();
        return 1;
    case kCmdCancel:
        SetResult(kDialogCancelled);
        EndDialog();
        return 1;
    default:
        return cBaseDialog::DoCommand(command, source, value);
    }
}

void cFieldMapDlg::OnListNotify(cView*)
{
    UpdateButtons();
}

// Works on the lists' current selection through DoCommand, so a double click on a source also
// needs a selected target to link to.
void cFieldMapDlg::OnListDoubleClick(cView* list)
{
    DoCommand(list == SourceList() ? kLinkButton : kUnlinkButton);
}

bool cFieldMapDlg::Link(size_t target, size_t source)
{
    if (target >= targets_.size() || source >= Sources().size())
        return false;
    // A source has at most one target, so its old link is cleared first; done after the
    // assignment, this would wipe the new link too. Link(1, 2) turns {2, -1, 0} into {-1, 2, 0}.
    std::replace(links_.begin(), links_.end(), int(source), -1);
    links_[target] = int(source);
    FillLists();
    // Has to follow FillLists, which puts the old selection back. The selection moves on to the
    // next target and stays on the last: with 3 targets, linking row 2 keeps row 2.
    if (cListBox* list = TargetList())
        list->SetCurSel(int32_t(std::min(target + 1, targets_.size() - 1)));
    UpdateButtons();
    return true;
}

void cFieldMapDlg::Unlink(size_t target)
{
    if (target < links_.size())
        links_[target] = -1;
    FillLists();
    UpdateButtons();
}

void cFieldMapDlg::UnlinkAll()
{
    std::fill(links_.begin(), links_.end(), -1);
    FillLists();
    UpdateButtons();
}

// Links by position and redraws nothing, so the caller has to refresh the lists and buttons. Three
// targets and two sources give {0, 1, -1}.
void cFieldMapDlg::LinkAllInOrder()
{
    for (size_t i = 0; i < links_.size(); ++i)
        links_[i] = i < Sources().size() ? int(i) : -1;
}

// The links are indices into the old list, so before must be the list they were made with. Going
// from columns {A, B, C} to {C, A}, links {0, 1, 2} become {1, -1, 0} and the answer is 1.
size_t cFieldMapDlg::KeepLinksByName(const std::vector<SourceColumn>& before)
{
    const std::vector<SourceColumn>& now = Sources();
    // Keeps one new column from serving two targets when names repeat: the second link of that
    // name takes the next column so named, or is dropped.
    std::vector<bool> taken(now.size(), false);
    size_t dropped = 0;
    for (int& link : links_) {
        if (link < 0)
            continue;
        const size_t old = size_t(link);
        link = -1;
        if (old < before.size())
            for (size_t s = 0; s < now.size(); ++s)
                if (!taken[s] && now[s].name == before[old].name) {
                    taken[s] = true;
                    link = int(s);
                    break;
                }
        dropped += link < 0 ? 1 : 0;
    }
    FillLists();
    UpdateButtons();
    return dropped;
}

// where gives the real row of each entry in the answer: links {0, -1, 2, -1} give where {1, 3}, so
// a match at index 1 of the free list is target row 3.
std::vector<TargetField> cFieldMapDlg::FreeTargets(std::vector<size_t>& where) const
{
    std::vector<TargetField> free;
    where.clear();
    for (size_t t = 0; t < targets_.size(); ++t)
        if (links_[t] < 0) {
            free.push_back(targets_[t]);
            where.push_back(t);
        }
    return free;
}

int cFieldMapDlg::FindTarget(size_t source, const std::vector<TargetField>& free) const
{
    // The source is put in a target's form so that CopyMatches compares two values of one type.
    const TargetField field = {sources_[source].name, sourceIds_[source], sourceTypes_[source]};
    for (size_t t = 0; t < free.size(); ++t)
        if (CopyMatches(field, free[t]))
            return int(t);
    return -1;
}

void cFieldMapDlg::MatchByName()
{
    cWaitCursor wait;
    for (size_t s = 0; s < Sources().size(); ++s) {
        if (std::find(links_.begin(), links_.end(), int(s)) != links_.end())
            continue;
        std::vector<size_t> where;
        // The free targets are gathered anew for each source, because the pass before may have
        // taken one. Links already made are left alone.
        const int found = FindTarget(s, FreeTargets(where));
        if (found >= 0)
            links_[where[size_t(found)]] = int(s);
    }
    FillLists();
    UpdateButtons();
}

std::vector<std::pair<eng::FieldId, eng::FieldId>> cFieldMapDlg::Pairs() const
{
    std::vector<std::pair<eng::FieldId, eng::FieldId>> pairs;
    // The pairs come in target order. A dialog that does not fill sourceIds_ gets no pairs, as no
    // link passes the size check.
    for (size_t t = 0; t < links_.size(); ++t)
        if (links_[t] >= 0 && size_t(links_[t]) < sourceIds_.size())
            pairs.emplace_back(sourceIds_[size_t(links_[t])], targets_[t].id);
    return pairs;
}

void cFieldMapDlg::FillLists()
{
    FillTargets();
    FillSources();
}

void cFieldMapDlg::FillTargets()
{
    cListBox* list = TargetList();
    if (!list)
        return;
    // Remembered because the list is emptied and filled again; without a former selection the
    // first row is chosen.
    const int32_t selected = list->GetCurSel();
    list->ResetContent();
    for (size_t t = 0; t < targets_.size(); ++t) {
        std::string row = targets_[t].name;
        if (links_[t] >= 0 && size_t(links_[t]) < Sources().size())
            row += "  <-  " + Sources()[size_t(links_[t])].name;
        list->AddString(row.c_str());
    }
    list->SetCurSel(selected >= 0 ? selected : 0);
}

// A source already linked is marked.
void cFieldMapDlg::FillSources()
{
    cListBox* list = SourceList();
    if (!list)
        return;
    const int32_t selected = list->GetCurSel();
    list->ResetContent();
    for (size_t s = 0; s < Sources().size(); ++s) {
        const bool linked = std::find(links_.begin(), links_.end(), int(s)) != links_.end();
        list->AddString(((linked ? "* " : "  ") + SourceText(s)).c_str());
    }
    list->SetCurSel(selected >= 0 ? selected : 0);
}

bool cFieldMapDlg::AnyLinked() const
{
    return std::any_of(links_.begin(), links_.end(), [](int link) { return link >= 0; });
}

bool cFieldMapDlg::CanMatch() const
{
    std::vector<size_t> where;
    // One free list serves the whole loop, as nothing is linked here; MatchByName cannot do the
    // same.
    const std::vector<TargetField> free = FreeTargets(where);
    for (size_t s = 0; s < Sources().size(); ++s)
        if (std::find(links_.begin(), links_.end(), int(s)) == links_.end() && FindTarget(s, free) >= 0)
            return true;
    return false;
}

void cFieldMapDlg::UpdateButtons()
{
    EnableItem(kCmdOk, AnyLinked() ? 1 : 0);
    EnableItem(kUnlinkAllButton, AnyLinked() ? 1 : 0);
    EnableItem(kMatchButton, CanMatch() ? 1 : 0);
}

}  // namespace exchange
