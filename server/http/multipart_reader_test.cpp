// ContentReader's multipart side, fed in pieces of every size: a delimiter
// split between two reads, or something that only starts like one, must
// neither cut a part short nor leak into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "http/http_message.h"

namespace notes {
namespace {

struct Part {
  std::string name, filename, type, bytes;
};

// Reads `body` in pieces of `step` bytes through a ContentReader.
bool readForm(const std::string& contentType, const std::string& body, size_t step,
              std::vector<Part>& parts, size_t stopAfter = SIZE_MAX) {
  ContentReader reader(
      [&](const ContentReceiver& receive) {
        for (size_t at = 0; at < body.size(); at += step) {
          if (!receive(body.data() + at, std::min(step, body.size() - at))) return false;
        }
        return true;
      },
      contentType);
  size_t received = 0;
  return reader(
      [&](const MultipartFormData& header) {
        parts.push_back({header.name, header.filename, header.content_type, ""});
        return true;
      },
      [&](const char* data, size_t n) {
        received += n;
        if (received > stopAfter) return false;
        parts.back().bytes.append(data, n);
        return true;
      });
}

// Starts of a delimiter that do not finish it, and the boundary without the
// line break that would make it one.
const std::string kTricky = "line\r\n--not-the-boundary\r\n--Xy\r\n\r\nend--XyZ\r\n-";

std::string form(const std::string& boundary) {
  return "preamble\r\n--" + boundary +
         "\r\nContent-Disposition: form-data; name=\"note_id\"\r\n\r\nn-1\r\n--" + boundary +
         "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a;b.png\"\r\n"
         "Content-Type: image/png\r\n\r\n" +
         kTricky + "\r\n--" + boundary + "--\r\nepilogue";
}

TEST(MultipartReader, SplitsPartsWhateverTheReadSizes) {
  const std::string body = form("XyZ");
  for (size_t step : {size_t(1), size_t(2), size_t(5), size_t(13), size_t(64 * 1024)}) {
    for (const char* type :
         {"multipart/form-data; boundary=XyZ", "multipart/form-data; boundary=\"XyZ\""}) {
      std::vector<Part> parts;
      ASSERT_TRUE(readForm(type, body, step, parts)) << step << " " << type;
      ASSERT_EQ(parts.size(), 2u) << step;
      EXPECT_EQ(parts[0].name, "note_id");
      EXPECT_EQ(parts[0].bytes, "n-1") << step;
      EXPECT_EQ(parts[1].name, "file");
      EXPECT_EQ(parts[1].filename, "a;b.png");
      EXPECT_EQ(parts[1].type, "image/png");
      EXPECT_EQ(parts[1].bytes, kTricky) << step;
    }
  }
}

TEST(MultipartReader, RefusesBrokenFormsAndStopsWhenTheReceiverDoes) {
  const std::string body = form("XyZ");
  struct Case {
    const char* name;
    std::string type, body;
    size_t stopAfter = SIZE_MAX;
  } cases[] = {
      {"no boundary", "multipart/form-data", body},
      {"other boundary", "multipart/form-data; boundary=Other", body},
      {"cut before the closing delimiter", "multipart/form-data; boundary=XyZ",
       body.substr(0, body.find("--XyZ--"))},
      {"part without a disposition", "multipart/form-data; boundary=XyZ",
       "--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--\r\n"},
      {"receiver refuses", "multipart/form-data; boundary=XyZ", body, 10},
  };
  for (const Case& c : cases) {
    std::vector<Part> parts;
    EXPECT_FALSE(readForm(c.type, c.body, 7, parts, c.stopAfter)) << c.name;
  }
}

}  // namespace
}  // namespace notes
