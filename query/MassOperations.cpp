// The mass operations' shared helpers.
#include "query/MassOperations.h"

#include "core/Constants.h"
#include "core/MessageBox.h"
#include "documents/DatabaseSession.h"
#include "engine/EngineSession.h"
#include "platform/ksdbeng/EngineConstants.h"
#include "query/Constants.h"

// Zero from HasItemsOfKind lets the run go on; any other answer shows the box, and the caller must
// stop on false.
bool RequireRight(cEngineSession& session, cWindow* owner, uint16_t mask, uint16_t message)
{
    if (session.HasItemsOfKind(mask) == 0)
        return true;
    cWarningBox box(owner, message, query::kGroupSpecTexts, kProgramCaptionString, kPlainStringGroup, kBoxOk);
    box.Run();
    return false;
}

cExclusiveUse::cExclusiveUse(cEngineSession& session) : session_(session)
{
    if (auto* shared = dynamic_cast<cDatabaseSession*>(&session)) {
        // Answer 0 means this object took the lock and must end it. kLockAccepted counts as held
        // but is not ended here, and any other answer leaves both flags false.
        const uint16_t answer = shared->HandleLockConflict(0);
        held_ = answer == 0 || answer == query::kLockAccepted;
        mustEnd_ = answer == 0;
        return;
    }
    held_ = mustEnd_ = session.BeginExclusiveUse() == eng::status::kOk;
}

cExclusiveUse::~cExclusiveUse()
{
    if (mustEnd_)
        session_.EndExclusiveUse();
}
