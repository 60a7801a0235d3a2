// The object stream context of catalog bodies. A body is a run of objects
// ended by a byte 0:
//
//   [class id][object bytes] ... [0x00]
//
// An object of a class whose stream class identifier lies in 1 to 0x7F (the
// specifications and the persistent block) writes itself, its one-byte
// identifier first, and is read by the factory registered for that byte,
// which the object then reads itself from, the identifier included. Every
// other object is written and read in the general object-reference format,
// whose big-endian identifier begins with a byte of 0x80 or above.
//
// The context carries the session through which the specifications are
// made again in the engine while they are read. A one-byte identifier
// without a factory, an object that does not read past its identifier and a
// body that ends without its end byte are damaged bodies (cStreamException).
#pragma once

#include "core/StreamContext.h"

#include <memory>

class cEngineSession;
class cStream;

class cCatalogStreamContext : public cStreamContext {
public:
    cCatalogStreamContext(cStream& stream, cEngineSession* session);

    const char* GetClassName() const override { return "cCatalogStreamContext"; }
    cEngineSession* GetSession() const { return session_; }

    void WriteObject(const cPersistentObject* object, cObjectBody body, cObjectNumbering numbering) override;
    // A byte 0 ahead gives none, left unread.
    cPersistentObject* ReadObject(const cObjectSlot& slot) override;

    // Reads the next object of a body into `object` (none for a null
    // reference); false, reading nothing, at the end byte.
    bool ReadBodyObject(std::unique_ptr<cPersistentObject>& object);

private:
    cEngineSession* session_;
};
