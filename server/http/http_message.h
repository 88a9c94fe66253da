#pragma once
// One HTTP request and its answer as the router and the handlers see them,
// independent of the transport that reads and writes them. The accessor names
// (`has_header`, `get_header_value`, `set_content`, …) are the ones handlers
// were written against, so route code reads the same whatever carries it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace notes {

// Header names compare without regard to case.
struct HeaderNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using Headers = std::multimap<std::string, std::string, HeaderNameLess>;
using QueryParams = std::multimap<std::string, std::string>;

struct HttpRequest {
  std::string method;  // as sent ("GET", "HEAD", …)
  std::string target;  // path and query exactly as sent
  std::string path;    // decoded path, without the query
  QueryParams params;  // decoded query parameters
  Headers headers;
  std::string body;         // buffered routes only; empty for streamed ones
  std::string remote_addr;  // the peer's address without port

  bool has_header(std::string_view name) const;
  std::string get_header_value(std::string_view name) const;
  bool has_param(std::string_view name) const;
  std::string get_param_value(std::string_view name) const;
  bool is_multipart_form_data() const;
};

// A body streamed from an open file: `length` bytes from `offset`.
struct FileSlice {
  std::shared_ptr<const int> fd;  // closes itself with the last owner
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct HttpResponse {
  int status = 200;
  Headers headers;
  std::string body;
  std::shared_ptr<FileSlice> file;  // set: the body comes from this file instead
  // Set by the router: the body is JSON and may be compressed for the client.
  bool compressible = false;

  void set_header(const std::string& name, const std::string& value);
  bool has_header(std::string_view name) const;
  std::string get_header_value(std::string_view name) const;
  void set_content(std::string content, const std::string& contentType);
  // Streams `length` bytes of the open file `fd` from `offset`; the response
  // owns (and closes) the descriptor.
  void set_file(int fd, std::uint64_t offset, std::uint64_t length, const std::string& contentType);
};

// Parts of a multipart/form-data body, announced before their bytes.
struct MultipartFormData {
  std::string name;
  std::string filename;
  std::string content_type;
};

// Receives body bytes as they arrive; answering false stops reading.
using ContentReceiver = std::function<bool(const char* data, size_t length)>;
using MultipartContentHeader = std::function<bool(const MultipartFormData& part)>;

// Reads the body of a streamed route. Each call reads (the rest of) the body
// once; it answers whether the whole body was read and accepted.
class ContentReader {
 public:
  using Pull = std::function<bool(const ContentReceiver&)>;
  ContentReader(Pull pull, std::string contentType)
      : pull_(std::move(pull)), contentType_(std::move(contentType)) {}

  bool operator()(const ContentReceiver& receiver) const { return pull_(receiver); }
  // Splits a multipart/form-data body into its parts; false also when the
  // body is not a well-formed form.
  bool operator()(const MultipartContentHeader& header, const ContentReceiver& receiver) const;

 private:
  Pull pull_;
  std::string contentType_;
};

// Percent-decoding of a path ('+' stays) or a query component ('+' is a space).
std::string decodeUrlComponent(std::string_view text, bool plusIsSpace);
// Splits a request target into its decoded path and query parameters.
void parseTarget(std::string_view target, std::string& path, QueryParams& params);

}  // namespace notes
