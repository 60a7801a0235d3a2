// The drawing tools of the designers: the small object a designer holds
// for the tool the user picked (selection arrow, rectangle, rounded
// rectangle, oval, line, text, field label, display field, picture,
// button). The design surface tracks the mouse; the tool decides what is
// made: CreateObject builds the new object with the designer's attributes
// and font when a drag starts, and CompleteObject, when it ends, may ask for
// the database field or the script and answers whether the object stays.
//
// A tool reaches its designer through cToolOwner, which the form, label and
// report designers implement: their design surface and edited list, the
// remembered label choice of the new-field dialog, and the field choice and
// script attachment dialogs.
#pragma once

#include "layout/DrawAttributes.h"
#include "platform/ksscl/Geometry.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>

class cFontDescriptor;
class cGraphicList;
class cGraphicObject;
class cPanorama;

class cToolOwner {
public:
    virtual ~cToolOwner() = default;

    // The surface the designer shows its layout on, and the list it edits
    // there; either may be none.
    virtual cPanorama* GetDesignSurface() = 0;
    virtual cGraphicList* GetEditedList() = 0;
    // The new-field dialog's label check box, kept from one new field to
    // the next.
    virtual uint16_t GetLabelChoice() const = 0;
    virtual void SetLabelChoice(uint16_t choice) = 0;
    // Runs the field choice dialog of the template with the field chosen
    // (kNoField for none) and the label check box's state, which it gives
    // back; answers the dialog's end code (kDialogCancelled for cancel).
    virtual uint16_t ChooseField(uint16_t dialogTemplate, uint16_t& field, uint16_t& labelCheck) = 0;
    // Runs the script attachment dialog on the name and caption, which it
    // gives back; answers its end code (kDialogConfirmed for OK).
    virtual uint16_t AttachScript(cString& scriptName, cString& caption) = 0;
};

class cGraphicTool : public cObject {
public:
    cGraphicTool() = default;
    // Finishes any in-place editing on the owner's surface first.
    explicit cGraphicTool(cToolOwner* owner);

    KS_CLASS_IDENTITY(cGraphicTool, cObject)

    // The tool's new object for the list, with the attributes, over the
    // rectangle (a point at first), in the font (none: the list's).
    virtual std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                         const cRect& rect, const cFontDescriptor* font);
    // The drag that made the object ended (existing 0), or the designer
    // asks the tool to edit an existing object (1); non-zero keeps it.
    virtual uint16_t CompleteObject(cGraphicObject& object, uint16_t existing);
    cToolOwner* GetOwner() const { return owner_; }
    // What the surface shows for the tool (cursor, tool-bar picture).
    virtual uint16_t GetToolKind() const;

private:
    cToolOwner* owner_ = nullptr;
};

class cRectTool : public cGraphicTool {
public:
    using cGraphicTool::cGraphicTool;
    KS_CLASS_IDENTITY(cRectTool, cGraphicTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
};

class cRoundRectTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cRoundRectTool, cRectTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
};

class cOvalTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cOvalTool, cRectTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
};

class cLineTool : public cGraphicTool {
public:
    using cGraphicTool::cGraphicTool;
    KS_CLASS_IDENTITY(cLineTool, cGraphicTool)
    // From the rectangle's top-left to its bottom-right.
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
};

class cTextTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cTextTool, cRectTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
    uint16_t GetToolKind() const override;
};

class cFieldLabelTool : public cTextTool {
public:
    using cTextTool::cTextTool;
    KS_CLASS_IDENTITY(cFieldLabelTool, cTextTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
};

class cDisplayFieldTool : public cTextTool {
public:
    using cTextTool::cTextTool;
    KS_CLASS_IDENTITY(cDisplayFieldTool, cTextTool)
    // A display field of field number 0.
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;
    uint16_t GetToolKind() const override;
    // Asks for the field: the new-field dialog (with the label choice, and a
    // label made when it is checked) or the change-field dialog; false when
    // the dialog was cancelled, the field then unchanged.
    uint16_t ChooseField(cGraphicObject& object, uint16_t existing);
};

class cSelectTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cSelectTool, cRectTool)
    uint16_t GetToolKind() const override;
};

class cPictureTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cPictureTool, cRectTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
    uint16_t GetToolKind() const override;
};

class cButtonTool : public cRectTool {
public:
    using cRectTool::cRectTool;
    KS_CLASS_IDENTITY(cButtonTool, cRectTool)
    std::unique_ptr<cGraphicObject> CreateObject(cGraphicList* list, const cDrawAttributes& attributes,
                                                 const cRect& rect, const cFontDescriptor* font) override;
    // The script attachment dialog: the button keeps the chosen name and
    // caption on OK; anything else discards a new button.
    uint16_t CompleteObject(cGraphicObject& object, uint16_t existing) override;
    uint16_t GetToolKind() const override;
};
