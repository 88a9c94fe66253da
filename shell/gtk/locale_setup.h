#pragma once

#include <string>

namespace pennory::gtk {

// Sets the C library's locale from the environment, before GTK starts (GTK is
// told not to do it again). When the environment names a locale the C library
// lacks (LANG=zh_CN.UTF-8 on a machine without that locale, common on fresh
// installs), setlocale fails and the process would stay in "C": the web view
// then reports the page's language as "C", the UI shows English and CJK text
// is laid out with other fonts. The C library then gets C.UTF-8 instead, and
// the answer is the language tag the environment names ("zh-CN"), which the
// web view must be given itself since it reads it from the C library. Empty
// when the locale was set as asked.
std::string set_up_locale();

}  // namespace pennory::gtk
