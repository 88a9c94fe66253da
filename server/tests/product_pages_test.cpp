// The product's pages beside the UI: the site page and the download location
// (a release folder, or 404), under "/" and under the product's "/note/" layout
// that the desktop shell's site and download addresses point at.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

namespace fs = std::filesystem;

// The process id keeps test programs that run at the same time out of each other's folders.
fs::path scratch(const char* what) {
  return fs::temp_directory_path() /
         (std::string("notes-") + what + "-" + std::to_string(::getpid()));
}

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // server can read it.
  std::ofstream(path) << text;
}

// Builds a small web folder and, if withDownloads() says so, a release folder, and hands both to
// the server as arguments. Each page has its own title or text, so a test can tell from the start
// of a body which file was served.
class ProductPages : public ApiTest {
 protected:
  // Besides returning the arguments, this writes the files they point to. It is const in the base
  // class, which is why the two paths it stores are mutable.
  std::vector<std::string> serverArgs() const override {
    web_ = scratch("web");
    write(web_ / "index.html", "<!doctype html><title>app</title>");
    write(web_ / "assets/app-1.js", "console.log(1)");
    write(web_ / "site/index.html", "<!doctype html><title>site zh</title>");
    write(web_ / "site/en/index.html", "<!doctype html><title>site en</title>");
    write(web_ / "site/site.css", "body{}");
    std::vector<std::string> args = {"--web", web_.string()};
    // The virtual call lets the derived fixture add the release folder; without it the server gets
    // no --downloads argument at all.
    if (withDownloads()) {
      downloads_ = scratch("downloads");
      write(downloads_ / "manifest.json", R"({"version":"0.7.0"})");
      write(downloads_ / "desktop/latest.json", R"({"version":"0.7.0"})");
      write(downloads_ / "pennory_0.7.0_amd64.deb", "package bytes");
      args.insert(args.end(), {"--downloads", downloads_.string()});
    }
    return args;
  }
  virtual bool withDownloads() const { return false; }
  void TearDown() override {
    fs::remove_all(web_);
    // The path stays empty when no release folder was made, and then there is nothing to remove.
    if (!downloads_.empty()) fs::remove_all(downloads_);
  }
  mutable fs::path web_, downloads_;
};

class ProductPagesWithReleases : public ProductPages {
  bool withDownloads() const override { return true; }
};

struct PageCase {
  const char* path;
  int status;
  const char* bodyStart;  // "" when only the status counts
};

// Requests each path in turn and compares the status, then the start of the body. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void expectPages(httplib::Client& cli, std::initializer_list<PageCase> cases) {
  for (const PageCase& c : cases) {
    auto r = cli.Get(c.path);
    // The result is empty when no HTTP answer arrived, and must be checked before it is
    // dereferenced.
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->status, c.status) << c.path;
    if (*c.bodyStart) {
      // rfind with position 0 can only match at the very start, so this is a prefix test.
      EXPECT_EQ(r->body.rfind(c.bodyStart, 0), 0u) << c.path << ": " << r->body;
    }
    // Never the app's page where it does not belong: its relative asset
    // addresses would load HTML as scripts and leave a blank page.
    if (c.status == 404) {
      EXPECT_EQ(r->body.find("<title>app"), std::string::npos) << c.path;
    }
  }
}

// The same files must answer with and without the /note prefix. A missing page below the site, and
// every download address while no release folder is set, gives 404 instead of falling back to the
// app's page.
TEST_F(ProductPages, TheSitePageAndNoDownloadsWithoutAReleaseFolder) {
  auto cli = server().client();
  expectPages(cli, {
                       {"/site/", 200, "<!doctype html><title>site zh"},
                       {"/site/en/", 200, "<!doctype html><title>site en"},
                       {"/note/site/", 200, "<!doctype html><title>site zh"},
                       {"/note/site/en/", 200, "<!doctype html><title>site en"},
                       {"/note/site/site.css", 200, "body{}"},
                       {"/note/site/missing/", 404, ""},
                       // The app itself under the product's layout, assets included.
                       {"/note/", 200, "<!doctype html><title>app"},
                       {"/note/assets/app-1.js", 200, "console.log(1)"},
                       {"/download/", 404, ""},
                       {"/download/manifest.json", 404, ""},
                       {"/note/download/", 404, ""},
                       {"/note/download/en/", 404, ""},
                       {"/note/download/desktop/latest.json", 404, ""},
                   });
}

// A file in a subfolder is reached by its relative path. Paths that climb out with "..", plain or
// written as %2e%2e, are expected to give 404, just like a file that does not exist.
TEST_F(ProductPagesWithReleases, TheReleaseFolderAtTheDownloadLocation) {
  auto cli = server().client();
  expectPages(cli, {
                       {"/download/manifest.json", 200, R"({"version":"0.7.0"})"},
                       {"/note/download/manifest.json", 200, R"({"version":"0.7.0"})"},
                       {"/note/download/desktop/latest.json", 200, R"({"version":"0.7.0"})"},
                       {"/note/download/pennory_0.7.0_amd64.deb", 200, "package bytes"},
                       {"/note/download/missing.json", 404, ""},
                       {"/note/download/../../outside", 404, ""},
                       {"/note/download/%2e%2e/index.html", 404, ""},
                   });
  auto manifest = cli.Get("/note/download/manifest.json");
  ASSERT_TRUE(manifest);
  // Only the start is compared, so a charset parameter after the type is allowed.
  EXPECT_EQ(manifest->get_header_value("Content-Type").rfind("application/json", 0), 0u);
  // Read again on every check, never from a cache.
  EXPECT_EQ(manifest->get_header_value("Cache-Control"), "no-cache");
}

TEST_F(ProductPagesWithReleases, TheShellReadsTheManifestFromItsOwnOrigin) {
  auto cli = server().client();
  auto fromShell =
      cli.Get("/note/download/manifest.json", httplib::Headers{{"Origin", "pennory://localhost"}});
  ASSERT_TRUE(fromShell);
  // The shell's page has a different origin from the server, so a browser engine lets it read the
  // answer only if this header names that origin.
  EXPECT_EQ(fromShell->get_header_value("Access-Control-Allow-Origin"), "pennory://localhost");
  auto foreign = cli.Get("/note/download/manifest.json",
                         httplib::Headers{{"Origin", "https://elsewhere.example"}});
  ASSERT_TRUE(foreign);
  // get_header_value gives an empty string for a missing header, so this means a foreign origin
  // gets no permission; the request itself is still answered.
  EXPECT_EQ(foreign->get_header_value("Access-Control-Allow-Origin"), "");
}

}  // namespace
}  // namespace notes::test
