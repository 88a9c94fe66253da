#pragma once

#include <memory>

#include "core/features.h"
#include "core/tray/tray_controller.h"
#include "platform/global_shortcut.h"
#include "platform/tray.h"

namespace pennory::tray {

// The tray as the start-up sees it: set_ui_lang, then the icon and menu.
class TrayFeatureImpl final : public TrayFeature {
 public:
  TrayFeatureImpl(Shell& shell, std::unique_ptr<platform::TrayBackend> backend);
  void register_commands(CommandTable& table) override;
  Result<void> build() override;

 private:
  std::unique_ptr<platform::TrayBackend> backend_;
  TrayController controller_;
};

// Ctrl+Alt+N through the platform's global-shortcut service.
class ShortcutFeatureImpl final : public ShortcutFeature {
 public:
  ShortcutFeatureImpl(Shell& shell, std::unique_ptr<platform::GlobalShortcut> shortcut);
  Result<void> register_shortcut() override;

 private:
  ShellActions actions_;
  std::unique_ptr<platform::GlobalShortcut> shortcut_;
};

}  // namespace pennory::tray
