// The framework's secret store holds its secrets in memory.
#include "platform/ksscl/ksscl/SecretStore.h"

#include <map>
#include <string>

namespace {

class SessionStore : public cSecretStore {
public:
    bool Get(const char* key, cString& value) const override
    {
        auto it = secrets_.find(key);
        if (it == secrets_.end())
            return false;
        value = it->second.c_str();
        return true;
    }
    void Set(const char* key, const char* value) override { secrets_[key] = value ? value : ""; }
    void Remove(const char* key) override { secrets_.erase(key); }

private:
    std::map<std::string, std::string> secrets_;
};

cSecretStore* installed = nullptr;

}  // namespace

cSecretStore& GetSecretStore()
{
    static SessionStore session;
    return installed ? *installed : session;
}

cSecretStore* SetSecretStore(cSecretStore* store)
{
    cSecretStore* previous = installed;
    installed = store;
    return previous;
}
