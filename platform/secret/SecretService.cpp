/*
 * Reads, writes and deletes secrets through libsecret's blocking calls, so the calling thread
 * waits until the service has answered. A store object exists only after Connect's probe went
 * through without an error. Every call passes the same schema and program name, so an item written
 * by Set is found again by Get and Remove.
 */
#include "platform/secret/SecretService.h"

#include "platform/ksutil/Text.h"

#include <libsecret/secret.h>

#include <string>

namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "Kestrel.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"program", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

constexpr const char* kProgram = "Kestrel";

// Answers whether the call went through; the error is dropped.
bool Succeeded(GError* error)
{
    if (!error)
        return true;
    g_error_free(error);
    return false;
}

}  // namespace

std::unique_ptr<cSecretService> cSecretService::Connect()
{
    // A look-up of a key nobody stores tells whether a service answers.
    GError* error = nullptr;
    gchar* none = secret_password_lookup_sync(Schema(), nullptr, &error, "program", kProgram, "key",
                                              "-connection-probe-", nullptr);
    // Finding nothing is the usual outcome: libsecret then returns null without an error, and
    // secret_password_free accepts null.
    secret_password_free(none);
    if (!Succeeded(error))
        return nullptr;
    return std::unique_ptr<cSecretService>(new cSecretService);
}

bool cSecretService::Get(const char* key, cString& value) const
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "program", kProgram, "key", key, nullptr);
    // A missing key gives no error but a null secret, so both are tested before the value is
    // touched.
    const bool found = Succeeded(error) && secret;
    if (found)
        value = UtilUtf8ToAnsi(secret).c_str();
    secret_password_free(secret);
    return found;
}

void cSecretService::Set(const char* key, const char* value)
{
    const std::string label = std::string(kProgram) + " " + key;
    const std::string utf8 = UtilAnsiToUtf8(value ? value : "");
    GError* error = nullptr;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), utf8.c_str(), nullptr, &error,
                               "program", kProgram, "key", key, nullptr);
    // The answer goes unused; the call is here to free the error, and a failed store stays silent.
    Succeeded(error);
}

void cSecretService::Remove(const char* key)
{
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "program", kProgram, "key", key, nullptr);
    Succeeded(error);
}
