// The least record view: its window and its one-line editor.
#include "records/RecordView.h"

#include "core/AppServices.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineSession.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Pane.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/Window.h"
#include "platform/kssclutl/Collection.h"
#include "platform/win/Constants.h"
#include "printing/Constants.h"
#include "records/BrowseCursor.h"
#include "records/RecordSetDoc.h"
#include "records/RecordStatus.h"

#include <algorithm>

namespace {

// Shows the current record as lines of name and value, and edits one field at a time in a text
// kept by the view. The pane turns clicks and keys into calls on the view. EnterField opens the
// editor, typing changes only its text, and AcceptCurrentEdit stores that text in the record,
// which CommitCurrentRecord writes before printing. Accepting must come before closing, because
// closing throws the typed text away. Drawing, clicking and printing share one field order, so a
// line number means the same field in each.
constexpr int32_t kMargin = 12;
constexpr int32_t kNameWidth = 160;


// Draws the lines, each name beside its value in a box (the one at
// `highlighted` tinted), in the port's font, within `right`; answers the
// height of a line.
int32_t DrawRecordLines(cPort& port, const std::vector<std::pair<cString, cString>>& lines, int32_t right,
                        int32_t highlighted)
{
    // Without a background the text does not paint over the box it stands in.
    port.SetBackMode(TRANSPARENT);
    const int32_t line = port.GetTextMetrics().height + 6;
    int32_t y = kMargin;
    for (size_t i = 0; i < lines.size(); ++i) {
        // With a font height of 16 a line is 22: the first box runs from 10 to 30 and the next
        // starts at 32, which leaves a gap of 2. The value's text begins 4 inside the box's left
        // edge.
        const cRect box{kMargin + kNameWidth - 4, y - 2, right - kMargin, y + line - 4};
        port.SetPen(cPen(1, cColor(RGB(128, 128, 128))));
        port.SetBrush(cBrush(cColor(int32_t(i) == highlighted ? RGB(255, 255, 200) : RGB(255, 255, 255))));
        port.Rectangle(box);
        port.DrawTextAt(kMargin, y, lines[i].first.Text());
        port.DrawTextAt(kMargin + kNameWidth, y, lines[i].second.Text());
        y += line;
    }
    return line;
}

// The pane that draws the record's lines and takes the user's clicks and
// keys for the view's editor.
class cRecordPane : public cPane {
public:
    cRecordPane(cView* enclosure, const cRect& frame, cRecordView& view) : cPane(enclosure, frame), view_(view) {}

    KS_CLASS_IDENTITY(cRecordPane, cPane)

    uint16_t TakeFocus() override { return 1; }
    bool WantsAllKeys() const override { return true; }

    void DoMouseDown(cPoint point, uint16_t) override
    {
        const std::vector<uint32_t> fields = view_.GetFieldOrder();
        const int32_t line = lineHeight_ > 0 && point.y >= kMargin ? (point.y - kMargin) / lineHeight_ : -1;
        if (line >= 0 && size_t(line) < fields.size())
            view_.EnterField(fields[size_t(line)]);
    }

    uint16_t HandleChar(uint16_t character, uint16_t, uint16_t) override
    {
        // The control characters have the codes of their keys.
        switch (character) {
        case VK_BACK: view_.EraseCharacter(); break;
        case VK_TAB:
        case VK_RETURN: view_.AdvanceFromEditor(); break;
        case VK_ESCAPE: view_.CloseFieldEditor(); break;
        default:
            // Other control characters and codes that do not fit in one byte are answered 0, as
            // not handled.
            if (character < ' ' || character > 0xFF)
                return 0;
            view_.TypeCharacter(char(character));
            break;
        }
        return 1;
    }

    void Draw(cPort& port, const cRect&) override
    {
        const cRect bounds = GetBounds();
        port.FillRect(bounds, cColor(RGB(255, 255, 255)));
        port.SetFont(GetFont());
        const std::vector<uint32_t> fields = view_.GetFieldOrder();
        const auto found = std::find(fields.begin(), fields.end(), view_.GetEditorField());
        // With no editor open the field is not found, and -1 matches no line, so none is tinted.
        const int32_t editing = found == fields.end() ? -1 : int32_t(found - fields.begin());
        // The height depends on the font, so it is kept from the drawing for the next click to
        // use.
        lineHeight_ = DrawRecordLines(port, view_.GetShownLines(), bounds.right, editing);
    }

private:
    cRecordView& view_;
    int32_t lineHeight_ = 0;
};

}  // namespace

cRecordView::cRecordView(cRecordSetDoc* records, cEngineSession* session) : cRecordEditDoc(records, session) {}

cWindow* cRecordView::BuildWindow(cWindow* parent, uint16_t)
{
    cWindow* window = BuildFillingWindow(parent);
    // The pane keeps a reference to this view, so the view must outlive it.
    auto* pane = new cRecordPane(window, window->GetBounds(), *this);
    pane->SetSizing(kSizeStretch, kSizeStretch);
    return window;
}

// Fields come in the database's order without the hidden ones. The list is built anew on each
// call, so a changed field list shows at once; without a database it is empty.
std::vector<uint32_t> cRecordView::GetFieldOrder()
{
    std::vector<uint32_t> order;
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    if (!database)
        return order;
    const uint16_t count = database->GetFieldCount();
    for (uint16_t i = 0; i < count; ++i) {
        const eng::FieldId field = database->GetFieldIdAt(i);
        if (!database->IsFieldHidden(field))
            order.push_back(field);
    }
    return order;
}

// Pairs each shown field's name with the value the caller's function gives, so that the screen and
// the printer differ only in where values come from.
template <class ValueOf>
std::vector<std::pair<cString, cString>> cRecordView::LinesWith(ValueOf valueOf)
{
    std::vector<std::pair<cString, cString>> lines;
    cEngineDatabase* database = GetSession() ? GetSession()->GetDatabase() : nullptr;
    // A missing database gives an empty field order, so the loop never uses the null pointer.
    for (uint32_t field : GetFieldOrder())
        lines.emplace_back(database->GetFieldNameString(eng::FieldId(field)), valueOf(field));
    return lines;
}

std::vector<std::pair<cString, cString>> cRecordView::GetShownLines()
{
    return LinesWith([this](uint32_t field) {
        cString value;
        // The edited field shows the typed text, which the record does not have yet.
        if (field == editorField_)
            value.Assign(editorText_);
        else
            GetRecordSet().GetCurrentFieldText(field, value);
        return value;
    });
}

void cRecordView::AddPrintChoices(cCollection<cObject>& list)
{
    for (uint16_t text : {kTextCurrentRecord, kTextAllRecords})
        list.Add(new cString(kPrintTextGroup, text, GetAppResourceModule()));
}

cMeridianDoc* cRecordView::GetPrintDocument(uint16_t choice)
{
    // Any choice other than all records prints the current one, and the view itself is the
    // document to print.
    printChoice_ = int16_t(choice) == int16_t(cPrintChoice::kAllRecords) ? cPrintChoice::kAllRecords
                                                                         : cPrintChoice::kCurrentRecord;
    return this;
}

// The typed text is stored, the editor closed and the record committed, in that order, so the
// pages show what was just typed. A refusal at either check answers 0 and stops the printing;
// after a failed commit the editor is already closed.
uint16_t cRecordView::BeginPrinting(uint16_t, const cRect& page)
{
    if (AcceptCurrentEdit() != recstatus::kOk)
        return 0;
    CloseFieldEditor();
    if (CommitCurrentRecord() != recstatus::kOk)
        return 0;
    // Printing reads records at other positions, so the place to return to is noted here.
    printFrom_ = GetRecordSet().GetCurrentPosition();
    printWidth_ = page.Width();
    return 1;
}

uint16_t cRecordView::GetPageCount(const cRect&, int32_t& across, int32_t& down)
{
    across = 1;
    // Each record takes a page of its own: 3 records give 3 pages down, and an empty set gives 0.
    down = printChoice_ == cPrintChoice::kAllRecords ? int32_t(GetRecordSet().CountRecords()) : 1;
    return uint16_t(down);
}

void cRecordView::PrintPage(cPort& port, uint16_t, uint16_t row)
{
    // Rows count from 1 and positions from 0, so row 1 prints position 0.
    const int32_t position = printChoice_ == cPrintChoice::kAllRecords ? int32_t(row) - 1 : printFrom_;
    const auto lines = LinesWith([&](uint32_t field) {
        cString value;
        GetRecordSet().GetFieldText(position, field, value);
        return value;
    });
    DrawRecordLines(port, lines, printWidth_, -1);
}

void cRecordView::EndPrinting()
{
    // Brings back the record that was current before the pages were read.
    LoadRecord(printFrom_);
}

uint16_t cRecordView::IsFieldShown(uint32_t field)
{
    const std::vector<uint32_t> order = GetFieldOrder();
    return std::find(order.begin(), order.end(), field) != order.end() ? 1 : 0;
}

// Accepts the open edit first; a refused value keeps its editor open and the user in that field.
// The current field is set only once the new editor is open, since AcceptCurrentEdit stores
// nothing when the two differ.
uint16_t cRecordView::EnterField(uint32_t field)
{
    cRecordSetDoc& records = GetRecordSet();
    if (const uint16_t accepted = AcceptCurrentEdit())
        return accepted;
    uint32_t target = field;
    cBrowseCursor* cursor = records.GetCursor();
    // A lock count of 1 means that the record has been entered already, so moving between its
    // fields does not enter it again.
    if (cursor && cursor->GetLockCount() != 1) {
        uint32_t named = 0;
        const uint16_t status = EnterRecord(records.GetCurrentPosition(), named);
        if (status != recstatus::kOk) {
            ReportStatus(status);
            return status;
        }
        // The field named on entering the record counts only when the caller asked for none: with
        // 0 asked and 5 named the target is 5, with 3 asked it stays 3.
        if (named && named != target && !field)
            target = named;
    }
    CloseFieldEditor();
    if (const uint16_t status = OpenFieldEditor(target))
        return status;
    records.SetCurrentField(target);
    records.UpdateStatusBar();
    return recstatus::kOk;
}

uint16_t cRecordView::TypeCharacter(char character)
{
    if (!editorField_) {
        const std::vector<uint32_t> order = GetFieldOrder();
        const uint32_t current = GetRecordSet().GetCurrentField();
        if (order.empty())
            return recstatus::kNoEnterableField;
        // Typing without an editor opens one on the current field, or on the first shown field
        // when there is none. The character then follows the stored value: "Oslo" and an "s" give
        // "Oslos".
        if (const uint16_t status = EnterField(current ? current : order.front()))
            return status;
    }
    editorText_.Append(character);
    editorModified_ = true;
    PaintCurrentField();
    return recstatus::kOk;
}

void cRecordView::EraseCharacter()
{
    // An empty text must stop here, because its length less 1 is no valid length.
    if (!editorField_ || editorText_.Length() == 0)
        return;
    editorText_.Assign(editorText_.Text(), editorText_.Length() - 1);
    editorModified_ = true;
    PaintCurrentField();
}

uint16_t cRecordView::AdvanceFromEditor()
{
    // The field is noted before the edit is accepted, as the later steps need the field that was
    // left even if the editor changes meanwhile.
    const uint32_t field = editorField_;
    if (!field)
        return recstatus::kOk;
    if (const uint16_t status = AcceptCurrentEdit())
        return status;
    uint32_t next = 0;
    const uint16_t status = AdvanceField(field, next);
    if (status != recstatus::kOk) {
        ReportStatus(status);
        return status;
    }
    // When no other field follows, the editor stays where it is. The current field moves only if
    // the new editor opened.
    if (next && next != field && OpenFieldEditor(next) == 0)
        GetRecordSet().SetCurrentField(next);
    return recstatus::kOk;
}

// Replaces the whole text, where TypeCharacter adds to it, and does nothing without an open
// editor.
void cRecordView::TypeText(const char* text)
{
    if (!editorField_)
        return;
    editorText_.Assign(text);
    editorModified_ = true;
    PaintCurrentField();
}

uint16_t cRecordView::AcceptCurrentEdit()
{
    cRecordSetDoc& records = GetRecordSet();
    // Nothing is stored unless the editor stands on the current field, and that counts as
    // accepted.
    if (!editorField_ || records.GetCurrentField() != editorField_)
        return recstatus::kOk;
    records.SetModifiedFlag(editorModified_ ? 1 : 0);
    const uint16_t status = StoreFieldValue(editorField_, editorModified_ ? 1 : 0, editorText_.Text());
    // Any failed store becomes kEditRefused. The modified mark stays set, so the next attempt
    // tries to store the same text again.
    if (status != recstatus::kOk)
        return recstatus::kEditRefused;
    editorModified_ = false;
    return recstatus::kOk;
}

// Drops the typed text without storing it and answers whether an editor was open. A caller that
// wants the text kept calls AcceptCurrentEdit first.
uint16_t cRecordView::CloseFieldEditor()
{
    if (!editorField_)
        return 0;
    editorField_ = 0;
    editorText_.Assign("");
    editorModified_ = false;
    GetRecordSet().SetValueQuestionFlag(0);
    PaintCurrentField();
    return 1;
}

// Loads the field's stored text as an unmodified edit. It leaves the current field alone, so the
// caller must set it after a 0. A hidden or unknown field is refused before the old editor is
// closed.
uint16_t cRecordView::OpenFieldEditor(uint32_t field)
{
    if (!IsFieldShown(field))
        return recstatus::kNoEnterableField;
    CloseFieldEditor();
    editorField_ = field;
    GetRecordSet().GetCurrentFieldText(field, editorText_);
    editorModified_ = false;
    PaintCurrentField();
    return 0;
}

void cRecordView::PaintCurrentField()
{
    RedisplayRecord();
}

void cRecordView::RedisplayRecord()
{
    // Without a window there is nothing to repaint, so editing calls also work then.
    if (cWindow* window = GetWindow())
        for (cView* child : window->GetChildren())
            child->Invalidate();
}
