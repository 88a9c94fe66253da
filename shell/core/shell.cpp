/*
 * Builds the shell's parts in start() and then opens the main window in setup(). Page events come
 * back through the hooks set in create_main_window: navigations go to the navigation policy,
 * commands to the command table, and a close request saves the placement and hides the window. The
 * first error ends the start, except that a failed shortcut is only logged. navigation() and
 * updater() have nothing to give before start() has run.
 */
#include "core/shell.h"

#include <build_settings.h>

#include "core/builtin_commands.h"
#include "core/main_window_permissions.h"
#include "core/start_script.h"

namespace pennory {
namespace {

constexpr char kShortcutFailed[] = "注册全局快捷键 Ctrl+Alt+N 失败（可能被其他程序占用）";

// The host is spelled out here and in the scheme handler. APP_HOST, which the navigation policy
// gets, has to name the same one, or the start page would not count as local.
std::string local_origin() { return std::string(build_settings::APP_SCHEME) + "://localhost"; }

}  // namespace

// window_state_ reads the path from the member options_, because the parameter has been moved from
// by then. This relies on options_ being declared before window_state_.
Shell::Shell(platform::Platform& platform, Log& log, Options options, FeatureFactories factories)
    : platform_(platform),
      log_(log),
      options_(std::move(options)),
      factories_(factories),
      window_state_(options_.window_state_path) {}

Shell::~Shell() = default;

Result<void> Shell::start() {
  // Step 2: window-state persistence (restored when the window is created).
  // Step 3: the system-browser opener (behind the navigation policy) and the updater.
  navigation_ = std::make_unique<NavigationPolicy>(
      LocalOrigin{std::string(build_settings::APP_SCHEME), std::string(build_settings::APP_HOST),
                  /*served_over_http=*/false},
      platform_.browser, log_);
  // The factory receives a shell that is only partly built: navigation_ is set, while assets_,
  // tray_ and shortcut_ are still null.
  updater_ = factories_.updater(*this);
  // Step 4: the shared slots exist already (members); the command table, the
  // tray feature (owner of set_ui_lang) and the global-shortcut component.
  add_builtin_commands(commands_, *navigation_);
  updater_->register_commands(commands_);
  tray_ = factories_.tray(*this);
  tray_->register_commands(commands_);
  grant_main_window_commands(commands_);
  shortcut_ = factories_.shortcut(*this);
  // Step 5: serve the packed UI and run the setup.
  if (!options_.assets) return make_error("no_assets", "no packed UI");
  assets_ = std::make_unique<AssetServer>(*options_.assets, options_.service_origin);
  // The handler captures this and uses assets_, so assets_ is created first and the shell has to
  // outlive every request for the scheme.
  platform_.schemes.register_scheme(build_settings::APP_SCHEME,
                                    [this](std::string_view host, std::string_view path) {
                                      if (host != "localhost") {
                                        AssetResponse r;
                                        r.status = 404;
                                        r.content_type = "text/plain; charset=utf-8";
                                        r.body = "not found";
                                        return r;
                                      }
                                      return assets_->serve(path);
                                    });
  return setup();
}

// Each early return leaves the earlier steps in place: if the tray fails, the window is already
// shown, but the update task has not been started.
Result<void> Shell::setup() {
  if (auto created = create_main_window(); !created) return created;
  platform::Window* window = main_window();
  if (!window) return make_error("no_window", "main window not found");
  if (auto shown = window->show(); !shown) return shown;
  if (auto built = tray_->build(); !built) return built;
  updater_->start_task();
  if (auto registered = shortcut_->register_shortcut(); !registered) {
    log_.failure(kShortcutFailed, registered.error().message);
  }
  return {};
}

Result<void> Shell::create_main_window() {
  platform::WindowConfig config;
  config.label = std::string(kMainWindowLabel);
  config.title = std::string(build_settings::PRODUCT_NAME);
  config.url = local_origin() + "/index.html";
  config.message_handler = std::string(build_settings::SHELL_BRIDGE);
  config.start_script =
      build_start_script(platform_.os_name, build_settings::SHELL_BRIDGE, config.message_handler);
  config.local_origin = local_origin();
  WindowSizeRules rules;
  config.min_width = rules.min_width;
  config.min_height = rules.min_height;
  auto work_areas = platform_.windows.work_areas();
  // A saved placement is only an input here: the current work areas and the size rules also go
  // into the position and size the window opens with.
  config.placement = initial_placement(window_state_.load(config.label), work_areas, rules);

  platform::WebViewHooks hooks;
  hooks.on_navigation = [this](std::string_view url) { return navigation_->on_navigation(url); };
  hooks.on_new_window = [this](std::string_view url) { navigation_->on_new_window(url); };
  // A copy for the hooks, which outlive the local config.
  const std::string label = config.label;
  hooks.on_command = [this, label](std::string_view command, const nlohmann::json& args) {
    return handle_command(label, command, args);
  };
  // Closing only hides the window, so show_main_window can bring it back later. The placement is
  // read before the hide, while the window is still in the state the user left it in.
  hooks.on_close_requested = [this, label] {
    save_window_state();
    if (auto* w = platform_.windows.find_window(label)) (void)w->hide();
  };
  auto window = platform_.windows.create_window(config, std::move(hooks));
  // The error is repacked because a Result holding a window pointer does not convert to
  // Result<void>.
  if (!window) return window.error();
  return {};
}

platform::Window* Shell::main_window() { return platform_.windows.find_window(kMainWindowLabel); }

void Shell::show_main_window() {
  platform::Window* window = main_window();
  if (!window) return;
  (void)window->unminimize();
  (void)window->show();
  (void)window->focus();
}

// Writes a single entry, the main window's; without a window the file is left alone.
void Shell::save_window_state() {
  platform::Window* window = main_window();
  if (!window) return;
  (void)window_state_.save({{window->label(), window->placement()}});
}

Result<nlohmann::json> Shell::handle_command(std::string_view window_label,
                                             std::string_view command, const nlohmann::json& args) {
  return commands_.invoke(window_label, command, args);
}

}  // namespace pennory
