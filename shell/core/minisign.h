#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

// Verification of minisign signatures, the format the release process signs
// update packages with.
namespace pennory::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// `text` is the Base64 encoding of a whole minisign public-key file
// (comment line plus key line), as the build setting carries it.
Result<PublicKey> parse_public_key(std::string_view text);

// `signature` is the Base64 encoding of a whole .minisig file. Accepts the
// prehashed ("ED", BLAKE2b-512 of the data) and the legacy ("Ed") form, and
// checks the global signature that binds the trusted comment.
Result<void> verify(const PublicKey& key, std::span<const std::uint8_t> data,
                    std::string_view signature);

// Hex text of a key id as minisign prints it (most significant byte first).
std::string key_id_hex(const std::array<std::uint8_t, 8>& key_id);

}  // namespace pennory::minisign
