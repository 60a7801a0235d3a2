// The framework's secret store is the user's protected store.
#include "platform/ksscl/ksscl/SecretStore.h"

#include "platform/secret/UserSecretStore.h"

namespace {
cSecretStore* installed = nullptr;
}

cSecretStore& GetSecretStore()
{
    return installed ? *installed : GetUserSecretStore();
}

cSecretStore* SetSecretStore(cSecretStore* store)
{
    cSecretStore* previous = installed;
    installed = store;
    return previous;
}
