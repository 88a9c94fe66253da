#pragma once
// Secrets: random identifiers and tokens, SHA-256 digests for storing bearer
// tokens, Argon2id password hashes and constant-time comparison (libsodium).

#include <cstddef>
#include <string>
#include <string_view>

namespace notes {

// Call once at start-up; false when libsodium cannot initialise.
bool initCrypto();

std::string randomBytes(size_t n);
std::string base64Url(std::string_view bytes);
bool base64UrlDecode(std::string_view text, std::string& out);
std::string hex(std::string_view bytes);

// A random identifier for records (URL-safe, 16 characters).
std::string newId();
// A bearer secret with a readable prefix, e.g. "pns_…"; 32 random bytes.
std::string newSecret(std::string_view prefix);
// Upper-case letters and digits without look-alikes (0/O, 1/I/L).
std::string newCode(size_t length);

// Hex SHA-256 of a secret; only this digest is stored.
std::string sha256Hex(std::string_view data);
bool constantTimeEquals(std::string_view a, std::string_view b);

// Argon2id hash in libsodium's self-describing text form; empty on failure.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);

}  // namespace notes
