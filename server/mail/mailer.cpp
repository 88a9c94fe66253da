/*
 * Formats a message as headers, a blank line and the body, and stores it under a name made from
 * the clock and a counter.
 */
#include "mail/mailer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/clock.h"

namespace notes {

namespace {

// Header values must stay on one line whatever the input held.
std::string oneLine(std::string s) {
  for (char& c : s) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

}  // namespace

Status Mailer::send(const Mail& mail) {
  if (!dir_) return Error{501, "mail_disabled", "Email isn't set up on this server."};
  namespace fs = std::filesystem;
  std::error_code ec;
  // A failure here is not tested on its own: opening the temporary file then fails, and the stream
  // check below reports it.
  fs::create_directories(*dir_, ec);
  const int64_t now = nowMs();
  char name[64];
  // The counter tells apart messages of the same millisecond: time 1700000000000 and count 12 give
  // 1700000000000-0012.eml.
  std::snprintf(name, sizeof name, "%lld-%04d.eml", static_cast<long long>(now),
                counter_.fetch_add(1) % 10000);
  const fs::path final = fs::path(*dir_) / name;
  const fs::path tmp = fs::path(*dir_) / (std::string(".") + name + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary);
    out << "To: " << oneLine(mail.to) << "\r\n"
        << "Subject: " << oneLine(mail.subject) << "\r\n"
        << "Date: " << isoTime(now) << "\r\n"
        << "Content-Type: text/plain; charset=utf-8\r\n\r\n"
        << mail.body << "\r\n";
    if (!out) return internalError("Cannot write the mail file.");
  }
  // The block above has closed the stream, so its buffer is written out before the file gets its
  // final name.
  fs::rename(tmp, final, ec);
  if (ec) return internalError("Cannot write the mail file: " + ec.message());
  return {};
}

}  // namespace notes
