// cDisplayField (kind 8): the place on a layout where a database field is
// shown. It is a text object bound to a field by a field reference; what it
// shows is asked of the document of the view each time it is drawn: in
// design views the field's name or description, in record views the
// field's value; picture fields show their picture, placed by the field's
// picture format. It also keeps the settings that forms and reports give a
// field (a sequence number shown in design views, a format word of the
// report designers, a name text, three extra texts, two values and a byte
// option), which it stores, copies and streams without reading them.
//
// The document decides for all fields of a view: the content mode (0 and
// 2-4 design texts, 1 and 5 record values), the drawing mode (2 and 3
// outline frameless fields) and the alignment override (3 keeps each
// field's own alignment; automatic alignment puts numbers right). A list
// without a document answers from its design settings 7 and 8.
//
// The text shown is prepared into a copy: the field's stored text is not
// changed by drawing, so no record's value goes into the stored layout.
//
// Record 0xFC09: version byte (1); the text object record 0xFC0A; 21 bytes:
// field number, identifier mode, field identifier (16-bit each), first
// value (32-bit), sequence number, format mode, format word (16-bit each),
// second value (32-bit), byte option (8-bit); the picture format's 9-byte
// body; the name text, the second and the third extra text, each a
// reference to a persistent string (null allowed). The first extra text,
// the picture handle and the spare value are not stored.
#pragma once

#include "layout/FieldReference.h"
#include "layout/PictureFormat.h"
#include "layout/TextObject.h"

#include <cstdint>
#include <memory>

class cFieldLabelObject;
class cMeridianViewDoc;

class cDisplayField : public cTextObject {
public:
    // Bound to field number 0 (the tool's new field) or to the number.
    cDisplayField(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect, uint16_t fieldNumber = 0);
    explicit cDisplayField(cStreamBlank blank) : cTextObject(blank) {}

    KS_CLASS_IDENTITY(cDisplayField, cTextObject)
    // Reading order: -1 when this field lies above the other, or level with
    // it and further left; 1 otherwise.
    int16_t Compare(const cObject& other) const override;
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    std::unique_ptr<cGraphicObject> Duplicate() const override;
    void InitTextDefaults() override;

    // A display field has no editor of its own: editing is its flag only.
    void SetEditing() override;
    void ClearEditing(uint16_t keepSelection = 0) override;
    void EndFieldEditing() { cGraphicObject::ClearEditing(); }

    void DrawShape(cPort& port) override;
    // The rectangle the field's content occupies.
    cRect GetBounds() const override;
    bool MeetsRect(const cRect& rect) const override;
    // Also true where the sequence marker is shown.
    bool IntersectsRect(const cRect& rect) const override;
    void SetEndPoint(cPoint point) override;
    // Only the height: whole lines of the font, while the list snaps to the
    // font height.
    void FitToText(uint16_t multiLine, uint16_t anchor) override;
    void SetRectAndUpdate(const cRect& rect, uint16_t handle) override;

    // ---- The field ------------------------------------------------------------

    const cFieldReference& GetFieldReference() const { return reference_; }
    uint16_t GetFieldNumber() const { return reference_.fieldNumber; }
    void SetFieldNumber(uint16_t number) { reference_.fieldNumber = number; }
    uint16_t GetIdentifierMode() const { return reference_.identifierMode; }
    void SetIdentifierMode(uint16_t mode) { reference_.identifierMode = mode; }
    uint16_t GetFieldIdentifier() const { return reference_.fieldIdentifier; }
    void SetFieldIdentifier(uint16_t identifier) { reference_.fieldIdentifier = identifier; }
    // Whether it shows a field of the database (by number).
    bool ShowsDatabaseField() const { return reference_.identifierMode == 0 && reference_.fieldNumber != kNoField; }
    // The first field label of the layout, at any depth, of the same field.
    cFieldLabelObject* FindFieldLabel() const;
    // The identifier, text 201 of group 3603, the name text.
    cString BuildReferenceText() const;
    // The text to show by the document's content mode into `text`; false
    // when the document says nothing is to be drawn.
    bool PrepareDisplayText(cString& text) const;

    // ---- Settings the builders and report designers keep ----------------------------

    const cPictureFormat& GetPictureFormat() const { return pictureFormat_; }
    void SetPictureFormat(const cPictureFormat& format) { pictureFormat_ = format; }
    uint8_t GetByteOption() const { return byteOption_; }
    void SetByteOption(uint8_t option) { byteOption_ = option; }
    uint16_t GetFormatMode() const { return formatMode_; }
    void SetFormatMode(uint16_t mode) { formatMode_ = mode; }
    uint16_t GetSequenceNumber() const { return sequenceNumber_; }
    void SetSequenceNumber(uint16_t number) { sequenceNumber_ = number; }
    uint32_t GetFirstValue() const { return firstValue_; }
    void SetFirstValue(uint32_t value) { firstValue_ = value; }
    uint32_t GetSecondValue() const { return secondValue_; }
    void SetSecondValue(uint32_t value) { secondValue_ = value; }
    uint32_t GetSpareValue() const { return spareValue_; }
    void SetSpareValue(uint32_t value) { spareValue_ = value; }
    uint32_t GetPictureHandle() const { return pictureHandle_; }
    void SetPictureHandle(uint32_t handle) { pictureHandle_ = handle; }
    // Texts: a copy of the given one, or none.
    const cPersistentString* GetNameText() const { return nameText_.get(); }
    void SetNameText(const cString* text);
    const cPersistentString* GetFirstExtraText() const { return firstExtra_.get(); }
    void SetFirstExtraText(const cString* text);
    const cPersistentString* GetSecondExtraText() const { return secondExtra_.get(); }
    void SetSecondExtraText(const cString* text);
    const cPersistentString* GetThirdExtraText() const { return thirdExtra_.get(); }
    void SetThirdExtraText(const cString* text);

    // The field format word and its parts.
    uint16_t GetFieldFormatWord() const { return fieldFormat_; }
    void SetFieldFormatWord(uint16_t word) { fieldFormat_ = word; }
    uint16_t GetFormatCode() const { return fieldFormat_ & 0x001F; }
    void SetFormatCode(uint16_t code) { SetFormatBits(0x001F, code & 0x001F); }
    void SetFormatBit9(bool on) { SetFormatBits(0x0200, on ? 0x0200 : 0); }
    void SetFormatFlag(bool on) { SetFormatBits(0x0800, on ? 0x0800 : 0); }
    uint16_t GetFormatOption() const { return (fieldFormat_ >> 12) & 3; }
    void SetFormatOption(uint16_t option) { SetFormatBits(0x3000, uint16_t((option & 3) << 12)); }
    // Inverted: true clears bit 14.
    void SetFormatFlag2(bool on) { SetFormatBits(0x4000, on ? 0 : 0x4000); }
    void SetFormatBit15(bool on) { SetFormatBits(0x8000, on ? 0x8000 : 0); }

    // ---- The sequence marker -----------------------------------------------------------

    // The 42 x 20 box at the top right of the bounds.
    cRect GetSequenceMarkerRect() const;
    // Whether the marker is shown and meets the rectangle.
    bool HitsSequenceMarker(const cRect& rect) const;
    void DrawSequenceMarker(cPort& port) const;

private:
    // What the document (or, without one, the list) answers for drawing.
    struct cViewAnswers {
        cMeridianViewDoc* document = nullptr;
        uint16_t contentMode = kContentDesignText;
        uint16_t drawMode = kDrawModeNoOutline;
        uint16_t borderOverride = kBorderOverrideOwn;
        uint16_t fieldType = 0;
        // False for a database field the database does not have.
        bool fieldKnown = true;
    };
    cViewAnswers AskView() const;
    // The field as the document's questions take it; they do not change it.
    cDisplayField* Asked() const { return const_cast<cDisplayField*>(this); }
    // The drawing format of the text for the answers (DrawShape step 7);
    // `everyMode` applies the multi-line choice in design modes too.
    uint16_t TextFormat(const cViewAnswers& answers, bool everyMode) const;
    bool IsPictureField(const cViewAnswers& answers) const;
    void SetFormatBits(uint16_t mask, uint16_t bits) { fieldFormat_ = uint16_t((fieldFormat_ & ~mask) | bits); }
    void DrawOutline(cPort& port, const cViewAnswers& answers) const;

    uint8_t byteOption_ = 0;
    uint16_t formatMode_ = 0;
    uint16_t fieldFormat_ = 0;
    uint16_t sequenceNumber_ = 0;
    uint32_t firstValue_ = 0;
    cFieldReference reference_{0, 0, 0};
    std::unique_ptr<cPersistentString> nameText_;
    std::unique_ptr<cPersistentString> firstExtra_;
    std::unique_ptr<cPersistentString> secondExtra_;
    std::unique_ptr<cPersistentString> thirdExtra_;
    uint32_t secondValue_ = 0;
    cPictureFormat pictureFormat_;
    uint32_t pictureHandle_ = 0;
    uint32_t spareValue_ = 0;
};
