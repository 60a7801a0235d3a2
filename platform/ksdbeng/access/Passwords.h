// The secrets a database keeps, its protection text and its members'
// passwords, are stored only as salted slow hashes (PBKDF2 over SHA-256
// with a random salt per secret). Nothing here keeps or hands back a
// secret in the clear; the texts a caller lends are wiped after use.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// A fresh random salt; status::kFatal when the system has no randomness.
std::vector<uint8_t> NewSalt();
// The slow hash of `text` under `salt`.
std::vector<uint8_t> KeyOf(std::string_view text, std::span<const uint8_t> salt);
// True when `text` hashes to `key` under `salt`, compared in constant time.
bool KeyMatches(std::string_view text, std::span<const uint8_t> salt, std::span<const uint8_t> key);
// Overwrites a secret so that it does not linger in memory.
void Wipe(std::span<char> secret);

}  // namespace eng
