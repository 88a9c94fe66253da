#include "gtk/locale_setup.h"

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>

#include "core/ui_language.h"

namespace pennory::gtk {

std::string set_up_locale() {
  gtk_disable_setlocale();
  if (std::setlocale(LC_ALL, "")) return {};
  // Every machine with glibc 2.35 or newer has C.UTF-8 built in; should it be
  // missing too, the process stays in "C" as it would have anyway.
  std::setlocale(LC_ALL, "C.UTF-8");
  std::string tag = locale_language_tag([](const char* name) { return std::getenv(name); });
  // The web view's own processes set their locale from the environment too,
  // and would fall back to "C" with its other font choices (text set high in
  // buttons, no disclosure triangles). They get the same C.UTF-8; the page's
  // language comes from the tag above, given to the web view directly.
  setenv("LC_ALL", "C.UTF-8", 1);
  return tag;
}

}  // namespace pennory::gtk
