#include "http/static_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace notes {

namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

const char* contentTypeFor(const std::string& path) {
  struct Entry {
    const char* ext;
    const char* type;
  };
  static constexpr Entry kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
      {".map", "application/json; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".avif", "image/avif"},
      {".ico", "image/x-icon"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"},
      {".xml", "application/xml"},
  };
  for (const Entry& e : kTypes) {
    if (path.ends_with(e.ext)) return e.type;
  }
  return "application/octet-stream";
}

void serveStaticFile(const std::string& webDir, const httplib::Request& req,
                     httplib::Response& res) {
  namespace fs = std::filesystem;
  const fs::path root(webDir);
  fs::path target;
  // The decoded path may hold "..": only plain segments are looked up, so a
  // request can never leave the web folder.
  bool plain = true;
  fs::path rel;
  for (const auto& part : fs::path(req.path).relative_path()) {
    const std::string s = part.string();
    if (s.empty()) continue;
    if (s == "." || s == ".." || s.find('\\') != std::string::npos || s.front() == '.') {
      plain = false;
      break;
    }
    rel /= part;
  }
  std::error_code ec;
  if (plain && !rel.empty() && fs::is_regular_file(root / rel, ec)) {
    target = root / rel;
  } else if (plain && rel.generic_string().rfind("assets/", 0) == 0) {
    // A missing script or style must fail as such, not load the page as code.
    res.status = 404;
    res.set_content("Not found", "text/plain; charset=utf-8");
    return;
  } else {
    target = root / "index.html";
    rel = "index.html";
  }
  std::string body;
  if (!readFile(target, body)) {
    res.status = 404;
    res.set_content("Not found", "text/plain; charset=utf-8");
    return;
  }
  const std::string relText = rel.generic_string();
  // Vite puts content-hashed names under assets/; everything else may change.
  if (relText.rfind("assets/", 0) == 0) {
    res.set_header("Cache-Control", "public, max-age=31536000, immutable");
  } else {
    res.set_header("Cache-Control", "no-cache");
  }
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_content(std::move(body), contentTypeFor(relText));
}

}  // namespace notes
