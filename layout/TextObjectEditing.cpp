// Editing a text object in place: opening the text editor over the object,
// passing it the designer's commands, and committing what was typed, the
// font and the colour back into the object.
#include "layout/TextObject.h"

#include "documents/MeridianViewDoc.h"
#include "layout/GraphicList.h"
#include "layout/TextEditor.h"
#include "platform/ksscl/Panorama.h"
#include "platform/win/Constants.h"

namespace {

// The editor's frame and margins: a wide pen's frame lies half outside the
// box and pushes the text in; the text never touches the editor's edge.
struct cEditorPlace {
    cRect frame;
    cTextMargins margins;
};

cEditorPlace PlaceEditor(const cRect& rect, cTextMargins margins, uint16_t penWidth)
{
    cEditorPlace place{rect, margins};
    if (penWidth >= 2) {
        const int32_t half = penWidth / 2;
        place.frame = rect.Inflate(half, half);
        for (int8_t* margin : {&place.margins.left, &place.margins.top, &place.margins.right, &place.margins.bottom})
            *margin = int8_t(*margin + half);
    }
    if (place.margins.left == 0) {
        --place.frame.left;
        place.margins.left = 1;
    }
    if (place.margins.right == 0) {
        ++place.frame.right;
        place.margins.right = 1;
    }
    return place;
}

// The edit field's style for the text's format: its alignment, and lines
// kept whole unless the text breaks at words. The other format bits mean
// other things to an edit field (0x0010 would type lower case only).
uint32_t EditStyle(uint16_t formatWord)
{
    const uint16_t alignment = textfit::DrawingFormat(formatWord) & kAlignmentBits;
    const uint32_t wrapping = formatWord & kFormatWordBreak ? 0 : ES_AUTOHSCROLL;
    return (alignment == kTextAlignCentre ? ES_CENTER : alignment == kTextAlignRight ? ES_RIGHT : ES_LEFT) | wrapping;
}

}  // namespace

cTextObject::~cTextObject()
{
    // An editor left open over a deleted object is closed without commit.
    if (IsEditing())
        delete cTextEditor::Current();
}

void cTextObject::SetEditing()
{
    cGraphicObject::SetEditing();
    cGraphicList* list = GetOwner();
    cPanorama* surface = list ? list->GetView() : nullptr;
    if (!surface)
        return;
    const uint32_t style = EditStyle(formatWord_);
    const cEditorPlace place = PlaceEditor(rect_, margins_, GetPenWidth());
    delete cTextEditor::Current();
    auto* editor = new cTextEditor(*surface, place.frame, style, list->GetDocument());
    editor->SetTextMargins(place.margins);
    editor->SetBorder(int16_t(GetPenWidth()), GetPenColor(), GetPenStyle());
    editor->SetFont(*font_.MakeFont());
    editor->SetTextColour(textColour_);
    editor->SetText(text_ ? text_->Text() : "");
    editor->Show();
    editor->Activate();
    if (GetOwnerWord()) {
        editor->SetSel(selectionStart_, selectionEnd_);
        SetOwnerWord(0);
    } else {
        editor->SetSel(0, 0);
    }
    editor->SetCaretReported(true);
}

void cTextObject::ClearEditing(uint16_t keepSelection)
{
    // A suspended edit has no editor open: ending it forgets its selection.
    cTextEditor* editor = IsEditing() ? cTextEditor::Current() : nullptr;
    cGraphicObject::ClearEditing();
    if (!keepSelection) {
        selectionStart_ = selectionEnd_ = 0;
        SetOwnerWord(0);
    }
    if (!editor)
        return;
    if (keepSelection) {
        int32_t start = 0;
        int32_t end = 0;
        editor->GetSel(start, end);
        selectionStart_ = uint16_t(start);
        selectionEnd_ = uint16_t(end);
        SetOwnerWord(1);
    }
    cString typed;
    editor->GetText(typed);
    const cFont font = editor->GetEditFont();
    const bool changed = !text_ || !(typed == *text_) || !(font == *font_.MakeFont()) ||
                         editor->GetTextColour() != textColour_;
    if (cMeridianViewDoc* document = changed && GetOwner() ? GetOwner()->GetDocument() : nullptr)
        document->SetFlags(document->GetFlags() | kDocModified);
    SetFont(font);
    textColour_ = editor->GetTextColour();
    text_ = std::make_unique<cPersistentString>(typed);
    cRect frame = editor->GetSurfaceFrame();
    editor->Hide();
    delete editor;
    if (const uint16_t width = GetPenWidth(); width > 1)
        frame = frame.Inflate(-(width / 2), -(width / 2));
    SetRectAndUpdate(frame, 0);
    FitToText(GetLineCount() != 1, kAnchorByAlignment);
}

uint16_t cTextObject::DoEditorCommand(uint16_t command, cObject* source, uint32_t value)
{
    cTextEditor* editor = IsEditing() ? cTextEditor::Current() : nullptr;
    return editor ? editor->DoCommand(command, source, value) : 0;
}

void cTextObject::UpdateEditorCommands(cCommandState& target)
{
    if (cTextEditor* editor = IsEditing() ? cTextEditor::Current() : nullptr)
        editor->UpdateCommands(target);
}

void cTextObject::SyncFromEditor()
{
    cTextEditor* editor = IsEditing() ? cTextEditor::Current() : nullptr;
    if (!editor)
        return;
    cString typed;
    editor->GetText(typed);
    text_ = std::make_unique<cPersistentString>(typed);
    SetRectAndUpdate(editor->GetSurfaceFrame(), 0);
    FitToText(GetLineCount() != 1, kAnchorByAlignment);
}
