// The standard filter host writes messages and log lines to the error
// stream and shows nothing else.
#include "platform/wordproc/FilterHost.h"

#include "platform/kssclutl/Replaceable.h"

#include <cstdio>

namespace {

constinit cReplaceable<cFilterHost*> host(&MadeOnFirstUse<cFilterHost, cFilterHost>);

}  // namespace

void cFilterHost::ShowMessage(const std::string& caption, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
}

void cFilterHost::Log(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

cFilterHost& FilterHost()
{
    return *host.Get();
}

cFilterHost* ReplaceFilterHost(cFilterHost* replacement)
{
    return host.Replace(replacement);
}
