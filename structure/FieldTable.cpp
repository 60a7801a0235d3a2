// The field table: the cells of the pending fields, the handler of each
// property column, and the edit-apply-repaint cycle of a cell.
#include "structure/FieldTable.h"

#include "controls/TableColumns.h"
#include "controls/TableGrid.h"
#include "core/ErrorReporter.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Exception.h"
#include "structure/Constants.h"
#include "structure/FieldDefinitionDlg.h"
#include "structure/FieldFormulaDlg.h"
#include "structure/FieldPropertyDlg.h"
#include "structure/PendingFieldStore.h"

using namespace structure;

namespace {

constexpr size_t kCellLimit = 255;
constexpr int16_t kColumnWidth = 96;
// The grid's answer that it should do nothing more with the click.
constexpr uint16_t kClickTaken = 17;

// What a column shows of a field.
using CellTextOf = cString (*)(cPendingFieldStore&, eng::FieldId);

// The restricted-item kinds that lock a column, by column id (0: never).
constexpr std::array<uint16_t, cFieldTable::kColumnCount> kLockingKinds = {0, 1, 1, 7, 9, 8, 12, 1, 1};

// The name and type: the field definition dialog on the row's field, which
// applies its changes itself.
class cFieldNameHandler : public cFieldPropertyHandler {
public:
    // One class serves both kName and kType; showsType tells which of the two columns this handler
    // stands for.
    cFieldNameHandler(cFieldTable& table, cPendingFieldStore& store, bool showsType)
        : cFieldPropertyHandler(table, store), showsType_(showsType)
    {
    }
    cString GetCellText(eng::FieldId field) override
    {
        return showsType_ ? Store().TypeText(field) : Store().GetFieldNameString(field);
    }
    uint16_t Edit(eng::FieldId field) override
    {
        // The name column never gets a locked handler, since its kind is 0, so it asks here about
        // the kind of the type column, which the same dialog edits. For a restricted kType the
        // locked handler has asked before this Edit runs.
        if (!showsType_ && Store().GetSession().HasItemsOfKind(kLockingKinds[cFieldTable::kType]))
            return 0;
        cFieldDefinitionDlg dialog(Table().GetWindow(), Store(), false);
        dialog.SelectField(field);
        // The result goes back to EditCell as the change mark. The inherited ApplyChange returns
        // 0, so Apply then just clears the mark and EditCell goes on to repaint the dependent
        // columns.
        const uint16_t applied = dialog.Run();
        // Done whatever Run returned: the dialog applies its changes itself, so the store may hold
        // more or fewer entries by now.
        Table().SyncRows();
        return applied;
    }
    std::vector<int32_t> GetDependentColumns() const override
    {
        return {showsType_ ? cFieldTable::kName : cFieldTable::kType, cFieldTable::kFormat, cFieldTable::kDisplay};
    }
    // The dialog can touch more than one property, so reading back a single one would not be
    // enough.
    void Reload() override { Store().ReloadAll(); }

private:
    bool showsType_;
};

// A property edited in one of the property dialogs and applied as one.
template <class Dialog, eFieldProperty Property>
class cDialogPropertyHandler : public cFieldPropertyHandler {
public:
    cDialogPropertyHandler(cFieldTable& table, cPendingFieldStore& store, CellTextOf text)
        : cFieldPropertyHandler(table, store), text_(text)
    {
    }
    cString GetCellText(eng::FieldId field) override { return text_(Store(), field); }
    uint16_t Edit(eng::FieldId field) override
    {
        Dialog dialog(Table().GetWindow(), Store());
        return dialog.RunFor(field);
    }
    void Reload() override { Store().ReloadProperty(Property); }

protected:
    // Runs from Apply, and only while a change is noted. The store is given the property, not the
    // edited field.
    eng::Status ApplyChange() override
    {
        // The formula dialog stored the program table at its OK.
        if constexpr (Property == eFieldProperty::kProgram)
            return 0;
        else
            return Store().ApplyProperty(Property);
    }

private:
    CellTextOf text_;
};

// A column whose property the engine restricts.
class cLockedPropertyHandler : public cFieldPropertyHandler {
public:
    // The kind and the column id are both kept for Edit: the kind to ask the session again, the id
    // to find the handler that takes this one's place.
    cLockedPropertyHandler(cFieldTable& table, cPendingFieldStore& store, uint16_t kind, int32_t columnId)
        : cFieldPropertyHandler(table, store), kind_(kind), columnId_(columnId),
          text_(kGroupFieldMessages, msg::kLockedCell)
    {
    }
    cString GetCellText(eng::FieldId) override { return text_; }
    // When the user may change the property after all, the handlers are
    // built again and the column's own handler opens its dialog; this one
    // is gone by then, so nothing of it is touched after the rebuild.
    uint16_t Edit(eng::FieldId field) override
    {
        if (Store().GetSession().HasItemsOfKind(kind_))
            return 0;
        cFieldTable& table = Table();
        const int32_t columnId = columnId_;
        table.BuildHandlers();
        cFieldPropertyHandler* real = table.GetHandler(columnId);
        // BuildHandlers puts its own question to the engine, so it may still decide for a locked
        // handler. Calling Edit on that one would only ask and rebuild again.
        if (!real || dynamic_cast<cLockedPropertyHandler*>(real))
            return 0;
        // The change is noted on the new handler instead of being returned. EditCell fetches the
        // handler again after Edit and finds the mark through IsChanged, so the 0 returned here
        // does not lose the change.
        real->NoteChanged(real->Edit(field));
        return 0;
    }

private:
    uint16_t kind_;
    int32_t columnId_;
    cString text_;
};

}  // namespace

// The status becomes the new mark: 0 clears it, any other value keeps the change pending. When
// ApplyChange throws, the assignment is not reached and the mark stays as it was.
eng::Status cFieldPropertyHandler::Apply()
{
    if (!changed_)
        return 0;
    const eng::Status status = ApplyChange();
    changed_ = status;
    return status;
}

// ---- The table -------------------------------------------------------------------

namespace {

// Runs while the arguments of the base constructor are evaluated, so it must not need anything of
// the table itself. A list that already has columns is left alone, which lets the print pane hand
// over its own.
std::unique_ptr<cTableViewInfo> WithColumns(std::unique_ptr<cTableViewInfo> info)
{
    if (!info->GetColumnList() || info->GetColumnList()->Count() == 0) {
        auto columns = std::make_unique<cTableColumnList>();
        // The loop number is the column id and the number of the title string at once, and the
        // same id indexes handlers_ and kLockingKinds, so all of them must keep one order.
        for (int16_t id = 0; id < cFieldTable::kColumnCount; ++id)
            columns->Add(std::make_unique<cTableColumn>(id, kColumnWidth, 0,
                                                        cString(kGroupColumnTitles, uint16_t(id))));
        columns->RecomputePositions();
        info->SetColumnList(std::move(columns));
    }
    return info;
}

}  // namespace

cFieldTable::cFieldTable(cView* enclosure, const cRect& frame, cPendingFieldStore& store,
                         std::unique_ptr<cTableViewInfo> info)
    : cTableView(enclosure, frame, int32_t(store.Entries().size()), WithColumns(std::move(info))), store_(store)
{
    // While the panes are made handlers_ still holds null pointers; a cell asked for its text at
    // that time gets an empty one.
    CreatePanes();
    BuildHandlers();
}

cFieldTable::~cFieldTable() = default;

// The old handlers are destroyed first, so a handler pointer fetched before this call must not be
// used after it. The outcome is nine handlers or, on an exception, none.
void cFieldTable::BuildHandlers()
{
    for (auto& handler : handlers_)
        handler.reset();
    try {
        const eng::SessionNumber sn = store_.GetSession().GetSessionNumber();
        auto restricted = [&](int32_t column) {
            const uint16_t kind = kLockingKinds[size_t(column)];
            // Kind 0 ends the test before the engine is asked. kType, kFormat, kProgram and
            // kDisplay all carry kind 1, so the same restriction locks the four of them.
            return kind && eng::EngHasItems(sn, kind, eng::hasitems::kFieldRestrictions) != 0;
        };
        // Calls build only for a column that is not restricted. The lambdas given to it capture by
        // reference, which holds because build runs before make returns.
        auto make = [&](int32_t column, auto build) {
            if (restricted(column))
                handlers_[size_t(column)] = std::make_unique<cLockedPropertyHandler>(
                    *this, store_, kLockingKinds[size_t(column)], column);
            else
                handlers_[size_t(column)] = build();
        };
        handlers_[kName] = std::make_unique<cFieldNameHandler>(*this, store_, false);
        make(kType, [&] { return std::make_unique<cFieldNameHandler>(*this, store_, true); });
        make(kFormat, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldFormatPropertyDlg, eFieldProperty::kFormat>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.FormatText(f); }));
        });
        make(kMarked, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldMarkedTextDlg, eFieldProperty::kMarked>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.MarkedText(f); }));
        });
        make(kChoice, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldChoiceDlg, eFieldProperty::kChoice>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.ChoiceText(f); }));
        });
        make(kPattern, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldPatternDlg, eFieldProperty::kPattern>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.PatternText(f); }));
        });
        // FindEntry's result is used directly here and in the next two columns, so the id must be
        // that of a field in the store. The table's GetCellText takes it from the entries
        // themselves.
        make(kLong, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldTextDlg, eFieldProperty::kLong>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.FindEntry(f)->Text(eFieldText::kLong); }));
        });
        make(kProgram, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldFormulaDlg, eFieldProperty::kProgram>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.FindEntry(f)->Text(eFieldText::kProgram); }));
        });
        make(kDisplay, [&] {
            return std::make_unique<cDialogPropertyHandler<cFieldDisplayTextDlg, eFieldProperty::kDisplay>>(
                *this, store_, CellTextOf([](cPendingFieldStore& s, eng::FieldId f) { return s.FindEntry(f)->Text(eFieldText::kDisplay); }));
        });
    } catch (...) {
        for (auto& handler : handlers_)
            handler.reset();
        throw;
    }
}

cFieldPropertyHandler* cFieldTable::GetHandler(int32_t columnId) const
{
    return columnId >= 0 && columnId < kColumnCount ? handlers_[size_t(columnId)].get() : nullptr;
}

eng::FieldId cFieldTable::FieldIdOfRow(int32_t row)
{
    // 0 stands for no field; the callers test for it, so a row past the end gives an empty cell
    // and opens no dialog.
    return row >= 0 && size_t(row) < store_.Entries().size() ? store_.Entries()[size_t(row)]->fieldId : 0;
}

cString cFieldTable::CellText(const cString& text)
{
    std::string shown = text.Bytes().substr(0, kCellLimit);
    // Both characters are overwritten in place, so the length stays the same: ab, CR, LF, cd
    // becomes ab, two blanks, cd, six characters before and after.
    for (size_t at = shown.find('\r'); at != std::string::npos; at = shown.find('\r', at)) {
        shown[at] = ' ';
        // The cut may have fallen right behind a CR at position 254, and then there is no
        // following character to blank.
        if (at + 1 < shown.size())
            shown[at + 1] = ' ';
    }
    return cString(shown);
}

void cFieldTable::GetCellText(int32_t row, int32_t columnId, cString& text)
{
    const eng::FieldId field = FieldIdOfRow(row);
    cFieldPropertyHandler* handler = GetHandler(columnId);
    text = field && handler ? CellText(handler->GetCellText(field)) : cString();
}

bool cFieldTable::CurrentCellAt(cPoint point)
{
    int32_t row = 0;
    int32_t column = 0;
    // CellAtPoint answers 0 when it found a cell. The table's current cell is set along with the
    // grid's because CanDoubleClickCell reads it back from the table.
    if (GetGrid()->CellAtPoint(point, row, column) != 0)
        return false;
    SetCurrentCell(row, column);
    GetGrid()->SetCurrentCell(row, column);
    return true;
}

uint16_t cFieldTable::CanClickCell(cPoint point, uint16_t)
{
    CurrentCellAt(point);
    return kClickTaken;
}

uint16_t cFieldTable::CanDoubleClickCell(cPoint point, uint16_t)
{
    if (CurrentCellAt(point))
        EditCell(GetCurrentRow(), GetCurrentColumnId());
    return kClickTaken;
}

uint16_t cFieldTable::CanEnterCell(int32_t row, int32_t column)
{
    int32_t id = 0;
    // The grid passes a column position, while EditCell and the handlers go by id, so the position
    // is translated first.
    if (GetColumns().IdAt(column, id) == 0)
        EditCell(row, id);
    return kClickTaken;
}

void cFieldTable::EditCell(int32_t row, int32_t columnId)
{
    const eng::FieldId field = FieldIdOfRow(row);
    cFieldPropertyHandler* handler = GetHandler(columnId);
    if (!field || !handler)
        return;
    uint16_t changed = 0;
    try {
        changed = handler->Edit(field);
    } catch (const cException& failure) {
        ReportException(failure);
        changed = 0;
    }
    // A locked handler's Edit may have built the handlers again.
    handler = GetHandler(columnId);
    if (changed)
        handler->NoteChanged(changed);
    // The column is repainted even without a change: a locked handler may have been replaced
    // meanwhile, and the cells then show the real texts.
    if (!handler->IsChanged())
        return RepaintColumnById(columnId);
    try {
        ApplyColumn(columnId);
    } catch (const cException& failure) {
        // The reload comes before the report, so the store matches the engine again by the time
        // the message is shown.
        try {
            handler->Reload();
        } catch (const cException&) {
            ReportException(failure);
            // The notice is optional. Nothing is repainted after it, since the cells would be
            // drawn from values that could not be read back.
            if (broken_)
                broken_();
            return;
        }
        ReportException(failure);
    }
    RepaintColumnById(columnId);
    // Also reached after a failed apply with a good reload, as the values read back may differ
    // from what these columns show.
    for (int32_t dependent : handler->GetDependentColumns())
        RepaintColumnById(dependent);
}

void cFieldTable::ApplyColumn(int32_t columnId)
{
    GetHandler(columnId)->Apply();
}

void cFieldTable::RepaintColumnById(int32_t columnId)
{
    const int32_t index = GetColumns().IndexOfId(columnId);
    if (index < 0)
        return;
    for (int32_t row = 0; row < GetRowCount(); ++row)
        RepaintCell(row, index);
}

void cFieldTable::SyncRows()
{
    // Only the count is matched: 12 entries against 10 rows add 2. Which field a row shows is
    // looked up by FieldIdOfRow, so the refresh is needed even when the count is unchanged.
    const int32_t rows = int32_t(store_.Entries().size());
    if (rows > GetRowCount())
        AddRows(rows - GetRowCount());
    else if (rows < GetRowCount())
        RemoveRows(GetRowCount() - rows);
    RefreshAll();
}

// ---- Printing -------------------------------------------------------------------

cTableView* cFieldTablePrintPane::CreateTableView(uint16_t, uint16_t)
{
    auto info = std::make_unique<cTableViewInfo>(cFont());
    info->CopyFrom(shown_.GetViewInfo());
    // The columns must be in the info before the table is constructed, or WithColumns would make
    // default ones of width 96.
    info->AssignColumnList(shown_.GetColumns());
    return new cFieldTable(this, GetBounds(), shown_.GetStore(), std::move(info));
}
