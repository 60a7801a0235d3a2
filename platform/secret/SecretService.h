// The desktop's secret service (over libsecret) as a store of secrets: each
// secret is an item of the default collection, found by the program's name
// and the key. Texts cross as UTF-8.
#pragma once

#include "platform/secret/SecretStore.h"

#include <memory>

class cSecretService : public cSecretStore {
public:
    // The store when a secret service answers on the session bus, else
    // none.
    static std::unique_ptr<cSecretService> Connect();

    bool Get(const char* key, cString& value) const override;
    void Set(const char* key, const char* value) override;
    void Remove(const char* key) override;

private:
    cSecretService() = default;
};
