// The report part record and the order, insertion and removal rules of the
// part list.
#include "reports/FFPart.h"

#include <algorithm>

namespace {

constexpr uint8_t kPartVersion = 1;

}  // namespace

cFFPart::cFFPart(uint16_t kind, const cPixelRect& rect) : rect_(rect)
{
    record_.kind = kind;
}

cFFPart::cFFPart(const cPartRecord& record, const cPixelRect& rect) : record_(record), rect_(rect) {}

void cFFPart::Write(cStreamContext& context) const
{
    context.WriteByte(kPartVersion);
    for (uint16_t word : {record_.kind, record_.breakSource, record_.breakField, record_.breakColumn,
                          record_.boundary, record_.breakMode, record_.options})
        context.WriteWord(word);
    const cLayoutRect layout = PixelRectToLayout(rect_);
    for (int32_t value : {layout.left, layout.top, layout.right, layout.bottom})
        context.WriteLong(uint32_t(value));
}

void cFFPart::Read(cStreamContext& context)
{
    context.ReadByte();  // the version is not tested
    for (uint16_t* word : {&record_.kind, &record_.breakSource, &record_.breakField, &record_.breakColumn,
                           &record_.boundary, &record_.breakMode, &record_.options})
        *word = context.ReadWord();
    cLayoutRect layout;
    for (int32_t* value : {&layout.left, &layout.top, &layout.right, &layout.bottom})
        *value = int32_t(context.ReadLong());
    rect_ = LayoutRectToPixels(layout);
}

void cFFPart::Offset(int32_t dx, int32_t dy)
{
    rect_.left += dx;
    rect_.right += dx;
    rect_.top += dy;
    rect_.bottom += dy;
}

void cFFPart::MoveTo(int32_t x, int32_t y)
{
    Offset(x - rect_.left, y - rect_.top);
}

// ---- cFFPartList --------------------------------------------------------------

cFFPartList::cFFPartList(const cFFPartList& source)
{
    *this = source;
}

cFFPartList& cFFPartList::operator=(const cFFPartList& source)
{
    if (this == &source)
        return *this;
    std::vector<std::unique_ptr<cFFPart>> copies;
    copies.reserve(source.parts_.size());
    for (const auto& part : source.parts_)
        copies.push_back(part ? std::make_unique<cFFPart>(*part) : nullptr);
    parts_ = std::move(copies);
    return *this;
}

int32_t cFFPartList::EndOfLeadingRun(uint16_t kind) const
{
    const auto end = std::find_if(parts_.begin(), parts_.end(),
                                  [kind](const auto& part) { return !part || part->GetRecord().kind > kind; });
    return int32_t(end - parts_.begin());
}

int32_t cFFPartList::GetInsertPosition(uint16_t kind) const
{
    const auto kindAt = [this](int32_t index) { return parts_[size_t(index)]->GetRecord().kind; };
    switch (kind) {
    case kPartFirstPageHeader:
        return 0;
    case kPartPageHeader:
        return !Empty() && kindAt(0) == kPartFirstPageHeader ? 1 : 0;
    case kPartReportHeader:
        return EndOfLeadingRun(kPartPageHeader);
    case kPartGroupHeader:
    case kPartRecord:
        return EndOfLeadingRun(kPartGroupHeader);
    case kPartGroupFooter:
    case kPartReportFooter:
        return EndOfLeadingRun(kPartGroupFooter);
    case kPartPageFooter:
        return !Empty() && kindAt(Count() - 1) == kPartFirstPageFooter ? Count() - 1 : Count();
    default:
        return Count();
    }
}

void cFFPartList::InsertPart(int32_t index, std::unique_ptr<cFFPart> part)
{
    index = std::clamp(index, int32_t(0), Count());
    cFFPart* inserted = part.get();
    parts_.insert(parts_.begin() + index, std::move(part));
    if (index == Count() - 1) {
        // The first part of an empty list starts at the top.
        inserted->MoveTo(0, index == 0 ? 0 : At(index - 1)->GetRect().bottom + 1);
        return;
    }
    inserted->MoveTo(0, At(index + 1)->GetRect().top);
    ShiftPartsFrom(index + 1, inserted->GetHeight());
}

std::unique_ptr<cFFPart> cFFPartList::RemovePart(int32_t index)
{
    std::unique_ptr<cFFPart> removed = std::move(parts_[size_t(index)]);
    parts_.erase(parts_.begin() + index);
    if (index < Count())
        ShiftPartsFrom(index, removed->GetRect().top - At(index)->GetRect().top);
    return removed;
}

void cFFPartList::ShiftPartsFrom(int32_t index, int32_t dy)
{
    for (int32_t i = index; i < Count(); ++i)
        At(i)->Offset(0, dy);
}

int32_t cFFPartList::GetPartsBottom() const
{
    return Empty() ? 0 : parts_.back()->GetRect().bottom;
}

bool cFFPartList::CanAddPart() const
{
    return uint32_t(GetPartsBottom() + kDefaultPartHeight) < uint32_t(kPartsMaxHeight);
}

void BuildDefaultParts(cFFPartList& parts, int32_t objectsHeight)
{
    parts.Append(std::make_unique<cFFPart>(kPartPageHeader, cPixelRect{{0, 0, kPartWidth, kDefaultPartHeight}}));
    const int32_t recordBottom = objectsHeight + 2 * kDefaultPartHeight;
    parts.Append(std::make_unique<cFFPart>(kPartRecord,
                                           cPixelRect{{0, kDefaultPartHeight, kPartWidth, recordBottom}}));
    parts.Append(std::make_unique<cFFPart>(
        kPartPageFooter, cPixelRect{{0, recordBottom, kPartWidth, recordBottom + kDefaultPartHeight}}));
}
