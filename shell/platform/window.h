#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/navigation_policy.h"
#include "core/result.h"
#include "core/window_state.h"

namespace pennory::platform {

// What the shell wires into a window's web view when it is created.
struct WebViewHooks {
  // Top-level navigation of the window's page.
  std::function<NavigationDecision(std::string_view url)> on_navigation;
  // The page asked for a new window (target link, window.open); none is made.
  std::function<void(std::string_view url)> on_new_window;
  // A bridge call from the page; only delivered while the top frame shows the
  // local app origin.
  std::function<Result<nlohmann::json>(std::string_view command, const nlohmann::json& args)>
      on_command;
  // Title-bar close or Alt+F4; the window stays unless the hook closes it.
  std::function<void()> on_close_requested;
};

struct WindowConfig {
  std::string label;
  std::string title;
  std::string url;              // first page
  std::string start_script;     // document start, top frame only
  std::string message_handler;  // name of the bridge's message channel
  std::string local_origin;     // e.g. "pennory://localhost"; bridge calls only from here
  InitialPlacement placement;
  int min_width = 0;
  int min_height = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;
  virtual Result<void> show() = 0;
  virtual Result<void> hide() = 0;
  virtual Result<void> unminimize() = 0;
  virtual Result<void> focus() = 0;
  virtual Result<void> set_title(std::string_view title) = 0;
  virtual bool visible() const = 0;
  // The placement as the window-state file stores it.
  virtual WindowPlacement placement() const = 0;
  // Runs a script in the top frame of the page; the result is ignored.
  virtual Result<void> run_script(std::string_view script) = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Creates the window hidden, its placement applied.
  virtual Result<Window*> create_window(const WindowConfig& config, WebViewHooks hooks) = 0;
  virtual Window* find_window(std::string_view label) = 0;
  // Usable area of each monitor, the primary first.
  virtual std::vector<Rect> work_areas() const = 0;
};

}  // namespace pennory::platform
