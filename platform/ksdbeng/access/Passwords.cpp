// Salted slow hashes through OpenSSL.
#include "platform/ksdbeng/access/Passwords.h"

#include "platform/ksdbeng/store/Failure.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace eng {

namespace {

// The count is not stored beside a key, so a change here stops keys already stored from matching.
constexpr int kKeyIterations = 200000;
constexpr size_t kSaltSize = 16;
constexpr size_t kKeySize = 32;

}  // namespace

std::vector<uint8_t> NewSalt()
{
    std::vector<uint8_t> salt(kSaltSize);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        Fail(status::kFatal);
    return salt;
}

std::vector<uint8_t> KeyOf(std::string_view text, std::span<const uint8_t> salt)
{
    std::vector<uint8_t> key(kKeySize);
    if (PKCS5_PBKDF2_HMAC(text.data(), static_cast<int>(text.size()), salt.data(), static_cast<int>(salt.size()),
                          kKeyIterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
        Fail(status::kFatal);
    return key;
}

bool KeyMatches(std::string_view text, std::span<const uint8_t> salt, std::span<const uint8_t> key)
{
    std::vector<uint8_t> computed = KeyOf(text, salt);
    // The sizes are compared first because CRYPTO_memcmp reads key.size() bytes from both sides.
    // An empty key matches nothing here, as the computed key has kKeySize bytes.
    return key.size() == computed.size() && CRYPTO_memcmp(key.data(), computed.data(), key.size()) == 0;
}

void Wipe(std::span<char> secret)
{
    // OPENSSL_cleanse is used because an optimizer may drop a plain memset on memory that is not
    // read again.
    OPENSSL_cleanse(secret.data(), secret.size());
}

}  // namespace eng
