// A store of secrets in a file that only the user can read: the file and
// its directory are made with the user's permissions alone (0600 and 0700),
// a file found readable by others is closed to them again, and a file that
// another user owns or that is a link is not trusted (read as empty, and
// replaced at the next change). Each change writes a new file beside the
// old one and renames it over it, so a failed write leaves the old one.
//
// Lines are "key=value" with the value's bytes in hex, so that no value can
// break the format; keys are names without '=', blanks or control
// characters, and others are refused.
#pragma once

#include "platform/secret/SecretStore.h"

#include <map>
#include <string>

class cSecretFile : public cSecretStore {
public:
    explicit cSecretFile(std::string path);

    bool Get(const char* key, cString& value) const override;
    void Set(const char* key, const char* value) override;
    void Remove(const char* key) override;

    const std::string& GetPath() const { return path_; }

private:
    std::map<std::string, std::string> Load() const;
    void Save(const std::map<std::string, std::string>& secrets) const;

    std::string path_;  // as the file system takes it
};
