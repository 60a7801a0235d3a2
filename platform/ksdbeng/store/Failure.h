// How a failure travels inside the engine: thrown as a Failure from where it
// is found to the operation's boundary, which records it as the session's
// last error and answers its status. Nothing inside the engine returns
// statuses by hand.
#pragma once

#include "platform/ksdbeng/EngineConstants.h"

#include <cstdint>
#include <string>
#include <utility>

namespace eng {

struct Failure {
    explicit Failure(Status failed, uint16_t a = 0, uint16_t b = 0, std::string what = {})
        : status(failed), detailA(a), detailB(b), text(std::move(what))
    {
    }

    Status status;
    uint16_t detailA;
    uint16_t detailB;
    std::string text;  // the other user's name after an in-use failure
};

[[noreturn]] inline void Fail(Status status, uint16_t detailA = 0)
{
    throw Failure(status, detailA);
}

}  // namespace eng
