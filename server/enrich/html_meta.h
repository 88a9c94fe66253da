#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace notes::enrich {

// The details of a page shown on a clip's source card. Empty fields are left out of the note.
struct PageMeta {
  std::string title;
  std::string description;
  std::string image;  // absolute http(s) address
  std::string site;
  std::string author;
  bool empty() const {
    return title.empty() && description.empty() && image.empty() && site.empty() && author.empty();
  }
};

// Reads Open Graph (og:*), Twitter card, article:author / author meta and <title> from the
// start of an HTML document. Entities are decoded, white space is collapsed, the image address
// is resolved against the page's address (or its <base href>). Text in another charset than
// UTF-8 must be converted before (see decodeToUtf8).
PageMeta readPageMeta(std::string_view html, std::string_view page_url);

// The charset named by a Content-Type header value, or by a <meta charset> / http-equiv in the
// document; empty when neither names one.
std::string findCharset(std::string_view content_type, std::string_view html);

// Converts to UTF-8 with iconv; invalid sequences are dropped. Unknown charsets give the input
// back unchanged.
std::string decodeToUtf8(std::string_view bytes, std::string_view charset);

// Decodes HTML character references (named ones common in pages, decimal and hex).
std::string decodeEntities(std::string_view text);

}  // namespace notes::enrich
