/*
 * Signs and checks media queries with HMAC-SHA256 under a key kept in a file. openOrCreate loads
 * that key, or makes one on the first run, so addresses stay valid across restarts. signQuery and
 * verify both go through mac, which turns target and expiry into one message; verify recomputes
 * the signature from the target its caller passes in and compares.
 */
#include "media/url_signer.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "media/disk_files.h"

namespace notes::media {
namespace {

void appendField(std::string& message, std::string_view field) {
  // Length-prefixed so that no choice of ids can make two targets sign the same bytes.
  message += std::to_string(field.size());
  // ("ab", "c") becomes "2:ab1:c" while ("a", "bc") becomes "1:a2:bc"; joined without lengths,
  // both would read "abc".
  message += ':';
  message += field;
}

// read may return fewer bytes than asked, so it loops. End of file before n bytes counts as
// failure, which is how a short key file is noticed.
bool readAll(int fd, unsigned char* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, out + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

std::optional<UrlSigner> UrlSigner::openOrCreate(const std::filesystem::path& key_file,
                                                 std::string* error) {
  // sodium_init returns 1 when the library is already running, so only a negative result is an
  // error.
  if (sodium_init() < 0) {
    if (error) *error = "libsodium could not start";
    return std::nullopt;
  }
  Key key{};
  int fd = ::open(key_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    bool ok = readAll(fd, key.data(), key.size());
    ::close(fd);
    if (!ok) {
      if (error) *error = "media signing key is unreadable or too short: " + key_file.string();
      return std::nullopt;
    }
    return UrlSigner(key);
  }
  randombytes_buf(key.data(), key.size());
  // Written to a private temporary name first so that a crash never leaves a short key behind.
  std::filesystem::path tmp = key_file;
  tmp += ".tmp";
  fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = "cannot create " + tmp.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // The bytes must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(tmp.c_str(), key_file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    if (error) *error = "cannot write " + key_file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return UrlSigner(key);
}

// The order and form of the fields are part of the signature: changing either makes every address
// already handed out fail.
std::array<unsigned char, 32> UrlSigner::mac(const Target& target, std::int64_t expires) const {
  std::string message;
  appendField(message, target.kind);
  appendField(message, target.item_id);
  appendField(message, target.user_id);
  appendField(message, target.variant);
  appendField(message, std::to_string(expires));
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> out{};
  crypto_auth_hmacsha256(out.data(), reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), key_.data());
  return out;
}

std::string UrlSigner::signQuery(const Target& target, std::int64_t expires) const {
  auto sig = mac(target, expires);
  // 32 bytes take 43 characters without padding, and the macro adds one for the closing NUL.
  char b64[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(b64, sizeof b64, sig.data(), sig.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return "v=" + std::string(target.variant) + "&e=" + std::to_string(expires) + "&s=" + b64;
}

bool UrlSigner::verify(const Target& target, std::int64_t expires, std::string_view signature,
                       std::int64_t now) const {
  // An address still works in the very second it expires.
  if (expires < now) return false;
  std::array<unsigned char, 32> given{};
  std::size_t len = 0;
  // Foreign characters and more than 32 decoded bytes make the decoder fail; a shorter signature
  // decodes without error and is caught by the length test.
  if (sodium_base642bin(given.data(), given.size(), signature.data(), signature.size(), nullptr,
                        &len, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      len != given.size())
    return false;
  auto expected = mac(target, expires);
  return sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

std::int64_t UrlSigner::expiryFor(std::int64_t now, std::int64_t lifetime_seconds) {
  constexpr std::int64_t kHour = 3600;
  // Even a sum on a whole hour moves on: 7200 + 3600 = 10800 is hour 3, and the result is hour 4,
  // 14400. The expiry is thus later than now + lifetime.
  return ((now + lifetime_seconds) / kHour + 1) * kHour;
}

}  // namespace notes::media
