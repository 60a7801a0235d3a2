// What a session keeps of programs and formulas while its database is open.
#pragma once

#include "platform/ksdbeng/programs/Derived.h"
#include "platform/ksdbeng/programs/FormProgram.h"
#include "platform/ksdbeng/programs/MassUpdate.h"
#include "platform/ksdbeng/store/Records.h"
#include "platform/ksdbeng/store/Session.h"

namespace eng {

struct ProgramState : SessionPrograms {
    FormState form;
    DerivedState derived;
    UpdateState update;

    Record* ReportRecord() override { return derived.reportRecord.get(); }
};

// The session's program state, installed on first use. Only this installs
// one, so the session's programs are always a ProgramState.
inline ProgramState& ProgramsOf(Session& session)
{
    if (!session.Programs())
        session.InstallPrograms(std::make_unique<ProgramState>());
    return static_cast<ProgramState&>(*session.Programs());
}

// False while the session defines no derived field, which most never do:
// the calls that read a field's text then skip the search for one.
inline bool HasDerivedFields(Session& session)
{
    return session.Programs() && !static_cast<ProgramState&>(*session.Programs()).derived.fields.empty();
}

}  // namespace eng
