// One column of a columnar report: construction, fonts and the versioned
// record 64336.
#include "reports/ColumnSpec.h"

#include "core/FontRegistry.h"
#include "reports/ColumnList.h"

#include <algorithm>

namespace {

// The versions from which items of the record are present.
constexpr uint16_t kSinceOptions = 2;
// Version 2 is the earliest step tested here, so a version 1 record goes straight from the CS
// option to the width mode.
constexpr uint16_t kSinceBreaks = 3;
constexpr uint16_t kSinceLengths = 4;
constexpr uint16_t kSincePictureFormat = 5;

// A text never written yet is stored as the empty text.
void WriteText(cStreamContext& context, const cPersistentString& text)
{
    // A null text is replaced on the way out only; the member itself stays null, as the function
    // takes it by const reference.
    if (text.IsNull())
        cPersistentString("").Write(context);
    else
        text.Write(context);
}

void WriteFont(cStreamContext& context, const std::unique_ptr<cFontDescriptor>& font)
{
    // The pointer is only lent for the call; the column keeps ownership of the descriptor.
    context.WriteObject(font.get(), cObjectBody::Written, cObjectNumbering::Anonymous);
}

void WriteFlag(cStreamContext& context, uint16_t flags, uint16_t bit)
{
    // Stores 1, not the bit's own value: kBreakDB is 0x0008 but goes out as 1. Read relies on this
    // only as far as testing for non-zero.
    context.WriteWord((flags & bit) != 0 ? 1 : 0);
}

int16_t ReadShort(cStreamContext& context)
{
    // The cast brings the sign back: the word 0xFFFF is read as -1.
    return int16_t(context.ReadWord());
}

}  // namespace

cColumnSpec::cColumnSpec()
{
    heading.Assign("");
    formula.Assign("");
    for (cPersistentString& label : summaryLabels)
        label.Assign("");
}

cColumnSpec::cColumnSpec(cColumnList& list, int16_t field) : cColumnSpec()
{
    // The owner must be set before the first NewDescriptor call below, which takes the font
    // registry from it; set later, the descriptors would be made with a null registry.
    owner = &list;
    fieldId = field == 0 ? list.NextDerivedId() : field;
    widthMode = kWidthAutomatic;
    designWidth = cPixelCoordinate{150, kAxisHorizontal};
    displayWidth = cLength(0.0, kAxisHorizontal);
    displayFlags = kColumnNoRepeats;
    valueFont = NewDescriptor();
    headingFont = NewDescriptor();
    for (int kind = 0; kind < kColumnSummaryKinds; ++kind) {
        summaryValueFonts[size_t(kind)] = NewDescriptor();
        summaryLabelFonts[size_t(kind)] = NewDescriptor();
    }
}

cColumnSpec::~cColumnSpec() = default;

// Without an owner the descriptor gets a null registry. FontOf and ColorOf treat such a descriptor
// as if it were absent.
std::unique_ptr<cFontDescriptor> cColumnSpec::NewDescriptor() const
{
    return std::make_unique<cFontDescriptor>(owner ? &owner->GetFontRegistry() : nullptr);
}

bool cColumnSpec::PrintsAnyGroupSummary() const
{
    // The range ends before index 7, so a column whose only flag is that of kind 7 gives false
    // here and true from PrintsAnyReportSummary.
    return std::any_of(summaryFlags.begin(), summaryFlags.begin() + kGroupSummaryKinds,
                       [](int16_t flag) { return flag != 0; });
}

bool cColumnSpec::PrintsAnyReportSummary() const
{
    return std::any_of(summaryFlags.begin() + kGroupSummaryKinds, summaryFlags.end(),
                       [](int16_t flag) { return flag != 0; });
}

// ---- Fonts -------------------------------------------------------------

namespace {

// The caller builds the fresh descriptor before each call, and it is dropped unused when one is
// already held. Keeping the held object means that pointers given out by the descriptor getters
// stay valid when the font changes.
void SetFontOf(std::unique_ptr<cFontDescriptor>& held, std::unique_ptr<cFontDescriptor> fresh, const cFont& font)
{
    if (!held)
        held = std::move(fresh);
    held->SetFont(font);
}

void AssignFontOf(std::unique_ptr<cFontDescriptor>& held, std::unique_ptr<cFontDescriptor> fresh,
                  const cFontDescriptor& source)
{
    if (!held)
        held = std::move(fresh);
    held->Assign(source);
}

}  // namespace

// In this and the other methods taking a kind, it must lie in 0 to 13: it is cast to size_t and
// used as an index without a check.
void cColumnSpec::SetSummaryValueFont(int kind, const cFont& font)
{
    SetFontOf(summaryValueFonts[size_t(kind)], NewDescriptor(), font);
}

void cColumnSpec::CopySummaryValueFont(int kind, const cFontDescriptor& source)
{
    AssignFontOf(summaryValueFonts[size_t(kind)], NewDescriptor(), source);
}

void cColumnSpec::SetSummaryLabelFont(int kind, const cFont& font)
{
    SetFontOf(summaryLabelFonts[size_t(kind)], NewDescriptor(), font);
}

void cColumnSpec::CopySummaryLabelFont(int kind, const cFontDescriptor& source)
{
    AssignFontOf(summaryLabelFonts[size_t(kind)], NewDescriptor(), source);
}

void cColumnSpec::SetHeadingFont(const cFont& font)
{
    SetFontOf(headingFont, NewDescriptor(), font);
}

void cColumnSpec::SetValueFont(const cFont& font)
{
    SetFontOf(valueFont, NewDescriptor(), font);
}

// Needs an owner, so the font getters need one too whenever they fall back to the default font.
// ColorOf is the one that also works without an owner.
const cFont& cColumnSpec::GetDefaultFont() const
{
    return owner->GetFontRegistry().GetDefaultFont();
}

const cFont& cColumnSpec::FontOf(const cFontDescriptor* descriptor) const
{
    if (descriptor && descriptor->GetRegistry())
        return *descriptor->GetFont();
    return GetDefaultFont();
}

const cFont& cColumnSpec::GetValueFontObject() const
{
    return FontOf(valueFont.get());
}

const cFont& cColumnSpec::GetHeadingFontObject() const
{
    return FontOf(headingFont.get());
}

const cFont& cColumnSpec::GetSummaryValueFontObject(int kind) const
{
    return FontOf(summaryValueFonts[size_t(kind)].get());
}

const cFont& cColumnSpec::GetSummaryLabelFontObject(int kind) const
{
    return FontOf(summaryLabelFonts[size_t(kind)].get());
}

// Tries three sources in turn: the descriptor's own colour, the registry's default colour, and
// kDefaultFontColor for a column that has no owner yet.
uint32_t cColumnSpec::ColorOf(const cFontDescriptor* descriptor) const
{
    if (descriptor && descriptor->GetRegistry())
        return descriptor->GetColor();
    return owner ? owner->GetFontRegistry().GetDefaultColor() : kDefaultFontColor;
}

void cColumnSpec::GetSummaryLabel(int kind, cString& label) const
{
    const cPersistentString& own = summaryLabels[size_t(kind)];
    // The default is looked up on each call and not put into summaryLabels, so Write still stores
    // an empty label. For example, kind 3 without a label gives string 3 of group 7000.
    if (own.IsEmpty())
        label = cString(int16_t(kColumnSummaryLabelGroup), uint16_t(kind));
    else
        label = own;
}

// ---- Record 64336 ---------------------------------------------------------

void cColumnSpec::Write(cStreamContext& context) const
{
    // The record has no tags or lengths for its items, so the order below must stay in step with
    // Read. The current version is written whatever version the column was read from.
    context.WriteWord(kColumnSpecVersion);
    // A column with id -3 is stored with 0. Read then leaves fieldId at 0, for which IsDerived()
    // is false.
    context.WriteWord(uint16_t(fieldId < 0 ? 0 : fieldId));
    context.WriteWord(uint16_t(columnNumber));
    context.WriteWord(uint16_t(optionCS));
    context.WriteWord(uint16_t(truncate));
    context.WriteWord(uint16_t(optionK));
    context.WriteWord(uint16_t(optionP));
    // This is the record's order, not that of the bit values (0x0001, 0x0008, 0x0004, 0x0002).
    // Read walks the same list, and both must change together.
    for (uint16_t bit : {kBreakAB, kBreakDB, kBreakMB, kBreakYB})
        WriteFlag(context, breakFlags, bit);
    context.WriteWord(uint16_t(widthMode));
    context.WriteDouble(displayWidth.inches);
    context.WriteLong(uint32_t(PixelToLayoutCoordinate(designWidth).value));
    context.WriteWord(uint16_t(sortOrder));
    context.WriteWord(uint16_t(justification));
    WriteFont(context, valueFont);
    WriteText(context, heading);
    WriteFont(context, headingFont);
    context.WriteWord(uint16_t(fieldType));
    context.WriteWord(displayFlags);
    context.WriteWord(uint16_t(formatType));
    // The low five bits go out a second time: flags 0x4003 are written as 0x4003 above and as
    // 0x0003 here. From version 2 on, Read takes them from this word.
    context.WriteWord(displayFlags & kColumnFormatVariant);
    pictureFormat.Write(context);
    WriteText(context, formula);
    for (size_t kind = 0; kind < size_t(kColumnSummaryKinds); ++kind) {
        context.WriteWord(uint16_t(summaryFlags[kind]));
        WriteText(context, summaryLabels[kind]);
        WriteFont(context, summaryValueFonts[kind]);
        WriteFont(context, summaryLabelFonts[kind]);
    }
}

void cColumnSpec::Read(cStreamContext& context)
{
    // Items the version lacks are skipped without being reset, so the column must be a blank one
    // for them to end up with the blank values. A version above 5 is read just like 5.
    const uint16_t version = context.ReadWord();
    fieldId = ReadShort(context);
    columnNumber = ReadShort(context);
    optionCS = ReadShort(context);
    if (version >= kSinceOptions) {
        truncate = ReadShort(context);
        optionK = ReadShort(context);
        optionP = ReadShort(context);
    }
    if (version >= kSinceBreaks) {
        // The loop only sets bits, so old ones must go first. The words 1, 0, 1, 0 give AB and MB,
        // 0x0005.
        breakFlags = 0;
        for (uint16_t bit : {kBreakAB, kBreakDB, kBreakMB, kBreakYB})
            if (context.ReadWord() != 0)
                breakFlags |= bit;
    }
    widthMode = ReadShort(context);
    if (version >= kSinceLengths) {
        // The record holds bare numbers; the axis of both widths is the one the members already
        // have.
        displayWidth = cLength(context.ReadDouble(), displayWidth.axis);
        const int32_t layout = int32_t(context.ReadLong());
        designWidth = LayoutToPixelCoordinate(cLayoutCoordinate{layout, designWidth.axis});
    } else {
        // Here too the printed width comes before the design width, but each is a 32-bit pixel
        // value and the printed one is turned into a cLength.
        const int32_t displayPixels = int32_t(context.ReadLong());
        displayWidth = cLength(cPixelCoordinate{displayPixels, kAxisHorizontal});
        designWidth = cPixelCoordinate{int32_t(context.ReadLong()), kAxisHorizontal};
    }
    sortOrder = ReadShort(context);
    justification = ReadShort(context);
    context.ReadObject(valueFont);
    heading.Read(context);
    context.ReadObject(headingFont);
    fieldType = ReadShort(context);
    displayFlags = context.ReadWord();
    if (version >= kSinceOptions) {
        formatType = ReadShort(context);
        const uint16_t variant = context.ReadWord();
        // The separate word wins over the same bits of the flags: flags 0x4005 with variant 0x0003
        // become 0x4003. Masking the variant keeps stray higher bits out of the other flags.
        displayFlags = uint16_t((displayFlags & ~kColumnFormatVariant) | (variant & kColumnFormatVariant));
    }
    if (version >= kSincePictureFormat)
        pictureFormat.Read(context);
    formula.Read(context);
    for (size_t kind = 0; kind < size_t(kColumnSummaryKinds); ++kind) {
        summaryFlags[kind] = ReadShort(context);
        summaryLabels[kind].Read(context);
        context.ReadObject(summaryValueFonts[kind]);
        context.ReadObject(summaryLabelFonts[kind]);
    }
}
