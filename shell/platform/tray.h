#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace pennory::platform {

// One entry of the tray menu, created before the menu itself so that the
// caller can keep it for relabelling.
class TrayItem {
 public:
  virtual ~TrayItem() = default;
  virtual const std::string& id() const = 0;
  virtual void set_label(std::string_view label) = 0;
};

enum class TrayButton { kLeft, kRight, kMiddle };
enum class TrayButtonState { kDown, kUp };
enum class TrayEventKind { kClick, kDoubleClick, kEnter, kMove, kLeave };

struct TrayEvent {
  TrayEventKind kind = TrayEventKind::kClick;
  TrayButton button = TrayButton::kLeft;
  TrayButtonState state = TrayButtonState::kUp;
};

struct TrayIconSpec {
  std::string id;
  std::string tooltip;
  // The menu in display order; a null entry is a separator.
  std::vector<std::shared_ptr<TrayItem>> menu;
  // False: the left button does not open the menu (the right button does).
  bool menu_on_left_click = false;
  std::function<void(const std::string& item_id)> on_menu_event;
  std::function<void(const TrayEvent&)> on_tray_event;
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual const std::string& id() const = 0;
  virtual void set_tooltip(std::string_view text) = 0;
};

// Creates tray items and icons. A missing tray host is not an error: the
// icon then exists without being visible, and the backend says so once on
// standard error.
class TrayBackend {
 public:
  virtual ~TrayBackend() = default;
  virtual Result<std::shared_ptr<TrayItem>> create_item(std::string id, std::string label) = 0;
  virtual Result<std::unique_ptr<TrayIcon>> create_icon(TrayIconSpec spec) = 0;
};

}  // namespace pennory::platform
