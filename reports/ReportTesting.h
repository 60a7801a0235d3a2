// Test support for report runs: records held in memory with the break
// levels an engine would give, and a drawer that keeps what it was asked
// to draw.
#pragma once

#include "layout/DisplayField.h"
#include "layout/GraphicListWalk.h"
#include "layout/TextObject.h"
#include "reports/ReportRun.h"
#include "reports/ReportSource.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace reporttest {

// Lets a report run be tested without a database or a page. MemorySource answers from string
// records at the position last fetched, and RecordingDrawer notes the position and text of what
// the run draws instead of painting it. The free functions at the end build the items and parts
// that make up a run's layout.
class MemorySource : public cReportRecordSource {
public:
    using Record = std::map<uint16_t, std::string>;

    explicit MemorySource(std::vector<Record> records) : records_(std::move(records)) {}

    int32_t Count() override { return int32_t(records_.size()); }
    void Fetch(int32_t index) override
    {
        // The position is kept unchecked, so it must lie from 0 to Count() - 1 before a field is
        // read or put.
        current_ = index;
        ++fetches;
    }
    cString FieldText(uint16_t field) override { return cString(Text(current_, field).c_str()); }
    double FieldValue(uint16_t field, bool& empty) override
    {
        const std::string text = Text(current_, field);
        empty = text.empty();
        // Only an empty or absent text counts as empty. atof reads a leading number and gives 0
        // where there is none, so "12 kg" yields 12 and "abc" yields 0, both with empty false.
        return empty ? 0 : std::atof(text.c_str());
    }
    // Changes the stored record itself, so the text survives later fetches and takes part in the
    // comparisons of BreakLevel.
    void PutFieldText(uint16_t field, const cString& text) override { records_[size_t(current_)][field] = text.Bytes(); }
    uint16_t BreakLevel(uint16_t field) override
    {
        if (current_ == 0)
            return 3;
        // Changed dates get 1 as well, since the texts are merely compared: "A", "A", "B" answer
        // 3, 0, 1. An absent field equals an empty one.
        return Text(current_, field) == Text(current_ - 1, field) ? 0 : 1;
    }

    int32_t fetches = 0;

private:
    std::string Text(int32_t index, uint16_t field) const
    {
        const auto found = records_[size_t(index)].find(field);
        return found == records_[size_t(index)].end() ? std::string() : found->second;
    }

    std::vector<Record> records_;
    int32_t current_ = 0;
};

struct DrawnText {
    int32_t top;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

class RecordingDrawer : public cReportPageDrawer {
public:
    RecordingDrawer() = default;
    // Parts made from a layout have their display fields' texts asked of
    // the run, and kept with their text objects' texts.
    explicit RecordingDrawer(cReportRun& run) : run_(&run) {}

    void DrawText(const cRect& rect, const cString& text, bool) override { drawn.push_back({rect.top, text.Text()}); }
    void DrawObjects(cGraphicList& objects, int32_t top, const cRect& slice) override
    {
        ForEachObject(objects, [&](cGraphicObject& object) {
            const cRect& rect = object.GetRect();
            // The top edge alone decides, so an object across two adjoining slices is recorded
            // once: one from 90 to 110 belongs to slice 0 to 100, not to 100 to 200.
            if (rect.top < slice.top || rect.top >= slice.bottom)
                return;
            cString text;
            if (auto* field = dynamic_cast<cDisplayField*>(&object)) {
                // Without a run, or when the run declines the field, nothing is recorded.
                if (!run_ || !run_->DisplayFieldText(*field, text))
                    return;
            } else if (auto* shown = dynamic_cast<cTextObject*>(&object); shown && shown->GetText()) {
                text = *shown->GetText();
            } else {
                return;
            }
            // The slice's start is not subtracted: top 200 and an object at 120 give 320.
            drawn.push_back({top + rect.top, text.Text()});
        });
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const DrawnText& d : drawn)
            texts.push_back(d.text);
        return texts;
    }

    std::vector<DrawnText> drawn;

private:
    // Borrowed, so the run must outlive the drawer's use of it.
    cReportRun* run_ = nullptr;
};

inline cReportItem TextItem(const char* text, int32_t left = 0)
{
    cReportItem item;
    item.text = text;
    item.rect = {left, 0, left + 200, 20};
    return item;
}

inline cReportItem FieldItem(uint16_t field, int32_t left = 0, bool suppress = false)
{
    cReportItem item;
    item.kind = eReportItemKind::Field;
    item.field = field;
    item.rect = {left, 0, left + 200, 20};
    item.suppressRepeats = suppress;
    return item;
}

inline cReportItem SummaryItem(uint16_t field, eSummaryKind kind, int32_t groupPart, int32_t left = 0)
{
    cReportItem item;
    item.kind = eReportItemKind::Summary;
    item.field = field;
    item.summary = kind;
    item.groupPart = groupPart;
    item.rect = {left, 0, left + 200, 20};
    return item;
}

inline cRunPart Part(uint16_t kind, int32_t height, std::vector<cReportItem> items = {}, uint16_t breakField = 0)
{
    cRunPart part;
    part.record.kind = kind;
    part.record.breakField = breakField;
    part.height = height;
    part.items = std::move(items);
    return part;
}

}  // namespace reporttest
