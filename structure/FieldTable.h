// cFieldTable: the structure editor's table of fields, one row per entry of
// the pending field store and one column per property (column ids 0 to 8:
// name, type, format, validation, index, template, help, formula, display).
// The table never edits text in its cells: a double-click or Enter on a cell
// asks the column's handler to open the property's dialog for the row's
// field, and after a change the handler applies the property to the engine
// at once and the columns that show it are repainted.
//
// EditCell, the one way a property changes:
//   1. the handler's Edit runs the dialog; a failure is reported and counts
//      as no change;
//   2. a change is applied (the handler writes the property of every field
//      in one design transaction);
//   3. a failed apply is reported and the property is read back from the
//      engine, so the table shows what the engine holds; when even that
//      fails the store cannot be trusted, the table says so through its
//      broken notice (the editor closes with a message) and the program
//      goes on;
//   4. the column and its dependents are repainted.
//
// A column whose property the engine restricts for the user gets a locked
// handler: its cells show a fixed text and a double-click asks the session
// whether the property may be changed; when it may, the handlers are built
// again and the column's real handler opens the dialog.
#pragma once

#include "controls/TablePrintPane.h"
#include "controls/TableView.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cFieldTable;
class cPendingFieldStore;

class cFieldPropertyHandler : public cObject {
public:
    cFieldPropertyHandler(cFieldTable& table, cPendingFieldStore& store) : table_(table), store_(store) {}
    KS_CLASS_IDENTITY(cFieldPropertyHandler, cObject)

    virtual cString GetCellText(eng::FieldId field) = 0;
    // Nonzero when the user changed the property.
    virtual uint16_t Edit(eng::FieldId field) = 0;
    // The other columns whose texts follow this one.
    virtual std::vector<int32_t> GetDependentColumns() const { return {}; }
    // The property's pending values read again from the engine.
    virtual void Reload() {}
    // Writes a pending change to the engine; 0 when done (or nothing was to
    // be done), else the engine's status, and the change stays pending.
    eng::Status Apply();
    bool IsChanged() const { return changed_ != 0; }
    void NoteChanged(uint16_t changed) { changed_ |= changed; }

protected:
    virtual eng::Status ApplyChange() { return 0; }
    cFieldTable& Table() const { return table_; }
    cPendingFieldStore& Store() const { return store_; }

private:
    cFieldTable& table_;
    cPendingFieldStore& store_;
    uint16_t changed_ = 0;
};

class cFieldTable : public cTableView {
public:
    static constexpr int32_t kColumnCount = 9;
    enum : int32_t {
        kName, kType, kFormat, kMarked, kChoice, kPattern, kLong, kProgram, kDisplay
    };

    // The columns are made from their titles when the view info has none.
    cFieldTable(cView* enclosure, const cRect& frame, cPendingFieldStore& store, std::unique_ptr<cTableViewInfo> info);
    ~cFieldTable() override;

    KS_CLASS_IDENTITY(cFieldTable, cTableView)

    // (Re)creates the nine handlers, locked ones for the properties the
    // engine restricts.
    void BuildHandlers();
    cFieldPropertyHandler* GetHandler(int32_t columnId) const;
    cPendingFieldStore& GetStore() const { return store_; }
    // Opens the property of the column (an id, not a position) for the row.
    void EditCell(int32_t row, int32_t columnId);
    eng::FieldId FieldIdOfRow(int32_t row);
    void RepaintColumnById(int32_t columnId);
    // The rows follow the store again (after fields were added or removed).
    void SyncRows();
    // What the table does when the store could not be read back.
    void SetBrokenNotice(std::function<void()> notice) { broken_ = std::move(notice); }

    void GetCellText(int32_t row, int32_t columnId, cString& text) override;
    void SetCellText(int32_t, int32_t, const cString&) override {}
    uint16_t CanClickCell(cPoint point, uint16_t flags) override;
    uint16_t CanDoubleClickCell(cPoint point, uint16_t flags) override;
    uint16_t CanEnterCell(int32_t row, int32_t column) override;

    // The text a cell shows: cut at 255 characters, each line end (CR and
    // the character after it) shown as two blanks.
    static cString CellText(const cString& text);

private:
    bool CurrentCellAt(cPoint point);
    void ApplyColumn(int32_t columnId);

    cPendingFieldStore& store_;
    std::array<std::unique_ptr<cFieldPropertyHandler>, kColumnCount> handlers_;
    std::function<void()> broken_;
};

// Prints the field table: a copy of the screen table (its fonts, colours
// and columns as they are) over the same store, laid out on pages.
class cFieldTablePrintPane : public cTablePrintPane {
public:
    cFieldTablePrintPane(cView* enclosure, const cRect& frame, cFieldTable& shown)
        : cTablePrintPane(enclosure, frame), shown_(shown)
    {
    }
    KS_CLASS_IDENTITY(cFieldTablePrintPane, cTablePrintPane)

protected:
    cTableView* CreateTableView(uint16_t word1, uint16_t word2) override;

private:
    cFieldTable& shown_;
};
