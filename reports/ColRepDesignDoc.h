// cColRepDesignDoc: the columnar report's designer. It is the free-form
// designer (whose layout pane it keeps, hidden, beneath) showing the grid of
// the report's columns (cColRepGrid) over the definition's column list: a
// property is edited through its column dialog, columns are added and
// removed through the column list dialogs, and a column dragged in the grid
// takes its place in the list. The grid follows the list the manager's
// definition holds at every hand-over (new, read, request).
//
// The columnar report design document's rules over its column list: the
// check that a report can run (CheckColumns), the sort records that the
// free-form run-time takes from the columns (BuildSavedColumns), and the
// column order taken from the design grid.
//
// CheckColumns, the first failing rule naming a column by its number:
//   1. from the last column back, the column where more than one has K: 2121
//   2. walking the columns in order until both S (the first with a
//      sub-summary) and V (the first visible sorted column that breaks, CS
//      clear) are found, each column reached: wider than the printable
//      width and not automatic 2102; its field gone 2103; a picture of
//      automatic width 2104; an invisible sorted column before V is I
//   3. with S found (naming where the walk stopped), an unfound index
//      counting as after every found one: no V and no I 2105; I not after S
//      and S not after V 2106; S not after V 2107
//   4. a summary report with no summary at all: 2108
//   5. from the second column on, the first with K: 2109
//   6. no visible column: 2110, naming the first column
// An empty list fails rule 4 or 6 and names no column.
#pragma once

#include "reports/ColRepGrid.h"
#include "reports/ColumnList.h"
#include "reports/FFRepDesignDoc.h"
#include "reports/FFReportRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class cColTextMeasurer;
class cMenuManager;
class cColumnList;
class cSavedColReport;
class cSavedFFReport;
class cWindow;

namespace colrep {
inline constexpr int16_t kTextGroup = 7004;
inline constexpr uint16_t kTwoKeywordColumns = 2121;
inline constexpr uint16_t kWiderThanPage = 2102;
inline constexpr uint16_t kFieldGone = 2103;
inline constexpr uint16_t kAutomaticPicture = 2104;
inline constexpr uint16_t kNoBreakColumn = 2105;
inline constexpr uint16_t kBreakColumnHidden = 2106;
inline constexpr uint16_t kBreakColumnAfter = 2107;
inline constexpr uint16_t kNoSummaries = 2108;
inline constexpr uint16_t kKeywordNotFirst = 2109;
inline constexpr uint16_t kNoVisibleColumn = 2110;
}  // namespace colrep

struct cColumnCheck {
    uint16_t message = 0;  // 0: the report can run
    std::optional<int16_t> columnNumber;

    bool Passed() const { return message == 0; }
    bool operator==(const cColumnCheck&) const = default;
};

// The columns in the list's order against the printable width in pixels.
cColumnCheck CheckColumnRules(const cColumnList& list, int32_t printableWidth);
// The rules, a failure told in a warning box; true when the report can run.
bool CheckColumns(cWindow* parent, const cColumnList& list, int32_t printableWidth);

// The conversion keeps the first and the last part (the page header and
// footer) and needs both; a definition stored elsewhere may lack one.
bool HasPageBands(const cSavedColReport& definition);

// The saved sort records of the columns in list order (in place of those
// the list held): by year, by month, by keyword (the first column with K),
// ascending unless descending.
void BuildSavedColumns(const cColumnList& list, cFFSavedColumnList& saved);

// The columns put in the grid's order: the column of each grid id takes
// that position; columns the grid does not show keep theirs after them.
void SyncColumnOrder(cColumnList& list, std::span<const int16_t> gridIds);
// The columns re-sorted by their order keys, equal keys keeping their order.
void SortColumnsByOrderKey(cColumnList& list);

// The report as a free-form report (saving as free-form), before it is
// named: the columns checked first, so that a list the conversion cannot
// read (empty, or no visible column) is refused with its warning instead
// of converted; the sort records built; a kind-22 copy of the definition
// whose layout and parts are the columns converted for editing. None when
// the check or the conversion refuses.
std::unique_ptr<cSavedFFReport> FreeFormCopyOf(cSavedColReport& definition, cColTextMeasurer& measurer,
                                               bool keepAutomaticWidths, cWindow* parent);

// The columnar designer's own commands and menu groups.
enum : uint16_t {
    kCmdSwitchColumnarView = 0x2B0F,
    kCmdSaveAsFreeForm = 0x2B10,
    kCmdAddColumns = 0x2B11,
    kCmdRemoveColumns = 0x2B12,
    kCmdAddDerivedColumn = 0x2B13,
    kGroupColumnarDesign = 0x2B00,
    kGroupColumnEdits = 0x4500,
};

// The commands that edit a property of the current grid column, and the
// property each edits; 0 for another command.
struct cColumnEditCommand {
    uint16_t command;
    int16_t property;
};
inline constexpr cColumnEditCommand kColumnEditCommands[] = {
    {0x2C5A, 0}, {0x2C5B, 1}, {0x2C5D, 2}, {0x2C5E, 3}, {0x2C5C, 4},
    {0x2C5F, 5}, {0x2C60, 6}, {0x2C63, 7}, {0x2C61, 8}, {0x2C62, 9},
};
std::optional<int16_t> PropertyOfCommand(uint16_t command);

// Derived columns a report may have.
inline constexpr int32_t kMostDerivedColumns = 150;
// The first visible column of automatic width never measured (its printed
// width 0), looked for from the last column; none when every such column
// was measured. Saving as free-form asks before it keeps their widths.
const cColumnSpec* FindUnmeasuredColumn(const cColumnList& list);

class cColRepDesignDoc : public cFFRepDesignDoc, public cColRepGridOwner {
public:
    cColRepDesignDoc(cMeridianDoc* manager, cEngineSession* session);
    ~cColRepDesignDoc() override;

    KS_CLASS_IDENTITY(cColRepDesignDoc, cFFRepDesignDoc)

    // The grid shows the definition's column list from now on.
    void AttachDefinition(cSavedFFReport& report) override;
    // The grid lets go of the list too: a read replaces it.
    void DetachDefinition() override;
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;

    void UpdateCommands(cCommandState& target) override;
    cMenuManager* UpdateMenus(cMenuManager* menus) override;

    cColRepGrid* GetGrid() const { return grid_; }
    // The layout view shows the free-form layout the columns were last
    // converted into; the grid view (at the start) the grid.
    bool IsLayoutView() const { return layoutView_; }
    void SwitchView();
    // None before a definition is attached.
    cColumnList* GetColumnList() const;
    // The list takes the grid's column order.
    void SyncGridOrder();
    // The column list dialogs; 1 after OK.
    uint16_t AddColumns();
    uint16_t RemoveColumns();
    // A new derived column through the derived column dialog; 1 after OK.
    uint16_t AddDerivedColumn();
    // A field column's number through the number dialog, a derived
    // column's number and formula through the derived column dialog; 1
    // after OK.
    uint16_t EditColumnNumber(cColumnSpec& column);
    // The field format dialog of the column's type (the picture format
    // dialog for a picture column); the column takes the format on OK only.
    bool EditColumnFormat(cColumnSpec& column);
    // The columnar options page; 1 after OK.
    uint16_t EditOptions();
    // The derived columns compiled again, each taking its value type; an
    // engine's refusal is shown.
    void RefreshDerived();

    // ---- What the grid asks -----------------------------------------------------

    bool EditColumnProperty(int16_t property, cColumnSpec& column) override;
    void ColumnsMoved() override;
    void MarkModified() override;

private:
    // The grid's columns and rows made again from the list.
    void ShowColumns();
    void ShowColumnsOf(cColumnList& list);
    // The add or remove dialog on the list in the grid's order; 1 after OK.
    template <class Dialog>
    uint16_t RunColumnListDialog();

    // Runs the derived column dialog on the column (none: a new one); true
    // after OK with the number and formula written.
    bool RunDerivedDialog(cColumnSpec* column, int16_t& number, cString& formula);
    void ShowCaption();

    cColRepGrid* grid_ = nullptr;
    bool layoutView_ = false;
    // What the grid shows before a definition is attached.
    cColumnList noColumns_;
};
