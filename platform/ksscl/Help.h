// The help object of the application. Topics are not written yet: the
// object records what was asked so that the commands that ask it work and
// can be checked.
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstdint>

class cHelp : public cObject {
public:
    KS_CLASS_IDENTITY(cHelp, cObject)

    // Mode 0 contents, 1 and 5 the other entries of the help menu; 1 when
    // taken.
    virtual uint16_t Help(uint32_t context, uint16_t mode);
    virtual uint16_t ShowContext(uint32_t context);

    uint32_t GetLastContext() const { return lastContext_; }
    uint16_t GetLastMode() const { return lastMode_; }

private:
    uint32_t lastContext_ = 0;
    uint16_t lastMode_ = 0;
};
