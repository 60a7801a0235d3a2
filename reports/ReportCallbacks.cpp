// The per-session stacks of report callback receivers.
#include "reports/ReportCallbacks.h"

#include "engine/EngineSession.h"
#include "engine/ReportHandler.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct cHandlerStack {
    // What the session forwarded to before the first scope.
    cReportHandler* outside = nullptr;
    std::vector<cReportHandler*> scopes;
};

std::map<const cEngineSession*, cHandlerStack>& Stacks()
{
    static std::map<const cEngineSession*, cHandlerStack> stacks;
    return stacks;
}

}  // namespace

cReportHandlerScope::cReportHandlerScope(cEngineSession& session, cReportHandler& handler)
    : session_(session), handler_(handler)
{
    const auto [entry, made] = Stacks().try_emplace(&session);
    if (made)
        entry->second.outside = session.GetReportHandler();
    entry->second.scopes.push_back(&handler);
    session.SetReportHandler(&handler);
}

cReportHandlerScope::~cReportHandlerScope()
{
    const auto entry = Stacks().find(&session_);
    cHandlerStack& stack = entry->second;
    // A scope ended out of order takes only its own entry, the newest.
    const auto mine = std::find(stack.scopes.rbegin(), stack.scopes.rend(), &handler_);
    if (mine != stack.scopes.rend())
        stack.scopes.erase(std::next(mine).base());
    session_.SetReportHandler(stack.scopes.empty() ? stack.outside : stack.scopes.back());
    if (stack.scopes.empty())
        Stacks().erase(entry);
}

int32_t cReportHandlerScope::Depth(const cEngineSession& session)
{
    const auto found = Stacks().find(&session);
    return found == Stacks().end() ? 0 : int32_t(found->second.scopes.size());
}
