// Catalog items: everything the program saves inside a database under a
// name (specifications, layouts, report and label definitions, scripts,
// saved tasks). An item is a 55-byte catalog entry that the engine keeps in
// the database's catalog, plus a body: the item's objects in the catalog
// body format (CatalogStreamContext.h), ended by a byte 0. The views of
// other subsystems derive from cCatalogItem (or a saved specification) and
// override the body hooks.
//
//   empty (not stored) --ReadFromCatalog / WriteToCatalog, status 0--> stored
//   stored --mode-1 read, or a store that keeps it open--> open
//   open --EndSearch / Reset / destructor--> stored
//
// Invariants:
//   1. The kind is set once by the constructor of each class and survives
//      Reset; the sub-kind goes with it on every lookup.
//   2. OpenHandle is nonzero exactly while the engine holds the entry open
//      for this item.
//   3. A failed store leaves the entry as it was before the call; a failed
//      or damaged read leaves the item's objects as they were.
//
// Reading takes the whole body before the item sees any of it: the objects
// are read first, and only then handed to ReadBody one by one in body
// order, so that a damaged body (cStreamException) changes nothing. A body
// found but without a single object raises the engine error 0x7116. The
// fatal statuses 0x7503 and 0x7200 always throw; the others come back.
#pragma once

#include "core/StreamContext.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "platform/ksdbeng/EngineTypes.h"
#include "platform/kssclutl/Object.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <memory>
#include <string>

class cCatalogStreamContext;
class cEngineSession;
class cStream;

class cCatalogItem : public cObject {
public:
    cCatalogItem(cEngineSession& session, uint16_t kind);
    // Closes an open entry.
    ~cCatalogItem() override;
    cCatalogItem(const cCatalogItem&) = delete;
    cCatalogItem& operator=(const cCatalogItem&) = delete;

    cEngineSession& GetSession() const { return session_; }
    eng::SessionNumber GetSessionNumber() const { return sessionNumber_; }
    eng::CatalogEntry& GetEntry() { return entry_; }
    const eng::CatalogEntry& GetEntry() const { return entry_; }
    uint16_t GetKind() const { return entry_.Kind(); }
    // The name in the entry, never read past its 32 bytes.
    std::string GetName() const;
    // A name of more than 31 characters is refused with 0x7605, leaving the
    // entry as it was.
    eng::Status SetName(const char* name);

    // ---- Hooks of the derived items ---------------------------------------

    // The rights-dependency flags of what the item refers to; kept in the
    // entry at every store.
    virtual uint8_t GetDependencyFlags();
    // Closes the entry and clears its ids, flags, name and stored position.
    virtual void Reset();
    // After a read that delivered at least one object.
    virtual void OnBodyRead();
    virtual void RefreshDerived();
    // Writes the item's objects; the base writes the end byte.
    virtual void WriteBody(cCatalogStreamContext& context);
    // Receives each object read from the body, with its stream class id;
    // the item takes the object out of `object` when it keeps it.
    virtual void ReadBody(uint16_t classId, std::unique_ptr<cPersistentObject>& object);
    // Kind, sub-kind, ids, flags, engine word, name, stored position and
    // open handle (not the body size).
    virtual void CopyEntry(const cCatalogItem& other);

    // ---- The catalog ------------------------------------------------------

    // Finds the entry of the item's kind and sub-kind by name, or by entry
    // number when the name is none, and reads its body into the item. An
    // item the user may not use by its dependency flags now (it refers to
    // a field hidden from them) answers status::kNotPermitted.
    eng::Status ReadFromCatalog(const char* name, uint16_t entryNumber, uint16_t mode);
    // Stores the item's body and entry under the name. A name of more than
    // 31 characters is refused with 0x7605 before anything is written.
    eng::Status WriteToCatalog(const char* name, uint16_t replace, uint16_t keepOpen);
    void EndSearch();
    uint16_t IsStored() const { return entry_.StoredPosition() != 0 ? 1 : 0; }

    // Reads the objects of a body from the stream's position and hands them
    // to ReadBody; answers how many there were. The stream must hold the
    // whole body (cStreamException otherwise).
    size_t ReadBodyFrom(cStream& body);

    // Whether an entry of that name (or, with none, any entry) of the kind
    // exists: 0 found, 0x7602 not, 0x7400 while another user has it. Kinds
    // from 2000 up are the engine's kind 2000 with the rest as sub-kind. An
    // entry that mode 1 holds is let go at once: only the answer is wanted.
    static eng::Status FindEntry(cEngineSession& session, uint16_t kind, const char* name, uint16_t mode);
    // The entry's number; 0 when there is none.
    static uint16_t FindEntryId(cEngineSession& session, uint16_t kind, const char* name);
    static eng::Status FindEntryName(cEngineSession& session, uint16_t kind, uint16_t entryNumber, cString& name);
    static eng::Status DeleteEntry(cEngineSession& session, uint16_t kind, const char* name);
    eng::Status DeleteOwnEntry();

private:
    cEngineSession& session_;
    eng::SessionNumber sessionNumber_;
    eng::CatalogEntry entry_;
};

// Puts the new object in place of the held one, which is deleted unless it
// is the same object.
template <class T>
void ReplaceOwned(std::unique_ptr<T>& held, std::unique_ptr<T> incoming)
{
    if (incoming.get() == held.get())
        (void)incoming.release();
    else
        held = std::move(incoming);
}

// Moves the object into an owner of its class when it is of that class.
template <class T>
std::unique_ptr<T> TakeObjectAs(std::unique_ptr<cPersistentObject>& object)
{
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed)
        return nullptr;
    (void)object.release();
    return std::unique_ptr<T>(typed);
}
