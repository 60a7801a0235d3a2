// cDesignDoc: the document of form design (mode 2 of a database). It opens
// the database's current form layout into a saved-layout item of its own,
// shows it on a design surface between rulers beside its tool pane, keeps what new objects take
// (the tool, the drawing attributes) and the one-level undo record, and
// answers the designer's commands: the drawing tools, undo and redo,
// select all, stacking, snapping, grouping, locking and duplicating,
// cut, copy, paste (within and between program instances),
// clear, the font dialog, the rulers and grid dialog, the font face, size and styles of the selection, save,
// save as and delete of the layout, and a new layout of the fields. A saved layout becomes the database's
// current form. A new layout is listed under its temporary name at the top
// of the database's layout list until it is saved or given up. Leaving the
// designer asks to save a changed layout, then checks the form's field
// programs and asks whether to stay when they do not check. A text being
// typed is suspended while a question or dialog of these is up and resumed
// when the user declines.
#pragma once

#include "documents/ModeDocument.h"
#include "layout/DesignAlignDialog.h"
#include "layout/DesignUndo.h"
#include "layout/DrawAttributes.h"
#include "layout/GraphicTools.h"
#include "platform/ksscl/Font.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class cClipboard;
class cDesignPanorama;
class cDisplayField;
class cFieldCollection;
class cMeridianStatusBar;
class cDesignToolPane;
class cDesignTask;
class cGraphicList;
class cOwnerDrawItemList;
class cOwnerDrawStrObject;
class cPane;
class cRulerPane;
class cClipboard;

// The attribute selectors, alignment, object properties and the view
// options.
enum : uint16_t {
    kCmdFirstFillPattern = 21530,
    kCmdFirstPenPattern = 21575,
    kCmdFirstFillColour = 21620,
    kCmdFirstPenColour = 21720,
    kCmdFirstPenDash = 21820,
    kCmdFirstPenWidth = 21830,
    kCmdPastPenWidth = 21870,
    kCmdFirstFontCommand = 24577,
    kCmdLastFontCommand = 24875,
    kCmdAlignDialog = 0x2405,
    kCmdAlignAgain = 0x2406,
    kCmdTextAlignAutomatic = 11275,
    kCmdTextAlignLeft = 11276,
    kCmdTextAlignCentre = 11277,
    kCmdTextAlignRight = 11278,
    kCmdTabOrderView = 11282,
    kCmdRestartTabOrder = 11283,
    kCmdProgramView = 11285,
    kCmdObjectProperties = 11289,
};

// Where the next paste goes: the first paste centred in the visible part
// of the surface, each further one 10 right and down, pulled back into
// view and onto the page.
cPoint NextPastePoint(cPoint pastePoint, const cRect& pasted, const cRect& visible);

// The designer's tool commands and its layout commands.
enum : uint16_t {
    kCmdSelectTool = 21505,
    kCmdTextTool = 21506,
    kCmdButtonTool = 21507,
    kCmdFieldTool = 21508,
    kCmdLineTool = 21509,
    kCmdRectTool = 21510,
    kCmdOvalTool = 21511,
    kCmdRoundRectTool = 21512,
    kCmdKeepTool = 25422,
    kCmdRedo = 0x2105,
    kCmdDuplicate = 0x2111,
    kCmdNewLayout = 0x2201,
    kCmdSaveLayout = 0x2202,
    kCmdSaveLayoutAs = 0x2203,
    kCmdDeleteLayout = 0x2204,
    kCmdBringToFront = 0x2401,
    kCmdSendToBack = 0x2402,
    kCmdBringForward = 0x2403,
    kCmdSendBackward = 0x2404,
    kCmdSnapToGrid = 0x2407,
    kCmdGroup = 0x2408,
    kCmdUngroup = 0x2409,
    kCmdLock = 0x240A,
    kCmdUnlock = 0x240B,
    kCmdRulersAndGrid = 11280,
};

// The designer's program, script and picture commands.
enum : uint16_t {
    kCmdFieldPrograms = 11287,
    kCmdAttachScript = 17924,
    kCmdAttachScriptAlone = 17925,
    kCmdFormatPictureFields = 0x2C24,
};

// The point size chosen in the tool bar's size box; 0 when none is.
int16_t ToolBarPointSize();

// The menu groups of the form designer: the layout, arranging, the fields.
inline constexpr uint16_t kFormDesignMenuGroups[] = {0x2200, 0x2400, 0x2C00};

class cDesignDoc : public cModeDocument, public cToolOwner {
public:
    cDesignDoc(cDatabaseDocBase* database, cEngineSession* session);
    ~cDesignDoc() override;

    KS_CLASS_IDENTITY(cDesignDoc, cModeDocument)

    // Opens the database's current form (its first stored one, or one made
    // of its fields when there is none).
    uint16_t OpenDocument() override;
    cWindow* BuildWindow(cWindow* parent, uint16_t flag) override;
    // After the save question of a changed layout; kLoadCancelled when the
    // user cancelled it (the layout stays).
    uint16_t LoadByName(uint16_t key, const char* name) override;
    static constexpr uint16_t kLoadCancelled = 2;
    uint16_t DoCommand(uint16_t command, cObject* source = nullptr, uint32_t value = 0) override;
    void UpdateCommands(cCommandState& target) override;
    uint16_t SaveLayout() override;
    uint16_t SaveLayoutAs() override;
    // Asks whether to save a changed layout: 0 stays in the designer.
    uint16_t QuerySaveChanges(uint16_t reason) override;
    // After the save question, a form whose field programs do not check
    // asks whether to stay: 0 stays in the designer.
    uint16_t CanClose(uint16_t reason, uint16_t ask) override;
    // The layout being designed (a new one too, before it is stored); the
    // database's current form until the designer has one.
    cCatalogItem* GetFormCatalogItem() override;
    void GetNameString(cString& name) const override;
    uint32_t GetHelpContext() override { return kHelpContext; }
    uint16_t IsFormDesigner() override { return 1; }
    // The form designer's own menus; the designers built on it set theirs.
    cMenuManager* UpdateMenus(cMenuManager* menus) override;
    uint16_t GetToolBarSet() override { return kToolBarSet; }
    // The base's, then the font boxes show the selection's font.
    void UpdateToolBar(cAppToolDirector* toolBar) override;
    // The tool bar's font boxes give back the items they were lent, and the
    // tool pane goes.
    void CloseDocument() override;
    uint16_t GetFieldDrawMode() override { return 3; }

    // ---- Attributes, alignment, properties, view options (DesignDocArrange.cpp) --

    // The selectors' commands (fill and pen patterns, colours, dashes and
    // widths) on the selection, or, with nothing selected, on what new
    // objects take; false for any other command.
    bool ApplyAttributeCommand(uint16_t command);
    // The align dialog; 1 when its choice was applied.
    uint16_t RunAlignDialog();
    // The last choice of the align dialog, on the selection.
    void ApplyAlignment();
    const cAlignChoice& GetAlignChoice() const { return alignChoice_; }
    // A text alignment command on the selected texts, or on new texts.
    void SetTextAlignment(uint16_t command);
    uint16_t GetTextAlignment() const { return textAlignment_; }
    // The field dialog on the one selected display field; 1 when it changed.
    uint16_t EditObjectProperties();
    // The tool pane shows the selection's attributes, or those of new objects.
    void ShowAttributes();
    // Repaints what the selection covered before a change and covers now.
    void RedrawSelectionArea(const cRect& before);
    // A form its user sees restricted (fields are hidden from them) takes
    // no display fields.
    bool IsRestrictedForm() const;
    uint16_t GetFieldContentMode() override;
    // While the programs view is on, a display field's name is followed by
    // its program, and the status bar says the view is on.
    uint16_t GetDisplayFieldInfoText(eng::FieldId field, cDisplayField* displayField, cString& text) override;
    void UpdateStatusBar(cMeridianStatusBar* statusBar) override;
    // The rulers mark the surface point.
    void MoveRulerMarks(cPoint point);
    // The ruler along the top or the left; none while rulers are hidden.
    cRulerPane* GetRuler(bool vertical) const { return vertical ? verticalRuler_ : horizontalRuler_; }
    // Where the next paste goes; (-1, -1) before the first.
    cPoint GetPastePoint() const { return pastePoint_; }

    // ---- The surface's questions and notices ----------------------------------

    cGraphicList* GetLayoutList() const { return list_; }
    cGraphicTool* GetCurrentTool() const { return tool_.get(); }
    const cDrawAttributes& GetCurrentAttributes() const { return attributes_; }
    uint16_t GetKeepTool() const { return keepTool_; }
    const cDesignUndo& GetUndo() const { return undo_; }
    cDesignPanorama* GetSurface() const { return surface_; }
    cDesignToolPane* GetToolPane() const { return toolPane_.get(); }
    // The tool of the tool command becomes the current one.
    void SelectTool(uint16_t command);
    // The layout changed: it is modified, and the change can be undone.
    virtual void LayoutChanged();
    // Only the selection changed.
    virtual void SelectionChanged();
    // The selected objects go (the list may refuse with a message).
    virtual void DeleteSelection();
    // A new layout of the database's fields, not stored yet.
    uint16_t NewLayout();
    // New Layout: a changed layout saved or given up first, then the
    // fields chosen; 0 when the user cancelled (the layout stays).
    uint16_t ChooseNewLayout();
    // The field of a display field is chosen again; true when it changed.
    virtual bool ChangeField(cGraphicObject& field);
    void InvalidateRulers();
    // The rulers and grid dialog; 1 when its settings were taken.
    uint16_t RunRulersAndGridsDialog();
    // The status bar and tool bar follow the selection.
    void ShowSelectionState();
    // The selection's font: a face, a size in points, style bits on or off;
    // with nothing selected, the font new texts take.
    void SetSelectionFontFace(const char* face);
    void SetSelectionFontPoints(int16_t points);
    void SetSelectionFontStyle(uint8_t bits, bool on);
    // What new texts and labels are made in.
    const cFont& GetCurrentFont() const { return currentFont_; }
    // The font the tool bar shows: the selection's, or the current one.
    cFont GetShownFont() const;
    // The layout's name in the catalog.
    const cString& GetLayoutName() const { return layoutName_; }
    // The first face of the printer's faces the face box lists; empty
    // before the box is filled.
    cString GetFirstPrinterFace() const;

    // ---- Programs, scripts and pictures ------------------------------------------

    // The program dialog on the programs of the layout's fields; 1 after OK
    // (the programs must then pass the check again before saving).
    uint16_t RunProgramDialog();
    // Whether the engine accepts the programs of every display field of the
    // layout, hidden ones too; a refusal says why and selects the field.
    bool CheckLayoutFields();
    // The script dialog on the one selected button (`alone` 1: on no
    // object, storing nothing); 1 after OK.
    uint16_t AttachScriptToSelection(uint16_t alone);
    // The picture-format dialog on the first selected picture field; on OK
    // every selected picture field takes the format. 1 after OK.
    uint16_t FormatPictureFields();

    // ---- cToolOwner -------------------------------------------------------------

    cPanorama* GetDesignSurface() override;
    cGraphicList* GetEditedList() override { return list_; }
    uint16_t GetLabelChoice() const override { return labelChoice_; }
    void SetLabelChoice(uint16_t choice) override { labelChoice_ = choice; }
    uint16_t ChooseField(uint16_t dialogTemplate, uint16_t& field, uint16_t& labelCheck) override;
    uint16_t AttachScript(cString& scriptName, cString& caption) override;

    static constexpr uint32_t kHelpContext = 10080;
    static constexpr uint16_t kToolBarSet = 400;
    // The size box lists every size from the smallest to the largest.
    static constexpr int16_t kLargestListedPointSize = 72;

protected:
    // A designer of a layout that another document owns (a report's, a
    // label's): it opens nothing of its own.
    cDesignDoc(cMeridianDoc* parent, cEngineSession* session);

    // The list becomes the one designed and shown on the surface.
    void SetLayoutList(cGraphicList* list);
    // The owner of the live layout gives it up for undo, and takes the one
    // to show; the form's saved layout here.
    virtual std::unique_ptr<cGraphicList> ReleaseLayout();
    virtual void AdoptLayout(std::unique_ptr<cGraphicList> list);
    // Exchanges the live layout with the version the undo record keeps.
    virtual void Undo();
    cDesignUndo& GetUndoRecord() { return undo_; }
    // The design surface of the window.
    virtual cDesignPanorama* MakeSurface(cWindow& window, const cRect& frame);
    // The tool of a tool command (any other: the selection tool).
    virtual std::unique_ptr<cGraphicTool> MakeTool(uint16_t command);
    // The layout whose fields the field dialog offers no more (each field
    // once on a form); none offers every field.
    virtual const cGraphicList* FieldsPlacedOnce() const { return list_; }
    // Formats a copy puts on the clipboard beside the copied objects.
    virtual std::map<uint16_t, std::vector<uint8_t>> CopyFormats(cClipboard&) const { return {}; }

private:
    // The item's layout becomes the one designed and shown.
    void ShowLayout(std::unique_ptr<cSavedLayout> item);
    // A layout of the fields (with labels or not) is shown, not stored yet.
    uint16_t ShowNewLayout(const std::vector<int16_t>& fields, bool labels);
    // The rulers are made or taken away as the settings say, the surface
    // beside them.
    void LayoutRulers(cWindow& window);
    // The stored layout becomes the database's current form again.
    void MakeCurrentForm();
    // The status line says the layout is saved.
    void ShowSaved() const;
    void SelectAll();
    // The arranging commands on the selection (stacking, grid, groups,
    // locks, duplicates); false for another command.
    bool Arrange(uint16_t command);
    // The commands of DesignDocArrange.cpp; false for another command.
    bool DoArrangeCommand(uint16_t command);
    void UpdateArrangeCommands(cCommandState& target);
    void ToggleTabOrderView();
    // The programs view goes on (its fields showing their programs), or off
    // once the engine accepts the programs; never while a field is hidden.
    void ToggleProgramView();
    // A layout shown while the view is on: its fields show their programs,
    // or the view goes off when one of them is hidden.
    void ShowProgramViewOf(cGraphicList& list);
    void ShowProgramViewStatus(bool on);
    static bool ShowsHiddenField(const cFieldCollection& fields);
    // The pasted objects (the selection) go to the paste point.
    void PlacePastedObjects();
    // Another user has the layout: true when the user would rather start a
    // new one.
    bool AskAboutLockedLayout();
    // What another program put on the clipboard, pasted as one object.
    void PasteForeign(cClipboard& clipboard);
    void Copy();
    void Paste();
    // The font dialog on the selection's font.
    void RunFontDialog();
    // The font and size boxes of the tool bar: filled once, showing the
    // selection's font, and their choice applied to it.
    void FillFontBoxes();
    void ShowSelectionFont();
    // The face box gets the face when its list lacks it (a face the layout
    // names that this machine does not have); answers its index.
    int32_t FaceItemFor(cOwnerDrawItemList& faces, const cString& face);
    // A style command: bold, italic or underline on or off, as the tool
    // bar's button stands after its click, or, from elsewhere, the opposite
    // of what the tool bar shows.
    void ToggleFontStyle(uint16_t command, const cObject* source);
    // The change on the selected objects, or on the current font when none
    // is selected.
    void ChangeFont(const std::function<void(cGraphicList&)>& onSelection,
                    const std::function<void(cFont&)>& onCurrent);
    void TakeFontFromToolBar();
    void TakeSizeFromToolBar();
    // Whether the catalog holds saved scripts a button can run.
    bool HasSavedScripts() const;
    // The one free object selected when it is a button, else none.
    cGraphicObject* SingleSelectedButton() const;
    // The selected display fields of picture fields, in selection order.
    std::vector<cDisplayField*> SelectedPictureFields() const;

    std::unique_ptr<cSavedLayout> item_;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> faceItems_;
    std::vector<std::unique_ptr<cOwnerDrawStrObject>> sizeItems_;
    std::unique_ptr<cDesignTask> task_;
    cGraphicList* list_ = nullptr;
    cDesignUndo undo_;
    std::unique_ptr<cGraphicTool> tool_;
    cDrawAttributes attributes_;
    cFont currentFont_;
    cAlignChoice alignChoice_;
    uint16_t textAlignment_ = kTextDefaultFormat | kTextAlignAutomatic;
    cPoint pastePoint_{-1, -1};
    cDesignPanorama* surface_ = nullptr;
    std::unique_ptr<cDesignToolPane> toolPane_;
    cRulerPane* horizontalRuler_ = nullptr;
    cRulerPane* verticalRuler_ = nullptr;
    cString layoutName_;
    uint16_t keepTool_ = 0;
    uint16_t labelChoice_ = 1;
    // The display fields' programs are loaded from their stored form, and
    // passed the engine's check since the layout last changed.
    bool fieldsBound_ = false;
    bool fieldsChecked_ = false;
};
