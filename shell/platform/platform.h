#pragma once

#include "platform/application.h"
#include "platform/browser_opener.h"
#include "platform/main_thread.h"
#include "platform/scheme.h"
#include "platform/window.h"

namespace pennory::platform {

// The pieces of the desktop the shell core needs, one interface per concern.
// Features with their own platform needs (tray, shortcut, HTTP, installer)
// declare their interfaces in headers of their own beside these.
struct Platform {
  Application& app;
  MainThread& main_thread;
  WindowSystem& windows;
  SchemeRegistry& schemes;
  BrowserOpener& browser;
  // Short name of the operating system the shell runs on ("linux").
  const char* os_name;
};

}  // namespace pennory::platform
