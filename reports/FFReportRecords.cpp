// The saved columns, the options record and the parts-and-columns carrier
// of a free-form report definition, and the registration of the report's
// stream classes.
#include "reports/FFReportRecords.h"

#include <algorithm>

namespace {

// Writes and reads the stored records of a free-form report and registers their classes with the
// object stream. The column and options records are a version byte followed by 16-bit words, and
// each Read takes them in the order its Write puts them. The carrier holds its own copies of the
// part and column lists and streams them one after the other, each led by its count. A change of
// order on one side only would misread stored definitions.
constexpr uint8_t kRecordVersion = 1;

// Registers the classes during static initialisation, through the comma expression.
const bool reportClassesRegistered = (RegisterReportStreamClasses(), true);

template <class List>
void WriteElements(cStreamContext& context, const List& list)
{
    context.WriteLong(uint32_t(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i)
        context.WriteObject(list.At(i), cObjectBody::Written, cObjectNumbering::Anonymous);
}

template <class Element, class List>
void ReadElements(cStreamContext& context, List& list)
{
    const int32_t count = int32_t(context.ReadLong());
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<Element> element;
        context.ReadObject(element);
        // Elements are added to what the list already holds, so the caller empties it first. A
        // null element is appended too, which keeps the later ones at their positions.
        list.Append(std::move(element));
    }
}

}  // namespace

void RegisterReportStreamClasses()
{
    // The function-local static makes the registration run once, however often the function is
    // called.
    static const bool registered = [] {
        RegisterStreamClass(kStreamIdFFPart, MakeBlankObject<cFFPart>);
        RegisterStreamClass(kStreamIdFFPartsAndColumns, MakeBlankObject<cFFPartsAndColumns>);
        RegisterStreamClass(kStreamIdFFSavedColumn, MakeBlankObject<cFFSavedColumn>);
        RegisterStreamClass(kStreamIdFFReportOptions, MakeBlankObject<cFFReportOptions>);
        return true;
    }();
    (void)registered;
    (void)reportClassesRegistered;
}

void cFFSavedColumn::Write(cStreamContext& context) const
{
    context.WriteByte(kRecordVersion);
    for (uint16_t word : {field, derivedColumn, ascending, sortKind})
        context.WriteWord(word);
}

void cFFSavedColumn::Read(cStreamContext& context)
{
    // The version byte is read only to step past it; its value selects nothing.
    context.ReadByte();
    for (uint16_t* word : {&field, &derivedColumn, &ascending, &sortKind})
        *word = context.ReadWord();
}

cFFSavedColumnList::cFFSavedColumnList(const cFFSavedColumnList& source)
{
    *this = source;
}

cFFSavedColumnList& cFFSavedColumnList::operator=(const cFFSavedColumnList& source)
{
    if (this == &source)
        return *this;
    // The copies are complete before columns_ is replaced, so a failed allocation leaves the old
    // list whole. Null entries stay null at their place.
    std::vector<std::unique_ptr<cFFSavedColumn>> copies;
    for (const auto& column : source.columns_)
        copies.push_back(column ? std::make_unique<cFFSavedColumn>(*column) : nullptr);
    columns_ = std::move(copies);
    return *this;
}

void cFFSavedColumnList::SortByColumnNumber()
{
    // A strict order (equal numbers are equal), so that sorting is defined.
    std::stable_sort(columns_.begin(), columns_.end(), [](const auto& a, const auto& b) {
        // A null entry counts as number 0 and so goes to the front along with the database fields:
        // 3, 0, 1 becomes 0, 1, 3.
        const uint16_t left = a ? a->derivedColumn : 0;
        const uint16_t right = b ? b->derivedColumn : 0;
        return left < right;
    });
}

void cFFReportOptions::Write(cStreamContext& context) const
{
    context.WriteByte(kRecordVersion);
    context.WriteWord(countEmptyValues);
    context.WriteWord(optionWord2);
}

void cFFReportOptions::Read(cStreamContext& context)
{
    context.ReadByte();
    countEmptyValues = context.ReadWord();
    optionWord2 = context.ReadWord();
}

cFFPartsAndColumns::cFFPartsAndColumns(const cFFPartList& parts, const cFFSavedColumnList& columns)
    : parts(parts), columns(columns)
{
}

void cFFPartsAndColumns::Write(cStreamContext& context) const
{
    WriteElements(context, parts);
    WriteElements(context, columns);
}

void cFFPartsAndColumns::Read(cStreamContext& context)
{
    // ReadElements appends, so without this reset a carrier that already held lists would keep the
    // old elements in front of the new ones.
    parts = cFFPartList();
    columns = cFFSavedColumnList();
    ReadElements<cFFPart>(context, parts);
    ReadElements<cFFSavedColumn>(context, columns);
}
