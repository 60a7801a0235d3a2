// Secrets the program keeps for the user (a default password): they are
// never written to its settings files. The store is a service: by default
// the user's protected store, and tests put in a store of their own.
#pragma once

#include "platform/kssclutl/String.h"

class cSecretStore {
public:
    virtual ~cSecretStore() = default;
    // False, leaving the value alone, when there is no such secret.
    virtual bool Get(const char* key, cString& value) const = 0;
    virtual void Set(const char* key, const char* value) = 0;
    virtual void Remove(const char* key) = 0;
};

cSecretStore& GetSecretStore();
// Answers the store it replaces; none puts the framework's back.
cSecretStore* SetSecretStore(cSecretStore* store);
