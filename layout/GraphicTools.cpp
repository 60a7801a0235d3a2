// The drawing tools.
#include "layout/GraphicTools.h"

#include "core/FontRegistry.h"
#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "layout/PictureObjects.h"
#include "platform/ksscl/Panorama.h"

namespace {

// The object, given the font when there is one.
template <class Object>
std::unique_ptr<cGraphicObject> InFont(std::unique_ptr<Object> object, const cFontDescriptor* font)
{
    // A null font leaves the object with whatever font its own constructor gave it.
    if (font)
        object->SetFont(*font->MakeFont());
    // The pointer to the concrete class converts to a cGraphicObject pointer here, and ownership
    // passes to the caller.
    return object;
}

}  // namespace

// ---- cGraphicTool -----------------------------------------------------------------------

cGraphicTool::cGraphicTool(cToolOwner* owner) : owner_(owner)
{
    // The owner, its list and the edited object may each be missing. Every gap ends as a null
    // `edited`, so a tool made without a designer, or while nothing is being edited, changes
    // nothing.
    cGraphicList* list = owner ? owner->GetEditedList() : nullptr;
    cGraphicObject* edited = list ? list->GetEditedObject() : nullptr;
    if (!edited)
        return;
    // The object is selected and its area marked for repainting while it surely still exists:
    // EndEditing can remove a text that was left empty.
    edited->Select();
    list->SetEditingActive(1);
    if (cPanorama* surface = owner->GetDesignSurface()) {
        // The area comes from the bounds as they stand before the editing ends, so the place of a
        // text that disappears is repainted too.
        const cRect area = CopyRectInflated(edited->GetBounds());
        surface->Invalidate(&area);
    }
    // This must stay last, since `edited` may point to a destroyed object afterwards. It runs with
    // or without a design surface.
    list->EndEditing();
}

std::unique_ptr<cGraphicObject> cGraphicTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                           const cRect& rect, const cFontDescriptor*)
{
    // This constructor takes no rectangle, so it is set separately and the bounds are computed
    // from it afterwards.
    auto object = std::make_unique<cGraphicObject>(list, attributes);
    object->SetRect(rect);
    object->ComputeBounds();
    return object;
}

// Tools with nothing to ask inherit this answer, and their object stays as drawn.
uint16_t cGraphicTool::CompleteObject(cGraphicObject&, uint16_t)
{
    return 1;
}

uint16_t cGraphicTool::GetToolKind() const
{
    return kToolKindShape;
}

// ---- Shapes -------------------------------------------------------------------------------

std::unique_ptr<cGraphicObject> cRectTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                        const cRect& rect, const cFontDescriptor*)
{
    return std::make_unique<cBoxObject>(list, attributes, rect);
}

std::unique_ptr<cGraphicObject> cRoundRectTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                             const cRect& rect, const cFontDescriptor*)
{
    return std::make_unique<cRoundBoxObject>(list, attributes, rect);
}

std::unique_ptr<cGraphicObject> cOvalTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                        const cRect& rect, const cFontDescriptor*)
{
    return std::make_unique<cOvalObject>(list, attributes, rect);
}

std::unique_ptr<cGraphicObject> cLineTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                        const cRect& rect, const cFontDescriptor*)
{
    // The corners are taken in the order given, so the line keeps its direction. A press at 40,50
    // gives the rectangle {40, 50, 40, 50} and a line whose two ends are both 40,50.
    return std::make_unique<cLineObject>(list, attributes, cPoint{rect.left, rect.top}, cPoint{rect.right, rect.bottom});
}

// The kind is all that the arrow changes: CreateObject is inherited from cRectTool, so a call to
// it would make a box.
uint16_t cSelectTool::GetToolKind() const
{
    return kToolKindSelect;
}

// ---- Texts and fields ----------------------------------------------------------------------

std::unique_ptr<cGraphicObject> cTextTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                        const cRect& rect, const cFontDescriptor* font)
{
    return InFont(std::make_unique<cTextObject>(list, attributes, rect), font);
}

// cFieldLabelTool inherits this, so the surface cannot tell the two tools apart by kind.
uint16_t cTextTool::GetToolKind() const
{
    return kToolKindText;
}

std::unique_ptr<cGraphicObject> cFieldLabelTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                              const cRect& rect, const cFontDescriptor* font)
{
    return InFont(std::make_unique<cFieldLabelObject>(list, attributes, rect), font);
}

std::unique_ptr<cGraphicObject> cDisplayFieldTool::CreateObject(cGraphicList* list,
                                                                const cDrawAttributes& attributes, const cRect& rect,
                                                                const cFontDescriptor* font)
{
    return InFont(std::make_unique<cDisplayField>(list, attributes, rect, 0), font);
}

uint16_t cDisplayFieldTool::CompleteObject(cGraphicObject& object, uint16_t existing)
{
    return ChooseField(object, existing);
}

uint16_t cDisplayFieldTool::GetToolKind() const
{
    return kToolKindDisplayField;
}

// An object that is no display field, or a tool without an owner, gets 0 before a dialog is shown,
// the same answer as a cancelled one.
uint16_t cDisplayFieldTool::ChooseField(cGraphicObject& object, uint16_t existing)
{
    auto* field = dynamic_cast<cDisplayField*>(&object);
    cToolOwner* owner = GetOwner();
    if (!field || !owner)
        return 0;
    if (existing) {
        // The dialog works on a copy that starts at the present number, so cancelling leaves the
        // field as it was. The label check is a throwaway here: changing a field neither makes a
        // label nor alters the remembered choice.
        uint16_t chosen = field->GetFieldNumber();
        uint16_t labelCheck = 0;
        if (owner->ChooseField(kTemplateChangeField, chosen, labelCheck) == kDialogCancelled)
            return 0;
        field->SetFieldNumber(chosen);
        return 1;
    }
    // A new field already has number 0, but the dialog is opened with kNoField so that it starts
    // with nothing chosen.
    uint16_t chosen = kNoField;
    uint16_t labelCheck = owner->GetLabelChoice();
    if (owner->ChooseField(kTemplateNewField, chosen, labelCheck) == kDialogCancelled)
        return 0;
    // The number is set before the label is made, because the label takes its field reference from
    // the field.
    field->SetFieldNumber(chosen);
    // Reached after an accepted dialog alone, so cancelling keeps the former choice. An unchecked
    // box is remembered as well.
    owner->SetLabelChoice(labelCheck);
    // A field without a list gets no label but still stays.
    if (labelCheck && field->GetOwner())
        field->GetOwner()->CreateLabelForField(*field);
    return 1;
}

// ---- Pictures and buttons -------------------------------------------------------------------

std::unique_ptr<cGraphicObject> cPictureTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                           const cRect& rect, const cFontDescriptor*)
{
    return std::make_unique<cMetafilePictureObject>(list, attributes, rect);
}

uint16_t cPictureTool::GetToolKind() const
{
    return kToolKindPicture;
}

std::unique_ptr<cGraphicObject> cButtonTool::CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                          const cRect& rect, const cFontDescriptor*)
{
    return std::make_unique<cButtonObject>(list, attributes, rect);
}

// New and existing buttons take the same path, so `existing` is not looked at.
uint16_t cButtonTool::CompleteObject(cGraphicObject& object, uint16_t)
{
    auto* button = dynamic_cast<cButtonObject*>(&object);
    if (!button || !GetOwner())
        return 0;
    // A missing name or caption becomes an empty string. The dialog edits these copies, and the
    // button is not touched until it is confirmed.
    cString name = button->GetScriptName() ? *button->GetScriptName() : cString();
    cString caption = button->GetCaption() ? *button->GetCaption() : cString();
    // Every code but kDialogConfirmed refuses, whereas ChooseField refuses on kDialogCancelled
    // alone.
    if (GetOwner()->AttachScript(name, caption) != kDialogConfirmed)
        return 0;
    button->SetScriptName(name.Text());
    button->SetCaption(caption.Text());
    return 1;
}

uint16_t cButtonTool::GetToolKind() const
{
    return kToolKindButton;
}
