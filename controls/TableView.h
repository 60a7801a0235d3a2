// cTableView: the table (grid) control. A multi-panorama of four panes (a
// corner at the top left, the column header along the top, the row markers
// down the left and the cell grid filling the rest) that shows a number of
// rows and the columns of its view info. It holds no cell data: the view
// that derives from it supplies and takes cell texts (GetCellText,
// SetCellText) and decides clicks, moves and edits through hooks that
// answer 0 to let the table go on; any other answer stops the operation
// and is handed back unchanged.
//
// Operations answer 16-bit status codes and never throw (TableColumns.h
// lists the codes). Building the table and its panes is the exception: a
// failure there is passed on, and the owner discards the table.
//
// Layout undo: every change the user makes (a column dragged to a new
// place or width, a new font) first saves the layout in the layout holder;
// ApplyViewInfo puts it back once.
//
//   holder empty --MoveColumn/SetColumnWidth--> columns saved
//   holder empty --LayoutColumns(font)-------> fonts saved
//   (saved) --ApplyViewInfo / ClearLayoutChanged / SetViewInfo--> holder empty
#pragma once

#include "controls/TableViewInfo.h"
#include "platform/ksscl/Panorama.h"

#include <cstdint>
#include <memory>
#include <vector>

class cCellEditor;
class cColumnHeaderPane;
class cMarkerPane;
class cTableCornerPane;
class cTableGrid;
class cFieldEditBase;

// The layout before the last change the user made (its one level of undo).
class cTableLayoutUndo {
public:
    enum class Kind : uint8_t { None, Columns, Fonts };

    void SaveColumns(const cTableColumnList& columns);
    void SaveFonts(const cTableViewInfo& info);
    void Clear();
    bool IsChanged() const { return kind_ != Kind::None; }
    Kind GetKind() const { return kind_; }
    const cTableViewInfo* GetSaved() const { return saved_.get(); }

private:
    std::unique_ptr<cTableViewInfo> saved_;
    Kind kind_ = Kind::None;
};

class cTableView : public cMultiPanorama {
public:
    // Flag bits.
    enum : uint16_t { kPrinting = 0x0001, kShowMarkers = 0x0002 };
    static constexpr int32_t kMarkerWidth = 15;
    static constexpr int16_t kCellMargin = 4;

    // Takes the view info; the panes come with CreatePanes.
    cTableView(cView* enclosure, const cRect& frame, int32_t rows, std::unique_ptr<cTableViewInfo> info,
               uint16_t flags = kShowMarkers);
    ~cTableView() override;

    KS_CLASS_IDENTITY(cTableView, cMultiPanorama)

    // ---- Building ---------------------------------------------------------
    // Grid, marker, header and corner (marker and corner only when the
    // flags show markers), then the fonts and sizes. Throws on failure.
    virtual void CreatePanes();

    // ---- The owner's side ---------------------------------------------------
    virtual void GetCellText(int32_t row, int32_t columnId, cString& text);
    virtual void SetCellText(int32_t row, int32_t columnId, const cString& text);
    // A yes/no question the table itself never asks; owners answer it.
    virtual uint16_t QueryPredicate() { return 1; }
    // The hooks: 0 lets the table go on.
    virtual uint16_t CanClickCell(cPoint, uint16_t) { return 0; }
    virtual uint16_t CanDoubleClickCell(cPoint, uint16_t) { return 0; }
    virtual uint16_t CanLeaveCell(int32_t, int32_t) { return 0; }
    virtual uint16_t CanEnterCell(int32_t, int32_t) { return 0; }
    virtual uint16_t CanEndEdit(int32_t, int32_t) { return 0; }
    virtual uint16_t CanAcceptEdit(int32_t, int32_t) { return 0; }
    // Whether a cell of the column takes the character typed into it.
    virtual bool CellTakes(int32_t, char) { return true; }
    // The editor that opens over a cell of the column (a child of the grid).
    virtual std::unique_ptr<cCellEditor> NewEditField(cTableGrid& grid, const cRect& frame, int32_t columnId,
                                                         int32_t maxHeight);
    // A pane that edits a cell of the column in place of the text editor (a
    // picture, say; a child of the grid): none for the text editor. The
    // owner takes the pane's value through CanAcceptEdit.
    virtual std::unique_ptr<cView> NewEditPane(cTableGrid&, const cRect&, int32_t) { return nullptr; }
    virtual void OnLayoutChanged() {}
    virtual void OnEditBegun(cFieldEditBase&) {}
    virtual void OnColumnResizeBegin(int32_t, int32_t) {}
    virtual void OnColumnResizeTrack(int32_t, int32_t) {}
    virtual void OnColumnResized(int32_t column, int32_t x);
    virtual void OnColumnMoveBegin(int32_t, cPoint) {}
    virtual void OnColumnMoveTrack(int32_t, cPoint) {}
    virtual void OnColumnMoved(int32_t column, cPoint point);

    // ---- Rows and the current cell ----------------------------------------
    int32_t GetRowCount() const { return rows_; }
    virtual uint16_t AddRows(int32_t count);
    // At most down to no rows.
    virtual uint16_t RemoveRows(int32_t count);
    virtual uint16_t DeleteRow(int32_t row);
    void GetCurrentCell(int32_t& row, int32_t& column) const;
    int32_t GetCurrentRow() const { return currentRow_; }
    int32_t GetCurrentColumn() const { return currentColumn_; }
    int32_t GetCurrentColumnId() const;
    // Records the cell as current and moves the marker's arrow; the grid's
    // own current cell is not touched.
    virtual uint16_t SetCurrentCell(int32_t row, int32_t column);
    virtual uint16_t GoToCell(int32_t row, int32_t column);
    virtual uint16_t GoToRow(int32_t row);
    virtual uint16_t MoveToCell(int32_t row, int32_t column);
    virtual uint16_t MoveToCellById(int32_t row, int32_t columnId);
    // 0 begins editing, 1 accepts the edit, 2 drops it and moves there.
    virtual uint16_t CellActionById(int32_t row, int32_t columnId, uint16_t action);
    virtual uint16_t NextColumn();
    virtual uint16_t PreviousColumn();
    uint16_t ColumnIdAtPoint(cPoint point, int32_t& id) const;

    // ---- Layout -----------------------------------------------------------
    cTableViewInfo& GetViewInfo() const { return *info_; }
    cTableColumnList& GetColumns() const { return *info_->GetColumnList(); }
    const cTableLayoutUndo& GetLayoutHolder() const { return layout_; }
    virtual void SetColumnList(std::unique_ptr<cTableColumnList> list);
    void SetViewInfo(std::unique_ptr<cTableViewInfo> info);
    virtual uint16_t AutoSizeColumns();
    // Mode 1 every width w, 2 every width times the factor, 3 every width
    // its title's plus 20 but at least w; others answer 1.
    virtual uint16_t SetColumnWidths(uint16_t mode, int32_t width, double factor);
    virtual uint16_t SetColumnWidth(int32_t column, int32_t width);
    virtual uint16_t MoveColumn(int32_t to, int32_t from);
    // With a font the fonts and colour are saved for undo first; rescaling
    // scales the widths by the change of the cell font's height.
    void LayoutColumns(const cFont* font, uint32_t color, bool rescale);
    virtual void ResetView(const cFont* font, const uint32_t* color);
    void SetRowHeight(int16_t height);
    // Undoes the last layout change, once.
    void ApplyViewInfo();
    virtual void ClearLayoutChanged() { layout_.Clear(); }
    // Each column's id (u16), left (u32), width (u16) and zero-ended title,
    // then 0xFFFF.
    std::vector<uint8_t> WriteColumnDescriptions() const;

    // ---- Panes and geometry ---------------------------------------------------
    cTableGrid* GetGrid() const { return grid_; }
    cColumnHeaderPane* GetHeader() const { return header_; }
    cMarkerPane* GetMarker() const { return marker_; }
    cTableCornerPane* GetCorner() const { return corner_; }
    int16_t GetRowHeight() const { return rowHeight_; }
    int16_t GetHeaderHeight() const { return headerHeight_; }
    int32_t GetMarkerWidth() const { return marker_ ? markerWidth_ : 0; }
    // A marker column wider than the arrow's, for tables that name their rows.
    void SetMarkerWidth(int32_t width) { markerWidth_ = width; }
    uint16_t GetFlags() const { return flags_; }
    bool IsPrinting() const { return flags_ & kPrinting; }
    void SetPrinting() { flags_ |= kPrinting; }
    void ClearPrinting() { flags_ &= uint16_t(~kPrinting); }
    bool ResizingAllowed() const { return resizingAllowed_; }
    void SetResizingAllowed(bool allowed) { resizingAllowed_ = allowed; }
    bool MovingAllowed() const { return movingAllowed_; }
    void SetMovingAllowed(bool allowed) { movingAllowed_ = allowed; }
    void SizePanes();
    void RefreshAll();
    void InvalidatePanes();
    void ScrollHeaderTo(int32_t x);
    void ScrollMarkerTo(int32_t y);
    uint16_t RepaintCell(int32_t row, int32_t column);
    uint16_t RepaintRow(int32_t row);
    uint16_t RepaintColumn(int32_t column);
    // The panes paint what is pending now.
    void UpdatePanes();

    void Draw(cPort& port, const cRect& area) override;
    void ArrangePanes(const cRect& oldBounds) override;

protected:
    virtual cTableGrid* CreateGridPane();
    virtual cColumnHeaderPane* CreateHeaderPane();
    virtual cMarkerPane* CreateMarkerPane();
    virtual cTableCornerPane* CreateCornerPane();

private:
    void InstallColumns(cTableColumnList& list);
    int16_t CellFontHeight() const;
    int32_t TitleWidth(const cTableColumn& column) const;
    void RestoreCurrentCellView();

    std::unique_ptr<cTableViewInfo> info_;
    cTableLayoutUndo layout_;
    cTableGrid* grid_ = nullptr;
    cMarkerPane* marker_ = nullptr;
    cColumnHeaderPane* header_ = nullptr;
    cTableCornerPane* corner_ = nullptr;
    int32_t rows_;
    int32_t currentRow_ = 0;
    int32_t currentColumn_ = 0;
    int32_t markerWidth_ = kMarkerWidth;
    int16_t rowHeight_ = 20;
    int16_t headerHeight_ = 20;
    uint16_t flags_;
    bool resizingAllowed_ = true;
    bool movingAllowed_ = true;
};
