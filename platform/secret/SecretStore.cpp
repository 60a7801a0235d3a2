// The secret store in use: the one a test put in, else the user's protected
// store.
#include "platform/secret/SecretStore.h"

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
