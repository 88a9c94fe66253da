#pragma once
// Serves the built web UI: files by path, and index.html for every other
// path so that the single-page app's own routes work after a reload.

#include <httplib.h>

#include <string>

namespace notes {

void serveStaticFile(const std::string& webDir, const httplib::Request& req,
                     httplib::Response& res);
const char* contentTypeFor(const std::string& path);

}  // namespace notes
