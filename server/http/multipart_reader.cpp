// The multipart/form-data side of ContentReader: splits a streamed body into
// its parts without holding more than one delimiter's worth of it back.
#include <algorithm>
#include <cctype>

#include "http/http_message.h"

namespace notes {

namespace {

// Caps how much of a part's header block may pile up in the buffer while its closing blank line
// has not arrived.
constexpr size_t kMaxPartHeaderBytes = 16 * 1024;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of `key=` among the `;`-separated parameters of a header value.
std::string headerParam(std::string_view value, std::string_view key) {
  size_t i = 0;
  while (i < value.size()) {
    size_t semi = value.find(';', i);
    if (semi == std::string_view::npos) semi = value.size();
    std::string_view item = trimSpaces(value.substr(i, semi - i));
    auto eq = item.find('=');
    if (eq != std::string_view::npos && lower(trimSpaces(item.substr(0, eq))) == key) {
      std::string_view v = trimSpaces(item.substr(eq + 1));
      if (v.size() >= 2 && v.front() == '"') {
        // A quoted value may hold ';': take it up to its closing quote.
        size_t start = value.find('"', i) + 1;
        // With `filename="a;b.png"` the item was cut to `filename="a`, so the search restarts in
        // the uncut value and returns `a;b.png`. A missing closing quote gives an empty string.
        size_t end = value.find('"', start);
        if (end == std::string_view::npos) return {};
        return std::string(value.substr(start, end - start));
      }
      return std::string(v);
    }
    i = semi + 1;
  }
  return {};
}

// Reads the header lines before a part's blank line, matching names without regard to case. A line
// without a colon fails the part, and so does a block with no Content-Disposition; other headers
// are skipped.
bool parsePartHeaders(std::string_view block, MultipartFormData& part) {
  size_t i = 0;
  bool sawDisposition = false;
  while (i < block.size()) {
    size_t end = block.find("\r\n", i);
    if (end == std::string_view::npos) end = block.size();
    std::string_view line = block.substr(i, end - i);
    i = end + 2;
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string name = lower(trimSpaces(line.substr(0, colon)));
    std::string_view value = trimSpaces(line.substr(colon + 1));
    if (name == "content-disposition") {
      if (lower(value.substr(0, 9)) != "form-data") return false;
      part.name = headerParam(value, "name");
      part.filename = headerParam(value, "filename");
      sawDisposition = true;
    } else if (name == "content-type") {
      part.content_type = std::string(value);
    }
  }
  return sawDisposition;
}

}  // namespace

bool ContentReader::operator()(const MultipartContentHeader& header,
                               const ContentReceiver& receiver) const {
  const std::string boundary = headerParam(contentType_, "boundary");
  // A missing boundary parameter also comes back as an empty string and is refused here, before
  // any of the body is pulled.
  if (boundary.empty() || boundary.size() > 200) return false;
  // Every delimiter follows a line break; the first may open the body, so
  // the body is read as if a line break came before it.
  const std::string delimiter = "\r\n--" + boundary;
  // Each part cycles through kAfterDelimiter, kHeaders and kBody until `--` follows a delimiter;
  // kDone and kFailed are never left again.
  enum class State { kPreamble, kAfterDelimiter, kHeaders, kBody, kDone, kFailed };
  State state = State::kPreamble;
  std::string buf = "\r\n";

  // Runs the states over whatever is buffered: `break` loops on with the same bytes, so one read
  // may finish several parts. True means that more input is needed or the form is complete, false
  // that it was refused.
  auto consume = [&]() -> bool {
    for (;;) {
      switch (state) {
        case State::kPreamble: {
          size_t at = buf.find(delimiter);
          if (at == std::string::npos) {
            // The last delimiter.size() - 1 bytes may begin a delimiter split between two reads.
            // Boundary `XyZ` makes a 7-byte delimiter, so 10 unmatched bytes lose 4 and keep 6.
            if (buf.size() >= delimiter.size()) buf.erase(0, buf.size() - delimiter.size() + 1);
            return true;
          }
          buf.erase(0, at + delimiter.size());
          state = State::kAfterDelimiter;
          break;
        }
        case State::kAfterDelimiter: {
          // Two bytes decide between the closing `--` and the line break that opens another part,
          // so a single byte has to wait.
          if (buf.size() < 2) return true;
          if (buf.compare(0, 2, "--") == 0) {
            state = State::kDone;
            buf.clear();
            return true;
          }
          if (buf.compare(0, 2, "\r\n") != 0) {
            state = State::kFailed;
            return false;
          }
          buf.erase(0, 2);
          state = State::kHeaders;
          break;
        }
        case State::kHeaders: {
          size_t end = buf.find("\r\n\r\n");
          if (end == std::string::npos) {
            if (buf.size() > kMaxPartHeaderBytes) state = State::kFailed;
            return state != State::kFailed;
          }
          MultipartFormData part;
          // `header` hears of the part before any of its bytes reach `receiver`, and may refuse
          // the form by returning false.
          if (!parsePartHeaders(std::string_view(buf).substr(0, end), part) || !header(part)) {
            state = State::kFailed;
            return false;
          }
          buf.erase(0, end + 4);
          state = State::kBody;
          break;
        }
        case State::kBody: {
          size_t at = buf.find(delimiter);
          if (at == std::string::npos) {
            // Hold back what could be the start of a delimiter.
            if (buf.size() >= delimiter.size()) {
              size_t give = buf.size() - delimiter.size() + 1;
              if (!receiver(buf.data(), give)) {
                state = State::kFailed;
                return false;
              }
              buf.erase(0, give);
            }
            return true;
          }
          // The line break before the boundary belongs to the delimiter and is not passed on. An
          // empty part leads to no `receiver` call.
          if (at > 0 && !receiver(buf.data(), at)) {
            state = State::kFailed;
            return false;
          }
          buf.erase(0, at + delimiter.size());
          state = State::kAfterDelimiter;
          break;
        }
        case State::kDone:
          return true;  // the epilogue is ignored
        case State::kFailed:
          return false;
      }
    }
  };

  bool whole = pull_([&](const char* data, size_t n) {
    // Bytes after the closing delimiter are dropped but still accepted, so that the pull can run
    // to its end.
    if (state == State::kDone) return true;
    buf.append(data, n);
    return consume();
  });
  // A body that ends before the closing delimiter fails here, although its parts may already have
  // been handed over; callers must be ready to discard them.
  return whole && state == State::kDone;
}

}  // namespace notes
