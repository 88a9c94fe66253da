#pragma once

#include <string>

namespace pennory::gtk {

// The notes service's API address (".../api/v1") from the build settings; its
// origin goes into the page's content-security policy. Weak, so that the
// WebDriver suite's build can link its own pointing at the suite's server;
// the shipped program has no way to change it at run time.
std::string service_url();

}  // namespace pennory::gtk
