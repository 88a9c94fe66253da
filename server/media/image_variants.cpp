#include "media/image_variants.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <vips/vips8>

namespace notes::media {
namespace {

// Decompression bombs: a small PNG can claim a huge canvas.
constexpr std::int64_t kMaxPixels = 200'000'000;

struct BlobDeleter {
  void operator()(VipsBlob* blob) const { vips_area_unref(VIPS_AREA(blob)); }
};
using BlobPtr = std::unique_ptr<VipsBlob, BlobDeleter>;

std::string takeBlob(VipsBlob* raw) {
  BlobPtr blob(raw);
  std::size_t size = 0;
  const void* data = vips_blob_get(blob.get(), &size);
  return std::string(static_cast<const char*>(data), size);
}

// The image is only borrowed: libvips must not free what the caller owns.
BlobPtr borrowBlob(std::string_view bytes) {
  return BlobPtr(vips_blob_new(nullptr, bytes.data(), bytes.size()));
}

}  // namespace

bool startImageLibrary(const char* argv0, std::string* error) {
  static std::once_flag once;
  static bool started = false;
  static std::string failure;
  std::call_once(once, [&] {
    if (VIPS_INIT(argv0 ? argv0 : "notes-server") != 0) {
      failure = vips_error_buffer();
      vips_error_clear();
      return;
    }
    // Decoders warn about metadata they skip (colour profiles of HEIC files and the like);
    // nothing there is actionable for the server's log.
    g_log_set_handler(
        "VIPS", G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {},
        nullptr);
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char* loader : {"VipsForeignLoadJpeg", "VipsForeignLoadPng", "VipsForeignLoadNsgif",
                               "VipsForeignLoadWebp", "VipsForeignLoadHeif",
                               // Debian's libvips reads BMP only through ImageMagick; it is
                               // reached solely for bytes already sniffed as BMP.
                               "VipsForeignLoadMagick"})
      vips_operation_block_set(loader, FALSE);
    vips_cache_set_max(0);
    vips_concurrency_set(2);
    started = true;
  });
  if (!started && error) *error = "libvips did not start: " + failure;
  return started;
}

std::optional<ImageVariants> makeImageVariants(std::string_view bytes, const ImageType& type,
                                               std::string* error) {
  // Decoding a large photo takes a few hundred MiB for a moment; two at a time keep a burst of
  // uploads from multiplying that.
  static std::counting_semaphore<2> slots(2);
  slots.acquire();
  struct Release {
    ~Release() { slots.release(); }
  } release;
  try {
    auto blob = borrowBlob(bytes);
    vips::VImage header = vips::VImage::new_from_buffer(
        bytes.data(), bytes.size(), "",
        vips::VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
    std::int64_t pixels = static_cast<std::int64_t>(header.width()) * header.height();
    if (pixels <= 0 || pixels > kMaxPixels) {
      if (error) *error = "image dimensions out of range";
      return std::nullopt;
    }
    ImageVariants out;
    out.width = header.width();
    out.height = header.height();
    if (header.get_typeof(VIPS_META_ORIENTATION) != 0 && header.get_int(VIPS_META_ORIENTATION) >= 5)
      std::swap(out.width, out.height);

    auto variant = [&](int edge) {
      vips::VImage small =
          vips::VImage::thumbnail_buffer(blob.get(), edge,
                                         vips::VImage::option()
                                             ->set("height", edge)
                                             ->set("size", VIPS_SIZE_DOWN)
                                             ->set("option_string", "fail_on=truncated"));
      return takeBlob(
          small.webpsave_buffer(vips::VImage::option()->set("Q", 82)->set("strip", true)));
    };
    out.preview = variant(kPreviewEdge);
    out.thumb = variant(kThumbEdge);

    if (!type.browser_displayable) {
      int edge = std::max(out.width, out.height);
      vips::VImage full = vips::VImage::thumbnail_buffer(
          blob.get(), edge,
          vips::VImage::option()->set("height", edge)->set("size", VIPS_SIZE_DOWN));
      if (full.has_alpha()) full = full.flatten(vips::VImage::option()->set("background", 255.0));
      out.display =
          takeBlob(full.jpegsave_buffer(vips::VImage::option()->set("Q", 90)->set("strip", true)));
    }
    return out;
  } catch (const vips::VError& e) {
    vips_error_clear();
    if (error) *error = *e.what() ? e.what() : "the image does not decode";
    return std::nullopt;
  }
}

}  // namespace notes::media
