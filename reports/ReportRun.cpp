// The run of a free-form report: lazy pagination with a window of kept
// pages, group breaks, summaries, and the drawing of one page.
#include "reports/ReportRun.h"

#include "layout/GraphicList.h"
#include "reports/ReportSource.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lays a report out page by page as pages are asked for, and draws them later from the stored
// placements. Begin sizes the page window, runs any passes needed for figures and starts at record
// 0. PaginationStep then fetches records, feeds the accumulators and places parts until a page is
// finished, while PreparePage repeats it up to the page wanted. PrintPage fetches each placement's
// record again and draws its texts and objects. Page numbers are zero-based inside and one-based
// in PreparePage and PrintPage. The source holds one current record, so break levels must be
// recomputed after each fetch.
bool IsPagePart(uint16_t kind)
{
    return kind == kPartFirstPageHeader || kind == kPartPageHeader || kind == kPartPageFooter ||
           kind == kPartFirstPageFooter;
}

bool IsFooterPart(uint16_t kind)
{
    return kind == kPartPageFooter || kind == kPartFirstPageFooter;
}

// A page holding just its page header counts as empty. Breaking such a page would gain no room,
// and at the end of the report it can be dropped.
bool HasBody(const cPageRecord& page, const std::vector<cRunPart>& parts)
{
    return std::any_of(page.placements.begin(), page.placements.end(),
                       [&](const cPlacement& p) { return !IsPagePart(parts[size_t(p.part)].record.kind); });
}

// A summary is ready when its part prints only after every record it sums:
// the report footer for the whole report, the group's footer for a group.
bool SummaryNeedsPrepass(const cReportItem& item, uint16_t partKind)
{
    if (item.kind != eReportItemKind::Summary)
        return false;
    // A whole-report total in a page header needs the pass, because page 1 is drawn before the
    // last record is read. The same total in the report footer does not.
    return item.groupPart < 0 ? partKind != kPartReportFooter : partKind != kPartGroupFooter;
}

cString FormatNumber(double value, int16_t decimals)
{
    // Open decimals, held as a negative number, come out as 0 here.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", int(std::clamp<int16_t>(decimals, 0, 15)), value);
    return cString(text);
}

// Report headers and footers are not counted, so a layout with only those and page parts is laid
// out without walking the records.
bool IsBodyOfRecords(uint16_t kind)
{
    return kind == kPartGroupHeader || kind == kPartRecord || kind == kPartGroupFooter;
}

}  // namespace

cReportRun::cReportRun(cReportRecordSource& source, std::vector<cRunPart> parts, std::vector<uint16_t> sortFields,
                       int32_t pageHeight, bool countEmpty)
    : source_(source), parts_(std::move(parts)), sortFields_(std::move(sortFields)), pageHeight_(pageHeight),
      countEmpty_(countEmpty)
{
    // One accumulator serves all summaries of the same field and group: a total and a maximum of
    // salary in the report footer share a single entry, since try_emplace leaves an existing one
    // alone. ItemText relies on every summary item having its entry.
    for (size_t p = 0; p < parts_.size(); ++p)
        for (const cReportItem& item : parts_[p].items) {
            if (item.kind != eReportItemKind::Summary)
                continue;
            if (item.groupPart < 0)
                whole_.try_emplace(item.field, countEmpty_);
            else
                groups_.try_emplace({item.field, item.groupPart}, countEmpty_);
            wholeFromPrepass_ = wholeFromPrepass_ || SummaryNeedsPrepass(item, parts_[p].record.kind);
        }
    headerFooterOnly_ = std::none_of(parts_.begin(), parts_.end(),
                                     [](const cRunPart& part) { return IsBodyOfRecords(part.record.kind); });
}

// A group field of 0 means the whole report, and shares the accumulators of the summary items.
// Keys must be added before the records are read, because Accumulate does not go back over records
// already counted.
void cReportRun::AddAggregate(const cAggregateKey& key)
{
    if (key.groupField == 0)
        whole_.try_emplace(key.field, countEmpty_);
    else
        aggregateGroups_.try_emplace(key, countEmpty_);
}

std::optional<double> cReportRun::AggregateValue(const cAggregateKey& key, eSummaryKind kind, uint16_t fieldType) const
{
    // The figures are whole once every record was read.
    if (accumulated_ < recordCount_)
        return std::nullopt;
    if (key.groupField == 0) {
        const auto whole = whole_.find(key.field);
        return whole == whole_.end() ? std::nullopt : std::optional(whole->second.Whole().Value(kind, fieldType));
    }
    // No value means the key was never added. A known key whose groups do not include the current
    // record gives 0 instead.
    const auto group = aggregateGroups_.find(key);
    if (group == aggregateGroups_.end())
        return std::nullopt;
    const auto* entry = group->second.Find(GetCurrentRecord());
    return entry ? entry->figures.Value(kind, fieldType) : 0;
}

cReportRun::~cReportRun() = default;

// Finds just the first part of a kind, or -1. Group headers and footers can occur once per group
// level, so the pagination loops over the parts for those.
int32_t cReportRun::FindPart(uint16_t kind) const
{
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [kind](const cRunPart& part) { return part.record.kind == kind; });
    return found == parts_.end() ? -1 : int32_t(found - parts_.begin());
}

int32_t cReportRun::PageHeaderPart(int32_t page) const
{
    // The first page falls back to the ordinary page header when the layout has no special one.
    // PageFooterPart works alike.
    const int32_t first = page == 0 ? FindPart(kPartFirstPageHeader) : -1;
    return first >= 0 ? first : FindPart(kPartPageHeader);
}

int32_t cReportRun::PageFooterPart(int32_t page) const
{
    const int32_t first = page == 0 ? FindPart(kPartFirstPageFooter) : -1;
    return first >= 0 ? first : FindPart(kPartPageFooter);
}

int32_t cReportRun::HeaderHeight(int32_t page) const
{
    const int32_t part = PageHeaderPart(page);
    return part < 0 ? 0 : parts_[size_t(part)].height;
}

int32_t cReportRun::FooterHeight(int32_t page) const
{
    const int32_t part = PageFooterPart(page);
    return part < 0 ? 0 : parts_[size_t(part)].height;
}

int32_t cReportRun::BodyHeight(int32_t page) const
{
    return pageHeight_ - HeaderHeight(page) - FooterHeight(page);
}

bool cReportRun::Begin()
{
    // A page body without room would never take a part: refused whether or
    // not the run may show messages.
    if (!HasBodyRoom())
        return false;
    // One very tall part can finish several pages in a single step, and the window must still hold
    // the page asked for afterwards. If the limit were 1000 and the body 300, it would keep 1000 /
    // 300 + 1 = 4 pages. The division relies on the room check above.
    maxPagesKept_ = std::max(1, kPartsMaxHeight / BodyHeight(1) + 1);
    recordCount_ = source_.Count();
    // Without parts for the records, their figures come from a pass first.
    const bool figures = !whole_.empty() || !groups_.empty() || !aggregateGroups_.empty();
    if (headerFooterOnly_)
        maxPagesKept_ = 1000;
    // The caller's number of passes stands, but is raised to 1 when figures are needed before
    // layout can supply them. With 0 passes the accumulators fill while the pages are laid out.
    const int32_t passes = std::max(prepasses_, wholeFromPrepass_ || (headerFooterOnly_ && figures) ? 1 : 0);
    if (passes > 0 && !RunPrepasses(passes))
        return false;
    // Reached only when the passes were not stopped, and PreparePage and CountPages give nothing
    // until it is set.
    begun_ = true;
    StartPagination();
    return true;
}

bool cReportRun::RunPrepasses(int32_t passes)
{
    // A step of 1 % of the records between progress reports.
    const int32_t step = recordCount_ / 100 + 1;
    // With 250 records the step is 3, so progress is reported at records 0, 3, 6 and so on, and
    // once more at 100 at the end of the pass. A false answer stops everything and makes Begin
    // fail.
    for (int32_t pass = 1; pass <= passes; ++pass) {
        source_.Rewind();
        // Every pass but the last reads the records anew: the figures of
        // the last one stand.
        accumulated_ = 0;
        for (auto& [field, accumulator] : whole_)
            accumulator = cColumnAccumulator(countEmpty_);
        for (auto& [key, accumulator] : groups_)
            accumulator = cGroupAccumulator(countEmpty_);
        for (auto& [key, accumulator] : aggregateGroups_)
            accumulator = cGroupAccumulator(countEmpty_);
        for (int32_t i = 0; i < recordCount_; ++i) {
            if (progress_ && i % step == 0 && !progress_(pass, passes, i * 100 / std::max(1, recordCount_)))
                return false;
            source_.Fetch(i);
            // Must stand between the fetch and Accumulate: the levels belong to the fetched
            // record, and the group accumulators need them to tell where a new group starts.
            ComputeBreaks();
            Accumulate(i);
        }
        if (recordCount_ == 0)
            accumulated_ = 0;
        if (progress_ && !progress_(pass, passes, 100))
            return false;
    }
    passes_ = passes;
    source_.Rewind();
    return true;
}

int32_t cReportRun::GetFirstKeptPage() const
{
    return pages_.empty() ? -1 : pages_.front().number;
}

// Also used to go back to a page that has left the window. The accumulators and accumulated_ are
// left as they are, so laying the records out a second time does not count them twice.
void cReportRun::StartPagination()
{
    pages_.clear();
    recordIndex_ = 0;
    done_ = false;
    NewPage(0);
    spaceLeft_ = BodyHeight(0);
}

void cReportRun::ComputeBreaks()
{
    for (uint16_t field : sortFields_)
        breaks_[field] = source_.BreakLevel(field);
}

// Take a sort by state, then city, and a group on city with threshold 0. A new state breaks the
// city group even if the city's own level is 0. With threshold 1, a city level of 1 does not break
// the group but 2 does. ComputeBreaks must have run, or the lookup throws.
bool cReportRun::GroupBroken(uint16_t groupField, uint16_t threshold) const
{
    // A group breaks when its own column breaks hard enough, or when any
    // column outside it (an earlier sort level) changes at all.
    for (uint16_t field : sortFields_) {
        const uint16_t level = breaks_.at(field);
        if (field == groupField)
            return level > threshold;
        if (level > 0)
            return true;
    }
    return false;
}

void cReportRun::FetchForLayout(int32_t index)
{
    source_.Fetch(index);
    ComputeBreaks();
    Accumulate(index);
}

void cReportRun::Accumulate(int32_t index)
{
    // accumulated_ is the number of records already counted. After a prepass it equals
    // recordCount_, so layout adds nothing; without one, each record counts the first time it is
    // laid out.
    if (index < accumulated_)
        return;
    for (auto& [field, accumulator] : whole_) {
        bool empty = false;
        const double value = source_.FieldValue(field, empty);
        accumulator.Accumulate(value, empty);
    }
    for (auto& [key, accumulator] : groups_) {
        bool empty = false;
        const double value = source_.FieldValue(key.first, empty);
        accumulator.Accumulate(index, value, empty, GroupBroken(parts_[size_t(key.second)].record));
    }
    for (auto& [key, accumulator] : aggregateGroups_) {
        bool empty = false;
        const double value = source_.FieldValue(key.field, empty);
        accumulator.Accumulate(index, value, empty, GroupBroken(key.groupField, key.threshold));
    }
    accumulated_ = index + 1;
    // No later break will end the last group, so it is closed here with the record count as its
    // end.
    if (accumulated_ == recordCount_) {
        for (auto& entry : groups_)
            entry.second.Close(recordCount_);
        for (auto& entry : aggregateGroups_)
            entry.second.Close(recordCount_);
    }
}

void cReportRun::NewPage(int32_t number)
{
    current_ = std::make_unique<cPageRecord>();
    current_->number = number;
    const int32_t header = PageHeaderPart(number);
    // A page begun after the last record (for the report footer) shows
    // the last record in its header.
    const int32_t record = std::max(0, std::min(recordIndex_, recordCount_ - 1));
    if (header >= 0)
        current_->placements.push_back({header, record, 0, parts_[size_t(header)].height});
}

void cReportRun::FinishPage()
{
    const int32_t footer = PageFooterPart(current_->number);
    if (footer >= 0) {
        // The footer shows the record of the last part placed on the page, or record 0 on a page
        // with no placements.
        const int32_t last = current_->placements.empty() ? 0 : current_->placements.back().record;
        current_->placements.push_back({footer, last, 0, parts_[size_t(footer)].height});
    }
    pages_.push_back(std::move(*current_));
    current_.reset();
    // The oldest page goes first, so the window always holds a run of consecutive pages ending
    // with the newest.
    if (int32_t(pages_.size()) > maxPagesKept_)
        pages_.pop_front();
    pageFinished_ = true;
}

void cReportRun::BreakPage()
{
    // Read before FinishPage, which moves the current page away and leaves current_ null.
    const int32_t next = current_->number + 1;
    FinishPage();
    NewPage(next);
    spaceLeft_ = BodyHeight(next);
}

void cReportRun::PlacePart(int32_t part, int32_t record)
{
    const cRunPart& run = parts_[size_t(part)];
    int32_t offset = 0;
    // A part of height 50 with 30 left either splits into 30 here and 20 on the next page, when
    // its options are set, or moves to the next page whole. On a page without body parts it does
    // neither, as a new page would offer no more room.
    if (run.height > spaceLeft_ && HasBody(*current_, parts_)) {
        if (run.record.options != 0 && spaceLeft_ > 0) {
            current_->placements.push_back({part, record, 0, spaceLeft_});
            offset = spaceLeft_;
        }
        BreakPage();
    }
    // A part taller than a whole page body is split from here all the same;
    // the body height is above 0, so this ends.
    while (run.height - offset > spaceLeft_) {
        current_->placements.push_back({part, record, offset, spaceLeft_});
        offset += spaceLeft_;
        BreakPage();
    }
    current_->placements.push_back({part, record, offset, run.height - offset});
    spaceLeft_ -= run.height - offset;
    if (run.record.boundary)
        BreakPage();
}

void cReportRun::PlaceGroupHeaders(const std::vector<int32_t>& headers, int32_t record)
{
    if (headers.empty())
        return;
    int32_t needed = 0;
    for (int32_t header : headers)
        needed += parts_[size_t(header)].height;
    // With the record part after them; when that cannot fit on any page
    // it is split wherever it falls.
    if (const int32_t body = FindPart(kPartRecord); body >= 0)
        needed += parts_[size_t(body)].height;
    const int32_t next = current_->number + 1;
    // Two headers of 30 and a record part of 24 need 84. With 60 left the page is broken first, so
    // no header stands at the foot of a page without its record.
    if (needed > spaceLeft_ && HasBody(*current_, parts_) && needed <= BodyHeight(next))
        BreakPage();
    for (int32_t header : headers)
        PlacePart(header, record);
}

void cReportRun::ClosePage()
{
    // A page begun by the last part's own page break may have stayed empty and is dropped. Page 0
    // is kept regardless, so a report with nothing to place still has one page.
    if (HasBody(*current_, parts_) || current_->number == 0)
        FinishPage();
    else
        current_.reset();
}

void cReportRun::CaptureTexts(int32_t record)
{
    if (capturedFields_.empty())
        return;
    // The texts are read while the source still stands on this record. PrintPage puts them back
    // when it fetches the record again.
    std::vector<cString> texts;
    for (uint16_t field : capturedFields_)
        texts.push_back(source_.FieldText(field));
    // The page that shows the record's part: the one being filled, unless
    // the part ended it.
    const auto shows = [record](const cPageRecord& page) {
        return std::any_of(page.placements.begin(), page.placements.end(),
                           [record](const cPlacement& p) { return p.record == record; });
    };
    cPageRecord* page = current_ && (shows(*current_) || pages_.empty()) ? current_.get() : &pages_.back();
    page->captured[record] = std::move(texts);
}

void cReportRun::PutCapturedTexts(const cPageRecord& page, int32_t record)
{
    // A page may show a record whose texts were kept with another page, for instance in a group
    // footer. Then the fetched texts stand.
    const auto texts = page.captured.find(record);
    if (texts == page.captured.end())
        return;
    for (size_t i = 0; i < capturedFields_.size() && i < texts->second.size(); ++i)
        source_.PutFieldText(capturedFields_[i], texts->second[i]);
}

void cReportRun::PlaceHeadersAndFooters()
{
    for (int32_t p = 0; p < int32_t(parts_.size()); ++p)
        if (parts_[size_t(p)].record.kind == kPartReportHeader)
            PlacePart(p, 0);
    for (int32_t p = 0; p < int32_t(parts_.size()); ++p)
        if (parts_[size_t(p)].record.kind == kPartReportFooter)
            PlacePart(p, std::max(0, recordCount_ - 1));
    ClosePage();
    done_ = true;
}

// False means that nothing was left to do. The step that finishes the report still returns true,
// so callers look at its pages before they ask again.
bool cReportRun::PaginationStep()
{
    if (done_)
        return false;
    if (headerFooterOnly_) {
        PlaceHeadersAndFooters();
        return true;
    }
    pageFinished_ = false;
    while (!pageFinished_ && recordIndex_ < recordCount_) {
        FetchForLayout(recordIndex_);
        // Headers are collected and placed after the loop, so the footers of ended groups come
        // first and the new headers stay together with their record.
        std::vector<int32_t> headers;
        for (int32_t p = 0; p < int32_t(parts_.size()); ++p) {
            const cPartRecord& part = parts_[size_t(p)].record;
            if (part.kind == kPartReportHeader && recordIndex_ == 0)
                PlacePart(p, 0);
            else if (part.kind == kPartGroupHeader && (recordIndex_ == 0 || GroupBroken(part)))
                headers.push_back(p);
            else if (part.kind == kPartGroupFooter && recordIndex_ > 0 && GroupBroken(part))
                PlacePart(p, recordIndex_ - 1);
        }
        PlaceGroupHeaders(headers, recordIndex_);
        const int32_t record = FindPart(kPartRecord);
        if (record >= 0)
            PlacePart(record, recordIndex_);
        CaptureTexts(recordIndex_);
        ++recordIndex_;
    }
    // Checked in the same step, since the page may have been finished by the last record. The
    // groups still open get their footers here; without records there are none, but the report
    // footer is placed all the same.
    if (recordIndex_ == recordCount_) {
        const int32_t last = std::max(0, recordCount_ - 1);
        for (int32_t p = 0; p < int32_t(parts_.size()); ++p) {
            const uint16_t kind = parts_[size_t(p)].record.kind;
            if ((kind == kPartGroupFooter && recordCount_ > 0) || kind == kPartReportFooter)
                PlacePart(p, last);
        }
        ClosePage();
        done_ = true;
    }
    return true;
}

const cPageRecord* cReportRun::PreparePage(int32_t number)
{
    const int32_t index = number - 1;
    if (index < 0 || !begun_)
        return nullptr;
    // A page already dropped from the window cannot be rebuilt alone, so the layout starts again
    // from record 0. The result points into pages_ and may be gone once further pages are laid
    // out.
    if (!pages_.empty() && index < pages_.front().number)
        StartPagination();
    while (pages_.empty() || pages_.back().number < index)
        if (!PaginationStep())
            return nullptr;
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [index](const cPageRecord& page) { return page.number == index; });
    return found == pages_.end() ? nullptr : &*found;
}

int32_t cReportRun::CountPages()
{
    if (!begun_)
        return 0;
    if (pages_.empty())
        PreparePage(1);
    // Laying out to the end pushes early pages out of a full window, so asking for page 1
    // afterwards may start the layout again.
    while (PaginationStep()) {
    }
    return pages_.empty() ? 0 : pages_.back().number + 1;
}

// False means that nothing is drawn for the item. For a field, the source must stand on the record
// and ComputeBreaks must have run for it.
bool cReportRun::ItemText(const cReportItem& item, int32_t record, int32_t page, cString& text)
{
    switch (item.kind) {
    case eReportItemKind::Text:
        text = item.text;
        return true;
    case eReportItemKind::PageNumber:
        text = item.text;
        text.Append(std::to_string(page + 1).c_str());
        return true;
    case eReportItemKind::Field: {
        const auto level = breaks_.find(item.field);
        // Level 0 says the value equals that of the record before. Of two MA rows in a row, the
        // second is left blank; record 0 has nothing before it and always shows its value. Fields
        // outside the sort have no level and are never blanked.
        if (item.suppressRepeats && record != 0 && level != breaks_.end() && level->second == 0)
            return false;
        text = item.keyword ? source_.KeywordText(item.field) : source_.FieldText(item.field);
        if (!item.keyword && !text.IsEmpty())
            ApplyOwnFormat(item, text);
        if (item.capitals && (item.fieldType & kTextLikeTypes))
            text.ToUpper();
        return true;
    }
    case eReportItemKind::Summary: {
        const cSummaryFigures* figures = nullptr;
        if (item.groupPart < 0) {
            figures = &whole_.at(item.field).Whole();
        } else {
            // Finds the group that contains the record, so a footer placed with its group's last
            // record gets that group's figures.
            const auto* entry = groups_.at({item.field, item.groupPart}).Find(record);
            figures = entry ? &entry->figures : nullptr;
        }
        text = FormatFigure(item, figures ? figures->Value(item.summary, item.fieldType) : 0);
        return true;
    }
    }
    return false;
}

void cReportRun::ApplyOwnFormat(const cReportItem& item, cString& text)
{
    if (!item.object)
        return;
    // A layout field's own decimals, or its own date or time format,
    // override the field's.
    const bool figures = item.decimals >= 0 && (item.fieldType == kTypeNumber || item.fieldType == kTypeMoney);
    const bool named = item.formatCode != 0 && item.formatKind == item.fieldType &&
                       (item.fieldType == kTypeDate || item.fieldType == kTypeTime);
    if (!figures && !named)
        return;
    bool empty = false;
    const double value = source_.FieldValue(item.field, empty);
    // An empty value keeps the text it came with, rather than being formatted as a number.
    if (empty)
        return;
    text = named ? source_.FormatNamed(item.field, value, item.fieldType, item.formatCode)
                 : source_.FormatValue(item.field, value, item.fieldType, item.decimals);
}

cString cReportRun::FormatFigure(const cReportItem& item, double value)
{
    if (!item.object)
        return FormatNumber(value, item.decimals);
    // Comes before the type checks, because a count of dates is still a plain number.
    if (item.summary == eSummaryKind::Count)
        return FormatNumber(value, 0);
    // A total or spread of dates or times means nothing.
    const bool dateOrTime = item.fieldType == kTypeDate || item.fieldType == kTypeTime;
    const bool arithmetic = item.summary == eSummaryKind::Total || item.summary == eSummaryKind::Variance ||
                            item.summary == eSummaryKind::StandardDeviation;
    if (dateOrTime && arithmetic)
        return cString("0");
    // Open decimals: money keeps its currency's, numbers show as many as
    // their values have (an average at least 2).
    int16_t decimals = item.decimals;
    // An average over whole numbers has seen 0 decimals and shows 2; over values with 3 decimals
    // it shows 3.
    if (decimals < 0 && item.fieldType != kTypeMoney) {
        const auto whole = whole_.find(item.field);
        decimals = whole == whole_.end() ? int16_t(0) : whole->second.DecimalsSeen();
        if (item.summary == eSummaryKind::Average)
            decimals = std::max<int16_t>(decimals, 2);
    }
    return source_.FormatValue(item.field, value, item.fieldType, decimals);
}

const cReportItem* cReportRun::DrawnItem(const cDisplayField& field) const
{
    // The part is set only while PrintPage draws objects. A display field that asks at another
    // time gets no item, and so neither text nor picture.
    if (!drawing_.part)
        return nullptr;
    for (const cReportItem& item : drawing_.part->items)
        if (item.object == &field)
            return &item;
    return nullptr;
}

bool cReportRun::DisplayFieldText(const cDisplayField& field, cString& text)
{
    const cReportItem* item = DrawnItem(field);
    return item && ItemText(*item, drawing_.record, drawing_.page, text);
}

bool cReportRun::DisplayFieldPicture(const cDisplayField& field, cPictureValue& picture)
{
    const cReportItem* item = DrawnItem(field);
    return item && item->kind == eReportItemKind::Field && recordCount_ > 0 &&
           source_.FieldPicture(item->field, picture);
}

void cReportRun::PrintPage(int32_t number, cReportPageDrawer& drawer)
{
    const cPageRecord* found = PreparePage(number);
    if (!found)
        return;
    // Fetching below lays nothing out, but keep a copy: the page window is
    // the run's.
    const cPageRecord page = *found;
    int32_t y = 0;
    for (const cPlacement& placement : page.placements) {
        const cRunPart& part = parts_[size_t(placement.part)];
        // Body parts stack downwards from y, while a footer hangs from the page's lower edge. For
        // a slice starting at offset 30 with y at 40, the top is 10, so the part's row 30 lands
        // exactly at 40.
        const int32_t top = IsFooterPart(part.record.kind) ? pageHeight_ - part.height : y - placement.offset;
        if (!IsFooterPart(part.record.kind))
            y += placement.height;
        if (recordCount_ > 0) {
            // The order matters: the captured texts replace those of the fetched record, and the
            // levels must be this record's before ItemText looks for repeats.
            source_.Fetch(placement.record);
            PutCapturedTexts(page, placement.record);
            ComputeBreaks();
        }
        if (part.objects) {
            drawing_ = {&part, placement.record, page.number};
            struct cDone {
                // Clears the drawing state even when drawing throws, so that no later callback
                // meets a stale part.
                cDrawing& drawing;
                ~cDone() { drawing = {}; }
            } done{drawing_};
            drawer.DrawObjects(*part.objects, top,
                               cRect{0, placement.offset, kPartWidth, placement.offset + placement.height});
        }
        for (const cReportItem& item : part.items) {
            // Items with an object were drawn above. The others go to the slice that holds their
            // top edge, so a text in a split part prints once: in a split at 30, a top of 25
            // belongs to the first page and a top of 30 to the second.
            if (item.object || item.rect.top < placement.offset ||
                item.rect.top >= placement.offset + placement.height)
                continue;
            cString text;
            if (!ItemText(item, placement.record, page.number, text))
                continue;
            cRect rect = item.rect;
            rect.top += top;
            rect.bottom += top;
            drawer.DrawText(rect, text, item.kind == eReportItemKind::Summary);
        }
    }
}
