// The per-thread record area and the base part's life cycle.
#include "platform/kstskglb/TaskGlobals.h"

#include "platform/kstskglb/RuntimeConstants.h"

#include <cstring>

namespace {

struct alignas(std::max_align_t) RecordArea {
    unsigned char bytes[kTaskRecordCapacity] = {kTaskGlobalsSignature[0], kTaskGlobalsSignature[1],
                                                kTaskGlobalsSignature[2], kTaskGlobalsSignature[3]};
};

thread_local RecordArea area;

}  // namespace

void* cTaskGlobals::operator new(std::size_t)
{
    // The record does not exist yet, so the stamp goes into the raw bytes.
    std::memcpy(area.bytes + offsetof(cTaskGlobals, stamp), &kTaskGlobalsStamp, sizeof kTaskGlobalsStamp);
    return area.bytes;
}

cTaskGlobals::cTaskGlobals() : self(this) {}

cTaskGlobals::~cTaskGlobals()
{
    // These fields are read after the record's lifetime has ended (they say
    // the area is free again), so the stores must not be dropped as dead.
    *static_cast<volatile uint16_t*>(&stamp) = 0;
    *static_cast<cTaskGlobals* volatile*>(&self) = nullptr;
}
