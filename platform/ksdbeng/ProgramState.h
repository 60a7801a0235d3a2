// What a session keeps of programs and formulas while its database is open.
#pragma once

#include "platform/ksdbeng/Derived.h"
#include "platform/ksdbeng/FormProgram.h"
#include "platform/ksdbeng/MassUpdate.h"
#include "platform/ksdbeng/Records.h"

namespace eng {

struct ProgramState {
    FormState form;
    DerivedState derived;
    UpdateState update;
};

}  // namespace eng
