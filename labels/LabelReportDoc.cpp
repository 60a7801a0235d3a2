// The labels of a run: the records of the definition's specifications,
// each drawn with the definition's layout.
#include "labels/LabelReportDoc.h"

#include "core/FontRegistry.h"
#include "engine/EngineDatabase.h"
#include "engine/EngineRecord.h"
#include "engine/EngineSession.h"
#include "engine/ResultSet.h"
#include "labels/LabelSlide.h"
#include "labels/SavedLabel.h"
#include "layout/Constants.h"
#include "layout/DisplayField.h"
#include "layout/GraphicList.h"
#include "layout/GraphicListWalk.h"
#include "platform/ksdbeng/Engine.h"
#include "platform/ksscl/Port.h"
#include "records/EngineCalls.h"

#include <array>

namespace {

// While a label is drawn its layout asks this view what fields show, and
// draws no slide markers; both are put back afterwards.
class cLayoutShownBy {
public:
    // The old document and marker setting are saved in the initialiser list, before the body
    // replaces them.
    cLayoutShownBy(cGraphicList& layout, cMeridianViewDoc* view)
        : layout_(layout), document_(layout.GetDocument()), markers_(layout.GetMarkersShown())
    {
        layout_.SetDocument(view);
        layout_.SetMarkersShown(false);
    }
    // Runs on every way out of the drawing, so the definition's layout is not left pointing at
    // this view.
    ~cLayoutShownBy()
    {
        layout_.SetDocument(document_);
        layout_.SetMarkersShown(markers_);
    }
    // A copy would put the old values back a second time, possibly while another label is being
    // drawn.
    cLayoutShownBy(const cLayoutShownBy&) = delete;
    cLayoutShownBy& operator=(const cLayoutShownBy&) = delete;

private:
    cGraphicList& layout_;
    cMeridianViewDoc* document_;
    bool markers_;
};

// Only the cell's corner counts, and the size stays: {10, 5, 60, 20} in a cell starting at 240, 96
// becomes {250, 101, 300, 116}.
cRect Moved(const cRect& rect, const cRect& cell)
{
    return {rect.left + cell.left, rect.top + cell.top, rect.right + cell.left, rect.bottom + cell.top};
}

}  // namespace

cLabelReportDoc::cLabelReportDoc(cMeridianDoc* owner, cEngineSession& session, cSavedLabel& label)
    : cMeridianViewDoc(owner, &session), label_(label)
{
}

cLabelReportDoc::~cLabelReportDoc() = default;

uint16_t cLabelReportDoc::GetFieldContentMode()
{
    return kContentRecordValues;
}

void cLabelReportDoc::GetDocName(cString& name)
{
    name = label_.GetName().c_str();
}

// Returns 0 with the current record's text, or 1 with empty text when no record is loaded;
// clearing first keeps an earlier value from showing.
uint16_t cLabelReportDoc::GetFieldText(eng::FieldId field, cString& text)
{
    text.Clear();
    if (!current_)
        return 1;
    current_->GetFieldTextInto(field, text);
    return 0;
}

// Formatting is optional: when it cannot be done the plain text stays and the answer is still 0.
uint16_t cLabelReportDoc::GetDisplayFieldText(eng::FieldId field, cDisplayField* displayField, cString& text)
{
    if (GetFieldText(field, text) != 0)
        return 1;
    if (displayField && displayField->GetFormatCode() != 0 && !text.IsEmpty())
        FormatValue(field, displayField->GetFormatCode(), text);
    return 0;
}

void cLabelReportDoc::FormatValue(eng::FieldId field, uint16_t code, cString& text)
{
    cEngineSession* session = GetSession();
    cEngineDatabase* database = session ? session->GetDatabase() : nullptr;
    if (!database)
        return;
    constexpr uint16_t kFormattedKinds =
        eng::fieldtype::kNumber | eng::fieldtype::kMoney | eng::fieldtype::kDate | eng::fieldtype::kTime;
    // Other field types mask to 0 and keep their text as it is.
    const uint16_t kind = database->GetFieldType(field) & kFormattedKinds;
    double value = 0;
    if (kind == 0 || eng::EngParseFieldValue(session->GetSessionNumber(), field, text.Text(), value) != 0)
        return;
    std::array<char, 256> formatted{};
    // The text is replaced only on success, so a failed format loses nothing.
    if (eng::EngFormatValue(session->GetSessionNumber(), uint16_t(field), value, kind, code, 1, -1, formatted) == 0)
        text = formatted.data();
}

// Opens the records and prepares the layout once, then answers from count_. It must run before
// DrawLabel, which draws nothing without the slide_ made here. If no result set comes back the
// count is 0 and the next call tries again.
uint32_t cLabelReportDoc::CountRecords()
{
    if (!records_) {
        records_ = GetSession()->NewResultSetForSpecs(label_.GetSpec(), label_.GetSortSpec());
        // The leading :: is needed because this method's own name hides the free function.
        count_ = records_ ? ::CountRecords(*records_) : 0;
        // Cleared so that a repeated attempt does not list the objects twice.
        objects_.clear();
        std::vector<cLabelSlideLayout::Object> shapes;
        ForEachObject(label_.GetLayout(), [&](cGraphicObject& object) {
            // objects_ and shapes grow together, so one index means the same object here, in
            // Contents and in the arranged rectangles. The pointers are borrowed from the layout,
            // whose objects must stay in place during the run.
            objects_.push_back(&object);
            // A field's bounds are what it showed last; the room it may
            // take is its whole rectangle.
            shapes.push_back({object.GetRect(), object.GetBounds().Union(object.GetRect()), object.GetMarkerIndex(),
                              object.IsKind(cObjectKind::DisplayField)});
        });
        slide_ = std::make_unique<cLabelSlideLayout>(std::move(shapes));
    }
    return count_;
}

bool cLabelReportDoc::MoveTo(uint32_t record)
{
    // Copies of a record that follow each other reuse the fetched one: three copies cost one
    // fetch.
    if (record == position_ && current_)
        return true;
    // The old record goes first, so a failed fetch leaves none loaded instead of the previous
    // label's values.
    current_.reset();
    position_ = UINT32_MAX;
    if (!records_ || record >= count_)
        return false;
    current_ = records_->FetchAt(record);
    if (!current_)
        return false;
    position_ = record;
    return true;
}

// Gives the room each object really takes in this record, in the order of objects_. A hidden or
// empty field shrinks to nothing at its top left corner; an object that is not a field keeps its
// whole rectangle, even when hidden.
std::vector<cRect> cLabelReportDoc::Contents(cPort& port)
{
    std::vector<cRect> contents;
    contents.reserve(objects_.size());
    for (cGraphicObject* object : objects_) {
        const cRect& rect = object->GetRect();
        auto* field = dynamic_cast<cDisplayField*>(object);
        if (!field || object->IsHidden()) {
            contents.push_back(field ? cRect{rect.left, rect.top, rect.left, rect.top} : rect);
            continue;
        }
        cString text;
        if (!field->PrepareDisplayText(text) || text.IsEmpty()) {
            contents.push_back({rect.left, rect.top, rect.left, rect.top});
            continue;
        }
        const cPortState kept(port);
        if (const cFontDescriptor* font = field->GetFont())
            port.SetFont(*font->MakeFont());
        int32_t width = 0;
        int32_t height = 0;
        port.MeasureText(text.Text(), width, height);
        // Only the width follows the text: left 10, a left margin of 2 and text 40 wide end at 52,
        // while top and bottom stay as designed.
        contents.push_back({rect.left, rect.top, rect.left + field->GetMargins().left + width, rect.bottom});
    }
    return contents;
}

void cLabelReportDoc::DrawLabel(cPort& port, const cRect& cell, uint32_t record, uint16_t)
{
    if (!slide_ || !MoveTo(record))
        return;
    // Has to be in place before Contents, because the fields get their text through the layout's
    // document.
    const cLayoutShownBy shown(label_.GetLayout(), this);
    const std::unique_ptr<cPort> view = label_.GetLayout().OpenPort();
    // Text is measured on the layout's own port where it opens one, and on the printing port
    // otherwise.
    const std::vector<cRect> contents = Contents(view ? *view : port);
    const std::vector<cRect> finals = slide_->Arrange(contents);
    for (size_t index = 0; index < objects_.size(); ++index) {
        cGraphicObject& object = *objects_[index];
        // A field that shows nothing takes no room and draws nothing.
        if (object.IsHidden() || (object.IsKind(cObjectKind::DisplayField) && contents[index].IsEmpty()))
            continue;
        // The same objects serve every label, so the designed place is kept and put back after
        // drawing. Otherwise an object at 10 drawn in a cell at 240 would start the next label
        // from 250.
        const cRect designed = object.GetRect();
        const cRect bounds = object.GetBounds();
        object.SetRect(Moved(finals[index], cell));
        object.ComputeBounds();
        object.Draw(port);
        object.SetRect(designed);
        object.SetBounds(bounds);
    }
}
