// cGraphicList: the objects of one layout (a form, a mailing label, a
// report, the inside of a group) in drawing order, the first at the back,
// with the layout's font registry, its design settings and the state of
// in-place text editing. Its sentinels are base graphic objects.
//
// The list is shown by a view (the design surface or a record view's
// panorama): objects measure their texts with a port on it, the text editor
// opens in it, and the document behind it answers what display fields and
// texts show. A list shown outside a mode panorama (a report run, a test)
// is given its document.
//
// Invariants:
//   1. Every object of the list has the list as its owner; the members of
//      a group keep the group's owner (SetOwner passes it on).
//   2. The sentinels are base objects (a record with others is refused),
//      never selected, drawn or hit.
//   3. A list read from a stream has no view and no document until its
//      user sets them; its user value and auxiliary object are cleared.
//
// Record 0xFBB3: version byte (2); a reference to the font registry with
// its body (or the null reference); the linked-list body; eighteen words:
// design setting 1, handles shown, selection mode, locked selectable,
// design setting 3, engine table word, next tab order, show grid, snap to
// grid, snap to font height, show rulers, units, divisions per unit,
// editing active, design settings 5, 6, 8 and 7; the end word 0xDEAD (read
// and not tested). A version-1 record holds the list body before the
// registry reference.
#pragma once

#include "documents/LayoutObject.h"
#include "documents/ViewDocLink.h"
#include "layout/Constants.h"
#include "layout/LinkedList.h"
#include "platform/ksscl/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class cDisplayField;
struct cDrawAttributes;
class cEngineSession;
class cFieldCollection;
class cFieldLabelObject;
class cFont;
class cGraphicCollection;
class cFontRegistry;
class cGraphicObject;
class cMeridianViewDoc;
class cPanorama;
class cPort;
class cString;

// What a point hits: the object and the number of its handle (0 for the
// object itself).
struct cListHit {
    cGraphicObject* object = nullptr;
    uint16_t handle = 0;
};

// What a layout's fields are checked against: whether a database field
// still exists and whether the current user may see it.
class cFieldQuestions {
public:
    virtual ~cFieldQuestions() = default;
    virtual bool FieldExists(uint16_t fieldId) = 0;
    virtual bool IsFieldHidden(uint16_t fieldId) = 0;
};

// Where a default layout's fields come from: their names and type bits.
class cFieldSource {
public:
    virtual ~cFieldSource() = default;
    virtual cString GetFieldName(uint16_t fieldId) = 0;
    virtual uint16_t GetFieldType(uint16_t fieldId) = 0;
};

// The messages of the edits a restricted form refuses or corrects.
enum : uint16_t {
    kMessageNoFieldDelete = 207,
    kMessageNoFieldCopies = 208,
    kMessageGroupsTooDeep = 230,
};

class cGraphicList : public cLinkedList, public cLayoutObject {
public:
    // An empty list shown by the view (none for a list not shown yet), with
    // a new font registry of the preferences' default font.
    explicit cGraphicList(cPanorama* view = nullptr);
    explicit cGraphicList(cStreamBlank blank);
    // Deletes every object, the auxiliary object and the font registry.
    ~cGraphicList() override;

    KS_CLASS_IDENTITY(cGraphicList, cLinkedList)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // The object takes the list as owner, then goes last.
    void Append(std::unique_ptr<cListNode> node) override;
    // Every moved object takes this list as owner first.
    void InsertListAfter(cListNode* node, std::unique_ptr<cLinkedList>& other) override;
    // The first and last object (the tail or head sentinel when empty).
    cGraphicObject* GetHead() const;
    cGraphicObject* GetTail() const;
    cGraphicObject* NextOf(const cGraphicObject* object) const;

    // A deep copy: the settings, the registry, and a duplicate of every
    // object (and of the edited object, which is none of the copy's nodes).
    std::unique_ptr<cGraphicList> Clone() const;
    // The same with duplicates of the selected and free objects only.
    std::unique_ptr<cGraphicList> CloneSelection() const;

    // ---- The view and the document ----------------------------------------

    cPanorama* GetView() const { return view_; }
    // The view, passed on to the lists of the groups.
    void SetOwner(cPanorama* view);
    // The document of the view (a mode panorama's), or the one given.
    cMeridianViewDoc* GetDocument() const;
    void SetDocument(cMeridianViewDoc* document) { document_ = cViewDocLink(document); }
    // The document given, none while the list follows its view's or once
    // the document given has gone.
    cMeridianViewDoc* GetGivenDocument() const { return document_.Get(); }
    // A port on the view (else the pane attached) to measure in, or none.
    std::unique_ptr<cPort> OpenPort() const;

    // ---- Settings ---------------------------------------------------------

    cFontRegistry* GetFontRegistry() const { return fontRegistry_.get(); }
    // Nonzero: bit 0x0400 marks the selected objects, else 0x0001.
    uint16_t GetSelectionMode() const { return selectionMode_; }
    void SetSelectionMode(uint16_t mode) { selectionMode_ = mode; }
    // Nonzero: locked objects take part in operations on the selection.
    uint16_t GetLockedSelectable() const { return lockedSelectable_; }
    void SetLockedSelectable(uint16_t selectable) { lockedSelectable_ = selectable; }
    uint16_t GetHandlesShown() const { return handlesShown_; }
    void SetHandlesShown(uint16_t shown) { handlesShown_ = shown; }
    // The statement number of the field program run when a record is
    // entered on the form (0: none).
    uint16_t GetRecordEntryNumber() const { return engineTableWord_; }
    void SetRecordEntryNumber(uint16_t number) { engineTableWord_ = number; }
    uint16_t GetNextTabOrder() const { return nextTabOrder_; }
    void SetNextTabOrder(uint16_t order) { nextTabOrder_ = order; }
    uint16_t GetShowGrid() const { return showGrid_; }
    void SetShowGrid(uint16_t show) { showGrid_ = show; }
    uint16_t GetSnapToGrid() const { return snapToGrid_; }
    void SetSnapToGrid(uint16_t snap) { snapToGrid_ = snap; }
    uint16_t GetShowRulers() const { return showRulers_; }
    void SetShowRulers(uint16_t show) { showRulers_ = show; }
    uint16_t GetSnapToFontHeight() const { return snapToFontHeight_; }
    void SetSnapToFontHeight(uint16_t snap) { snapToFontHeight_ = snap; }
    // The content mode and drawing mode of display fields when no document
    // answers.
    uint16_t GetDesignSetting7() const { return designSetting7_; }
    void SetDesignSetting7(uint16_t value) { designSetting7_ = value; }
    uint16_t GetDesignSetting8() const { return designSetting8_; }
    void SetDesignSetting8(uint16_t value) { designSetting8_ = value; }
    uint32_t GetUserValue() const { return userValue_; }
    void SetUserValue(uint32_t value) { userValue_ = value; }
    // Markers are drawn only while this is on (the label designer's).
    bool GetMarkersShown() const { return markersShown_; }
    void SetMarkersShown(bool shown) { markersShown_ = shown; }
    void SetAuxiliaryObject(std::unique_ptr<cObject> object);
    cObject* GetAuxiliaryObject() const { return auxiliary_.get(); }
    void DeleteAuxiliary() { auxiliary_.reset(); }

    // ---- In-place editing -------------------------------------------------
    //
    //   idle       --SetEditedObject(object)--> editing (idle with none)
    //   editing    --SetEditing(true)---------> suspended
    //   suspended  --ResumeEditing------------> editing
    //   any        --EndEditing---------------> idle
    //
    // Editing: the edited object's editor is open. Suspended: the editor is
    // closed with what was typed committed and its selection kept, while a
    // question or a dialog is up; the edit comes back if the user cancels.

    cGraphicObject* GetEditedObject() const { return editedObject_; }
    // The edit under way ends (EndEditing) and the object's begins.
    void SetEditedObject(cGraphicObject* object);
    uint16_t GetEditingActive() const { return editingActive_; }
    void SetEditingActive(uint16_t active) { editingActive_ = active; }
    // True suspends the edit under way; false ends it (EndEditing).
    void SetEditing(bool suspend);
    // A suspended edit opens its editor again, its selection as it was;
    // with none, nothing changes.
    void ResumeEditing();
    bool IsEditingSuspended() const { return editedObject_ && editingActive_ != 0; }
    // Commits the edited object's editor and forgets the object; a text or
    // field label left empty is deleted, and the notice told.
    void EndEditing();
    void SetEmptiedTextNotice(std::function<void()> notice) { emptiedTextRemoved_ = std::move(notice); }

    // ---- Hit testing and fields --------------------------------------------

    // From the topmost object down: the handle of a visible selected object
    // under the point, else the first object whose region the point meets.
    cListHit HitTest(cPoint point) const;
    // A field label for the display field, with the text of the field's
    // reference that the document gives, left of the field.
    cFieldLabelObject* CreateLabelForField(cDisplayField& field);
    // A field label with the text left of the display field (measured with
    // the field's font on the view; without a view over the field's own
    // rectangle), selected and appended.
    cFieldLabelObject* CreateFieldLabel(cDisplayField& field, const cString& text);
    // The first display field, at any depth, showing the database field.
    cDisplayField* FindFieldObject(uint16_t fieldId) const;

    // ---- Selection (the top level unless said otherwise) ------------------
    //
    // An object is selected when it is visible and carries the selection bit
    // of its list's mode, and free when it is not locked or the list lets
    // locked objects take part.

    static bool IsSelectedObject(const cGraphicObject& object);
    bool IsFree(const cGraphicObject& object) const;
    bool IsSelectedAndFree(const cGraphicObject& object) const;

    // Hidden objects included.
    void DeselectAll() const;
    void SelectAll() const;
    // Selects the objects of the kind (hidden ones get the bit too); with
    // keep off, deselects the selected objects of other kinds.
    void SelectKind(cObjectKind kind, bool keep) const;
    void SelectDisplayFields() const;
    // Shapes, pictures and groups.
    void SelectGraphics() const;
    // Texts and field labels.
    void SelectTexts() const;
    // The objects whose top (or bottom) edge v has low <= v < high; deep:
    // the members of groups instead of the groups.
    void SelectInBand(int32_t low, int32_t high, bool useTop) const;
    void SelectInBandDeep(int32_t low, int32_t high, bool useTop) const;
    // From the topmost object down, every object the rectangle touches
    // changes its selection (a hidden one is selected).
    void ToggleSelectionInRect(const cRect& rect) const;
    // Object by object, as far as both lists go.
    void CopySelectionState(const cGraphicList& other) const;
    // The next (previous) visible object after the first (last) selected
    // one, wrapping round; the first (last) visible one when none is.
    void SelectNext() const;
    void SelectPrevious() const;
    // Locked ones included.
    int32_t CountSelected() const;
    // Unions of the bounds; all zero when nothing contributes.
    cRect GetBounds() const override;
    cRect GetSelectionBounds() const;
    // The selected objects (locked ones only when they take part or are
    // asked for); deep: the selected members at any depth, no group.
    std::unique_ptr<cGraphicCollection> CollectSelected(bool includeLocked, bool deep) const;
    void LockSelection() const;
    void UnlockSelection() const;

    // ---- Attributes and geometry (selected and free objects) ---------------

    void SetSelectionFillColor(uint32_t colour) const;
    void SetSelectionFillPattern(uint16_t pattern) const;
    void SetSelectionPenColor(uint32_t colour) const;
    void SetSelectionPenStyle(uint16_t style) const;
    void SetSelectionPenWidth(uint16_t width) const;
    void SetSelectionTextColor(uint32_t colour) const;
    void SetSelectionFont(const cFont& font) const;
    void SetSelectionFontName(const char* face) const;
    void SetSelectionFontSize(int16_t points) const;
    void SetSelectionFontStyle(uint8_t bits, bool on) const;
    void SetSelectionMarker(uint16_t marker) const;
    void SetSelectionTextFlags(uint16_t flags) const;
    // The attributes of the first selected object at the shallowest depth
    // (members of groups included, groups not), and the font of the first
    // with a font at the shallowest depth that has one; false, the record
    // and font untouched, when nothing is selected.
    bool GetSelectionAttributes(cDrawAttributes& attributes, std::unique_ptr<cFont>& font) const;
    bool GetSelectionAttributesOnly(cDrawAttributes& attributes) const;
    bool GetSelectionFont(std::unique_ptr<cFont>& font) const;
    // The format word of the first selected text, display field or label.
    bool GetSelectionTextFlags(uint16_t& flags) const;
    // Each object resized from its rectangle by the factors, the corner
    // opposite the handle staying.
    void ResizeSelection(double xFactor, double yFactor, uint16_t handle) const;
    // Vertical and horizontal modes: 1 top (left), 2 centre, 3 bottom
    // (right), others no move; against the selection's bounds.
    void AlignSelection(uint16_t vertical, uint16_t horizontal) const;
    // Even gaps between the objects over the selection's bounds; beeps and
    // leaves them when they do not fit.
    void DistributeSelection(bool horizontal) const;
    void MoveSelectionBy(cPoint delta) const;
    void RotateSelection(bool counterClockwise) const;
    // The top-left corner of each object to the nearest grid point.
    void SnapSelectionToGrid() const;
    // The point to the nearest grid point; unchanged without divisions.
    void SnapPoint(cPoint& point) const;
    // The grid's spacing on both axes (0 without divisions).
    double GridSpacing() const;
    // Every object's rectangle times the factor.
    void ScaleAll(double factor) const;
    // The selection scaled by the ratio of the widths into the rectangle;
    // nothing for a selection of no width.
    void FitSelectionToRect(const cRect& rect) const;
    uint16_t GetUnits() const { return units_; }
    void SetUnits(uint16_t units) { units_ = units; }
    uint16_t GetDivisionsPerUnit() const { return divisionsPerUnit_; }
    // Clamped to what the unit allows (1-16 an inch, 1-10 a centimetre).
    void SetDivisionsPerUnit(uint16_t divisions);

    // ---- Structural edits ----------------------------------------------------

    // The selected and free objects, in order, moved to a new list (none
    // when none is); `before` receives the node before the last one moved.
    std::unique_ptr<cGraphicList> CutSelection(cListNode*& before);
    // A restricted form keeps its display fields: kMessageNoFieldDelete,
    // nothing deleted; else 0.
    uint16_t DeleteSelection(bool restrictedForm);
    // Copies of the selected objects 10 right and 10 down, on top and alone
    // selected, unlocked; a copy of a field shown already is unbound, and
    // every copied field leaves the tab order. A restricted form drops the
    // copied fields and answers kMessageNoFieldCopies; else 0.
    uint16_t DuplicateSelection(bool restrictedForm);
    // Every display field goes (hidden and unbound ones too); false when
    // there was none.
    bool DropDisplayFields();
    // The objects of the layout the clipboard bytes hold go on top, alone
    // selected; false, nothing changed, when the bytes are refused.
    bool PasteObjects(const uint8_t* data, size_t size);
    // The objects of the list go on top, alone selected.
    void PasteList(std::unique_ptr<cGraphicList> pasted);
    // 0 with no selected group; else 1 + the deepest nesting below them.
    uint16_t GetSelectionGroupDepth() const;
    // The selection becomes one group in the place of its topmost object:
    // kMessageGroupsTooDeep when it would nest too deep, else 0.
    uint16_t GroupSelection();
    // Each selected group's members, selected, take its place.
    void UngroupSelection();
    // Empty groups go and groups of one give way to their member, at any
    // depth, until none is left.
    void DissolveDegenerateGroups();
    void SendBackward();
    void BringForward();
    void SendToBack();
    void BringToFront();
    // The first selected and free object gives way to the one given; when
    // none is selected the given one is deleted.
    void ReplaceFirstSelected(std::unique_ptr<cGraphicObject> object);
    // Each selected and free object gives way to the other list's next
    // one, as far as the other list goes.
    void ReplaceSelected(std::unique_ptr<cGraphicList> other);

    // ---- Fields on the layout -------------------------------------------------

    // At any depth, in walk order.
    std::unique_ptr<cFieldCollection> CollectDisplayFields(bool includeHidden, bool includeUnbound) const;
    // At any depth, hidden ones included; none when every field is bound.
    cDisplayField* FindUnboundDisplayField() const;
    // Every display field at any depth leaves the tab order.
    void ClearTabOrder() const;
    // The database field of the top-level display field after the current
    // one in tab order (see cFieldCollection::NextInTabOrder).
    uint16_t NextFieldInTabOrder(const cDisplayField* current) const;
    // The OR of the engine's flag bytes of the fields shown (hidden ones
    // included, unbound ones not): a database field's own, a named
    // source's text item's.
    uint8_t GetFieldEngineFlags(cEngineSession& session) const;
    // The objects at any depth that run a program text (buttons).
    std::unique_ptr<cGraphicCollection> CollectMarkedObjects() const;
    // Fields of fields removed from the database go with their labels;
    // fields hidden from the user are hidden (with their labels), the
    // others shown.
    void ValidateDisplayFields(cFieldQuestions& questions);
    // A default layout: for each field a display field 135 units wide with,
    // when asked, its label to its left; two columns unless one is asked
    // for, rows a whole number of grid steps apart below the origin.
    void BuildFieldLayout(const std::vector<uint16_t>& fields, const cFont* font, cFieldSource& source,
                          cPoint origin, bool labels, bool singleColumn);
    // The top-level objects, each as kind, selected, locked, for display
    // fields tab order and source kind, a name or text with its zero for
    // fields, texts and labels, and the bounds; 0xFFFF ends it.
    std::vector<uint8_t> DescribeObjects() const;

    // ---- The layout as the documents show it -------------------------------

    // A panorama becomes the list's view; any pane is measured in.
    void AttachPane(cPane* pane) override;
    cPane* GetAttachedPane() const override { return pane_; }
    // Every object's bounds again.
    void Recompute() override;
    // The objects whose bounds meet the area, first to last.
    void Draw(cPort& port, const cRect& area) override;
    uint16_t GetDisplayState() const override { return displayState_; }
    void SetDisplayState(uint16_t state) override { displayState_ = state; }
    void PreparePrinting() override {}
    void FinishPrinting() override {}
    void OffsetBy(cPoint delta) override;
    // As much of the clipboard format as the block holds.
    void RenderToClipboard(void* block, uint32_t size) override;
    std::unique_ptr<cFieldNavigator> CreateFieldNavigator() override;
    // The topmost object under the point, with the script it runs.
    const cObject* ObjectAt(cPoint point, cString& scriptName) override;
    // The buttons that run a script, numbered from 1 in drawing order.
    std::vector<cScriptButton> GetScriptButtons() override;

protected:
    std::unique_ptr<cListNode> ReadNode(cStreamContext& context) override;

private:
    // The words of the record, in their order there.
    static constexpr size_t kSettingWords = 18;
    template <class List>
    static auto SettingWords(List& list)
    {
        return std::array{&list.designSetting1_, &list.handlesShown_, &list.selectionMode_,
                          &list.lockedSelectable_, &list.designSetting3_, &list.engineTableWord_,
                          &list.nextTabOrder_, &list.showGrid_, &list.snapToGrid_,
                          &list.snapToFontHeight_, &list.showRulers_, &list.units_,
                          &list.divisionsPerUnit_, &list.editingActive_, &list.designSetting5_,
                          &list.designSetting6_, &list.designSetting8_, &list.designSetting7_};
    }
    void CopySettingsTo(cGraphicList& copy) const;
    // A copy of the settings and the registry with duplicates of the
    // objects that pass the test.
    template <class Test>
    std::unique_ptr<cGraphicList> CloneOf(const Test& copied) const;
    void AdoptNodes();

    cPanorama* view_ = nullptr;
    cPane* pane_ = nullptr;
    uint16_t displayState_ = 0;
    cViewDocLink document_;
    std::unique_ptr<cFontRegistry> fontRegistry_;
    std::unique_ptr<cObject> auxiliary_;
    cGraphicObject* editedObject_ = nullptr;
    std::function<void()> emptiedTextRemoved_;
    uint32_t userValue_ = 0;
    uint16_t designSetting1_ = 0;
    uint16_t handlesShown_ = 1;
    uint16_t selectionMode_ = 0;
    uint16_t lockedSelectable_ = 0;
    uint16_t engineTableWord_ = 0;
    uint16_t designSetting3_ = 0;
    uint16_t showGrid_ = 0;
    uint16_t snapToGrid_ = 1;
    uint16_t snapToFontHeight_ = 1;
    uint16_t showRulers_ = 1;
    uint16_t units_ = 0;
    uint16_t divisionsPerUnit_ = 8;
    uint16_t nextTabOrder_ = 1;
    uint16_t editingActive_ = 0;
    uint16_t designSetting5_ = 0;
    uint16_t designSetting6_ = 0;
    uint16_t designSetting7_ = 0;
    uint16_t designSetting8_ = 0;
    uint16_t cloneWord_ = 0;
    bool markersShown_ = false;
};

// The list's edit suspended for a scope (a question, a dialog): it resumes
// as the scope ends unless Drop says the user went on, and the edit is then
// left for the list to end.
class cSuspendedEditing {
public:
    explicit cSuspendedEditing(cGraphicList* list) : list_(list)
    {
        if (list_)
            list_->SetEditing(true);
    }
    ~cSuspendedEditing()
    {
        if (list_)
            list_->ResumeEditing();
    }
    cSuspendedEditing(const cSuspendedEditing&) = delete;
    cSuspendedEditing& operator=(const cSuspendedEditing&) = delete;
    void Drop() { list_ = nullptr; }

private:
    cGraphicList* list_;
};
