#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace notes::media {

// Signs the query of media addresses that must work without an Authorization header (an <img>
// element, a download opened in the system browser). A signature binds the kind of item, its id,
// its owner, the variant and the expiry time; the key never leaves the data directory.
class UrlSigner {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  using Key = std::array<unsigned char, kKeyBytes>;

  explicit UrlSigner(const Key& key) : key_(key) {}

  // Reads the key file, or creates it (mode 0600) with fresh random bytes when it is missing.
  static std::optional<UrlSigner> openOrCreate(const std::filesystem::path& key_file,
                                               std::string* error);

  struct Target {
    std::string_view kind;  // "attachment" or "file"
    std::string_view item_id;
    std::string_view user_id;
    std::string_view variant;
  };

  // "v=<variant>&e=<expires>&s=<signature>", ready to follow a "?".
  std::string signQuery(const Target& target, std::int64_t expires) const;

  // Constant-time check; false for a bad signature and for an expired one.
  bool verify(const Target& target, std::int64_t expires, std::string_view signature,
              std::int64_t now) const;

  // Expiry times are rounded up to the next whole hour so that an address stays the same for a
  // while and browsers can cache the image behind it.
  static std::int64_t expiryFor(std::int64_t now, std::int64_t lifetime_seconds);

 private:
  std::array<unsigned char, 32> mac(const Target& target, std::int64_t expires) const;
  Key key_;
};

}  // namespace notes::media
