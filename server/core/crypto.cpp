/*
 * Wraps libsodium for random values, text encodings, digests and password hashes. Identifiers and
 * secrets are random bytes passed through base64Url, while codes are drawn character by character
 * from a reduced alphabet. Raw bytes travel in std::string and may contain NUL, so their size
 * counts, not a terminator.
 */
#include "core/crypto.h"

#include <sodium.h>

namespace notes {

// sodium_init answers 1 when the library is already initialised, so a repeated call succeeds too.
bool initCrypto() { return sodium_init() >= 0; }

std::string randomBytes(size_t n) {
  std::string out(n, '\0');
  randombytes_buf(out.data(), n);
  return out;
}

std::string base64Url(std::string_view bytes) {
  // The length includes the terminating NUL: 12 bytes encode to 16 characters, so len is 17.
  const size_t len =
      sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  std::string out(len, '\0');
  sodium_bin2base64(out.data(), len, reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(len - 1);  // drop the terminating NUL
  return out;
}

bool base64UrlDecode(std::string_view text, std::string& out) {
  // Decoded data is never longer than its text, so this buffer is large enough; len then gives the
  // real size. Since no end pointer is passed, trailing characters outside the alphabet make the
  // decoding fail.
  out.assign(text.size(), '\0');
  size_t len = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return false;
  }
  out.resize(len);
  return true;
}

std::string hex(std::string_view bytes) {
  // The extra byte takes the NUL that sodium_bin2hex writes, and it is dropped again below.
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                 bytes.size());
  out.pop_back();
  return out;
}

std::string newId() { return base64Url(randomBytes(12)); }

std::string newSecret(std::string_view prefix) {
  return std::string(prefix) + base64Url(randomBytes(32));
}

std::string newCode(size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  // Leaves out the literal's NUL, giving 31 characters. randombytes_uniform picks among them
  // evenly, which a plain modulo of a random number would not.
  constexpr uint32_t kSize = sizeof kAlphabet - 1;
  std::string out;
  for (size_t i = 0; i < length; ++i) out.push_back(kAlphabet[randombytes_uniform(kSize)]);
  return out;
}

std::string sha256Hex(std::string_view data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  return hex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
  // sodium_memcmp takes one length for both sides, so unequal sizes must be answered first.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string hashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  // The resulting text carries its salt and cost settings, so verifyPassword needs nothing else,
  // and hashing one password twice gives different texts.
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return {};
  }
  return out;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
  // hashPassword answers an empty text on failure; such a hash matches no password.
  if (hash.empty()) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace notes
