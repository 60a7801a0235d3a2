// The registry is a fixed table of plain arrays, so that it is empty (all
// zero) before any static initialiser of any module registers into it. Its
// lookups stop at a free slot or after one full turn, so an identifier that
// was never registered is answered at once.
#include "core/StreamContext.h"

#include "core/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <bit>

namespace {

constexpr uint16_t kRegistrySlots = 512;
// Works as a remainder only because the slot count is a power of two: 0x7E01 & 0x1FF is slot 1.
constexpr uint16_t kRegistryMask = kRegistrySlots - 1;

// An identifier of 0 marks a free slot, which is why 0 itself cannot be registered.
uint16_t registeredIds[kRegistrySlots];
cStreamFactory registeredFactories[kRegistrySlots];

// The 24-bit number word of an object reference.
constexpr uint32_t kNumberMask = 0x1FFFFF;
// Lies just above the number bits, so a number within kNumberMask cannot disturb it.
constexpr uint32_t kAnonymousBit = 0x200000;
constexpr uint32_t kBodyBit = 0x800000;

// Deeper than any graph the program writes; a deeper stream is damaged and
// would otherwise exhaust the stack.
constexpr uint16_t kMaxBodyDepth = 256;

constexpr uint32_t kInitialMapCapacity = 64;

const bool rootRegistered = RegisterStreamClass(kStreamIdPersistentObject, MakeBlankObject<cPersistentObject>) == 0;

[[noreturn]] void Damaged()
{
    throw cStreamException();
}

// Counts the bodies being read inside one another.
class cBodyDepth {
public:
    explicit cBodyDepth(uint16_t& depth) : depth_(depth)
    {
        // The check comes before the increment. A constructor that throws gets no destructor call,
        // so a refused body leaves the count as it was.
        if (depth_ >= kMaxBodyDepth)
            Damaged();
        ++depth_;
    }
    ~cBodyDepth() { --depth_; }
    cBodyDepth(const cBodyDepth&) = delete;
    cBodyDepth& operator=(const cBodyDepth&) = delete;

private:
    uint16_t& depth_;
};

}  // namespace

// Takes the first free slot from the identifier's own slot onwards, without comparing identifiers.
// A second registration of the same identifier therefore lands further along, where a lookup meets
// the first one before it.
uint16_t RegisterStreamClass(uint16_t identifier, cStreamFactory factory)
{
    if (identifier == 0)
        return 1;
    uint16_t slot = identifier & kRegistryMask;
    for (uint16_t probes = 0; probes < kRegistrySlots; ++probes, slot = (slot + 1) & kRegistryMask) {
        if (registeredIds[slot] == 0) {
            registeredIds[slot] = identifier;
            registeredFactories[slot] = factory;
            return 0;
        }
    }
    return 1;
}

// None can mean an unknown identifier or one registered with a null factory; ReadBody refuses both
// alike.
cStreamFactory FindStreamClass(uint16_t identifier)
{
    if (identifier == 0)
        return nullptr;
    uint16_t slot = identifier & kRegistryMask;
    for (uint16_t probes = 0; probes < kRegistrySlots; ++probes, slot = (slot + 1) & kRegistryMask) {
        if (registeredIds[slot] == identifier)
            return registeredFactories[slot];
        // A free slot ends the search, because registration would have used it before going
        // further. This holds as long as entries are not removed from the table.
        if (registeredIds[slot] == 0)
            return nullptr;
    }
    return nullptr;
}

void cPersistentObject::Read(cStreamContext&) {}

void cPersistentObject::Write(cStreamContext&) const {}

uint16_t cPersistentObject::GetStreamId() const
{
    return kStreamIdPersistentObject;
}

// What the reader knows of one object number: the object once its body was
// met, and until then the variables waiting for it.
class cStreamContext::cReadObjectRecord : public cObject {
public:
    // A null object makes a waiting record; a known one starts with its object.
    explicit cReadObjectRecord(cPersistentObject* object) : object_(object) {}

    cPersistentObject* GetObject() const { return object_; }
    // The slot keeps the address of the variable, so the variable must stay in place until the
    // body has been read.
    void Wait(const cObjectSlot& slot) { waiting_.push_back(slot); }
    // Fills the waiting variables, newest first, and keeps the object.
    void Resolve(cPersistentObject* object)
    {
        object_ = object;
        std::vector<cObjectSlot> waiting;
        // Empties the record's list before any variable is filled, so that a failure halfway does
        // not leave slots in it to be filled again. The variables filled before the failure keep
        // the object.
        waiting.swap(waiting_);
        for (auto slot = waiting.rbegin(); slot != waiting.rend(); ++slot)
            if (!slot->Store(object))
                Damaged();
    }

private:
    cPersistentObject* object_;
    std::vector<cObjectSlot> waiting_;
};

cStreamContext::cStreamContext(cStream& stream)
    : stream_(&stream), writtenNumbers_(kInitialMapCapacity), readRecords_(kInitialMapCapacity)
{
}

cStreamContext::~cStreamContext() = default;

// Registered and anonymous objects draw from the same counter. The last number given is 0x1FFFFF;
// one more would spill into the anonymous bit.
uint32_t cStreamContext::TakeNumber()
{
    if (nextNumber_ > kNumberMask)
        Damaged();  // more objects than a reference can number
    return nextNumber_++;
}

// The map answers 0 for an address it does not hold, which is distinct from a number because
// numbers start at 1. Only the address is used, so the object itself is not touched.
uint32_t cStreamContext::GetObjectNumber(const cPersistentObject* object)
{
    const auto key = reinterpret_cast<uintptr_t>(object);
    if (const uintptr_t number = writtenNumbers_.Find(key))
        return uint32_t(number);
    const uint32_t number = TakeNumber();
    writtenNumbers_.Insert(key, number);
    return number;
}

void cStreamContext::WriteObject(const cPersistentObject* object, cObjectBody body, cObjectNumbering numbering)
{
    if (!object) {
        WriteByte(kStreamIdNullReference >> 8);
        WriteByte(kStreamIdNullReference & 0xFF);
        return;
    }
    const uint16_t identifier = object->GetStreamId();
    WriteByte(uint8_t(identifier >> 8));
    WriteByte(uint8_t(identifier));
    // The anonymous bit joins only the fresh number, as the conditional binds more loosely than
    // the bitwise or. A registered number goes in bare.
    uint32_t word = numbering == cObjectNumbering::Registered ? GetObjectNumber(object) : TakeNumber() | kAnonymousBit;
    if (body == cObjectBody::Written)
        word |= kBodyBit;
    // Lowest byte first, unlike the identifier: number 0x12345 with a body makes the word
    // 0x812345, written as 45 23 81.
    const uint8_t number[3] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16)};
    Write(number, 3);
    // The number was given above, before the body is written, so a reference to the object from
    // inside its own body finds the same number.
    if (body == cObjectBody::Written)
        object->Write(*this);
}

cPersistentObject* cStreamContext::ReadObject(const cObjectSlot& slot)
{
    uint8_t reference[5];
    // Only the identifier is read at first, since a null reference ends after it; asking for five
    // bytes would eat into what follows.
    Read(reference, 2);
    const uint16_t identifier = uint16_t(reference[0] << 8 | reference[1]);
    if (identifier == kStreamIdNullReference) {
        slot.Store(nullptr);
        return nullptr;
    }
    Read(reference + 2, 3);
    const uint32_t word = uint32_t(reference[2]) | uint32_t(reference[3]) << 8 | uint32_t(reference[4]) << 16;
    const uint32_t number = word & kNumberMask;
    const bool anonymous = word & kAnonymousBit;
    // Zero is the map's answer for a missing key and cannot be a key itself. An anonymous
    // reference may carry it, because its number is not looked up.
    if (!anonymous && number == 0)
        Damaged();
    if (word & kBodyBit) {
        if (!slot.TakesBody())
            Damaged();  // nothing would own the object
        return ReadBody(identifier, number, anonymous, slot);
    }
    if (slot.IsOwning())
        Damaged();  // an owner takes only an object made here
    if (!anonymous)
        ResolveReference(number, slot);
    return nullptr;
}

cPersistentObject* cStreamContext::ReadBody(uint16_t identifier, uint32_t number, bool anonymous,
                                            const cObjectSlot& slot)
{
    // Lives until this body, with all the bodies nested in it, has been read, and counts down also
    // when a read throws.
    const cBodyDepth depth(bodyDepth_);
    const cStreamFactory factory = FindClass(identifier);
    std::unique_ptr<cPersistentObject> made(factory ? factory() : nullptr);
    // The slot checks the class while `made` still owns the object, so a refused object is deleted
    // here. Ownership passes to the holder only after Store has succeeded.
    if (!made || !slot.Store(made.get()))
        Damaged();
    cPersistentObject* object = made.release();
    // Must come before the object's Read, so that references to it from within its own body are
    // filled at once.
    if (!anonymous)
        RegisterReadObject(number, object);
    object->Read(*this);
    return object;
}

cStreamContext::cReadObjectRecord* cStreamContext::FindRecord(uint32_t number) const
{
    // The map's 0 for a missing number turns into a null pointer here.
    return reinterpret_cast<cReadObjectRecord*>(readRecords_.Find(number));
}

void cStreamContext::RegisterReadObject(uint32_t number, cPersistentObject* object)
{
    if (cReadObjectRecord* record = FindRecord(number)) {
        record->Resolve(object);
        return;
    }
    // The vector owns the records and the map holds their bare addresses. Each record is allocated
    // on its own, so the addresses stay good when the vector grows.
    records_.push_back(std::make_unique<cReadObjectRecord>(object));
    readRecords_.Insert(number, reinterpret_cast<uintptr_t>(records_.back().get()));
}

void cStreamContext::ResolveReference(uint32_t number, const cObjectSlot& slot)
{
    cReadObjectRecord* record = FindRecord(number);
    if (!record) {
        records_.push_back(std::make_unique<cReadObjectRecord>(nullptr));
        record = records_.back().get();
        readRecords_.Insert(number, reinterpret_cast<uintptr_t>(record));
    }
    // The class check of a waiting variable is put off until the object arrives; here nothing is
    // known of it but its number.
    if (!record->GetObject())
        record->Wait(slot);
    else if (!slot.Store(record->GetObject()))
        Damaged();
}

uint32_t cStreamContext::WriteLongField(uint32_t value)
{
    const uint32_t position = stream_->GetPosition();
    WriteLong(value);
    return position;
}

uint32_t cStreamContext::PatchLong(uint32_t value, uint32_t position)
{
    const uint32_t here = stream_->GetPosition();
    stream_->Seek(position);
    WriteLong(value);
    stream_->Seek(here);
    return value;
}

uint32_t cStreamContext::CloseLengthField(uint32_t start)
{
    // The 4 takes off the field itself: a field at 5 with the stream now at 11 gets 11 - 5 - 4 =
    // 2.
    return PatchLong(stream_->GetPosition() - start - 4, start);
}

void cStreamContext::Read(void* buffer, uint32_t count)
{
    stream_->Read(buffer, count);
}

void cStreamContext::Write(const void* buffer, uint32_t count)
{
    stream_->Write(buffer, count);
}

uint8_t cStreamContext::ReadByte()
{
    return stream_->ReadByte();
}

uint16_t cStreamContext::ReadWord()
{
    return stream_->ReadWord();
}

uint32_t cStreamContext::ReadLong()
{
    return stream_->ReadLong();
}

void cStreamContext::WriteByte(uint8_t value)
{
    stream_->WriteByte(value);
}

void cStreamContext::WriteWord(uint16_t value)
{
    stream_->WriteWord(value);
}

void cStreamContext::WriteLong(uint32_t value)
{
    stream_->WriteLong(value);
}

double cStreamContext::ReadDouble()
{
    // Two statements fix the order of the reads, low half first; within one expression the
    // compiler could choose either order.
    const uint64_t low = ReadLong();
    const uint64_t high = ReadLong();
    return std::bit_cast<double>(low | high << 32);
}

void cStreamContext::WriteDouble(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    WriteLong(uint32_t(bits));
    WriteLong(uint32_t(bits >> 32));
}

std::vector<uint8_t> cStreamContext::ReadBytes(uint32_t count)
{
    const uint32_t position = stream_->GetPosition();
    const uint32_t length = stream_->GetLength();
    // Subtracting, once the position is known to be within the length, cannot wrap. Adding could:
    // 0x20 + 0xFFFFFFF0 gives 0x10 in 32 bits and would pass for a small count.
    if (position > length || count > length - position)
        Damaged();
    std::vector<uint8_t> bytes(count);
    if (count)
        stream_->Read(bytes.data(), count);
    return bytes;
}
