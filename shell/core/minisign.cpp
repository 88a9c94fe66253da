/*
 * Checks minisign signatures with libsodium. Keys and signatures arrive as Base64 of a whole text
 * file, so both are decoded twice: first the file, then the Base64 lines inside it.
 * parse_public_key yields the key id and key that verify needs. verify compares the ids, checks
 * the signature over the data or its hash, and last checks the global signature over the trusted
 * comment.
 */
#include "core/minisign.h"

#include <sodium.h>

#include <optional>
#include <vector>

namespace pennory::minisign {
namespace {

Error fail(std::string message) { return make_error("minisign", std::move(message)); }

// Both lines start with two algorithm bytes and an eight-byte key id; then come 32 bytes of key or
// 64 of signature.
constexpr std::size_t kKeyLineBytes = 2 + 8 + 32;
constexpr std::size_t kSigLineBytes = 2 + 8 + 64;

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  // An upper bound: 56 characters get 45 bytes, of which at most 42 are filled. The extra 3 cover
  // lengths that are no multiple of 4.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t len = 0;
  const char* end = nullptr;
  // Newlines are tolerated because settings pasted from a terminal often
  // carry one; any other stray character makes the value invalid.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), "\r\n", &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    // The end pointer is compared as well because, when given one, the decoder can stop at a stray
    // character and still return 0.
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

// Lets files with CRLF line ends pass the same checks.
std::string_view trim_cr(std::string_view line) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The views point into text, so the decoded buffer must outlive them. A final newline adds no
// empty line: "a\nb\n" gives two lines.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    lines.push_back(trim_cr(text.substr(0, nl)));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

bool ensure_sodium() {
  // Runs once, on the first call. sodium_init returns 1 when the library is already initialised,
  // hence the test for >= 0.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::string key_id_hex(const std::array<std::uint8_t, 8>& key_id) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  // minisign stores the id little-endian and prints it as a number.
  for (auto it = key_id.rbegin(); it != key_id.rend(); ++it) {
    // High four bits first, so 0x3a becomes "3A".
    out += digits[*it >> 4];
    out += digits[*it & 0xf];
  }
  return out;
}

Result<PublicKey> parse_public_key(std::string_view text) {
  if (text.empty()) return fail("the update public key is not configured");
  auto file = base64_decode(text);
  if (!file) return fail("the update public key is not valid Base64");
  std::string_view content(reinterpret_cast<const char*>(file->data()), file->size());
  auto lines = split_lines(content);
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:")) {
    return fail("the update public key is not a minisign public-key file");
  }
  auto raw = base64_decode(lines[1]);
  if (!raw || raw->size() != kKeyLineBytes || (*raw)[0] != 'E' || (*raw)[1] != 'd') {
    return fail("the update public key is not a minisign Ed25519 key");
  }
  PublicKey key;
  // Bytes 2 to 9 are the id and 10 to 41 the key; the size check above keeps both copies in range.
  std::copy(raw->begin() + 2, raw->begin() + 10, key.key_id.begin());
  std::copy(raw->begin() + 10, raw->end(), key.key.begin());
  return key;
}

Result<void> verify(const PublicKey& key, std::span<const std::uint8_t> data,
                    std::string_view signature) {
  if (!ensure_sodium()) return fail("libsodium could not be initialised");
  auto file = base64_decode(signature);
  if (!file) return fail("the signature is not valid Base64");
  std::string_view content(reinterpret_cast<const char*>(file->data()), file->size());
  auto lines = split_lines(content);
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") ||
      !lines[2].starts_with("trusted comment: ")) {
    return fail("the signature is not a minisign signature file");
  }
  auto sig = base64_decode(lines[1]);
  auto global = base64_decode(lines[3]);
  // The fourth line is a bare signature, with no algorithm bytes or key id before it.
  if (!sig || sig->size() != kSigLineBytes || !global || global->size() != crypto_sign_BYTES) {
    return fail("the signature is not a minisign signature file");
  }
  const bool prehashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  const bool legacy = (*sig)[0] == 'E' && (*sig)[1] == 'd';
  if (!prehashed && !legacy) return fail("the signature uses an unsupported algorithm");
  // Compared first so that a wrong key gives an error naming both ids. A matching id proves
  // nothing by itself; the signature check below decides.
  if (!std::equal(key.key_id.begin(), key.key_id.end(), sig->begin() + 2)) {
    std::array<std::uint8_t, 8> got{};
    std::copy(sig->begin() + 2, sig->begin() + 10, got.begin());
    return fail("the package was signed with key " + key_id_hex(got) + ", expected " +
                key_id_hex(key.key_id));
  }
  const std::uint8_t* sig_bytes = sig->data() + 10;

  int rc;
  if (prehashed) {
    // The maximum size is 64 bytes, the 512-bit digest the prehashed form signs; the null key
    // makes it a plain hash.
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
    rc = crypto_sign_verify_detached(sig_bytes, digest.data(), digest.size(), key.key.data());
  } else {
    rc = crypto_sign_verify_detached(sig_bytes, data.data(), data.size(), key.key.data());
  }
  if (rc != 0) return fail("the package signature does not match the update public key");

  // The trusted comment is only trustworthy through the global signature;
  // without this check it could be swapped while the package stays valid.
  std::string_view trusted = lines[2].substr(std::string_view("trusted comment: ").size());
  // The global signature covers the 64 signature bytes followed by the comment text, without its
  // prefix, line end, algorithm bytes or key id.
  std::vector<std::uint8_t> signed_comment(sig_bytes, sig_bytes + crypto_sign_BYTES);
  signed_comment.insert(signed_comment.end(), trusted.begin(), trusted.end());
  if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0) {
    return fail("the trusted comment of the signature does not verify");
  }
  return {};
}

}  // namespace pennory::minisign
