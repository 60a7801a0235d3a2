// The secret store in use: the one a test put in, else the user's protected
// store.
#include "platform/secret/SecretStore.h"

#include "platform/kssclutl/Replaceable.h"
#include "platform/secret/UserSecretStore.h"

namespace {
constinit cReplaceable<cSecretStore*> secretStore{[] { return &GetUserSecretStore(); }};
}

cSecretStore& GetSecretStore()
{
    return *secretStore.Get();
}

cSecretStore* SetSecretStore(cSecretStore* store)
{
    return secretStore.Replace(store);
}
