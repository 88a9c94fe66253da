/*
 * Declares the GTK implementation of the platform window, which exists only through create(). The
 * object owns the top-level widget, the widget holds the web view, and the static handlers find
 * their way back through the pointer given at connect time.
 */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "platform/window.h"

namespace pennory::gtk {

// A top-level GTK window holding one web view.
class WebKitWindow final : public platform::Window {
 public:
  // Gives back a hidden window whose page is already loading, or an error if the script bridge
  // cannot be registered.
  static Result<std::unique_ptr<WebKitWindow>> create(WebKitWebContext* context,
                                                      const platform::WindowConfig& config,
                                                      platform::WebViewHooks hooks,
                                                      bool hardware_acceleration,
                                                      bool controlled_by_automation);
  ~WebKitWindow() override;

  const std::string& label() const override { return config_.label; }
  Result<void> show() override;
  Result<void> hide() override;
  Result<void> unminimize() override;
  Result<void> focus() override;
  Result<void> set_title(std::string_view title) override;
  bool visible() const override;
  WindowPlacement placement() const override;
  Result<void> run_script(std::string_view script) override;

  // Borrowed: the pointer is valid while this object lives, and the caller must not unref it.
  WebKitWebView* web_view() const { return view_; }

 private:
  WebKitWindow(platform::WindowConfig config, platform::WebViewHooks hooks);

  // Static because GObject calls plain C functions; the last argument carries the object.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static gboolean on_message(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*,
                             gpointer self);
  void remember_normal_geometry();
  bool top_frame_is_local() const;

  platform::WindowConfig config_;
  // Any hook may be empty; the handlers test each one before calling it.
  platform::WebViewHooks hooks_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // Size and position while neither maximised nor fullscreen: what the
  // window-state file keeps.
  int normal_x_ = 0, normal_y_ = 0, normal_w_ = 0, normal_h_ = 0;
  // Written only by on_window_state, so it follows what the window system reports, not what was
  // asked for.
  bool maximized_ = false;
  bool fullscreen_ = false;
  bool position_known_ = false;
};

}  // namespace pennory::gtk
