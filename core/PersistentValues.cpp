#include "core/PersistentValues.h"

#include "core/Constants.h"
#include "core/PictureValue.h"

namespace {

constexpr uint8_t kValueVersion = 1;
constexpr uint16_t kNullWord = 1;
constexpr int32_t kLongestStoredText = 0xFFFF;

const bool valuesRegistered = (RegisterValueStreamClasses(), true);

}  // namespace

void RegisterValueStreamClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStreamClass(kStreamIdPoint, MakeBlankObject<cPersistentPoint>);
    RegisterStreamClass(kStreamIdRect, MakeBlankObject<cPersistentRect>);
    RegisterStreamClass(kStreamIdString, MakeBlankObject<cPersistentString>);
    RegisterStreamClass(kStreamIdMetafile, MakeBlankObject<cPersistentMetafile>);
    RegisterStreamClass(kStreamIdBitmap, MakeBlankObject<cPersistentBitmap>);
}

uint16_t cPersistentPoint::GetStreamId() const
{
    return kStreamIdPoint;
}

void cPersistentPoint::Read(cStreamContext& context)
{
    context.ReadByte();
    x = int32_t(context.ReadLong());
    y = int32_t(context.ReadLong());
}

void cPersistentPoint::Write(cStreamContext& context) const
{
    context.WriteByte(kValueVersion);
    context.WriteLong(uint32_t(x));
    context.WriteLong(uint32_t(y));
}

uint16_t cPersistentRect::GetStreamId() const
{
    return kStreamIdRect;
}

void cPersistentRect::Read(cStreamContext& context)
{
    context.ReadByte();
    left = int32_t(context.ReadLong());
    top = int32_t(context.ReadLong());
    right = int32_t(context.ReadLong());
    bottom = int32_t(context.ReadLong());
}

void cPersistentRect::Write(cStreamContext& context) const
{
    context.WriteByte(kValueVersion);
    for (const int32_t coordinate : {left, top, right, bottom})
        context.WriteLong(uint32_t(coordinate));
}

cPersistentString::cPersistentString(const char* text) : cString(text), null_(text == nullptr) {}

cPersistentString::cPersistentString(const cString& text) : cString(text), null_(false) {}

cPersistentString::cPersistentString(uint16_t resourceId, const cModule* module)
    : cString(resourceId, module), null_(false)
{
}

cPersistentString::cPersistentString(int16_t group, uint16_t number, const cModule* module)
    : cString(group, number, module), null_(false)
{
}

cPersistentString::cPersistentString(const cPersistentString& other)
    : cString(other), cPersistentObject(), null_(other.null_)
{
}

cPersistentString& cPersistentString::operator=(const cPersistentString& other)
{
    cString::operator=(other);
    null_ = other.null_;
    return *this;
}

cPersistentString& cPersistentString::Assign(const char* text)
{
    cString::Assign(text);
    null_ = text == nullptr;
    return *this;
}

cPersistentString& cPersistentString::CopyFrom(const cString& text)
{
    cString::Assign(text);
    null_ = false;
    return *this;
}

uint16_t cPersistentString::GetStreamId() const
{
    return kStreamIdString;
}

void cPersistentString::Read(cStreamContext& context)
{
    context.ReadByte();
    const uint16_t length = context.ReadWord();
    if (length == 0) {
        Clear();
        null_ = context.ReadWord() == kNullWord;
        return;
    }
    const std::vector<uint8_t> text = context.ReadBytes(length);
    cString::Assign(reinterpret_cast<const char*>(text.data()), length);
    null_ = false;
}

void cPersistentString::Write(cStreamContext& context) const
{
    context.WriteByte(kValueVersion);
    const int32_t length = Length() < kLongestStoredText ? Length() : kLongestStoredText;
    context.WriteWord(uint16_t(length));
    if (length > 0)
        context.Write(Text(), uint32_t(length));
    else
        context.WriteWord(IsNull() ? kNullWord : 0);
}
