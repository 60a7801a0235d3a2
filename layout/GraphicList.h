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
//   2. The sentinels are never selected, drawn or hit.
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

#include "layout/LinkedList.h"
#include "platform/ksscl/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class cDisplayField;
class cFieldLabelObject;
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

class cGraphicList : public cLinkedList {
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

    // ---- The view and the document ----------------------------------------

    cPanorama* GetView() const { return view_; }
    // The view, passed on to the lists of the groups.
    void SetOwner(cPanorama* view);
    // The document of the view (a mode panorama's), or the one given.
    cMeridianViewDoc* GetDocument() const;
    void SetDocument(cMeridianViewDoc* document) { document_ = document; }
    // A port on the view to measure in, or none without a view.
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
    uint16_t GetNextTabOrder() const { return nextTabOrder_; }
    void SetNextTabOrder(uint16_t order) { nextTabOrder_ = order; }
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

    cGraphicObject* GetEditedObject() const { return editedObject_; }
    void SetEditedObject(cGraphicObject* object) { editedObject_ = object; }
    uint16_t GetEditingActive() const { return editingActive_; }
    void SetEditingActive(uint16_t active) { editingActive_ = active; }
    // Commits the edited object's editor and forgets the object.
    void EndEditing();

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
    void AdoptNodes();

    cPanorama* view_ = nullptr;
    cMeridianViewDoc* document_ = nullptr;
    std::unique_ptr<cFontRegistry> fontRegistry_;
    std::unique_ptr<cObject> auxiliary_;
    cGraphicObject* editedObject_ = nullptr;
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
