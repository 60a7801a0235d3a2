// The database's five-column text table: cTextTable holds its rows and
// converts them from and to the stored block (every cell row after row,
// each a zero-terminated text, nothing else); cTextTableDlg (template
// 31260) edits it in a table control with in-cell editing and rows to
// insert, delete and append, and refuses a table whose block would reach
// the limit.
#pragma once

#include "controls/TableView.h"
#include "structure/StructureDialog.h"
#include "platform/kssclutl/String.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class cEngineDatabase;

class cTextTable {
public:
    static constexpr int32_t kColumns = 5;
    // A block this large or larger is not stored.
    static constexpr size_t kSizeLimit = 65000;
    using Row = std::array<cString, kColumns>;

    // The rows of a block; a block that ends inside a row leaves the rest
    // of that row empty, a last text without its terminator ends at the
    // block's end, and no block gives one empty row.
    void Parse(std::span<const uint8_t> block);
    std::vector<uint8_t> Serialize() const;
    size_t Size() const { return size_; }

    int32_t RowCount() const { return int32_t(rows_.size()); }
    const cString& Cell(int32_t row, int32_t column) const { return rows_[size_t(row)][size_t(column)]; }
    void SetCell(int32_t row, int32_t column, const cString& text);
    // The last row deleted leaves one empty row.
    void DeleteRow(int32_t row);
    void InsertEmptyRow(int32_t index);

    void Load(cEngineDatabase& db);
    void Save(cEngineDatabase& db) const;

private:
    std::vector<Row> rows_;
    size_t size_ = 0;
};

// The table control over a text table: column ids 1 to 5 are its columns.
class cTextTableView : public cTableView {
public:
    // The longest text a cell takes.
    static constexpr int32_t kCellLimit = 240;

    cTextTableView(cView* enclosure, const cRect& frame, cTextTable& table, std::unique_ptr<cTableViewInfo> info);
    KS_CLASS_IDENTITY(cTextTableView, cTableView)

    void GetCellText(int32_t row, int32_t columnId, cString& text) override;
    void SetCellText(int32_t row, int32_t columnId, const cString& text) override;
    void OnEditBegun(cFieldEditBase& edit) override;

private:
    cTextTable& table_;
};

class cTextTableDlg : public cStructureDialog {
public:
    enum : uint16_t { kCmdInsertRow = 100, kCmdDeleteRow = 101, kCmdAppendRow = 102 };

    cTextTableDlg(cWindow* owner, cEngineDatabase& db);
    KS_CLASS_IDENTITY(cTextTableDlg, cStructureDialog)

    // Loads the table, runs the dialog and saves the table after OK; 1
    // after OK.
    uint16_t Run() override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    cTextTable& GetTable() { return table_; }
    cTextTableView* GetView() const { return view_; }

private:
    void EndCellEdit();
    // At OK: refused when the table's block would reach the limit.
    bool Accept() override;

    cEngineDatabase& db_;
    cTextTable table_;
    cTextTableView* view_ = nullptr;  // owned by the dialog's window
};
