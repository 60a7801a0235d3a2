// The display field: what it shows by the document's answers, its content
// rectangle, its sequence marker and its record.
#include "layout/DisplayField.h"

#include "core/AppServices.h"
#include "core/PictureValue.h"
#include "documents/MeridianViewDoc.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "layout/DrawingResources.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "layout/GroupObject.h"
#include "platform/ksscl/Font.h"
#include "platform/ksscl/LineLayout.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Exception.h"
#include "platform/win/Constants.h"

#include <algorithm>

namespace {

// Together with ShowsRecordValues this sorts the content modes. A mode in neither group is
// allowed: PrepareDisplayText then returns true with an empty text.
bool IsDesignMode(uint16_t mode)
{
    return mode == kContentDesignText || mode == kContentDesignState2 || mode == kContentDesignState3 ||
           mode == kContentDesignState4;
}

bool ShowsRecordValues(uint16_t mode)
{
    return mode == kContentRecordValues || mode == kContentRecordValues5;
}

// Null stays null, so a missing text remains distinct from an empty one. The result is an object
// of its own and does not depend on how long the source lives.
std::unique_ptr<cPersistentString> CopyOf(const cString* text)
{
    return text ? std::make_unique<cPersistentString>(*text) : nullptr;
}

// Walks the list in its own order and goes down into a group as soon as it meets one, so the first
// match is the first in that depth-first order. The whole reference is compared, not just the
// field number.
cFieldLabelObject* FindLabel(const cGraphicList& list, const cFieldReference& reference)
{
    for (cListNode* node : list.Elements()) {
        if (auto* group = dynamic_cast<cGroupObject*>(node)) {
            if (cFieldLabelObject* found = FindLabel(*group->GetMembers(), reference))
                return found;
        } else if (auto* label = dynamic_cast<cFieldLabelObject*>(node);
                   label && label->GetFieldReference() == reference) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

cDisplayField::cDisplayField(cGraphicList* owner, const cDrawAttributes& attributes, const cRect& rect,
                             uint16_t fieldNumber)
    : cTextObject(owner, attributes, rect), reference_{fieldNumber, 0, 0}
{
    // The qualified name pins the call to this class's defaults: while this constructor runs, no
    // more derived part of the object exists yet.
    cDisplayField::InitTextDefaults();
}

// Leaves reference_ and pictureFormat_ alone. The constructor relies on this, since it has bound
// the reference before it calls here.
void cDisplayField::InitTextDefaults()
{
    // The base goes first so that the kind, format word and auto size set below have the last
    // word.
    cTextObject::InitTextDefaults();
    SetKind(cObjectKind::DisplayField);
    formatWord_ = kDisplayFieldDefaultFormat;
    firstValue_ = 0;
    sequenceNumber_ = 0;
    byteOption_ = 0;
    pictureHandle_ = 0;
    spareValue_ = 0;
    nameText_.reset();
    firstExtra_.reset();
    secondExtra_.reset();
    thirdExtra_.reset();
    autoSize_ = 1;
    // A black pen of width 0 with no pattern is the state DrawOutline takes for a frameless field,
    // which the document's drawing mode may outline. Changing these defaults would switch that
    // outline off for new fields.
    cGraphicObject::SetPenColor(kColourBlack);
    cGraphicObject::SetPenStyle(kPatternNone);
    cGraphicObject::SetPenWidth(0);
    cGraphicObject::SetFillColor(kColourWhite);
    formatMode_ = 0;
    fieldFormat_ = 0;
    secondValue_ = 0;
}

int16_t cDisplayField::Compare(const cObject& other) const
{
    const auto* field = dynamic_cast<const cGraphicObject*>(&other);
    // Anything that is not a graphic object has no place to compare, and this field then sorts
    // after it.
    if (!field)
        return 1;
    // The qualified calls go past this class's GetBounds, which would ask the document and measure
    // the text, so the order does not hang on the values shown.
    const cRect mine = cGraphicObject::GetBounds();
    const cRect theirs = field->cGraphicObject::GetBounds();
    // Equal corners give 1 in both directions, and a field compared with itself gives 1 too; the
    // result is never 0.
    return mine.top < theirs.top || (mine.top == theirs.top && mine.left < theirs.left) ? -1 : 1;
}

uint16_t cDisplayField::GetStreamId() const
{
    return kStreamIdDisplayField;
}

void cDisplayField::Read(cStreamContext& context)
{
    // Reading into a used object must not leave old state behind. The first extra text, the
    // picture handle and the spare value are not in the record, so nothing later in this method
    // would replace them.
    nameText_.reset();
    firstExtra_.reset();
    secondExtra_.reset();
    thirdExtra_.reset();
    pictureHandle_ = 0;
    spareValue_ = 0;
    // The version byte is taken from the stream and dropped; it must be consumed so that the text
    // object's record starts at the right place.
    context.ReadByte();
    cTextObject::Read(context);
    reference_ = cFieldReference::Read(context);
    // Order and widths must stay the same as in Write, as the stream holds plain values without
    // names: one word more or less here would shift all that follows.
    firstValue_ = context.ReadLong();
    sequenceNumber_ = context.ReadWord();
    formatMode_ = context.ReadWord();
    fieldFormat_ = context.ReadWord();
    secondValue_ = context.ReadLong();
    byteOption_ = context.ReadByte();
    pictureFormat_.Read(context);
    context.ReadObject(nameText_);
    context.ReadObject(secondExtra_);
    context.ReadObject(thirdExtra_);
    // Set after the base has read its record, so a field that was read has auto size 1 whatever
    // was there before.
    autoSize_ = 1;
}

void cDisplayField::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    cTextObject::Write(context);
    reference_.Write(context);
    context.WriteLong(firstValue_);
    context.WriteWord(sequenceNumber_);
    context.WriteWord(formatMode_);
    context.WriteWord(fieldFormat_);
    context.WriteLong(secondValue_);
    context.WriteByte(byteOption_);
    pictureFormat_.Write(context);
    // Three references are written in the order Read takes them back, also when a text is missing,
    // so that the count stays fixed.
    for (const cPersistentString* text : {nameText_.get(), secondExtra_.get(), thirdExtra_.get()})
        context.WriteObject(text, cObjectBody::Written, cObjectNumbering::Anonymous);
}

std::unique_ptr<cGraphicObject> cDisplayField::Duplicate() const
{
    // The copy starts as a new field with the same owner and frame, bound to no field; the lines
    // below then replace its defaults. A member added to the class needs a line here as well as in
    // Read and Write.
    auto copy = std::make_unique<cDisplayField>(GetOwner(), cDrawAttributes(), rect_);
    copy->CopyTextFrom(*this);
    copy->byteOption_ = byteOption_;
    copy->formatMode_ = formatMode_;
    copy->fieldFormat_ = fieldFormat_;
    copy->sequenceNumber_ = sequenceNumber_;
    copy->firstValue_ = firstValue_;
    copy->secondValue_ = secondValue_;
    copy->reference_ = reference_;
    copy->nameText_ = CopyOf(nameText_.get());
    copy->firstExtra_ = CopyOf(firstExtra_.get());
    copy->secondExtra_ = CopyOf(secondExtra_.get());
    copy->thirdExtra_ = CopyOf(thirdExtra_.get());
    copy->pictureFormat_ = pictureFormat_;
    copy->pictureHandle_ = pictureHandle_;
    // The one member of this class whose value is not carried over.
    copy->spareValue_ = 0;
    return copy;
}

void cDisplayField::SetEditing()
{
    cGraphicObject::SetEditing();
}

// The argument is ignored, and the qualified call goes past cTextObject to the graphic object's
// own handling.
void cDisplayField::ClearEditing(uint16_t)
{
    cGraphicObject::ClearEditing();
}

// ---- Texts ---------------------------------------------------------------------------

void cDisplayField::SetNameText(const cString* text)
{
    // The copy is finished before the old text is released, so the pointer passed in may be the
    // one GetNameText returned. The other text setters work the same way.
    nameText_ = CopyOf(text);
}

void cDisplayField::SetFirstExtraText(const cString* text)
{
    firstExtra_ = CopyOf(text);
}

void cDisplayField::SetSecondExtraText(const cString* text)
{
    secondExtra_ = CopyOf(text);
}

void cDisplayField::SetThirdExtraText(const cString* text)
{
    thirdExtra_ = CopyOf(text);
}

cString cDisplayField::BuildReferenceText() const
{
    cString text;
    text.FormatLong(reference_.fieldIdentifier);
    // Identifier 42 with the name text Total reads "42: Total" when the separator is a colon and a
    // space. Without a name text the result ends after the separator.
    text.Append(cString(kLayoutTextGroup, kTextReferenceSeparator, GetAppResourceModule()));
    if (nameText_)
        text.Append(*nameText_);
    return text;
}

cFieldLabelObject* cDisplayField::FindFieldLabel() const
{
    // A field in no list has no layout to search and gets null. The search starts from the direct
    // owner, so for a field held by a group's list it does not look outside that list.
    return GetOwner() ? FindLabel(*GetOwner(), reference_) : nullptr;
}

// ---- What the view shows ----------------------------------------------------------------

cDisplayField::cViewAnswers cDisplayField::AskView() const
{
    // The defaults stand for each question that nobody can answer: a design text, no outline, the
    // field's own alignment, type 0 and a known field.
    cViewAnswers answers;
    const cGraphicList* list = GetOwner();
    answers.document = list ? list->GetDocument() : nullptr;
    if (cMeridianViewDoc* document = answers.document) {
        answers.contentMode = document->GetFieldContentMode();
        answers.drawMode = document->GetFieldDrawMode();
        answers.borderOverride = document->GetFieldBorderOverride();
        const cEngineSession* session = document->GetSession();
        // Without a session or database the field still counts as known; only a database that was
        // asked and lacks the number makes it lost. Fields shown by identifier are not looked up,
        // so their type stays 0.
        if (cEngineDatabase* database = session ? session->GetDatabase() : nullptr; database && ShowsDatabaseField())
            answers.fieldKnown = database->FindFieldType(eng::FieldId(reference_.fieldNumber), answers.fieldType);
    } else if (list) {
        // A list answers these two questions only. The type stays 0 and the alignment the field's
        // own, so a number is not moved to the right here.
        answers.contentMode = list->GetDesignSetting7();
        answers.drawMode = list->GetDesignSetting8();
    }
    return answers;
}

bool cDisplayField::IsPictureField(const cViewAnswers& answers) const
{
    // The type is filled in only through a document with a session and a database. DrawShape and
    // GetBounds count on that when they use answers.document without testing it again.
    return ShowsDatabaseField() && answers.fieldType == kFieldTypePicture;
}

bool cDisplayField::PrepareDisplayText(cString& text) const
{
    text.Clear();
    // An unbound field does not ask the document at all. The default answers hold a design mode,
    // so it gets the marker text in record views too, unlike a field the database lost.
    const cViewAnswers answers = reference_.fieldNumber == kNoField ? cViewAnswers{} : AskView();
    if (reference_.fieldNumber == kNoField || !answers.fieldKnown) {
        // A field the database lost shows the marker in design views and
        // nothing in record views: the document cannot answer for it.
        if (!answers.fieldKnown && ShowsRecordValues(answers.contentMode))
            return true;
        text = cString(kLayoutTextGroup, kTextNoField, GetAppResourceModule());
        return true;
    }
    cDisplayField* self = Asked();
    const auto field = eng::FieldId(reference_.fieldNumber);
    if (IsDesignMode(answers.contentMode)) {
        // A field shown by identifier builds its text itself and needs no document. One shown by
        // number stays empty when there is none.
        if (reference_.identifierMode == 1)
            text = BuildReferenceText();
        else if (answers.document)
            answers.document->GetDisplayFieldInfoText(field, self, text);
    } else if (ShowsRecordValues(answers.contentMode) && answers.document) {
        // A nonzero answer means that nothing is to be drawn, and the caller must then leave the
        // text unused.
        if (answers.document->GetDisplayFieldText(field, self, text) != 0)
            return false;
    }
    return true;
}

uint16_t cDisplayField::TextFormat(const cViewAnswers& answers, bool everyMode) const
{
    // The alignment is taken out of the format word first and put back once settled, so that two
    // alignments never mix in one word.
    auto format = uint16_t(formatWord_ & ~kAlignmentBits);
    uint16_t alignment = formatWord_ & kAlignmentBits;
    // The order of the choices matters: the document's override beats the field's own alignment,
    // and the field type counts only for an automatic one. An override of 0 therefore puts even a
    // number at the left.
    if (answers.borderOverride != kBorderOverrideOwn)
        alignment = answers.borderOverride & kAlignmentBits;
    else if (alignment == kTextAlignAutomatic)
        alignment = ShowsDatabaseField() && (answers.fieldType & kFieldTypeRightAligned) ? kTextAlignRight : kTextAlignLeft;
    format |= alignment;
    // Design texts are drawn without word breaks, and this return comes before the auto size is
    // looked at. GetBounds passes everyMode as true and so gets the choice below in design modes
    // as well.
    if (IsDesignMode(answers.contentMode) && !everyMode)
        return uint16_t(format & ~kFormatWordBreak);
    // Auto size 1 keeps the word break if the format word has it and lets the text grow past the
    // frame; any other value gives one single line.
    if (autoSize_ == 1)
        return uint16_t(format | kFormatGrow);
    return uint16_t((format & ~kFormatWordBreak) | kFormatSingleLine);
}

void cDisplayField::DrawShape(cPort& port)
{
    // In outline mode the frame is all that is drawn: no document is asked and no text prepared.
    if (IsOutlineMode()) {
        port.Rectangle(rect_);
        return;
    }
    if (GetFillPattern() != kPatternNone) {
        const cPortSelection pen(port, layoutdraw::PlainPen());
        cRect background = rect_;
        // Without a frame the background reaches one unit further right and down: a field of {10,
        // 10, 210, 40} is filled as {10, 10, 211, 41}.
        if (GetPenStyle() == kPatternNone) {
            background.right += 1;
            background.bottom += 1;
        }
        port.Rectangle(background);
    }
    const cViewAnswers answers = AskView();
    // Only the first of the two record modes paints a picture; in the other a picture field takes
    // the text branch below.
    if (answers.contentMode == kContentRecordValues && IsPictureField(answers)) {
        cPictureValue picture;
        answers.document->GetDisplayFieldPicture(eng::FieldId(reference_.fieldNumber), this, picture);
        // A picture that cannot be painted must not stop the drawing: the outline and the marker
        // still follow. The guard covers the painting alone, not the question to the document
        // before it.
        try {
            picture.Paint(port, {rect_}, pictureFormat_.ToFit());
        } catch (const cException&) {
            // The field shows no picture.
        }
    } else if (cString text; PrepareDisplayText(text) && !text.IsEmpty()) {
        DrawText(port, text.Text(), TextFormat(answers, false));
    }
    DrawOutline(port, answers);
    // Drawn last, so that it lies on top of the content and the outline. HitsSequenceMarker
    // repeats this condition, and the two must change together, or clicks would hit a marker that
    // is not shown.
    if (answers.document && answers.document->IsFormDesigner() &&
        (answers.contentMode == kContentDesignState2 || answers.contentMode == kContentDesignState4))
        DrawSequenceMarker(port);
}

void cDisplayField::DrawOutline(cPort& port, const cViewAnswers& answers) const
{
    cPen outline;
    // The field's own pen goes first. The document's outline is given only to a field with width 0
    // and black; a field with another width or colour but no pattern stays without one.
    if (GetPenStyle() != kPatternNone) {
        outline = layoutdraw::StylePen(GetPenWidth(), GetPenColor(), kColourWhite, GetPenStyle());
    } else if (GetPenWidth() == 0 && GetPenColor() == kColourBlack &&
               (answers.drawMode == kDrawModeOutline || answers.drawMode == kDrawModeDottedOutline)) {
        outline = layoutdraw::StylePen(0, kColourBlack, kColourWhite,
                                       answers.drawMode == kDrawModeOutline ? uint16_t(kPenSolid)
                                                                            : uint16_t(kPenStyleDotted));
    } else {
        return;
    }
    const cPortSelection pen(port, outline);
    const cPortSelection brush(port, layoutdraw::PlainBrush());
    port.Rectangle(rect_);
}

cRect cDisplayField::GetBounds() const
{
    const cViewAnswers answers = AskView();
    // A picture field asks for its picture in every content mode here, also where DrawShape shows
    // a text. With no picture, or one without size, the bounds shrink to the frame's top left
    // corner.
    if (IsPictureField(answers)) {
        cPictureValue picture;
        answers.document->GetDisplayFieldPicture(eng::FieldId(reference_.fieldNumber), Asked(), picture);
        if (picture.GetKind() == kPictureEmpty || picture.GetSize().IsEmpty())
            return {rect_.left, rect_.top, rect_.left, rect_.top};
        return FitPictureInFrame(rect_, picture.GetSize(), pictureFormat_);
    }
    cString text;
    const std::unique_ptr<cPort> port = GetOwner() ? GetOwner()->OpenPort() : nullptr;
    // With no port to measure on, or when the document says nothing is to be drawn, the frame
    // itself has to serve as the bounds.
    if (!port || !PrepareDisplayText(text))
        return rect_;
    const cRect area{rect_.left + margins_.left, rect_.top + margins_.top, rect_.right - margins_.right,
                     rect_.bottom - margins_.bottom};
    const uint16_t format = TextFormat(answers, true);
    port->SetFont(*font_.MakeFont());
    cLineLayout lines;
    // A single line is laid out in a width that does not break it; otherwise the lines break at
    // the frame's width less the margins. The font has to be set on the port before this.
    port->LayoutText(text.Text(), format & kFormatSingleLine ? int32_t(kUnbrokenWidth) : area.Width(), lines);
    const int32_t grow = GetPenWidth() / 2;
    // Left and top come from the frame, right and bottom from the measured text. With frame {10,
    // 10, 210, 40}, margins of 3, pen width 2 and a text of 50 by 16 the bounds are {9, 9, 67,
    // 33}. MeetsRect relies on this corner.
    return {area.left - margins_.left - grow, area.top - margins_.top - grow,
            area.left + lines.GetWidth() + margins_.right + grow, area.top + lines.GetHeight() + margins_.bottom + grow};
}

// A text's bounds start at the frame's corner (less half the pen) and
// only grow right and down with the text, so a frame whose corner lies in
// the rectangle meets it whatever the text: drawing need not measure it.
bool cDisplayField::MeetsRect(const cRect& rect) const
{
    const bool cornerInside =
        rect_.left >= rect.left && rect_.left <= rect.right && rect_.top >= rect.top && rect_.top <= rect.bottom;
    // A frame with swapped corners or margins that sum below zero can put the text's end left of
    // or above the corner. The short cut does not hold then, and the bounds must be measured.
    const bool growsFromCorner = rect_.right >= rect_.left && rect_.bottom >= rect_.top &&
                                 margins_.left + margins_.right >= 0 && margins_.top + margins_.bottom >= 0;
    // The document is asked last, after the cheap tests. A picture is excluded because its picture
    // format places it in the frame, so it need not cover the corner.
    if (cornerInside && growsFromCorner && !IsPictureField(AskView()))
        return true;
    return cTextObject::MeetsRect(rect);
}

bool cDisplayField::IntersectsRect(const cRect& rect) const
{
    // Comes before the marker test, so a hidden field is not hit on its marker either.
    if (IsHidden())
        return false;
    // The whole box is the field's, wherever its text stands in it (a
    // right-aligned number's text lies far from the box's left).
    const int32_t half = GetPenWidth() / 2;
    // The corners are sorted because SetEndPoint can leave the right edge left of the left one, or
    // the bottom above the top.
    const cRect box{std::min(rect_.left, rect_.right) - half, std::min(rect_.top, rect_.bottom) - half,
                    std::max(rect_.left, rect_.right) + half, std::max(rect_.top, rect_.bottom) + half};
    const bool inBox = rect.left <= box.right && box.left <= rect.right && rect.top <= box.bottom &&
                       box.top <= rect.bottom;
    // The marker is asked about on its own because it can stick out of the box: it begins 44 units
    // left of the right edge, so on a field 30 wide it starts 14 units outside.
    return HitsSequenceMarker(rect) || inBox || cTextObject::IntersectsRect(rect);
}

// ---- Geometry -------------------------------------------------------------------------------

void cDisplayField::SetEndPoint(cPoint point)
{
    if (GetOwner() && GetOwner()->GetSnapToFontHeight()) {
        cTextObject::SetEndPoint(point);
        return;
    }
    // Without snapping the corner follows the point exactly and is not normalised, so width and
    // height may be negative afterwards.
    rect_.right = point.x;
    rect_.bottom = point.y;
    ComputeBounds();
}

void cDisplayField::FitToText(uint16_t, uint16_t anchor)
{
    // Fitting applies only while the list snaps to the font height; otherwise the frame keeps any
    // height it was given.
    if (!GetOwner() || !GetOwner()->GetSnapToFontHeight())
        return;
    const std::unique_ptr<cPort> port = GetOwner()->OpenPort();
    if (!port)
        return;
    // Must come before the metrics are read, or the height would be that of whatever font the port
    // had.
    port->SetFont(*font_.MakeFont());
    const int32_t height = textfit::SnappedHeight(rect_.bottom - rect_.top, port->GetTextMetrics().height, margins_);
    cRect fitted = rect_;
    // The edge at the anchor stays put. For a frame from 100 to 130 and a new height of 50, a
    // bottom anchor gives 80 to 130, any other 100 to 150.
    if (anchor == kAnchorBottomRight || anchor == kAnchorBottomLeft)
        fitted.top = rect_.bottom - height;
    else
        fitted.bottom = rect_.top + height;
    SetRect(fitted);
    Normalise();
    ComputeBounds();
}

void cDisplayField::SetRectAndUpdate(const cRect& rect, uint16_t handle)
{
    SetPenWidth(GetPenWidth());
    SetRect(rect);
    // FitToText may return without doing anything, so the normalising and the bounds are done
    // again below for both outcomes.
    FitToText(1, handle);
    Normalise();
    ComputeBounds();
}

// ---- The sequence marker -----------------------------------------------------------------------

cRect cDisplayField::GetSequenceMarkerRect() const
{
    const cRect bounds = cGraphicObject::GetBounds();
    // With bounds {10, 10, 210, 40}, a box of 42 by 20 and an inset of 2 this gives {166, 12, 208,
    // 32}. It hangs on the graphic object's bounds, so the marker does not move with the length of
    // the text.
    return {bounds.right - kSequenceBoxWidth - kSequenceBoxInset, bounds.top + kSequenceBoxInset,
            bounds.right - kSequenceBoxInset, bounds.top + kSequenceBoxInset + kSequenceBoxHeight};
}

bool cDisplayField::HitsSequenceMarker(const cRect& rect) const
{
    const cViewAnswers answers = AskView();
    if (reference_.fieldNumber == kNoField || !answers.document || !answers.document->IsFormDesigner() ||
        (answers.contentMode != kContentDesignState2 && answers.contentMode != kContentDesignState4))
        return false;
    const cRect marker = GetSequenceMarkerRect();
    // Widened by one so that a single point, whose rectangle has no width or height, still has an
    // area to intersect with.
    const cRect r{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    return !marker.Intersect(r).IsEmpty();
}

void cDisplayField::DrawSequenceMarker(cPort& port) const
{
    if (reference_.fieldNumber == kNoField)
        return;
    const cPortState kept(port);
    port.SetDrawMode(R2_COPYPEN);
    const cRect box = GetSequenceMarkerRect();
    port.SetBrush(cBrush(cColor(kColourFace)));
    port.SetPen(layoutdraw::PlainPen());
    port.Rectangle(box);
    // Number 0 means none and leaves the box blank. The cast makes the number signed for display,
    // so 65535 would read -1.
    if (sequenceNumber_ != 0) {
        cString number;
        number.FormatInt(int16_t(sequenceNumber_));
        port.SetFont(cFont());
        port.SetTextColor(cColor(kColourBlack));
        port.SetBackMode(TRANSPARENT);
        cRect area = box;
        port.DrawText(number.Text(), area, DT_CENTER | DT_VCENTER);
    }
    // The box is drawn a second time, now with the black pen, so that its frame lies over the
    // number.
    port.SetPen(cPen(1, cColor(kColourBlack), cColor(kColourWhite), kPenSolid));
    port.SetBrush(layoutdraw::PlainBrush());
    port.Rectangle(box);
}
