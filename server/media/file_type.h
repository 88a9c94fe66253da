#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace notes::media {

// Content type of a stored file, from its leading bytes first and its name's extension second.
// A name never makes a file an image: that needs image bytes, because images are shown inline.
std::string guessFileMime(std::string_view name, std::string_view head);

// How the UI may show a file in place: "image", "pdf", "text", "video" or "audio".
// HTML, SVG and other active formats are only ever "text", never rendered.
std::optional<std::string_view> previewKind(std::string_view mime);

// Whether the inline address may serve the bytes with their own type (images, media, PDF).
bool servableInline(std::string_view mime);

}  // namespace notes::media
