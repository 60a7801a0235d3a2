// cFieldMapDlg: the field matching the import and the copy share: the
// target database's fields (left) are linked to the source's columns or
// fields (right), one each. Link takes the selected pair (replacing the
// target's link and the source's), Unlink and Unlink All undo, Match
// links every source not yet linked to a free target of its name. A double
// click on a source links it, on a target unlinks it.
//
// As the copy's dialog (template 30283, CopyMapDlg.h) the sources are the
// fields of the database copied from, pictures among them, and a pair
// matches when the upper-cased names are the same and so are the types; OK
// ends it with kDialogImported and Pairs() holds the links. The import dialog (ImportDlg.h) matches by its
// columns' rules and adds the rows and the record loop.
//
// OK and Unlink All are enabled while something is linked; Match while a
// source not linked has a free target it matches.
#pragma once

#include "core/BaseDialog.h"
#include "exchange/ColumnNames.h"

#include <string>
#include <utility>
#include <vector>

class cEngineSession;
class cListBox;

namespace exchange {

class cFieldMapDlg : public cBaseDialog {
public:
    // The copy's dialog, from the source's fields into the target's.
    cFieldMapDlg(cWindow* owner, cEngineSession& source, cEngineSession& target);
    KS_CLASS_IDENTITY(cFieldMapDlg, cBaseDialog)

    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void OnListNotify(cView* list) override;
    void OnListDoubleClick(cView* list) override;

    // ---- What the buttons do, for the commands and for tests --------------
    // Links the target row to the source row; false when either is out of
    // range.
    bool Link(size_t target, size_t source);
    void Unlink(size_t target);
    void UnlinkAll();
    void MatchByName();
    // The source linked to each target row, -1 for none.
    const std::vector<int>& Links() const { return links_; }
    const std::vector<TargetField>& Targets() const { return targets_; }
    // The copy's pairs: source field to target field.
    std::vector<std::pair<eng::FieldId, eng::FieldId>> Pairs() const;

protected:
    // For the dialogs built on it: the template, the names of the two
    // databases or files, and the targets.
    cFieldMapDlg(cWindow* owner, uint16_t templateNumber, const std::string& targetName,
                 const std::string& sourceName, std::vector<TargetField> targets);
    // The sources as they stand (the import's columns change with its
    // options).
    virtual const std::vector<SourceColumn>& Sources() const { return sources_; }
    // The text a source row shows (its name, or the import's sample value).
    virtual std::string SourceText(size_t source) const { return Sources()[source].name; }
    // The target in `free` the source matches, or -1.
    virtual int FindTarget(size_t source, const std::vector<TargetField>& free) const;
    virtual void UpdateButtons();
    void LinkAllInOrder();
    // After the sources changed (the import's options): each link goes to
    // the source of its old source's name, or is dropped when there is
    // none; answers how many were dropped.
    size_t KeepLinksByName(const std::vector<SourceColumn>& before);
    // The copy's source fields, one per source row.
    const std::vector<eng::FieldId>& SourceIds() const { return sourceIds_; }
    void FillLists();
    bool AnyLinked() const;

private:
    void FillTargets();
    void FillSources();
    bool CanMatch() const;
    std::vector<TargetField> FreeTargets(std::vector<size_t>& where) const;
    cListBox* TargetList() const;
    cListBox* SourceList() const;

    std::vector<SourceColumn> sources_;  // the copy's: the source's fields, their types
    std::vector<eng::FieldId> sourceIds_;
    std::vector<uint16_t> sourceTypes_;
    std::vector<TargetField> targets_;
    std::vector<int> links_;
};

}  // namespace exchange
