/*
 * Registers two handlers: one answers the build's version string, the other passes its url
 * argument to the navigation policy.
 */
#include "core/builtin_commands.h"

#include <build_settings.h>

namespace pennory {

void add_builtin_commands(CommandTable& table, NavigationPolicy& policy) {
  table.add(std::string(build_settings::CMD_APP_VERSION),
            [](const nlohmann::json&) -> Result<nlohmann::json> {
              return nlohmann::json(std::string(build_settings::APP_VERSION));
            });
  const std::string open_url(build_settings::CMD_OPEN_URL);
  // policy is captured by reference and must outlive the table; open_url is copied because the
  // local ends with this function.
  table.add(open_url, [&policy, open_url](const nlohmann::json& args) -> Result<nlohmann::json> {
    auto url = string_argument(args, open_url, "url");
    if (!url) return url.error();
    policy.open_external(*url);
    return nlohmann::json(nullptr);
  });
}

}  // namespace pennory
