// cFieldLabelObject (kind 11): a text that names a database field and finds
// the display field of the same field. A label whose reference is none
// finds nothing; a hidden label is never hit.
//
// Record 0xFC0D: version byte (1), the whole text object record 0xFC0A,
// then the field reference: field number, identifier mode, field
// identifier (16-bit each).
#pragma once

#include "layout/FieldReference.h"
#include "layout/TextObject.h"

class cDisplayField;

class cFieldLabelObject : public cTextObject {
public:
    cFieldLabelObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect);
    cFieldLabelObject(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                      const cString& text);
    explicit cFieldLabelObject(cStreamBlank blank) : cTextObject(blank) {}

    KS_CLASS_IDENTITY(cFieldLabelObject, cTextObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    bool IntersectsRect(const cRect& rect) const override;

    const cFieldReference& GetFieldReference() const { return reference_; }
    // The display field's reference, or none for no field.
    void SetFieldReference(const cDisplayField* field);
    // The first display field of the label's layout, members of groups
    // before what follows the group, whose reference equals the label's.
    cDisplayField* FindDisplayField() const;

private:
    void InitLabel();

    cFieldReference reference_;
};
