// The HTTP surface: CORS, error bodies, body limits and the served UI.
#include <brotli/decode.h>
#include <sodium.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tests/api_fixture.h"

namespace notes::test {
namespace {

using nlohmann::json;

class HttpTest : public ApiTest {};

// Sends each origin through a preflight and a plain GET. A refused origin still gets 204; what
// makes the browser block it is the missing Allow-Origin header. The refused look-alikes begin
// with an allowed origin, so a bare prefix comparison on the server would let them through.
TEST_F(HttpTest, CorsAllowsTheAppOriginAndLoopbackOnly) {
  struct Case {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"pennory://localhost", true},       {"http://127.0.0.1:5173", true},
      {"http://localhost:8780", true},     {"http://[::1]:3000", true},
      {"https://evil.example", false},     {"http://127.0.0.1.evil.example", false},
      {"pennory://localhost.evil", false}, {"null", false},
  };
  for (const Case& c : cases) {
    auto cli = server().client();
    httplib::Headers h{{"Origin", c.origin},
                       {"Access-Control-Request-Method", "PATCH"},
                       {"Access-Control-Request-Headers", "authorization,content-type"}};
    auto pre = cli.Options("/api/v1/notes/x", h);
    // A failed request gives an empty result, so this has to stop the test before pre is
    // dereferenced.
    ASSERT_TRUE(pre) << c.origin;
    EXPECT_EQ(pre->status, 204);
    // get_header_value answers an empty string for an absent header, so "" here means that the
    // header was not sent.
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
        << c.origin;
    auto get = cli.Get("/api/v1/auth/config", httplib::Headers{{"Origin", c.origin}});
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
        << c.origin;
    // Without this header browsers do not let a page on another origin read answers to requests
    // made with cookies.
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Credentials"), "");
  }
}

// Checks that failures from routing, parsing, field validation and the size limit share one shape:
// a JSON body with error.code and a message that is not empty. "[1]" is well-formed JSON but
// expects invalid_json too, since it is not an object. The last body is 3 MiB of text plus 14
// characters of wrapping.
TEST_F(HttpTest, ErrorsAreJsonBodies) {
  const std::string token = server().newUserToken("h@example.com");
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {"GET", "/no/such/thing", "", 404, "not_found"},
      {"PUT", "/notes", "{}", 405, "method_not_allowed"},
      {"POST", "/notes", "{oops", 400, "invalid_json"},
      {"POST", "/notes", "[1]", 400, "invalid_json"},
      {"POST", "/notes", R"({"kind":"poem"})", 400, "invalid_request"},
      {"POST", "/notes", R"({"title":7})", 400, "invalid_request"},
      {"POST", "/notes", "{\"body_md\":\"" + std::string(3 * 1024 * 1024, 'x') + "\"}", 413,
       "payload_too_large"},
  };
  for (const Case& c : cases) {
    Reply r = server().send(c.method, c.path, c.body, token);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(r.code(), c.code) << c.method << " " << c.path;
    EXPECT_FALSE(r.json["error"].value("message", "").empty());
    EXPECT_NE(r.header("Content-Type").find("application/json"), std::string::npos);
  }
}

// The policy test hashes the text between these tags from a copy of its own, so the two must agree
// byte for byte.
constexpr const char* kInlineScript = "<script>document.title = 'app';</script>";

// About 61 kB of near-identical lines such as "export const value3 = 21;". That is repetitive
// enough to shrink well and fits the 1 MiB buffers of the decoders below. The same text comes out
// on each call, so a test can rebuild what was written to disk.
std::string bigScript() {
  std::string out;
  for (int i = 0; i < 2000; ++i)
    out += "export const value" + std::to_string(i) + " = " + std::to_string(i * 7) + ";\n";
  return out;
}

std::string brotliDecode(const std::string& in) {
  std::string out(1 << 20, '\0');
  // size goes in as the room in the buffer and comes back as the decoded length. Output over 1 MiB
  // does not fit and counts as a failure.
  size_t size = out.size();
  if (BrotliDecoderDecompress(in.size(), reinterpret_cast<const uint8_t*>(in.data()), &size,
                              reinterpret_cast<uint8_t*>(out.data())) !=
      BROTLI_DECODER_RESULT_SUCCESS)
    return "(not brotli)";
  out.resize(size);
  return out;
}

std::string gzipDecode(const std::string& in) {
  z_stream zs{};
  // 15 is zlib's largest window, and adding 16 makes it accept a gzip wrapper only, so a plain
  // zlib stream is an error.
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return "(no zlib)";
  std::string out(1 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  // Z_STREAM_END means that the whole stream was read and its checksum matched; a truncated body
  // ends with another code.
  return rc == Z_STREAM_END ? out : "(not gzip)";
}

// Failures come back as text in parentheses, not as exceptions: it is neither valid JSON nor equal
// to a script, so the caller's own check fails and shows it. An empty coding hands the body back
// as it is, which lets the identity cases share the same loop.
std::string decode(const std::string& coding, const std::string& body) {
  if (coding == "br") return brotliDecode(body);
  if (coding == "gzip") return gzipDecode(body);
  return coding.empty() ? body : "(unknown coding " + coding + ")";
}

TEST_F(HttpTest, LargeJsonAnswersAreCompressedForClientsThatAcceptIt) {
  const std::string token = server().newUserToken("zip@example.com");
  for (int i = 0; i < 30; ++i)
    server().post("/notes",
                  {{"title", "note " + std::to_string(i)}, {"body_md", std::string(100, 'n')}},
                  token);
  auto cli = server().client();
  // Keeps the body as it came over the wire; httplib would otherwise unpack it before decode()
  // sees it.
  cli.set_decompress(false);
  // A coding with q=0 is refused although it is named, so "br;q=0, gzip;q=0.5" has to give gzip.
  struct Case {
    const char* accept;
    const char* coding;
  } cases[] = {
      {"br, gzip", "br"}, {"gzip", "gzip"}, {"br;q=0, gzip;q=0.5", "gzip"}, {"identity", ""}};
  for (const Case& c : cases) {
    auto headers = authHeaders(token);
    headers.emplace("Accept-Encoding", c.accept);
    auto r = cli.Get("/api/v1/notes?limit=30", headers);
    ASSERT_TRUE(r) << c.accept;
    EXPECT_EQ(r->get_header_value("Content-Encoding"), c.coding) << c.accept;
    // Parsed without exceptions, so a decoder's failure text becomes a discarded value and fails
    // the is_object() check for that case.
    auto body = nlohmann::json::parse(decode(c.coding, r->body), nullptr, false);
    ASSERT_TRUE(body.is_object()) << c.accept;
    EXPECT_EQ(body["items"].size(), 30u) << c.accept;
  }
  // Small answers are not worth it.
  auto small = cli.Get("/api/v1/health", httplib::Headers{{"Accept-Encoding", "gzip"}});
  EXPECT_EQ(small->get_header_value("Content-Encoding"), "");
}

// Runs the server with --web on a small UI folder built for the test: an index page with an inline
// script, a short and a long asset, and an image.
class WebTest : public ApiTest {
 protected:
  // Const in the base class, yet it both builds the folder and records its path for TearDown(),
  // hence the mutable web_.
  std::vector<std::string> serverArgs() const override {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    web_ = (fs::temp_directory_path() / ("notes-web-" + std::to_string(::getpid()))).string();
    fs::create_directories(web_ + "/assets");
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before the arguments are returned.
    std::ofstream(web_ + "/index.html") << "<!doctype html><title>app</title>" << kInlineScript;
    std::ofstream(web_ + "/assets/app-1.js") << "console.log(1)";
    std::ofstream(web_ + "/assets/big-2.js") << bigScript();
    std::ofstream(web_ + "/logo.svg") << "<svg/>";
    // Lies one level above the web root, exactly where "/../outside.txt" would lead if the server
    // followed it.
    std::ofstream(fs::path(web_).parent_path() / "outside.txt") << "secret";
    return {"--web", web_};
  }
  void TearDown() override { std::filesystem::remove_all(web_); }
  mutable std::string web_;
};

TEST_F(WebTest, ServesTheUiWithItsRoutesFallingBackToIndex) {
  auto cli = server().client();
  // type and body are prefixes: "text/html" also matches "text/html; charset=utf-8", and the empty
  // body of the 404 rows matches whatever text is sent.
  struct Case {
    const char* path;
    int status;
    const char* type;
    const char* body;
  } cases[] = {
      {"/", 200, "text/html", "<!doctype html>"},
      {"/settings/tokens", 200, "text/html", "<!doctype html>"},
      {"/assets/app-1.js", 200, "text/javascript", "console.log(1)"},
      {"/logo.svg", 200, "image/svg+xml", "<svg/>"},
      {"/assets/missing.js", 404, "text/plain", ""},
      // A NUL must not let a name end in one type and open a file of another.
      {"/logo.svg%00.html", 404, "text/plain", ""},
      {"/assets/app-1.js%00.html", 404, "text/plain", ""},
      {"/../outside.txt", 200, "text/html", "<!doctype html>"},
      {"/%2e%2e/outside.txt", 200, "text/html", "<!doctype html>"},
  };
  for (const Case& c : cases) {
    auto r = cli.Get(c.path);
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->status, c.status) << c.path;
    EXPECT_EQ(r->get_header_value("Content-Type").rfind(c.type, 0), 0u) << c.path;
    EXPECT_EQ(r->body.rfind(c.body, 0), 0u) << c.path;
    // The dot-dot paths expect status 200 with the index page, so the status alone would not show
    // whether the file outside was read.
    EXPECT_EQ(r->body.find("secret"), std::string::npos) << c.path;
  }
  // API paths never fall back to the page.
  auto api = cli.Get("/api/v1/nothing");
  EXPECT_EQ(api->status, 404);
  EXPECT_NE(api->body.find("not_found"), std::string::npos);
}

TEST_F(WebTest, PagesCarryTheShellsPolicyAndAreNeverFramed) {
  auto cli = server().client();
  auto page = cli.Get("/settings/tokens");
  ASSERT_TRUE(page);
  const std::string csp = page->get_header_value("Content-Security-Policy");
  // The inline script is allowed by its hash, nothing else inline is.
  const std::string script = "document.title = 'app';";
  unsigned char digest[crypto_hash_sha256_BYTES];
  // Browsers hash the text between the script tags without the tags themselves, so the digest is
  // taken over just that.
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(script.data()), script.size());
  // 32 digest bytes make 44 base64 characters with padding, and the length macro adds one for the
  // closing NUL. The policy syntax uses the standard alphabet, hence the ORIGINAL variant.
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  EXPECT_NE(csp.find(std::string("script-src 'self' 'sha256-") + b64 + "'"), std::string::npos)
      << csp;
  // The closing ';' is part of the match: it shows that no further origin follows in connect-src.
  EXPECT_NE(csp.find("connect-src 'self' " + server().baseUrl() + ";"), std::string::npos) << csp;
  EXPECT_NE(csp.find("img-src 'self' data: blob: " + server().baseUrl()), std::string::npos);
  EXPECT_NE(csp.find("object-src 'none'"), std::string::npos);
  EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos);
  EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos);
  EXPECT_EQ(page->get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  // no-cache lets the browser store the page but makes it ask again before each use. The asset
  // below may be kept for a year (365 * 86400 = 31536000 seconds) without asking, so changed
  // content needs a new file name.
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");

  auto script_file = cli.Get("/assets/app-1.js");
  EXPECT_EQ(script_file->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(script_file->get_header_value("Referrer-Policy"), "no-referrer");
}

TEST_F(WebTest, AssetsAreServedPrecompressedAsTheClientAccepts) {
  auto cli = server().client();
  cli.set_decompress(false);
  const std::string original = bigScript();
  struct Case {
    const char* accept;
    const char* coding;
  } cases[] = {
      {"gzip, deflate, br", "br"},
      {"gzip", "gzip"},
      {"br;q=0, gzip", "gzip"},
      {"identity", ""},
  };
  for (const Case& c : cases) {
    auto r = cli.Get("/assets/big-2.js", httplib::Headers{{"Accept-Encoding", c.accept}});
    ASSERT_TRUE(r) << c.accept;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Encoding"), c.coding) << c.accept;
    // Expected for the identity case as well: a shared cache must know that the answer depends on
    // Accept-Encoding, or it could hand a packed body to a client that cannot read it.
    EXPECT_EQ(r->get_header_value("Vary"), "Accept-Encoding");
    EXPECT_EQ(decode(c.coding, r->body), original) << c.accept;
    // Identity has an empty coding and no size gain to check. For the others the bound is a third
    // of the script, about 20 kB.
    if (*c.coding) {
      EXPECT_LT(r->body.size(), original.size() / 3) << c.accept;
    }
  }
  // Revalidation and HEAD answer without the body.
  auto first = cli.Get("/assets/big-2.js");
  const std::string etag = first->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());
  // Sending the ETag back says that the client already holds this content, so 304 without a body
  // is the right answer.
  auto again = cli.Get("/assets/big-2.js", httplib::Headers{{"If-None-Match", etag}});
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  // Asks for identity so that Content-Length must be the size of the plain file; with gzip or br
  // it would be the packed size.
  auto head = cli.Head("/assets/big-2.js", httplib::Headers{{"Accept-Encoding", "identity"}});
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(original.size()));
  EXPECT_TRUE(head->body.empty());
}

}  // namespace
}  // namespace notes::test
