/*
 * Cleans client-supplied names, puts a number into a name before its extension, and draws random
 * media ids. The three functions share no state, and numberedName takes its input as it is,
 * without cleaning it.
 */
#include "media/item_name.h"

#include <sodium.h>

#include "core/text.h"

namespace notes::media {

std::string cleanItemName(std::string_view raw, std::string_view fallback) {
  std::string valid = validUtf8(raw);
  std::string kept;
  kept.reserve(valid.size());
  for (char c : valid) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    kept += c;
  }
  std::string name = trim(kept);
  name = std::string(prefixCodePoints(name, 255));
  // The cut at 255 can leave a space at the end, so the name is trimmed again before the empty
  // test.
  name = trim(name);
  return name.empty() ? std::string(fallback) : name;
}

std::string numberedName(std::string_view name, int number) {
  const std::string suffix = " (" + std::to_string(number) + ")";
  // The extension is a short run after the last dot of the last segment ("a.tar.gz" -> ".gz");
  // "../x", ".bashrc" and "v1.0 notes" have none.
  auto dot = name.rfind('.');
  auto slash = name.find_last_of("/\\");
  // The dot counts towards the 11, so an extension has at most ten bytes: "report.pdf" gives 10 -
  // 6 = 4.
  bool hasExtension = dot != std::string_view::npos && dot > 0 && dot + 1 < name.size() &&
                      (slash == std::string_view::npos || dot > slash + 1) &&
                      name.size() - dot <= 11 &&
                      name.substr(dot + 1).find_first_of(" ./\\") == std::string_view::npos;
  if (!hasExtension) return std::string(name) + suffix;
  return std::string(name.substr(0, dot)) + suffix + std::string(name.substr(dot));
}

std::string newMediaId() {
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string id(20, '0');
  // The - 1 leaves out the literal's closing NUL, so the 62 characters are equally likely.
  for (auto& c : id) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return id;
}

}  // namespace notes::media
