// The base part of the per-task record, placed at a fixed place of the
// calling task, so that the libraries reach their task's state without a
// table or a lookup.
//
// A task is a thread here. Each thread owns one record area, thread-local,
// which starts with the signature "KVWS" and is zero otherwise. The record
// that derives from cTaskGlobals (the exception state) is made by an
// ordinary new-expression: the allocation operator answers the calling
// thread's area, and delete gives nothing back.
//
// The area of one thread:
//
//   zeros --operator new--> stamped --constructor--> placed (self set)
//     ^                                                  |
//     +------------------ destructor --------------------+
//                      (stamp 0, self none)
//
// Invariants: the signature bytes are never read or written by these
// libraries; at most one record lives in an area at a time.
#pragma once

#include <cstddef>
#include <cstdint>

class cTaskGlobals {
public:
    // The calling thread's record area, with the stamp written. `size`
    // must not exceed kTaskRecordCapacity.
    static void* operator new(std::size_t size);
    // The area is not heap storage: there is nothing to free.
    static void operator delete(void*) noexcept {}

    // Leaves the signature and the stamp as the area holds them.
    cTaskGlobals();
    ~cTaskGlobals();
    cTaskGlobals(const cTaskGlobals&) = delete;
    cTaskGlobals& operator=(const cTaskGlobals&) = delete;

    char signature[4];
    uint16_t stamp;      // kTaskGlobalsStamp while placed, 0 after the destructor
    cTaskGlobals* self;  // the record's own address, none after the destructor
};
