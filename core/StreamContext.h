// Object streams: the stream class registry, the persistent interface and
// the context that writes and reads a graph of persistent objects over a
// byte stream.
//
// Every saved object of the program (layouts, report definitions,
// specifications, fonts, values) goes through this format. An object is
// written as an object reference, optionally followed by its body:
//
//   bytes 0-1  stream class identifier, big-endian; 0xFFFF is the null
//              reference, and nothing follows it
//   bytes 2-4  24-bit little-endian word: bits 0-20 the object number,
//              bit 21 anonymous (the number is not registered), bit 23 the
//              body follows; bit 22 unused
//   bytes 5-   the body, as the class's Write produced it
//
// Numbers inside bodies are little-endian. An object that several others
// refer to is written once and referred to by its number; a reference may
// come before the body of its object (a forward reference), and an object's
// body may refer to the object itself.
//
// Reading, the context keeps one record per number met:
//
//   (none) --reference--> waiting (variables listed)
//   (none) --body-------> known
//   waiting --body------> known (every waiting variable filled, newest first)
//   known --reference---> known (the variable filled at once)
//
// Records live as long as the context; variables still waiting when it dies
// keep the value they had.
//
// Damaged bytes raise cStreamException: a body of a class that is not
// registered or has no factory, a registered number 0, an object of the
// wrong class for the variable it is read into, a reference where an owning
// variable wants a body, bodies nested deeper than any the program writes,
// and every short read.
#pragma once

#include "core/PointerMap.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssel/AllocGuard.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class cPersistentObject;
class cStream;
class cStreamContext;

// Makes a blank object of its class, to be filled by its Read; the caller
// owns it. None when it cannot.
using cStreamFactory = cPersistentObject* (*)();

// Files the factory under the identifier: 0 when done, 1 when refused (the
// registry is full, or the identifier is 0). Identifiers share 512 slots;
// one registered twice takes two, and the first registration wins.
uint16_t RegisterStreamClass(uint16_t identifier, cStreamFactory factory);
// The factory registered first for the identifier, or none.
cStreamFactory FindStreamClass(uint16_t identifier);

// The factory of a class whose default constructor makes its blank object.
template <class T>
cPersistentObject* MakeBlankObject()
{
    return new T;
}

// The interface through which an object is written and read. It is usually
// not the first base of a class. Each class writes its own version byte at
// the start of its body and decides how to read older versions. The root
// class itself (registered as kStreamIdPersistentObject) has an empty body.
class cPersistentObject : public cObjectBase {
public:
    ~cPersistentObject() override = default;

    virtual void Read(cStreamContext& context);
    virtual void Write(cStreamContext& context) const;
    virtual uint16_t GetStreamId() const;
};

// A variable that an object read from a stream goes into, now or when the
// object's body is met later. A plain pointer takes any object of its class
// (a reference, or a body whose object the holder then owns); a
// std::unique_ptr owns what it takes, and so takes only an object whose body
// follows; a reference slot (ReferenceTo) takes only a reference, since its
// holder owns nothing.
class cObjectSlot {
public:
    template <class T>
    cObjectSlot(T*& variable) : variable_(&variable), store_(&StoreInPointer<T>), owning_(false)
    {
    }
    template <class T>
    cObjectSlot(std::unique_ptr<T>& variable) : variable_(&variable), store_(&StoreInOwner<T>), owning_(true)
    {
    }
    template <class T>
    static cObjectSlot ReferenceTo(T*& variable)
    {
        cObjectSlot slot(variable);
        slot.takesBody_ = false;
        return slot;
    }

    // Puts the object into the variable; false, leaving the variable as it
    // was, when the object is not of the variable's class. An owning
    // variable deletes what it held.
    bool Store(cPersistentObject* object) const { return store_(variable_, object); }
    bool IsOwning() const { return owning_; }
    bool TakesBody() const { return takesBody_; }

private:
    template <class T>
    static T* AsClass(cPersistentObject* object, bool& fits)
    {
        static_assert(std::is_polymorphic_v<T>, "objects are told apart by their dynamic class");
        T* typed = dynamic_cast<T*>(object);
        fits = typed || !object;
        return typed;
    }
    template <class T>
    static bool StoreInPointer(void* variable, cPersistentObject* object)
    {
        bool fits = false;
        T* typed = AsClass<T>(object, fits);
        if (fits)
            *static_cast<T**>(variable) = typed;
        return fits;
    }
    template <class T>
    static bool StoreInOwner(void* variable, cPersistentObject* object)
    {
        bool fits = false;
        T* typed = AsClass<T>(object, fits);
        if (fits)
            static_cast<std::unique_ptr<T>*>(variable)->reset(typed);
        return fits;
    }

    void* variable_;
    bool (*store_)(void* variable, cPersistentObject* object);
    bool owning_;
    bool takesBody_ = true;
};

// Whether WriteObject writes the object's body after the reference, and
// whether the object keeps one number for the whole stream (registered) or
// gets a fresh number that nothing can refer to (anonymous).
enum class cObjectBody : uint8_t { Omitted, Written };
enum class cObjectNumbering : uint8_t { Anonymous, Registered };

// One context serves one read or one write of a graph: built on a positioned
// byte stream, used, destroyed. Numbers start at 1 in every context.
class cStreamContext : public cObject {
public:
    explicit cStreamContext(cStream& stream);
    ~cStreamContext() override;
    cStreamContext(const cStreamContext&) = delete;
    cStreamContext& operator=(const cStreamContext&) = delete;

    const char* GetClassName() const override { return "cStreamContext"; }

    cStream& GetStream() const { return *stream_; }
    void SetStream(cStream& stream) { stream_ = &stream; }

    // Writes a reference to the object (none: the null reference) and,
    // when asked, its body. A registered object keeps its number, so a
    // later reference without body refers to it. Typical uses: body and
    // registered for an object others may refer to; body and anonymous for
    // an object owned in one place; registered without body for a reference
    // to an object whose body is written elsewhere in the stream.
    virtual void WriteObject(const cPersistentObject* object, cObjectBody body, cObjectNumbering numbering);
    // Reads an object reference into the variable and answers the object
    // when its body followed (it is in the variable, and its Read has run),
    // else none. A null reference puts none in the variable; a reference to
    // an object already read puts that object there; a reference to one not
    // read yet fills the variable when its body comes; an anonymous
    // reference without body leaves the variable as it is. An object made
    // here is in the variable before its body is read, so that its holder
    // owns it also when the read fails.
    virtual cPersistentObject* ReadObject(const cObjectSlot& slot);

    // The object's number in this stream, given at its first use.
    uint32_t GetObjectNumber(const cPersistentObject* object);

    // Length fields: WriteLongField writes a placeholder value and answers
    // where it starts; PatchLong later writes the value there and comes
    // back; CloseLengthField writes there the count of bytes written since
    // the field and answers it.
    uint32_t WriteLongField(uint32_t value);
    uint32_t PatchLong(uint32_t value, uint32_t position);
    uint32_t CloseLengthField(uint32_t start);

    // The byte stream's primitives, little-endian; a short read throws
    // cStreamException.
    void Read(void* buffer, uint32_t count);
    void Write(const void* buffer, uint32_t count);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadLong();
    void WriteByte(uint8_t value);
    void WriteWord(uint16_t value);
    void WriteLong(uint32_t value);
    // An IEEE 754 double, 8 bytes little-endian.
    double ReadDouble();
    void WriteDouble(double value);
    // `count` bytes; throws cStreamException, before allocating anything,
    // when the stream holds fewer.
    std::vector<uint8_t> ReadBytes(uint32_t count);

protected:
    // The factory that makes objects of the class read; none refuses the
    // class (the stream is then damaged). A context reading bytes from
    // outside the program narrows the registry to the classes it expects.
    virtual cStreamFactory FindClass(uint16_t identifier) const { return FindStreamClass(identifier); }

private:
    class cReadObjectRecord;

    void RegisterReadObject(uint32_t number, cPersistentObject* object);
    void ResolveReference(uint32_t number, const cObjectSlot& slot);
    cPersistentObject* ReadBody(uint16_t identifier, uint32_t number, bool anonymous, const cObjectSlot& slot);
    cReadObjectRecord* FindRecord(uint32_t number) const;
    uint32_t TakeNumber();

    cStream* stream_;
    uint32_t nextNumber_ = 1;
    uint16_t bodyDepth_ = 0;
    cPointerMap writtenNumbers_;  // object address -> number
    cPointerMap readRecords_;     // number -> record
    std::vector<std::unique_ptr<cReadObjectRecord>> records_;
};
