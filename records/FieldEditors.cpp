// The value list and the input template of a field being edited.
#include "records/FieldEditors.h"

#include "controls/MaskText.h"
#include "documents/DatabaseDocBase.h"
#include "documents/LayoutObject.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "engine/SavedLayout.h"
#include "engine/StringList.h"
#include "layout/Constants.h"
#include "platform/ksscl/Font.h"
#include "platform/win/Constants.h"
#include "records/RecordEditDoc.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A font without a height is the framework's default, about this high.
constexpr int32_t kDefaultLineHeight = 16;

}  // namespace

// Alignment and line mode are settled separately and joined with OR. With a 16-pixel line, a box
// 32 high wraps its lines, while one 31 high gets a single scrolling line.
uint32_t FieldEditStyle(const cFieldObject& box, uint16_t fieldType, const cFont& font)
{
    uint16_t alignment = box.GetFieldStyle() & kAlignmentBits;
    // The field type counts only for automatic alignment; one set on the box wins.
    if (alignment == kTextAlignAutomatic)
        alignment = fieldType & kFieldTypeRightAligned ? kTextAlignRight : kTextAlignLeft;
    // The text alignments are the edit styles' (ES_CENTER, ES_RIGHT).
    const uint32_t style = alignment;
    // The height can be negative, as Windows fonts use the sign to choose how height is measured,
    // so only its size is compared.
    const int32_t line = font.GetPixelHeight() ? std::abs(font.GetPixelHeight()) : kDefaultLineHeight;
    if (box.GetFieldRect().Height() >= 2 * line)
        return style | ES_MULTILINE;
    return style | ES_AUTOHSCROLL;
}

// A missing database, layout, navigator or box each ends in false, so the field is then treated as
// single-line.
bool IsMultiLineField(cRecordEditDoc& view, uint32_t field)
{
    const cDatabaseDocBase* database = view.GetDatabaseDoc();
    cLayoutObject* layout = database ? LayoutObjectOf(database->GetCurrentLayout()) : nullptr;
    const std::unique_ptr<cFieldNavigator> navigator = layout ? layout->CreateFieldNavigator() : nullptr;
    const cFieldObject* box = navigator ? navigator->PositionAt(field) : nullptr;
    if (!box)
        return false;
    const std::unique_ptr<cFont> own = box->MakeFieldFont();
    // Type 0 is enough because the type affects only alignment, and just the multiline bit is
    // tested.
    return FieldEditStyle(*box, 0, own ? *own : cFont()) & ES_MULTILINE;
}

std::vector<cString> FieldValueList(cEngineSession& session, uint32_t field)
{
    std::vector<cString> values;
    uint16_t single = 0;
    cEngineDatabase* database = session.GetDatabase();
    const std::unique_ptr<cStringList> list = database ? database->GetFieldTextList(eng::FieldId(field), &single) : nullptr;
    // The call reports a single text through the flag, and such a list is discarded even though it
    // was returned.
    if (!list || single)
        return values;
    for (int32_t i = 0; i < list->Count(); ++i)
        values.push_back(*list->At(i));
    return values;
}

// The editor must already hold the field's text, since it is read back from there and not from the
// record.
void ApplyFieldTemplate(cRecordEditDoc& view, cMeridianMaskText& editor, uint32_t field)
{
    const cString pattern = view.GetFieldTemplate(field);
    if (pattern.IsEmpty())
        return;
    cString text;
    editor.GetText(text);
    editor.SetInputTemplate(pattern.Text());
    // The prompt takes the template from the editor, so it has to be set first; a refusal removes
    // it and leaves before the text is set again.
    if (!view.ShowTemplatePrompt(editor.GetTemplate())) {
        editor.SetInputTemplate(nullptr);
        return;
    }
    // The text again, now shaped.
    editor.SetText(text.Text());
    editor.SetModify(false);
}
