// The callback entries of the program's sessions. Each finds the session
// that the engine names by number and calls its handler; a number without a
// live session gets the answer of an empty entry (0). While a handler runs
// the window layer's hook knows that an engine callback is in progress.
#include "engine/EngineSession.h"

#include "platform/kssclutl/Replaceable.h"

namespace {

constinit cReplaceable<cEngineCallbackHook> callbackHook;

// Tells the hook that a callback runs, for as long as it runs.
class CallbackScope {
public:
    CallbackScope() { Tell(+1); }
    ~CallbackScope() { Tell(-1); }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    static void Tell(int delta)
    {
        if (const cEngineCallbackHook hook = callbackHook.Get())
            hook(delta);
    }
};

// The entry of one handler: the session number first, then the handler's
// own arguments.
template <auto Handler>
struct Entry;

template <class Answer, class... Arguments, Answer (cEngineSession::*Handler)(Arguments...)>
struct Entry<Handler> {
    static Answer Call(eng::SessionNumber sn, Arguments... arguments)
    {
        cEngineSession* session = cEngineSession::Find(sn);
        if (!session)
            return Answer{};
        CallbackScope scope;
        return (session->*Handler)(arguments...);
    }
};

// The aggregate handler takes the session number as well.
uint16_t AggrCellEntry(eng::SessionNumber sn, int16_t target, uint16_t code, int16_t sourceDerived,
                       int16_t sourceField, int16_t groupDerived, int16_t groupField, uint16_t threshold,
                       double* value)
{
    return Entry<&cEngineSession::OnAggrCell>::Call(sn, sn, target, code, sourceDerived, sourceField, groupDerived,
                                                    groupField, threshold, value);
}

}  // namespace

eng::SessionCallbacks SessionCallbackEntries()
{
    eng::SessionCallbacks entries;
    entries.percentIndex = Entry<&cEngineSession::OnPercentIndex>::Call;
    entries.percentSearch = Entry<&cEngineSession::OnPercentSearch>::Call;
    entries.percentSort = Entry<&cEngineSession::OnPercentSort>::Call;
    entries.percentLex = Entry<&cEngineSession::OnPercentLex>::Call;
    entries.percentRecovery = Entry<&cEngineSession::OnPercentRecovery>::Call;
    entries.checkForUserAbort = Entry<&cEngineSession::OnCheckForUserAbort>::Call;
    entries.progAssign = Entry<&cEngineSession::OnProgAssign>::Call;
    entries.aggrCell = AggrCellEntry;
    entries.getPassword = Entry<&cEngineSession::OnGetPassword>::Call;
    entries.getNewPassword = Entry<&cEngineSession::OnGetNewPassword>::Call;
    entries.changedRights = Entry<&cEngineSession::OnChangedRights>::Call;
    entries.removePasswordPrompt = Entry<&cEngineSession::OnRemovePasswordPrompt>::Call;
    entries.upgradePrompt = Entry<&cEngineSession::OnUpgradePrompt>::Call;
    entries.recalcSecurity = Entry<&cEngineSession::OnRecalcSecurity>::Call;
    entries.alertMessage = Entry<&cEngineSession::OnAlertMessage>::Call;
    entries.preReport = Entry<&cEngineSession::OnPreReport>::Call;
    entries.recoverWarning = Entry<&cEngineSession::OnRecoverWarning>::Call;
    entries.recoverPhase = Entry<&cEngineSession::OnRecoverPhase>::Call;
    entries.fatalError = Entry<&cEngineSession::OnFatalError>::Call;
    entries.rplrf = Entry<&cEngineSession::OnRplrf>::Call;
    entries.isFieldInLayout = Entry<&cEngineSession::OnIsFieldInLayout>::Call;
    entries.atMessage = Entry<&cEngineSession::OnAtMessage>::Call;
    entries.atHelp = Entry<&cEngineSession::OnAtHelp>::Call;
    entries.ditto = Entry<&cEngineSession::OnDitto>::Call;
    entries.inAdd = Entry<&cEngineSession::OnInAdd>::Call;
    entries.inUpdate = Entry<&cEngineSession::OnInUpdate>::Call;
    entries.xLookupErrMsg = Entry<&cEngineSession::OnXLookupErrMsg>::Call;
    entries.atLayout = Entry<&cEngineSession::OnAtLayout>::Call;
    entries.copyDesignPhase = Entry<&cEngineSession::OnCopyDesignPhase>::Call;
    entries.percentMassUpdate = Entry<&cEngineSession::OnPercentMassUpdate>::Call;
    return entries;
}

cEngineCallbackHook SetEngineCallbackHook(cEngineCallbackHook hook)
{
    return callbackHook.Replace(hook);
}
