/*
 * Joins fixed directives with the service origin and the script hashes into one policy string.
 */
#include "core/csp.h"

namespace pennory {

std::string build_csp(std::string_view service_origin,
                      std::span<const std::string_view> script_hashes) {
  std::string service;
  if (!service_origin.empty()) {
    // The space travels with the origin, so an empty origin gives "connect-src 'self'; " with no
    // gap before the semicolon.
    service = " ";
    service += service_origin;
  }
  std::string scripts = "'self'";
  for (auto hash : script_hashes) {
    scripts += ' ';
    // Hashes are copied as they are, so callers must include the single quotes.
    scripts += hash;
  }
  std::string csp;
  csp += "base-uri 'self'; ";
  csp += "connect-src 'self'" + service + "; ";
  csp += "default-src 'self'; ";
  csp += "font-src 'self' data:; ";
  csp += "form-action 'self'; ";
  csp += "frame-src 'none'; ";
  csp += "img-src 'self' data: blob:" + service + "; ";
  csp += "media-src 'self' blob:" + service + "; ";
  csp += "object-src 'none'; ";
  csp += "script-src " + scripts + "; ";
  csp += "style-src 'self' 'unsafe-inline'";
  return csp;
}

}  // namespace pennory
