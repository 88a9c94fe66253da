#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/shared_slots.h"
#include "platform/global_shortcut.h"
#include "platform/tray.h"

namespace pennory::tray {

inline constexpr std::string_view kTrayId = "main-tray";
inline constexpr std::string_view kMemoScript = "location.hash = '#/memo';";
inline constexpr platform::KeyCombination kMemoShortcut{platform::kModControl | platform::kModAlt,
                                                        'N'};

// What the tray needs from the rest of the shell, as plain calls so that the
// logic stays testable without a window system.
struct ShellActions {
  std::function<void()> show_main_window;
  // Runs a script in the main window's page; false when there is no window.
  std::function<bool(std::string_view script)> run_in_main_page;
  // Sets the main window's title; does nothing when there is no window.
  std::function<void(std::string_view title)> set_main_title;
  std::function<void()> save_window_state;
  std::function<bool()> try_install_pending;
  std::function<void(int code)> exit_app;
};

// Shows the main window and switches its page to the quick-note screen
// without a reload.
void open_memo(const ShellActions& actions);

// The Ctrl+Alt+N handler: the press of exactly that combination opens the
// quick note; releases and other combinations do nothing.
void on_memo_shortcut(const platform::ShortcutEvent& event, const ShellActions& actions);

// The tray icon, its menu and the tray language.
// Everything here runs on the main thread.
class TrayController {
 public:
  TrayController(ShellActions actions, GuardedSlot<TrayItemHandles>& items);

  // Creates the items, fills TrayItems, then builds the menu and the icon.
  Result<void> create_tray(platform::TrayBackend& backend);

  void open_memo() { tray::open_memo(actions_); }
  void set_ui_lang(std::string_view lang);

  void on_menu_event(const std::string& item_id);
  void on_tray_event(const platform::TrayEvent& event);

  platform::TrayIcon* icon() const { return icon_.get(); }

 private:
  ShellActions actions_;
  GuardedSlot<TrayItemHandles>& items_;
  std::unique_ptr<platform::TrayIcon> icon_;
};

}  // namespace pennory::tray
