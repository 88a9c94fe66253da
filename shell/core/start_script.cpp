/*
 * Assembles the JavaScript text by plain concatenation, with the three names placed inside
 * single-quoted literals. The platform object is defined first and unconditionally, while the
 * bridge part sits in its own function that can return early.
 */
#include "core/start_script.h"

namespace pennory {

std::string build_start_script(std::string_view platform_name, std::string_view bridge_name,
                               std::string_view handler_name) {
  std::string s;
  s += "Object.defineProperty(window, 'CapacitorCustomPlatform', { value: Object.freeze({ name: '";
  s += platform_name;
  s += "', plugins: {} }), configurable: false, writable: false });\n";
  // The handler is taken once, before any page script runs, so later changes
  // to window.webkit cannot redirect the bridge.
  s += "(() => {\n";
  s += "  const handlers = window.webkit && window.webkit.messageHandlers;\n";
  s += "  const handler = handlers && handlers['";
  s += handler_name;
  s += "'];\n";
  // Without the handler the bridge property stays undefined, but the platform name above is
  // already set.
  s += "  if (!handler) return;\n";
  // postMessage needs its handler as `this`, so the detached function is bound.
  s += "  const post = handler.postMessage.bind(handler);\n";
  s += "  const text = (e) => (e instanceof Error ? e.message : String(e));\n";
  s += "  const invoke = (command, args) => {\n";
  s += "    let reply;\n";
  s += "    try {\n";
  s += "      reply = post({ command: String(command), args: args === undefined ? {} : args });\n";
  s += "    } catch (e) {\n";
  s += "      return Promise.reject(text(e));\n";
  s += "    }\n";
  // A synchronous throw and a later rejection both reach the page as a rejected promise holding a
  // string.
  s += "    return Promise.resolve(reply).then(undefined, (e) => Promise.reject(text(e)));\n";
  s += "  };\n";
  s += "  Object.defineProperty(window, '";
  s += bridge_name;
  s += "', { value: Object.freeze({ invoke }), configurable: false, writable: false });\n";
  s += "})();\n";
  return s;
}

}  // namespace pennory
