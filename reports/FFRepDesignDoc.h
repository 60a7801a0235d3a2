// cFFRepDesignDoc: the mode document in which a free-form report is laid
// out. It is the layout designer (cDesignDoc: tools, selection, fonts,
// rulers, grid, clipboard, undo) over the report definition's layout list,
// with the page divided into the report's parts, drawn as bands by its
// surface (cFFRepPanorama). Report fields are display fields of a field
// class (database field, derived column, summary field) that carry a report
// column number; this document keeps those numbers valid and unique as
// fields come in (new, duplicated, pasted) and asks before a derived column
// that something still refers to is deleted.
//
// The free-form report manager (cFFRepMgrDoc) makes it, attaches its
// definition (AttachDefinition) and saves it: the document edits the
// definition's layout list and part list in place and never writes them;
// it marks itself modified, and the manager asks that flag.
//
// Undo: every change of the layout is recorded for the objects (the base's
// record) and for the parts (cFFDesignUndo) at once, so one undo brings
// back both as they stood together, and a second brings the change back.
//
// Invariants:
//   1. The edited list is the definition's layout list; the surface's parts
//      are the definition's part list.
//   2. No two database fields or derived columns of different identity share
//      a column number after CheckFields; a derived column gets a number of
//      its own when duplicated or pasted.
//   3. The labels-in-step flag is 0 from a change of column numbers (or a
//      confirmed deletion of a referenced derived column) until the group
//      part labels are rebuilt.
#pragma once

#include "documents/Constants.h"
#include "layout/DesignDoc.h"
#include "reports/FFDesignUndo.h"
#include "reports/ReportField.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class cDisplayField;
class cEngineDatabase;
class cFFPartList;
class cFFRepPanorama;
class cFFLayoutColumns;
class cFieldCollection;
class cSavedFFReport;


// The report designer's own commands.
enum : uint16_t {
    kCmdReportParts = 0x3905,
    kCmdReportOptions = 0x3906,
    kCmdShowPartLabels = 0x2207,
    kCmdShowColumnNumbers = 0x2208,
    kCmdFieldProperties = 0x2C19,
    kCmdFormatOther = 0x2C1F,
    kCmdFormatNumber = 0x2C20,
    kCmdFormatMoney = 0x2C21,
    kCmdFormatDate = 0x2C22,
    kCmdFormatTime = 0x2C23,
    kCmdFormatPicture = 0x2C24,
    kCmdFormatDerived = 0x2C25,
    kCmdFormatSummary = 0x2C26,
};

// The report fields of a layout, deep, in layout order, beside what the
// dialogs' column owner (cFFLayoutColumns) answers about their numbers.
class cReportColumns {
public:
    explicit cReportColumns(const cGraphicList& layout);
    ~cReportColumns();

    // The database fields and derived columns take 10, 20, 30, ... in
    // layout order.
    void Renumber();
    // The first database field of the field id, or none.
    cDisplayField* FindDatabaseField(uint16_t fieldId) const;
    bool HasSummaryOf(uint16_t number) const;
    std::vector<cDisplayField*> Fields() const;

private:
    std::unique_ptr<cFieldCollection> fields_;
};

class cFFRepDesignDoc : public cDesignDoc {
public:
    cFFRepDesignDoc(cMeridianDoc* manager, cEngineSession* session);
    ~cFFRepDesignDoc() override;

    KS_CLASS_IDENTITY(cFFRepDesignDoc, cDesignDoc)

    // ---- The manager's hand-over ----------------------------------------------

    // The definition's layout, parts and settings become the ones designed;
    // the undo record starts again from them.
    virtual void AttachDefinition(cSavedFFReport& report);
    // The designer lets go of the definition while its content is replaced
    // (a read that may fail half-way shows its message meanwhile).
    virtual void DetachDefinition();
    cSavedFFReport* GetDefinition() const { return report_; }
    cFFPartList* GetParts() const;
    const cRect& GetPageRect() const { return pageRect_; }
    void SetPageRect(const cRect& rect);

    // ---- The document -------------------------------------------------------------

    // The definition comes from the manager: nothing to open.
    uint16_t OpenDocument() override { return 1; }
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    // The manager asks and saves.
    uint16_t QuerySaveChanges(uint16_t) override { return 1; }
    uint16_t SaveLayout() override;
    uint16_t SaveLayoutAs() override;
    void GetNameString(cString& name) const override;
    cPrinterInfo* GetPrinterInfo() const override;
    uint16_t IsFormDesigner() override { return 0; }
    uint32_t GetHelpContext() override { return kHelpContext; }
    uint16_t GetToolBarSet() override { return kToolBarSet; }
    // The column designer has this table too.
    uint16_t GetAcceleratorId() override { return kAcceleratorsReportDesign; }
    // A database field's name, after its column number and ": " while
    // column numbers are shown.
    // A summary field: its operation's name, then the summed field's name
    // or "#" and the summed column's number.
    uint16_t GetDisplayFieldInfoText(eng::FieldId field, cDisplayField* displayField, cString& text) override;
    // The report's own menus (its parts and options, the field commands)
    // beside the designer's.
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    // The base's, then the sort button and the font and style boxes on.
    void UpdateToolBar(cAppToolDirector* toolBar) override;
    // The rectangle cut to the bottom of the parts: below them lies no
    // part an object could belong to.
    cRect GetSurfaceRect(const cRect& extent) const;

    // ---- Changes --------------------------------------------------------------------

    // Recorded for the objects and the parts together.
    void LayoutChanged() override;
    void SelectionChanged() override;
    // After the derived column delete check.
    void DeleteSelection() override;
    // By the field's class, through the report's field tools.
    bool ChangeField(cGraphicObject& field) override;
    // Asks before a selected derived column that a saved column, a group part
    // or a summary refers to goes; false when the user keeps it.
    bool MayDeleteSelection();
    // Gives the fields that came into the layout valid and consistent
    // column numbers; buttons, fields of another database (check origin)
    // and fields of no field go, with one message. Answers how many went.
    int32_t CheckFields(const std::vector<cGraphicObject*>& objects, bool checkOrigin);
    // Copies of the selection 10 right and down, each derived column with
    // a number of its own.
    void DuplicateSelection();
    // The clipboard's objects, checked as the dialogs' new fields are;
    // copied from a report, each goes into the part of the kind it came
    // from (a header or footer this report lacks is added for it).
    void PasteFromClipboard();
    // The format dialog of the first selected field the format command is
    // for; after OK the other selected fields of its type take its format.
    void FormatSelectedFields(uint16_t command);
    // The field type whose format the field takes.
    uint16_t FormatType(cDisplayField& field) const;
    // The format dialog of the field's type (the picture format dialog for
    // a picture); 2 after OK.
    uint16_t RunFormatDialog(cEngineDatabase& database, cDisplayField& field);
    // Shows the selection; while the part labels are out of step, the
    // group parts are labelled again first and the labels are in step.
    void ScrollToSelection();
    // The dialog of each selected field by its class (field, derived
    // column, summary); after OK in the last the change is recorded.
    void EditSelectedFields();
    // The parts dialog on the report's parts.
    void RunPartsDialog();
    // The part dialog on an existing part; true after OK.
    bool EditPart(int32_t index);
    // The parts as they are become the undo record's base (after a change
    // the record cannot undo, a parts dialog say).
    void StartUndo();

    // ---- Column numbers, for the field dialogs --------------------------------------

    // What the report dialogs ask of the layout; none before a definition
    // is attached.
    std::unique_ptr<cFFLayoutColumns> GetColumnOwner() const;

    // The result type of each derived column, by number, as a report run
    // of the report as it stands finds them; none when it cannot begin.
    std::map<uint16_t, uint16_t> DerivedResultTypes() const;
    bool IsColumnNumberTaken(uint16_t number) const;
    uint16_t NextColumnNumber() const;
    // The column of the first database field of the field id; 0 for none.
    uint16_t FindDataFieldColumn(uint16_t fieldId) const;
    cDisplayField* FindColumnField(uint16_t number) const;
    bool HasSummaryOf(cDisplayField& field) const;
    // The column owner's renumbering; the group part labels are then out
    // of step.
    void RenumberColumn(uint16_t fieldId, uint16_t oldNumber, uint16_t newNumber);

    bool GetShowColumnNumbers() const { return showColumnNumbers_; }
    bool GetLabelsInStep() const { return labelsInStep_; }
    void SetLabelsInStep(bool inStep) { labelsInStep_ = inStep; }
    cFFRepPanorama* GetReportSurface() const;

    // Shared by every free-form designer.
    static bool GetPartLabelsShown();
    static void SetPartLabelsShown(bool shown);

    static constexpr uint32_t kHelpContext = 10000;
    static constexpr uint16_t kToolBarSet = 500;

protected:
    std::unique_ptr<cGraphicList> ReleaseLayout() override;
    void AdoptLayout(std::unique_ptr<cGraphicList> list) override;
    void Undo() override;
    cDesignPanorama* MakeSurface(cWindow& window, const cRect& frame) override;
    std::unique_ptr<cGraphicTool> MakeTool(uint16_t command) override;
    // The report's parts beside the copied objects.
    std::map<uint16_t, std::vector<uint8_t>> CopyFormats(cClipboard& clipboard) const override;

private:
    // Moves the pasted objects from the bands of the parts they were copied
    // from into the bands of this report's parts of the same kinds.
    void PlaceInParts(cGraphicList& pasted, cClipboard& clipboard);
    // What a summary field shows in the designer.
    cString SummaryText(cEngineDatabase& database, const cDisplayField& field) const;
    // The manager's answer to a command it handles.
    uint16_t PassToManager(uint16_t command, cObject* source, uint32_t value);
    void Redraw() override;
    void Warn(uint16_t text);

    cSavedFFReport* report_ = nullptr;
    cRect pageRect_;
    cFFDesignUndo partsUndo_;
    bool labelsInStep_ = true;
    bool showColumnNumbers_ = false;
};
