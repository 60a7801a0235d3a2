// Reading and writing catalog bodies object by object.
#include "engine/CatalogStreamContext.h"

#include "engine/Constants.h"
#include "engine/EngineSpec.h"
#include "engine/PersistentBlock.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

namespace {

// 0 is excluded because it is the end byte: 12 qualifies, 0x80 does not.
bool IsOneByteId(uint16_t identifier)
{
    return identifier != 0 && identifier <= kLastOneByteStreamId;
}

// Only peeks, so the byte is still there for whoever reads next. Running out of bytes is damage
// here, since a body must close with its end byte.
uint8_t NextByte(cStreamContext& context)
{
    const std::optional<uint8_t> next = PeekByte(context);
    if (!next)
        throw cStreamException();
    return *next;
}

}  // namespace

cCatalogStreamContext::cCatalogStreamContext(cStream& stream, cEngineSession* session)
    : cStreamContext(stream), session_(session)
{
    // Comes before any read, because ReadObject finds the one-byte classes by their registered
    // factories.
    RegisterSpecStreamTypes();
}

void cCatalogStreamContext::WriteObject(const cPersistentObject* object, cObjectBody body, cObjectNumbering numbering)
{
    if (object && IsOneByteId(object->GetStreamId()))
        object->Write(*this);
    else
        cStreamContext::WriteObject(object, body, numbering);
}

cPersistentObject* cCatalogStreamContext::ReadObject(const cObjectSlot& slot)
{
    const uint8_t next = NextByte(*this);
    if (next == kCatalogBodyEnd) {
        slot.Store(nullptr);
        return nullptr;
    }
    if (!IsOneByteId(next))
        return cStreamContext::ReadObject(slot);
    const cStreamFactory factory = FindStreamClass(next);
    std::unique_ptr<cPersistentObject> made(factory ? factory() : nullptr);
    // `made` is released only after the slot has accepted the object; until then it deletes the
    // object if this throws.
    if (!made || !slot.Store(made.get()))
        throw cStreamException();
    cPersistentObject* object = made.release();
    const uint32_t start = GetStream().GetPosition();
    // The identifier was only peeked at, so the object reads it again itself.
    object->Read(*this);
    // An object that took nothing would be read again and again.
    if (GetStream().GetPosition() == start)
        throw cStreamException();
    return object;
}

bool cCatalogStreamContext::ReadBodyObject(std::unique_ptr<cPersistentObject>& object)
{
    object.reset();
    if (NextByte(*this) == kCatalogBodyEnd)
        return false;
    // The false above has ruled out the end byte, so no object here means a null reference.
    ReadObject(object);
    return true;
}
