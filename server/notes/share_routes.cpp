// POST /share: text shared from another app (or pasted) becomes a note in
// the inbox: a clip when it holds a link, a quick note otherwise.
#include <cstring>

#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "notes/note_store.h"
#include "notes/source_apps.h"
#include "routes.h"

namespace notes {

namespace {

constexpr size_t kTitleFromText = 120;  // code points

// Share texts look like "【Title】 https://… copy and open the app": the text
// around the link, without brackets, makes a usable provisional title.
std::string titleAround(const std::string& text, const std::string& link) {
  std::string rest = text;
  if (auto pos = rest.find(link); pos != std::string::npos) {
    size_t len = link.size();
    // The full-width mark that ended the link belongs to the sentence around it.
    for (std::string_view stop : {"，", "。", "）"}) {
      if (rest.compare(pos + len, stop.size(), stop) == 0) len += stop.size();
    }
    rest.erase(pos, len);
  }
  for (const char* mark : {"【", "】", "「", "」", "《", "》"}) {
    for (size_t p; (p = rest.find(mark)) != std::string::npos;)
      rest.replace(p, std::strlen(mark), " ");
  }
  std::string line = trim(rest.substr(0, rest.find('\n')));
  std::string collapsed;
  bool blank = false;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank && !collapsed.empty()) collapsed += ' ';
    blank = false;
    collapsed += c;
  }
  // Punctuation left dangling where the link was cut out goes too.
  static constexpr std::string_view kEdge[] = {"，", "。", "！", "：", "；", "、", ",",
                                               ".",  "!",  ":",  ";",  "-",  "|",  " "};
  for (bool trimmed = true; trimmed && !collapsed.empty();) {
    trimmed = false;
    for (auto mark : kEdge) {
      if (collapsed.size() >= mark.size() && collapsed.compare(0, mark.size(), mark) == 0) {
        collapsed.erase(0, mark.size());
        trimmed = true;
      }
      if (collapsed.size() >= mark.size() &&
          collapsed.compare(collapsed.size() - mark.size(), mark.size(), mark) == 0) {
        collapsed.erase(collapsed.size() - mark.size());
        trimmed = true;
      }
    }
  }
  return std::string(prefixCodePoints(collapsed, kTitleFromText));
}

Result<Answer> share(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto textIn, optionalString(body, "text"));
  TRY_ASSIGN(auto subjectIn, optionalString(body, "subject"));
  TRY_ASSIGN(auto device, optionalString(body, "device"));
  TRY_ASSIGN(auto clientId, optionalString(body, "client_id"));
  if (clientId && (clientId->empty() || clientId->size() > 128)) {
    return badRequest("invalid_request", "`client_id` must be 1 to 128 characters.");
  }
  const std::string text = trim(textIn.value_or(""));
  const std::string subject = trim(subjectIn.value_or(""));
  if (text.empty() && subject.empty()) {
    return badRequest("invalid_request",
                      "There is nothing to save: the text and subject are empty.");
  }
  NewNote note;
  note.clientId = clientId;
  note.sourceDevice = std::string(prefixCodePoints(device.value_or(""), 32));
  note.status = "inbox";
  auto link = findLink(text);
  if (!link) link = findLink(subject);
  if (link) {
    note.kind = "clip";
    note.sourceApp = sourceAppForUrl(*link);
    note.sourceUrl = *link;
    note.sourceRaw = textIn.value_or(subjectIn.value_or(""));
    note.bodyMd = text.empty() ? *link : text;
    note.title = !subject.empty() && subject != *link ? std::string(prefixCodePoints(subject, 500))
                                                      : titleAround(text, *link);
  } else {
    note.kind = "memo";
    note.bodyMd = text.empty() ? subject : text;
    if (!text.empty()) note.title = std::string(prefixCodePoints(subject, 500));
  }
  TRY_ASSIGN(auto made, createNote(ctx.app, ctx.db, ctx.userId(), note));
  Answer a = ok(noteJson(ctx.app, ctx.db, made.row));
  if (made.isNew) a.status = 201;
  return a;
}

}  // namespace

static void registerShareRoutes(Router& router) { router.post("/share", Access::Write, share); }

const RouteRegistrar kRoutes{{"share", registerShareRoutes}};

}  // namespace notes
