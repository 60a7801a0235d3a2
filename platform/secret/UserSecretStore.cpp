/*
 * Picks the secret store on the first request and keeps that pick until the program ends: a
 * service that starts or stops later does not change which store is used.
 */
#include "platform/secret/UserSecretStore.h"

#include "platform/kssclutl/FilePath.h"
#include "platform/kssclutl/Profile.h"
#include "platform/secret/SecretFile.h"
#include "platform/secret/SecretService.h"

#include <memory>

namespace {

std::unique_ptr<cSecretStore> Choose()
{
    if (std::unique_ptr<cSecretService> service = cSecretService::Connect())
        return service;
    return std::make_unique<cSecretFile>(cFilePath::ToSystem(cProfile::GetProfileDirectory().Bytes()) + "/secrets");
}

}  // namespace

cSecretStore& GetUserSecretStore()
{
    static const std::unique_ptr<cSecretStore> store = Choose();
    return *store;
}
