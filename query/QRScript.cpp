// The request dialogue's recorded items and scripts, their stream forms and
// the saved script.
#include "query/QRScript.h"

#include "core/Constants.h"
#include "core/PersistentValues.h"
#include "engine/CatalogStreamContext.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <algorithm>

namespace {

constexpr unsigned char kTokenLead = 0xFF;
constexpr unsigned char kTokenMark = 0xFD;
// For ids from 0 to 32639 the word 2 * id + 257 fits 16 bits, is odd and is at least 0x0101, so
// neither of its bytes is zero.
constexpr int kTokenBias = 257;
constexpr uint8_t kItemVersion = 1;
constexpr uint8_t kScriptVersion = 2;
// The fewest bytes a string reference and an item body take.
constexpr uint32_t kLeastStringBytes = 5;
// The version byte and the 32-bit count, which is all that an item without strings writes.
constexpr uint32_t kLeastItemBytes = 5;

// A count read from the stream, refused when the bytes left cannot hold
// that many things of at least `least` bytes each.
uint32_t ReadCount(cStreamContext& context, uint32_t least)
{
    const uint32_t count = context.ReadLong();
    const cStream& stream = context.GetStream();
    // The position is capped at the length so that the unsigned subtraction cannot wrap.
    const uint32_t left = stream.GetLength() - std::min(stream.GetPosition(), stream.GetLength());
    // Divides instead of multiplying, which could overflow: 0x33333334 * 5 wraps to 4 and would
    // pass. With 20 bytes left and 5 each, a count of 4 is accepted and 5 throws.
    if (count > left / least)
        throw cStreamException();
    return count;
}

}  // namespace

// ---- Items ----------------------------------------------------------------------

void cQRScriptItem::DropLast(size_t count)
{
    // Dropping more than there are empties the item; without the cap the size would wrap to a huge
    // number.
    strings_.resize(strings_.size() - std::min(count, strings_.size()));
}

void cQRScriptItem::CutTo(size_t count)
{
    // The test keeps resize from padding a shorter item with empty strings, which a replay would
    // take for answers.
    if (count < strings_.size())
        strings_.resize(count);
}

void cQRScriptItem::Write(cStreamContext& context) const
{
    context.WriteByte(kItemVersion);
    context.WriteLong(uint32_t(strings_.size()));
    for (const std::string& text : strings_) {
        const cPersistentString string{cString(text)};
        // Anonymous: each string is a new object, even where a freed one's
        // address comes back.
        context.WriteObject(&string, cObjectBody::Written, cObjectNumbering::Anonymous);
    }
}

void cQRScriptItem::Read(cStreamContext& context)
{
    context.ReadByte();
    const uint32_t count = ReadCount(context, kLeastStringBytes);
    // Strings are gathered aside, so a stream that throws midway leaves the item as it was.
    std::vector<std::string> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<cPersistentString> string;
        context.ReadObject(string);
        // A null object keeps its place as an empty string, so that later strings do not move up.
        read.push_back(string ? string->Bytes() : std::string());
    }
    strings_ = std::move(read);
}

// ---- Scripts --------------------------------------------------------------------

void cQRScript::InsertAt(std::unique_ptr<cQRScriptItem> item, size_t index)
{
    // An index past the end appends.
    items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), std::move(item));
}

void cQRScript::RemoveAt(size_t index)
{
    if (index < items_.size())
        items_.erase(items_.begin() + std::ptrdiff_t(index));
}

void cQRScript::CopyFrom(const cQRScript& other)
{
    // Copying from itself would clear the very items it is about to read.
    if (&other == this)
        return;
    items_.clear();
    // Each item is duplicated, so later edits to one script do not show in the other.
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<cQRScriptItem>(*item));
    valueA_ = other.valueA_;
    valueB_ = other.valueB_;
}

void cQRScript::RemoveEmptyItems()
{
    std::erase_if(items_, [](const auto& item) { return item->Count() == 0; });
}

void cQRScript::Write(cStreamContext& context) const
{
    context.WriteByte(kScriptVersion);
    context.WriteWord(valueA_);
    context.WriteWord(valueB_);
    // Must use the same test as the loop below: the reader takes exactly this many bodies. Three
    // items, one of them empty, give a count of 2.
    const auto written = uint32_t(std::count_if(items_.begin(), items_.end(), [](const auto& item) {
        return item->Count() > 0;
    }));
    context.WriteLong(written);
    for (const auto& item : items_)
        if (item->Count() > 0)
            item->Write(context);
}

void cQRScript::Read(cStreamContext& context)
{
    const uint8_t version = context.ReadByte();
    // Version 1 has no values in the stream, so the object keeps those it has, 0 in a new one.
    if (version > 1) {
        valueA_ = context.ReadWord();
        valueB_ = context.ReadWord();
    }
    items_.clear();
    const uint32_t count = ReadCount(context, kLeastItemBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto item = std::make_unique<cQRScriptItem>();
        item->Read(context);
        items_.push_back(std::move(item));
    }
}

void RegisterScriptStreamClasses()
{
    // The static makes the registration run once, on the first call, however many saved scripts
    // are built.
    static const bool registered = [] {
        RegisterStreamClass(cQRScript::kStreamId, MakeBlankObject<cQRScript>);
        RegisterStreamClass(cQRScriptItem::kStreamId, MakeBlankObject<cQRScriptItem>);
        return true;
    }();
    (void)registered;
}

// ---- The saved script -------------------------------------------------------------

cSavedQRScript::cSavedQRScript(cEngineSession& session)
    : cCatalogItem(session, eng::catalogkind::kAssistantScript), script_(std::make_unique<cQRScript>())
{
    // Done here so that both classes are registered before a load meets them in a stream.
    RegisterScriptStreamClasses();
}

eng::Status cSavedQRScript::Load(const char* name)
{
    return ReadFromCatalog(name, 0, 0);
}

void cSavedQRScript::Reset()
{
    // A fresh script, not null, since GetScript dereferences it unchecked. References got from
    // GetScript earlier do not outlive this, nor a load that replaces the script.
    script_ = std::make_unique<cQRScript>();
    cCatalogItem::Reset();
}

void cSavedQRScript::WriteBody(cCatalogStreamContext& context)
{
    // The script goes out ahead of the base class's part.
    context.WriteObject(script_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    cCatalogItem::WriteBody(context);
}

void cSavedQRScript::ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object)
{
    // Only a script object is taken over. Any other class id, or an object that is not a
    // cQRScript, is left to the base class.
    if (classId == cQRScript::kStreamId)
        if (std::unique_ptr<cQRScript> read = TakeObjectAs<cQRScript>(object)) {
            script_ = std::move(read);
            return;
        }
    cCatalogItem::ReadBody(classId, object);
}

// ---- Field tokens -----------------------------------------------------------------

std::string FieldToken(int16_t field)
{
    // Field 5 gives 267, or 0x010B, so the token is the bytes FF FD 0B 01.
    const auto word = static_cast<uint16_t>(2 * field + kTokenBias);
    return {char(kTokenLead), char(kTokenMark), char(word & 0xFF), char(word >> 8)};
}

bool ReadFieldToken(const std::string& text, int16_t& field)
{
    // The whole text must be the token; one inside a longer string is not recognised, and field is
    // left untouched. The casts matter where char is signed, as 0xFF would otherwise compare as
    // -1.
    if (text.size() != 4 || uint8_t(text[0]) != kTokenLead || uint8_t(text[1]) != kTokenMark)
        return false;
    const int word = uint8_t(text[2]) | (uint8_t(text[3]) << 8);
    // Undoes FieldToken: (267 - 257) / 2 is 5 again.
    field = static_cast<int16_t>((word - kTokenBias) / 2);
    return true;
}
