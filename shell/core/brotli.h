#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace pennory {

// Decompresses a whole Brotli stream whose decompressed size is known; a
// stream that yields a different size counts as corrupt.
Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size);

}  // namespace pennory
