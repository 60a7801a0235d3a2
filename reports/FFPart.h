// cFFPart: one band of a free-form report layout (page header, record part,
// group header or footer, ...), stored as record 60536; cFFPartList: the
// parts in top-to-bottom order with the rules that keep that order valid.
//
// Record 60536, 31 bytes: version byte 1, seven 16-bit words (kind, break
// source, break field id, break column, boundary flag, break mode, option
// word), then the rectangle as four 32-bit values in layout coordinates.
// The label and the run-time fields are not stored.
#pragma once

#include "core/Length.h"
#include "core/StreamContext.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint16_t kStreamIdFFPart = 60536;

enum eFFPartKind : uint16_t {
    kPartFirstPageHeader = 1,
    kPartPageHeader = 2,
    kPartReportHeader = 3,
    kPartGroupHeader = 4,
    kPartRecord = 5,
    kPartGroupFooter = 6,
    kPartReportFooter = 7,
    kPartPageFooter = 8,
    kPartFirstPageFooter = 9,
};

// Break sources of a group part.
inline constexpr uint16_t kBreakOnField = 0;
inline constexpr uint16_t kBreakOnColumn = 1;
inline constexpr uint16_t kBreakMissing = 3;

// Geometry of the design surface, in screen pixels.
inline constexpr int32_t kDefaultPartHeight = 48;
inline constexpr int32_t kPartWidth = 3672;
inline constexpr int32_t kPartsMaxHeight = 7920;

struct cPartRecord {
    uint16_t kind = 0;
    uint16_t breakSource = 0;
    uint16_t breakField = 0;
    uint16_t breakColumn = 0;
    uint16_t boundary = 0;
    uint16_t breakMode = 0;
    uint16_t options = 0;

    bool operator==(const cPartRecord&) const = default;
    bool IsGroupPart() const { return kind == kPartGroupHeader || kind == kPartGroupFooter; }
    // The break levels above which the group counts as broken: a break by
    // year (mode 4) needs level 3, by month (mode 3) level 2.
    uint16_t BreakThreshold() const { return breakMode == 4 ? 2 : breakMode == 3 ? 1 : 0; }
};

class cFFPart : public cObject, public cPersistentObject {
public:
    KS_CLASS_IDENTITY(cFFPart, cObject)

    cFFPart() = default;
    cFFPart(uint16_t kind, const cPixelRect& rect);
    cFFPart(const cPartRecord& record, const cPixelRect& rect);

    uint16_t GetStreamId() const override { return kStreamIdFFPart; }
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    const cPartRecord& GetRecord() const { return record_; }
    cPartRecord& GetRecord() { return record_; }
    const cPixelRect& GetRect() const { return rect_; }
    int32_t GetHeight() const { return rect_.bottom - rect_.top; }
    void Offset(int32_t dx, int32_t dy);
    // Keeps the size.
    void MoveTo(int32_t x, int32_t y);
    // The label the designer shows in the band (ReportPartLabel.h).
    const cString& GetLabel() const { return label_; }
    void SetLabel(const cString& label) { label_ = label; }
    // Keeps the top: the part grows or shrinks.
    void SetBottom(int32_t bottom) { rect_.bottom = bottom; }

private:
    cPartRecord record_;
    cPixelRect rect_;
    cString label_;
};

class cFFPartList {
public:
    cFFPartList() = default;
    cFFPartList(const cFFPartList& source);
    cFFPartList& operator=(const cFFPartList& source);

    int32_t Count() const { return int32_t(parts_.size()); }
    bool Empty() const { return parts_.empty(); }
    cFFPart* At(int32_t index) const { return parts_[size_t(index)].get(); }
    // Appends as it stands, a null element too (a stream may hold one).
    void Append(std::unique_ptr<cFFPart> part) { parts_.push_back(std::move(part)); }

    // Where a part of the kind goes in a list in valid order.
    int32_t GetInsertPosition(uint16_t kind) const;
    // Puts the part at the index: at the end it goes below the last part
    // (at the top of an empty list); elsewhere it takes the place of the
    // part that follows, which moves down with every later part.
    void InsertPart(int32_t index, std::unique_ptr<cFFPart> part);
    // The caller owns the removed part; the parts below move up.
    std::unique_ptr<cFFPart> RemovePart(int32_t index);
    void ShiftPartsFrom(int32_t index, int32_t dy);
    int32_t GetPartsBottom() const;
    bool CanAddPart() const;

private:
    // The end of the leading run of parts whose kind is at most `kind`.
    int32_t EndOfLeadingRun(uint16_t kind) const;

    std::vector<std::unique_ptr<cFFPart>> parts_;
};

// A new report's parts: a page header, a record part 48 taller than the
// objects (of the height given) and a page footer.
void BuildDefaultParts(cFFPartList& parts, int32_t objectsHeight);

