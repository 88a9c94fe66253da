/*
 * Reads an update manifest and decides whether it offers a newer release for one platform. The
 * release-wide fields are checked first, then the versions are compared, and the package fields
 * are read only for a newer release. An older or equal release therefore yields nullopt even when
 * it has no package for this platform. Problems come back as error results.
 */
#include "core/update/manifest.h"

#include <nlohmann/json.hpp>

#include "core/update/rfc3339.h"
#include "core/update/semver.h"

namespace pennory::update {
namespace {
Error fail(std::string message) { return make_error("update", std::move(message)); }
}  // namespace
namespace {

using nlohmann::json;

// A missing field and one of another type look the same to the caller. A numeric `notes` is thus
// dropped quietly, while a numeric `version` is reported as not set.
std::optional<std::string> string_field(const json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string missing(std::string_view field) {
  return "the `" + std::string(field) + "` field was not set on the updater response";
}

}  // namespace

nlohmann::json to_json(const UpdateInfo& info) {
  json out{{"version", info.version}, {"url", info.url}, {"signature", info.signature}};
  if (info.notes) out["notes"] = *info.notes;
  if (info.pub_date) out["pub_date"] = *info.pub_date;
  return out;
}

// Fixed when the program is built, not by the machine it runs on: a 32-bit x86 build keeps "-i686"
// on a 64-bit system.
std::string platform_key() {
#if defined(__linux__)
  std::string os = "linux";
#elif defined(_WIN32)
  std::string os = "windows";
#elif defined(__APPLE__)
  std::string os = "darwin";
#else
  std::string os = "unknown";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  return os + "-x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return os + "-aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return os + "-i686";
#else
  return os + "-unknown";
#endif
}

Result<std::optional<UpdateInfo>> check_manifest(std::string_view text, std::string_view target,
                                                 std::string_view current_version) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    return fail("the updater response is not a JSON object");
  }
  auto version_text = string_field(doc, "version");
  if (!version_text) return fail(missing("version"));
  auto version = parse_semver(*version_text);
  if (!version) return fail("the `version` field is not a semantic version: " + *version_text);
  auto current = parse_semver(current_version);
  if (!current)
    return fail("the running version is not a semantic version: " + std::string(current_version));

  UpdateInfo info;
  info.version = *version_text;
  // The parser accepts a leading "v", but the stored version goes without it: "v0.7.0" becomes
  // "0.7.0".
  if (!version_text->empty() && (*version_text)[0] == 'v') info.version.erase(0, 1);
  info.notes = string_field(doc, "notes");
  // Null counts as absent, but any other malformed date fails the whole check, even for a release
  // that is not newer.
  if (auto it = doc.find("pub_date"); it != doc.end() && !it->is_null()) {
    if (!it->is_string() || !is_rfc3339(it->get<std::string>())) {
      return fail("the `pub_date` field is not an RFC 3339 date-time: " + it->dump());
    }
    info.pub_date = it->get<std::string>();
  }

  // Equal precedence is not newer, so "1.2.0+b2" is no update for "1.2.0".
  if (compare(*version, *current) <= 0) return std::optional<UpdateInfo>{};

  // Without `platforms`, the url and signature come from the top level. With it, only the target's
  // own entry counts and there is no fallback.
  const json* entry = &doc;
  if (auto it = doc.find("platforms"); it != doc.end()) {
    if (!it->is_object())
      return fail("the `platforms` field of the updater response is not an object");
    auto p = it->find(target);
    if (p == it->end() || !p->is_object()) {
      return fail("the platform `" + std::string(target) +
                  "` was not found on the response `platforms` object");
    }
    entry = &*p;
  }
  auto url = string_field(*entry, "url");
  if (!url) return fail(missing("url"));
  auto signature = string_field(*entry, "signature");
  if (!signature) return fail(missing("signature"));
  info.url = *url;
  info.signature = *signature;
  return std::optional<UpdateInfo>{std::move(info)};
}

}  // namespace pennory::update
