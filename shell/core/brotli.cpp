/*
 * Decodes a whole Brotli stream in one call into a buffer of exactly the expected size.
 */
#include "core/brotli.h"

#include <brotli/decode.h>

namespace pennory {

Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size) {
  std::string out(size, '\0');
  std::size_t out_size = size;
  auto status = BrotliDecoderDecompress(compressed.size(),
                                        reinterpret_cast<const uint8_t*>(compressed.data()),
                                        &out_size, reinterpret_cast<uint8_t*>(out.data()));
  // The decoder sets out_size to the bytes it wrote, so a stream that ends short is refused too.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || out_size != size) {
    return make_error("corrupt_asset", "Brotli stream is corrupt");
  }
  return out;
}

}  // namespace pennory
