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
  name = trim(name);
  return name.empty() ? std::string(fallback) : name;
}

std::string numberedName(std::string_view name, int number) {
  auto dot = name.rfind('.');
  // A leading dot (".bashrc") or no dot at all: the number goes at the end.
  if (dot == std::string_view::npos || dot == 0) {
    return std::string(name) + " (" + std::to_string(number) + ")";
  }
  return std::string(name.substr(0, dot)) + " (" + std::to_string(number) + ")" +
         std::string(name.substr(dot));
}

std::string newMediaId() {
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string id(20, '0');
  for (auto& c : id) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return id;
}

}  // namespace notes::media
